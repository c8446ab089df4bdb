#include "DemoAuditoria.h"
#include "audit/EnlaceLista.h"
#include "entries/FormularioAsiento.h"
#include "entries/FrmAsientoNDPRoNCPE.h"

#include <QElapsedTimer>
#include <QProcess>
#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kInstancias = 4, kPorInstancia = 4;

// Several instances of the program on one database file, each moving differences of its own (the
// "Paginas" differences NCPE 0009-n) from state to state through the state-change dialog, one
// save after another. The test runs itself again as each instance: AUDITORIA_INSTANCIA names the
// instance, AUDITORIA_BASE the shared file. AUDITORIA_CAMBIOS sets the changes per difference
// (20 in CI); set, it also prints the count and the time, for instance
//   AUDITORIA_CAMBIOS=100 build/tests/test_audit --gtest_filter='CambiosConcurrentes.*'
class CambiosConcurrentes : public DemoAuditoria {
protected:
    // Changes the difference's state from the one saved last, as a list showing it would;
    // whether the change was saved.
    static bool CambiarEstado(int numero, int anterior, int nuevo) {
        frmCambioEstado& f = Instancia<frmCambioEstado>();
        f.TC = "NCPE";
        f.Suc = "0009";
        f.Numero = QString::asprintf("%08d", numero);
        f.Letra = "X";
        f.Tc_Origen = "FCC";
        f.Cpte_Origen = "000900000001A";
        f.CabCuenta = "211010101";
        f.CabNombre = "Paginas";
        f.EstadoAnterior = QString::number(anterior);
        f.Load();
        f.dpdEstadoNuevo->setCurrentIndex(nuevo);
        f.CmdAceptar_Click();
        const bool grabado = f.Grabado;
        Liberar<frmCambioEstado>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grabado;
    }

    static void Sesion(const QString& base) {
        DB_Dll::Liberar();
        ModGlobal::RestablecerValores();
        ModGlobal::IniciarSesion(false, "@Server=SQLITE;@DbName=" + base +
                                            ";@Usuario=demo;@Password=;@UsuarioLogeado=demo;");
        ASSERT_TRUE(DB_Dll::Instancia().gOpenFlag);
    }

    // One instance: its session on the shared file, then its differences through 1, 2, 0, 1...
    // Its output tells each one's state as it saved it last, its refusals and its slowest save.
    void UnaInstancia(int k, const QString& base, int cambios) {
        Sesion(base);
        std::array<int, kPorInstancia> estado{};
        int rechazados = 0;
        qint64 masLento = 0;
        for (int j = 1; j <= cambios; ++j)
            for (int d = 0; d < kPorInstancia; ++d) {
                QElapsedTimer reloj;
                reloj.start();
                const bool grabado = CambiarEstado(k * kPorInstancia + d + 1, estado[d], j % 3);
                masLento = std::max(masLento, reloj.elapsed());
                estado[d] = grabado ? j % 3 : estado[d];
                rechazados += grabado ? 0 : 1;
            }
        for (int d = 0; d < kPorInstancia; ++d)
            std::printf("GRABADO %08d|%d\n", k * kPorInstancia + d + 1, estado[d]);
        std::printf("RECHAZADOS %d %lld\n%s\n", rechazados, masLento, qPrintable(Avisos()));
    }

    // A difference of the demo that every instance works on, as a list drawn now shows it.
    static EnlaceLista::Diferencia Compartida(int i) {
        static const QStringList datos[] = {
            {"00000001", "000300004503A", "211010101", "D'Angelo Hnos. S.A."},
            {"00000002", "000200004526A", "211010102", "Muñoz y Peña S.R.L."}};
        const QStringList& v = datos[i];
        ado::Recordset rs;
        rs.Open(
            "SELECT ESTADO FROM MV_ASIENTOS WHERE TC = 'NCPE' AND SECUENCIA = 1 AND NUMERO = '" +
                v[0] + "'",
            DB_Dll::Instancia().gCnn);
        return {
            rs.Fields(0).Value().toString(), "NCPE", "0001", v[0], "X", "FCC", v[1], v[2], v[3]};
    }
    // The list's link of the difference, and what the user does in the window it opens:
    // whether a save went through, which nothing then tells the user.
    bool Seguir(EnlaceLista::Comando comando, const EnlaceLista::Diferencia& d,
                const std::function<bool(QWidget&)>& accion) {
        bool intentado = false;
        guion.AccionesModales.push_back([&](QWidget& ventana) { intentado = accion(ventana); });
        QByteArray datos, enlace;
        EnlaceLista::AgregarDatosDiferencia(datos, d);
        EnlaceLista::AgregarDiferencia(enlace, comando, datos);
        const size_t avisos = guion.Mensajes.size();
        Navegador().Clic(QString::fromLatin1(enlace));
        guion.AccionesModales.clear();
        return intentado && guion.Mensajes.size() == avisos;
    }
    static bool Aceptar(QWidget& ventana, int nuevo) {
        auto& f = dynamic_cast<frmCambioEstado&>(ventana);
        f.dpdEstadoNuevo->setCurrentIndex(nuevo);
        f.CmdAceptar->click();
        return true;
    }
    // The concept typed and F2 in the entry form; whether it closed for the save.
    static bool Grabar(QWidget& ventana, const QString& concepto) {
        auto& f = dynamic_cast<FrmAsientoNDPRoNCPE&>(ventana);
        f.Campo("CONCEPTO").SetText(concepto);
        f.Asistel1_click("GRABAR");
        if (!f.isVisible())
            return true;
        f.Asistel1_click("CERRAR");
        return false;
    }
    // One instance mixing both on the shared differences, each time on the state stored then,
    // as a list drawn just before shows it. Its output tells each save that went through.
    void Mezclar(int k, const QString& base, int rondas) {
        Sesion(base);
        InstalarFormularioAsiento();
        AbrirVentana();
        for (int j = 0; j < rondas; ++j)
            for (int i = 0; i < 2; ++i) {
                const EnlaceLista::Diferencia d = Compartida(i);
                const int nuevo = (d.Estado.toInt() + 1 + j % 2) % 3;
                const QString concepto = QString::asprintf("Instancia %d, vuelta %d", k, j);
                using EnlaceLista::Comando;
                if ((j + k + i) % 2 &&
                    Seguir(Comando::CambioEstado, d, [&](QWidget& v) { return Aceptar(v, nuevo); }))
                    std::printf("ESTADO %s|%d\n", qPrintable(d.Numero), nuevo);
                if ((j + k + i) % 2 == 0 &&
                    Seguir(Comando::Modificar, d, [&](QWidget& v) { return Grabar(v, concepto); }))
                    std::printf("ASIENTO %s\n", qPrintable(concepto));
            }
        std::printf("%s\n", qPrintable(Avisos()));
    }

    static QString EstaPrueba() {
        const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
        return QString::fromLatin1(prueba->test_suite_name()) + '.' + prueba->name();
    }
    std::unique_ptr<QProcess> Lanzar(int k, int cambios) {
        auto instancia = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("AUDITORIA_INSTANCIA", QString::number(k));
        entorno.insert("AUDITORIA_BASE", Archivo());
        entorno.insert("AUDITORIA_CAMBIOS", QString::number(cambios));
        instancia->setProcessEnvironment(entorno);
        instancia->setProcessChannelMode(QProcess::MergedChannels);
        instancia->start(QCoreApplication::applicationFilePath(),
                         {"--gtest_filter=" + EstaPrueba()});
        return instancia;
    }
};

// No save is refused for another's turn, and each difference ends as its instance saved it
// last: no save was lost, none reported as saved that is not there.
TEST_F(CambiosConcurrentes, NingunoSeRechazaYCadaDiferenciaQuedaComoSuInstanciaLaGraboUltima) {
    const int cambios = int(Entorno("AUDITORIA_CAMBIOS", 20));
    if (qEnvironmentVariableIsSet("AUDITORIA_INSTANCIA"))
        return UnaInstancia(int(Entorno("AUDITORIA_INSTANCIA", 0)),
                            qEnvironmentVariable("AUDITORIA_BASE"), cambios);
    DiferenciasDePaginas(kInstancias * kPorInstancia);
    QElapsedTimer reloj;
    reloj.start();
    std::vector<std::unique_ptr<QProcess>> instancias;
    for (int k = 0; k < kInstancias; ++k)
        instancias.push_back(Lanzar(k, cambios));
    QStringList grabados;
    int rechazados = 0;
    qint64 masLento = 0;
    for (const auto& instancia : instancias) {
        ASSERT_TRUE(instancia->waitForFinished(-1));
        const QString salida = QString::fromUtf8(instancia->readAll());
        EXPECT_EQ(instancia->exitCode(), 0) << salida;
        for (const QString& linea : salida.split('\n')) {
            if (linea.startsWith("GRABADO "))
                grabados << linea.mid(8);
            if (linea.startsWith("RECHAZADOS ")) {
                rechazados += linea.section(' ', 1, 1).toInt();
                masLento = std::max(masLento, linea.section(' ', 2, 2).toLongLong());
            }
        }
        EXPECT_TRUE(salida.contains("\nRECHAZADOS 0 ")) << salida;
    }
    const qint64 total = reloj.elapsed();
    EXPECT_EQ(grabados.size(), kInstancias * kPorInstancia);
    EXPECT_EQ(Filas("SELECT NUMERO, ESTADO FROM MV_ASIENTOS WHERE CABNOMBRE = 'Paginas' ORDER BY "
                    "NUMERO"),
              grabados);
    if (qEnvironmentVariableIsSet("AUDITORIA_CAMBIOS"))
        std::printf("%d cambios en %d instancias: %d rechazados, %lld ms en total, el grabado más "
                    "lento %lld ms\n",
                    kInstancias * kPorInstancia * cambios, kInstancias, rechazados, total,
                    masLento);
}

// Every first row of the two shared differences as it is written, in commit order: the state a
// change left, and the rows an entry save deleted and wrote.
const char* const kHistoria[] = {
    "CREATE TABLE AUX_HISTORIA (ID INTEGER PRIMARY KEY, NUMERO TEXT, QUE TEXT, ESTADO INT, "
    "DETALLE TEXT)",
    "CREATE TRIGGER H_ESTADO AFTER UPDATE OF ESTADO ON MV_ASIENTOS WHEN NEW.TC = 'NCPE' AND "
    "NEW.SECUENCIA = 1 AND NEW.ESTADO IS NOT OLD.ESTADO BEGIN INSERT INTO AUX_HISTORIA (NUMERO, "
    "QUE, ESTADO) VALUES (NEW.NUMERO, 'estado', NEW.ESTADO); END",
    "CREATE TRIGGER H_BAJA AFTER DELETE ON MV_ASIENTOS WHEN OLD.TC = 'NCPE' AND OLD.SECUENCIA = "
    "1 BEGIN INSERT INTO AUX_HISTORIA (NUMERO, QUE, ESTADO) VALUES (OLD.NUMERO, 'baja', "
    "OLD.ESTADO); END",
    "CREATE TRIGGER H_ALTA AFTER INSERT ON MV_ASIENTOS WHEN NEW.TC = 'NCPE' AND NEW.SECUENCIA = "
    "1 BEGIN INSERT INTO AUX_HISTORIA (NUMERO, QUE, ESTADO, DETALLE) VALUES (NEW.NUMERO, "
    "'alta', NEW.ESTADO, NEW.DETALLE); END"};

// Entry saves and state changes of four instances on the same two differences. Every save an
// instance reports is in the books, and no entry save undid another's state change: each wrote
// back the state it replaced. AUDITORIA_RONDAS sets the rounds (3 in CI).
TEST_F(CambiosConcurrentes, LasGrabacionesDeAsientosNoDeshacenCambiosAjenos) {
    const int rondas = int(Entorno("AUDITORIA_RONDAS", 3));
    if (qEnvironmentVariableIsSet("AUDITORIA_INSTANCIA"))
        return Mezclar(int(Entorno("AUDITORIA_INSTANCIA", 0)),
                       qEnvironmentVariable("AUDITORIA_BASE"), rondas);
    for (const char* sql : kHistoria)
        cnn.EjecutarNativo(QString::fromLatin1(sql), {}, nullptr);
    std::vector<std::unique_ptr<QProcess>> instancias;
    for (int k = 0; k < kInstancias; ++k)
        instancias.push_back(Lanzar(k, rondas));
    QStringList asientos, estados;
    for (const auto& instancia : instancias) {
        ASSERT_TRUE(instancia->waitForFinished(-1));
        const QString salida = QString::fromUtf8(instancia->readAll());
        EXPECT_EQ(instancia->exitCode(), 0) << salida;
        for (const QString& linea : salida.split('\n'))
            if (linea.startsWith("ASIENTO ") || linea.startsWith("ESTADO "))
                (linea.startsWith('A') ? asientos : estados) << linea.section(' ', 1);
    }
    EXPECT_FALSE(asientos.isEmpty());
    EXPECT_FALSE(estados.isEmpty());
    for (const QString& concepto : asientos)
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM AUX_HISTORIA WHERE QUE = 'alta' AND DETALLE = '" +
                        concepto + "'"),
                  QStringList{"1"})
            << concepto.toStdString();
    estados.sort();
    EXPECT_EQ(Filas("SELECT NUMERO || '|' || ESTADO FROM AUX_HISTORIA WHERE QUE = 'estado' "
                    "ORDER BY 1"),
              estados);
    EXPECT_EQ(Filas("SELECT a.NUMERO || ' ' || a.DETALLE FROM AUX_HISTORIA a WHERE a.QUE = "
                    "'alta' AND a.ESTADO IS NOT (SELECT b.ESTADO FROM AUX_HISTORIA b WHERE "
                    "b.NUMERO = a.NUMERO AND b.ID < a.ID ORDER BY b.ID DESC LIMIT 1)"),
              QStringList());
}

} // namespace
