#pragma once

#include "platform/ado/EsquemaSqlite.h"
#include "platform/ado/TokenSql.h"

namespace ado {

// Every value an INSERT or an UPDATE writes into a column of numbers, bits or dates, literal or
// computed, goes through the conversion to the column's declared type (ConversionAlEscribir), as
// the server converts it: the engine would keep 'abc' in an int column, or 70000 in a smallint.
// The values of an INSERT ... SELECT are converted as its rows come.
void ValoresAlTipoDeSuColumna(TokensSql& t, const EsquemaSqlite& esquema);

// The text of a value written into a column declared `declarado`, through that conversion where
// the column takes one.
QString AlTipoDeLaColumna(const QString& valor, const QString& declarado,
                          const EsquemaSqlite& esquema);

} // namespace ado
