#include "platform/ado/FromAdicional.h"

#include "platform/ado/ExpresionesSql.h"
#include "platform/ado/TSqlToSqlite.h"

#include <QStringList>
#include <optional>

namespace ado {
namespace {

// The first of `palabras` after `desde`, outside parentheses; -1 when none.
int ClausulaDespues(const TokensSql& t, int desde, std::initializer_list<const char*> palabras) {
    for (int k = Siguiente(t, desde), nivel = 0; k >= 0; k = Siguiente(t, k)) {
        nivel += t[k].EsSimbolo("(") ? 1 : t[k].EsSimbolo(")") ? -1 : 0;
        if (nivel == 0 && t[k].EsUnaDe(palabras))
            return k;
    }
    return -1;
}

QString Texto(const TokensSql& t, Tramo tramo) {
    return Unir(t.mid(tramo.inicio, tramo.fin - tramo.inicio + 1));
}

bool Iguales(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool EmpiezaUnion(const TokenSql& k) {
    return k.EsSimbolo(",") ||
           k.EsUnaDe({"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "NATURAL"});
}

bool PuedeSerAlias(const TokenSql& k) {
    return k.EsNombre() && !k.EsUnaDe({"CROSS", "FULL", "NATURAL", "APPLY", "WITH", "OPTION"});
}

// One table of a FROM: its name (or subquery) and alias as written, how it joins those before
// it, and the condition it joins on.
struct Elemento {
    Tramo tabla;
    Tramo conAlias;
    QString nombre; // empty for a subquery
    int alias = -1;
    QString union_; // empty for the first; ",", "JOIN", "LEFT OUTER JOIN", ...
    Tramo condicion;

    QString Alias(const TokensSql& t) const { return alias < 0 ? QString() : t[alias].Nombre(); }
};

// The end of the ON condition that starts after `on`: the last token before the next join.
int FinDeCondicion(const TokensSql& t, int on, int fin) {
    int ultimo = on;
    for (int q = Siguiente(t, on), nivel = 0; q >= 0 && q < fin; q = Siguiente(t, q)) {
        nivel += t[q].EsSimbolo("(") ? 1 : t[q].EsSimbolo(")") ? -1 : 0;
        if (nivel == 0 && EmpiezaUnion(t[q]))
            break;
        ultimo = q;
    }
    return ultimo;
}

// The table at `i`, with its alias and its ON condition; the token after them in `*sigue`.
std::optional<Elemento> LeerElemento(const TokensSql& t, int i, int fin, int* sigue) {
    Elemento e;
    int k = i;
    if (t[k].EsSimbolo("(")) {
        k = ParentesisQueCierra(t, k);
    } else if (t[k].EsNombre()) {
        k = FinDeNombre(t, k);
        e.nombre = t[k].Nombre();
    } else {
        return std::nullopt;
    }
    if (k < 0)
        return std::nullopt;
    e.tabla = {i, k};
    int s = Siguiente(t, k);
    const bool como = s >= 0 && s < fin && t[s].EsPalabra("AS");
    if (como)
        s = Siguiente(t, s);
    if (s >= 0 && s < fin && PuedeSerAlias(t[s])) {
        e.alias = k = s;
        s = Siguiente(t, s);
    } else if (como) {
        return std::nullopt;
    }
    e.conAlias = {i, k};
    if (s >= 0 && s < fin && t[s].EsPalabra("ON")) {
        const int ultimo = FinDeCondicion(t, s, fin);
        if (ultimo == s)
            return std::nullopt;
        e.condicion = {Siguiente(t, s), ultimo};
        s = Siguiente(t, ultimo);
    }
    *sigue = s;
    return e;
}

// The tables of the FROM at `from`, up to `fin`; none when its form is not one of these.
std::optional<QVector<Elemento>> LeerFrom(const TokensSql& t, int from, int fin) {
    QVector<Elemento> elementos;
    QString union_;
    for (int i = Siguiente(t, from); i >= 0 && i < fin;) {
        int s = -1;
        auto e = LeerElemento(t, i, fin, &s);
        if (!e)
            return std::nullopt;
        e->union_ = union_;
        elementos.append(*e);
        if (s < 0 || s >= fin)
            return elementos;
        QStringList palabras;
        for (; s >= 0 && s < fin && !t[s].EsSimbolo(",") && EmpiezaUnion(t[s]) &&
               !t[s].EsPalabra("JOIN");
             s = Siguiente(t, s))
            palabras << t[s].texto.toUpper();
        if (s < 0 || s >= fin || !(t[s].EsSimbolo(",") || t[s].EsUnaDe({"JOIN", "APPLY"})))
            return std::nullopt;
        union_ = (palabras << t[s].texto.toUpper()).join(u' ');
        i = Siguiente(t, s);
    }
    return elementos.isEmpty() ? std::nullopt : std::optional(elementos);
}

// The table of the FROM the statement changes: the one whose alias it names, else the one of that
// name without an alias; -1 when it names none (the table is then joined with the FROM). A table
// of that name under an alias is not it on the server, and is refused.
int Destino(const TokensSql& t, const QVector<Elemento>& elementos, const QString& nombre,
            const QString& sentencia) {
    for (int k = 0; k < elementos.size(); ++k)
        if (Iguales(elementos[k].Alias(t), nombre))
            return k;
    for (int k = 0; k < elementos.size(); ++k)
        if (elementos[k].alias < 0 && Iguales(elementos[k].nombre, nombre))
            return k;
    for (const Elemento& e : elementos)
        if (Iguales(e.nombre, nombre))
            NoAdmitida(QStringLiteral("%1 de la tabla %2 que su FROM nombra con el alias %3")
                           .arg(sentencia, nombre, e.Alias(t)));
    return -1;
}

// "SET T.COLUMNA = ...": the column alone, where T is the table changed.
void QuitarCalificacion(TokensSql& t, int set, int fin, const QString& tabla) {
    for (int k = set, nivel = 0; k >= 0 && k < fin; k = Siguiente(t, k)) {
        nivel += t[k].EsSimbolo("(") ? 1 : t[k].EsSimbolo(")") ? -1 : 0;
        if (nivel != 0 || !(k == set || t[k].EsSimbolo(",")))
            continue;
        const int nombre = Siguiente(t, k);
        const int punto = nombre >= 0 ? Siguiente(t, nombre) : -1;
        if (punto >= 0 && t[nombre].EsNombre() && t[punto].EsSimbolo(".") &&
            Iguales(t[nombre].Nombre(), tabla)) {
            t[nombre] = {TokenSql::Espacio, QString()};
            t[punto] = {TokenSql::Espacio, QString()};
        }
    }
}

Tramo HastaElFinal(const TokensSql& t, int desde) {
    return {Siguiente(t, desde), Anterior(t, int(t.size()))};
}

// UPDATE T SET ... FROM A JOIN B ON c WHERE w: T is A, or B, by its alias or its name.
void TraducirUpdate(TokensSql& t, int update) {
    const int objetivo = Siguiente(t, update);
    if (objetivo < 0 || !t[objetivo].EsNombre())
        return;
    const int finObjetivo = FinDeNombre(t, objetivo);
    const QString nombre = t[finObjetivo].Nombre();
    const int set = ClausulaDespues(t, finObjetivo, {"SET"});
    const int from = set < 0 ? -1 : ClausulaDespues(t, set, {"FROM"});
    const int where = from < 0 ? -1 : ClausulaDespues(t, from, {"WHERE"});
    const auto elementos =
        from < 0 ? std::nullopt : LeerFrom(t, from, where < 0 ? t.size() : where);
    if (from >= 0 && !elementos)
        NoAdmitida(QStringLiteral("UPDATE con un FROM de esta forma"));
    const int d = elementos ? Destino(t, *elementos, nombre, QStringLiteral("UPDATE")) : -1;
    if (d < 0)
        return QuitarCalificacion(t, set, from < 0 ? int(t.size()) : from, nombre);
    const Elemento& destino = (*elementos)[d];
    if (destino.nombre.isEmpty())
        NoAdmitida(QStringLiteral("UPDATE de una tabla derivada"));
    QStringList otras, condiciones;
    for (int k = 0; k < elementos->size(); ++k) {
        const Elemento& e = (*elementos)[k];
        if (!QStringList{"", ",", "JOIN", "INNER JOIN"}.contains(e.union_))
            NoAdmitida(QStringLiteral("UPDATE con FROM y %1").arg(e.union_));
        if (k != d)
            otras << Texto(t, e.conAlias);
        if (e.condicion.Valido())
            condiciones << u'(' + Texto(t, e.condicion) + u')';
    }
    if (where >= 0)
        condiciones << u'(' + Texto(t, HastaElFinal(t, where)) + u')';
    TokensSql asignaciones = t.mid(set, from - set);
    QuitarCalificacion(asignaciones, 0, int(asignaciones.size()),
                       destino.Alias(t).isEmpty() ? destino.nombre : destino.Alias(t));
    QString sql = QStringLiteral("UPDATE ") + Texto(t, destino.tabla);
    if (destino.alias >= 0)
        sql += QStringLiteral(" AS ") + t[destino.alias].texto;
    sql += u' ' + Texto(asignaciones, {0, Anterior(asignaciones, int(asignaciones.size()))});
    if (!otras.isEmpty())
        sql += QStringLiteral(" FROM ") + otras.join(QStringLiteral(", "));
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    t = Tokenizar(sql);
}

// DELETE [FROM] T FROM ... [WHERE w]: the rows of T the FROM finds, by the engine's row number.
void TraducirDelete(TokensSql& t, int del) {
    int objetivo = Siguiente(t, del);
    if (objetivo >= 0 && t[objetivo].EsPalabra("FROM"))
        objetivo = Siguiente(t, objetivo);
    if (objetivo < 0 || !t[objetivo].EsNombre())
        return;
    const Tramo nombrado{objetivo, FinDeNombre(t, objetivo)};
    const int from = ClausulaDespues(t, nombrado.fin, {"FROM"});
    if (from < 0)
        return;
    const int where = ClausulaDespues(t, from, {"WHERE"});
    const auto elementos = LeerFrom(t, from, where < 0 ? t.size() : where);
    if (!elementos)
        NoAdmitida(QStringLiteral("DELETE con un FROM adicional de esta forma"));
    const int d = Destino(t, *elementos, t[nombrado.fin].Nombre(), QStringLiteral("DELETE"));
    if (d >= 0 && (*elementos)[d].nombre.isEmpty())
        NoAdmitida(QStringLiteral("DELETE de una tabla derivada"));
    const Tramo tabla = d < 0 ? nombrado : (*elementos)[d].tabla;
    const QString fila =
        d >= 0 && (*elementos)[d].alias >= 0 ? t[(*elementos)[d].alias].texto : Texto(t, tabla);
    QString origen = Texto(t, {Siguiente(t, from), Anterior(t, where < 0 ? int(t.size()) : where)});
    if (d < 0)
        origen = Texto(t, tabla) + QStringLiteral(", ") + origen;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid FROM %3")
                      .arg(Texto(t, tabla), fila, origen);
    if (where >= 0)
        sql += QStringLiteral(" WHERE ") + Texto(t, HastaElFinal(t, where));
    t = Tokenizar(sql + u')');
}

} // namespace

void TraducirFromAdicional(TokensSql& t) {
    const int primera = Siguiente(t, -1);
    if (primera >= 0 && t[primera].EsPalabra("UPDATE"))
        TraducirUpdate(t, primera);
    else if (primera >= 0 && t[primera].EsPalabra("DELETE"))
        TraducirDelete(t, primera);
}

} // namespace ado
