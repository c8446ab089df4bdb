#include "platform/ado/FuncionesSqlite.h"

#include "platform/ado/ConversionAlEscribir.h"
#include "platform/ado/ErroresSqlite.h"
#include "platform/ado/FuncionesDelServidor.h"
#include "platform/ado/NumeroExacto.h"
#include "platform/ado/TSqlToSqlite.h"

#include <QString>
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace ado {
namespace {

int SinBlancosFinales(const char* s, int n) {
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// The next code point of a UTF-8 text, from `i` on; a byte that starts no valid sequence stands
// for itself (apart from every character) so that distinct texts stay distinct.
char32_t SiguienteLetra(const unsigned char* s, int n, int& i) {
    const unsigned char b = s[i];
    const int largo = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
    bool valida = largo > 0 && i + largo <= n;
    char32_t letra = largo == 1 ? b : b & (0x7F >> largo);
    for (int k = 1; valida && k < largo; ++k) {
        valida = (s[i + k] & 0xC0) == 0x80;
        letra = (letra << 6) | (s[i + k] & 0x3F);
    }
    i += valida ? largo : 1;
    return valida ? letra : 0x110000 + b;
}

// An order of the collation: the weight of each character of the Latin range, whatever its case,
// and where the weights of the others, case folded, begin. Each order the files' indexes were
// ever built in stays, for a file that could not be reindexed yet (kVersionColacion).
struct Orden {
    std::array<long, 0x250> latinas;
    long desde;
    long Peso(char32_t letra) const {
        return letra < latinas.size() ? latinas[letra]
                                      : desde + long(QChar::toCaseFolded(letra)) * 2;
    }
};

// Case folding by a table where the texts mostly are.
char32_t Plegada(char32_t letra) {
    static const std::array<char32_t, 0x250> plegadas = [] {
        std::array<char32_t, 0x250> tabla{};
        for (char32_t u = 0; u < tabla.size(); ++u)
            tabla[u] = QChar::toCaseFolded(u);
        return tabla;
    }();
    return letra < plegadas.size() ? plegadas[letra] : QChar::toCaseFolded(letra);
}

// A hyphen or an apostrophe: the server's word sort passes over them while it weighs the other
// characters, and looks at them only when all else is equal.
constexpr long kSinPeso = -1;

// The weight of a letter in the Spanish order: an accented letter weighs as its base letter and Ñ
// is a letter of its own between N and O. Weights are doubled to make room for Ñ.
long PesoDeLetra(char32_t u) {
    if (QChar::toCaseFolded(u) == 0xF1)
        return long('n') * 2 + 1;
    char32_t base = u;
    while (QChar::decompositionTag(base) == QChar::Canonical)
        base = QChar::decomposition(base).at(0).unicode();
    return long(QChar::toCaseFolded(base)) * 2;
}

// Order 1: every character weighs as its letter, symbols by their code.
Orden OrdenPorLetras() {
    Orden orden{{}, 0};
    for (char32_t u = 0; u < orden.latinas.size(); ++u)
        orden.latinas[u] = PesoDeLetra(u);
    return orden;
}

// Order 2, the server's word sort: symbols before digits and digits before letters, the ASCII
// ones in the server's order; hyphen and apostrophe weigh nothing.
Orden OrdenDePalabras() {
    static constexpr char simbolos[] = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";
    constexpr long kLetras = 0x1000;
    Orden orden{{}, kLetras};
    for (char32_t u = 0; u < orden.latinas.size(); ++u) {
        const char* simbolo = u > 0 && u < 0x80 ? std::strchr(simbolos, int(u)) : nullptr;
        if (u == '-' || u == '\'')
            orden.latinas[u] = kSinPeso;
        else if (u < 0x20 || u == 0x7F)
            orden.latinas[u] = long(u);
        else if (simbolo)
            orden.latinas[u] = 0x100 + long(simbolo - simbolos);
        else if (!QChar::isLetterOrNumber(u))
            orden.latinas[u] = 0x200 + long(u);
        else
            orden.latinas[u] = kLetras + PesoDeLetra(u);
    }
    return orden;
}

const Orden& OrdenDe(int version) {
    static const Orden porLetras = OrdenPorLetras();
    static const Orden dePalabras = OrdenDePalabras();
    return version == 1 ? porLetras : dePalabras;
}

// A character that weighed nothing, and where it stood.
struct Marca {
    int posicion;
    char32_t letra;
};
using Marcas = QVarLengthArray<Marca, 8>;

// The next character that weighs, case folded, from `i` on; those passed over go to `marcas`.
bool SiguienteConPeso(const Orden& orden, const unsigned char* s, int n, int& i, int& posicion,
                      Marcas& marcas, char32_t* letra, long* peso) {
    while (i < n) {
        const char32_t escrita = SiguienteLetra(s, n, i);
        *letra = Plegada(escrita);
        *peso = orden.Peso(escrita);
        if (*peso != kSinPeso)
            return ++posicion, true;
        marcas.append({posicion++, *letra});
    }
    return false;
}

// The marks passed over, when all else is equal: none before some, an earlier one first, an
// apostrophe before a hyphen where they stand alike.
int CompararMarcas(const Marcas& a, const Marcas& b) {
    for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k) {
        if (a[k].posicion != b[k].posicion)
            return a[k].posicion < b[k].posicion ? -1 : 1;
        if (a[k].letra != b[k].letra)
            return a[k].letra < b[k].letra ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Characters by their weights first; texts that weigh the same are told apart by their first
// differing letter, then by the marks passed over, so that only texts equal but for case compare
// equal.
int CompararLento(const Orden& orden, const unsigned char* a, int na, const unsigned char* b,
                  int nb) {
    int i = 0, j = 0, posicionA = 0, posicionB = 0, desempate = 0;
    Marcas marcasA, marcasB;
    for (;;) {
        char32_t x = 0, y = 0;
        long px = 0, py = 0;
        const bool hayA = SiguienteConPeso(orden, a, na, i, posicionA, marcasA, &x, &px);
        const bool hayB = SiguienteConPeso(orden, b, nb, j, posicionB, marcasB, &y, &py);
        if (!hayA || !hayB) {
            if (hayA != hayB)
                return hayA ? 1 : -1;
            break;
        }
        if (px != py)
            return px < py ? -1 : 1;
        if (desempate == 0 && x != y)
            desempate = x < y ? -1 : 1;
    }
    return desempate != 0 ? desempate : CompararMarcas(marcasA, marcasB);
}

// What came before a character beyond ASCII is ASCII and weighs the same in both: the slow
// comparison goes on from there.
int CompararEn(const Orden& orden, const char* a, int na, const char* b, int nb) {
    na = SinBlancosFinales(a, na);
    nb = SinBlancosFinales(b, nb);
    const auto lento = [&](int i) {
        return CompararLento(orden, reinterpret_cast<const unsigned char*>(a) + i, na - i,
                             reinterpret_cast<const unsigned char*>(b) + i, nb - i);
    };
    const int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        const unsigned char x = a[i], y = b[i];
        if (x >= 0x80 || y >= 0x80)
            return lento(i);
        if (x == y)
            continue;
        const long px = orden.latinas[x], py = orden.latinas[y];
        if (px == kSinPeso || py == kSinPeso)
            return lento(i);
        if (px != py)
            return px < py ? -1 : 1;
    }
    // The longer text's rest weighs something, or is marks the other has not.
    return na == nb ? 0 : na < nb ? -1 : 1;
}

int Colacion(void* orden, int na, const void* a, int nb, const void* b) {
    return CompararEn(*static_cast<const Orden*>(orden), static_cast<const char*>(a), na,
                      static_cast<const char*>(b), nb);
}

void* ArgumentoDeOrden(int version) {
    return const_cast<Orden*>(&OrdenDe(version));
}

// The order files were indexed in before the Spanish one: case folded, then code points.
int ColacionAnterior(void*, int na, const void* a, int nb, const void* b) {
    const QString x = QString::fromUtf8(static_cast<const char*>(a),
                                        SinBlancosFinales(static_cast<const char*>(a), na));
    const QString y = QString::fromUtf8(static_cast<const char*>(b),
                                        SinBlancosFinales(static_cast<const char*>(b), nb));
    const int r = x.compare(y, Qt::CaseInsensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

QString Texto(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

bool AlgunoNulo(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// like(pattern, value [, escape]), as SQLite calls it for "value LIKE pattern".
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = Texto(argv[2]);
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE debe ser un solo carácter", -1);
        escape = e[0];
    }
    sqlite3_result_int(ctx, CumpleLike(Texto(argv[1]), Texto(argv[0]), escape));
}

void Charindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    const QString buscado = Texto(argv[0]);
    const QString texto = Texto(argv[1]);
    const qint64 inicio = argc == 3 ? std::max<qint64>(sqlite3_value_int64(argv[2]), 1) : 1;
    if (buscado.isEmpty() || inicio > texto.size())
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, texto.indexOf(buscado, inicio - 1, Qt::CaseInsensitive) + 1);
}

// The server's LEN leaves trailing blanks out.
void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = Texto(argv[0]);
    int n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    sqlite3_result_int(ctx, n);
}

// The engine's own UPPER and LOWER change only ASCII letters: "Ñandú" must become "ÑANDÚ".
void Mayusculas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QByteArray r = Texto(argv[0]).toUpper().toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void Minusculas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QByteArray r = Texto(argv[0]).toLower().toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// The server's REPLACE finds the text to replace as its collation compares: without regard
// to case.
void Reemplazar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    QString texto = Texto(argv[0]);
    const QString buscado = Texto(argv[1]);
    if (!buscado.isEmpty())
        texto.replace(buscado, Texto(argv[2]), Qt::CaseInsensitive);
    const QByteArray r = texto.toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void Fallar(sqlite3_context* ctx, const QString& mensaje) {
    const QByteArray u = mensaje.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// A length or a position as the server reads it: a text must hold a whole number.
std::optional<qint64> Entero(sqlite3_context* ctx, sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return sqlite3_value_int64(v);
    const QString texto = Texto(v);
    const auto n = NumeroExacto::DesdeTextoDelServidor(texto, true);
    if (n && n->Valor() >= std::numeric_limits<qint32>::min() &&
        n->Valor() <= std::numeric_limits<qint32>::max())
        return qint64(n->Valor());
    Fallar(ctx, n ? QString::fromLatin1(kDesbordamiento).arg(QLatin1String("int"))
                  : QString::fromLatin1(kConversionFallida).arg(texto, QLatin1String("int")));
    return std::nullopt;
}

// The characters of the text from `desde` (counted from 0) up to before `hasta`, of those it
// has.
void Recortar(sqlite3_context* ctx, sqlite3_value* v, __int128 desde, __int128 hasta) {
    const auto* s = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    int inicio = 0, fin = 0;
    for (__int128 letra = 0; fin < n && letra < hasta; ++letra) {
        SiguienteLetra(s, n, fin);
        if (letra < desde)
            inicio = fin;
    }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + inicio, std::max(fin - inicio, 0),
                        SQLITE_TRANSIENT);
}

// The length argument of SUBSTRING, LEFT and RIGHT; none when the call has failed: a text that
// is no number, or a negative length, the server's `error`.
std::optional<qint64> Largo(sqlite3_context* ctx, sqlite3_value* v, const char* error) {
    const auto largo = Entero(ctx, v);
    if (!largo || *largo >= 0)
        return largo;
    Fallar(ctx, QString::fromLatin1(error));
    return std::nullopt;
}

// The server's SUBSTRING counts `largo` characters from `inicio` even where that lies before
// the first one.
void Subcadena(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    const auto inicio = Entero(ctx, argv[1]);
    const auto largo = inicio ? Largo(ctx, argv[2], kLargoDeLeftOSubstring) : std::nullopt;
    if (largo)
        Recortar(ctx, argv[0], __int128(*inicio) - 1, __int128(*inicio) - 1 + *largo);
}

void Izquierda(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto largo = Largo(ctx, argv[1], kLargoDeLeftOSubstring))
        Recortar(ctx, argv[0], 0, *largo);
}

void Derecha(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv))
        return sqlite3_result_null(ctx);
    const auto largo = Largo(ctx, argv[1], kLargoDeRight);
    if (!largo)
        return;
    const auto* s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    qint64 letras = 0;
    for (int i = 0; i < n; ++letras)
        SiguienteLetra(s, n, i);
    Recortar(ctx, argv[0], __int128(letras) - *largo, letras);
}

// Matches one pattern element at p[i] against c; *longitud receives the element's length.
bool CoincideUno(const QString& p, int i, QChar c, QChar escape, int* longitud) {
    *longitud = 1;
    if (!escape.isNull() && p[i] == escape && i + 1 < p.size()) {
        *longitud = 2;
        return p[i + 1].toCaseFolded() == c.toCaseFolded();
    }
    if (p[i] == '_')
        return true;
    const int cierre = p[i] == '[' ? p.indexOf(']', i + 2) : -1;
    if (cierre < 0)
        return p[i].toCaseFolded() == c.toCaseFolded();
    *longitud = cierre - i + 1;
    const bool negada = p[i + 1] == '^';
    const QChar x = c.toCaseFolded();
    bool dentro = false;
    for (int j = i + (negada ? 2 : 1); j < cierre; ++j) {
        if (j + 2 < cierre && p[j + 1] == '-') {
            // A range spans the collation's order: [a-z] holds "á" and "ñ", [a-m] neither "ñ".
            const Orden& orden = OrdenDe(kVersionColacion);
            const long peso = orden.Peso(x.unicode());
            dentro |= peso >= orden.Peso(p[j].toCaseFolded().unicode()) &&
                      peso <= orden.Peso(p[j + 2].toCaseFolded().unicode());
            j += 2;
        } else {
            dentro |= x == p[j].toCaseFolded();
        }
    }
    return dentro != negada;
}

} // namespace

bool CumpleLike(const QString& valorOriginal, const QString& p, QChar escape) {
    QString valor = valorOriginal;
    while (!valor.isEmpty() && valor.back() == ' ')
        valor.chop(1);
    int v = 0, i = 0, comodin = -1, desde = 0;
    while (v < valor.size()) {
        if (i < p.size() && p[i] == '%') {
            comodin = ++i;
            desde = v;
            continue;
        }
        int longitud = 0;
        if (i < p.size() && CoincideUno(p, i, valor[v], escape, &longitud)) {
            i += longitud;
            ++v;
            continue;
        }
        if (comodin < 0)
            return false;
        i = comodin;
        v = ++desde;
    }
    while (i < p.size() && p[i] == '%')
        ++i;
    return i == p.size();
}

int CompararTexto(const char* a, int na, const char* b, int nb, int version) {
    if (version == 0)
        return ColacionAnterior(nullptr, na, a, nb, b);
    return CompararEn(OrdenDe(version), a, na, b, nb);
}

void CompararEnElOrdenDe(sqlite3* db, int version) {
    if (version == 0)
        sqlite3_create_collation(db, kColacion, SQLITE_UTF8, nullptr, ColacionAnterior);
    else if (version == 1)
        sqlite3_create_collation(db, kColacion, SQLITE_UTF8, ArgumentoDeOrden(version), Colacion);
}

bool RegistrarFunciones(sqlite3* db) {
    struct Funcion {
        const char* nombre;
        int argumentos;
        void (*funcion)(sqlite3_context*, int, sqlite3_value**);
    };
    // SUBSTRING reaches the engine as its SUBSTR, which this one replaces.
    static const Funcion funciones[] = {{"like", 2, Like},
                                        {"like", 3, Like},
                                        {"charindex", 2, Charindex},
                                        {"charindex", 3, Charindex},
                                        {"len", 1, Len},
                                        {"upper", 1, Mayusculas},
                                        {"lower", 1, Minusculas},
                                        {"replace", 3, Reemplazar},
                                        {"substr", 3, Subcadena},
                                        {"sqlsrv_left", 2, Izquierda},
                                        {"sqlsrv_right", 2, Derecha}};
    if (sqlite3_create_collation(db, kColacion, SQLITE_UTF8, ArgumentoDeOrden(kVersionColacion),
                                 Colacion) != SQLITE_OK)
        return false;
    for (const Funcion& f : funciones)
        if (sqlite3_create_function(db, f.nombre, f.argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, f.funcion, nullptr, nullptr) != SQLITE_OK)
            return false;
    return RegistrarFuncionesDelServidor(db) && RegistrarConversionAlEscribir(db);
}

} // namespace ado
