#include "platform/ado/ErroresSqlite.h"

#include "platform/ado/AdoTipos.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace ado {
namespace {

const QString kOrigen = QStringLiteral("Proveedor SQLite");

struct Regla {
    QRegularExpression patron;
    long numero;
    long nativo;
    const char* estado;
    QString descripcion; // %1 and %2 are the captures
};

// The engine's own message as a pattern: its "%1" and "%2" capture what they stand for.
QRegularExpression Patron(const char* mensaje) {
    const QStringList partes = QString::fromLatin1(mensaje).split(QRegularExpression("%[12]"));
    QString patron = QRegularExpression::escape(partes[0]);
    for (qsizetype i = 1; i < partes.size(); ++i)
        patron += QStringLiteral("(.*)") + QRegularExpression::escape(partes[i]);
    return QRegularExpression(u'^' + patron + u'$');
}

const QVector<Regla>& Reglas() {
    static const QVector<Regla> reglas = {
        {QRegularExpression("^no such table: (?:main\\.)?(.+)$"), DB_E_NOTABLE_, 208, "42S02",
         QStringLiteral("El nombre de objeto '%1' no es válido.")},
        {QRegularExpression("^no such column: (.+)$"), DB_E_ERRORSINCOMMAND_, 207, "42S22",
         QStringLiteral("El nombre de columna '%1' no es válido.")},
        {QRegularExpression("^(?:UNIQUE|PRIMARY KEY) constraint failed: (.+)$"),
         DB_E_INTEGRITYVIOLATION_, 2627, "23000",
         QStringLiteral("Infracción de la restricción de clave única (%1). No se puede insertar "
                        "una clave duplicada.")},
        {QRegularExpression("^NOT NULL constraint failed: (.+)$"), DB_E_INTEGRITYVIOLATION_, 515,
         "23000",
         QStringLiteral("No se puede insertar el valor NULL en la columna %1: la columna no "
                        "admite valores NULL.")},
        {QRegularExpression("^near \"(.*)\": syntax error$"), DB_E_ERRORSINCOMMAND_, 102, "42000",
         QStringLiteral("Sintaxis incorrecta cerca de '%1'.")},
        {QRegularExpression("^(?:incomplete input|unrecognized token: (.*))$"),
         DB_E_ERRORSINCOMMAND_, 102, "42000",
         QStringLiteral("Sintaxis incorrecta en la sentencia SQL %1.")},
        {QRegularExpression("^no such function: (.+)$"), DB_E_ERRORSINCOMMAND_, 195, "42000",
         QStringLiteral("'%1' no es un nombre de función reconocido.")},
        {QRegularExpression(QStringLiteral("^") + QLatin1String(kTextoTruncado) + ": (.+)$"),
         DB_E_DATAOVERFLOW_, 8152, "22001",
         QStringLiteral("Los datos de cadena o binarios se truncarían (columna %1). La "
                        "instrucción se ha terminado.")},
        {QRegularExpression("^ambiguous column name: (.+)$"), DB_E_ERRORSINCOMMAND_, 209, "42000",
         QStringLiteral("El nombre de columna '%1' es ambiguo.")},
        {QRegularExpression("^wrong number of arguments to function (.+)\\(\\)$"),
         DB_E_ERRORSINCOMMAND_, 174, "42000",
         QStringLiteral("La función %1 recibió un número de argumentos que no admite.")},
        {QRegularExpression("^(?:table|view|index|trigger) (.+) already exists$"),
         DB_E_ERRORSINCOMMAND_, 2714, "42S01",
         QStringLiteral("Ya hay un objeto con el nombre '%1' en la base de datos.")},
        {QRegularExpression("^no such (?:index|view|trigger): (.+)$"), DB_E_ERRORSINCOMMAND_, 3701,
         "42S02", QStringLiteral("No se puede quitar '%1' porque no existe o no tiene permiso.")},
        {QRegularExpression("^(?:SELECTs to the left and right of .+ do not have the same number "
                            "of result columns|sub-select returns \\d+ columns - expected 1)$"),
         DB_E_ERRORSINCOMMAND_, 205, "42000",
         QStringLiteral("Las consultas de una combinación o de una subconsulta no tienen el "
                        "número de columnas que se esperaba.")},
        {QRegularExpression("^misuse of aggregate(?: function)?:? ?(.*)$"), DB_E_ERRORSINCOMMAND_,
         147, "42000", QStringLiteral("Una función de agregado (%1) aparece donde no se admite.")},
        {QRegularExpression("^integer overflow$"), DB_E_DATAOVERFLOW_, 8115, "22003",
         QStringLiteral("Error de desbordamiento aritmético al convertir una expresión a un "
                        "número entero.")},
        // Loading an extension, among other things the engine may do, is denied to statements.
        {QRegularExpression("^not authorized$"), E_FAIL_, 229, "42000",
         QStringLiteral("La base de datos incorporada no permite la operación que pide la "
                        "sentencia.")},
        {QRegularExpression("^table (.+) has no column named (.+)$"), DB_E_ERRORSINCOMMAND_, 207,
         "42S22", QStringLiteral("La tabla %1 no tiene la columna indicada en la sentencia.")},
        {Patron(kDivisionPorCero), DB_E_ERRORSINCOMMAND_, 8134, "22012",
         QStringLiteral("Se encontró un error de división entre cero.")},
        {Patron(kDesbordamiento), DB_E_DATAOVERFLOW_, 8115, "22003",
         QStringLiteral("Error de desbordamiento aritmético al convertir expression al tipo de "
                        "datos %1.")},
        {Patron(kConversionFallida), DB_E_CANTCONVERTVALUE_, 245, "22018",
         QStringLiteral("Error de conversión al convertir el valor varchar '%1' al tipo de datos "
                        "%2.")},
        {Patron(kConversionNumerica), DB_E_CANTCONVERTVALUE_, 8114, "22018",
         QStringLiteral("Error al convertir el tipo de datos varchar a %1.")},
        {Patron(kDesbordeDeTipo), DB_E_DATAOVERFLOW_, 220, "22003",
         QStringLiteral("Error de desbordamiento aritmético para el tipo de datos %1, valor = "
                        "%2.")},
        {Patron(kTextoADinero), DB_E_CANTCONVERTVALUE_, 235, "22018",
         QStringLiteral("No se puede convertir un valor char a money. El valor char tiene una "
                        "sintaxis incorrecta.")},
        {Patron(kTextoDesbordaInt), DB_E_DATAOVERFLOW_, 248, "22003",
         QStringLiteral("La conversión del valor varchar '%1' desbordó una columna int.")},
        {Patron(kTextoDesbordaEnteroCorto), DB_E_DATAOVERFLOW_, 244, "22003",
         QStringLiteral("La conversión del valor varchar '%1' desbordó una columna %2. Use una "
                        "columna de enteros mayor.")},
        {Patron(kTextoAFecha), DB_E_CANTCONVERTVALUE_, 241, "22007",
         QStringLiteral("Error de conversión al convertir una fecha u hora de una cadena de "
                        "caracteres.")},
        {Patron(kFechaFueraDeRango), DB_E_DATAOVERFLOW_, 242, "22008",
         QStringLiteral("La conversión de un tipo de datos varchar a datetime produjo un valor "
                        "fuera de intervalo.")},
        {Patron(kTiposIncompatibles), DB_E_CANTCONVERTVALUE_, 206, "22018",
         QStringLiteral("Conflicto de tipos de operandos: %1 es incompatible con %2.")},
        {Patron(kLargoDeLeftOSubstring), DB_E_ERRORSINCOMMAND_, 537, "42000",
         QStringLiteral("Se pasó un parámetro de longitud no válido a la función LEFT o "
                        "SUBSTRING.")},
        {Patron(kLargoDeRight), DB_E_ERRORSINCOMMAND_, 536, "42000",
         QStringLiteral("Se pasó un parámetro de longitud no válido a la función RIGHT.")},
        // The engine undoes a transaction by itself after a failed write to the disk.
        {QRegularExpression("^cannot (?:commit|rollback) - no transaction is active$"), E_FAIL_,
         3902, "25000",
         QStringLiteral("La transacción ya no estaba abierta: la base de datos la deshizo tras "
                        "un error anterior.")},
        {Patron(kValorInexacto), DB_E_ERRORSINCOMMAND_, 0, "42000",
         QStringLiteral("La base de datos incorporada no admite el número %1 con todas sus "
                        "cifras: lo tomaría redondeado.")},
    };
    return reglas;
}

// What the engine says of the file, the disk or itself is English: the user reads it in the
// server's words instead.
struct FalloDelMotor {
    std::array<int, 3> codigos;
    long nativo;
    const char* estado;
    const char* descripcion;
};

const FalloDelMotor kFallosDelMotor[] = {
    {{SQLITE_BUSY, SQLITE_LOCKED},
     1222,
     "HYT00",
     "La base de datos está bloqueada por otro proceso; se agotó el tiempo de espera."},
    {{SQLITE_NOTADB, SQLITE_CORRUPT},
     17,
     "08001",
     "El archivo no es una base de datos válida o está dañado."},
    {{SQLITE_READONLY, SQLITE_PERM, SQLITE_CANTOPEN},
     5120,
     "42000",
     "No se puede escribir en la base de datos: el archivo es de solo lectura o no se puede "
     "abrir."},
    {{SQLITE_FULL}, 1105, "HY000", "No queda espacio en el disco para la base de datos."},
    {{SQLITE_IOERR},
     823,
     "HY000",
     "No se pudo leer o escribir el archivo de la base de datos: falló el disco o el archivo "
     "llegó al tamaño máximo permitido."},
    {{SQLITE_AUTH},
     229,
     "42000",
     "La base de datos no permitió la operación: acceso no autorizado."},
    {{SQLITE_NOMEM}, 701, "HY001", "No hay memoria suficiente para la base de datos."},
    {{SQLITE_CONSTRAINT},
     547,
     "23000",
     "La base de datos rechazó el cambio: un valor no cumple una restricción de la tabla."},
};

Error PorCodigo(int codigo, const QString& mensaje) {
    // A trigger's refusal in the words its author gave it; any other failure of a statement the
    // engine words in English.
    if (codigo == SQLITE_CONSTRAINT_TRIGGER)
        return ErrorDelProveedor(E_FAIL_, codigo, "HY000",
                                 QStringLiteral("Error de la base de datos: %1").arg(mensaje));
    if ((codigo & 0xff) == SQLITE_ERROR)
        return ErrorDelProveedor(E_FAIL_, codigo, "HY000",
                                 QStringLiteral("La base de datos incorporada no pudo ejecutar "
                                                "la sentencia: no la admite tal como está "
                                                "escrita."));
    for (const FalloDelMotor& f : kFallosDelMotor)
        if (std::find(f.codigos.begin(), f.codigos.end(), codigo & 0xff) != f.codigos.end())
            return ErrorDelProveedor(E_FAIL_, f.nativo, QString::fromLatin1(f.estado),
                                     QString::fromUtf8(f.descripcion));
    return ErrorDelProveedor(E_FAIL_, codigo, "HY000",
                             QStringLiteral("La base de datos no pudo completar la operación "
                                            "(error %1 del motor).")
                                 .arg(codigo));
}

} // namespace

Error ErrorDelProveedor(long numero, long nativo, const QString& estado,
                        const QString& descripcion) {
    return ErrorDe(kOrigen, numero, nativo, estado, descripcion);
}

Error ErrorConexionCerrada() {
    return ErrorDelProveedor(errObjetoCerrado, 0, QStringLiteral("08003"),
                             QStringLiteral("La conexión con la base de datos está cerrada."));
}

Error ErrorDeSqlite(int codigo, const QString& mensaje) {
    if ((codigo & 0xff) == SQLITE_ERROR || (codigo & 0xff) == SQLITE_CONSTRAINT) {
        for (const Regla& r : Reglas()) {
            const auto m = r.patron.match(mensaje);
            if (!m.hasMatch())
                continue;
            const QString descripcion = r.descripcion.contains(QLatin1String("%2"))
                                            ? r.descripcion.arg(m.captured(1), m.captured(2))
                                        : r.descripcion.contains(QLatin1String("%1"))
                                            ? r.descripcion.arg(m.captured(1)).replace("  ", " ")
                                            : r.descripcion;
            return ErrorDelProveedor(r.numero, r.nativo, QString::fromLatin1(r.estado),
                                     descripcion);
        }
    }
    return PorCodigo(codigo, mensaje);
}

} // namespace ado
