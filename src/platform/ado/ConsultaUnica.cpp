#include "platform/ado/ConsultaUnica.h"

#include "platform/ado/AdoTipos.h"
#include "platform/ado/TokenSql.h"
#include "platform/errors/Procedimiento.h"

#include <QSet>
#include <algorithm>

namespace ado {
namespace {

// Long enough to recognise the statement in the message, short enough for a message box.
constexpr int kLargoMostrado = 300;

QString Mostrada(const TokensSql& tokens) {
    const QString texto = Unir(tokens).simplified();
    return texto.size() <= kLargoMostrado ? texto : texto.left(kLargoMostrado) + u'…';
}

bool Rechazar(const QString& motivo, Errors& errores) {
    errores.Add(ErrorDe(QStringLiteral("Proveedor de datos"), DB_E_ERRORSINCOMMAND_, 0,
                        QStringLiteral("42000"),
                        QStringLiteral("No se ejecutó nada: una lectura es una sola consulta "
                                       "(SELECT) y ") +
                            motivo));
    return false;
}

std::function<void(const QString&, bool)>& Observador() {
    static std::function<void(const QString&, bool)> observador;
    return observador;
}

// The server's reserved words: unbracketed, none of them names a column, a table or an alias.
bool EsReservada(const TokenSql& t) {
    static const QSet<QString> reservadas = [] {
        const char* const lista =
            "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE "
            "BULK BY CASCADE CASE CHECK CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN "
            "COMMIT COMPUTE CONSTRAINT CONTAINS CONTAINSTABLE CONTINUE CONVERT CREATE CROSS "
            "CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR "
            "DATABASE DBCC DEALLOCATE DECLARE DEFAULT DELETE DENY DESC DISK DISTINCT "
            "DISTRIBUTED DOUBLE DROP DUMP ELSE END ERRLVL ESCAPE EXCEPT EXEC EXECUTE EXISTS "
            "EXIT EXTERNAL FETCH FILE FILLFACTOR FOR FOREIGN FREETEXT FREETEXTTABLE FROM "
            "FULL FUNCTION GOTO GRANT GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT "
            "IDENTITYCOL IF IN INDEX INNER INSERT INTERSECT INTO IS JOIN KEY KILL LEFT LIKE "
            "LINENO LOAD MERGE NATIONAL NOCHECK NONCLUSTERED NOT NULL NULLIF OF OFF OFFSETS "
            "ON OPEN OPENDATASOURCE OPENQUERY OPENROWSET OPENXML OPTION OR ORDER OUTER OVER "
            "PERCENT PIVOT PLAN PRECISION PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR READ "
            "READTEXT RECONFIGURE REFERENCES REPLICATION RESTORE RESTRICT RETURN REVERT "
            "REVOKE RIGHT ROLLBACK ROWCOUNT ROWGUIDCOL RULE SAVE SCHEMA SECURITYAUDIT SELECT "
            "SEMANTICKEYPHRASETABLE SEMANTICSIMILARITYDETAILSTABLE SEMANTICSIMILARITYTABLE "
            "SESSION_USER SET SETUSER SHUTDOWN SOME STATISTICS SYSTEM_USER TABLE TABLESAMPLE "
            "TEXTSIZE THEN TO TOP TRAN TRANSACTION TRIGGER TRUNCATE TRY_CONVERT TSEQUAL "
            "UNION UNIQUE UNPIVOT UPDATE UPDATETEXT USE USER VALUES VARYING VIEW WAITFOR "
            "WHEN WHERE WHILE WITH WRITETEXT ";
        const QStringList palabras = QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(palabras.begin(), palabras.end());
    }();
    return t.tipo == TokenSql::Palabra && reservadas.contains(t.texto.toUpper());
}

// Reserved words that are values by themselves, with no arguments.
bool EsValorReservado(const TokenSql& t) {
    return t.EsUnaDe({"NULL", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
                      "SESSION_USER", "SYSTEM_USER", "USER"});
}

bool EsSaltoDudoso(QChar c) {
    return c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029);
}

// The first token the engines need not all read alike, or -1. The tokenizer ends a comment at
// its first "*/", as the embedded engine and other servers do, where the server nests them; a
// number runs into the letters after it for the server ("1e5", "0x1F"), and "$" opens an
// amount; a line break other than CR or LF may or may not end a "--" comment. The same text
// could then hold one statement for one engine and two for another.
int LecturaDudosa(const TokensSql& t) {
    for (int i = 0; i < t.size(); ++i) {
        const QString& texto = t[i].texto;
        if (t[i].tipo == TokenSql::Comentario &&
            (texto.startsWith(u"/*") ? texto.indexOf(u"/*", 2) >= 0
                                     : std::any_of(texto.begin(), texto.end(), EsSaltoDudoso)))
            return i;
        if ((t[i].tipo == TokenSql::Palabra && texto.startsWith(u'$')) ||
            (t[i].tipo == TokenSql::Numero && i + 1 < t.size() &&
             t[i + 1].tipo == TokenSql::Palabra))
            return i;
    }
    return -1;
}

// The first word, outside literals and names, that hands a text to another server to run, or -1:
// one statement by the grammar, but whatever the text holds runs there, a DELETE included.
int EjecutaEnOtroServidor(const TokensSql& t) {
    for (int i = 0; i < t.size(); ++i)
        if (t[i].EsUnaDe({"OPENQUERY", "OPENROWSET", "OPENDATASOURCE"}))
            return i;
    return -1;
}

// The tokens the statement is read by, blanks and comments left out, with N'…' one literal.
// `origen` keeps where each stands in the text.
TokensSql Significativos(const TokensSql& t, QVector<int>& origen) {
    TokensSql s;
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].Significativo())
            continue;
        origen.append(i);
        if (t[i].EsPalabra("N") && i + 1 < t.size() && t[i + 1].tipo == TokenSql::Cadena)
            s.append({TokenSql::Cadena, t[i].texto + t[++i].texto});
        else
            s.append(t[i]);
    }
    return s;
}

// Reads one SELECT statement clause by clause over the tokens [desde, hasta), and stops where the
// statement can go on no further. What stands in parentheses (subqueries, arguments, lists,
// hints) is taken whole once balanced: nothing the server runs by itself fits inside them. The
// words that may continue a complete statement are the grammar's own; any other, known or
// not, is where the statement ends.
class LectorSelect {
public:
    LectorSelect(const TokensSql& s, int desde, int hasta) : s_(s), k_(desde), hasta_(hasta) {}
    int Posicion() const { return k_; }

    // [WITH name [(columns)] AS (query), …] query [ORDER BY …] [FOR …] [OPTION (…)]
    bool Sentencia() {
        if (Tomar("WITH") && !Lista(&LectorSelect::ExpresionDeTabla))
            return false;
        return Consulta() && Orden() && (!Tomar("FOR") || ClausulaFor()) &&
               (!Tomar("OPTION") || Grupo());
    }

private:
    const TokenSql* Actual(int mas = 0) const {
        return k_ + mas < hasta_ ? &s_[k_ + mas] : nullptr;
    }
    bool Es(const char* palabra, int mas = 0) const {
        return Actual(mas) && Actual(mas)->EsPalabra(palabra);
    }
    bool EsSimbolo(const char* simbolo, int mas = 0) const {
        return Actual(mas) && Actual(mas)->EsSimbolo(simbolo);
    }
    bool Avanzar(bool si, int tokens = 1) {
        if (si)
            k_ += tokens;
        return si;
    }
    bool Tomar(const char* palabra) { return Avanzar(Es(palabra)); }
    bool TomarSimbolo(const char* simbolo) { return Avanzar(EsSimbolo(simbolo)); }
    bool TomarPar(const char* a, const char* b) { return Avanzar(Es(a) && Es(b, 1), 2); }

    // "(" … ")", balanced, within the range read.
    bool Grupo() {
        const int cierre = EsSimbolo("(") ? ParentesisQueCierra(s_, k_) : -1;
        if (cierre < 0 || cierre >= hasta_)
            return false;
        k_ = cierre + 1;
        return true;
    }

    bool EsConsultaEntreParentesis() const {
        LectorSelect prueba(s_, k_, hasta_);
        return EsSimbolo("(") && prueba.Termino();
    }

    // One of a WITH's: name [(columns)] AS (query).
    bool ExpresionDeTabla() {
        return Parte(false) && (!EsSimbolo("(") || Grupo()) && Tomar("AS") && Grupo();
    }

    bool Lista(bool (LectorSelect::*elemento)()) {
        do {
            if (!(this->*elemento)())
                return false;
        } while (TomarSimbolo(","));
        return true;
    }

    // SELECTs joined by UNION [ALL], EXCEPT or INTERSECT.
    bool Consulta() {
        for (;;) {
            if (!Termino())
                return false;
            if (Tomar("UNION"))
                Tomar("ALL");
            else if (!Tomar("EXCEPT") && !Tomar("INTERSECT"))
                return true;
        }
    }

    // A SELECT, or a query in parentheses, read whole up to its ")".
    bool Termino() {
        if (!EsSimbolo("("))
            return Select();
        const int cierre = ParentesisQueCierra(s_, k_);
        if (cierre < 0 || cierre >= hasta_)
            return false;
        LectorSelect dentro(s_, k_ + 1, cierre);
        if (!dentro.Consulta() || !dentro.Orden() || dentro.k_ != cierre)
            return false;
        k_ = cierre + 1;
        return true;
    }

    // Its rows go to the caller, never INTO a table.
    bool Select() {
        if (!Tomar("SELECT"))
            return false;
        if (!Tomar("ALL"))
            Tomar("DISTINCT");
        if (Tomar("TOP") && !Top())
            return false;
        if (!Lista(&LectorSelect::ElementoSelect) || Es("INTO"))
            return false;
        if (Tomar("FROM") && !Lista(&LectorSelect::TablaConUniones))
            return false;
        if (Tomar("WHERE") && !Expresion())
            return false;
        if (TomarPar("GROUP", "BY") && !Agrupacion())
            return false;
        return !Tomar("HAVING") || Expresion();
    }

    bool Top() {
        if (Actual() && Actual()->tipo == TokenSql::Numero)
            ++k_;
        else if (!Grupo())
            return false;
        Tomar("PERCENT");
        TomarPar("WITH", "TIES");
        return true;
    }

    bool ElementoSelect() { return Expresion() && Alias(); }

    bool Agrupacion() {
        Tomar("ALL");
        if (!Lista(&LectorSelect::ElementoAgrupado))
            return false;
        if (Es("WITH") && (Es("ROLLUP", 1) || Es("CUBE", 1)))
            k_ += 2;
        return true;
    }

    bool ElementoAgrupado() { return TomarPar("GROUPING", "SETS") ? Grupo() : Expresion(); }

    bool Orden() {
        if (!TomarPar("ORDER", "BY"))
            return true;
        if (!Lista(&LectorSelect::ElementoOrden))
            return false;
        if (!Tomar("OFFSET"))
            return true;
        if (!Expresion() || !(Tomar("ROW") || Tomar("ROWS")))
            return false;
        return !Tomar("FETCH") || ((Tomar("FIRST") || Tomar("NEXT")) && Expresion() &&
                                   (Tomar("ROW") || Tomar("ROWS")) && Tomar("ONLY"));
    }

    bool ElementoOrden() {
        if (!Expresion())
            return false;
        if (!Tomar("ASC"))
            Tomar("DESC");
        return true;
    }

    // BROWSE, or XML / JSON and their options: "PATH ('fila')", "ROOT", "ELEMENTS XSINIL".
    bool ClausulaFor() {
        if (Tomar("BROWSE"))
            return true;
        return (Tomar("XML") || Tomar("JSON")) && Lista(&LectorSelect::OpcionFor);
    }

    bool OpcionFor() {
        const bool doble = Es("ELEMENTS") || Es("BINARY");
        if (!Parte(false))
            return false;
        if (doble && (Es("XSINIL") || Es("ABSENT") || Es("BASE64")))
            ++k_;
        return !EsSimbolo("(") || Grupo();
    }

    // A table with its joins and their ON conditions (a nested join writes its conditions one
    // after the other).
    bool TablaConUniones() {
        if (!Tabla())
            return false;
        for (;;) {
            if (TomarUnion()) {
                if (!Tabla())
                    return false;
            } else if (Tomar("ON")) {
                if (!Expresion())
                    return false;
            } else {
                return true;
            }
        }
    }

    // A table by name (a function's rows when arguments follow), or in parentheses; its alias
    // and the alias's column names or hints written without WITH; hints; a PIVOT or UNPIVOT.
    bool Tabla() {
        if (!(EsSimbolo("(") ? Grupo() : Nombre()) || !Alias())
            return false;
        if (EsSimbolo("(") && (EsConsultaEntreParentesis() || !Grupo()))
            return false;
        if (Es("WITH") && EsSimbolo("(", 1) && !(Avanzar(true) && Grupo()))
            return false;
        return !(Tomar("PIVOT") || Tomar("UNPIVOT")) || (Grupo() && Alias());
    }

    bool TomarUnion() {
        const int antes = k_;
        if (TomarPar("CROSS", "JOIN") || TomarPar("CROSS", "APPLY") || TomarPar("OUTER", "APPLY"))
            return true;
        if (Tomar("LEFT") || Tomar("RIGHT") || Tomar("FULL"))
            Tomar("OUTER");
        else
            Tomar("INNER");
        if (Es("LOOP") || Es("HASH") || Es("MERGE") || Es("REMOTE"))
            ++k_;
        if (Tomar("JOIN"))
            return true;
        k_ = antes;
        return false;
    }

    // [AS] name: a name alone is never a reserved word, so it cannot be the start of another
    // statement.
    bool Alias() {
        const bool conAs = Tomar("AS");
        const TokenSql* t = Actual();
        const bool nombre = t && (t->tipo == TokenSql::Cadena || t->tipo == TokenSql::Corchete ||
                                  t->tipo == TokenSql::Identificador ||
                                  (t->tipo == TokenSql::Palabra && !EsReservada(*t)));
        return Avanzar(nombre) || !conAs;
    }

    // Operands joined by operators; each operand may take a COLLATE.
    bool Expresion() {
        do {
            if (!Operando() || (Tomar("COLLATE") && !Parte(false)))
                return false;
        } while (Operador());
        return true;
    }

    bool Operando() {
        while (TomarSimbolo("-") || TomarSimbolo("+") || TomarSimbolo("~") || Tomar("NOT")) {
        }
        const TokenSql* t = Actual();
        if (!t)
            return false;
        if (t->tipo == TokenSql::Numero || t->tipo == TokenSql::Cadena || t->EsSimbolo("*"))
            return Avanzar(true);
        if (t->EsPalabra("CASE"))
            return Caso();
        if (t->EsPalabra("EXISTS"))
            return Avanzar(true) && Grupo();
        return EsSimbolo("(") ? Grupo() : Nombre();
    }

    bool Operador() {
        static const QSet<QString> simbolos = {"+", "-", "*",  "/",  "%",  "&",  "|",  "^",  "=",
                                               "<", ">", "<=", ">=", "<>", "!=", "!<", "!>", "||"};
        const TokenSql* t = Actual();
        if (t && t->tipo == TokenSql::Simbolo && simbolos.contains(t->texto))
            return Avanzar(true);
        if (Es("NOT") && (Es("LIKE", 1) || Es("IN", 1) || Es("BETWEEN", 1)))
            return Avanzar(true, 2);
        return Tomar("AND") || Tomar("OR") || Tomar("IS") || Tomar("LIKE") || Tomar("IN") ||
               Tomar("BETWEEN") || Tomar("ESCAPE");
    }

    bool Caso() {
        ++k_;
        if (!Es("WHEN") && !Expresion())
            return false;
        if (!Es("WHEN"))
            return false;
        while (Tomar("WHEN"))
            if (!Expresion() || !Tomar("THEN") || !Expresion())
                return false;
        return (!Tomar("ELSE") || Expresion()) && Tomar("END");
    }

    // A name, dotted ("BASE..TABLA", "T.*"), and the calls on it: "F(…)", "X.METODO(…)".
    bool Nombre() {
        const bool cuantificador = Es("ALL") || Es("ANY") || Es("SOME");
        if (!Parte(false))
            return false;
        for (;;) {
            if (EsSimbolo("(") && !Llamada(cuantificador))
                return false;
            if (!TomarSimbolo("."))
                return true;
            if (TomarSimbolo("*"))
                return true;
            if (!EsSimbolo(".") && !Parte(true))
                return false;
        }
    }

    // One part of a name. A reserved word is one only when a call's "(" follows (LEFT(…),
    // COALESCE(…)), when it is a value by itself (NULL, CURRENT_TIMESTAMP) or after a ".".
    bool Parte(bool trasPunto) {
        const TokenSql* t = Actual();
        return Avanzar(
            t && (t->tipo == TokenSql::Corchete || t->tipo == TokenSql::Identificador ||
                  (t->tipo == TokenSql::Palabra &&
                   (trasPunto || !EsReservada(*t) || EsValorReservado(*t) || EsSimbolo("(", 1)))));
    }

    // The arguments, then WITHIN GROUP (…) and OVER (…) or OVER a window's name. Only ALL, ANY
    // and SOME take a query for argument: after a name that may end the statement, the server
    // may read a query in parentheses as the next one.
    bool Llamada(bool cuantificador) {
        if ((!cuantificador && EsConsultaEntreParentesis()) || !Grupo() ||
            (TomarPar("WITHIN", "GROUP") && !Grupo()))
            return false;
        return !Tomar("OVER") || Grupo() || Parte(false);
    }

    const TokensSql& s_;
    int k_;
    int hasta_;
};

} // namespace

void ObservarLecturas(std::function<void(const QString& sql, bool aceptada)> observador) {
    Observador() = std::move(observador);
}

namespace {

bool Decidir(const QString& sql, Errors& errores) {
    TokensSql t;
    if (const auto error = IgnorarErrores({[&] { t = Tokenizar(sql); }}).Error)
        return Rechazar(QStringLiteral("el texto no se puede leer: ") + error->Description(),
                        errores);
    if (const int i = LecturaDudosa(t); i >= 0)
        return Rechazar(QStringLiteral("«%1» no se lee igual en todos los motores de datos.")
                            .arg(Mostrada(t.mid(i, t[i].tipo == TokenSql::Numero ? 2 : 1))),
                        errores);
    if (const int i = EjecutaEnOtroServidor(t); i >= 0)
        return Rechazar(
            QStringLiteral("«%1» haría ejecutar un texto en otro servidor.").arg(t[i].texto),
            errores);
    QVector<int> origen;
    const TokensSql s = Significativos(t, origen);
    if (s.isEmpty())
        return Rechazar(QStringLiteral("el texto no tiene ninguna."), errores);
    LectorSelect lector(s, 0, int(s.size()));
    const bool leida = lector.Sentencia();
    int k = lector.Posicion();
    if (!leida && (k == 0 || (k < s.size() && s[k].EsPalabra("INTO"))))
        return Rechazar(QStringLiteral("«%1» no lo es.").arg(Mostrada(t)), errores);
    if (leida && k < s.size() && s[k].EsSimbolo(";"))
        ++k;
    if (k >= s.size())
        return leida || Rechazar(QStringLiteral("el texto acaba antes de completarla."), errores);
    const QString desde = Mostrada(t.mid(origen[k]));
    return Rechazar((leida ? QStringLiteral("tras ella el texto sigue con «%1».")
                           : QStringLiteral("el texto deja de leerse como consulta en «%1»."))
                        .arg(desde),
                    errores);
}

} // namespace

bool EsUnaConsulta(const QString& sql, Errors& errores) {
    const bool aceptada = Decidir(sql, errores);
    if (Observador())
        Observador()(sql, aceptada);
    return aceptada;
}

} // namespace ado
