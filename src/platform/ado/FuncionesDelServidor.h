#pragma once

#include "platform/ado/NumeroExacto.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace ado {

// Registers the functions through which the translator has the engine compute as the server
// does where its own arithmetic would not: exact numbers (sums, products, rounding, totals,
// conversions between the server's numeric types, with their overflow), division that refuses a
// zero divisor, the server's reading of a text as a number, and its text of a date. Each takes the
// server's types as written by the translator (a name such as 'money' or 'numeric', a precision
// and a scale). Returns false when SQLite refused a registration.
//
//   SQLSRV_OPERAR(a, escalaA, op, b, escalaB, tipo, precision, escala)      op: '+', '-', '*'
//   SQLSRV_CONVERTIR(x, escalaX, tipo, precision, escala, truncar)   escalaX: see below
//   SQLSRV_REDONDEAR(x, escalaX, decimales, truncar, tipo, precision, escala)  escalaX < 0: float
//   SQLSRV_ABS(x, escalaX, tipo, precision, escala)
//   SQLSRV_NUMERO(x, redondear)             x; an exact number the engine would hold rounded (a
//                                           text the others give) refused, or that double
//   SQLSRV_SUMA(x, escalaX, tipo, precision, escala)                 aggregate
//   SQLSRV_PROMEDIO_ENTERO(x)                                         aggregate
//   SQLSRV_DIVISOR(x)                                                 x, or error 8134 for zero
//   SQLSRV_NUMERO_TEXTO(x, escalaX, decimales, largo)                 a number as varchar(largo)
//   SQLSRV_FECHA_TEXTO(x, clase)                    'datetime': "Mar 10 2025 12:00AM"
//   SQLSRV_TEXTO(x, largo, fijo)                    cut to largo characters, padded when fijo
//
// A scale of -1 reads a double as the decimal it shows (a float); kEscalaDeTexto reads a text as
// the server reads a text into a number. Any other text is a number the translator wrote.
inline constexpr int kEscalaDeTexto = -2;
bool RegistrarFuncionesDelServidor(sqlite3* db);

// What those functions share with the engine's other functions of the server.
QString TextoDeValor(sqlite3_value* v);
void FallarCon(sqlite3_context* ctx, const QString& mensaje);
// A value at `escala` decimals (its own when negative): integers exactly, doubles as the decimal
// they stand for, texts as the literals the translator writes them.
std::optional<NumeroExacto> NumeroDeValor(sqlite3_value* v, int escala);
// Whether the engine's double for the number reads back as that number, as a recordset reads it.
bool LoGuardaUnDouble(const NumeroExacto& n);
// The number as the engine keeps it; one it would keep rounded is refused, or given as its exact
// text when `textoExacto` (an amount, which the conversion to ten-thousandths reads whole).
void DevolverNumero(sqlite3_context* ctx, const NumeroExacto& n, bool textoExacto = false);
// Whether the number is within the range of the server's type (its name as in 'money', 'int',
// 'numeric'; the precision and scale of a decimal).
bool CabeEnElTipo(const NumeroExacto& n, const char* tipo, int precision, int escala);

} // namespace ado
