#include "platform/ado/ValoresEscritos.h"

#include "platform/ado/ConversionAlEscribir.h"
#include "platform/ado/DestinosDeInsert.h"
#include "platform/ado/ExpresionesSql.h"

#include <algorithm>

namespace ado {
namespace {

// A text column takes any value as its text, and its length is guarded apart: only numbers, bits
// and dates are converted.
bool SeConvierte(const QString& declarado) {
    const TipoSql tipo = TipoDeclarado(declarado);
    return tipo.EsNumero() || tipo.clase == TipoSql::Fecha;
}

// The arguments after the value: the declared type, and whether amounts go in ten-thousandths.
QString Destino(const QString& declarado, const EsquemaSqlite& esquema) {
    return QStringLiteral(", '%1', %2)")
        .arg(DoblarApostrofos(declarado))
        .arg(esquema.DineroEnUnidades() ? 1 : 0);
}

void Insertar(TokensSql& t, int posicion, const QString& texto) {
    const TokensSql nuevos = Tokenizar(texto);
    for (int k = int(nuevos.size()) - 1; k >= 0; --k)
        t.insert(posicion, nuevos[k]);
}

struct Escrito {
    Tramo valor;
    QString declarado;
};

void Agregar(QVector<Escrito>& escritos, Tramo valor, const QString& declarado) {
    if (valor.Valido() && SeConvierte(declarado))
        escritos.append({valor, declarado});
}

// The values of "UPDATE T SET a = x, T.b = y FROM ... WHERE ...".
QVector<Escrito> DeUpdate(const TokensSql& t, const EsquemaSqlite& esquema) {
    QVector<Escrito> escritos;
    const int update = Siguiente(t, -1);
    const int tabla = update >= 0 && t[update].EsPalabra("UPDATE") ? Siguiente(t, update) : -1;
    if (tabla < 0 || !t[tabla].EsNombre())
        return escritos;
    int k = Siguiente(t, tabla);
    while (k >= 0 && !t[k].EsPalabra("SET"))
        k = Siguiente(t, k);
    for (int igual = -1, nivel = 0; k >= 0;) {
        k = Siguiente(t, k);
        const bool fin =
            k < 0 ||
            (nivel == 0 && (t[k].EsSimbolo(",") || t[k].EsUnaDe({"FROM", "WHERE", "OUTPUT"})));
        if (fin && igual >= 0) {
            const QString columna = t[Anterior(t, igual)].Nombre();
            Agregar(escritos, {Siguiente(t, igual), Anterior(t, k < 0 ? int(t.size()) : k)},
                    esquema.TipoDe(t[tabla].Nombre(), columna));
        }
        if (fin && (k < 0 || !t[k].EsSimbolo(",")))
            break;
        if (fin) {
            igual = -1;
            continue;
        }
        nivel += t[k].EsSimbolo("(") ? 1 : t[k].EsSimbolo(")") ? -1 : 0;
        if (nivel == 0 && igual < 0 && t[k].EsSimbolo("="))
            igual = k;
    }
    return escritos;
}

// The rows of "INSERT INTO T (a, b) SELECT ..." are named and converted as they come:
// "INSERT INTO T (a, b) WITH sqlsrv_filas(c1, c2) AS (SELECT ...) SELECT f(c1), f(c2) FROM ...".
void ConvertirSelect(TokensSql& t, const DestinosDeInsert& insert, const EsquemaSqlite& esquema) {
    QStringList nombres, valores;
    bool alguno = false;
    for (const QString& columna : insert.Columnas()) {
        const QString nombre = QStringLiteral("c%1").arg(nombres.size() + 1);
        const QString declarado = esquema.TipoDe(insert.Tabla(), columna);
        alguno |= SeConvierte(declarado);
        nombres.append(nombre);
        valores.append(AlTipoDeLaColumna(nombre, declarado, esquema));
    }
    if (!alguno)
        return;
    Insertar(t, Anterior(t, int(t.size())) + 1,
             QStringLiteral(") SELECT %1 FROM sqlsrv_filas").arg(valores.join(", ")));
    Insertar(t, insert.Select(),
             QStringLiteral("WITH sqlsrv_filas(%1) AS (").arg(nombres.join(", ")));
}

} // namespace

QString AlTipoDeLaColumna(const QString& valor, const QString& declarado,
                          const EsquemaSqlite& esquema) {
    return SeConvierte(declarado)
               ? QLatin1String(kAColumna) + u'(' + valor + Destino(declarado, esquema)
               : valor;
}

void ValoresAlTipoDeSuColumna(TokensSql& t, const EsquemaSqlite& esquema) {
    const DestinosDeInsert insert(t, esquema);
    if (insert.Select() >= 0)
        return ConvertirSelect(t, insert, esquema);
    QVector<Escrito> escritos = DeUpdate(t, esquema);
    for (const auto& [valor, columna] : insert.Valores())
        Agregar(escritos, valor, esquema.TipoDe(insert.Tabla(), columna));
    // From the end, so that the places still to come keep their positions.
    std::sort(escritos.begin(), escritos.end(),
              [](const Escrito& a, const Escrito& b) { return a.valor.inicio > b.valor.inicio; });
    for (const Escrito& e : escritos) {
        Insertar(t, e.valor.fin + 1, Destino(e.declarado, esquema));
        Insertar(t, e.valor.inicio, QLatin1String(kAColumna) + u'(');
    }
}

} // namespace ado
