#include "platform/ado/AdoTipos.h"
#include "platform/ado/ConsultaUnica.h"
#include "platform/ado/LectorOdbc.h"
#include "platform/ado/TiposOdbc.h"
#include "platform/errors/ErrorEjecucion.h"
#include "platform/runtime/Currency.h"
#include "support/Apoyo.h"
#include "support/BaseDePrueba.h"
#include "support/OrigenesDeDatos.h"
#include "support/ServidorTds.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <thread>

using namespace ado;

namespace {

// The server path cannot meet a real server here: its plumbing is driven through the driver
// manager against the SQLite ODBC driver, with statements both engines accept.
class ProveedorOdbc : public BaseDePrueba {
protected:
    void SetUp() override {
        Crear(R"(
CREATE TABLE ASIENTOS (TC CHAR(4) NOT NULL, NUMERO INTEGER NOT NULL, FECHA DATETIME,
    IMPORTE DECIMAL(19,4), CONCILIADO BIT, DETALLE VARCHAR(60), PRIMARY KEY (TC, NUMERO));
INSERT INTO ASIENTOS VALUES ('NC', 1, '2026-12-01 10:30:00', 1234.5678, 1, 'D''Angelo');
INSERT INTO ASIENTOS VALUES ('NC', 2, NULL, NULL, 0, NULL);
)");
        cnn.Close();
        cnn.Open("Driver=SQLite3;Database=" + Archivo() + ";");
    }
    int Contar() { return Filas("SELECT COUNT(*) FROM ASIENTOS").value(0).toInt(); }
    // What another program writing the database meets, without waiting.
    int EscribirDesdeOtraConexion() {
        sqlite3* otra = nullptr;
        sqlite3_open(QFile::encodeName(Archivo()).constData(), &otra);
        const int rc = sqlite3_exec(otra, "UPDATE ASIENTOS SET DETALLE = 'otra' WHERE NUMERO = 2",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(otra);
        return rc;
    }
};

TEST_F(ProveedorOdbc, LosTiposDelControladorLleganComoLosDelProveedor) {
    Recordset rs;
    rs.Open("SELECT TC, NUMERO, FECHA, IMPORTE, CONCILIADO, DETALLE FROM ASIENTOS ORDER BY NUMERO",
            cnn);
    EXPECT_EQ(rs.Fields(1).Type(), adInteger);
    EXPECT_EQ(rs.Fields(2).Type(), adDBTimeStamp);
    EXPECT_EQ(rs.Fields(4).Type(), adBoolean);
    EXPECT_EQ(rs.Fields(1).Value().toInt(), 1);
    EXPECT_EQ(rs.Fields(2).Value().toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 30)));
    EXPECT_DOUBLE_EQ(rs.Fields(3).Value().toDouble(), 1234.5678);
    EXPECT_EQ(rs.Fields(4).Value().metaType().id(), QMetaType::Bool);
    EXPECT_EQ(rs.Fields(5).Value().toString(), "D'Angelo");
    rs.MoveNext();
    for (int c : {2, 3, 5})
        EXPECT_TRUE(rs.Fields(c).Value().isNull()) << c;
    EXPECT_FALSE(rs.Fields(4).Value().toBool());
}

// A statement read row by row holds the database until it is let go (this driver steps the
// engine as rows are fetched only when asked to).
TEST_F(ProveedorOdbc, UnaAUnaLasFilasSonLasDelCursorDelClienteHastaSoltarlas) {
    cnn.Close();
    cnn.Open("Driver=SQLite3;Database=" + Archivo() + ";StepAPI=1;");
    const QString sql = "SELECT TC, NUMERO, FECHA, IMPORTE, CONCILIADO, DETALLE, NUMERO * 2 AS "
                        "DOBLE FROM ASIENTOS ORDER BY NUMERO";
    Recordset cliente, servidor;
    cliente.SetCursorLocation(adUseClient);
    cliente.Open(sql, cnn);
    servidor.SetCursorLocation(adUseServer);
    servidor.Open(sql, cnn);
    EXPECT_EQ(EscribirDesdeOtraConexion(), SQLITE_BUSY);
    for (; !cliente.Eof(); cliente.MoveNext(), servidor.MoveNext()) {
        ASSERT_FALSE(servidor.Eof());
        for (int c = 0; c < cliente.FieldCount(); ++c) {
            EXPECT_EQ(servidor.Fields(c).Type(), cliente.Fields(c).Type()) << c;
            EXPECT_EQ(servidor.Fields(c).Value(), cliente.Fields(c).Value()) << c;
        }
    }
    EXPECT_TRUE(servidor.Eof());
    servidor.Close();
    EXPECT_EQ(EscribirDesdeOtraConexion(), SQLITE_OK);

    // Dropped half-way.
    servidor.Open(sql, cnn);
    servidor.Close();
    EXPECT_EQ(EscribirDesdeOtraConexion(), SQLITE_OK);
    Ejecutar("UPDATE ASIENTOS SET DETALLE = 'x'");
}

// The server keeps one result open per connection: whatever else runs on it meanwhile
// first takes the rest of the rows into memory. This engine refuses to drop a table, and
// cuts a read short on a rollback, while a statement of the connection is being read.
TEST_F(ProveedorOdbc, OtraSentenciaEnMedioDeUnaLecturaPorFilasNoLaCorta) {
    cnn.Close();
    cnn.Open("Driver=SQLite3;Database=" + Archivo() + ";StepAPI=1;");
    Ejecutar("INSERT INTO ASIENTOS (TC, NUMERO) VALUES ('NC', 3), ('NC', 4), ('NC', 5)");
    const std::function<void()> otras[] = {
        [&] { Ejecutar("CREATE TABLE AUXILIAR (N INT)"); },
        [&] { Ejecutar("DROP TABLE AUXILIAR"); },
        [&] {
            cnn.BeginTrans();
            Ejecutar("DELETE FROM ASIENTOS WHERE NUMERO = 5");
            cnn.RollbackTrans();
        },
    };
    for (const auto& otra : otras) {
        Recordset rs;
        rs.SetCursorLocation(adUseServer);
        rs.Open("SELECT NUMERO FROM ASIENTOS ORDER BY NUMERO", cnn);
        QStringList numeros;
        for (; !rs.Eof() && numeros.size() < 2; rs.MoveNext())
            numeros << rs.Fields(0).Value().toString();
        otra();
        EXPECT_EQ(EscribirDesdeOtraConexion(), SQLITE_OK); // the cursor let the database go
        for (; !rs.Eof(); rs.MoveNext())
            numeros << rs.Fields(0).Value().toString();
        EXPECT_EQ(numeros, QStringList({"1", "2", "3", "4", "5"}));
    }
}

// Whatever the user types reaches the server's login packet exactly, and no part of it becomes
// a setting (another database, user or port); a value no ODBC string can carry exactly is
// refused before anything is sent.
TEST(CredencialesFreeTds, LleganAlServidorTalCualSeEscribieron) {
    const QString hostiles[][3] = {
        {"otro;Database=B", "p;DATABASE=EMPRESA_B;UID=otro;PORT=1;x", "EMPRESA_A;PORT=2"},
        {" u ", " p w ", "{E=F"},
        {"ñandú;x", "Ñ{=;", "Ünica;UID=x"}};
    for (const auto& [usuario, clave, base] : hostiles) {
        ServidorTds servidor;
        Connection cnn;
        cnn.SetConnectionTimeout(3);
        NumeroDeError([&] {
            cnn.Open(QString("PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =%2;UId=%3;Pwd=%4;")
                         .arg(servidor.Puerto())
                         .arg(ValorDeCadena(base), ValorDeCadena(usuario), ValorDeCadena(clave)));
        });
        const Ingreso ingreso = servidor.Recibido();
        EXPECT_TRUE(ingreso.recibido) << clave.toStdString();
        EXPECT_EQ(ingreso.usuario, usuario);
        EXPECT_EQ(ingreso.clave, clave);
        EXPECT_EQ(ingreso.base, base);
    }
    for (const QString valor : {"p}w", "p};DATABASE=B;UID=otro;x", "}"}) {
        ServidorTds servidor(1000);
        Connection cnn;
        cnn.SetConnectionTimeout(3);
        EXPECT_NE(NumeroDeError([&] {
                      cnn.Open(QString("PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =A;UId=u;"
                                       "Pwd=%2;")
                                   .arg(servidor.Puerto())
                                   .arg(ValorDeCadena(valor)));
                  }),
                  0);
        ASSERT_GT(cnn.Errors().Count(), 0);
        EXPECT_TRUE(cnn.Errors().Item(0).Description.contains("la contraseña contiene el carácter"))
            << cnn.Errors().Item(0).Description.toStdString();
        EXPECT_FALSE(servidor.Recibido().recibido);
    }
}

// A data source named as the server leads to whatever engine it names: only SQL Server is
// sent SQL Server's session statements, the rest take what their driver knows of them.
TEST_F(ProveedorOdbc, UnOrigenDeDatosDeOtroMotorSeAbreSinLasSentenciasDeSqlServer) {
    OrigenesDeDatos origenes(dir.filePath("odbc.ini"),
                             "[AUDITORIA_PRUEBA]\nDriver=SQLite3\nDatabase=" + Archivo() + "\n");
    Connection otra;
    otra.Open("PROVIDER=SQLOLEDB;Server=AUDITORIA_PRUEBA;Database =EMPRESA;UId=sa;Pwd=x;");
    otra.SetCommandTimeout(360);
    otra.SetIsolationLevel(256);
    otra.SetDefaultDatabase("EMPRESA");
    EXPECT_EQ(otra.Errors().Count(), 0);
    otra.Execute("UPDATE ASIENTOS SET DETALLE = 'x' WHERE NUMERO = 2");
    EXPECT_EQ(otra.Errors().Count(), 0);
}

// Each provider names itself in its messages, and the error raised carries that name to
// the message box's title.
TEST_F(ProveedorOdbc, LosErroresDicenQueVienenDelControladorODBC) {
    cnn.Execute("UPDATE NO_EXISTE SET X = 1");
    ASSERT_GT(cnn.Errors().Count(), 0);
    EXPECT_EQ(cnn.Errors().Item(0).Source, "Proveedor ODBC sqlite3odbc.so");
    try {
        Recordset rs;
        rs.Open("SELECT * FROM NO_EXISTE", cnn);
        ADD_FAILURE();
    } catch (const ErrorEjecucion& e) {
        EXPECT_EQ(e.Source(), "Proveedor ODBC sqlite3odbc.so");
    }
    Connection otra;
    EXPECT_NE(NumeroDeError([&] { otra.Open("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;UId=u;"); }), 0);
    EXPECT_EQ(otra.Errors().Item(0).Source, "Proveedor ODBC FreeTDS");
    EXPECT_TRUE(EsTruncamiento(8152));
    EXPECT_TRUE(EsTruncamiento(2628)); // SQL Server 2019 on, compatibility level 150+
    EXPECT_FALSE(EsTruncamiento(8114));
}

// Amounts go to the server as decimals in its notation and come back exact; the engine here
// keeps a double, so what reaches it is asked of it directly.
TEST_F(ProveedorOdbc, LosImportesVanYVuelvenExactos) {
    const Currency importes[] = {Currency::DesdeEscalado(std::numeric_limits<qint64>::max()),
                                 Currency::DesdeEscalado(-1), Currency::DesdeEscalado(38475900)};
    Columna dinero, decimal, decimales6;
    dinero.tipo = adCurrency;
    decimal.tipo = adNumeric;
    decimal.escala = 4;
    for (const Currency& importe : importes) {
        EXPECT_EQ(ValorDeTextoOdbc(importe.ATextoSql(), dinero).value<Currency>(), importe);
        EXPECT_EQ(ValorDeTextoOdbc(importe.ATextoSql(), decimal).value<Currency>(), importe);
    }
    EXPECT_EQ(ValorDeTextoOdbc("-.0001", dinero).value<Currency>(), importes[1]);
    // With more decimals than Currency keeps: a double. Beyond its range: every digit, as text
    // in the user's notation, which no amount takes.
    decimales6.tipo = adNumeric;
    decimales6.escala = 6;
    EXPECT_DOUBLE_EQ(ValorDeTextoOdbc("1.234567", decimales6).toDouble(), 1.234567);
    const QVariant grande = ValorDeTextoOdbc("999999999999999.9999", decimal);
    EXPECT_EQ(grande, QVariant(QStringLiteral("999999999999999,9999")));
    EXPECT_EQ(NumeroDeError([&] { Currency::DesdeVariant(grande); }), 6);

    Ejecutar("CREATE TABLE SALDOS (N INTEGER, IMPORTE DECIMAL(19,4))");
    Recordset rs;
    rs.Open("SELECT * FROM SALDOS", cnn, adOpenKeyset, adLockOptimistic);
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.Fields("N") = i;
        rs.Fields("IMPORTE") = importes[i].AVariant();
        rs.Update();
    }
    rs.Close();
    EXPECT_EQ(Filas("SELECT typeof(IMPORTE), IMPORTE * 10000 FROM SALDOS ORDER BY N"),
              QStringList({"real|9223372036854780000", "real|-1", "real|38475900"}));
}

// A row found again by all its values (no key) has its datetime to the millisecond.
TEST_F(ProveedorOdbc, LasFechasConservanSusMilisegundos) {
    Ejecutar("CREATE TABLE MARCAS (FECHA DATETIME, DETALLE VARCHAR(20))");
    Ejecutar("INSERT INTO MARCAS VALUES ('2026-12-01 10:30:00.123', 'a')");
    Recordset rs;
    rs.Open("SELECT * FROM MARCAS", cnn, adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.Fields("FECHA").Value().toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(10, 30, 0, 123)));
    rs.Fields("DETALLE") = "b";
    EXPECT_EQ(NumeroDeError([&] { rs.Update(); }), 0);
    rs.Close();
    EXPECT_EQ(Filas("SELECT FECHA || '|' || DETALLE FROM MARCAS"),
              QStringList({"2026-12-01 10:30:00.123|b"}));
    Columna fecha;
    fecha.tipo = adDBTimeStamp;
    EXPECT_EQ(ValorDeTextoOdbc("2026-12-01 10:30:05.1234567", fecha).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(10, 30, 5, 123)));
    EXPECT_EQ(ValorDeTextoOdbc("2026-12-01 10:30:05.5", fecha).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(10, 30, 5, 500)));
    EXPECT_EQ(ValorDeTextoOdbc("2026-12-01", fecha).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
}

// A value longer than the room its column declares comes whole, by either cursor.
TEST_F(ProveedorOdbc, LosValoresMasLargosQueSuColumnaLleganEnteros) {
    const QString codigo(50, u'N');
    const QString detalle = QString(3000, u'\u00f1') + "fin";
    Ejecutar("INSERT INTO ASIENTOS (TC, NUMERO, DETALLE) VALUES ('" + codigo + "', 3, '" + detalle +
             "')");
    for (const auto cursor : {adUseServer, adUseClient}) {
        Recordset rs;
        rs.SetCursorLocation(cursor);
        rs.Open("SELECT TC, DETALLE FROM ASIENTOS WHERE NUMERO = 3", cnn);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).Value().toString().trimmed(), codigo) << cursor;
        EXPECT_EQ(rs.Fields(1).Value().toString(), detalle) << cursor;
    }
}

// Rows asked for a block at a time are those asked for one by one, across blocks and to the
// end: an empty text stays a text beside Nulls, a repeated one stays itself. Each value is also
// the one its row's number makes: more distinct texts than a column keeps, texts alike but for
// their last character, Nulls and texts longer than their place in the middle of a block,
// amounts at the ends of their range; a failure half-way through ends both reads after the
// same rows, with the engine's message.
TEST_F(ProveedorOdbc, EnBloquesLasFilasSonLasMismasQueUnaAUna) {
    Ejecutar("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
             "INSERT INTO ASIENTOS (TC, NUMERO, DETALLE) SELECT 'NC', i, CASE i % 3 WHEN 0 "
             "THEN NULL WHEN 1 THEN '' ELSE 'Peña ' || (i % 5) END FROM n");
    Ejecutar("CREATE TABLE N (I INTEGER)");
    Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
             "INSERT INTO N SELECT i FROM n");
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::u16string cadena =
        ("Driver=SQLite3;Database=" + Archivo() + ";StepAPI=1;").toStdU16String();
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(cadena.data()),
                          SQLSMALLINT(cadena.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    QVector<Columna> columnas(3);
    columnas[0].tipo = adInteger;
    columnas[0].tamano = 10;
    columnas[1].tipo = adVarWChar;
    columnas[1].tamano = 60;
    columnas[2].tipo = adCurrency;
    columnas[2].tamano = 19;
    Errors errores;
    const auto leer = [&](const QString& sql, SQLULEN filasPorBloque) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        std::u16string texto = sql.toStdU16String();
        SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(texto.data()), SQL_NTS);
        SQLSMALLINT n = 0;
        SQLNumResultCols(stmt, &n);
        LectorOdbc lector(stmt, columnas.mid(0, n), filasPorBloque);
        QList<QVector<QVariant>> filas;
        QVector<QVariant> fila;
        errores.Clear();
        while (lector.Leer(fila, errores, "prueba") == FilasEnCurso::Fila)
            filas << fila;
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return filas;
    };
    const QString detalles = "SELECT NUMERO, DETALLE FROM ASIENTOS ORDER BY NUMERO";
    const auto enBloques = leer(detalles, LectorOdbc::kFilasPorBloque);
    EXPECT_EQ(errores.Count(), 0);
    const auto unaAUna = leer(detalles, 0);
    EXPECT_EQ(errores.Count(), 0);
    ASSERT_EQ(unaAUna.size(), 150);
    EXPECT_EQ(enBloques, unaAUna);
    EXPECT_EQ(unaAUna[2][1], QVariant());            // 3
    EXPECT_EQ(unaAUna[3][1], QVariant(QString(""))); // 4
    EXPECT_EQ(unaAUna[4][1], QVariant(QString("Peña 0")));
    EXPECT_EQ(unaAUna[149][0], QVariant(150));

    // Texts of `enes` eñes: this driver cannot give a value whole in a block of more than one
    // row, so those longer than their place are read one row at a time, as the provider does.
    const auto esperada = [](int i, int enes) {
        const QString texto = i % 11 == 0   ? QString()
                              : i % 11 == 1 ? QString(enes, u'ñ') + QString::number(i)
                                            : "Prov'% " + QString::number(i * 37 % 90 + 10);
        const qint64 escalado = i % 3 == 0   ? std::numeric_limits<qint64>::max()
                                : i % 3 == 1 ? std::numeric_limits<qint64>::min()
                                             : i * 10001;
        return QVector<QVariant>{i, texto.isNull() ? QVariant() : QVariant(texto),
                                 Currency::DesdeEscalado(escalado).AVariant()};
    };
    const auto valores = [](int enes) {
        return QString("SELECT i, CASE WHEN i % 11 = 0 THEN NULL WHEN i % 11 = 1 THEN "
                       "replace(hex(zeroblob(%1)), '00', char(241)) || i ELSE 'Prov''% ' || "
                       "(i * 37 % 90 + 10) END, CASE i % 3 WHEN 0 THEN '922337203685477.5807' "
                       "WHEN 1 THEN '-922337203685477.5808' ELSE (i * 10001 / 10000) || '.' || "
                       "substr('000' || (i * 10001 % 10000), -4) END FROM N ORDER BY I")
            .arg(enes);
    };
    for (const auto& [enes, filasPorBloque] :
         {std::pair<int, SQLULEN>{20, LectorOdbc::kFilasPorBloque}, {70, 1}, {70, 0}}) {
        const auto filas = leer(valores(enes), filasPorBloque);
        EXPECT_EQ(errores.Count(), 0) << filasPorBloque;
        ASSERT_EQ(filas.size(), 400) << filasPorBloque;
        for (int i = 1; i <= 400; ++i)
            EXPECT_EQ(filas[i - 1], esperada(i, enes)) << i << " " << filasPorBloque;
    }

    // In table order: a sort would compute every row before the first comes.
    const QString fallaEnLa100 =
        "SELECT ABS(CASE WHEN I = 100 THEN -9223372036854775808 ELSE I END) FROM N";
    for (const SQLULEN filasPorBloque : {LectorOdbc::kFilasPorBloque, SQLULEN(1), SQLULEN(0)}) {
        EXPECT_EQ(leer(fallaEnLa100, filasPorBloque).size(), 99) << filasPorBloque;
        ASSERT_GT(errores.Count(), 0) << filasPorBloque;
        EXPECT_TRUE(errores.Item(0).Description.contains("integer overflow")) << filasPorBloque;
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// Each row read over the last one takes its own texts, also where a text comes again after
// another of its length.
TEST_F(ProveedorOdbc, UnTextoQueVuelveNoSeConfundeConElDeLaFilaAnterior) {
    Ejecutar("INSERT INTO ASIENTOS (TC, NUMERO, DETALLE) VALUES ('NC', 3, 'AA'), ('NC', 4, 'BB'), "
             "('NC', 5, 'AA'), ('NC', 6, 'AA'), ('NC', 7, 'BB'), ('NC', 8, 'CC'), ('NC', 9, 'BB')");
    Recordset rs;
    rs.SetCursorLocation(adUseServer);
    rs.Open("SELECT DETALLE FROM ASIENTOS WHERE NUMERO > 2 ORDER BY NUMERO", cnn);
    QStringList textos;
    for (; !rs.Eof(); rs.MoveNext())
        textos << rs.Fields(0).Value().toString();
    EXPECT_EQ(textos, QStringList({"AA", "BB", "AA", "AA", "BB", "CC", "BB"}));
}

// This driver reports CHAR and DECIMAL as text: what a server reports is checked on the
// mapping itself.
TEST(TiposOdbc, ElDineroYLosTextosFijosDelServidorTienenSuTipo) {
    EXPECT_EQ(TipoAdoDeOdbc(SQL_CHAR, 4, 0), adChar);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_WVARCHAR, 60, 0), adVarWChar);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_DECIMAL, 19, 4), adCurrency);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_DECIMAL, 10, 4), adCurrency);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_DECIMAL, 18, 2), adNumeric);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_BIT, 1, 0), adBoolean);
    EXPECT_EQ(TipoAdoDeOdbc(SQL_TYPE_TIMESTAMP, 23, 3), adDBTimeStamp);
}

// Each kind of statement the server runs, after a complete read: with a blank, a line break,
// a comment or a comment inside another between them, the server would run both.
QVector<std::pair<QString, QString>> TextosDeDosSentencias() {
    const QStringList sentencias =
        QStringLiteral(
            "SELECT 2|(SELECT 2)|INSERT INTO ASIENTOS (TC, NUMERO) VALUES ('NC', 9)|"
            "UPDATE ASIENTOS SET DETALLE = 'x'|DELETE FROM ASIENTOS|DELETE ASIENTOS|"
            "MERGE ASIENTOS AS D USING ASIENTOS AS O ON 1 = 0 WHEN NOT MATCHED THEN DELETE;|"
            "TRUNCATE TABLE ASIENTOS|DROP TABLE ASIENTOS|CREATE TABLE COPIA (X INT)|"
            "ALTER TABLE ASIENTOS ADD X INT|EXEC('DELETE FROM ASIENTOS')|"
            "EXECUTE sp_executesql N'DELETE FROM ASIENTOS'|EXEC sp_who|DECLARE @x INT|"
            "SET NOCOUNT ON|IF 1 = 1 DELETE FROM ASIENTOS|WHILE 1 = 0 BREAK|"
            "BEGIN DELETE FROM ASIENTOS END|BEGIN TRAN|COMMIT|ROLLBACK|SAVE TRAN x|"
            "WAITFOR DELAY '01:00:00'|SHUTDOWN|SHUTDOWN WITH NOWAIT|"
            "GRANT SELECT ON ASIENTOS TO public|REVOKE SELECT ON ASIENTOS FROM public|"
            "DENY SELECT ON ASIENTOS TO public|USE master|DBCC CHECKDB|KILL 55|"
            "BACKUP DATABASE d TO DISK = 'x'|RESTORE DATABASE d FROM DISK = 'x'|"
            "BULK INSERT ASIENTOS FROM 'x'|CHECKPOINT|RECONFIGURE|PRINT 'x'|RAISERROR('x', 16, 1)|"
            "THROW 51000, 'x', 1|RETURN|GOTO fin|fin: DELETE FROM ASIENTOS|CONTINUE|OPEN c|"
            "FETCH NEXT FROM c|CLOSE c|DEALLOCATE c|READTEXT ASIENTOS.DETALLE @p 0 1|"
            "WRITETEXT ASIENTOS.DETALLE @p 'x'|SETUSER 'x'|REVERT|EXECUTE AS USER = 'dbo'|"
            "ENABLE TRIGGER t ON ASIENTOS|DISABLE TRIGGER t ON ASIENTOS|"
            "GET CONVERSATION GROUP @g FROM q|RECEIVE * FROM q|SEND ON CONVERSATION @h|"
            "END CONVERSATION @h|MOVE CONVERSATION @h TO @g|"
            "WITH C AS (SELECT 1 AS X) DELETE FROM ASIENTOS|UNKNOWN_STATEMENT x y")
            .split(u'|');
    const char* const lecturas[] = {
        "SELECT * FROM ASIENTOS", "SELECT (1)",
        "SELECT NUMERO AS N FROM ASIENTOS A WHERE DETALLE = 'x' ORDER BY 1 DESC",
        "SELECT TOP 1 DETALLE FROM [ASIENTOS] WITH (NOLOCK) GROUP BY DETALLE HAVING COUNT(*) > 0 "
        "UNION ALL SELECT 'x' FOR XML AUTO OPTION (MAXDOP 1)"};
    QVector<std::pair<QString, QString>> textos;
    for (const QString lectura : lecturas)
        for (const QString entre : {"", " ", "\r\n", "/*;*/", "/* a /* b */ ( */"})
            for (const QString& sentencia : sentencias)
                if (!entre.isEmpty() || !lectura.back().isLetterOrNumber())
                    textos.append({lectura + entre + sentencia, QString()});
    return textos;
}

// A recordset runs one query, whichever provider: anything else is refused, naming what it
// holds, before the driver or the engine sees it, and nothing in the books changes; a single
// query passes whatever it holds.
TEST_F(ProveedorOdbc, UnaLecturaEsUnaSolaConsultaEnAmbosProveedores) {
    QVector<std::pair<QString, QString>> rechazadas = {
        {"SELECT * FROM ASIENTOS\r\nDELETE FROM ASIENTOS", "sigue con «DELETE FROM ASIENTOS»"},
        {"SELECT 1; UPDATE ASIENTOS SET DETALLE = 'Ñ%41'",
         "«UPDATE ASIENTOS SET DETALLE = 'Ñ%41'»"},
        {"SELECT * FROM ASIENTOS;;", "sigue con «;»"},
        {"DELETE FROM ASIENTOS WHERE DETALLE = 'D''Angelo'", "«DELETE FROM ASIENTOS WHERE"},
        {"SELECT * INTO COPIA FROM ASIENTOS", "«SELECT * INTO COPIA FROM ASIENTOS» no lo es"},
        {"WITH C AS (SELECT 1 AS X) DELETE FROM ASIENTOS", "en «DELETE FROM ASIENTOS»"},
        {"SELECT * FROM ASIENTOS WHERE", "acaba antes de completarla"},
        {"  ", "no tiene ninguna"},
        {"SELECT 'sin cerrar", "no se puede leer"},
        {"SELECT * FROM ASIENTOS /* a /* b */ ( */ ; DELETE FROM ASIENTOS", "«/* a /* b */»"},
        {"SELECT * FROM ASIENTOS /* /* */ ( */ DELETE FROM ASIENTOS", "«/* /* */»"},
        {"/* /* */ DELETE FROM ASIENTOS -- */ SELECT 1", "no se lee igual"},
        {"SELECT 1 /* /* */ -- */ ; DELETE FROM ASIENTOS", "no se lee igual"},
        {"SELECT 1e5SHUTDOWN", "«1e5SHUTDOWN»"},
        {"SELECT 0xFFSHUTDOWN", "«0xFFSHUTDOWN»"},
        {"SELECT $1SHUTDOWN", "«$1SHUTDOWN»"},
        {QString("SELECT 1 -- x") + QChar(0x2028) + "SHUTDOWN", "no se lee igual"},
        {"SELECT * FROM OPENQUERY(S, 'DELETE FROM ASIENTOS')", "«OPENQUERY» haría ejecutar"},
        {"SELECT 1 WHERE 1 IN (SELECT 1 FROM openrowset('x', 'y', 'z'))", "«openrowset»"}};
    rechazadas += TextosDeDosSentencias();
    // Single queries in the server's dialect, whatever their literals, names and comments hold.
    const QStringList aceptadas =
        QStringLiteral(
            "SELECT 'a;b' AS [x;y], \"c;d\" FROM ASIENTOS /* ; DELETE FROM ASIENTOS */ -- ; DROP "
            "TABLE ASIENTOS\n|"
            "SELECT 1 /* x */ ;  -- fin\r\n  |"
            "SELECT DETALLE FROM ASIENTOS WHERE DETALLE IN ('DELETE', N'UPDATE ASIENTOS', 'x''; "
            "DROP TABLE ASIENTOS --')|"
            "SELECT A.NUMERO FROM ASIENTOS AS A WITH (NOLOCK) INNER JOIN ASIENTOS B WITH "
            "(NOLOCK) ON B.TC = A.TC, ASIENTOS C (NOLOCK)|"
            "WITH C1 AS (SELECT NUMERO FROM ASIENTOS), C2 (N) AS (SELECT NUMERO FROM C1) SELECT "
            "N FROM C2 ORDER BY N|"
            "SELECT DISTINCT TOP (5) PERCENT WITH TIES NUMERO, CASE WHEN IMPORTE > 0 THEN 'D' "
            "ELSE 'H' END AS LADO, CASE TC WHEN 'NC' THEN 1 END FROM ASIENTOS ORDER BY NUMERO "
            "DESC|"
            "(SELECT 1 AS X) UNION ALL (SELECT TOP 1 2 ORDER BY 1) EXCEPT SELECT 3 INTERSECT "
            "SELECT 4 ORDER BY 1 OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY|"
            "SELECT COUNT(*), SUM(IMPORTE) OVER (PARTITION BY TC), STRING_AGG(DETALLE, ',') "
            "WITHIN GROUP (ORDER BY DETALLE) FROM ASIENTOS GROUP BY TC, IMPORTE HAVING COUNT(*) "
            "> 1 OPTION (MAXDOP 1)|"
            "SELECT T.NUMERO FROM dbo.ASIENTOS T LEFT OUTER JOIN BASE..OTRA O ON O.X = T.NUMERO "
            "CROSS APPLY F(T.NUMERO) AS G WHERE NOT EXISTS (SELECT 1) AND T.DETALLE NOT LIKE "
            "'%a' ESCAPE '\\' AND T.FECHA IS NOT NULL AND T.NUMERO NOT BETWEEN -1 AND +2|"
            "SELECT LEFT(DETALLE, 2) COLLATE Modern_Spanish_CI_AS AS D, CONVERT(VARCHAR(10), "
            "FECHA, 103) F, CURRENT_TIMESTAMP, @@ROWCOUNT, X.value('(/a)[1]', 'int') FROM "
            "ASIENTOS FOR XML PATH ('fila'), ROOT ('filas'), ELEMENTS XSINIL|"
            "SELECT T.*, 'Ñ%41' + N'O''Brien' AS \"Ñandú\", -1.5 * 2 % 3 FROM (SELECT NUMERO "
            "FROM ASIENTOS) AS T (N) WHERE T.N IN (1, 2)")
            .split(u'|');
    for (const QString& sql : aceptadas) {
        Errors errores;
        EXPECT_TRUE(EsUnaConsulta(sql, errores)) << sql;
    }
    for (const QString& cadena : {Cadena(), "Driver=SQLite3;Database=" + Archivo() + ";"}) {
        cnn.Close();
        cnn.Open(cadena);
        const QStringList antes = Filas("SELECT * FROM ASIENTOS ORDER BY NUMERO");
        for (const auto& [sql, nombra] : rechazadas)
            for (const int ubicacion : {adUseClient, adUseServer}) {
                Recordset rs;
                rs.SetCursorLocation(ubicacion);
                EXPECT_EQ(NumeroDeError([&] { rs.Open(sql, cnn); }), DB_E_ERRORSINCOMMAND_) << sql;
                ASSERT_EQ(cnn.Errors().Count(), 1) << sql;
                EXPECT_TRUE(cnn.Errors().Item(0).Description.startsWith("No se ejecutó nada") &&
                            cnn.Errors().Item(0).Description.contains(nombra))
                    << sql << "\n"
                    << cnn.Errors().Item(0).Description;
            }
        EXPECT_EQ(Filas("SELECT * FROM ASIENTOS ORDER BY NUMERO"), antes) << cadena;
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM sqlite_master WHERE name = 'COPIA'"),
                  QStringList{"0"});
        for (const char* sql : {"SELECT NUMERO FROM ASIENTOS WHERE DETALLE = 'x\nDELETE FROM "
                                "ASIENTOS' -- DROP TABLE ASIENTOS",
                                "SELECT NUMERO FROM ASIENTOS UNION SELECT 3;",
                                "WITH C AS (SELECT NUMERO FROM ASIENTOS) SELECT * FROM C"})
            EXPECT_EQ(NumeroDeError([&] { Filas(sql); }), 0)
                << sql << (cnn.Errors().Count() ? cnn.Errors().Item(0).Description : "");
    }
}

TEST_F(ProveedorOdbc, UnaSentenciaErroneaDejaElErrorDelServidorSinLanzar) {
    long afectados = -1;
    EXPECT_NO_THROW(cnn.Execute("UPDATE NO_EXISTE SET X = 1", &afectados));
    ASSERT_GT(cnn.Errors().Count(), 0);
    EXPECT_NE(cnn.Errors().Item(0).NativeError, 0);
    EXPECT_EQ(cnn.Errors().Item(0).SQLState.size(), 5);
    EXPECT_TRUE(cnn.Errors().Item(0).Description.contains("NO_EXISTE"));
    EXPECT_EQ(afectados, 0);
    cnn.Execute("UPDATE ASIENTOS SET DETALLE = 'x'", &afectados);
    EXPECT_EQ(cnn.Errors().Count(), 0);
    EXPECT_EQ(afectados, 2);
}

TEST_F(ProveedorOdbc, LaTransaccionDeTextoSeDeshaceTrasUnFalloEnLaMismaConexion) {
    Ejecutar("BEGIN TRANSACTION");
    Ejecutar("INSERT INTO ASIENTOS (TC, NUMERO) VALUES ('NC', 3)");
    cnn.Execute("INSERT INTO ASIENTOS (TC, NUMERO) VALUES ('NC', 1)");
    EXPECT_GT(cnn.Errors().Count(), 0);
    EXPECT_EQ(Contar(), 3);
    Ejecutar("ROLLBACK");
    EXPECT_EQ(Contar(), 2);

    cnn.BeginTrans();
    Ejecutar("DELETE FROM ASIENTOS");
    cnn.RollbackTrans();
    EXPECT_EQ(Contar(), 2);
}

// Rows are found again by all their values (no key here), a Null one included; one that
// stands for two changes nothing, and the caller's transaction outlives the refusal.
TEST_F(ProveedorOdbc, UnaFilaLeidaSeReescribeSoloSiEsUnaConOSinTransaccion) {
    Ejecutar("CREATE TABLE NOTAS (TC CHAR(4), NUMERO INTEGER, DETALLE VARCHAR(60))");
    Ejecutar("INSERT INTO NOTAS VALUES ('NC', 1, NULL), ('NC', 2, 'doble'), ('NC', 2, 'doble')");
    const QStringList antes = Filas("SELECT * FROM NOTAS ORDER BY NUMERO, DETALLE");
    enum { Ninguna, DeTexto, BeginTrans };
    for (int transaccion : {DeTexto, BeginTrans, Ninguna}) {
        if (transaccion == DeTexto)
            Ejecutar("BEGIN TRANSACTION");
        if (transaccion == BeginTrans)
            cnn.BeginTrans();
        Recordset rs;
        rs.Open("SELECT * FROM NOTAS ORDER BY NUMERO", cnn, adOpenKeyset, adLockOptimistic);
        rs.AddNew();
        rs.Fields("TC") = "NC";
        rs.Fields("NUMERO") = 3;
        rs.Fields("DETALLE") = "D'Angelo";
        rs.Update();
        rs.MoveFirst();
        rs.Fields("DETALLE") = "leída";
        rs.Update();
        rs.MoveNext();
        rs.Fields("DETALLE") = "una de dos";
        EXPECT_EQ(NumeroDeError([&] { rs.Update(); }), -2147217864) << transaccion;
        rs.CancelUpdate();
        rs.Close();
        const QStringList despues = {"NC|1|leída", "NC|2|doble", "NC|2|doble", "NC|3|D'Angelo"};
        EXPECT_EQ(Filas("SELECT * FROM NOTAS ORDER BY NUMERO, DETALLE"), despues) << transaccion;
        if (transaccion == DeTexto)
            Ejecutar("ROLLBACK TRANSACTION");
        if (transaccion == BeginTrans)
            cnn.RollbackTrans();
        EXPECT_EQ(Filas("SELECT * FROM NOTAS ORDER BY NUMERO, DETALLE"),
                  transaccion == Ninguna ? despues : antes)
            << transaccion;
    }
}

// A server reads a date text by its session's date format: written-back dates go bound as
// dates. This driver stores a bound date with its fraction of a second, a text as it came.
TEST_F(ProveedorOdbc, LasFechasReescritasVanComoFechasNoComoTexto) {
    Recordset rs;
    rs.Open("SELECT * FROM ASIENTOS ORDER BY NUMERO", cnn, adOpenKeyset, adLockOptimistic);
    rs.MoveNext();
    rs.Fields("FECHA") = "04/03/2026";
    rs.Update();
    rs.AddNew();
    rs.Fields("TC") = "NC";
    rs.Fields("NUMERO") = 3;
    rs.Fields("FECHA") = QDate(2026, 3, 13);
    rs.Update();
    rs.Close();
    EXPECT_EQ(Filas("SELECT '#' || FECHA FROM ASIENTOS WHERE NUMERO > 1 ORDER BY NUMERO"),
              QStringList({"#2026-03-04 00:00:00.000", "#2026-03-13 00:00:00.000"}));
}

TEST_F(ProveedorOdbc, ElEsquemaSaleDeLasFuncionesDeCatalogo) {
    Recordset rs;
    cnn.OpenSchema(adSchemaTables, rs, {QVariant(), QVariant(), "ASIENTOS"});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("TABLE_TYPE").Value().toString(), "TABLE");
    cnn.OpenSchema(adSchemaColumns, rs, {QVariant(), QVariant(), "ASIENTOS", "NUMERO"});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("ORDINAL_POSITION").Value().toInt(), 2);
    EXPECT_EQ(rs.Fields("DATA_TYPE").Value().toInt(), adInteger);
    EXPECT_FALSE(rs.Fields("IS_NULLABLE").Value().toBool());
    EXPECT_EQ(cnn.ClavePrimaria("ASIENTOS"), QStringList({"TC", "NUMERO"}));
}

TEST_F(ProveedorOdbc, UnServidorQueNoRespondeDaElErrorDelProveedorEnSeguida) {
    Connection otra;
    QElapsedTimer reloj;
    reloj.start();
    for (const QString& cadena :
         {QString("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =X;UId=u;Pwd=p;"),
          QString("Provider=OraOLEDB.Oracle.1;Data Source=NO_CONFIGURADO;User Id=u;Password=p;")}) {
        try {
            otra.Open(cadena);
            ADD_FAILURE() << cadena.toStdString();
        } catch (const ErrorEjecucion&) {
            ASSERT_GT(otra.Errors().Count(), 0);
            EXPECT_TRUE(otra.Errors().Item(0).Description.startsWith(
                "No se puede conectar con el servidor"))
                << otra.Errors().Item(0).Description.toStdString();
        }
    }
    EXPECT_LT(reloj.elapsed(), 10000);
}

// FreeTDS given no protocol version never stops trying a server that takes the connection
// and stays silent; the connection timeout bounds the open.
TEST_F(ProveedorOdbc, UnServidorMudoNoDetieneElArranqueMasQueElTiempoDeConexion) {
    ServidorMudo mudo;
    Connection otra;
    otra.SetConnectionTimeout(2);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_NE(NumeroDeError([&] {
                  otra.Open(QString("PROVIDER=SQLOLEDB;Server=127.0.0.1,%1;Database =X;UId=u;"
                                    "Pwd=p;")
                                .arg(mudo.Puerto()));
              }),
              0);
    EXPECT_LT(reloj.elapsed(), 6000);
    ASSERT_GT(otra.Errors().Count(), 0);
    EXPECT_TRUE(otra.Errors().Item(0).Description.startsWith(
        "No se puede conectar con el servidor '127.0.0.1,"));
}

// The driver's own strings, naming FreeTDS directly or through a data source without a
// protocol version, are bounded too. The open runs aside so that a hang fails the test
// instead of stopping it.
TEST(FreeTdsSinVersion, UnServidorMudoNoDetieneNingunaCadenaMasQueElTiempoDeConexion) {
    ServidorMudo mudo;
    QTemporaryDir dir;
    OrigenesDeDatos origenes(
        dir.filePath("odbc.ini"),
        QString("[MUDO]\nDriver=FreeTDS\nServer=127.0.0.1\nPort=%1\n").arg(mudo.Puerto()));
    for (const QString& cadena :
         {QString("Driver={FreeTDS};Server=127.0.0.1;Port=%1;UID=u;PWD=p;").arg(mudo.Puerto()),
          QString("DSN=MUDO;UID=u;PWD=p")}) {
        auto fin = std::make_shared<std::promise<bool>>();
        std::future<bool> abierta = fin->get_future();
        std::thread([cadena, fin] {
            Connection otra;
            otra.SetConnectionTimeout(2);
            fin->set_value(NumeroDeError([&] { otra.Open(cadena); }) == 0);
        }).detach();
        ASSERT_EQ(abierta.wait_for(std::chrono::seconds(12)), std::future_status::ready)
            << cadena.toStdString();
        EXPECT_FALSE(abierta.get()) << cadena.toStdString();
    }
}

// A data source on FreeTDS that sets no protocol version is given one; its own stays.
TEST(CadenaOdbcSqlServer, UnOrigenDeFreeTdsSinVersionRecibeUna) {
    QTemporaryDir dir;
    OrigenesDeDatos origenes(dir.filePath("odbc.ini"),
                             "[SIN_VERSION]\nDriver=FreeTDS\nServer=127.0.0.1\n"
                             "[CON_VERSION]\nDriver=FreeTDS\nTDS_Version=7.3\n"
                             "[OTRO_MOTOR]\nDriver=SQLite3\n");
    int espera = 15;
    const QString resto = ";Database =E;UId=u;Pwd=p;Encrypt=yes;";
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=SIN_VERSION" + resto, espera),
              "DSN=SIN_VERSION;DATABASE=E;UID=u;PWD=p;Encrypt=yes;TDS_Version=7.4;"
              "Encryption=require;");
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=CON_VERSION" + resto, espera),
              "DSN=CON_VERSION;DATABASE=E;UID=u;PWD=p;Encrypt=yes;Encryption=require;");
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=OTRO_MOTOR" + resto, espera),
              "DSN=OTRO_MOTOR;UID=u;PWD=p;Encrypt=yes;");
}

// A value in braces is read back exactly and handed on quoted: nothing inside it is a
// setting of its own, on a data source as on a server reached directly.
TEST(CadenaOdbcSqlServer, LosValoresEntreLlavesLleganTalCual) {
    QTemporaryDir dir;
    OrigenesDeDatos origenes(dir.filePath("odbc.ini"),
                             "[ORIGEN]\nDriver=FreeTDS\nTDS_Version=7.3\n");
    int espera = 15;
    const QString resto = ";Database ={E;F};UId= { u };Pwd={x;Server=otro};Connect Timeout=3;";
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=ORIGEN" + resto, espera),
              "DSN=ORIGEN;DATABASE={E;F};UID={ u };PWD={x;Server=otro};");
    EXPECT_EQ(espera, 3);
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=ORIGEN;UId={a}}b};", espera), "");
    EXPECT_EQ(CadenaOdbcSqlServer("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Pwd={a=b;Server=x", espera),
              "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=;UID=;PWD={a=b;Server=x};"
              "TDS_Version=7.4;ClientCharset=UTF-8;");
}

} // namespace
