#include "platform/ado/DineroEnUnidades.h"

#include "platform/ado/ConversionAlEscribir.h"
#include "platform/ado/ExpresionesSql.h"
#include "platform/ado/NumeroExacto.h"

#include <QMap>
#include <QSet>

namespace ado {
namespace {

// Words inserted before a token; at one place closing ones go first, inner before outer, then
// opening ones, outer before inner.
enum Orden { CierraDinero, CierraUnidades, AbreUnidades, AbreDinero };

class Dinero {
public:
    Dinero(TokensSql& t, const EsquemaSqlite& esquema) : t_(t), ex_(t, esquema) {}
    QVector<bool> Reescribir();

private:
    bool EsColumnaDeDinero(Tramo tramo) const;
    QVector<QVector<Tramo>> PartesDelResultado() const;
    QVector<bool> Resultado(const QVector<QVector<Tramo>>& partes);
    void Columna(int inicio, int fin);
    bool EnListaBy(int inicio, int fin) const;
    bool ContraNumero(int inicio, int fin);
    void Insertar(int antes, Orden orden, const QString& texto) {
        inserciones_.insert({antes, int(orden)}, texto);
    }
    void Aplicar();

    TokensSql& t_;
    ExpresionesSql ex_;
    QSet<int> talCual_; // columns read as stored: first token of each
    QMap<std::pair<int, int>, QString> inserciones_;
};

bool Dinero::EsColumnaDeDinero(Tramo tramo) const {
    for (int k = tramo.inicio; k <= tramo.fin; ++k)
        if (t_[k].Significativo() && !t_[k].EsNombre() && !t_[k].EsSimbolo("."))
            return false;
    return ex_.TipoDeColumna(t_[tramo.fin].Nombre()).clase == TipoSql::Dinero;
}

// The items of the result of a SELECT statement, per part of a UNION; none for another statement
// or where an item is "*".
QVector<QVector<Tramo>> Dinero::PartesDelResultado() const {
    QVector<QVector<Tramo>> partes;
    const int primera = Siguiente(t_, -1);
    if (primera < 0 || !t_[primera].EsPalabra("SELECT"))
        return partes;
    int inicio = -1, nivel = 0;
    for (int k = primera; k >= 0; k = Siguiente(t_, k)) {
        const bool fin =
            nivel == 0 && (t_[k].EsSimbolo(",") ||
                           t_[k].EsUnaDe({"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER",
                                          "UNION", "EXCEPT", "INTERSECT", "LIMIT"}));
        if (fin && inicio >= 0)
            partes.back().append({inicio, Anterior(t_, k)});
        if (fin)
            inicio = inicio >= 0 && t_[k].EsSimbolo(",") ? Siguiente(t_, k) : -1;
        if (nivel == 0 && t_[k].EsPalabra("SELECT")) {
            partes.append(QVector<Tramo>());
            const int s = Siguiente(t_, k);
            inicio = s >= 0 && t_[s].EsUnaDe({"DISTINCT", "ALL"}) ? Siguiente(t_, s) : s;
        }
        nivel += t_[k].EsSimbolo("(") ? 1 : t_[k].EsSimbolo(")") ? -1 : 0;
    }
    if (inicio >= 0)
        partes.back().append({inicio, Anterior(t_, int(t_.size()))});
    for (const auto& parte : partes)
        for (const Tramo& item : parte)
            if (!item.Valido() || t_[item.fin].EsSimbolo("*") || parte.size() != partes[0].size())
                return {};
    return partes;
}

// Columns alone in the result are read as stored, which the reader knows by their declared type;
// any other amount goes back into ten-thousandths, and so does every value of a UNION's column
// where one part gives an amount.
QVector<bool> Dinero::Resultado(const QVector<QVector<Tramo>>& partes) {
    QVector<bool> enUnidades(partes.isEmpty() ? 0 : partes[0].size());
    QVector<QVector<Tramo>> expresiones = partes;
    for (auto& parte : expresiones)
        for (int c = 0; c < parte.size(); ++c) {
            // Without the name given to it.
            const Tramo e = ex_.ExpresionDesde(parte[c].inicio);
            if (e.Valido() && e.fin < parte[c].fin)
                parte[c].fin = e.fin;
            enUnidades[c] = enUnidades[c] || ex_.Tipo(parte[c]).clase == TipoSql::Dinero;
        }
    for (const auto& parte : expresiones)
        for (int c = 0; c < parte.size(); ++c) {
            if (!enUnidades[c])
                continue;
            if (EsColumnaDeDinero(parte[c])) {
                talCual_.insert(parte[c].inicio);
                continue;
            }
            Insertar(parte[c].inicio, AbreUnidades, QLatin1String(kAUnidades) + u'(');
            Insertar(parte[c].fin + 1, CierraUnidades, QStringLiteral(")"));
        }
    return enUnidades;
}

// A whole item of an ORDER BY or a GROUP BY.
bool Dinero::EnListaBy(int inicio, int fin) const {
    const int a = Anterior(t_, inicio), s = Siguiente(t_, fin);
    if (a < 0 || !(t_[a].EsPalabra("BY") || t_[a].EsSimbolo(",")))
        return false;
    if (s >= 0 && !t_[s].EsSimbolo(",") && !t_[s].EsSimbolo(")") &&
        !t_[s].EsUnaDe({"ASC", "DESC", "HAVING", "LIMIT", "UNION", "EXCEPT", "INTERSECT"}))
        return false;
    for (int k = a, nivel = 0; k >= 0; k = Anterior(t_, k)) {
        nivel += t_[k].EsSimbolo(")") ? 1 : t_[k].EsSimbolo("(") ? -1 : 0;
        if (nivel < 0)
            return false;
        if (nivel == 0 &&
            t_[k].EsUnaDe({"SELECT", "FROM", "WHERE", "ON", "HAVING", "SET", "VALUES", "BY"}))
            return t_[k].EsPalabra("BY");
    }
    return false;
}

// A column set against a number written in the statement, both whole operands: the number is put
// in ten-thousandths and the column read as stored.
bool Dinero::ContraNumero(int inicio, int fin) {
    const auto aritmetica = [&](int k) {
        return k >= 0 && t_[k].tipo == TokenSql::Simbolo &&
               QStringLiteral("+-*/%").contains(t_[k].texto);
    };
    int numero = -1;
    const int s = Siguiente(t_, fin), a = Anterior(t_, inicio);
    if (s >= 0 && t_[s].EsComparacion() && !aritmetica(a)) {
        numero = Siguiente(t_, s);
        if (numero >= 0 && (t_[numero].EsSimbolo("-") || t_[numero].EsSimbolo("+")))
            numero = Siguiente(t_, numero);
        if (numero < 0 || aritmetica(Siguiente(t_, numero)) ||
            (Siguiente(t_, numero) >= 0 && t_[Siguiente(t_, numero)].EsSimbolo(".")))
            numero = -1;
    } else if (a >= 0 && t_[a].EsComparacion() && !aritmetica(s)) {
        numero = Anterior(t_, a);
        const int antes = numero >= 0 ? Anterior(t_, numero) : -1;
        if (antes >= 0 && (t_[antes].EsSimbolo("-") || t_[antes].EsSimbolo("+"))) {
            const int previo = Anterior(t_, antes);
            if (previo >= 0 && !t_[previo].EsComparacion() &&
                t_[previo].tipo != TokenSql::Palabra && !t_[previo].EsSimbolo("(") &&
                !t_[previo].EsSimbolo(","))
                numero = -1;
        } else if (aritmetica(antes)) {
            numero = -1;
        }
    }
    if (numero < 0 || t_[numero].tipo != TokenSql::Numero)
        return false;
    const auto n = NumeroExacto::DesdeTexto(t_[numero].texto);
    const auto m = n ? n->AEscala(std::max(n->Escala(), 4)) : std::nullopt;
    if (!m)
        return false;
    t_[numero].texto = NumeroExacto(m->Valor(), m->Escala() - 4).ATexto();
    return true;
}

// A column of amounts at `inicio` ("T.COLUMNA" up to `fin`).
void Dinero::Columna(int inicio, int fin) {
    const int s = Siguiente(t_, fin);
    if (talCual_.contains(inicio) || (s >= 0 && EsAsignacion(t_, s)) ||
        (s >= 0 && t_[s].EsPalabra("IS")) || EnListaBy(inicio, fin) || ContraNumero(inicio, fin))
        return;
    // The least and the greatest are found among the stored whole numbers, exactly.
    const int abre = Anterior(t_, inicio), nombre = abre >= 0 ? Anterior(t_, abre) : -1;
    const bool extremo = nombre >= 0 && t_[abre].EsSimbolo("(") &&
                         t_[nombre].EsUnaDe({"MIN", "MAX"}) && s >= 0 && t_[s].EsSimbolo(")");
    Insertar(extremo ? nombre : inicio, AbreDinero, QLatin1String(kDinero) + u'(');
    Insertar((extremo ? s : fin) + 1, CierraDinero, QStringLiteral(")"));
}

QVector<bool> Dinero::Reescribir() {
    const QVector<bool> enUnidades = Resultado(PartesDelResultado());
    // The column list of an INSERT names columns, it reads none.
    int lista = -1, finLista = -1;
    if (const int p = Siguiente(t_, -1); p >= 0 && t_[p].EsPalabra("INSERT"))
        for (int k = p; k >= 0 && lista < 0; k = Siguiente(t_, k))
            if (t_[k].EsSimbolo("(") || t_[k].EsUnaDe({"VALUES", "SELECT"}))
                lista = t_[k].EsSimbolo("(") ? k : int(t_.size());
    finLista = lista >= 0 && lista < t_.size() ? ParentesisQueCierra(t_, lista) : -1;
    for (int i = 0; i < t_.size(); ++i) {
        const int a = Anterior(t_, i);
        if (!t_[i].EsNombre() || (a >= 0 && t_[a].EsSimbolo(".")) || (i > lista && i < finLista))
            continue;
        const int fin = FinDeNombre(t_, i), s = Siguiente(t_, fin);
        if ((s >= 0 && (t_[s].EsSimbolo("(") || t_[s].EsSimbolo("."))) ||
            (a >= 0 && t_[a].EsUnaDe({"FROM", "JOIN", "INTO", "UPDATE", "AS", "TABLE"})) ||
            !EsColumnaDeDinero({i, fin}))
            continue;
        Columna(i, fin);
        i = fin;
    }
    Aplicar();
    return enUnidades;
}

void Dinero::Aplicar() {
    for (auto it = inserciones_.constEnd(); it != inserciones_.constBegin();) {
        --it;
        const TokensSql nuevos = Tokenizar(it.value());
        for (int k = int(nuevos.size()) - 1; k >= 0; --k)
            t_.insert(it.key().first, nuevos[k]);
    }
}

} // namespace

QVector<bool> DineroEnUnidades(TokensSql& t, const EsquemaSqlite& esquema) {
    if (!esquema.DineroEnUnidades())
        return {};
    return Dinero(t, esquema).Reescribir();
}

} // namespace ado
