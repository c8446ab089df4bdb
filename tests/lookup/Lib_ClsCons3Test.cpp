/*
 * Tests the Lib_ClsCons3 lookup. Its static helpers, which build SELECT statements from a mask
 * record, from a table's columns or from the caller's text, are checked with table-driven
 * parameterized cases. The ConsultaDemo fixture then drives ConsultaSearch, CheckOpciones and
 * MenuOpciones against the demo company. Each fixture test queues, with EnLista or
 * guion.AccionesModales, the action that works the window before making the call that opens it. It
 * then reads what the shared instance left in ValorDevuelto, Valores, CampoDevuelto and Checks,
 * along with the messages and modal windows recorded in guion.
 */
#include "lookup/Lib_ClsCons3.h"

#include "DemoConsultas.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/ModeloConsulta.h"
#include "platform/ado/ConsultaUnica.h"
#include "platform/controls/ColeccionNodos.h"
#include "platform/controls/Node.h"
#include "platform/controls/TreeView.h"
#include "platform/forms/Twips.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

namespace {

// SentenciaMascara gets the unpacked copy, not m, so it must cope with padded fields. The second
// case adds a NUL and a 0xFF after the table name, and the expected statement drops them while
// keeping the lower case.
MascaraConsulta Mascara(const QString& tabla, const QString& campos, const QString& filtro = {}) {
    MascaraConsulta m;
    m.Tabla = tabla;
    m.Campos = campos;
    m.Filtro = filtro;
    // As read back from the file: every field at its full width.
    return MascaraConsulta::Desempaquetar(m.Empaquetar());
}

// Each row gives the SentenciaMascara inputs and what it should return. nombre becomes the test
// name through the lambda at the end of the instantiation, so it must be unique and made only of
// letters, digits or underscores.
struct CasoMascara {
    const char* nombre;
    // where is the caller's condition and is passed through unchanged; filtro is the mask record's
    // own condition.
    QString tabla, campos, filtro, campoBusqueda, where;
    QString sentencia;    // empty: the mask has to be configured first
    QString campoDespues; // CampoBusqueda as the caller's variable keeps it
};

class SentenciaMascara : public ::testing::TestWithParam<CasoMascara> {};

// Every case uses a row limit of 1000. campo goes in by reference because SentenciaMascara may
// replace the caller's search column.
TEST_P(SentenciaMascara, ArmaLaSentenciaDelRegistro) {
    const CasoMascara& c = GetParam();
    QString campo = c.campoBusqueda;
    const std::optional<QString> sentencia =
        Lib_ClsCons3::SentenciaMascara(Mascara(c.tabla, c.campos, c.filtro), 1000, campo, c.where);
    // The streamed *sentencia is only evaluated when the expectation fails, that is when a value
    // came back, so it prints the statement that should not have been built.
    if (c.sentencia.isEmpty())
        EXPECT_FALSE(sentencia.has_value()) << *sentencia;
    else
        EXPECT_EQ(sentencia.value_or("(ninguna)"), c.sentencia);
    // campo is checked in the refused cases too: a refused mask leaves an empty caller column
    // empty.
    EXPECT_EQ(campo, c.campoDespues);
}

// With no caller column, the first mask field becomes the search column (RAZON_SOCIAL); a caller
// column wins and sets ORDER BY. The mask filter replaces the caller's where, as " (x=1) " is
// dropped. Without a filter, VT_CLIENTES and vt_proveedores get Dada_De_Baja = 0, V_MA_ARTICULOS
// is read from VT_MA_ARTICULOS with SUSPENDIDO = 0, and TA_BANCOS gets no WHERE; a caller where
// replaces that default. A single field with no column, or "||" with none, gives nullopt; an empty
// field list gives *.
INSTANTIATE_TEST_SUITE_P(
    Casos, SentenciaMascara,
    ::testing::Values(
        CasoMascara{"Clientes", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|", "", "", "",
                    "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE "
                    "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
                    "RAZON_SOCIAL"},
        CasoMascara{"ProveedoresConRellenoYMinusculas",
                    QString("vt_proveedores") + QChar(0) + QChar(0xFF), "|RAZON_SOCIAL|CODIGO|", "",
                    "", "",
                    "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM vt_proveedores WHERE Dada_De_Baja = "
                    "0 ORDER BY RAZON_SOCIAL",
                    "RAZON_SOCIAL"},
        CasoMascara{"ClientesConWhereDelLlamador", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|", "",
                    "CODIGO", " (LOCALIDAD = 'Trelew') ",
                    "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES WHERE  (LOCALIDAD = "
                    "'Trelew')  ORDER BY CODIGO",
                    "CODIGO"},
        CasoMascara{"FiltroDelRegistroManda", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", "TITULO = 0",
                    "", " (x=1) ",
                    "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS WHERE TITULO = 0 ORDER "
                    "BY DESCRIPCION",
                    "DESCRIPCION"},
        CasoMascara{"Articulos", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|", "", "", "",
                    "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE "
                    "SUSPENDIDO = 0 ORDER BY DESCRIPCION",
                    "DESCRIPCION"},
        CasoMascara{"UnaColumnaSinCampoPideConfigurar", "TA_BANCOS", "|DESCRIPCION|", "", "", "",
                    "", ""},
        CasoMascara{"UnaColumnaConCampo", "TA_BANCOS", "|DESCRIPCION|", "", "DESCRIPCION", "",
                    "SELECT TOP 1000 DESCRIPCION FROM TA_BANCOS ORDER BY DESCRIPCION",
                    "DESCRIPCION"},
        CasoMascara{"SinColumnasLeeTodas", "TA_BANCOS", "", "", "IDBANCO", "",
                    "SELECT TOP 1000 * FROM TA_BANCOS ORDER BY IDBANCO", "IDBANCO"},
        CasoMascara{"SinColumnasNiCampoPideConfigurar", "TA_BANCOS", "||", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// columnas stands for a table's columns in table order; campos is the field list expected back.
struct CasoAutomatico {
    const char* nombre;
    QStringList columnas;
    QString campoBusqueda;
    QString campos;
    QString campoDespues;
};

class CamposAutomaticos : public ::testing::TestWithParam<CasoAutomatico> {};

// Fields come back from the last column to the first, and campo may be replaced by the chosen
// search column.
TEST_P(CamposAutomaticos, ListaLasColumnasDeLaTablaAlReves) {
    const CasoAutomatico& c = GetParam();
    QString campo = c.campoBusqueda;
    EXPECT_EQ(Lib_ClsCons3::CamposAutomaticos(c.columnas, campo), c.campos);
    EXPECT_EQ(campo, c.campoDespues);
}

// ID and the FECHAHORA_GRABACION and fechahora_modificacion columns are left out. An empty or
// foreign caller column is replaced by a descriptive column: NOMBRE, or DETALLE over descripcion,
// the later one in table order. Failing that it is replaced by the first column, C1. When no
// usable column is left the list is " * " with its spaces, and the caller's column (CODIGO, or
// empty) stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposAutomaticos,
    ::testing::Values(
        CasoAutomatico{"SinDescripcion", {"C1", "C2", "C3"}, "", "C3,C2,C1", "C1"},
        CasoAutomatico{"ControlFueraYNombreComoCampo",
                       {"ID", "CODIGO", "NOMBRE", "FECHAHORA_GRABACION", "SALDO"},
                       "OTRO",
                       "SALDO,NOMBRE,CODIGO",
                       "NOMBRE"},
        CasoAutomatico{"GanaLaUltimaDescriptiva",
                       {"CODIGO", "descripcion", "DETALLE", "fechahora_modificacion"},
                       "",
                       "DETALLE,descripcion,CODIGO",
                       "DETALLE"},
        CasoAutomatico{"TodasDeControl", {"ID", "FECHAHORA_GRABACION"}, "CODIGO", " * ", "CODIGO"},
        CasoAutomatico{"TablaIlegible", {}, "", " * ", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Arguments are table, fields, row limit, search column and where. The where is inserted verbatim,
// so ArmarWhere's padding shows up as double spaces. A blank column " " and a blank where "  "
// give neither clause, and the spaced " * " carries into the result.
TEST(SentenciaAutomatica, OrdenSoloCuandoHayCampo) {
    EXPECT_EQ(Lib_ClsCons3::SentenciaAutomatica("T", "SALDO,NOMBRE", 250, "NOMBRE", " (x=1) "),
              "SELECT TOP 250 SALDO,NOMBRE FROM T WHERE  (x=1)  ORDER BY NOMBRE");
    EXPECT_EQ(Lib_ClsCons3::SentenciaAutomatica("T", "A", 1000, "A", ""),
              "SELECT TOP 1000 A FROM T ORDER BY A");
    // Nothing to order by: no dangling ORDER BY.
    EXPECT_EQ(Lib_ClsCons3::SentenciaAutomatica("T", " * ", 1000, " ", "  "),
              "SELECT TOP 1000  *  FROM T ");
}

// A condition is wrapped as " (" + text + ") " unless it begins with "(" itself. " (a=1)" begins
// with a space, so it is wrapped again. A bare word, blanks or an empty string come back
// unchanged.
TEST(ArmarWhere, UnaCondicionSueltaVaEntreParentesis) {
    const std::pair<QString, QString> casos[] = {
        {"x=1", " (x=1) "},
        {" CHARINDEX(HABILITADOPARA,'NCPE',1)>0", " ( CHARINDEX(HABILITADOPARA,'NCPE',1)>0) "},
        {"(a=1) or (b=2)", "(a=1) or (b=2)"},
        {" (a=1)", " ( (a=1)) "},
        {"x", "x"},
        {"  x ", "  x "},
        {"", ""},
    };
    // The input is streamed so a failure names the case.
    for (const auto& [where, esperado] : casos)
        EXPECT_EQ(Lib_ClsCons3::ArmarWhere(where), esperado) << where;
}

// A blank, empty, zero or non-numeric setting falls back to 1000. A leading space is ignored and a
// fraction is rounded, so " 12.6" gives 13.
TEST(LimiteFilas, CeroVacioOIlegibleDanMil) {
    const std::pair<QString, int> casos[] = {{"0", 1000},   {" ", 1000},  {"", 1000},
                                             {"abc", 1000}, {"250", 250}, {" 12.6", 13}};
    for (const auto& [valor, limite] : casos)
        EXPECT_EQ(Lib_ClsCons3::LimiteFilas(valor), limite) << valor;
}

// Keywords match as whole words in any case, even straight after "(". SELECCIONES inside a name
// does not count, and ORDER and BY may be split by any whitespace, newlines included.
// Single-quoted literals and [bracketed] names are skipped, and a doubled quote inside a literal
// does not end it, so the ORDER BY after 'it''s' is found.
TEST(PalabrasClave, SoloPalabrasEnteras) {
    EXPECT_TRUE(Lib_ClsCons3::EsSentencia("select * from MA_CUENTAS"));
    EXPECT_TRUE(Lib_ClsCons3::EsSentencia("(SELECT a FROM b)"));
    EXPECT_FALSE(Lib_ClsCons3::EsSentencia("MA_CUENTAS"));
    EXPECT_FALSE(Lib_ClsCons3::EsSentencia("V_TA_SELECCIONES"));
    EXPECT_TRUE(Lib_ClsCons3::TieneOrden("SELECT a FROM b order by a"));
    EXPECT_TRUE(Lib_ClsCons3::TieneOrden("SELECT a FROM b ORDER\n  BY a"));
    EXPECT_FALSE(Lib_ClsCons3::TieneOrden("SELECT BORDER BYTES FROM b"));
    EXPECT_FALSE(Lib_ClsCons3::TieneOrden("SELECT a FROM b WHERE c = 'x' "));
    // Inside literals and bracketed names they are no keywords.
    EXPECT_FALSE(Lib_ClsCons3::EsSentencia("[Select]"));
    EXPECT_FALSE(Lib_ClsCons3::EsSentencia("V_TA_BANCOS WHERE DESCRIPCION = 'select'"));
    EXPECT_FALSE(Lib_ClsCons3::TieneOrden("SELECT a FROM b WHERE c = 'x order by y'"));
    EXPECT_FALSE(Lib_ClsCons3::TieneOrden("SELECT [order by] FROM b"));
    EXPECT_TRUE(Lib_ClsCons3::TieneOrden("SELECT a FROM b WHERE c = 'it''s' ORDER BY a"));
}

// v_ma_articulos in any case, including a column qualifier, becomes VT_MA_ARTICULOS; the view
// itself and other tables are left untouched.
TEST(SentenciaCompleta, ArticulosSeLeenDeSuVista) {
    EXPECT_EQ(Lib_ClsCons3::SentenciaCompleta(
                  "select v_ma_articulos.IDARTICULO from v_ma_articulos where STOCK > 0"),
              "select VT_MA_ARTICULOS.IDARTICULO from VT_MA_ARTICULOS where STOCK > 0");
    EXPECT_EQ(Lib_ClsCons3::SentenciaCompleta("SELECT * FROM VT_MA_ARTICULOS"),
              "SELECT * FROM VT_MA_ARTICULOS");
    EXPECT_EQ(Lib_ClsCons3::SentenciaCompleta("SELECT CODIGO FROM MA_CUENTAS"),
              "SELECT CODIGO FROM MA_CUENTAS");
}

// ---- Lookups on the demo company ----------------------------------------------------------

struct CasoForma {
    // sql is ConsultaSearch's first argument, a table name or a whole statement; sentenciaOpcional
    // is a ready statement passed as its sixth argument.
    const char* nombre;
    QString sql, where, sentenciaOpcional;
    QString sentencia; // as the list window received it
    // This is the search column ConsultaSearch writes back through its fourth argument.
    QString campoBusqueda;
    // preparar runs on the fixture before the lookup to change data or settings, and may be null.
    std::function<void(ConsultaDemo&)> preparar;
};

class FormasDeSentencia : public ConsultaDemo, public ::testing::WithParamInterface<CasoForma> {
public:
    // preparar only receives a ConsultaDemo&. It casts to this class to run SQL, which holds
    // because gtest builds the fixture as a FormasDeSentencia.
    void Ejecutar(const QString& sql) { BaseDePrueba::Ejecutar(sql); }
};

// Every way of building the statement gives one the database runs and that lists rows.
TEST_P(FormasDeSentencia, LaListaLaEjecutaSobreLaDemo) {
    const CasoForma& c = GetParam();
    if (c.preparar)
        c.preparar(*this);
    QString sentencia;
    bool ordenPropio = true;
    // These start at values the checks reject (an empty statement, -1 rows), so a list callback
    // that never runs makes the test fail.
    int filas = -1;
    // The callback reads the statement and row count, then cancels, so only the written-back
    // search column and the statement are checked.
    EnLista([&](Lib_FrmCons3& lista) {
        sentencia = lista.SQLInicial();
        // OrdenarPorLwv off means the statement brings its own ORDER BY. The check below ties this
        // to TieneOrden on the expected statement.
        ordenPropio = !lista.OrdenarPorLwv;
        filas = lista.Modelo().Filas();
        lista.CmdCancelar_Click();
    });
    QString campo;
    QString where = c.where;
    // Arguments: table or statement, no returned collection, no initial search text, the search
    // column and where by pointer, then the ready statement.
    Consultas().ConsultaSearch(c.sql, nullptr, {}, &campo, &where, c.sentenciaOpcional);
    // The list receives the statement with one leading space.
    EXPECT_EQ(sentencia, " " + c.sentencia);
    EXPECT_EQ(ordenPropio, Lib_ClsCons3::TieneOrden(c.sentencia));
    EXPECT_GT(filas, 0);
    EXPECT_EQ(campo, c.campoBusqueda);
    // Any message shown to the operator fails the case: every way of building the statement must
    // list without a warning.
    for (const auto& m : guion.Mensajes)
        ADD_FAILURE() << m.Texto;
}

// The caller's where goes through ArmarWhere. MA_CUENTAS and V_TA_MOTIVOCPRA have their columns
// listed in reverse. A ready statement is used as given and leaves the column empty. A full SELECT
// passed as the table keeps its own ORDER BY, gets no TOP, and is read from VT_MA_ARTICULOS. With
// masks switched off, or their file removed, the columns come from the table itself. Depositos
// returns IDDEPOSITO in upper case while the columns keep the table's spelling.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormasDeSentencia,
    ::testing::Values(
        CasoForma{"Mascara", "VT_CLIENTES", "", "",
                  "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE "
                  "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
                  "RAZON_SOCIAL", nullptr},
        CasoForma{"MascaraDeArticulos", "v_ma_articulos", "", "",
                  "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE "
                  "SUSPENDIDO = 0 ORDER BY DESCRIPCION",
                  "DESCRIPCION", nullptr},
        CasoForma{"MascaraConFiltroDelLlamador", "VT_PROVEEDORES", "LOCALIDAD <> 'Rosario'", "",
                  "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES WHERE  (LOCALIDAD <> "
                  "'Rosario')  ORDER BY RAZON_SOCIAL",
                  "RAZON_SOCIAL", nullptr},
        CasoForma{"Automatica", "MA_CUENTAS", "TITULO = 0", "",
                  "SELECT TOP 1000 USACCOSTOS,CC_DIST,TIPOVISTA,MEDIODEPAGO,TITULO,DESCRIPCION,"
                  "CODIGOOPCIONAL,CODIGO FROM MA_CUENTAS WHERE  (TITULO = 0)  ORDER BY DESCRIPCION",
                  "DESCRIPCION", nullptr},
        CasoForma{"AutomaticaDelMotivo", "V_TA_MOTIVOCPRA", " CHARINDEX(HABILITADOPARA,'NCPE',1)>0",
                  "",
                  "SELECT TOP 1000 HABILITADOPARA,DESCRIPCION,IDMOTIVOCPRA FROM V_TA_MOTIVOCPRA "
                  "WHERE  ( CHARINDEX(HABILITADOPARA,'NCPE',1)>0)  ORDER BY DESCRIPCION",
                  "DESCRIPCION", nullptr},
        CasoForma{"Depositos", "V_TA_DEPOSITO", "", "",
                  "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER "
                  "BY IDDEPOSITO",
                  "IDDEPOSITO", nullptr},
        CasoForma{"Preparada", "V_TA_Bancos", "", "select DESCRIPCION,IDBanco from V_TA_Bancos ",
                  "select DESCRIPCION,IDBanco from V_TA_Bancos ", "", nullptr},
        CasoForma{"SentenciaEntera",
                  "SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS "
                  "ORDER BY IDARTICULO",
                  "", "", "SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS ORDER BY IDARTICULO",
                  "", nullptr},
        CasoForma{"LimiteConfigurado", "V_TA_DEPOSITO", "", "",
                  "SELECT TOP 250 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO ORDER "
                  "BY IDDEPOSITO",
                  "IDDEPOSITO",
                  [](ConsultaDemo& t) {
                      // This TOPCONSART row is what turns TOP 1000 into TOP 250 in the expected
                      // statement.
                      static_cast<FormasDeSentencia&>(t).Ejecutar(
                          "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux, Grupo, "
                          "PoliticaNegocio) VALUES ('TOPCONSART', '250', '', 'GENERAL', 0)");
                  }},
        CasoForma{"SinMascarasAutomatica", "VT_PROVEEDORES", "", "",
                  "SELECT TOP 1000 DADA_DE_BAJA,CONTACTO,TELEFONO,CODIGOPOSTAL,LOCALIDAD,"
                  "DOMICILIO,CONDIVA,CUIT,CODIGOOPCIONAL,RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES "
                  "ORDER BY CODIGO",
                  "CODIGO",
                  [](ConsultaDemo&) { Lib_ClsCons3::Instancia().gUsarMascarasConsultas = false; }},
        CasoForma{
            "SinArchivoDeMascarasAutomatica", "V_TA_BANCOS", "", "",
            "SELECT TOP 1000 DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION",
            "DESCRIPCION",
            [](ConsultaDemo&) { QFile::remove(Lib_ClsCons3::Instancia().gRutaMascaraConsultas); }},
        CasoForma{"SoloColumnasDeControlSinOrden", "T_SOLO_ID", "", "",
                  "SELECT TOP 1000  *  FROM T_SOLO_ID ", "",
                  [](ConsultaDemo& t) {
                      auto& f = static_cast<FormasDeSentencia&>(t);
                      // Only control columns, so the statement falls back to " * " with no ORDER
                      // BY and an empty search column.
                      f.Ejecutar(
                          "CREATE TABLE T_SOLO_ID (ID INTEGER, FECHAHORA_GRABACION DATETIME)");
                      // One row is needed so the list shows more than zero rows.
                      f.Ejecutar("INSERT INTO T_SOLO_ID (ID) VALUES (1)");
                  }}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The shared instance was there before start-up opened the session; it takes the masks file
// start-up chose the first time it is used after that.
TEST_F(ConsultaDemo, TomaDelInicioElArchivoDeMascaras) {
    EXPECT_TRUE(Consultas().gUsarMascarasConsultas);
    // Both paths are normalized, so separators and redundant segments don't decide the comparison.
    EXPECT_EQ(QDir::cleanPath(Consultas().gRutaMascaraConsultas),
              QDir::cleanPath(EnPrograma("consultas.sve")));
}

TEST_F(ConsultaDemo, AceptarDevuelveLaColumnaPedidaYVaciaCampoDevuelto) {
    Lib_ClsCons3& c = Consultas();
    // Coleccion is a shared_ptr<QStringList>. pedida keeps a second handle to the same list, so
    // the test can see both that devueltos was reset to null and that the list it pointed to was
    // emptied.
    Coleccion devueltos = std::make_shared<QStringList>(QStringList{"DESCRIPCION", "CODIGO"});
    const Coleccion pedida = devueltos;
    // The lower-case caption reaches the list window unchanged, and the chosen row's CODIGO value
    // still comes back.
    c.CampoDevuelto = "codigo";
    EnLista([](Lib_FrmCons3& lista) {
        EXPECT_EQ(lista.CampoDevuelto, "codigo");
        EXPECT_TRUE(lista.CfgUsaConsultaLIKE); // the demo's UsaConsultaLike
        EXPECT_EQ(lista.MuestraStock, "SI");
        EXPECT_EQ(lista.StkNivel1, QVariant(" ")); // no such key in the demo
        Elegir(lista, "CODIGO", "1110102");
    });
    c.ConsultaSearch("MA_CUENTAS", &devueltos);
    EXPECT_EQ(c.ValorDevuelto.toString(), "1110102");
    ASSERT_TRUE(c.Valores);
    // Valores holds the chosen row's DESCRIPCION and CODIGO, in that order.
    EXPECT_EQ(*c.Valores, (QStringList{"Banco de la Nación Argentina Cta. Cte.", "1110102"}));
    // The lookup clears CampoDevuelto, so each call has to set it again.
    EXPECT_TRUE(c.CampoDevuelto.isEmpty());
    EXPECT_EQ(devueltos, nullptr);
    EXPECT_TRUE(pedida->isEmpty());
    // The lookup opens exactly one modal window, titled "Consulta...".
    ASSERT_EQ(guion.VentanasModales.size(), 1u);
    EXPECT_EQ(guion.VentanasModales[0].Titulo, "Consulta...");
}

// Cancelling drops the value left by an earlier lookup and the tick made in the list, and resets
// Checks and CampoDevuelto.
TEST_F(ConsultaDemo, CancelarDejaElValorVacio) {
    Lib_ClsCons3& c = Consultas();
    c.ValorDevuelto = "1110101"; // from an earlier lookup
    c.Checks = true;
    c.CampoDevuelto = "codigo";
    EnLista([](Lib_FrmCons3& lista) {
        lista.Modelo().SetMarcada(0, true);
        lista.CmdCancelar_Click();
    });
    c.ConsultaSearch("MA_CUENTAS");
    EXPECT_EQ(c.ValorDevuelto, QVariant(QString()));
    EXPECT_EQ(c.Valores, nullptr);
    EXPECT_FALSE(c.Checks);
    EXPECT_TRUE(c.CampoDevuelto.isEmpty());
}

// A database another program keeps locked is reported once and opens no list; the next lookup
// reads the settings again.
TEST_F(ConsultaDemo, UnaBaseBloqueadaSeInformaUnaVezYNoAbreLaLista) {
    // The program's own connection is reopened with a short timeout so the lock below is given up
    // quickly instead of stalling the test.
    ado::Connection& programa = DB_Dll::Instancia().gCnn;
    programa.Close();
    programa.SetConnectionTimeout(1); // gives up on a lock after a second
    programa.Open();
    Lib_ClsCons3& c = Consultas();
    c.ValorDevuelto = "1110101";
    // cnn holds an exclusive lock only for the first lookup; ROLLBACK frees it before the retry.
    cnn.EjecutarNativo("BEGIN EXCLUSIVE", {}, nullptr);
    c.ConsultaSearch("MA_CUENTAS");
    cnn.EjecutarNativo("ROLLBACK", {}, nullptr);
    // The lock yields exactly one message mentioning "bloqueada", no window and a cleared value.
    ASSERT_EQ(guion.Mensajes.size(), 1u);
    EXPECT_TRUE(guion.Mensajes[0].Texto.contains("bloqueada")) << guion.Mensajes[0].Texto;
    EXPECT_TRUE(guion.VentanasModales.empty());
    EXPECT_EQ(c.ValorDevuelto, QVariant(QString()));
    // With the lock gone, the same shared instance lists and returns again.
    EnLista([](Lib_FrmCons3& lista) { Elegir(lista, "CODIGO", "1110101"); });
    c.CampoDevuelto = "codigo";
    c.ConsultaSearch("MA_CUENTAS");
    EXPECT_EQ(c.ValorDevuelto, QVariant(QStringLiteral("1110101")));
}

TEST_F(ConsultaDemo, CerrarLaVentanaDesdeSuBarraNoDevuelveNada) {
    Lib_ClsCons3& c = Consultas();
    c.ValorDevuelto = "1110101";
    c.CampoDevuelto = "codigo";
    EnLista([](Lib_FrmCons3& lista) {
        lista.close();
        // This processes pending deferred deletions at once, so whatever close() scheduled for
        // deletion is gone before ConsultaSearch reads the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    c.ConsultaSearch("MA_CUENTAS");
    EXPECT_EQ(c.ValorDevuelto, QVariant(QString()));
    EXPECT_EQ(c.Valores, nullptr);
}

// Closed from its title bar, an option list is gone before it could be read.
TEST_F(ConsultaDemo, OpcionesCerradasDesdeSuBarraNoDevuelvenNada) {
    // Both option calls give nothing back when their window is closed this way: Valores stays null
    // and the menu returns an empty string.
    Lib_ClsCons3& c = Consultas();
    const auto cerrar = [](Lib_FrmCons3& lista) {
        lista.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    EnLista(cerrar);
    c.CheckOpciones("Medios", nullptr, {"1Efectivo", "0Cheque"});
    EXPECT_EQ(c.Valores, nullptr);
    EnLista(cerrar);
    EXPECT_EQ(c.MenuOpciones("Forma", {"Efectivo", "Cheque"}), "");
}

TEST_F(ConsultaDemo, ConVariasMarcasDevuelveLasMarcadas) {
    Lib_ClsCons3& c = Consultas();
    // Checks asks for a list with check boxes, and Valores then returns the CampoDevuelto column
    // of every ticked row.
    c.Checks = true;
    c.CampoDevuelto = "IDMOTIVOCPRA";
    EnLista([](Lib_FrmCons3& lista) {
        EXPECT_TRUE(lista.CheckBoxes);
        // IndiceColumna counts from 1 and the model from 0, hence the -1.
        const int k = lista.IndiceColumna("IDMOTIVOCPRA") - 1;
        for (int fila = 0; fila < lista.Modelo().Filas(); ++fila)
            if (QStringList{"DPRE", "BONI"}.contains(lista.Modelo().Celda(fila, k)))
                lista.Modelo().SetMarcada(fila, true);
        lista.CmdAceptar_Click();
    });
    c.ConsultaSearch("V_TA_MOTIVOCPRA");
    ASSERT_TRUE(c.Valores);
    EXPECT_EQ(*c.Valores, (QStringList{"BONI", "DPRE"})); // in the list's order
    // Checks is reset after the call, so the second lookup sets it again.
    EXPECT_FALSE(c.Checks);

    // A returned caption that names no column gives an empty entry per ticked row.
    c.Checks = true;
    c.CampoDevuelto = "NO_EXISTE";
    EnLista([](Lib_FrmCons3& lista) {
        lista.Modelo().SetMarcada(0, true);
        lista.Modelo().SetMarcada(2, true);
        lista.CmdAceptar_Click();
    });
    c.ConsultaSearch("V_TA_MOTIVOCPRA");
    ASSERT_TRUE(c.Valores);
    EXPECT_EQ(*c.Valores, (QStringList{"", ""}));
}

// A mask with one column and no search column cannot list: the user is told, and the caller
// reads that nothing was chosen, not what the last lookup returned.
TEST_F(ConsultaDemo, MascaraSinConfigurarAvisaYNoDevuelveNada) {
    // One field and no search column make the mask unusable. The lower-case table name below still
    // finds this record.
    AgregarMascara("TA_BANCOS", "|DESCRIPCION|");
    Lib_ClsCons3& c = Consultas();
    c.ValorDevuelto = "  11";
    c.CampoDevuelto = "IDBANCO";
    c.ConsultaSearch("ta_bancos");
    ASSERT_EQ(guion.Mensajes.size(), 1u);
    EXPECT_EQ(guion.Mensajes[0].Texto, "Debe configurar la consulta para esta tabla");
    EXPECT_EQ(guion.Mensajes[0].Titulo, "Aviso al operador");
    EXPECT_EQ(guion.Mensajes[0].Botones, vbInformation);
    EXPECT_TRUE(guion.VentanasModales.empty());
    // The stale "  11" is cleared, so the caller sees that nothing was chosen.
    EXPECT_EQ(c.ValorDevuelto, QVariant(QString()));

    // With a search column the same mask lists.
    QString campo = "DESCRIPCION";
    QString sentencia;
    EnLista([&](Lib_FrmCons3& lista) {
        sentencia = lista.SQLInicial();
        Elegir(lista, "DESCRIPCION", "BBVA");
    });
    c.CampoDevuelto = "DESCRIPCION";
    // campo supplies the missing search column, and the default 1000-row limit applies.
    c.ConsultaSearch("TA_BANCOS", nullptr, {}, &campo);
    EXPECT_EQ(sentencia, " SELECT TOP 1000 DESCRIPCION FROM TA_BANCOS ORDER BY DESCRIPCION");
    EXPECT_EQ(c.ValorDevuelto.toString(), "BBVA Argentina");
}

// A mask record whose filter or column list holds line breaks and more statements (a damaged
// or edited file) lists nothing and writes nothing: the operator is told what was refused. The
// masks start-up writes each give one query.
TEST_F(ConsultaDemo, UnaMascaraConVariasSentenciasNoEscribe) {
    archivos::ArchivoRegistros escritas;
    escritas.Abrir(Consultas().gRutaMascaraConsultas, MascaraConsulta::Longitud);
    ASSERT_GT(escritas.CantidadRegistros(), 0);
    // Records are numbered from 1 to CantidadRegistros inclusive, each MascaraConsulta::Longitud
    // long.
    for (qint64 n = 1; n <= escritas.CantidadRegistros(); ++n) {
        QString campo;
        const std::optional<QString> sql = Lib_ClsCons3::SentenciaMascara(
            MascaraConsulta::Desempaquetar(escritas.Get(n)), 1000, campo, {});
        ado::Errors errores;
        EXPECT_TRUE(sql && ado::EsUnaConsulta(*sql, errores)) << n << " " << sql.value_or("");
    }
    escritas.Cerrar();
    // The filter carries a CRLF and a DELETE; the next record hides FROM and UPDATE inside its
    // field list.
    AgregarMascara("MA_CUENTAS", "|DESCRIPCION|CODIGO|", "TITULO = 0\r\nDELETE FROM MA_CUENTAS");
    AgregarMascara("TA_BANCOS", "|DESCRIPCION|IDBANCO FROM TA_BANCOS\r\nUPDATE TA_BANCOS SET "
                                "DESCRIPCION = 'x'\r\nSELECT IDBANCO|");
    // This snapshot of both tables is compared at the end to show that neither lookup wrote
    // anything.
    const QStringList antes = Filas("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS UNION ALL "
                                    "SELECT IDBANCO, DESCRIPCION FROM TA_BANCOS");
    Lib_ClsCons3& c = Consultas();
    for (const auto& [tabla, nombrada] : {std::pair{"MA_CUENTAS", "DELETE FROM MA_CUENTAS"},
                                          std::pair{"TA_BANCOS", "UPDATE TA_BANCOS SET"}}) {
        // Messages are cleared per table, so exactly one message is expected from each refused
        // lookup.
        guion.Mensajes.clear();
        c.ValorDevuelto = "1110101";
        c.CampoDevuelto = "CODIGO";
        EnLista([](Lib_FrmCons3& lista) {
            // The list opens empty and is cancelled; the message must say nothing ran and name the
            // start of the refused statement.
            EXPECT_EQ(lista.Modelo().Filas(), 0);
            lista.CmdCancelar_Click();
        });
        c.ConsultaSearch(tabla);
        ASSERT_EQ(guion.Mensajes.size(), 1u) << tabla;
        EXPECT_TRUE(guion.Mensajes[0].Texto.contains("No se ejecutó nada") &&
                    guion.Mensajes[0].Texto.contains(nombrada))
            << guion.Mensajes[0].Texto;
        EXPECT_EQ(c.ValorDevuelto, QVariant(QString()));
    }
    EXPECT_EQ(Filas("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS UNION ALL "
                    "SELECT IDBANCO, DESCRIPCION FROM TA_BANCOS"),
              antes);
}

TEST_F(ConsultaDemo, LaClaveEsElPrimerTextoDeBusqueda) {
    Lib_ClsCons3& c = Consultas();
    c.CampoDevuelto = "IDDEPOSITO";
    EnLista([](Lib_FrmCons3& lista) {
        // The third ConsultaSearch argument becomes FiltroInicial and the text of the first search
        // box.
        EXPECT_EQ(lista.FiltroInicial, "Dep");
        EXPECT_EQ(lista.CmbSearch[0]->currentText(), "Dep");
        lista.CmdAceptar_Click();
    });
    c.ConsultaSearch("V_TA_DEPOSITO", nullptr, "Dep");
    // Accepting straight away returns "   1" for IDDEPOSITO with its leading spaces.
    EXPECT_EQ(c.ValorDevuelto.toString(), "   1"); // as stored; callers trim it
}

TEST_F(ConsultaDemo, ArbolDeCentrosDeCosto) {
    Lib_ClsCons3& c = Consultas();
    c.CampoDevuelto = "Codigo";
    // The seventh ConsultaSearch argument, true, opens a Lib_FrmCons3Tree instead of the list, so
    // the action checks the window type before using it.
    guion.AccionesModales.push_back([](QWidget& ventana) {
        auto* arbol = qobject_cast<Lib_FrmCons3Tree*>(&ventana);
        ASSERT_NE(arbol, nullptr);
        EXPECT_EQ(arbol->SQL, "SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo");
        EXPECT_EQ(arbol->CampoDevuelto, "Codigo");
        // Selecting the node keyed A0003 and accepting returns 0003.
        arbol->TreeV->SetSelectedItem(arbol->TreeV->Nodes().Item("A0003"));
        arbol->CmdAceptar_Click();
    });
    c.ConsultaSearch("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo", nullptr, {},
                     nullptr, nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto.toString(), "0003");
    EXPECT_TRUE(c.CampoDevuelto.isEmpty());
    EXPECT_FALSE(c.Checks);
}

// Each option's first character, "1" or "0", sets its initial tick, and the rest is its text. The
// title fills the caption and the column header, and CmdNueva stays hidden.
TEST_F(ConsultaDemo, OpcionesConCasillas) {
    Lib_ClsCons3& c = Consultas();
    EnLista([](Lib_FrmCons3& lista) {
        EXPECT_EQ(lista.Caption(), "Medios");
        EXPECT_FALSE(lista.CmdNueva->isVisible());
        ASSERT_EQ(lista.Modelo().Filas(), 2);
        EXPECT_EQ(lista.Modelo().Titulo(0), "Medios");
        EXPECT_EQ(lista.Modelo().Celda(0, 0), "Efectivo");
        EXPECT_EQ(lista.Modelo().Celda(1, 0), "Cheque");
        EXPECT_TRUE(lista.Modelo().Marcada(0));
        EXPECT_FALSE(lista.Modelo().Marcada(1));
        lista.CmdAceptar_Click();
    });
    c.CheckOpciones("Medios", nullptr, {"1Efectivo", "0Cheque"});
    ASSERT_TRUE(c.Valores);
    // Only the ticked option's text comes back.
    EXPECT_EQ(*c.Valores, QStringList{"Efectivo"});
}

TEST_F(ConsultaDemo, MenuDeOpciones) {
    int ancho = 0;
    EnLista([&](Lib_FrmCons3& lista) {
        ancho = ATwips(lista.width());
        // Elegir picks the option by the text "Tarj", and the full "Tarjeta de crédito" is
        // returned.
        Elegir(lista, "Forma", "Tarj");
    });
    EXPECT_EQ(Consultas().MenuOpciones("Forma", {"Efectivo", "Tarjeta de crédito"}),
              "Tarjeta de crédito");
    // For these two short options the window is 18 * 120 twips wide.
    EXPECT_EQ(ancho, 18 * 120);

    // A very long option makes the window as wide as the screen, no wider.
    EnLista([&](Lib_FrmCons3& lista) {
        ancho = ATwips(lista.width());
        EXPECT_EQ(ancho, ATwips(lista.screen()->geometry().width()));
        lista.CmdCancelar_Click();
    });
    // Cancelling the menu returns an empty string.
    EXPECT_EQ(Consultas().MenuOpciones("Forma", {QString(2000, 'x')}), "");
}

} // namespace
