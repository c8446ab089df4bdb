#pragma once

#include "platform/ado/ConversionAlEscribir.h"
#include "platform/ado/FuncionesSqlite.h"

#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

namespace ado {

// The form of an embedded file is its version (SQLite's user version):
//   0, 1  text indexes in an earlier order of the collation (kVersionColacion), amounts as the
//         engine's numbers;
//   2     the word sort, amounts as the engine's numbers;
//   3     amounts in whole ten-thousandths (kVersionDineroEnUnidades): the current form;
//  -2     as 2, its amounts kept as they were because one of them no amount can hold.
inline constexpr int kVersionImportesRetenidos = -2;

// An amount of an earlier file that no amount of the current form can hold, and where it is.
struct ImporteSinConvertir {
    QString tabla, columna, valor;
};

// The version of the file, read as the connection sees it now.
int VersionDelArchivo(sqlite3* db);

// Whether a file of that version keeps its amounts in ten-thousandths.
inline bool DineroEnUnidadesEn(int version) {
    return version >= kVersionDineroEnUnidades;
}

// Brings a file of an earlier form to the current one in a single step under the write lock,
// whose version is read inside it: a file is converted once, whatever the programs opening it
// at the same time. False when the file cannot be written now (another program holds it, it is
// read only): it is left as it is. A file whose amounts cannot all be converted keeps them as
// they were, is marked so that no later open tries again, and `obstaculo` names the first amount
// in the way; only this call reports it.
bool ArchivoAlDia(sqlite3* db, std::optional<ImporteSinConvertir>* obstaculo = nullptr);

// Tests widen the window between the reading of the version and the conversion with this, to
// let another program step in there.
void FijarPausaAntesDeConvertir(std::function<void()> pausa);

} // namespace ado
