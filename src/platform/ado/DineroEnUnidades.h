#pragma once

#include "platform/ado/EsquemaSqlite.h"
#include "platform/ado/TokenSql.h"

#include <QVector>

namespace ado {

// In a file that keeps amounts in ten-thousandths (ConversionAlEscribir), a statement reads an
// amount's column through SQLSRV_DINERO, as the value the server's functions and the engine
// compute with; where the order or the equality of the stored whole numbers is the answer (a
// column alone in the result, in ORDER BY or GROUP BY, set against a number written in the
// statement, tested for Null) it reads the column as stored, exactly over the whole range, and
// the number written is put in ten-thousandths. An amount a SELECT computes for its result goes
// back into ten-thousandths; the result columns that hold such amounts, by position, are
// returned (empty for any other statement).
QVector<bool> DineroEnUnidades(TokensSql& t, const EsquemaSqlite& esquema);

} // namespace ado
