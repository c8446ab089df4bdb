#include "platform/ado/ConsultaUnica.h"

#include "platform/ado/AdoTipos.h"
#include "platform/ado/TSqlToSqlite.h"
#include "platform/errors/ErrorEjecucion.h"

namespace ado {
namespace {

// Long enough to recognise the statement in the message, short enough for a message box.
constexpr int kLargoMostrado = 300;

QString Mostrada(const TokensSql& sentencia) {
    const QString texto = Unir(sentencia).simplified();
    return texto.size() <= kLargoMostrado ? texto : texto.left(kLargoMostrado) + u'…';
}

bool Rechazar(const QString& motivo, Errors& errores) {
    errores.Add(ErrorDe(QStringLiteral("Proveedor de datos"), DB_E_ERRORSINCOMMAND_, 0,
                        QStringLiteral("42000"),
                        QStringLiteral("No se ejecutó nada: una lectura es una sola consulta "
                                       "(SELECT) y ") +
                            motivo));
    return false;
}

// A query starts with SELECT or WITH, behind any opening parentheses, and its rows go to the
// caller, never INTO a table.
bool SoloLee(const TokensSql& sentencia) {
    int i = Siguiente(sentencia, -1);
    while (i >= 0 && sentencia[i].EsSimbolo("("))
        i = Siguiente(sentencia, i);
    if (i < 0 || !sentencia[i].EsUnaDe({"SELECT", "WITH"}))
        return false;
    for (const TokenSql& t : sentencia)
        if (t.EsPalabra("INTO"))
            return false;
    return true;
}

} // namespace

bool EsUnaConsulta(const QString& sql, Errors& errores) {
    QVector<TokensSql> sentencias;
    try {
        sentencias = SentenciasDelLote(sql);
    } catch (const ErrorEjecucion& e) {
        return Rechazar(QStringLiteral("el texto no se puede leer: ") + e.Description(), errores);
    }
    if (sentencias.size() > 1)
        return Rechazar(QStringLiteral("el texto tiene %1 sentencias; la segunda es «%2».")
                            .arg(sentencias.size())
                            .arg(Mostrada(sentencias[1])),
                        errores);
    if (sentencias.isEmpty())
        return Rechazar(QStringLiteral("el texto no tiene ninguna."), errores);
    if (!SoloLee(sentencias[0]))
        return Rechazar(QStringLiteral("«%1» no lo es.").arg(Mostrada(sentencias[0])), errores);
    return true;
}

} // namespace ado
