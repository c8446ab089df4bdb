#pragma once

#include "platform/ado/TokenSql.h"

namespace ado {

// UPDATE and DELETE with a FROM of their own, as the server reads them: the table changed is the
// one of that FROM the statement names (by its alias, or by its name where it has none), joined
// with the others. An UPDATE keeps the other tables in the engine's own FROM and takes its joins'
// conditions into its WHERE; a DELETE picks its rows with its whole FROM. What has no sound
// translation (an UPDATE through an outer join, a table named apart from its alias) is refused by
// name. "SET T.COLUMNA = ...", where T is the table changed, sets the column alone.
void TraducirFromAdicional(TokensSql& t);

} // namespace ado
