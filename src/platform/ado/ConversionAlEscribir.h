#pragma once

struct sqlite3;

namespace ado {

// The name of the function the translator wraps around every value an INSERT or an UPDATE
// writes: SQLSRV_A_COLUMNA(value, 'declared type of the column'). It gives the value as the
// column holds it, converted by the server's rules, or fails with the server's error for a value
// the column cannot take (a text that is no number, a number beyond the type's range, a text
// that is no date), so that nothing is written.
inline constexpr char kAColumna[] = "SQLSRV_A_COLUMNA";

// Returns false when SQLite refused the registration.
bool RegistrarConversionAlEscribir(sqlite3* db);

} // namespace ado
