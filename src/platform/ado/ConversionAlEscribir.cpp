#include "platform/ado/ConversionAlEscribir.h"

#include "platform/ado/ErroresSqlite.h"
#include "platform/ado/ExpresionesSql.h"
#include "platform/ado/FuncionesDelServidor.h"
#include "platform/ado/TSqlToSqlite.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace ado {
namespace {

// The declared type is the same for every row of a statement: it is read once.
TipoSql TipoDeLaColumna(sqlite3_context* ctx, sqlite3_value* declarado) {
    if (const auto* tipo = static_cast<const TipoSql*>(sqlite3_get_auxdata(ctx, 1)))
        return *tipo;
    const TipoSql tipo = TipoDeclarado(TextoDeValor(declarado));
    sqlite3_set_auxdata(ctx, 1, new TipoSql(tipo),
                        [](void* guardado) { delete static_cast<TipoSql*>(guardado); });
    return tipo;
}

void Fallar(sqlite3_context* ctx, const char* mensaje, const QString& a = {},
            const QString& b = {}) {
    QString texto = QString::fromLatin1(mensaje);
    if (texto.contains(QLatin1String("%2")))
        texto = texto.arg(a, b);
    else if (texto.contains(QLatin1String("%1")))
        texto = texto.arg(a);
    FallarCon(ctx, texto);
}

// The server's names of its short whole types where a text overflows them.
QString NombreCorto(const TipoSql& tipo) {
    return tipo.nombre == QLatin1String("tinyint") ? QStringLiteral("INT1")
                                                   : QStringLiteral("INT2");
}

// A text into a whole type: blanks, a sign and digits only ("5.0" is none); TRUE and FALSE into a
// bit.
void TextoAEntero(sqlite3_context* ctx, const QString& texto, const TipoSql& tipo) {
    const bool bit = tipo.nombre == QLatin1String("bit");
    const QString palabra = texto.trimmed().toUpper();
    if (bit && (palabra == QLatin1String("TRUE") || palabra == QLatin1String("FALSE")))
        return sqlite3_result_int(ctx, palabra == QLatin1String("TRUE"));
    const auto n = NumeroExacto::DesdeTextoDelServidor(texto, true);
    if (!n)
        return Fallar(ctx, kConversionFallida, texto, tipo.nombre);
    if (bit)
        return sqlite3_result_int(ctx, n->Valor() != 0);
    if (CabeEnElTipo(*n, qPrintable(tipo.nombre), tipo.precision, 0))
        return sqlite3_result_int64(ctx, qint64(n->Valor()));
    if (tipo.nombre == QLatin1String("int"))
        return Fallar(ctx, kTextoDesbordaInt, texto);
    if (tipo.nombre == QLatin1String("bigint"))
        return Fallar(ctx, kDesbordamiento, tipo.nombre);
    Fallar(ctx, kTextoDesbordaEnteroCorto, texto, NombreCorto(tipo));
}

// A number into a whole type: a fraction is cut; beyond the range, a whole number gives the
// server's error for the short types and an overflow for the others.
void AEntero(sqlite3_context* ctx, sqlite3_value* v, const TipoSql& tipo) {
    const int clase = sqlite3_value_type(v);
    if (clase == SQLITE_TEXT)
        return TextoAEntero(ctx, TextoDeValor(v), tipo);
    const auto leido = NumeroDeValor(v, -1);
    const auto n = leido ? leido->AEscala(0, true) : std::nullopt;
    if (tipo.nombre == QLatin1String("bit"))
        return sqlite3_result_int(ctx, !leido || leido->Valor() != 0);
    if (n && CabeEnElTipo(*n, qPrintable(tipo.nombre), tipo.precision, 0))
        return sqlite3_result_int64(ctx, qint64(n->Valor()));
    // A whole number beyond an int's range is a decimal to the server.
    const bool corto =
        tipo.nombre == QLatin1String("smallint") || tipo.nombre == QLatin1String("tinyint");
    if (corto && clase == SQLITE_INTEGER && CabeEnElTipo(*n, "int", 10, 0))
        return Fallar(ctx, kDesbordeDeTipo, tipo.nombre, n->ATexto());
    Fallar(ctx, kDesbordamiento, tipo.nombre);
}

// An amount or a decimal, rounded to the column's decimals, within its range.
void AExacto(sqlite3_context* ctx, sqlite3_value* v, const TipoSql& tipo, bool enUnidades) {
    const bool dinero = tipo.clase == TipoSql::Dinero;
    std::optional<NumeroExacto> n;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // A blank text is an amount of zero; a decimal it is not.
        const QString texto = TextoDeValor(v);
        n = dinero && texto.trimmed().isEmpty() ? NumeroExacto() : NumeroExacto::DesdeTexto(texto);
        if (!n)
            return dinero ? Fallar(ctx, kTextoADinero)
                          : Fallar(ctx, kConversionNumerica, tipo.nombre);
    } else {
        // A double is read as the recordset reads the column: the ends of an amount's range are
        // kept as doubles beyond them.
        n = NumeroDeValor(v, tipo.escala <= 4 ? tipo.escala : -1);
    }
    if (n)
        n = n->AEscala(tipo.escala);
    if (!n || !CabeEnElTipo(*n, qPrintable(tipo.nombre), tipo.precision, tipo.escala))
        return Fallar(ctx, kDesbordamiento, tipo.nombre);
    if (dinero && enUnidades)
        return sqlite3_result_int64(ctx, qint64(n->Valor()));
    DevolverNumero(ctx, *n);
}

void AFlotante(sqlite3_context* ctx, sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, v);
    const auto n = NumeroExacto::DesdeTexto(TextoDeValor(v));
    if (!n)
        return Fallar(ctx, kConversionNumerica, QStringLiteral("float"));
    sqlite3_result_double(ctx, n->ADouble());
}

void ResultadoTexto(sqlite3_context* ctx, const QString& texto) {
    const QByteArray u = texto.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A text into a date: the forms the session's day-first dates take, or the storage form itself.
// Digits that make no day of the calendar are out of range; any other text is no date.
void TextoAFecha(sqlite3_context* ctx, sqlite3_value* v, const TipoSql& tipo) {
    static const QRegularExpression almacenada(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)"));
    static const QRegularExpression cifras(QStringLiteral(R"(^\s*\d+([/.-])\d+\1\d+(\s|$))"));
    const QString texto = TextoDeValor(v);
    const bool fecha = tipo.nombre == QLatin1String("date");
    const QDateTime valor = FechaDeTexto(texto);
    if (!valor.isValid())
        return Fallar(ctx, cifras.match(texto).hasMatch() ? kFechaFueraDeRango : kTextoAFecha);
    const QString guardada =
        FechaAlmacenada(texto, fecha ? EsquemaSqlite::Fecha : EsquemaSqlite::FechaHora);
    if (!fecha && (valor.date().year() < 1753 || guardada.indexOf(u'-') != 4))
        return Fallar(ctx, kFechaFueraDeRango);
    if (almacenada.match(texto).hasMatch() && (!fecha || texto.size() == 10))
        return sqlite3_result_value(ctx, v);
    ResultadoTexto(ctx, guardada);
}

// A number into a datetime counts days from the first of January 1900, the fraction being the
// time of day; a DATE takes no number.
void AFecha(sqlite3_context* ctx, sqlite3_value* v, const TipoSql& tipo) {
    const int clase = sqlite3_value_type(v);
    if (clase == SQLITE_TEXT)
        return TextoAFecha(ctx, v, tipo);
    if (clase != SQLITE_INTEGER && clase != SQLITE_FLOAT)
        return sqlite3_result_value(ctx, v);
    const QString origen =
        clase == SQLITE_INTEGER ? QStringLiteral("int") : QStringLiteral("float");
    if (tipo.nombre == QLatin1String("date"))
        return Fallar(ctx, kTiposIncompatibles, origen, tipo.nombre);
    const double dias = sqlite3_value_double(v);
    const double enteros = std::floor(dias);
    const QDate fecha =
        std::fabs(dias) < 3e6 ? QDate(1900, 1, 1).addDays(qint64(enteros)) : QDate();
    const int milisegundos = std::min(int(std::lround((dias - enteros) * 86400000.0)), 86399999);
    if (!fecha.isValid() || fecha.year() < 1753 || fecha.year() > 9999)
        return Fallar(ctx, kDesbordamiento, QStringLiteral("datetime"));
    ResultadoTexto(ctx, QDateTime(fecha, QTime::fromMSecsSinceStartOfDay(milisegundos))
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void AColumna(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const TipoSql tipo = TipoDeLaColumna(ctx, argv[1]);
    switch (tipo.clase) {
    case TipoSql::Entero:
        return AEntero(ctx, argv[0], tipo);
    case TipoSql::Dinero:
    case TipoSql::Decimal:
        return AExacto(ctx, argv[0], tipo, sqlite3_value_int(argv[2]) != 0);
    case TipoSql::Flotante:
        return AFlotante(ctx, argv[0]);
    case TipoSql::Fecha:
        return AFecha(ctx, argv[0], tipo);
    default:
        return sqlite3_result_value(ctx, argv[0]);
    }
}

// An amount kept in ten-thousandths as the value the server's functions and the engine compute
// with: a whole number, a double where it is exact, else its exact text.
void Dinero(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    const NumeroExacto n(sqlite3_value_int64(argv[0]), 4);
    DevolverNumero(ctx, n, true);
}

// Such a value back in ten-thousandths; a text that is no number stays as it is.
void AUnidades(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int clase = sqlite3_value_type(argv[0]);
    const auto n = clase == SQLITE_NULL ? std::nullopt : NumeroDeValor(argv[0], 4);
    if (!n)
        return sqlite3_result_value(ctx, argv[0]);
    if (!CabeEnElTipo(*n, "money", 19, 4))
        return Fallar(ctx, kDesbordamiento, QStringLiteral("money"));
    sqlite3_result_int64(ctx, qint64(n->AEscala(4)->Valor()));
}

// An amount of a file of the earlier form (a whole number, a double, a text) in ten-thousandths;
// what no amount reads stays as it is, and is read as before. A whole number beyond an amount's
// range would be read otherwise: the conversion fails, naming it.
void UnidadesGuardadas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::optional<Currency> importe;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        constexpr qint64 kMaximo = std::numeric_limits<qint64>::max() / Currency::Escala;
        const qint64 n = sqlite3_value_int64(argv[0]);
        if (n > kMaximo || n < -kMaximo)
            return FallarCon(ctx, QLatin1String(kImporteSinUnidades) + QString::number(n));
        importe = Currency::DesdeEscalado(n * Currency::Escala);
        break;
    }
    case SQLITE_FLOAT:
        importe = Currency::DesdeDoubleGuardado(sqlite3_value_double(argv[0]));
        break;
    case SQLITE_TEXT:
        importe = Currency::DesdeTextoSql(TextoDeValor(argv[0]).trimmed());
        break;
    }
    if (!importe)
        return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_int64(ctx, importe->Escalado());
}

} // namespace

bool RegistrarConversionAlEscribir(sqlite3* db) {
    struct Funcion {
        const char* nombre;
        int argumentos;
        void (*funcion)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Funcion funciones[] = {{kAColumna, 3, AColumna},
                                        {kDinero, 1, Dinero},
                                        {kAUnidades, 1, AUnidades},
                                        {kUnidadesGuardadas, 1, UnidadesGuardadas}};
    for (const Funcion& f : funciones)
        if (sqlite3_create_function(db, f.nombre, f.argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, f.funcion, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

} // namespace ado
