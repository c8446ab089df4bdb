#include "platform/ado/TiposOdbc.h"

#include "platform/ado/AdoTipos.h"
#include "platform/ado/ErroresSqlite.h"
#include "platform/ado/FechaIso.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace ado {
namespace {

int TipoTexto(SQLSMALLINT tipoSql) {
    switch (tipoSql) {
    case SQL_CHAR:
        return adChar;
    case SQL_WCHAR:
        return adWChar;
    case SQL_VARCHAR:
        return adVarChar;
    case SQL_LONGVARCHAR:
        return adLongVarChar;
    case SQL_WLONGVARCHAR:
        return adLongVarWChar;
    default:
        return adVarWChar;
    }
}

// The date alone when the time cannot be read, as before the fraction was kept.
QDateTime Fecha(const QString& texto) {
    const QDateTime dt = FechaIso(texto);
    return dt.isValid() ? dt
                        : QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
}

QVariant Importe(const QString& texto, int escala) {
    if (escala >= 0 && escala <= 4) {
        if (const auto importe = Currency::DesdeTextoSql(texto.trimmed()))
            return importe->AVariant();
        // Beyond an amount's range a double would lose digits the server sent.
        if (const auto exacto = Currency::TextoFueraDeRango(texto))
            return *exacto;
    }
    return texto.trimmed().toDouble();
}

} // namespace

QVariant ValorDeTextoOdbc(const QString& texto, const Columna& c) {
    switch (c.tipo) {
    case adChar:
    case adWChar:
        return texto.leftJustified(int(c.tamano), ' ');
    case adBoolean:
        return texto.trimmed() != QLatin1String("0");
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
        return texto.trimmed().toInt();
    case adBigInt:
        return texto.trimmed().toLongLong();
    case adCurrency:
        return Importe(texto, 4);
    case adNumeric:
        return Importe(texto, c.escala);
    case adDouble:
    case adSingle:
        return texto.trimmed().toDouble();
    case adDBTimeStamp:
    case adDBDate:
        return Fecha(texto);
    default:
        return texto;
    }
}

int TipoAdoDeOdbc(SQLSMALLINT tipoSql, SQLULEN tamano, SQLSMALLINT escala) {
    switch (tipoSql) {
    case SQL_BIT:
        return adBoolean;
    case SQL_TINYINT:
        return adUnsignedTinyInt;
    case SQL_SMALLINT:
        return adSmallInt;
    case SQL_INTEGER:
        return adInteger;
    case SQL_BIGINT:
        return adBigInt;
    case SQL_REAL:
        return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return escala == 4 && (tamano == 19 || tamano == 10) ? adCurrency : adNumeric;
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
        return adDBTimeStamp;
    case SQL_TYPE_DATE:
        return adDBDate;
    case SQL_TYPE_TIME:
        return adDBTime;
    default:
        return TipoTexto(tipoSql);
    }
}

QVariant FechasOdbc::Leer(const QString& texto) {
    const auto vista = vistas_.constFind(texto);
    if (vista != vistas_.constEnd())
        return *vista;
    if (vistas_.size() >= 4096) // time stamps rarely repeat: keep the memory bounded
        vistas_.clear();
    return *vistas_.insert(texto, Fecha(texto));
}

namespace {

constexpr int kSinRepetir = 64;

// Whether `valor` holds the very characters of the text `reciente` holds, so that assigning
// one to the other would change nothing.
bool MismoTexto(const QVariant& valor, const QVariant& reciente) {
    const QMetaType texto = QMetaType::fromType<QString>();
    if (valor.data_ptr().type() != texto || reciente.data_ptr().type() != texto)
        return false;
    const auto* x = static_cast<const QString*>(valor.constData());
    const auto* y = static_cast<const QString*>(reciente.constData());
    return x->constData() == y->constData() && x->size() == y->size();
}

// Four characters at a time, in line: the texts compared are short, and most that differ do
// in their first characters.
bool Iguales(const QString& a, QStringView b) {
    const qsizetype n = b.size();
    if (a.size() != n)
        return false;
    const auto* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 p, q;
        std::memcpy(&p, x + i, sizeof p);
        std::memcpy(&q, y + i, sizeof q);
        if (p != q)
            return false;
    }
    for (; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// Four characters at a time: the texts a column repeats are short codes, names and dates,
// told apart anywhere along them.
size_t Lugar(QStringView texto) {
    const char16_t* c = texto.utf16();
    const size_t n = size_t(texto.size());
    quint64 h = n * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 palabra;
        std::memcpy(&palabra, c + i, sizeof palabra);
        h = (h ^ palabra) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ c[i]) * 0x100000001B3ull;
    return size_t(h ^ (h >> 32));
}

} // namespace

// The text read last in the column first: rows in order repeat it most of all, and it needs
// no hash.
const ValoresOdbc::Reciente* ValoresOdbc::Buscar(const Recientes& rs, QStringView texto,
                                                 size_t& lugar) {
    if (rs.ultimo && Iguales(rs.ultimo->texto, texto))
        return rs.ultimo;
    lugar = Lugar(texto) & (kLugares - 2);
    for (const Reciente* r : {&rs.valores[lugar], &rs.valores[lugar + 1]})
        if (r->hay && Iguales(r->texto, texto))
            return r;
    return nullptr;
}

// Of the text's two places, a free one, or else the one not holding the text read last.
size_t ValoresOdbc::Libre(const Recientes& rs, size_t lugar) {
    if (!rs.valores[lugar].hay)
        return lugar;
    return !rs.valores[lugar + 1].hay || &rs.valores[lugar] == rs.ultimo ? lugar + 1 : lugar;
}

QVariant ValoresOdbc::Convertir(const QString& texto, const Columna& descripcion) {
    const bool fecha = descripcion.tipo == adDBTimeStamp || descripcion.tipo == adDBDate;
    return fecha ? fechas_.Leer(texto) : ValorDeTextoOdbc(texto, descripcion);
}

void ValoresOdbc::Leer(qsizetype columna, QStringView texto, const Columna& descripcion,
                       QVariant& valor) {
    Recientes& rs = recientes_[size_t(columna)];
    if (!rs.repetidos && rs.vistos >= kSinRepetir) {
        valor = Convertir(texto.toString(), descripcion);
        return;
    }
    size_t lugar = 0;
    if (const Reciente* r = Buscar(rs, texto, lugar)) {
        rs.repetidos = true;
        rs.ultimo = r;
        if (!MismoTexto(valor, r->valor))
            valor = r->valor;
        return;
    }
    ++rs.vistos;
    QString propio = texto.toString();
    valor = Convertir(propio, descripcion);
    Reciente& nuevo = rs.valores[Libre(rs, lugar)];
    nuevo = {true, std::move(propio), valor};
    rs.ultimo = &nuevo;
}

bool Diagnosticos(SQLSMALLINT tipo, SQLHANDLE h, Errors& errores, const QString& origen,
                  const QString& prefijo) {
    const int antes = errores.Count();
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR mensaje[2048];
        SQLSMALLINT largo = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(tipo, h, i, estado, &nativo, mensaje,
                                          SQLSMALLINT(std::size(mensaje)), &largo)))
            break;
        const QString sqlState = Leido(estado, 5);
        const long numero =
            sqlState.startsWith(QLatin1String("08")) ? E_FAIL_ : DB_E_ERRORSINCOMMAND_;
        errores.Add(ErrorDe(origen, numero, nativo, sqlState, prefijo + Leido(mensaje, largo)));
    }
    if (errores.Count() > antes)
        return true;
    errores.Add(ErrorDe(origen, E_FAIL_, 0, QStringLiteral("HY000"),
                        prefijo + QStringLiteral("Error del controlador ODBC.")));
    return false;
}

bool LeerValorOdbc(SQLHSTMT stmt, SQLUSMALLINT columna, const Columna& descripcion, QVariant& valor,
                   ValoresOdbc& valores) {
    QString texto; // only a value longer than one piece is put together here
    SQLWCHAR trozo[1024];
    for (;;) {
        SQLLEN largo = 0;
        const SQLRETURN rc = SQLGetData(stmt, columna, SQL_C_WCHAR, trozo, sizeof trozo, &largo);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (largo == SQL_NULL_DATA) {
            valor = QVariant();
            return true;
        }
        const qsizetype enTrozo = largo == SQL_NO_TOTAL || largo >= SQLLEN(sizeof trozo)
                                      ? qsizetype(sizeof trozo / sizeof(SQLWCHAR) - 1)
                                      : qsizetype(largo / sizeof(SQLWCHAR));
        const QStringView leido(reinterpret_cast<const char16_t*>(trozo), enTrozo);
        if (rc == SQL_SUCCESS && texto.isEmpty()) {
            valores.Leer(columna - 1, leido, descripcion, valor);
            return true;
        }
        texto += leido;
        if (rc == SQL_SUCCESS)
            break;
    }
    valores.Leer(columna - 1, texto, descripcion, valor);
    return true;
}

} // namespace ado
