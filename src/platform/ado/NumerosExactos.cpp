#include "platform/ado/NumerosExactos.h"

#include "platform/ado/ConversionAlEscribir.h"
#include "platform/ado/DestinosDeInsert.h"
#include "platform/ado/ExpresionesSql.h"
#include "platform/ado/FuncionesDelServidor.h"
#include "platform/ado/NumeroExacto.h"
#include "platform/ado/TSqlToSqlite.h"

#include <QSet>
#include <limits>
#include <map>
#include <tuple>

namespace ado {
namespace {

// Where a value goes: as an amount in ten-thousandths (in a file that keeps them so); as the exact
// number, to a function of the server's or to the conversion on writing into an amount or a
// decimal, which read an exact text; as a number, to a conversion that takes the nearest double as
// well; as the engine's own number, which the engine compares, orders and computes with.
enum class Destino { Unidades, Exacto, Valor, Motor };

constexpr char kNumero[] = "SQLSRV_NUMERO";

using Nodo = ExpresionesSql::Nodo;

class Exactos {
public:
    Exactos(TokensSql& t, const EsquemaSqlite& esquema)
        : t_(t), ex_(t, esquema), esquema_(esquema), unidades_(esquema.DineroEnUnidades()) {}
    QVector<bool> Reescribir();

private:
    QVector<bool> Resultado();
    QVector<Tramo> Elementos(int select) const;
    Tramo SinNombre(Tramo elemento) const;
    void Listas(int principal);
    void ListasBy();
    void Comparaciones();
    void Comparar(const QVector<Tramo>& tramos);
    void CaseSimple(int caso);
    void Escritos();

    void Llevar(Tramo e, Destino d);
    void Operando(Tramo o, Destino d);
    void Subconsulta(int abre, Destino d);
    void Columna(Tramo o, const TipoSql& tipo, Destino d);
    void Llamada(int nombre, int abre, Tramo o, const TipoSql& tipo, Destino d);
    void Propia(int nombre, int abre, Tramo o, const TipoSql& tipo, Destino d);
    void Literal(Tramo o, Destino d);
    Destino Natural(const TipoSql& tipo) const {
        return unidades_ && tipo.clase == TipoSql::Dinero ? Destino::Unidades : Destino::Motor;
    }
    TipoSql TipoDe(Tramo e) const;
    void Envolver(Tramo o, const char* funcion, int capa, const char* cierre = ")");
    void ComoNumero(Tramo o, Destino d);
    void Aplicar();

    TokensSql& t_;
    ExpresionesSql ex_;
    const EsquemaSqlite& esquema_;
    const bool unidades_;
    QSet<qint64> hechos_;
    // Words inserted before a token, in the order of their keys: at one place the closing words of
    // inner calls, then the opening words of outer ones.
    std::map<std::tuple<int, int, int, int>, QString> inserciones_;
};

// The type of values of several types in one place, of those the translator knows.
TipoSql ComunConocido(const QVector<TipoSql>& tipos) {
    QVector<TipoSql> conocidos;
    for (const TipoSql& t : tipos)
        if (t.clase != TipoSql::Desconocido)
            conocidos.append(t);
    return TipoComun(conocidos);
}

QVector<bool> Exactos::Reescribir() {
    const QVector<bool> enUnidades = Resultado();
    Comparaciones();
    Escritos();
    ListasBy();
    const DestinosDeInsert insert(t_, esquema_);
    Listas(insert.Select());
    Aplicar();
    return enUnidades;
}

// ---------------------------------------------------------------------------------------
// Where values go

// A query in parentheses that gives one value has the type of its item.
TipoSql Exactos::TipoDe(Tramo e) const {
    if (!e.Valido() || ex_.ExpresionDesde(e.inicio).fin != e.fin)
        return {};
    const int select = Siguiente(t_, e.inicio);
    if (!t_[e.inicio].EsSimbolo("(") || ParentesisQueCierra(t_, e.inicio) != e.fin ||
        !t_[select].EsPalabra("SELECT"))
        return ex_.Tipo(e);
    const QVector<Tramo> items = Elementos(select);
    return items.size() == 1 ? TipoDe(SinNombre(items[0])) : TipoSql();
}

// The items of the select list of the SELECT at `select`, with their names.
QVector<Tramo> Exactos::Elementos(int select) const {
    QVector<Tramo> elementos;
    int inicio = Siguiente(t_, select);
    if (inicio >= 0 && t_[inicio].EsUnaDe({"DISTINCT", "ALL"}))
        inicio = Siguiente(t_, inicio);
    if (inicio >= 0 && t_[inicio].EsPalabra("TOP")) {
        const int n = Siguiente(t_, inicio);
        inicio = n >= 0 && t_[n].EsSimbolo("(") ? ParentesisQueCierra(t_, n) : n;
        inicio = inicio >= 0 ? Siguiente(t_, inicio) : -1;
    }
    for (int k = inicio, nivel = 0; inicio >= 0; k = Siguiente(t_, k)) {
        const bool fin =
            k < 0 || (nivel == 0 && (t_[k].EsSimbolo(")") || t_[k].EsSimbolo(",") ||
                                     t_[k].EsUnaDe({"FROM", "INTO", "WHERE", "GROUP", "HAVING",
                                                    "ORDER", "UNION", "EXCEPT", "INTERSECT"})));
        if (fin) {
            elementos.append({inicio, Anterior(t_, k < 0 ? int(t_.size()) : k)});
            if (k < 0 || !t_[k].EsSimbolo(","))
                break;
            inicio = Siguiente(t_, k);
            continue;
        }
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
    }
    return elementos;
}

Tramo Exactos::SinNombre(Tramo elemento) const {
    const Tramo e = elemento.Valido() ? ex_.ExpresionDesde(elemento.inicio) : Tramo();
    return e.Valido() && e.fin < elemento.fin ? e : elemento;
}

// The result of a SELECT: each column takes the type of highest precedence among its UNION's
// parts, and is read in ten-thousandths where that is an amount.
QVector<bool> Exactos::Resultado() {
    const int primera = Siguiente(t_, -1);
    if (primera < 0 || !t_[primera].EsPalabra("SELECT"))
        return {};
    QVector<QVector<Tramo>> partes;
    for (int k = primera, nivel = 0; k >= 0; k = Siguiente(t_, k)) {
        if (nivel == 0 && t_[k].EsPalabra("SELECT"))
            partes.append(Elementos(k));
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
    }
    for (const auto& parte : partes)
        for (const Tramo& item : parte)
            if (!item.Valido() || t_[item.fin].EsSimbolo("*") || parte.size() != partes[0].size())
                return {};
    QVector<bool> enUnidades(partes[0].size());
    for (int c = 0; c < enUnidades.size(); ++c) {
        QVector<TipoSql> tipos;
        for (const auto& parte : partes)
            tipos.append(TipoDe(SinNombre(parte[c])));
        const Destino d = Natural(ComunConocido(tipos));
        enUnidades[c] = d == Destino::Unidades;
        for (const auto& parte : partes)
            Llevar(SinNombre(parte[c]), d);
    }
    return enUnidades;
}

// The lists of the other SELECTs: one set against a value goes as that value does (Subconsulta),
// one written to the conversion on writing. One a FROM reads is read on by its names, which the
// translator takes for the columns they name: an amount's in ten-thousandths, any other as the
// engine's number.
void Exactos::Listas(int principal) {
    const int primera = Siguiente(t_, -1);
    const bool consulta = primera >= 0 && t_[primera].EsPalabra("SELECT");
    for (int k = 0, nivel = 0; k < t_.size(); ++k) {
        if (t_[k].EsPalabra("SELECT") && !(consulta && nivel == 0))
            for (const Tramo& item : Elementos(k)) {
                const Tramo e = SinNombre(item);
                const bool nombrado = e.fin < item.fin || ex_.OperandoDesde(e.inicio).fin == e.fin;
                const TipoSql leido = nombrado && t_[item.fin].EsNombre()
                                          ? ex_.TipoDeColumna(t_[item.fin].Nombre())
                                          : TipoSql();
                Llevar(e, k == principal ? Destino::Exacto : Natural(leido));
            }
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
    }
}

// Each item of an ORDER BY or a GROUP BY, as the engine orders or groups it.
void Exactos::ListasBy() {
    for (int k = 0; k < t_.size(); ++k) {
        const int a = Anterior(t_, k);
        if (!t_[k].EsPalabra("BY") || a < 0 || !t_[a].EsUnaDe({"ORDER", "GROUP"}))
            continue;
        for (int i = Siguiente(t_, k); i >= 0;) {
            const Tramo e = ex_.ExpresionDesde(i);
            if (!e.Valido())
                break;
            Llevar(e, Natural(TipoDe(e)));
            int s = Siguiente(t_, e.fin);
            while (s >= 0 && t_[s].EsUnaDe({"ASC", "DESC", "COLLATE"}))
                s = Siguiente(t_, s);
            i = s >= 0 && t_[s].EsSimbolo(",") ? Siguiente(t_, s) : -1;
        }
    }
}

int OperandoDePredicado(const TokensSql& t, int i) {
    const int a = Anterior(t, i);
    return a >= 0 && t[a].EsPalabra("NOT") ? Anterior(t, a) : a;
}

void Exactos::Comparaciones() {
    for (int i = 0; i < t_.size(); ++i) {
        if (t_[i].EsComparacion() && !EsAsignacion(t_, i)) {
            Comparar({ex_.ExpresionHasta(Anterior(t_, i)), ex_.ExpresionDesde(Siguiente(t_, i))});
        } else if (t_[i].EsPalabra("BETWEEN")) {
            const Tramo bajo = ex_.ExpresionDesde(Siguiente(t_, i));
            const int y = bajo.Valido() ? Siguiente(t_, bajo.fin) : -1;
            if (y >= 0 && t_[y].EsPalabra("AND"))
                Comparar({ex_.ExpresionHasta(OperandoDePredicado(t_, i)), bajo,
                          ex_.ExpresionDesde(Siguiente(t_, y))});
        } else if (t_[i].EsPalabra("IN")) {
            const int abre = Siguiente(t_, i), primero = abre >= 0 ? Siguiente(t_, abre) : -1;
            if (primero < 0 || !t_[abre].EsSimbolo("("))
                continue;
            QVector<Tramo> tramos{ex_.ExpresionHasta(OperandoDePredicado(t_, i))};
            if (t_[primero].EsPalabra("SELECT"))
                tramos.append({abre, ParentesisQueCierra(t_, abre)});
            else
                tramos += ex_.Argumentos(abre);
            Comparar(tramos);
        } else if (t_[i].EsUnaDe({"IS", "LIKE"})) {
            const Tramo x = ex_.ExpresionHasta(OperandoDePredicado(t_, i));
            const TipoSql tipo = TipoDe(x);
            if (t_[i].EsPalabra("LIKE") && unidades_ && tipo.clase == TipoSql::Dinero)
                NoAdmitida(QStringLiteral("LIKE con un importe"));
            Llevar(x, tipo.clase == TipoSql::Dinero ? Natural(tipo) : Destino::Exacto);
        } else if (t_[i].EsPalabra("CASE")) {
            CaseSimple(i);
        }
    }
}

// Values compared take the type of highest precedence among them; an amount in ten-thousandths
// meets numbers written in the statement in ten-thousandths too, exactly.
void Exactos::Comparar(const QVector<Tramo>& tramos) {
    QVector<TipoSql> tipos;
    bool dinero = false, escritos = true;
    for (const Tramo& e : tramos) {
        if (!e.Valido())
            return;
        tipos.append(TipoDe(e));
        dinero |= tipos.back().clase == TipoSql::Dinero;
        escritos &= tipos.back().clase == TipoSql::Dinero || t_[e.fin].tipo == TokenSql::Numero ||
                    t_[e.fin].EsPalabra("NULL");
    }
    const Destino d =
        unidades_ && dinero && escritos ? Destino::Unidades : Natural(ComunConocido(tipos));
    for (const Tramo& e : tramos)
        Llevar(e, d);
}

// "CASE x WHEN a THEN ... WHEN b THEN ...": x is compared with each value.
void Exactos::CaseSimple(int caso) {
    const int primero = Siguiente(t_, caso);
    if (primero < 0 || t_[primero].EsPalabra("WHEN"))
        return;
    const Tramo todo = ex_.OperandoDesde(caso);
    QVector<Tramo> tramos{ex_.ExpresionDesde(primero)};
    for (int k = primero, casos = 0, nivel = 0; k >= 0 && k < todo.fin; k = Siguiente(t_, k)) {
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
        casos += t_[k].EsPalabra("CASE") ? 1 : t_[k].EsPalabra("END") ? -1 : 0;
        if (nivel == 0 && casos == 0 && t_[k].EsPalabra("WHEN"))
            tramos.append(ex_.ExpresionDesde(Siguiente(t_, k)));
    }
    Comparar(tramos);
}

// A value written goes to the conversion on writing, which reads an amount or a decimal exactly.
void Exactos::Escritos() {
    const auto destino = [&](const TipoSql& columna) {
        return columna.EsExacto() ? Destino::Exacto : Destino::Valor;
    };
    for (int i = 0; i < t_.size(); ++i)
        if (EsAsignacion(t_, i))
            Llevar(ex_.ExpresionDesde(Siguiente(t_, i)),
                   destino(ex_.TipoDeColumna(t_[Anterior(t_, i)].Nombre())));
    const DestinosDeInsert insert(t_, esquema_);
    for (const auto& [valor, columna] : insert.Valores())
        Llevar(SinNombre(valor), destino(TipoDeclarado(esquema_.TipoDe(insert.Tabla(), columna))));
}

// ---------------------------------------------------------------------------------------
// What each value becomes where it goes

void Exactos::Llevar(Tramo e, Destino d) {
    const qint64 clave = (qint64(e.inicio) << 32) | quint32(e.fin);
    if (!e.Valido() || hechos_.contains(clave) || ex_.ExpresionDesde(e.inicio).fin != e.fin)
        return;
    hechos_.insert(clave);
    const QVector<Nodo> nodos = ex_.Arbol(e);
    if (nodos.size() == 1)
        return Operando(e, d);
    // Arithmetic still the engine's own: of doubles, or a division of whole numbers.
    for (const Nodo& n : nodos)
        if (n.operador < 0)
            Operando(n.tramo, Destino::Motor);
    if (d == Destino::Unidades)
        Envolver(e, kAUnidades, 1);
}

void Exactos::Operando(Tramo o, Destino d) {
    int k = o.inicio;
    while (k < o.fin && (t_[k].EsSimbolo("-") || t_[k].EsSimbolo("+") || !t_[k].Significativo()))
        ++k;
    const TokenSql& x = t_[k];
    const TipoSql tipo = TipoDe(o);
    if (x.tipo == TokenSql::Numero)
        return Literal(o, d);
    if (x.EsSimbolo("(") && Siguiente(t_, k) >= 0 && t_[Siguiente(t_, k)].EsPalabra("SELECT"))
        return Subconsulta(k, d);
    if (x.EsSimbolo("("))
        return Llevar({Siguiente(t_, k), Anterior(t_, o.fin)}, d);
    if (x.EsPalabra("CASE")) {
        for (const Tramo& resultado : ex_.ResultadosDeCase({k, o.fin}))
            Llevar(resultado, d);
        return;
    }
    const int abre = x.EsNombre() ? Siguiente(t_, FinDeNombre(t_, k)) : -1;
    if (abre >= 0 && t_[abre].EsSimbolo("("))
        return Llamada(FinDeNombre(t_, k), abre, o, tipo, d);
    if (x.EsNombre())
        Columna(o, tipo, d);
}

// A value read from a query goes as the value it is set against: each part's single item.
void Exactos::Subconsulta(int abre, Destino d) {
    const int cierre = ParentesisQueCierra(t_, abre);
    for (int k = Siguiente(t_, abre), nivel = 0; k >= 0 && k < cierre; k = Siguiente(t_, k)) {
        if (nivel == 0 && t_[k].EsPalabra("SELECT"))
            if (const QVector<Tramo> items = Elementos(k); items.size() == 1)
                Llevar(SinNombre(items[0]), d);
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
    }
}

// A column holds its type's values: an amount in ten-thousandths in a file that keeps them so.
void Exactos::Columna(Tramo o, const TipoSql& tipo, Destino d) {
    if (unidades_ && tipo.clase == TipoSql::Dinero) {
        if (d == Destino::Unidades)
            return;
        Envolver(o, kDinero, 1);
        ComoNumero(o, d);
    } else if (d == Destino::Unidades && tipo.EsNumero()) {
        Envolver(o, kAUnidades, 1);
    }
}

void Exactos::Llamada(int nombre, int abre, Tramo o, const TipoSql& tipo, Destino d) {
    const QVector<Tramo> argumentos = ex_.Argumentos(abre);
    if (t_[nombre].texto.startsWith(QLatin1String("SQLSRV_"), Qt::CaseInsensitive))
        return Propia(nombre, abre, o, tipo, d);
    if (t_[nombre].EsUnaDe({"IFNULL", "COALESCE"})) {
        for (const Tramo& a : argumentos)
            Llevar(a, d);
        return;
    }
    if (t_[nombre].EsPalabra("COUNT"))
        return;
    const bool extremo = t_[nombre].EsUnaDe({"MIN", "MAX"}) && argumentos.size() == 1;
    if (extremo && unidades_ && tipo.clase == TipoSql::Dinero) {
        Llevar(argumentos[0], Destino::Unidades);
        return Columna(o, tipo, d);
    }
    // A function of the engine's own reads the engine's numbers.
    const int como = t_[nombre].EsPalabra("CAST") ? ex_.AsDeCast(abre) : -1;
    const QVector<Tramo> leidos =
        como < 0 ? argumentos : QVector<Tramo>{{Siguiente(t_, abre), Anterior(t_, como)}};
    for (const Tramo& a : leidos)
        Llevar(a, Destino::Motor);
    if (d == Destino::Unidades && tipo.EsNumero())
        Envolver(o, kAUnidades, 1);
}

// The server's functions read the exact numbers they compute with, and give theirs: an amount goes
// on in ten-thousandths, and a number the engine compares or orders is refused when it cannot hold
// it.
void Exactos::Propia(int nombre, int abre, Tramo o, const TipoSql& tipo, Destino d) {
    const QVector<Tramo> argumentos = ex_.Argumentos(abre);
    const QString funcion = t_[nombre].texto.toLower();
    if (funcion == QLatin1String("sqlsrv_divisor"))
        return Llevar(argumentos.value(0), d);
    const bool operar = funcion == QLatin1String("sqlsrv_operar");
    const bool exacta =
        operar || funcion == QLatin1String("sqlsrv_convertir") ||
        funcion == QLatin1String("sqlsrv_redondear") || funcion == QLatin1String("sqlsrv_suma") ||
        funcion == QLatin1String("sqlsrv_abs") || funcion == QLatin1String("sqlsrv_numero_texto");
    for (int n = 0; n < argumentos.size(); ++n)
        if (n == 0 || (operar && n == 3))
            Llevar(argumentos[n], exacta ? Destino::Exacto : Destino::Motor);
    if (d == Destino::Unidades && tipo.EsNumero())
        Envolver(o, kAUnidades, 1);
    else if (exacta && tipo.EsExacto())
        ComoNumero(o, d);
}

// A number written in the statement: in ten-thousandths against an amount kept so; as its exact
// text where it is read as such; refused where the engine would take it as a double that is not it.
void Exactos::Literal(Tramo o, Destino d) {
    bool negativo = false;
    for (int k = o.inicio; k < o.fin; ++k)
        negativo ^= t_[k].EsSimbolo("-");
    TokenSql& numero = t_[o.fin];
    const auto n = NumeroExacto::DesdeTexto(numero.texto);
    if (!n)
        return;
    if (d == Destino::Unidades) {
        const auto a = n->AEscala(std::max(n->Escala(), 4));
        const NumeroExacto unidades =
            a ? NumeroExacto(a->Valor(), a->Escala() - 4) : NumeroExacto();
        if (!a || (unidades.Escala() > 0 && !LoGuardaUnDouble(unidades)))
            NoAdmitida(QStringLiteral("el número %1 con todas sus cifras: lo tomaría redondeado")
                           .arg(numero.texto));
        numero.texto = unidades.ATexto();
        return;
    }
    const bool entero = n->Escala() == 0 && n->Valor() <= std::numeric_limits<qint64>::max();
    if (d == Destino::Valor || entero || LoGuardaUnDouble(*n))
        return;
    if (d == Destino::Motor)
        NoAdmitida(QStringLiteral("el número %1 con todas sus cifras: lo tomaría redondeado")
                       .arg(numero.texto));
    for (int k = o.inicio; k < o.fin; ++k)
        t_[k] = {TokenSql::Espacio, QString()};
    numero = {TokenSql::Cadena, QStringLiteral("'%1%2'").arg(negativo ? "-" : "", numero.texto)};
}

void Exactos::Envolver(Tramo o, const char* funcion, int capa, const char* cierre) {
    const int largo = o.fin - o.inicio;
    inserciones_[{o.inicio, 1, -largo, -capa}] += QLatin1String(funcion) + u'(';
    inserciones_[{o.fin + 1, 0, largo, capa}] += QLatin1String(cierre);
}

// An exact number given as its text where the engine takes a number: refused where the engine
// compares or orders it, its nearest double where a conversion to a bit, a float or a date reads
// it.
void Exactos::ComoNumero(Tramo o, Destino d) {
    if (d == Destino::Motor || d == Destino::Valor)
        Envolver(o, kNumero, 2, d == Destino::Motor ? ", 0)" : ", 1)");
}

void Exactos::Aplicar() {
    for (auto it = inserciones_.crbegin(); it != inserciones_.crend(); ++it) {
        const TokensSql nuevos = Tokenizar(it->second);
        for (int k = int(nuevos.size()) - 1; k >= 0; --k)
            t_.insert(std::get<0>(it->first), nuevos[k]);
    }
}

} // namespace

QVector<bool> NumerosExactos(TokensSql& t, const EsquemaSqlite& esquema) {
    return Exactos(t, esquema).Reescribir();
}

} // namespace ado
