#pragma once

struct sqlite3;

namespace ado {

// The name of the function the translator wraps around every value an INSERT or an UPDATE
// writes: SQLSRV_A_COLUMNA(value, 'declared type of the column', enUnidades). It gives the value
// as the column holds it, converted by the server's rules (an amount in ten-thousandths when
// enUnidades is 1), or fails with the server's error for a value the column cannot take (a text
// that is no number, a number beyond the type's range, a text that is no date), so that nothing
// is written.
inline constexpr char kAColumna[] = "SQLSRV_A_COLUMNA";

// Files of the current form keep every amount as a whole number of ten-thousandths, exact over
// the whole range of MONEY: the version of the file (PRAGMA user_version) that follows the one of
// its collation's order (kVersionColacion); earlier files kept it as the engine's number.
// SQLSRV_DINERO(column) gives such an amount as the server's functions compute with it;
// SQLSRV_A_UNIDADES(value) turns an amount computed back into ten-thousandths;
// SQLSRV_UNIDADES_GUARDADAS(value) turns an amount of an earlier file into them, or fails with
// kImporteSinUnidades followed by the value when it is a whole number no amount can hold.
inline constexpr int kVersionDineroEnUnidades = 3;
inline constexpr char kImporteSinUnidades[] = "Amount beyond the range of money: ";
inline constexpr char kDinero[] = "SQLSRV_DINERO";
inline constexpr char kAUnidades[] = "SQLSRV_A_UNIDADES";
inline constexpr char kUnidadesGuardadas[] = "SQLSRV_UNIDADES_GUARDADAS";

// Returns false when SQLite refused the registration.
bool RegistrarConversionAlEscribir(sqlite3* db);

} // namespace ado
