#pragma once

#include <QString>

struct sqlite3;

namespace ado {

// Registers on a connection what the program's SQL expects of its server: the text
// collation that ignores case and trailing blanks and sorts as the server's Spanish one
// (accented letters beside their base letter, Ñ between N and O, yet 'Á' <> 'A'; the word sort:
// symbols before digits and letters, hyphens and apostrophes weighed last), a LIKE that folds
// case beyond ASCII and knows [ ] character classes, the functions CHARINDEX, LEN and REPLACE
// with the server's meaning, and those through which the translator computes as the server
// (FuncionesDelServidor). Returns false when SQLite refused a registration.
bool RegistrarFunciones(sqlite3* db);

// Indexes over the text collation hold their rows in its order, so a file last written while
// the order was another one needs them rebuilt (FormaDelArchivo). The file's version remembers
// the order its indexes follow. Orders: 0 case folded, then code points; 1 Spanish; 2 Spanish with
// the word sort. Later versions of the file keep the order of 2: a new order must take a number
// above them.
inline constexpr int kVersionColacion = 2;

// Until a file of an earlier order is reindexed (another program is writing to it), its
// connection compares text in the order of its indexes: comparing in another would miss rows that
// are there, and writing would misplace entries.
void CompararEnElOrdenDe(sqlite3* db, int version);

// The collation's comparison in the order of `version`, exposed for tests.
int CompararTexto(const char* a, int longitudA, const char* b, int longitudB,
                  int version = kVersionColacion);

// The server's LIKE on two texts (pattern with % _ [abc] [a-z] [^a]), ignoring case.
bool CumpleLike(const QString& valor, const QString& patron, QChar escape = QChar());

} // namespace ado
