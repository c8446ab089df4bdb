#pragma once

#include "platform/ado/Errors.h"

#include <QString>
#include <optional>

namespace ado {

// The ODBC driver that reads Jet files (Access .mdb) on this platform, from the Debian package
// odbc-mdbtools: it reads, it does not write, and it knows no database passwords.
inline constexpr char kControladorJet[] = "MDBTools";

// Why a Jet file cannot be opened, as the Jet provider states it: "3044" for a folder that
// does not exist, "3024" for a missing file, "3051" for one that cannot be read or holds no
// Jet database. Nothing when it looks like one. The driver itself tells nothing of these.
std::optional<Error> ArchivoJetIlegible(const QString& archivo);

} // namespace ado
