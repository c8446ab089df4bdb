#pragma once

#include "platform/ado/Errors.h"

#include <QString>

namespace ado {

// Whether a text opened as rows is exactly one statement that only reads: a SELECT (or a WITH
// that ends in one) without INTO. Anything else (a second statement after a line break, an
// UPDATE, a SELECT INTO) is refused before any of it reaches a database, with a message that
// names it added to `errores`: a damaged or edited lookup file must never write.
bool EsUnaConsulta(const QString& sql, Errors& errores);

} // namespace ado
