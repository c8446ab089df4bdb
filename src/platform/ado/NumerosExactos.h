#pragma once

#include "platform/ado/EsquemaSqlite.h"
#include "platform/ado/TokenSql.h"

#include <QVector>

namespace ado {

// Every exact number a statement computes (amounts, decimals) keeps its digits to where it goes.
// An amount of a file that keeps them in ten-thousandths (ConversionAlEscribir) is carried so
// wherever the engine compares, orders, groups or reads it: a column as stored, a result of the
// server's functions through SQLSRV_A_UNIDADES, a whole number or a number written in the
// statement set against an amount in ten-thousandths too. Where the server's functions or the
// conversion on writing read it, it goes as SQLSRV_DINERO gives it: the exact number. Where the
// engine itself would compute with an exact number it can only hold rounded (a number written
// with more digits than a double keeps, a result of the server's functions, an amount set against
// a decimal), the statement is refused, as it is written or through SQLSRV_NUMERO as it runs.
// Returns the result columns of a SELECT that hold amounts in ten-thousandths, by position.
QVector<bool> NumerosExactos(TokensSql& t, const EsquemaSqlite& esquema);

} // namespace ado
