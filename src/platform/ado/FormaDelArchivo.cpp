#include "platform/ado/FormaDelArchivo.h"

#include "platform/ado/ExpresionesSql.h"
#include "platform/ado/TSqlToSqlite.h"
#include "platform/ado/TokenSql.h"

#include <QStringList>
#include <sqlite3.h>

namespace ado {
namespace {

std::function<void()>& Pausa() {
    static std::function<void()> pausa;
    return pausa;
}

bool Simple(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Every column of amounts of the file's tables, as "table", "column" pairs.
QVector<std::pair<QString, QString>> ColumnasDeImportes(sqlite3* db) {
    QVector<std::pair<QString, QString>> columnas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT m.name, c.name, c.type FROM sqlite_master m, "
                       "pragma_table_xinfo(m.name) c WHERE m.type = 'table' AND m.name NOT LIKE "
                       "'sqlite_%' AND c.hidden = 0",
                       -1, &st, nullptr);
    const auto texto = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        if (TipoDeclarado(texto(2)).clase == TipoSql::Dinero)
            columnas.append({texto(0), texto(1)});
    sqlite3_finalize(st);
    return columnas;
}

// The amounts of a file of the earlier form in ten-thousandths, column by column; where one
// cannot be, none is, and `obstaculo` tells which. False when the engine failed otherwise.
bool ImportesEnUnidades(sqlite3* db, std::optional<ImporteSinConvertir>& obstaculo) {
    if (!Simple(db, QStringLiteral("SAVEPOINT importes")))
        return false;
    for (const auto& [tabla, columna] : ColumnasDeImportes(db)) {
        if (Simple(db, QStringLiteral("UPDATE %1 SET %2 = %3(%2) WHERE %2 IS NOT NULL")
                           .arg(NombreEntreComillas(tabla), NombreEntreComillas(columna),
                                QLatin1String(kUnidadesGuardadas))))
            continue;
        const QString motivo = QString::fromUtf8(sqlite3_errmsg(db));
        if (!motivo.startsWith(QLatin1String(kImporteSinUnidades)))
            return false;
        obstaculo =
            ImporteSinConvertir{tabla, columna, motivo.mid(int(qstrlen(kImporteSinUnidades)))};
        return Simple(db, QStringLiteral("ROLLBACK TO importes"));
    }
    return Simple(db, QStringLiteral("RELEASE importes"));
}

} // namespace

int VersionDelArchivo(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

// Current, or marked as kept, a file stays so: the version read outside the lock tells that
// much without taking it. Whether and how to convert is decided by the one read under it.
bool ArchivoAlDia(sqlite3* db, std::optional<ImporteSinConvertir>* obstaculo) {
    const int vista = VersionDelArchivo(db);
    if (DineroEnUnidadesEn(vista) || vista == kVersionImportesRetenidos)
        return true;
    if (!Simple(db, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const int version = VersionDelArchivo(db);
    bool ok = true;
    if (!DineroEnUnidadesEn(version) && version != kVersionImportesRetenidos) {
        if (Pausa())
            Pausa()();
        if (version < kVersionColacion)
            ok = Simple(db, QStringLiteral("REINDEX ") + QLatin1String(kColacion));
        std::optional<ImporteSinConvertir> encontrado;
        ok = ok && ImportesEnUnidades(db, encontrado);
        ok =
            ok &&
            Simple(db, QStringLiteral("PRAGMA user_version = %1")
                           .arg(encontrado ? kVersionImportesRetenidos : kVersionDineroEnUnidades));
        if (ok && obstaculo)
            *obstaculo = encontrado;
    }
    ok = ok && Simple(db, QStringLiteral("COMMIT"));
    if (!ok && !sqlite3_get_autocommit(db))
        Simple(db, QStringLiteral("ROLLBACK"));
    if (!ok && obstaculo)
        obstaculo->reset();
    return ok;
}

void FijarPausaAntesDeConvertir(std::function<void()> pausa) {
    Pausa() = std::move(pausa);
}

} // namespace ado
