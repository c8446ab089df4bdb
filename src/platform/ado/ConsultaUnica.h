#pragma once

#include "platform/ado/Errors.h"

#include <QString>
#include <functional>

namespace ado {

// Whether a text opened as rows is exactly one statement that only reads: a SELECT (or a WITH
// that ends in one) without INTO, read by the server's own rules: after its clauses nothing
// but blanks, comments and one ";" may follow, with or without a separator or a line break
// before it. Anything else (a second statement, an UPDATE, a SELECT INTO, a text that engines
// would read differently) is refused before any of it reaches a database, with a message
// that names it added to `errores`: a damaged or edited lookup file must never write.
bool EsUnaConsulta(const QString& sql, Errors& errores);

// Lets a test see every text judged and the verdict: the program's own reads must all pass.
// An empty function stops it.
void ObservarLecturas(std::function<void(const QString& sql, bool aceptada)> observador);

} // namespace ado
