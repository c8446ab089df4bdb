/*
 * Checks that statements run through the embedded engine answer as SQL Server does, or are refused
 * with the engine's own message. Two tables of statement and answer pairs run in order on the
 * schema given to Crear in SetUp, so each statement sees what the earlier ones wrote. Respuesta
 * turns any statement into one comparable string: it executes non-SELECT statements on the
 * fixture's connection cnn, reads a SELECT's rows into text, and reports failures through Queja.
 * Comprobar walks a table through Respuesta. A third test draws random values with Aleatorio,
 * predicts the server's conversion with Modelo::Esperado, writes each value through INSERT or
 * UPDATE and compares what reads back, negated too through Negado.
 */
#include "platform/ado/Recordset.h"
#include "platform/errors/ErrorEjecucion.h"
#include "support/BaseDePrueba.h"

#include <QDateTime>
#include <climits>
#include <random>

using namespace ado;

namespace {

// P and M are chosen for edge cases: mixed case and accented names for the collation, NULLs, and
// M's row 4, whose amount is near the top of the MONEY range, so that IMP * 10 overflows with
// 8115.
const char* kEsquema = R"(
CREATE TABLE P (N INT, NOM VARCHAR(20) COLLATE SQLSRV_CI, C4 CHAR(4) COLLATE SQLSRV_CI,
    V10 VARCHAR(10) COLLATE SQLSRV_CI, IMP MONEY, F DATETIME);
INSERT INTO P VALUES (1, 'zapato', '0003', '005', 100, '2025-03-14 00:00:00');
INSERT INTO P VALUES (2, 'Ñandú', NULL, NULL, 50, NULL);
INSERT INTO P VALUES (3, 'álamo', 'B', 'b', 7, NULL);
INSERT INTO P VALUES (4, 'Nube', NULL, NULL, 3, NULL);
INSERT INTO P VALUES (5, 'Oso', NULL, NULL, 1, NULL);
INSERT INTO P VALUES (6, 'Eco', NULL, NULL, 2, NULL);
CREATE TABLE M (K INT, N INT, IMP MONEY, D DECIMAL(7,4), T VARCHAR(10) COLLATE SQLSRV_CI,
    NOM VARCHAR(10) COLLATE SQLSRV_CI, W VARCHAR(10) COLLATE SQLSRV_CI, F DATETIME, FD DATE);
INSERT INTO M VALUES (1, NULL, 0.1, 2.5, '-05', 'a', 'B', '2025-03-10 00:00:00', '2025-03-01');
INSERT INTO M VALUES (2, 2, 2.5, -2.5, '5', 'A', 'a', '2025-03-01 13:05:00', NULL);
INSERT INTO M VALUES (3, 3, -2.5, 0.15, ' 7 ', ' a', 'Ñu', NULL, NULL);
INSERT INTO M VALUES (4, 4, 922337203685477, 0, '005', 'b', 'Oso', NULL, NULL);
INSERT INTO M VALUES (5, 5, 0.2, NULL, NULL, 'B ', 'Álamo', NULL, NULL);
INSERT INTO M VALUES (6, NULL, NULL, NULL, NULL, NULL, 'Avila', NULL, NULL);
)";

// A statement and what SQL Server answers to it: its rows (joined by ";", columns by "|"), nothing
// for a statement that returns none, or "error N" for the server's error N, which leaves the data
// as it was. Null when the embedded engine is to refuse it, because it cannot give that answer.
// Statements run in order on one database: a later one sees what an earlier one wrote.
struct Respuesta {
    // Statement text, read as UTF-8 by Comprobar, so accented literals reach the engine intact.
    const char* sql;
    // Expected string in Respuesta's format; "" is both a SELECT with no rows and a statement that
    // succeeded. nullptr makes Comprobar expect the engine's refusal message instead of an answer.
    const char* servidor;
};

const Respuesta kRespuestas[] = {
    // Shapes of the program's own statements.
    {"SELECT TOP 1 N FROM P WHERE LTRIM(RTRIM(NOM)) ='ZAPATO'", "1"},
    {"SELECT ISNULL(N,0) AS A, (N + N + N) AS T FROM P WHERE N = 4", "4|12"},
    {"SELECT MAX(N) AS MAYOR FROM P WHERE NOM LIKE 'ñ%'", "2"},
    {"SELECT N FROM P WHERE F <= '14/03/2025' AND F >= '14/03/25'", "1"},
    {"SELECT N FROM P WHERE NOM = 'ÑANDÚ  '", "2"},
    {"SELECT CHARINDEX('PA', NOM) FROM P WHERE N = 1", "3"},
    {"SELECT N / 2, N * 2 / 3 FROM P WHERE N = 5", "2|3"},
    // Text joined with '+': the server concatenates, this engine would add.
    {"SELECT ISNULL(C4,'')+ISNULL(V10,'') FROM P WHERE N = 1", nullptr},
    {"SELECT RTRIM(C4)+RTRIM(V10) FROM P WHERE N = 1", nullptr},
    {"SELECT LTRIM(RTRIM(NOM))+LTRIM(RTRIM(C4)) FROM P WHERE N = 1", nullptr},
    {"SELECT SUM(IMP) + 1 FROM P WHERE N > 3", "7"},
    {"SELECT ISNULL(N,0) - 1 FROM P WHERE N = 4", "3"},
    {"SELECT SUM(IMP * 2) + 1 FROM P", "327"},
    // The server divides by the type of the whole product: 66,6667.
    {"SELECT IMP * 2 / 3 FROM P WHERE N = 1", nullptr},
    // Days added to a date there, years here.
    {"SELECT F + 1 FROM P WHERE N = 1", nullptr},
    {"SELECT F - 1 FROM P WHERE N = 1", nullptr},
    {"SELECT MAX(F) - 1 FROM P", nullptr},
    // Function results keep their column's collation and type.
    {"SELECT N FROM P WHERE RTRIM(NOM) = RTRIM('ÑANDÚ')", "2"},
    {"SELECT N FROM P ORDER BY RTRIM(NOM)", "3;6;4;2;5;1"},
    {"SELECT N FROM P ORDER BY ISNULL(NOM,'')", "3;6;4;2;5;1"},
    {"SELECT TOP 2 N FROM P ORDER BY RTRIM(NOM)", "3;6"},
    {"SELECT REPLACE(NOM,'Z','X') FROM P WHERE N = 1", "Xapato"},
    {"SELECT COUNT(*) FROM P WHERE NOM LIKE '[a-z]%'", "6"},
    {"SELECT N FROM P WHERE NOM LIKE '[a-m]%' ORDER BY N", "3;6"},
    {"SELECT ISNULL(C4,'ninguno') FROM P WHERE N = 2", "ning"},
    {"SELECT N FROM P WHERE ISNULL(C4,'ninguno') = 'ning' ORDER BY N", "2;4;5;6"},
    // A text column against a number is read as a number there: 'b' is none.
    {"SELECT N FROM P WHERE V10 = 5", "error 245"},
    {"SELECT N FROM P WHERE 5 = RTRIM(V10)", "error 245"},
    {"SELECT N FROM P WHERE V10 BETWEEN 4 AND 6", "error 245"},
    {"SELECT N FROM P WHERE V10 NOT BETWEEN '004' AND -6", "error 245"},
    {"SELECT N FROM P WHERE V10 IN ('x', 5)", nullptr},
    {"SELECT N FROM P WHERE RTRIM(V10) NOT IN (-5)", "error 245"},
    {"SELECT N FROM P WHERE N BETWEEN 4 AND 5 ORDER BY N", "4;5"},
    {"SELECT N FROM P WHERE V10 IN (SELECT V10 FROM P WHERE N = 1)", "1"},
    {"SELECT N FROM P WHERE V10 IN ('005', 'b') ORDER BY N", "1;3"},
    {"SELECT K FROM M WHERE T = -5", "1"},
    {"SELECT K FROM M WHERE T = (5) ORDER BY K", "2;4"},
    {"SELECT K FROM M WHERE T IN (7, -5) ORDER BY K", "1;3"},
    {"SELECT K FROM M WHERE K * 2 = '4'", "2"},
    {"SELECT K FROM M WHERE LEN(T) = '3' ORDER BY K", "1;4"},
    {"SELECT K FROM M WHERE K * 2 = 'x'", "error 245"},
    // Exact numbers: decimals written in the statement, amounts, their sums and rounding.
    {"SELECT 0.1 * 3", "0.3"},
    {"SELECT K FROM M WHERE 0.1 * 3 = 0.3 AND K = 1", "1"},
    {"SELECT IMP * 3, IMP + 0.2 FROM M WHERE K = 1", "0.3|0.3"},
    {"SELECT SUM(IMP) FROM M WHERE K IN (1, 5)", "0.3"},
    {"SELECT SUM(CASE WHEN K IN (1, 5) THEN IMP ELSE 0 END) FROM M", "0.3"},
    {"SELECT ROUND(1234.5678, -2), ROUND(2.5, 0, 1), ROUND(D, 1) FROM M WHERE K = 3", "1200|2|0.2"},
    {"SELECT ROUND(748.58, -3)", "error 8115"},
    {"SELECT IMP * 10 FROM M WHERE K = 4", "error 8115"},
    {"UPDATE M SET IMP = IMP * 10 WHERE K = 4", "error 8115"},
    {"SELECT IMP FROM M WHERE K = 4", "922337203685477"},
    // Amounts exact over their whole range: stored, compared, ordered and summed.
    {"UPDATE M SET IMP = IMP + 0.0001 WHERE K = 4", ""},
    {"SELECT IMP FROM M WHERE K = 4", "922337203685477.0001"},
    {"UPDATE M SET IMP = IMP + 0.5806 WHERE K = 4", ""},
    {"SELECT IMP FROM M WHERE K = 4", "922337203685477.5807"},
    {"SELECT IMP + CAST(0.0001 AS MONEY) FROM M WHERE K = 4", "error 8115"},
    {"SELECT IMP - CAST(0.0001 AS MONEY) FROM M WHERE K = 4", "922337203685477.5806"},
    {"SELECT COUNT(*) FROM M WHERE IMP = 922337203685477.5806", "0"},
    {"SELECT K FROM M WHERE IMP > 922337203685477.5806", "4"},
    {"INSERT INTO M (K, IMP) VALUES (8, 1234567890123.4567), (9, -922337203685477.5808)", ""},
    {"SELECT SUM(IMP), MIN(IMP) FROM M WHERE K = 8 OR K = 9 AND IMP < 0",
     "-921102635795354.1241|-922337203685477.5808"},
    {"SELECT K FROM M WHERE K > 3 ORDER BY IMP DESC, K", "4;8;5;9;6"},
    {"SELECT SUM(IMP) FROM M WHERE K = 8", "1234567890123.4567"},
    {"SELECT IMP FROM M WHERE K = 2 UNION ALL SELECT 5 UNION ALL SELECT N FROM M WHERE K = 3",
     "2.5;5;3"},
    {"SELECT 5 UNION ALL SELECT IMP FROM M WHERE K = 8", "5;1234567890123.4567"},
    {"SELECT IMP FROM M WHERE K = 2 UNION SELECT 1.23456 UNION SELECT 2", "1.23456;2;2.5"},
    // Computed amounts and decimals keep every digit to both ends of their range, in reads and
    // in writes.
    {"SELECT -IMP, ABS(-IMP), ISNULL(IMP, 0) + 0, (IMP), CASE WHEN K = 8 THEN IMP ELSE 0 END "
     "FROM M WHERE K = 8",
     "-1234567890123.4567|1234567890123.4567|1234567890123.4567|1234567890123.4567|"
     "1234567890123.4567"},
    {"SELECT SUM(IMP) - SUM(ABS(IMP)), MIN(-IMP) FROM M WHERE K IN (5, 8)",
     "0|-1234567890123.4567"},
    {"SELECT SUM(IMP) FROM M WHERE K IN (4, 8)", "error 8115"},
    {"SELECT K FROM M WHERE K BETWEEN 4 AND 8 ORDER BY -IMP", "6;4;8;5"},
    {"SELECT ABS(IMP) FROM M WHERE K IN (4, 5, 8) GROUP BY ABS(IMP) ORDER BY 1 DESC",
     "922337203685477.5807;1234567890123.4567;0.2"},
    {"SELECT K FROM (SELECT K, IMP FROM M WHERE K < 9) Q WHERE -IMP < -1234567890123.4566 "
     "ORDER BY K",
     "4;8"},
    {"SELECT X.IMP FROM (SELECT IMP FROM M WHERE K = 8) X", "1234567890123.4567"},
    {"SELECT Y FROM (SELECT -IMP AS Y FROM M WHERE K = 8) X", nullptr},
    {"SELECT -IMP FROM M WHERE K = 9", "error 8115"},
    {"SELECT ABS(IMP) FROM M WHERE K = 9", "error 8115"},
    {"SELECT IMP * 1.5 FROM M WHERE K = 8", nullptr},
    {"UPDATE M SET IMP = -(IMP) WHERE K = 8", ""},
    {"INSERT INTO M (K, IMP, D) SELECT 10, CASE WHEN 1 = 1 THEN -922337203685477.5808 END, -D "
     "FROM M WHERE K = 3",
     ""},
    {"UPDATE M SET IMP = ABS(IMP) + 0, D = -999.9999 WHERE K IN (8, 9)", "error 8115"},
    {"UPDATE M SET IMP = ISNULL(ABS(IMP), 0) + 0, D = -999.9999 WHERE K = 8", ""},
    {"SELECT K, IMP, -D, ABS(D), D * 2 FROM M WHERE K IN (8, 10) ORDER BY K",
     "8|1234567890123.4567|999.9999|999.9999|-1999.9998;10|-922337203685477.5808|0.15|0.15|-0.3"},
    {"UPDATE M SET D = D - 0.0001 WHERE K = 8", "error 8115"},
    {"SELECT COUNT(*) FROM M WHERE IMP = -922337203685477.5808 AND -D > 0", "1"},
    {"DELETE FROM M WHERE K > 7", ""},
    // Division by zero, and by one either side of it.
    {"SELECT K / 0 FROM M WHERE K = 1", "error 8134"},
    {"SELECT 10 / (K - 2) FROM M WHERE K IN (1, 3) ORDER BY K", "-10;10"},
    {"SELECT K % (K - 1) FROM M WHERE K = 1", "error 8134"},
    {"UPDATE M SET N = 10 / (K - 1)", "error 8134"},
    {"SELECT COUNT(*) FROM M WHERE N = 10", "0"},
    {"SELECT COUNT(N) FROM M", "4"},
    // Averages of whole numbers are whole, cut toward zero; amounts round into whole numbers.
    {"SELECT AVG(K), AVG(-K) FROM M WHERE K < 5", "2|-2"},
    {"SELECT CAST(IMP AS INT), CAST(D AS INT) FROM M WHERE K = 2", "3|-2"},
    {"SELECT CAST(IMP AS INT) FROM M WHERE K = 3", "-3"},
    // Dates as text, in the server's default style; a DATE as ISO.
    {"SELECT CAST(F AS VARCHAR), CAST(FD AS VARCHAR(20)) FROM M WHERE K = 1",
     "Mar 10 2025 12:00AM|2025-03-01"},
    {"SELECT CAST(F AS VARCHAR(30)) FROM M WHERE K = 2", "Mar  1 2025  1:05PM"},
    // Numbers as text: an amount with two decimals, a decimal with its own, a whole number too
    // long for its text a "*".
    {"SELECT CAST(IMP AS VARCHAR), CAST(D AS VARCHAR(10)), CAST(K * 1000 AS CHAR(3)) FROM M "
     "WHERE K = 2",
     "2.50|-2.5000|*  "},
    {"SELECT CAST('5.5' AS INT)", "error 245"},
    // ISNULL takes its first argument's type.
    {"SELECT ISNULL(N, 2.7) FROM M WHERE K = 1", "2"},
    {"SELECT ISNULL(IMP, 2.71828), ISNULL(T, 'abcdefghijklmn') FROM M WHERE K = 6",
     "2.7183|abcdefghij"},
    {"SELECT ISNULL(N, 'x') FROM M WHERE K = 6", "error 245"},
    {"SELECT ISNULL(F, '14/03/2025') FROM M WHERE K = 3", "2025-03-14T00:00:00.000"},
    // Text results tell rows apart, group and find their least and greatest by the collation.
    {"SELECT COUNT(*) FROM (SELECT DISTINCT LTRIM(NOM) FROM M) Q", "3"},
    {"SELECT COUNT(*) FROM (SELECT DISTINCT UPPER(NOM) FROM M) Q", "4"},
    {"SELECT COUNT(*) FROM (SELECT DISTINCT LTRIM(NOM)AS X FROM M) Q", "3"},
    {"SELECT COUNT(*) FROM M GROUP BY RTRIM(NOM) ORDER BY 1", "1;1;2;2"},
    {"SELECT MIN(LTRIM(W)), MAX(RTRIM(W)) FROM M", "a|Oso"},
    {"SELECT MAX(LTRIM(W)) FROM M WHERE K > 4", "Avila"},
    // A value written takes its column's type: rounded, cut, or beyond its range.
    {"UPDATE M SET D = IMP + 0.00005 WHERE K = 2", ""},
    {"UPDATE M SET N = IMP WHERE K = 3", ""},
    {"UPDATE M SET IMP = IMP + 922337203685477.0 WHERE K = 2", "error 8115"},
    {"SELECT D, IMP FROM M WHERE K = 2", "2.5001|2.5"},
    {"SELECT N FROM M WHERE K = 3", "-3"},
    {"INSERT INTO M (K, N, D) VALUES (7, 2.7, 1.23445)", ""},
    {"SELECT D FROM M WHERE K = 7 AND N = 2", "1.2345"},
    {"UPDATE M SET N = -2.5 WHERE K = 7", ""},
    {"SELECT N FROM M WHERE K = 7", "-2"},
    // Every value written takes its column's type by the server's rules, or nothing is written.
    {"CREATE TABLE Z (K INT, S SMALLINT, B TINYINT, G BIGINT, X BIT, I INT, IMP MONEY, "
     "D DECIMAL(10,2), C VARCHAR(3) COLLATE SQLSRV_CI, F DATETIME, FD DATE)",
     ""},
    {"INSERT INTO Z (K, I, IMP) VALUES (1, 0, 0)", ""},
    {"UPDATE Z SET I = 'abc'", "error 245"},
    {"UPDATE Z SET I = '5.0'", "error 245"},
    {"UPDATE Z SET IMP = 'x'", "error 235"},
    {"UPDATE Z SET D = 'x'", "error 8114"},
    {"UPDATE Z SET X = 'si'", "error 245"},
    {"UPDATE Z SET S = 70000", "error 220"},
    {"UPDATE Z SET B = -1", "error 220"},
    {"UPDATE Z SET S = K * 40000", "error 220"},
    {"UPDATE Z SET I = 3000000000", "error 8115"},
    {"UPDATE Z SET D = 123456789.12", "error 8115"},
    {"UPDATE Z SET S = '70000'", "error 244"},
    {"UPDATE Z SET I = '3000000000'", "error 248"},
    {"UPDATE Z SET F = 'abc'", "error 241"},
    {"UPDATE Z SET F = '31/02/2025'", "error 242"},
    {"UPDATE Z SET FD = K", "error 206"},
    {"UPDATE Z SET C = 'abcd'", "error 8152"},
    {"INSERT INTO Z (K, I) VALUES (2, 1), (3, 'x')", "error 245"},
    {"INSERT INTO Z (K, I) SELECT N + 10, V10 FROM P WHERE N = 3", "error 245"},
    {"SELECT COUNT(*), MAX(I), MAX(IMP) FROM Z", "1|0|0"},
    {"UPDATE Z SET S = -32768, B = 255, G = 3000000000, X = 'TRUE', I = ' -7 ', IMP = '2.71828', "
     "D = 12345678.125, C = 12, F = RTRIM('14/03/2025 10:30')",
     ""},
    {"INSERT INTO Z (K, I, X, F) SELECT N + 10, V10, 0.5, 1 FROM P WHERE N = 1", ""},
    {"SELECT K, S, B, G, X, I, IMP, D, C, F FROM Z ORDER BY K",
     "1|-32768|255|3000000000|true|-7|2.7183|12345678.13|12|2025-03-14T10:30:00.000;"
     "11||||true|5||||1900-01-02T00:00:00.000"},
    {"SELECT K FROM Z WHERE I = 'abc'", "error 245"},
    // A number or a date written into a text column takes the server's text of it; a datetime
    // keeps three-hundredths of a second.
    {"UPDATE M SET T = IMP, NOM = 1.50 WHERE K = 2", ""},
    {"SELECT T, NOM FROM M WHERE K = 2", "2.50|1.50"},
    {"INSERT INTO Z (K, C) SELECT 3, IMP FROM Z WHERE K = 1", "error 8115"},
    {"UPDATE Z SET C = 1234, F = '14/03/2025 10:30:00.999', FD = '31/12/2025 23:59:59.999' "
     "WHERE K = 11",
     ""},
    {"SELECT K, C, F, FD FROM Z WHERE K = 11", "11|*|2025-03-14T10:30:01.000|2025-12-31"},
    {"SELECT K FROM Z WHERE F = '14/03/2025 10:30:00.998'", ""},
    {"SELECT K FROM Z WHERE F = '14/03/2025 10:30:00.999'", "11"},
    {"UPDATE Z SET F = '31/12/9999 23:59:59.999'", "error 242"},
};

// Forms the server answers its own way: whole numbers beyond their type, SUBSTRING, LEFT and RIGHT
// at their edges, texts the collation makes one, CASE results of mixed types, the word sort, and
// UPDATE and DELETE with a FROM of their own.
const Respuesta kFormas[] = {
    {"SELECT N + 2147483647 FROM M WHERE K = 2", "error 8115"},
    {"SELECT N + 2147483645, -N - 2147483646 FROM M WHERE K = 2", "2147483647|-2147483648"},
    {"SELECT (N - 2147483647) - 4 FROM M WHERE K = 2", "error 8115"},
    {"SELECT N * 1073741824 FROM M WHERE K = 2", "error 8115"},
    {"SELECT 2147483647 + 1", "error 8115"},
    {"SELECT SUM(N + 2147483000) FROM M WHERE K < 4", "error 8115"},
    {"UPDATE M SET N = N * 2147483647 WHERE K = 2", "error 8115"},
    {"SELECT SUM(N), N + 0 FROM M WHERE K = 2 GROUP BY N", "2|2"},
    {"SELECT SUBSTRING('abcdef', -1, 3), SUBSTRING('abcdef', 0, 2), SUBSTRING('abcdef', 5, 9)",
     "a|a|ef"},
    {"SELECT LEN(SUBSTRING('abcdef', 7, 1)), LEN(SUBSTRING('abcdef', -3, 4))", "0|0"},
    {"SELECT SUBSTRING('abcdef', 2, -1)", "error 537"},
    {"SELECT SUBSTRING('abcdef', '2', '2'), SUBSTRING(NOM, 1, 2) FROM P WHERE N = 2", "bc|Ña"},
    {"SELECT SUBSTRING('abcdef', 'x', 1)", "error 245"},
    {"SELECT SUBSTRING(N, 1, 1) FROM P WHERE N = 2", nullptr},
    {"SELECT SUBSTRING('abc', 2)", nullptr},
    {"SELECT LEFT(NOM, 2), RIGHT(NOM, 2), LEFT('abc', 9), LEFT(N, 1) FROM P WHERE N = 2",
     "Ña|dú|abc|2"},
    {"SELECT LEN(RIGHT('abc', 0)), RIGHT('abc', 4)", "0|abc"},
    {"SELECT LEFT('abc', -1)", "error 537"},
    {"SELECT RIGHT('abc', -1)", "error 536"},
    {"SELECT N FROM P WHERE LEFT(NOM, 1) = 'ñ' OR RIGHT(NOM, 3) = 'ATO' ORDER BY N", "1;2"},
    {"SELECT LEFT(IMP, 2) FROM P WHERE N = 2", nullptr},
    {"SELECT RIGHT(F, 2) FROM P WHERE N = 1", nullptr},
    {"SELECT COUNT(*) FROM (SELECT 'a' AS X UNION SELECT 'A ') Q", "1"},
    {"SELECT 'a' INTERSECT SELECT 'A'", "a"},
    {"SELECT 'a' EXCEPT SELECT 'A'", ""},
    {"SELECT UPPER(NOM) FROM M WHERE K = 1 INTERSECT SELECT LOWER(NOM) FROM M WHERE K = 2", "A"},
    {"SELECT COUNT(*) FROM (SELECT 'a' AS X UNION ALL SELECT 'A') Q GROUP BY X", "2"},
    {"SELECT COUNT(DISTINCT X) FROM (SELECT 'Ñ' AS X UNION ALL SELECT 'ñ') Q", "1"},
    {"SELECT CASE WHEN K = 1 THEN 'x' ELSE 0 END FROM M WHERE K = 1", "error 245"},
    {"SELECT CASE WHEN K = 1 THEN 'x' ELSE 0 END FROM M WHERE K = 2", "0"},
    {"SELECT CASE WHEN K < 4 THEN T ELSE K END FROM M WHERE K < 5 ORDER BY K", "-5;5;7;4"},
    {"SELECT K FROM M ORDER BY CASE WHEN K < 3 THEN '9' ELSE K + 5 END, K", "3;1;2;4;5;6"},
    {"SELECT COALESCE(N, '7'), COALESCE(N, 'x') FROM M WHERE K = 2", "2|2"},
    {"SELECT COALESCE(N, 'x') FROM M WHERE K = 1", "error 245"},
    {"CREATE TABLE W (C VARCHAR(20) COLLATE SQLSRV_CI); CREATE INDEX IX_W ON W (C)", ""},
    {"INSERT INTO W VALUES ('co-op'), ('cona'), ('coop'), ('co''op'), ('cork'), ('TORN-002'), "
     "('TORN001'), ('TORN-001'), ('A_B'), ('A1'), ('A B')",
     ""},
    {"SELECT C FROM W ORDER BY C",
     "A B;A_B;A1;cona;coop;co'op;co-op;cork;TORN001;TORN-001;TORN-002"},
    {"SELECT MIN(C), MAX(C), COUNT(*) FROM W WHERE C > 'cona' AND C < 'TORN001'", "coop|cork|4"},
    {"SELECT COUNT(*) FROM W WHERE C = 'COOP' OR C = 'co-op'", "2"},
    {"UPDATE M SET IMP = P.IMP, M.W = P.NOM FROM M JOIN P ON P.N = M.K WHERE P.N < 3", ""},
    {"SELECT K, IMP, W FROM M WHERE K < 4 ORDER BY K", "1|100|zapato;2|50|Ñandú;3|-2.5|Ñu"},
    {"UPDATE X SET X.NOM = 'p' FROM P INNER JOIN M AS X ON P.N = X.K AND P.NOM = 'oso'", ""},
    {"UPDATE M SET T = 't' FROM M, P WHERE P.N = M.K AND P.NOM LIKE 'e%'", ""},
    {"SELECT K FROM M WHERE NOM = 'p' OR T = 't' ORDER BY K", "5;6"},
    {"UPDATE M SET N = 0 FROM M LEFT JOIN P ON P.N = M.K", nullptr},
    {"UPDATE M SET N = 0 FROM M JOIN P ON N = K", "error 209"},
    {"UPDATE M SET K = 0 FROM M X JOIN P ON P.N = X.K", nullptr},
    {"UPDATE M SET NOM = 'O''B %1' FROM M JOIN P ON P.N = M.K WHERE P.NOM = 'zapato'", ""},
    {"DELETE M FROM M JOIN P ON P.N = M.K WHERE P.NOM = '%2%1' OR M.NOM = 'O''B %2'", ""},
    {"SELECT NOM FROM M WHERE K = 1", "O'B %1"},
    {"INSERT INTO M (K) VALUES (9)", ""},
    {"DELETE FROM M FROM M JOIN P ON P.N = M.K WHERE P.NOM LIKE 'n%'", ""},
    {"DELETE X FROM M X JOIN P ON P.N = X.K AND P.IMP > 60", ""},
    {"DELETE M FROM M LEFT JOIN P ON P.N = M.K WHERE P.N IS NULL", ""},
    {"DELETE M WHERE K IN (SELECT N FROM P WHERE NOM = 'eco')", ""},
    {"SELECT K FROM M ORDER BY K", "2;3;5"},
};

// The fixture's connection cnn and database are shared by every call in a test, so a failed check
// leaves later statements running on whatever the earlier ones left.
class RespuestasDelServidor : public BaseDePrueba {
protected:
    void SetUp() override { Crear(kEsquema); }

    // The rows the engine gives, "error N" for the server's error it reports, or the text of any
    // other complaint.
    QString Respuesta(const QString& sql) {
        // Only text that begins with "SELECT" in capitals is opened as a recordset. CREATE,
        // INSERT, UPDATE, DELETE and anything else goes through Execute.
        if (!sql.startsWith("SELECT")) {
            cnn.Execute(sql);
            // Nothing catches around Execute, so a failed statement is expected to surface in
            // cnn.Errors(); an empty string then means it succeeded.
            return cnn.Errors().Count() ? Queja() : QString();
        }
        // A new recordset for each query, released when Respuesta returns, so no open statement
        // carries into the next call.
        Recordset rs;
        try {
            // A failure while opening, including one on the first row, throws ErrorEjecucion; the
            // error it left in cnn.Errors() becomes the answer.
            rs.Open(sql, cnn);
        } catch (const ErrorEjecucion&) {
            return Queja();
        }
        // Rows are joined by ';' and values by '|': two rows holding 3 and 6 give "3;6". A NULL
        // reads as an empty string, as in "11||||true".
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valores;
            // Columns are read by position, so the answer follows the SELECT list's order,
            // whatever the columns are named.
            for (int i = 0; i < rs.FieldCount(); ++i)
                valores << rs.Fields(i).Value().toString();
            filas << valores.join('|');
        }
        return filas.join(';');
    }
    // Only the first error counts. Callers reach this only after Errors() has something, either by
    // checking Count or because Open threw.
    QString Queja() {
        const Error& e = cnn.Errors().Item(0);
        // A native number means the engine reports the server's own error; zero means the engine's
        // own refusal, whose description is compared by prefix in Comprobar.
        return e.NativeError ? QStringLiteral("error %1").arg(e.NativeError) : e.Description;
    }
    // `struct` is needed because inside the class the name Respuesta means the member function.
    // The array is taken by reference so that N is deduced from each table.
    template <size_t N> void Comprobar(const struct Respuesta (&respuestas)[N]) {
        for (const auto& [sql, servidor] : respuestas) {
            const QString respuesta = Respuesta(QString::fromUtf8(sql));
            // EXPECT rather than ASSERT: a mismatch is reported with its statement and the loop
            // goes on with the rest of the table.
            if (servidor)
                EXPECT_EQ(respuesta.toStdString(), servidor) << sql;
            else
                EXPECT_TRUE(respuesta.startsWith("La base de datos incorporada no admite "))
                    << sql << " -> " << respuesta.toStdString();
        }
    }
};

TEST_F(RespuestasDelServidor, IgualesORechazadasPorSuNombre) {
    // Every statement is checked against the answer recorded for it, or against a refusal when
    // that answer is null.
    Comprobar(kRespuestas);
}

// A row the joins find more than once is changed, and counted, once.
TEST_F(RespuestasDelServidor, FormasDelServidorIgualesORechazadasPorSuNombre) {
    // When the table ends, M holds only K 2, 3 and 5; P keeps its six rows, since no statement in
    // kFormas writes to it.
    Comprobar(kFormas);
    // A value no call can return, so a count that is never written fails the check.
    long afectadas = -1;
    // Each of M's three rows joins several P rows (K = 2 matches P.N 2 to 6), yet each counts
    // once: 3.
    cnn.Execute("UPDATE M SET W = 'q' FROM M JOIN P ON P.N >= M.K", &afectadas);
    EXPECT_EQ(cnn.Errors().Count(), 0);
    EXPECT_EQ(afectadas, 3);
    // K > 2 leaves K 3 and 5, so 2 rows, however many P rows each one joins.
    cnn.Execute("DELETE M FROM M JOIN P ON P.N >= M.K WHERE M.K > 2", &afectadas);
    EXPECT_EQ(cnn.Errors().Count(), 0);
    EXPECT_EQ(afectadas, 2);
}

// The server's conversion of a value written into a column, written out on its own: the value the
// recordset shows, or the server's error. Values have at most 15 digits and 5 decimals.
struct Modelo {
    // tipo must be one of the seven names listed; Esperado and the test's column names C_<tipo>
    // depend on them.
    QString tipo, escrito; // INT SMALLINT TINYINT BIT MONEY DECIMAL DATETIME; without apostrophes
    // True for a value inside apostrophes. Text and bare numbers convert under different rules and
    // with different errors.
    bool texto;            // written between apostrophes

    using Grande = __int128;
    // v holds the value in hundred-thousandths, as Esperado builds it, and base is 10000 for MONEY
    // or 100 for DECIMAL(10,2). Rounding adds half a unit of the last kept digit: 2.71828 in MONEY
    // is v = 271828, and (271828 + 5) / 10 = 27183, read as 2.7183.
    static QString Numero(Grande v, qint64 base) { // v units of 1/base, halves away from zero
        const Grande r = ((v < 0 ? -v : v) + 50000 / base) / (100000 / base);
        // DECIMAL(10,2) holds at most ten digits, so r < 10^10. MONEY's magnitude may reach
        // LLONG_MAX, or LLONG_MAX + 1 when negative, so -922337203685477.5808 still fits.
        const bool cabe = base == 100 ? r < 10000000000LL : r - (v < 0) <= LLONG_MAX;
        // Adding base gives the fraction a leading 1, which keeps its leading zeros: r = 250 at
        // base 100 gives 150, then "50", then "5", printed as 2.5.
        QString f =
            QString::number(qint64(r % base + base)).mid(1).remove(QRegularExpression("0+$"));
        // The minus sign needs a nonzero r, so -0.00003 in MONEY rounds to r = 0 and reads as "0".
        return !cabe ? "error 8115"
                     : (v < 0 && r ? "-" : "") + QString::number(qint64(r / base)) +
                           (f.isEmpty() ? "" : "." + f);
    }
    // Checks run in order: DATETIME, blanks, BIT words, malformed text, then numbers. Blanks are
    // tested before the pattern because it needs at least one digit.
    QString Esperado() const {
        // Optional spaces, one sign, digits and optional decimals; anything else, "5,0" or "1e5"
        // for example, fails the match.
        const auto m = QRegularExpression(R"(^ *([+-]?)(\d+)(?:\.(\d+))? *$)").match(escrito);
        const QString b = escrito.trimmed();
        const bool entero = tipo.endsWith("INT") || tipo == "BIT";
        if (tipo == "DATETIME")
            return Fecha();
        // A blank reads as zero, or false for BIT. For DECIMAL it falls through to the mismatch
        // and gives 8114.
        if (b.isEmpty() && tipo != "DECIMAL")
            return tipo == "BIT" ? "false" : "0";
        // Only these two exact spellings, which Aleatorio produces, are taken as words.
        if (tipo == "BIT" && texto && (b == "TRUE" || b == "false"))
            return b == "TRUE" ? "true" : "false";
        // An integer type refuses decimals written as text ('5.0' gives 245) but truncates
        // unquoted ones further down.
        if (!m.hasMatch() || (entero && texto && m.hasCaptured(3)))
            return entero ? "error 245" : tipo == "MONEY" ? "error 235" : "error 8114";
        Grande v = 0;
        // Whole digits followed by the decimals padded to five: "2.7" gives "2" + "70000", so v =
        // 270000.
        for (const QChar c : m.captured(2) + m.captured(3).leftJustified(5, '0'))
            v = v * 10 + c.digitValue();
        v *= m.captured(1) == "-" ? -1 : 1;
        if (!entero)
            return Numero(v, tipo == "MONEY" ? 10000 : 100);
        // The division truncates toward zero: -2.5 gives x = -2, as the table's UPDATE of N
        // expects.
        const qint64 x = qint64(v / 100000), limite = tipo == "INT"        ? INT_MAX
                                                      : tipo == "SMALLINT" ? 32767
                                                                           : 255;
        // TINYINT's least value is 0, the others' is -limite - 1. BIT takes no range check: any
        // nonzero v, 0.5 for example, is true.
        if (tipo == "BIT" || (x <= limite && x >= (tipo == "TINYINT" ? 0 : -limite - 1)))
            return tipo != "BIT" ? QString::number(x) : v ? "true" : "false";
        // Text out of range: 248 for INT, 244 for SMALLINT and TINYINT.
        if (texto)
            return tipo == "INT" ? "error 248" : "error 244";
        // A bare whole number that fits INT but not a smaller type gives 220, as 70000 into
        // SMALLINT does. Beyond INT, or with decimals, it gives 8115, as 3000000000 into INT does.
        return tipo != "INT" && !m.hasCaptured(3) && std::abs(x) <= INT_MAX ? "error 220"
                                                                            : "error 8115";
    }
    // Text is read as day/month/year; a bare number counts days from 1900-01-01. Only dates at
    // midnight are ever produced.
    QString Fecha() const {
        const auto f = QRegularExpression(R"(^(\d+)/(\d+)/(\d+)$)").match(escrito);
        // A two-digit year below "50" (compared as text) falls in the 2000s, any other in the
        // 1900s: "25" gives 2025, "80" gives 1980. Other lengths stay as written.
        const int a = f.captured(3).toInt() + (f.captured(3).size() != 2 ? 0
                                               : f.captured(3) < "50"    ? 2000
                                                                         : 1900);
        const QDate d = !texto ? QDate(1900, 1, 1).addDays(escrito.toLongLong())
                        : escrito.trimmed().isEmpty()
                            ? QDate(1900, 1, 1)
                            : QDate(a, f.captured(2).toInt(), f.captured(1).toInt());
        // Non-blank text that is not d/m/y is no date at all, 241, as distinct from an impossible
        // one.
        if (texto && !f.hasMatch() && !escrito.trimmed().isEmpty())
            return "error 241";
        // A month 13, a 31 February or a year before 1753 gives 242 from text and 8115 from a
        // number of days.
        if (!d.isValid() || d.year() < 1753)
            return texto ? "error 242" : "error 8115";
        return d.toString("yyyy-MM-dd'T'00:00:00.000");
    }
};

// Builds one random case. Every draw comes from g in a fixed order, so the printed seed replays
// the same sequence; reordering the draws changes what a seed means.
Modelo Aleatorio(std::mt19937& g) {
    static const char* const tipos[] = {"INT",   "SMALLINT", "TINYINT", "BIT",
                                        "MONEY", "DECIMAL",  "DATETIME"};
    // Texts that are no number, blanks, the two BIT words, and an apostrophe, which the test
    // doubles when quoting.
    static const char* const otros[] = {"abc",  "5,0",   "1e5", "--1", "",   " ",
                                        "TRUE", "false", "Ñ",   "%41", "O'B"};
    // Years either side of 1753 and two-digit years either side of 50.
    static const char* const anios[] = {"1700", "1753", "1999", "2025", "25", "80"};
    // Between 1 and maximo random digits, leading zeros allowed.
    const auto cifras = [&](int maximo) {
        QString c;
        for (int n = 1 + int(g() % maximo); n > 0; --n)
            c += QChar('0' + int(g() % 10));
        return c;
    };
    const QString tipo = tipos[g() % 7];
    const int forma = int(g() % 4);
    const bool texto = g() % 2 == 0, fecha = tipo == "DATETIME";
    // A bare DATETIME is a signed count of up to six digits of days, which can fall before 1753.
    if (fecha && !texto)
        return {tipo, (g() % 2 ? "-" : "") + cifras(6), false};
    // A quarter of the cases use a fixed odd text; DATETIME text takes it in half of its cases.
    if (forma == 0 || (fecha && forma == 1))
        return {tipo, otros[g() % 11], true};
    // Day up to 31 and month up to 13, so impossible dates turn up; a number type given a date
    // fails the pattern.
    if (forma == 1 || fecha)
        return {tipo, QString("%1/%2/%3").arg(1 + g() % 31).arg(1 + g() % 13).arg(anios[g() % 6]),
                true};
    // Indices 0 to 2 serve MONEY: its maximum, its minimum, and a maximum whose fifth decimal
    // rounds it out of range. Indices 3 to 5 serve DECIMAL, where -99999999.995 rounds to eleven
    // digits and overflows.
    static const char* const extremos[] = {"922337203685477.5807",  "-922337203685477.5808",
                                           "922337203685477.58075", "-922337203685477.58084",
                                           "99999999.99",           "-99999999.995"};
    if ((tipo == "MONEY" || tipo == "DECIMAL") && g() % 6 == 0)
        return {tipo, extremos[g() % 3 + (tipo == "MONEY" ? 0 : 3)], texto};
    // Spaces only inside apostrophes, the same count before and after.
    const QString blanco(texto ? int(g() % 2) : 0, ' ');
    // left(0, 1 or 2) then right(1) gives no sign, "-" or "+". Up to 15 whole digits for MONEY and
    // 12 otherwise, plus five decimals in form 3, stay within the model's 15 digits and 5
    // decimals.
    return {tipo,
            blanco + QString("-+").left(int(g() % 3)).right(1) + cifras(tipo == "MONEY" ? 15 : 12) +
                (forma == 3 ? "." + cifras(5) : "") + blanco,
            texto};
}

// The value as the server negates it: an amount's least one has no opposite.
QString Negado(const QString& valor) {
    // The least MONEY value, which has no positive counterpart.
    if (valor == "-922337203685477.5808")
        return "error 8115";
    // Zero keeps no sign; otherwise the minus is dropped or added.
    return valor.startsWith('-') ? valor.mid(1) : valor == "0" ? valor : "-" + valor;
}

// Random values of every column type written through INSERT and UPDATE, as they are or computed
// (between parentheses, as a CASE's result, through ISNULL, negated twice): the server's answer,
// nothing written where it errs, and an amount or a decimal read back negated.
TEST_F(RespuestasDelServidor, CadaValorEscritoTomaElTipoDeSuColumnaComoEnElServidor) {
    // One column per type, named so that C_<tipo> reaches the one a case writes.
    cnn.Execute(
        "CREATE TABLE Q (K INT, C_INT INT, C_SMALLINT SMALLINT, C_TINYINT TINYINT, C_BIT BIT, "
        "C_MONEY MONEY, C_DECIMAL DECIMAL(10,2), C_DATETIME DATETIME)");
    // The row every UPDATE step rewrites; it keeps its last value from step to step.
    cnn.Execute("INSERT INTO Q (K) VALUES (-1)");
    // Different in every run; it is printed with any failure so that the run can be replayed.
    const unsigned semilla = std::random_device()();
    std::mt19937 g(semilla);
    for (int paso = 0; paso < 400; ++paso) {
        const Modelo m = Aleatorio(g);
        // Each form leaves the value as written, so the same expected answer holds whichever is
        // drawn; they apply only to bare non-date values.
        static const char* const formas[] = {"%1", "(%1)", "CASE WHEN 1 = 1 THEN %1 END",
                                             "ISNULL(%1, 0)", "-(-(%1))"};
        // Apostrophes inside the text are doubled: O'B is written 'O''B'.
        const QString valor = m.texto ? "'" + QString(m.escrito).replace("'", "''") + "'"
                              : m.tipo == "DATETIME" ? m.escrito
                                                     : QString(formas[g() % 5]).arg(m.escrito);
        // Odd steps insert a new row keyed by the step number, so each is unique. Even steps
        // update row -1.
        const int k = paso % 2 ? paso : -1;
        const QString leer = QString("SELECT C_%1 FROM Q WHERE K = %2").arg(m.tipo).arg(k);
        // For an insert no row exists yet, so this reads "".
        const QString antes = Respuesta(leer);
        const QString sql =
            paso % 2
                ? QString("INSERT INTO Q (K, C_%1) VALUES (%2, %3)").arg(m.tipo).arg(k).arg(valor)
                : QString("UPDATE Q SET C_%1 = %2 WHERE K = -1").arg(m.tipo, valor);
        const QString respuesta = Respuesta(sql), despues = Respuesta(leer);
        // A statement that errs must change nothing: the row reads as before, or is still absent
        // after an insert.
        EXPECT_TRUE(respuesta.isEmpty() || despues == antes) << sql.toStdString();
        // Either the error or the value read back must match the model; ASSERT stops the run at
        // the first mismatch.
        ASSERT_EQ(respuesta.isEmpty() ? despues : respuesta, m.Esperado())
            << "semilla " << semilla << ", paso " << paso << ": " << sql.toStdString();
        // An empty read is a NULL or an absent row, which has no negation to check.
        if ((m.tipo == "MONEY" || m.tipo == "DECIMAL") && !despues.isEmpty()) {
            // Negating inside the SELECT must give the model's negation, or 8115 for the least
            // amount.
            ASSERT_EQ(Respuesta(QString(leer).replace("SELECT ", "SELECT -")), Negado(despues))
                << "semilla " << semilla << ", paso " << paso << ": " << sql.toStdString();
        }
    }
}

} // namespace
