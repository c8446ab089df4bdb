#include "audit/DemoAuditoria.h"
#include "audit/EnlaceLista.h"
#include "entries/FormularioAsiento.h"
#include "entries/FrmAsientoNDPRoNCPE.h"
#include "lookup/Lib_FrmCons3.h"
#include "session/ModGlobal.h"
#include "session/ModGlobalUtilidades.h"
#include "support/EnlacesDePagina.h"
#include "support/InvariantesLibros.h"
#include "support/LecturaQueFalla.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <random>
#include <sqlite3.h>
#include <utility>

namespace {

// A difference as the list shown offers it: its two links and what they say.
struct Enlace {
    QString CambioEstado, Modificar;
    EnlaceLista::Diferencia D;
};

// What a step did, for the checker and for the report.
struct Hecho {
    Hecho(QString descripcion, InvariantesLibros::Paso paso = {}, bool delPrograma = true)
        : Descripcion(std::move(descripcion)), Paso(std::move(paso)), DelPrograma(delPrograma) {}
    QString Descripcion;
    InvariantesLibros::Paso Paso;
    bool DelPrograma = true; // another connection's steps are the world, not the program
    QStringList Fallas;      // what the driver itself saw go wrong
};

const char* const Cuentas[] = {"5110102", "5210101", "5210102", "1120201", "1120202"};
// The same accounts in the other spellings the form's check accepts.
const char* const OtrasFormas[] = {" 5110102", "5210101 ", "publi", "IVACF", " ivacfrni "};
// Keys no amount takes: each is refused and leaves the box, its selection included, as it was.
const char* const TeclasRechazadas[] = {"x", "(", ")", "$", "a", "#"};
// Parts of an amount: a box takes them while typing and gives them back on being left.
const char* const Parciales[] = {"-", "1.", "1.5", "12.3", "1.50"};
const char* const Motivos[] = {"DPRE", "BONI", "", "ZZZZ"};
const char* const Subdiarios[] = {"CPRA", "DIAR", "CPRA", "CAJA"};
// What the program says when it refuses or fails to save.
const char* const Rechazos[] = {"No se pudo",
                                "modificado por otro usuario",
                                "cambió de estado",
                                "cambió de comprobante de origen",
                                "No se puede cambiar el estado",
                                "ya no está en la base",
                                "fue conciliada",
                                "Registraciones Directas"};
// What the CI seed's walk must meet: in saves that went through, or in the typing it checks.
const char* const Linea1Vaciada = "línea 1 vaciada y su importe en otra";
const char* const DosAlDebe = "dos renglones al Debe";
const char* const CabeceraAlHaber = "cabecera al Haber";
const char* const MasDecimales = "importes con más decimales que los configurados";
const char* const ConHora = "fecha con hora";
const char* const ConBanco = "banco en sus renglones";
const char* const SinTipo = "tipo de registro en blanco o nulo";
const char* const CuentaConBlanco = "cuenta escrita con un blanco";
const char* const TeclaRechazada = "tecla rechazada y un importe sobre lo seleccionado";
const char* const ParteAlSalir = "parte de un importe al salir de la caja";
const char* const ConTeclado = "la tecla decimal del teclado numérico en un importe";
const char* const MalAgrupado = "un importe mal agrupado, rechazado al teclearlo";
const char* const Regrabada = "grabada otra vez sin cambios";
const char* const DosConCentros = "dos líneas de una cuenta, cada una con sus centros";
const char* const NuloConCentros = "tipo de registro nulo con centros de costo";
const char* const UnaVaciada = "una de dos líneas de una cuenta vaciada en la otra";
const char* const OtraCuenta = "una de dos líneas de una cuenta pasada a otra cuenta";
const char* const LineaBorrada = "una línea borrada y las de una cuenta repetida suben";
const char* const IdaYVueltaAlCargar = "estado cambiado antes de cargar y vuelto con el formulario";
const char* const OtroProveedor = "pasada al otro proveedor de la clave del origen";
const char* const LecturaFallida = "una lectura fallida";
const char* const ConfirmacionRechazada = "la confirmación rechazada";
const char* const SinNumeroConCentros = "sin número de asiento, con sus centros de costo";
const char* const OtroAplica = "otro cambia la aplicación con el formulario abierto";
const char* const OtroReparte = "otro cambia los centros con el formulario abierto";
const char* const CasosBuscados[] = {
    Linea1Vaciada, DosAlDebe,     CabeceraAlHaber,    MasDecimales,   ConHora,
    ConBanco,      SinTipo,       CuentaConBlanco,    TeclaRechazada, ParteAlSalir,
    Regrabada,     DosConCentros, NuloConCentros,     UnaVaciada,     OtraCuenta,
    LineaBorrada,  OtroProveedor, IdaYVueltaAlCargar, LecturaFallida, ConfirmacionRechazada,
    ConTeclado,    MalAgrupado};
// The cases of the entries' keys and of what else a save rewrites, which the CI seed meets too.
const char* const CasosDeClaves[] = {SinNumeroConCentros, OtroAplica, OtroReparte};

// Keys typed into an amount box over its selected text, and what the box must hold after them
// (none: the text it had). A part of an amount is given back when the box is left; a misplaced
// separator or figure is told at once, and the box goes back to its amount.
struct Tecleo {
    QString Teclas; // TeclaDecimal: the keypad's decimal key
    std::optional<QString> Queda;
    bool Parcial = false;
    bool Mal = false;
};

// An amount as the other user writes it straight into the file, which keeps amounts in
// ten-thousandths.
QString Unidades(const Currency& importe) {
    return QString::number(importe.Escalado());
}

// The decimals an amount needs.
int Decimales(const Currency& importe) {
    QString fraccion = importe.ATextoSql().section(u'.', 1);
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    return int(fraccion.size());
}

// An amount as a user writes it: its digits, "." between thousands when grouped, "," before the
// decimals it needs, a leading minus when negative.
QString EnNotacion(const Currency& importe, bool agrupado) {
    QString texto = importe.ATextoSql();
    const bool negativo = texto.startsWith(u'-');
    QString entero = texto.section(u'.', 0, 0).remove(u'-');
    QString fraccion = texto.section(u'.', 1).left(Decimales(importe));
    for (qsizetype i = entero.size() - 3; agrupado && i > 0; i -= 3)
        entero.insert(i, u'.');
    return (negativo ? "-" : "") + entero + (fraccion.isEmpty() ? QString() : "," + fraccion);
}

// The program on the demo company driven by a seeded random user, through its real windows:
// the list's state-change and modify links, the entry form's boxes and keys. A second
// connection plays the other users: it changes rows behind a list already shown, commits while
// the form is open, holds the database locked during a save, and changes the configuration.
// After every step the books' invariants are checked.
class RecorridoAleatorio : public DemoAuditoria {
protected:
    void SetUp() override {
        DemoAuditoria::SetUp();
        InstalarFormularioAsiento();
        sqlite3_open_v2(QFile::encodeName(Archivo()).constData(), &otra_, SQLITE_OPEN_READWRITE,
                        nullptr);
        ado::RegistrarFunciones(otra_);
        sqlite3_busy_timeout(otra_, 2000);
        fotografo_ = std::make_unique<Fotografo>(Archivo());
        SembrarCentros();
        SembrarClaves();
        // Reads made to fail are the program's: its connection is opened again after the others.
        falla_.emplace();
        ado::Connection& programa = DB_Dll::Instancia().gCnn;
        programa.Close();
        programa.Open();
        // Another user's lock is met at once instead of after the session's long wait.
        programa.EjecutarNativo(QStringLiteral("PRAGMA busy_timeout = 20"), {}, nullptr);
        AbrirVentana();
    }
    void TearDown() override {
        Liberar<FrmAsientoNDPRoNCPE>();
        fotografo_.reset();
        sqlite3_close(otra_);
        DemoAuditoria::TearDown();
    }

    void Recorrer(quint64 semilla, int pasos);

    QSet<QString> vistos_; // the cases of CasosBuscados met so far

private:
    bool DarPaso(int n);
    Hecho Elegir();
    Hecho Refrescar();
    Hecho CambiarEstado(bool bloqueada, const Enlace& e);
    Hecho Modificar(bool bloqueada, const Enlace& e);
    Hecho ClicEnListaVieja();
    Hecho OtroEnMedio();
    Hecho IdaYVueltaAlCargarse(Enlace e);
    Hecho DeOtroProveedor(const Enlace& e);
    QString OtroPasaAlOtroProveedor(const Enlace& e);
    Hecho FallaEnMedio(const Enlace& e, int modo);
    QString OtroCambiaEstado(const Enlace& e);
    QString OtroCambiaOrigen(const Enlace& e);
    Hecho OtroGraba();
    Hecho Configurar();
    Hecho OtroSiembra();
    QString DoceRenglones(const EnlaceLista::Diferencia& d);
    void Coherente(FrmAsientoNDPRoNCPE& f, const QString& hecho);
    void Buscar(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    static InvariantesLibros::Formulario ComoSeMuestra(FrmAsientoNDPRoNCPE& f);
    void Editar(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void ElegirEstado(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void EditarImporte(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    Tecleo TecleoAlAzar();
    Tecleo TecleoMalAgrupado();
    Currency ImporteAlAzar();
    QString TeclearImporte(FrmAsientoNDPRoNCPE& f, const QString& campo, const Tecleo& t,
                           bool conEnter);
    void AlSalir(FrmAsientoNDPRoNCPE& f, const QString& campo, const Tecleo& t, bool conEnter,
                 size_t avisos);
    void MoverImporte(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    Currency ParteDe(const Currency& importe);
    void EditarCuenta(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void RehacerLinea12(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    bool Cerrar(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void ParteAntesDeF2(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void Grabada(const EnlaceLista::Diferencia& d, Hecho& h);
    void Teclear(FrmAsientoNDPRoNCPE& f, const QString& campo, const QString& texto,
                 bool conEnter = false, const std::function<void()>& tecleado = {});
    void IdaYVuelta(EnlaceLista::Diferencia d, Hecho& h);
    void MuestraLoGuardado(FrmAsientoNDPRoNCPE& f, const EnlaceLista::Diferencia& d,
                           QStringList& fallas);
    static bool ProponeLaCuentaDeLaLinea1(FrmAsientoNDPRoNCPE& f);
    QStringList CasosDelAsiento(const EnlaceLista::Diferencia& d);
    QString OtroDaVuelta(const EnlaceLista::Diferencia& d);
    QString OtroAgregaDecimales(const EnlaceLista::Diferencia& d);
    QString OtroRenombra(const EnlaceLista::Diferencia& d);
    // Two lines of one account, each with its own split.
    void SembrarCentros();
    // Entries without a number, a Null type with blank rows, two pending differences on one
    // origin.
    void SembrarClaves();
    const char* OtroReescribe(const Enlace& e, QString& hecho);
    Hecho OtroReescribeEnMedio(Enlace e);
    QString ClaveDeCentros(const EnlaceLista::Diferencia& d, bool sinNumero = false);
    QString CentrosPropios(const EnlaceLista::Diferencia& d);
    QString OtroRepiteCuenta(const EnlaceLista::Diferencia& d);
    QStringList CasosDeCentros(const EnlaceLista::Diferencia& d);
    void EditarCuentaRepetida(FrmAsientoNDPRoNCPE& f, QStringList& hechos);
    void BorrarLineaAntes(FrmAsientoNDPRoNCPE& f, const QStringList& repetidas,
                          QStringList& hechos);
    bool Trasladar(FrmAsientoNDPRoNCPE& f, const QString& desde, const QString& hacia,
                   QStringList& hechos);
    std::vector<Enlace> LeerLista();
    InvariantesLibros::Paso PasoSobre(const Enlace& e);
    QString Leido(const QString& sql);
    QString Guardado(const EnlaceLista::Diferencia& d);
    bool Conciliada(const EnlaceLista::Diferencia& d);
    int Otra(const QString& sql, bool rebasar = true);
    bool Rechazado() const;
    QString AvisosDelPaso() const;
    QString Informe(int n, const QStringList& fallas) const;
    int Azar(int n) { return int(azar_() % quint64(n)); }
    size_t AvisosCon(size_t desde, const char* texto) const;
    const Enlace& AlAzar();

    std::mt19937_64 azar_;
    quint64 semilla_ = 0;
    sqlite3* otra_ = nullptr;
    std::unique_ptr<Fotografo> fotografo_;
    std::optional<LecturaQueFalla> falla_;
    // What another user does while the open dialog or form is about to save, and right after
    // the link's action.
    std::function<void()> antesDeGrabar_, trasElClic_;
    std::vector<Enlace> lista_; // the list as the page shown last offers it
    QStringList recientes_;     // the differences acted on last, newest first
    FotoBase foto_;             // the database before the step
    QStringList recorrido_;     // every step so far, for the report
    size_t avisosPrevios_ = 0;  // the messages shown before the step
    QStringList fallasOtra_;    // the other connection's statements refused during the step
    QStringList fallasForm_;    // what the form showed that it should not, during the step
    std::optional<InvariantesLibros::Formulario> grabado_; // the form as its save read it
    std::optional<FotoBase> cargada_;  // the books when the open form last loaded the entry
    bool recargada_ = false;           // by CANCELAR
    std::array<bool, 12> tecleadas_{}; // the open form's lines whose amounts were typed or balanced
    QStringList casos_;                // what the open form's save meets, of CasosBuscados
};

QString Nombre(const EnlaceLista::Diferencia& d) {
    return "NCPE " + d.Suc + "-" + d.Numero + " " + d.Letra;
}

QString Donde(const EnlaceLista::Diferencia& d) {
    return "TC = 'NCPE' AND SUCURSAL = '" + d.Suc + "' AND NUMERO = '" + d.Numero +
           "' AND LETRA = '" + d.Letra + "'";
}

// A key where the user is: on the box with the focus, else on the form.
void Pulsar(FrmAsientoNDPRoNCPE& f, Qt::Key k) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && f.isAncestorOf(foco) ? foco : &f, k);
}

// Whether a side of a line takes an amount: its box is enabled, the line has an account and no
// amount on the other side.
bool AdmiteImporte(FrmAsientoNDPRoNCPE& f, const QString& linea, const QString& lado) {
    return f.Campo(linea + lado).Enabled() && !f.Campo(linea).Text().trimmed().isEmpty() &&
           f.Campo(linea + (lado == u"D" ? "H" : "D")).Text().trimmed().isEmpty();
}

void RecorridoAleatorio::Recorrer(quint64 semilla, int pasos) {
    semilla_ = semilla;
    azar_.seed(semilla);
    frm->CmdActualizar_Click();
    lista_ = LeerLista();
    ASSERT_FALSE(lista_.empty());
    foto_ = fotografo_->Tomar();
    for (int n = 1; n <= pasos; ++n)
        if (!DarPaso(n))
            return;
}

// One step, checked: what it introduced, or the driver saw, fails the test with every step
// so far.
bool RecorridoAleatorio::DarPaso(int n) {
    avisosPrevios_ = guion.Mensajes.size();
    guion.PorDefecto.clear();
    const int paginas = int(Navegador().PaginasMostradas().size());
    Hecho hecho = Elegir();
    const FotoBase despues = fotografo_->Tomar();
    if (hecho.DelPrograma)
        hecho.Fallas += InvariantesLibros::Introducidas(foto_, despues, hecho.Paso);
    hecho.Fallas += std::exchange(fallasOtra_, {});
    foto_ = despues;
    if (!guion.AccionesModales.empty()) {
        hecho.Fallas << "una ventana esperada no se mostró";
        guion.AccionesModales.clear();
    }
    recorrido_ << "paso " + QString::number(n) + ": " + hecho.Descripcion + AvisosDelPaso();
    if (int(Navegador().PaginasMostradas().size()) != paginas)
        lista_ = LeerLista();
    if (hecho.Fallas.isEmpty())
        return true;
    ADD_FAILURE() << Informe(n, hecho.Fallas).toStdString();
    return false;
}

Hecho RecorridoAleatorio::Elegir() {
    const int r = Azar(100);
    if (r < 8)
        return Refrescar();
    if (r < 26)
        return CambiarEstado(false, AlAzar());
    if (r < 68)
        return Modificar(false, AlAzar());
    if (r < 74)
        return Azar(2) ? Modificar(true, AlAzar()) : CambiarEstado(true, AlAzar());
    if (r < 80)
        return ClicEnListaVieja();
    if (r < 83)
        return OtroGraba();
    if (r < 92)
        return OtroSiembra();
    if (r < 97)
        return OtroEnMedio();
    return Configurar();
}

// A listed difference: as often as not one of those acted on last, as a user goes back to
// what was just done.
const Enlace& RecorridoAleatorio::AlAzar() {
    const Enlace* elegido = &lista_[size_t(Azar(int(lista_.size())))];
    if (!recientes_.isEmpty() && Azar(2)) {
        const QString clave = recientes_[Azar(int(recientes_.size()))];
        for (const Enlace& e : lista_)
            if (e.D.Suc + e.D.Numero + e.D.Letra == clave)
                elegido = &e;
    }
    const QString clave = elegido->D.Suc + elegido->D.Numero + elegido->D.Letra;
    recientes_.removeAll(clave);
    recientes_.prepend(clave);
    recientes_ = recientes_.mid(0, 3);
    return *elegido;
}

Hecho RecorridoAleatorio::Refrescar() {
    const qsizetype paginas = Navegador().PaginasMostradas().size();
    QTest::keyClick(frm.data(), Qt::Key_F9);
    lista_ = LeerLista();
    Hecho h(QStringLiteral("F9"));
    if (Navegador().PaginasMostradas().size() == paginas)
        h.Fallas << "F9 no volvió a mostrar la lista";
    return h;
}

// The state-change link: a state, maybe a motive, Aceptar or Cancelar. A dialog still open
// after Aceptar (a motive refused) is cancelled. Now and then another connection changes the
// state while the dialog is open.
Hecho RecorridoAleatorio::CambiarEstado(bool bloqueada, const Enlace& e) {
    const int estado = Azar(4);
    const QString motivo = QString::fromLatin1(Motivos[Azar(4)]);
    const bool aceptar = Azar(5) != 0;
    Hecho h{"Cambiar Estado " + Nombre(e.D) + " (lista " + e.D.Estado + ", guardado " +
                Guardado(e.D) + "): " + QString::number(estado) +
                (estado == 3 ? " motivo '" + motivo + "'" : QString()) +
                (aceptar ? ", Aceptar" : ", Cancelar") + (bloqueada ? ", base bloqueada" : ""),
            PasoSobre(e)};
    const bool otroEnMedio = !bloqueada && Azar(12) == 0;
    bool intentado = false, mostrado = false;
    guion.AccionesModales.push_back([&](QWidget& ventana) {
        auto& dlg = dynamic_cast<frmCambioEstado&>(ventana);
        mostrado = true;
        if (otroEnMedio) {
            h.Descripcion += " (" + OtroCambiaEstado(e) + " con el diálogo abierto)";
            h.Paso.ListaFresca = Guardado(e.D) == e.D.Estado.trimmed();
        }
        dlg.dpdEstadoNuevo->setCurrentIndex(estado);
        dlg.txtFields().Campo(QStringLiteral("IDMOTIVO")).SetText(motivo);
        if (antesDeGrabar_)
            antesDeGrabar_();
        (aceptar ? dlg.CmdAceptar : dlg.CmdCancelar)->click();
        intentado = aceptar && !dlg.isVisible();
        if (dlg.isVisible())
            dlg.CmdCancelar->click();
    });
    if (bloqueada)
        Otra(QStringLiteral("BEGIN IMMEDIATE; UPDATE TA_CONFIGURACION SET VALOR = VALOR"), false);
    Navegador().Clic(e.CambioEstado);
    if (trasElClic_)
        trasElClic_();
    if (bloqueada)
        Otra(QStringLiteral("ROLLBACK"), false);
    if (!mostrado) // the state 3 is refused before any dialog
        guion.AccionesModales.clear();
    h.Paso.DebeQuedarIgual = bloqueada || !intentado || Rechazado();
    if (bloqueada && intentado && !Rechazado())
        h.Fallas << "con la base bloqueada por otra conexión, Aceptar no avisó ningún fallo";
    return h;
}

// The modify link: random edits in the entry form, then F2, Esc, CANCELAR or CERRAR. Now and
// then another connection commits a change of the entry, or of its state, while the form is
// open.
Hecho RecorridoAleatorio::Modificar(bool bloqueada, const Enlace& e) {
    Hecho h{"Modificar " + Nombre(e.D) + " (lista " + e.D.Estado + ", guardado " + Guardado(e.D) +
                (bloqueada ? ", base bloqueada" : "") + "): ",
            PasoSobre(e)};
    const bool otroEnMedio = !bloqueada && Azar(12) == 0;
    const bool conciliada = Conciliada(e.D);
    QStringList hechos;
    bool intentado = false, mostrado = false;
    tecleadas_ = {};
    casos_ = CasosDelAsiento(e.D);
    guion.AccionesModales.push_back([&](QWidget& ventana) {
        auto& f = dynamic_cast<FrmAsientoNDPRoNCPE&>(ventana);
        mostrado = true;
        cargada_ = fotografo_->Tomar();
        recargada_ = false;
        QApplication::setActiveWindow(&f);
        Editar(f, hechos);
        if (antesDeGrabar_)
            antesDeGrabar_();
        if (otroEnMedio && Azar(2)) {
            Otra("UPDATE MV_ASIENTOS SET DETALLE = DETALLE || '.' WHERE " + Donde(e.D));
            hechos << "otra conexión retoca el asiento";
        } else if (otroEnMedio) {
            hechos << OtroCambiaEstado(e);
            h.Paso.ListaFresca = Guardado(e.D) == e.D.Estado.trimmed();
        }
        intentado = Cerrar(f, hechos);
    });
    if (bloqueada)
        Otra(QStringLiteral("BEGIN IMMEDIATE; UPDATE TA_CONFIGURACION SET VALOR = VALOR"), false);
    Navegador().Clic(e.Modificar);
    if (trasElClic_)
        trasElClic_();
    if (bloqueada)
        Otra(QStringLiteral("ROLLBACK"), false);
    if (!mostrado) { // an entry the link does not offer for modifying
        guion.AccionesModales.clear();
        hechos << "no se abrió el formulario";
    }
    h.Descripcion += hechos.join(", ");
    h.Paso.DebeQuedarIgual = bloqueada || !intentado || Rechazado();
    h.Paso.Grabado = std::exchange(grabado_, std::nullopt);
    h.Paso.AlCargar = std::exchange(cargada_, std::nullopt);
    h.Fallas += std::exchange(fallasForm_, {});
    if (bloqueada && intentado && !Rechazado())
        h.Fallas << "con la base bloqueada por otra conexión, la grabación no avisó ningún fallo";
    if (otroEnMedio && intentado && !Rechazado() && !recargada_)
        h.Fallas << "el cambio de otra conexión con el formulario abierto no se avisó";
    if (conciliada && (mostrado || intentado) && !Rechazado())
        h.Fallas << "una diferencia conciliada después de mostrarse la lista se abrió o grabó";
    if (!h.Paso.DebeQuedarIgual && h.Fallas.isEmpty())
        Grabada(e.D, h);
    return h;
}

// A save that went through: what it met is counted, and the entry is read back as the user
// would: the list drawn afresh shows the difference under the supplier of its first row,
// Modificar opens it showing what was saved, and F2 saves it again as it stands, changing
// nothing but the save's own columns.
void RecorridoAleatorio::Grabada(const EnlaceLista::Diferencia& d, Hecho& h) {
    for (const QString& caso : casos_ + CasosDelAsiento(d))
        vistos_ << caso;
    if (Conciliada(d))
        return; // the list no longer shows it
    IdaYVuelta(d, h);
}

// The difference is taken by value: the list drawn afresh replaces the one it came from.
void RecorridoAleatorio::IdaYVuelta(EnlaceLista::Diferencia d, Hecho& h) {
    h.Descripcion += "; F9, Modificar de nuevo, F2";
    QTest::keyClick(frm.data(), Qt::Key_F9);
    lista_ = LeerLista();
    const auto e = std::find_if(lista_.begin(), lista_.end(), [&](const Enlace& x) {
        return x.D.Suc + x.D.Numero + x.D.Letra == d.Suc + d.Numero + d.Letra;
    });
    const QString primera = "SELECT %1 FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(d);
    const QString proveedor =
        Leido(primera.arg("CABCUENTA")) + "|" + Leido(primera.arg("CABNOMBRE"));
    if (e == lista_.end()) {
        h.Fallas << "la lista dibujada de nuevo no muestra " + Nombre(d);
        return;
    }
    if (e->D.CabCuenta.trimmed() + "|" + e->D.CabNombre.trimmed() != proveedor.trimmed())
        h.Fallas << "la lista muestra " + Nombre(d) + " bajo el proveedor " + e->D.CabCuenta + "|" +
                        e->D.CabNombre + " y su primer renglón es de " + proveedor;
    const size_t avisos = guion.Mensajes.size();
    const FotoBase antes = fotografo_->Tomar();
    bool mostrado = false, grabado = false, propuesta = false;
    guion.AccionesModales.push_back([&](QWidget& ventana) {
        auto& f = dynamic_cast<FrmAsientoNDPRoNCPE&>(ventana);
        mostrado = true;
        QApplication::setActiveWindow(&f);
        MuestraLoGuardado(f, d, h.Fallas);
        propuesta = ProponeLaCuentaDeLaLinea1(f);
        Pulsar(f, Qt::Key_F2);
        grabado = !f.isVisible() && !f.SQLTemp.trimmed().isEmpty();
        if (f.isVisible())
            f.Asistel1_click(QStringLiteral("CERRAR"));
    });
    Navegador().Clic(e->Modificar);
    guion.AccionesModales.clear();
    if (propuesta && !grabado && guion.Mensajes.size() == avisos + 1 &&
        guion.Mensajes[avisos].Texto.contains(u"ya esta informada en la linea 1") &&
        fotografo_->Tomar() == antes)
        return;
    for (size_t i = avisos; i < guion.Mensajes.size(); ++i)
        h.Fallas << "abierta y grabada de nuevo sin cambios, avisó «" +
                        guion.Mensajes[i].Texto.simplified() + "»";
    if (!mostrado || !grabado)
        h.Fallas << "Modificar no abrió de nuevo " + Nombre(d) + " o F2 no la grabó sin cambios";
    else if (const QStringList cambios = InvariantesLibros::Regrabado(antes, fotografo_->Tomar());
             !cambios.isEmpty())
        h.Fallas += cambios;
    else
        vistos_ << Regrabada;
}

// A line the entry left empty keeps the account the form proposes for it, and F2 refuses it when
// that is line 1's account (the user booked the supplier's line to it): the form says so and the
// entry stays as stored.
bool RecorridoAleatorio::ProponeLaCuentaDeLaLinea1(FrmAsientoNDPRoNCPE& f) {
    const QString primera = f.Campo(QStringLiteral("1")).Text().trimmed();
    for (int n = 2; n <= 12; ++n) {
        const QString linea = QString::number(n);
        if (f.Campo(linea + "D").Text().isEmpty() && f.Campo(linea + "H").Text().isEmpty() &&
            !primera.isEmpty() &&
            f.Campo(linea).Text().trimmed().compare(primera, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The form opened again shows each stored row on its line (the VAT row on line 12): its account,
// and its amount to the last stored decimal on its side.
void RecorridoAleatorio::MuestraLoGuardado(FrmAsientoNDPRoNCPE& f, const EnlaceLista::Diferencia& d,
                                           QStringList& fallas) {
    const QStringList filas =
        Leido("SELECT group_concat(CUENTA || '|' || [DEBE-HABER] || '|' || printf('%.4f', IMPORTE "
              "/ 10000.0) "
              "|| '|' || IFNULL(NROCAI, '') || '|' || trim(IFNULL(CABCUENTA, '')), char(10)) FROM "
              "(SELECT * FROM MV_ASIENTOS WHERE " +
              Donde(d) + " ORDER BY SECUENCIA)")
            .split(u'\n');
    // An entry saved with its supplier's line empty (its first row of another account, applied
    // to its origin by nothing if at all, its rows fitting lines 2 to 11) shows that line empty
    // and its rows from line 2 on.
    const QStringList primera = filas.front().split(u'|');
    const bool aplicadaPorAlgo =
        Leido("SELECT COUNT(*) FROM MV_APLICACION WHERE IMPORTE <> 0 AND " + Donde(d)).toInt() > 0;
    const qsizetype comunes =
        filas.size() - filas
                           .filter(QRegularExpression(QStringLiteral("\\|ESIVA\\s*\\|"),
                                                      QRegularExpression::CaseInsensitiveOption))
                           .size();
    const int desde = !primera.value(4).isEmpty() &&
                              primera.value(4) != primera.value(0).trimmed() && !aplicadaPorAlgo &&
                              comunes <= 10
                          ? 2
                          : 1;
    if (desde == 2 && f.Campo(QStringLiteral("1")).Text().trimmed() != primera.value(4))
        fallas << "abierta de nuevo, la línea 1 muestra '" + f.Campo(QStringLiteral("1")).Text() +
                      "' y no al proveedor " + primera.value(4);
    for (qsizetype i = 0; i < filas.size(); ++i) {
        const QStringList r = filas[i].split(u'|');
        const QString linea = r.value(3).trimmed().compare(u"ESIVA", Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("12")
                                  : QString::number(i + desde);
        const QString cuenta = f.Campo(linea).Text(), importe = f.Campo(linea + r.value(1)).Text();
        const std::optional<Currency> mostrado = InvariantesLibros::ImporteMostrado(importe);
        if (cuenta.trimmed() != r.value(0).trimmed() || !mostrado ||
            mostrado->ATextoSql() != r.value(2))
            fallas << "abierta de nuevo, la línea " + linea + " muestra '" + cuenta + "' y '" +
                          importe + "' al " + r.value(1) + "; lo guardado es " + r.join(u' ');
    }
}

// What the stored entry holds, of CasosBuscados.
QStringList RecorridoAleatorio::CasosDelAsiento(const EnlaceLista::Diferencia& d) {
    const QString donde = " FROM MV_ASIENTOS WHERE " + Donde(d);
    QStringList casos;
    const auto hay = [&](const char* caso, const QString& condicion) {
        if (Leido("SELECT COUNT(*)" + donde + " AND " + condicion).toInt() > 0)
            casos << caso;
    };
    hay(CabeceraAlHaber, QStringLiteral("SECUENCIA = 1 AND [DEBE-HABER] = 'H'"));
    hay(ConHora, QStringLiteral("substr(FECHA, 12) NOT IN ('', '00:00:00')"));
    hay(ConBanco, QStringLiteral("IDBANCO IS NOT NULL"));
    hay(SinTipo, QStringLiteral("(TIPO_REG IS NULL OR trim(TIPO_REG) = '')"));
    if (Leido("SELECT COUNT(*)" + donde + " AND [DEBE-HABER] = 'D' AND IMPORTE <> 0").toInt() > 1)
        casos << DosAlDebe;
    const int decimales = ModGlobal::DecimalesPara(-1);
    for (const QString& importe :
         Leido("SELECT group_concat(printf('%.4f', IMPORTE / 10000.0), ' ')" + donde).split(u' '))
        if (Decimales(Currency::DesdeTextoSql(importe).value_or(Currency())) > decimales)
            casos << MasDecimales;
    return casos + CasosDeCentros(d);
}

// Another connection moves the difference to another state, the state 3 as often as it can.
QString RecorridoAleatorio::OtroCambiaEstado(const Enlace& e) {
    const int previo = Guardado(e.D).toInt();
    int nuevo = Azar(2) ? 3 : (previo + 1 + Azar(3)) % 4;
    if (nuevo == previo)
        nuevo = (previo + 1 + Azar(3)) % 4;
    Otra("UPDATE MV_ASIENTOS SET ESTADO = " + QString::number(nuevo) + " WHERE " + Donde(e.D));
    return "otra conexión pasa " + Nombre(e.D) + " a estado " + QString::number(nuevo);
}

// Another connection applies the difference to another invoice of its supplier, its state
// unchanged; or, when the supplier has no other, moves its state.
QString RecorridoAleatorio::OtroCambiaOrigen(const Enlace& e) {
    const QString cuenta = e.D.CabCuenta.trimmed().replace(u'\'', QStringLiteral("''"));
    const QString actual =
        Leido("SELECT CPTE_ORIGEN FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(e.D));
    const QStringList otros =
        Leido("SELECT group_concat(c, ',') FROM (SELECT DISTINCT SUCURSAL || NUMERO || LETRA AS c "
              "FROM MV_ASIENTOS WHERE TC = 'FCC' AND CUENTA = '" +
              cuenta + "' AND SUCURSAL || NUMERO || LETRA <> '" + actual + "' ORDER BY c)")
            .split(u',', Qt::SkipEmptyParts);
    if (otros.isEmpty())
        return OtroCambiaEstado(e);
    const QString nuevo = otros[Azar(int(otros.size()))];
    Otra("UPDATE MV_ASIENTOS SET TC_ORIGEN = 'FCC', CPTE_ORIGEN = '" + nuevo + "' WHERE " +
         Donde(e.D));
    Otra("UPDATE MV_APLICACION SET TCO_ORIGEN = 'FCC', SUCURSAL_ORIGEN = '" + nuevo.left(4) +
         "', NUMERO_ORIGEN = '" + nuevo.mid(4, 8) + "', LETRA_ORIGEN = '" + nuevo.mid(12) +
         "' WHERE " + Donde(e.D));
    return "otra conexión aplica " + Nombre(e.D) + " a FCC " + nuevo;
}

// The user follows a link of a list that no longer shows the difference's stored state, or
// its origin.
Hecho RecorridoAleatorio::ClicEnListaVieja() {
    const Enlace& e = AlAzar();
    const QString otro = Azar(2) ? OtroCambiaEstado(e) : OtroCambiaOrigen(e);
    Hecho h = Azar(2) ? CambiarEstado(false, e) : Modificar(false, e);
    h.Descripcion = otro + "; " + h.Descripcion;
    return h;
}

// The entry form as installed, with another user acting right before it first loads an entry.
class CargaConOtro final : public FormularioAsientoDiferencia {
public:
    CargaConOtro(FormularioAsientoDiferencia& f, std::function<void()> otro)
        : f_(f), otro_(std::move(otro)) {}
    void CargarParaModificar(const QString& tc, const QString& id) override {
        if (otro_)
            std::exchange(otro_, nullptr)();
        f_.CargarParaModificar(tc, id);
    }
    void SetTope(const Currency& v) override { f_.SetTope(v); }
    void SetTc_O(const QString& v) override { f_.SetTc_O(v); }
    void SetCpte_O(const QString& v) override { f_.SetCpte_O(v); }
    void SetAstNumero(const QString& v) override { f_.SetAstNumero(v); }
    void SetHeight(int v) override { f_.SetHeight(v); }
    void SetMotivoVisible(bool v) override { f_.SetMotivoVisible(v); }
    void ShowModal() override { f_.ShowModal(); }
    bool Imprimir() const override { return f_.Imprimir(); }
    QString TC() const override { return f_.TC(); }
    QString Suc() const override { return f_.Suc(); }
    QString Nro() const override { return f_.Nro(); }
    QString Letra() const override { return f_.Letra(); }
    QString Asiento() const override { return f_.Asiento(); }
    QString Mes() const override { return f_.Mes(); }
    QString Periodo() const override { return f_.Periodo(); }
    QString SQLTemp() const override { return f_.SQLTemp(); }
    QString Huella() const override { return f_.Huella(); }

private:
    FormularioAsientoDiferencia& f_;
    std::function<void()> otro_;
};

// Another user between the list and the save: the state changed before the form loads and
// back while it is open, the difference moved to the other supplier of its origin's key, its
// cost-centre rows or application changed while the form is open, a read or the commit failing. No
// other user's committed change is undone, and a refusal changes nothing.
Hecho RecorridoAleatorio::OtroEnMedio() {
    const Enlace& e = AlAzar();
    switch (Azar(4)) {
    case 0:
        return IdaYVueltaAlCargarse(e);
    case 1:
        return DeOtroProveedor(e);
    case 2:
        return OtroReescribeEnMedio(e);
    default:
        return FallaEnMedio(e, Azar(3));
    }
}

// The form shows the state in between: saving it as shown would undo the change back. The link
// is kept: a save that went through draws the list again.
Hecho RecorridoAleatorio::IdaYVueltaAlCargarse(Enlace e) {
    const QString previo =
        Leido("SELECT quote(ESTADO) FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(e.D));
    VentanasVecinas& vecinas = VentanasVecinas::Actuales();
    const auto instalado = vecinas.AsientoDiferencia;
    QString otro;
    CargaConOtro form(*instalado(), [&] { otro = OtroCambiaEstado(e); });
    vecinas.AsientoDiferencia = [&form] { return &form; };
    antesDeGrabar_ = [&] {
        Otra("UPDATE MV_ASIENTOS SET ESTADO = " + previo + " WHERE " + Donde(e.D));
    };
    Hecho h = Modificar(false, e);
    vecinas.AsientoDiferencia = instalado;
    antesDeGrabar_ = nullptr;
    h.Descripcion += " (" + otro + " al cargarse, y de vuelta a " + previo + " antes de grabar)";
    if (h.Paso.Grabado && Rechazado())
        vistos_ << IdaYVueltaAlCargar;
    return h;
}

// The list still names the first supplier: whatever its link does is refused, and a refused
// Aceptar draws the list again all the same.
Hecho RecorridoAleatorio::DeOtroProveedor(const Enlace& e) {
    const QString otro = OtroPasaAlOtroProveedor(e);
    // Passed back to the supplier a list not drawn since still shows, it is as listed.
    const bool comoSeListo = Leido("SELECT CABCUENTA FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " +
                                   Donde(e.D)) == e.D.CabCuenta.trimmed();
    const qsizetype paginas = Navegador().PaginasMostradas().size();
    Hecho h = Azar(2) ? CambiarEstado(false, e) : Modificar(false, e);
    h.Descripcion = otro + "; " + h.Descripcion;
    if (!h.Paso.DebeQuedarIgual && !comoSeListo)
        h.Fallas << "la lista mostraba otro proveedor y se grabó";
    else if (Rechazado())
        vistos_ << OtroProveedor;
    if (AvisosCon(avisosPrevios_, "No se pudo cambiar el estado") > 0 &&
        Navegador().PaginasMostradas().size() == paginas)
        h.Fallas << "Aceptar no volvió a dibujar la lista";
    return h;
}

// Another user moves the difference, its rows and applications, to another supplier, who then
// holds an entry of the origin's key too.
QString RecorridoAleatorio::OtroPasaAlOtroProveedor(const Enlace& e) {
    const QString primera = "SELECT %1 FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(e.D);
    const QString antes = Leido(primera.arg("CABCUENTA")).trimmed();
    const QString nueva = antes == u"211010113" ? "211010112" : "211010113";
    const QString tc = Leido(primera.arg("TC_ORIGEN")), cpte = Leido(primera.arg("CPTE_ORIGEN"));
    const QString origen = "TC = '" + tc + "' AND SUCURSAL = '" + cpte.left(4) +
                           "' AND NUMERO = '" + cpte.mid(4, 8) + "' AND LETRA = '" + cpte.mid(12) +
                           "'";
    Otra("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, FECHA, PERIODO, "
         "MES_OPERATIVO, CUENTA, [DEBE-HABER], IMPORTE, CABCUENTA, CABNOMBRE, CABIMPORTE, ESTADO) "
         "SELECT TC, SUCURSAL, NUMERO, LETRA, (SELECT MAX(SECUENCIA) + 1 FROM MV_ASIENTOS WHERE " +
         origen + "), FECHA, PERIODO, MES_OPERATIVO, '" + nueva + "', 'H', IMPORTE, '" + nueva +
         "', 'Otro proveedor', IMPORTE, ESTADO FROM MV_ASIENTOS WHERE " + origen +
         " AND NOT EXISTS (SELECT * FROM MV_ASIENTOS WHERE " + origen + " AND CABCUENTA = '" +
         nueva + "') LIMIT 1");
    Otra("UPDATE MV_ASIENTOS SET CUENTA = CASE WHEN CUENTA = '" + antes + "' THEN '" + nueva +
         "' ELSE CUENTA END, CABCUENTA = CASE WHEN CABCUENTA IS NULL THEN NULL ELSE '" + nueva +
         "' END WHERE " + Donde(e.D));
    Otra("UPDATE MV_APLICACION SET CUENTA = '" + nueva + "' WHERE " + Donde(e.D));
    return "otra conexión pasa " + Nombre(e.D) + " a la cuenta " + nueva;
}

// A read of MV_ASIENTOS fails once during the action (a lock), or every read fails from the
// save on (a damaged disk), or the commit is refused (another user reading): nothing is
// written, the failure is told once, never as an entry of another menu.
Hecho RecorridoAleatorio::FallaEnMedio(const Enlace& e, int modo) {
    const size_t desde = guion.Mensajes.size();
    size_t hasta = desde;
    bool leyendo = false;
    if (modo == 0)
        falla_->Armar(QStringLiteral("MV_ASIENTOS"), Azar(4));
    antesDeGrabar_ = [&] {
        if (modo == 1)
            falla_->Armar(QStringLiteral("MV_ASIENTOS"), Azar(3), true);
        else if (modo == 2)
            Otra(QStringLiteral("BEGIN; SELECT COUNT(*) FROM MV_ASIENTOS"), false);
        leyendo = modo == 2;
    };
    trasElClic_ = [&] {
        falla_->Armar({}, -1);
        if (leyendo)
            Otra(QStringLiteral("ROLLBACK"), false);
        hasta = guion.Mensajes.size();
    };
    Hecho h = Azar(2) ? CambiarEstado(false, e) : Modificar(false, e);
    antesDeGrabar_ = trasElClic_ = nullptr;
    h.Descripcion += QStringList{", una lectura falla", ", las lecturas fallan al grabar",
                                 ", otra conexión leyendo al confirmar"}[modo];
    // A list that could not be read says so on its page; the disk mended, F9 draws it again.
    if (LeerLista().empty()) {
        QTest::keyClick(frm.data(), Qt::Key_F9);
        h.Descripcion += "; la lista no se leyó, F9";
    }
    // From the message that tells the failure to the end of the action.
    const QString causa = modo == 2 ? "bloqueada por otro proceso" : "no autorizado";
    size_t primero = desde;
    while (primero < hasta && !guion.Mensajes[primero].Texto.contains(causa))
        ++primero;
    if (primero == hasta)
        return h;
    vistos_ << (modo == 2 ? ConfirmacionRechazada : LecturaFallida);
    // What the user typed wrong after it is told at each F2 of its own, not as the failure.
    const auto veces =
        std::count_if(guion.Mensajes.begin() + long(primero), guion.Mensajes.begin() + long(hasta),
                      [](const auto& m) { return !m.Texto.contains(u"no es un importe"); });
    if (veces > 1)
        h.Fallas << "un fallo se avisó " + QString::number(veces) + " veces";
    for (size_t i = primero; i < hasta; ++i)
        if (guion.Mensajes[i].Texto.contains(u"Registraciones Directas"))
            h.Fallas << "una lectura fallida se avisó como un asiento de Registraciones Directas";
    return h;
}

// Another user's committed change: a difference's concept, which its fingerprint covers.
Hecho RecorridoAleatorio::OtroGraba() {
    const Enlace& e = AlAzar();
    Otra("UPDATE MV_ASIENTOS SET DETALLE = 'Revisado por otro usuario' WHERE " + Donde(e.D));
    return Hecho("otra conexión cambia el concepto de " + Nombre(e.D), {}, false);
}

// The configuration changed between saves: NCPE's subdiary, or a remembered line account.
Hecho RecorridoAleatorio::Configurar() {
    if (Azar(4) == 0) {
        // The decimals amounts are shown with: 0 to 4.
        const int n = Azar(5);
        ModGlobal::Valores.CantidadDecimales = n == 0 ? QStringLiteral("-2") : QString::number(n);
        return Hecho("configuración: importes con " + QString::number(n) + " decimales", {}, false);
    }
    if (Azar(2)) {
        const QString subdiario = QString::fromLatin1(Subdiarios[Azar(4)]);
        Otra("UPDATE MA_SUBDIARIOSCOMPROBANTES SET SUBDIARIO = '" + subdiario +
             "' WHERE TC = 'NCPE'");
        return Hecho("configuración: NCPE se registra en " + subdiario, {}, false);
    }
    const QString clave = "NCPE_" + QString::number(2 + Azar(11));
    const QString cuenta = Azar(3) ? QString::fromLatin1(Cuentas[Azar(5)]) : QString();
    Otra("UPDATE TA_CONFIGURACION SET VALOR = '" + cuenta + "' WHERE CLAVE = '" + clave + "'");
    return Hecho("configuración: " + clave + " = '" + cuenta + "'", {}, false);
}

// A few edits, line 1's amount moved to another line as often as any other, after those of two
// lines of one account. Line 12 balances the entry when a box is left: its amount is then the
// form's, no longer the stored one.
void RecorridoAleatorio::Editar(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    EditarCuentaRepetida(f, hechos);
    for (int i = Azar(5); i > 0; --i) {
        const QString doce =
            f.Campo(QStringLiteral("12D")).Text() + "|" + f.Campo(QStringLiteral("12H")).Text();
        switch (Azar(9)) {
        case 7:
        case 8:
            MoverImporte(f, hechos);
            break;
        case 6:
            Buscar(f, hechos);
            break;
        case 0:
        case 1:
            EditarImporte(f, hechos);
            break;
        case 2:
            EditarCuenta(f, hechos);
            break;
        case 3:
            RehacerLinea12(f, hechos);
            break;
        case 4:
            ElegirEstado(f, hechos);
            break;
        default:
            Teclear(f, QStringLiteral("CONCEPTO"), QStringLiteral("Ajuste O'Brien"));
            hechos << "concepto";
        }
        if (f.Campo(QStringLiteral("12D")).Text() + "|" + f.Campo(QStringLiteral("12H")).Text() !=
            doce)
            tecleadas_[11] = true;
    }
}

// Any of the form's states; the state 3 with a motive, maybe one the form refuses.
void RecorridoAleatorio::ElegirEstado(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const int estado = Azar(5);
    f.dpdEstadoNuevo->setCurrentIndex(estado);
    hechos << "estado " + QString::number(estado);
    if (estado != 3)
        return;
    const QString motivo = QString::fromLatin1(Motivos[Azar(4)]);
    Teclear(f, QStringLiteral("Motivo"), motivo);
    hechos << "motivo '" + motivo + "'";
}

// An amount typed on either side of a line, the header's included: whole, with decimals, zero,
// negative; a part of one; or keys no amount takes, alone or among its keys.
void RecorridoAleatorio::EditarImporte(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString campo = QString::number(1 + Azar(12)) + (Azar(2) ? "D" : "H");
    const Tecleo t = TecleoAlAzar();
    hechos << TeclearImporte(f, campo, t, Azar(3) == 0);
    Coherente(f, hechos.last());
}

Tecleo RecorridoAleatorio::TecleoAlAzar() {
    const int decimales = ModGlobal::DecimalesPara(-1);
    switch (Azar(8)) {
    case 0:
        return {QStringLiteral("0"), QStringLiteral("0")};
    case 1: {
        QString parte = QString::fromLatin1(Parciales[Azar(5)]);
        if (decimales == 0 && parte.endsWith(u','))
            parte = QStringLiteral("1."); // with no decimals the comma is no part of an amount
        return {parte, parte, true};
    }
    case 2:
        return {QStringLiteral("abc"), std::nullopt};
    case 3:
        return TecleoMalAgrupado();
    default:
        break;
    }
    const QString importe = EnNotacion(ImporteAlAzar(), Azar(2));
    QString teclas = Azar(2) ? importe : QString(importe).replace(u',', TeclaDecimal);
    for (int i = Azar(2) ? 1 + Azar(2) : 0; i > 0; --i)
        teclas.insert(Azar(3) ? 0 : Azar(int(teclas.size()) + 1),
                      QString::fromLatin1(TeclasRechazadas[Azar(6)]));
    // A decimal beyond those configured can lead to no amount either.
    if (decimales > 0 && importe.section(u',', 1).size() == decimales && Azar(3) == 0)
        teclas += u'7';
    return {teclas, importe};
}

// An amount with a point where this notation has none: as the decimal separator after four
// figures or more ("1866.98"), or before a group of four ("12.3456,7"). The point, or the
// group's fourth figure, is refused with a message.
Tecleo RecorridoAleatorio::TecleoMalAgrupado() {
    const QString decimales = QString::number(Azar(100));
    if (Azar(2))
        return {QString::number(1000 + Azar(9000000)) + "." + decimales, std::nullopt, false, true};
    return {QString::number(1 + Azar(999)) + "." + QString::number(1000 + Azar(9000)) + "," +
                decimales,
            std::nullopt, false, true};
}

// An amount a user may type with the decimals configured, up to tens of millions; now and then
// negative.
Currency RecorridoAleatorio::ImporteAlAzar() {
    static const quint64 Topes[] = {10, 1000, 100000, 10000000};
    qint64 unidad = 1; // the least typable amount, in ten-thousandths
    for (int i = ModGlobal::DecimalesPara(-1); i < 4; ++i)
        unidad *= 10;
    const qint64 entero = qint64(azar_() % Topes[Azar(4)]);
    const qint64 fraccion = Azar(2) ? qint64(azar_() % quint64(Currency::Escala / unidad)) : 0;
    const Currency importe = Currency::DesdeEscalado(entero * Currency::Escala + fraccion * unidad);
    return Azar(10) == 0 ? -importe : importe;
}

// Types as Teclear does, checked as the user sees it, while the box can take an amount: keys no
// amount takes change nothing and say nothing, the box holds what the other keys make. Gives
// what was done, for the report.
QString RecorridoAleatorio::TeclearImporte(FrmAsientoNDPRoNCPE& f, const QString& campo,
                                           const Tecleo& t, bool conEnter) {
    const bool admite = AdmiteImporte(f, campo.chopped(1), campo.right(1));
    const QString antes = f.Campo(campo).Text();
    const QString hecho = campo + "='" + t.Teclas + "'" + (conEnter ? " Enter" : "");
    const size_t avisos = guion.Mensajes.size();
    Teclear(f, campo, t.Teclas, conEnter, [&] {
        const QString queda = t.Queda.value_or(antes);
        const QString muestra = f.Campo(campo).Text();
        const size_t dichos = guion.Mensajes.size() - avisos;
        if (admite && (muestra != queda || dichos != (t.Mal ? 1u : 0u)))
            fallasForm_ << "tecleando " + hecho + " sobre '" + antes + "' la caja muestra '" +
                               muestra + "' y debía mostrar '" + queda + "', con " +
                               QString::number(dichos) + " avisos";
        else if (admite && t.Queda && !antes.isEmpty() && !t.Teclas.isEmpty() &&
                 !t.Queda->startsWith(t.Teclas.front()))
            vistos_ << TeclaRechazada;
        if (admite && t.Queda && t.Teclas.contains(TeclaDecimal))
            vistos_ << ConTeclado;
    });
    if (admite)
        AlSalir(f, campo, t, conEnter, avisos);
    return hecho;
}

// Once the box is left: a part of an amount is said once not to be an amount and gives way to
// a whole one; Enter on it says so and keeps the form open; Enter on a negative amount says it
// cannot be. An amount keeps its value (line 12's, which balances the entry, aside).
void RecorridoAleatorio::AlSalir(FrmAsientoNDPRoNCPE& f, const QString& campo, const Tecleo& t,
                                 bool conEnter, size_t avisos) {
    const QString hecho = campo + "='" + t.Teclas + "'" + (conEnter ? " Enter" : "");
    const size_t noEs = AvisosCon(avisos, "no es un importe");
    if (t.Mal && noEs != 1)
        fallasForm_ << "con " + hecho + " se avisó " + QString::number(noEs) +
                           " veces que no es un importe";
    if (t.Mal && noEs == 1)
        vistos_ << MalAgrupado;
    if (t.Parcial && !conEnter && noEs != 1)
        fallasForm_ << "al dejar " + hecho + " se avisó " + QString::number(noEs) +
                           " veces que no es un importe";
    if (t.Parcial && !conEnter && noEs == 1)
        vistos_ << ParteAlSalir;
    if (t.Parcial && conEnter && (noEs == 0 || !f.isVisible()))
        fallasForm_ << "con " + hecho +
                           " no se avisó que no es un importe o se cerró el formulario";
    if (t.Parcial || !t.Queda || !f.isVisible())
        return;
    const std::optional<Currency> importe = InvariantesLibros::ImporteMostrado(*t.Queda);
    if (campo.chopped(1) != u"12" &&
        InvariantesLibros::ImporteMostrado(f.Campo(campo).Text()) != importe)
        fallasForm_ << "tras " + hecho + " la caja muestra '" + f.Campo(campo).Text() + "'";
    if (conEnter && importe && *importe < Currency() &&
        AvisosCon(avisos, "no puede estar en negativo") == 0 &&
        AvisosCon(avisos, "no puede superar") == 0)
        fallasForm_ << "con " + hecho + " no se avisó que el importe no puede ser negativo";
}

size_t RecorridoAleatorio::AvisosCon(size_t desde, const char* texto) const {
    size_t n = 0;
    for (size_t i = desde; i < guion.Mensajes.size(); ++i)
        n += guion.Mensajes[i].Texto.contains(QString::fromUtf8(texto));
    return n;
}

// A line's amount, or part of it, moved to another line with an account on the same side, as a
// user corrects where a difference goes: line 1 most often, whose first row then comes from
// another line; a part makes two rows on its side. The side's total shrinks before it grows
// back, so that line 12, which takes any excess of debits, has nothing to balance on the way.
void RecorridoAleatorio::MoverImporte(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString desde = QString::number(Azar(3) ? 1 : 2 + Azar(11));
    const QString lado = AdmiteImporte(f, desde, "D") ? "D" : "H";
    const Currency importe =
        InvariantesLibros::ImporteMostrado(f.Campo(desde + lado).Text()).value_or(Currency());
    QStringList destinos;
    for (int n = 2; n <= 12; ++n)
        if (QString::number(n) != desde && AdmiteImporte(f, QString::number(n), lado))
            destinos << QString::number(n);
    if (!AdmiteImporte(f, desde, lado) || importe <= Currency() || destinos.isEmpty())
        return;
    const QString hacia = destinos[Azar(int(destinos.size()))];
    const Currency parte = Azar(2) ? importe : ParteDe(importe);
    const Currency queda = importe - parte;
    const Currency suma =
        InvariantesLibros::ImporteMostrado(f.Campo(hacia + lado).Text()).value_or(Currency()) +
        parte;
    const int decimales = ModGlobal::DecimalesPara(-1);
    if (Decimales(queda) > decimales || Decimales(suma) > decimales)
        return; // no user can type it
    const QString menos = queda == Currency() ? QString() : EnNotacion(queda, Azar(2));
    const QString mas = EnNotacion(suma, Azar(2));
    const bool alDebe = lado == u"D";
    const QString primero = alDebe ? menos : mas, segundo = alDebe ? mas : menos;
    hechos << TeclearImporte(f, (alDebe ? desde : hacia) + lado, {primero, primero}, false);
    hechos << TeclearImporte(f, (alDebe ? hacia : desde) + lado, {segundo, segundo}, false);
    hechos.last() +=
        " (" + EnNotacion(parte, true) + " de la línea " + desde + " a la " + hacia + ")";
    if (desde == u"1" && queda == Currency())
        casos_ << Linea1Vaciada;
    Coherente(f, hechos.last());
}

// A part of a positive amount a user can type with the decimals configured, less than all of it
// when it can be.
Currency RecorridoAleatorio::ParteDe(const Currency& importe) {
    qint64 unidad = 1;
    for (int i = ModGlobal::DecimalesPara(-1); i < 4; ++i)
        unidad *= 10;
    const qint64 unidades = importe.Escalado() / unidad;
    if (unidades < 2)
        return importe;
    return Currency::DesdeEscalado(unidad * (1 + qint64(azar_() % quint64(unidades - 1))));
}

// A line's account cleared, and maybe filled again with another one.
void RecorridoAleatorio::EditarCuenta(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString linea = QString::number(1 + Azar(12));
    Teclear(f, linea, QString());
    if (Azar(3) == 0) {
        hechos << "cuenta " + linea + " vaciada";
        return;
    }
    const QString cuenta = QString::fromLatin1(Azar(2) ? Cuentas[Azar(5)] : OtrasFormas[Azar(5)]);
    const bool enter = Azar(3) == 0;
    Teclear(f, linea, cuenta, enter);
    if (cuenta.contains(u' '))
        casos_ << CuentaConBlanco;
    hechos << "cuenta " + linea + "='" + cuenta + "'" + (enter ? " Enter" : "");
}

// The VAT line cleared and filled again, which the form balances when it is left.
void RecorridoAleatorio::RehacerLinea12(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString lado = Azar(2) ? QStringLiteral("12D") : QStringLiteral("12H");
    Teclear(f, lado, QString());
    const QString importe = QString::number(Azar(5000)) + ",5";
    Teclear(f, lado, importe);
    hechos << "12 vaciada, " + lado + "=" + importe;
}

// How the user leaves the form; true when it closed with a batch to run. A form that refused
// F2 stays open, and the user closes it.
bool RecorridoAleatorio::Cerrar(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const auto tecla = [&f](Qt::Key k) { Pulsar(f, k); };
    switch (Azar(7)) {
    case 0:
        hechos << "Esc";
        tecla(Qt::Key_Escape);
        break;
    case 1:
        hechos << "CERRAR";
        f.Asistel1_click(QStringLiteral("CERRAR"));
        break;
    case 2:
        hechos << "CANCELAR";
        f.Asistel1_click(QStringLiteral("CANCELAR"));
        tecleadas_ = {}; // the stored entry is back, as it is now
        cargada_ = fotografo_->Tomar();
        recargada_ = true;
        if (Azar(2))
            break;
        [[fallthrough]];
    default:
        if (Azar(8) == 0)
            ParteAntesDeF2(f, hechos);
        hechos << "F2";
        tecla(Qt::Key_F2);
    }
    const bool intentado = !f.isVisible() && !f.SQLTemp.trimmed().isEmpty();
    if (intentado) {
        grabado_ = ComoSeMuestra(f);
        grabado_->Tecleadas = tecleadas_;
    }
    if (f.isVisible()) {
        hechos << "sigue abierto, CERRAR";
        f.Asistel1_click(QStringLiteral("CERRAR"));
    }
    return intentado;
}

// A part of an amount left in a box when F2 is pressed there: the form says it is no amount and
// stays open.
void RecorridoAleatorio::ParteAntesDeF2(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString linea = QString::number(2 + Azar(10)), lado = Azar(2) ? "D" : "H";
    if (!AdmiteImporte(f, linea, lado))
        return;
    CajaTexto& caja = f.Campo(linea + lado);
    tecleadas_[size_t(linea.toInt() - 1)] = true;
    caja.setFocus();
    QTest::keyClick(&caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&caja, QStringLiteral("1."));
    const size_t avisos = guion.Mensajes.size();
    Pulsar(f, Qt::Key_F2);
    hechos << linea + lado + "='1.' F2";
    if (!f.isVisible() || AvisosCon(avisos, "no es un importe") == 0)
        fallasForm_ << "F2 con '1.' en " + linea + lado +
                           " no avisó que no es un importe o cerró el formulario";
}

// As the user types: into the box, its text selected and typed over (or deleted), key by key,
// then on to the concept box, which fires the box's checks. An amount box typed into is no
// longer one whose stored amount must come back unchanged.
void RecorridoAleatorio::Teclear(FrmAsientoNDPRoNCPE& f, const QString& campo, const QString& texto,
                                 bool conEnter, const std::function<void()>& tecleado) {
    CajaTexto& caja = f.Campo(campo);
    const int linea = campo.chopped(1).toInt();
    if ((campo.endsWith(u'D') || campo.endsWith(u'H')) && linea >= 1 && linea <= 12)
        tecleadas_[size_t(linea - 1)] = true;
    caja.setFocus();
    QTest::keyClick(&caja, Qt::Key_A, Qt::ControlModifier);
    const size_t avisos = guion.Mensajes.size();
    if (texto.isEmpty())
        QTest::keyClick(&caja, Qt::Key_Delete);
    else
        TeclearUnaAUna(&caja, texto, [&] { return guion.Mensajes.size() > avisos; });
    if (tecleado)
        tecleado();
    if (conEnter && f.isVisible())
        QTest::keyClick(&caja, Qt::Key_Return);
    if (f.isVisible())
        f.Campo(campo == u"CONCEPTO" ? QStringLiteral("2") : QStringLiteral("CONCEPTO")).setFocus();
    QCoreApplication::processEvents();
}

// The boxes as the save read them: what the stored entry must now be.
InvariantesLibros::Formulario RecorridoAleatorio::ComoSeMuestra(FrmAsientoNDPRoNCPE& f) {
    InvariantesLibros::Formulario m;
    for (int n = 1; n <= 12; ++n) {
        const QString linea = QString::number(n);
        m.Lineas[size_t(n - 1)] = {f.Campo(linea).Text(), f.Campo(linea + "D").Text(),
                                   f.Campo(linea + "H").Text()};
    }
    m.Concepto = f.Campo(QStringLiteral("CONCEPTO")).Text();
    m.Motivo = f.Campo(QStringLiteral("Motivo")).Text();
    if (f.dpdEstadoNuevo->currentIndex() >= 0)
        m.Estado = QString::number(f.dpdEstadoNuevo->currentIndex());
    return m;
}

// Every amount box holds an amount, and the totals shown are what the boxes add up to, read as
// a user reads them: what a box was refused never counts.
void RecorridoAleatorio::Coherente(FrmAsientoNDPRoNCPE& f, const QString& hecho) {
    if (!f.isVisible())
        return;
    Currency totales[2];
    for (int n = 1; n <= 12; ++n)
        for (int lado = 0; lado < 2; ++lado) {
            const QString texto = f.Campo(QString::number(n) + (lado ? "H" : "D")).Text();
            const std::optional<Currency> importe = InvariantesLibros::ImporteMostrado(texto);
            if (!importe)
                fallasForm_ << "tras " + hecho + " la caja " + QString::number(n) +
                                   (lado ? "H" : "D") + " muestra '" + texto + "'";
            else if (!f.Campo(QString::number(n)).Text().trimmed().isEmpty())
                totales[lado] += *importe;
        }
    const QLabel* etiquetas[2] = {f.LblTotalDebe, f.LblTotalHaber};
    for (int lado = 0; lado < 2; ++lado) {
        const std::optional<Currency> mostrado =
            InvariantesLibros::ImporteMostrado(etiquetas[lado]->text());
        // The totals are shown with the configured decimals.
        const Currency suma = totales[lado].Redondear(ModGlobal::DecimalesPara(-1));
        if (mostrado && *mostrado != suma)
            fallasForm_ << "tras " + hecho + " el total " + (lado ? "Haber " : "Debe ") +
                               etiquetas[lado]->text() + " y las cajas suman " +
                               totales[lado].ATextoSql();
    }
}

// F5 in an account box: a code picked from the lookup, or the lookup closed without one.
void RecorridoAleatorio::Buscar(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    const QString linea = QString::number(2 + Azar(11));
    const QString cuenta = Azar(3) ? QString::fromLatin1(Cuentas[Azar(5)]) : QString();
    CajaTexto& caja = f.Campo(linea);
    if (!caja.Enabled())
        return;
    caja.setFocus();
    QCoreApplication::processEvents();
    guion.AccionesModales.push_back([cuenta](QWidget& ventana) {
        auto& lista = dynamic_cast<Lib_FrmCons3&>(ventana);
        if (cuenta.isEmpty())
            return lista.CmdCancelar_Click();
        lista.CmbSearch[size_t(lista.IndiceColumna("CODIGO") - 1)]->setEditText(cuenta);
        lista.CmdAceptar_Click();
    });
    QTest::keyClick(&caja, Qt::Key_F5);
    if (!guion.AccionesModales.empty()) {
        guion.AccionesModales.pop_back(); // no lookup was shown
        hechos << "F5 en " + linea + " sin consulta";
        return;
    }
    // Back from the lookup the form is the active window again, and its boxes see the focus
    // come and go.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&f);
    if (f.isVisible())
        f.Campo(QStringLiteral("CONCEPTO")).setFocus();
    QCoreApplication::processEvents();
    hechos << "F5 en " + linea + (cuenta.isEmpty() ? " sin elegir" : " elige " + cuenta);
}

// Another connection gives a listed difference what real books hold: a registration type left
// blank or Null with a number another voucher's entry may hold, no number, a bank with its
// voucher and due date on its lines, a time of day, twelve rows, its supplier on the credit
// side, amounts of more decimals than are shown, another or no supplier's name, or a
// reconciliation of its first line while the list still shows it.
Hecho RecorridoAleatorio::OtroSiembra() {
    const Enlace& e = AlAzar();
    const QString donde = Donde(e.D);
    QString que;
    switch (Azar(11)) {
    case 9:
        que = OtroRepiteCuenta(e.D);
        break;
    case 0:
        Otra("UPDATE MV_ASIENTOS SET TIPO_REG = '    ', [NUMERO ASIENTO] = 1 WHERE " + donde);
        que = "sin tipo de registro, asiento 1";
        break;
    case 1:
        Otra("UPDATE MV_ASIENTOS SET TIPO_REG = NULL, [NUMERO ASIENTO] = 1 WHERE " + donde);
        que = "tipo de registro nulo, asiento 1";
        break;
    case 2:
        Otra("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = NULL WHERE " + donde);
        que = "sin número de asiento";
        break;
    case 3:
        Otra("UPDATE MV_ASIENTOS SET IDBANCO = '  11', NROCOMPROBANTEBANCARIO = '0341-' || "
             "SECUENCIA, VENCIMIENTO = printf('2026-02-%02d 00:00:00', SECUENCIA), CONCILIADO = "
             "CASE WHEN SECUENCIA = 2 THEN 1 ELSE CONCILIADO END WHERE " +
             donde);
        que = "banco, vencimiento y la línea 2 conciliada";
        break;
    case 4:
        Otra("UPDATE MV_ASIENTOS SET FECHA = substr(FECHA, 1, 10) || ' 10:30:00' WHERE " + donde);
        que = "fecha con hora";
        break;
    case 5:
        que = DoceRenglones(e.D);
        break;
    case 6:
        que = OtroDaVuelta(e.D);
        break;
    case 7:
        que = OtroAgregaDecimales(e.D);
        break;
    case 8:
        que = OtroRenombra(e.D);
        break;
    default:
        Otra("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE SECUENCIA = 1 AND " + donde);
        que = "conciliada con la lista a la vista";
    }
    return Hecho("otra conexión deja " + Nombre(e.D) + " " + que, {}, false);
}

// Every row of the entry on the other side: the supplier's on the credit side, as a debit note's
// entry has it, and the header amount the new debit total.
QString RecorridoAleatorio::OtroDaVuelta(const EnlaceLista::Diferencia& d) {
    const QString donde = Donde(d);
    Otra("UPDATE MV_ASIENTOS SET CABIMPORTE = (SELECT SUM(IMPORTE) FROM MV_ASIENTOS "
         "WHERE [DEBE-HABER] = 'H' AND " +
         donde + ") WHERE " + donde);
    Otra("UPDATE MV_ASIENTOS SET [DEBE-HABER] = CASE [DEBE-HABER] WHEN 'D' THEN 'H' ELSE 'D' END "
         "WHERE " +
         donde);
    return QStringLiteral("con el Debe y el Haber dados vuelta");
}

// 0,0034 more on a debit row and on a credit row, neither split into cost centres, and on the
// header amount: amounts stored with more decimals than the form is configured to show. The
// application follows line 1.
QString RecorridoAleatorio::OtroAgregaDecimales(const EnlaceLista::Diferencia& d) {
    const QString donde = Donde(d);
    const QString sinCentros =
        " AND NOT EXISTS (SELECT * FROM MV_ASIENTOSCCOSTO c WHERE c.PERIODO = a.PERIODO AND "
        "c.MES_OPERATIVO = a.MES_OPERATIVO AND c.[NUMERO ASIENTO] IS a.[NUMERO ASIENTO] AND "
        "c.SECUENCIA = a.SECUENCIA)";
    const QString renglon = "SELECT MIN(SECUENCIA) FROM MV_ASIENTOS a WHERE IMPORTE <> 0 AND " +
                            donde + sinCentros + " AND [DEBE-HABER] = ";
    const QString debe = Leido(renglon + "'D'"), haber = Leido(renglon + "'H'");
    if (debe.isEmpty() || haber.isEmpty())
        return QStringLiteral("igual: no tiene a qué sumar decimales");
    if (debe == u"1" || haber == u"1")
        Otra("UPDATE MV_APLICACION SET IMPORTE = IMPORTE + 34 WHERE " + donde +
             " AND IMPORTE = (SELECT IMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + donde +
             ")");
    Otra("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + CASE WHEN SECUENCIA IN (" + debe + ", " +
         haber + ") THEN 34 ELSE 0 END, CABIMPORTE = CABIMPORTE + 34 WHERE " + donde);
    return "con 0,0034 más en los renglones " + debe + " y " + haber;
}

// The supplier's name stored with the entry: another one, or none, which the supplier's account
// then names.
QString RecorridoAleatorio::OtroRenombra(const EnlaceLista::Diferencia& d) {
    static const char* const Nombres[] = {"NULL", "''", "'Razón social anterior S.A.'"};
    const QString nombre = QString::fromUtf8(Nombres[Azar(3)]);
    Otra("UPDATE MV_ASIENTOS SET CABNOMBRE = " + nombre + " WHERE SECUENCIA = 1 AND " + Donde(d));
    return "con el nombre del proveedor " + nombre;
}

// The entry grown to twelve rows: zero-amount lines up to line 11, the VAT row last.
QString RecorridoAleatorio::DoceRenglones(const EnlaceLista::Diferencia& d) {
    const QString donde = Donde(d);
    Otra("UPDATE MV_ASIENTOS SET SECUENCIA = 12 WHERE NROCAI = 'ESIVA' AND SECUENCIA = 3 AND " +
         donde + " AND (SELECT COUNT(*) FROM MV_ASIENTOS WHERE " + donde + ") = 3");
    for (int n = 3; n <= 11; ++n)
        Otra("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, FECHA, PERIODO, "
             "MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, "
             "TC_ORIGEN, CPTE_ORIGEN, CABIMPORTE, ESTADO, CONCILIADO) SELECT TC, SUCURSAL, "
             "NUMERO, LETRA, " +
             QString::number(n) + ", FECHA, PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, '" +
             QString::fromLatin1(Cuentas[Azar(3)]) +
             "', 'H', 0, DETALLE, TC_ORIGEN, CPTE_ORIGEN, CABIMPORTE, ESTADO, 0 FROM MV_ASIENTOS "
             "WHERE SECUENCIA = 2 AND " +
             donde + " AND EXISTS (SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = 12 AND " + donde +
             ") AND NOT EXISTS (SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = " + QString::number(n) +
             " AND " + donde + ")");
    return QStringLiteral("con doce renglones");
}

// ---- Two lines of one account, each with its own split --------------------------------------

// The walk's own data: NCPE 0001-00000016 X, 0001-00000024 X and 0001-00000030 X each with a
// line parted in two of one account, each part with its own split; the last stored with a Null
// registration type, its cost-centre rows too.
void RecorridoAleatorio::SembrarCentros() {
    EnlaceLista::Diferencia d;
    d.Suc = QStringLiteral("0001");
    d.Letra = QStringLiteral("X");
    for (const char* numero : {"00000016", "00000024", "00000030"}) {
        d.Numero = QString::fromLatin1(numero);
        OtroRepiteCuenta(d);
    }
    Otra("UPDATE MV_ASIENTOSCCOSTO SET TIPO_REG = NULL WHERE " + ClaveDeCentros(d));
    Otra("UPDATE MV_ASIENTOS SET TIPO_REG = NULL WHERE " + Donde(d));
}

// The cost-centre key of the difference's entry, a condition on MV_ASIENTOSCCOSTO (a Null type
// and a blank one alike); empty for an entry without a number, whose key other entries share,
// unless `sinNumero`.
QString RecorridoAleatorio::ClaveDeCentros(const EnlaceLista::Diferencia& d, bool sinNumero) {
    return Leido("SELECT 'PERIODO = ' || PERIODO || ' AND MES_OPERATIVO = ' || MES_OPERATIVO || "
                 "' AND [NUMERO ASIENTO] IS ' || quote([NUMERO ASIENTO]) || ' AND "
                 "trim(IFNULL(TIPO_REG, '''')) = ' || quote(trim(IFNULL(TIPO_REG, ''))) FROM "
                 "MV_ASIENTOS WHERE SECUENCIA = 1 AND ([NUMERO ASIENTO] IS NOT NULL OR " +
                 QString::number(sinNumero) + ") AND " + Donde(d));
}

// The entry's own cost-centre rows, a condition on MV_ASIENTOSCCOSTO: under its key, a Null
// number included, and of one of its lines.
QString RecorridoAleatorio::CentrosPropios(const EnlaceLista::Diferencia& d) {
    const QString clave = ClaveDeCentros(d, true);
    return (clave.isEmpty() ? QStringLiteral("0 = 1") : clave) +
           " AND EXISTS (SELECT * FROM MV_ASIENTOS a WHERE " + Donde(d) +
           " AND a.SECUENCIA = MV_ASIENTOSCCOSTO.SECUENCIA AND a.CUENTA = "
           "MV_ASIENTOSCCOSTO.CUENTA)";
}

// The walk's own data, after SembrarCentros: NCPE 0001-00000033 X and 0001-00000034 X stored
// without a number in one period, month and type, each with a split line the other has not (the
// freight on line 2 of the second); 0001-00000028 X and 0001-00000032 X alike, but with a split of
// the line both have, which no save may take; 0001-00000016 X with a Null type and its
// cost-centre rows blank; and 0001-00000036 X applied to the invoice of 0001-00000026 X, both of
// the same supplier and pending review.
void RecorridoAleatorio::SembrarClaves() {
    Otra("UPDATE MV_ASIENTOS SET CUENTA = '5210101' WHERE SECUENCIA = 2 AND TC = 'NCPE' AND "
         "NUMERO = '00000034'");
    Otra("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = NULL WHERE TC = 'NCPE' AND NUMERO IN "
         "('00000033', '00000034', '00000028', '00000032')");
    Otra(
        "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, [NUMERO ASIENTO], [DEBE-HABER], TIPO_REG, MONEDA, "
        "FECHA, MES_OPERATIVO, CUENTA, SECUENCIA, CCOSTO, PORCENTAJE, IMPORTE) SELECT PERIODO, "
        "NULL, [DEBE-HABER], TIPO_REG, MONEDA, FECHA, MES_OPERATIVO, CUENTA, 2, c.column2, "
        "c.column3, IMPORTE * c.column3 / 100 FROM MV_ASIENTOS, (VALUES ('00000033', '0003', 50), "
        "('00000033', '0004', 50), ('00000034', '0001', 100), ('00000032', '0002', 100)) c WHERE "
        "SECUENCIA = 2 AND TC = 'NCPE' AND NUMERO = c.column1");
    Otra("UPDATE MV_ASIENTOSCCOSTO SET TIPO_REG = '' WHERE PERIODO = 2026 AND MES_OPERATIVO = 6");
    Otra("UPDATE MV_ASIENTOS SET TIPO_REG = NULL WHERE TC = 'NCPE' AND NUMERO = '00000016'");
    Otra("UPDATE MV_ASIENTOS SET CPTE_ORIGEN = '000300005078A' WHERE TC = 'NCPE' AND NUMERO = "
         "'00000036'");
    Otra("UPDATE MV_APLICACION SET NUMERO_ORIGEN = '00005078' WHERE TC = 'NCPE' AND NUMERO = "
         "'00000036'");
}

// Another user changes rows the save rewrites besides the entry: the difference's own cost-centre
// rows (another share) or its application (a peso more), one of them tried first at random. The
// case of CasosBuscados made, none when the difference has neither.
const char* RecorridoAleatorio::OtroReescribe(const Enlace& e, QString& hecho) {
    const auto aplicacion = [&]() -> const char* {
        if (Otra("UPDATE MV_APLICACION SET IMPORTE = IMPORTE + 10000 WHERE " + Donde(e.D)) == 0)
            return nullptr;
        hecho = QStringLiteral("otra conexión cambia la aplicación");
        return OtroAplica;
    };
    const auto centros = [&]() -> const char* {
        if (Otra("UPDATE MV_ASIENTOSCCOSTO SET PORCENTAJE = PORCENTAJE + 1 WHERE " +
                 CentrosPropios(e.D)) == 0)
            return nullptr;
        hecho = QStringLiteral("otra conexión cambia los centros de costo");
        return OtroReparte;
    };
    if (Azar(2)) {
        const char* caso = aplicacion();
        return caso ? caso : centros();
    }
    const char* caso = centros();
    return caso ? caso : aplicacion();
}

// OtroReescribe while the form of a difference is open, two times in three of one with
// cost-centre rows of its own: a save must be refused.
Hecho RecorridoAleatorio::OtroReescribeEnMedio(Enlace e) {
    std::vector<Enlace> conCentros;
    for (const Enlace& x : lista_)
        if (Leido("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO WHERE " + CentrosPropios(x.D)).toInt() >
            0)
            conCentros.push_back(x);
    if (!conCentros.empty() && Azar(3))
        e = conCentros[size_t(Azar(int(conCentros.size())))];
    QString hecho;
    const char* caso = nullptr;
    antesDeGrabar_ = [&] { caso = OtroReescribe(e, hecho); };
    Hecho h = Modificar(false, e);
    antesDeGrabar_ = nullptr;
    if (caso)
        h.Descripcion += " (" + hecho + " con el formulario abierto)";
    // CANCELAR loads the entry again, the other user's change with it.
    if (caso && h.Paso.Grabado && !Rechazado() && !recargada_)
        h.Fallas << "el cambio de otra conexión con el formulario abierto no se avisó";
    else if (caso && h.Paso.Grabado && Rechazado())
        vistos_ << caso;
    return h;
}

// Another connection books a third of the entry's largest line after its supplier's to a new
// line of the same account just after it, and gives each its own split: the first over two cost
// centres, the new one whole to a third. The rows after them move one place down.
QString RecorridoAleatorio::OtroRepiteCuenta(const EnlaceLista::Diferencia& d) {
    const QString donde = Donde(d), clave = ClaveDeCentros(d);
    const QString comunes = " AND IFNULL(NROCAI, '') <> 'ESIVA' AND " + donde;
    const QString renglon =
        Leido("SELECT SECUENCIA || '|' || printf('%.4f', IMPORTE / 10000.0) FROM MV_ASIENTOS WHERE "
              "SECUENCIA > 1 AND IMPORTE >= 0.03" +
              comunes + " AND (SELECT COUNT(*) FROM MV_ASIENTOS WHERE 1 = 1" + comunes +
              ") < 10 ORDER BY IMPORTE DESC LIMIT 1");
    if (clave.isEmpty() || renglon.isEmpty())
        return QStringLiteral("igual: no tiene una línea que partir");
    const QString k = renglon.section(u'|', 0, 0), siguiente = QString::number(k.toInt() + 1);
    const Currency importe = Currency::DesdeTextoSql(renglon.section(u'|', 1)).value_or(Currency());
    const Currency nuevo =
        Currency::Proporcion(importe, Currency::DesdeEntero(1), Currency::DesdeEntero(3))
            .Redondear(2);
    const Currency queda = importe - nuevo;
    const Currency primero =
        Currency::Proporcion(queda, Currency::DesdeEntero(60), Currency::DesdeEntero(100))
            .Redondear(2);
    Otra("UPDATE MV_ASIENTOS SET SECUENCIA = -SECUENCIA - 1 WHERE SECUENCIA > " + k + " AND " +
         donde);
    Otra("UPDATE MV_ASIENTOS SET SECUENCIA = -SECUENCIA WHERE SECUENCIA < 0 AND " + donde);
    Otra("UPDATE MV_ASIENTOSCCOSTO SET SECUENCIA = SECUENCIA + 1 WHERE SECUENCIA > " + k + " AND " +
         clave);
    Otra("DELETE FROM MV_ASIENTOSCCOSTO WHERE SECUENCIA = " + k + " AND " + clave);
    // Every stored column of the row copied; the computed ones the table works out itself.
    const QString columnas = Leido("SELECT group_concat('[' || name || ']', ', ') FROM "
                                   "pragma_table_info('MV_ASIENTOS')");
    Otra("CREATE TEMP TABLE copia AS SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = " + k + " AND " +
         donde + "; UPDATE copia SET SECUENCIA = " + siguiente + ", IMPORTE = " + Unidades(nuevo) +
         ", CONCILIADO = 0; INSERT INTO MV_ASIENTOS (" + columnas + ") SELECT " + columnas +
         " FROM copia; DROP TABLE copia");
    Otra("UPDATE MV_ASIENTOS SET IMPORTE = " + Unidades(queda) + " WHERE SECUENCIA = " + k +
         " AND " + donde);
    const auto centro = [&](const QString& secuencia, const char* cc, int porcentaje,
                            const Currency& monto) {
        Otra("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, [NUMERO ASIENTO], [DEBE-HABER], TIPO_REG, "
             "MONEDA, FECHA, MES_OPERATIVO, CUENTA, SECUENCIA, CCOSTO, PORCENTAJE, IMPORTE) "
             "SELECT PERIODO, [NUMERO ASIENTO], [DEBE-HABER], TIPO_REG, MONEDA, FECHA, "
             "MES_OPERATIVO, CUENTA, SECUENCIA, '" +
             QString::fromLatin1(cc) + "', " + QString::number(porcentaje) + ", " +
             Unidades(monto) + " FROM MV_ASIENTOS WHERE SECUENCIA = " + secuencia + " AND " +
             donde);
    };
    centro(k, "0003", 60, primero);
    centro(k, "0004", 40, queda - primero);
    centro(siguiente, "0001", 100, nuevo);
    return "con la línea " + k + " partida en dos de una cuenta, cada una con sus centros";
}

// What the stored entry holds of the cost centres' cases.
QStringList RecorridoAleatorio::CasosDeCentros(const EnlaceLista::Diferencia& d) {
    const QString clave = ClaveDeCentros(d);
    QStringList casos;
    if (clave.isEmpty()) { // an entry without a number
        if (Leido("SELECT COUNT(*) FROM MV_ASIENTOSCCOSTO WHERE " + CentrosPropios(d)).toInt() > 0)
            casos << SinNumeroConCentros;
        return casos;
    }
    const QString conCentros = "SELECT COUNT(*) FROM MV_ASIENTOS a WHERE " + Donde(d) +
                               " AND EXISTS (SELECT * FROM MV_ASIENTOSCCOSTO c WHERE " + clave +
                               " AND c.SECUENCIA = a.SECUENCIA AND c.CUENTA = a.CUENTA)";
    if (!Leido(conCentros + " GROUP BY a.CUENTA HAVING COUNT(*) > 1").isEmpty())
        casos << DosConCentros;
    if (Leido("SELECT TIPO_REG IS NULL FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(d)) ==
            u"1" &&
        Leido(conCentros).toInt() > 0)
        casos << NuloConCentros;
    return casos;
}

// Two lines of one account, two times in three when the form shows them: one of them emptied into
// the other (its account cleared as often as not), booked to another account, or a line before
// the later of them deleted.
void RecorridoAleatorio::EditarCuentaRepetida(FrmAsientoNDPRoNCPE& f, QStringList& hechos) {
    std::map<QString, QStringList> porCuenta;
    for (int n = 2; n <= 11; ++n)
        if (const QString c = f.Campo(QString::number(n)).Text().trimmed().toUpper(); !c.isEmpty())
            porCuenta[c] << QString::number(n);
    QStringList repetidas;
    for (const auto& [cuenta, lineas] : porCuenta)
        if (lineas.size() > 1 && repetidas.isEmpty())
            repetidas = lineas;
    if (repetidas.isEmpty() || Azar(3) == 0)
        return;
    const int i = Azar(int(repetidas.size()));
    const QString una = repetidas[i];
    const QString otra = repetidas[(i + 1 + Azar(int(repetidas.size()) - 1)) % repetidas.size()];
    switch (Azar(3)) {
    case 0:
        if (!Trasladar(f, una, otra, hechos))
            return;
        if (Azar(2)) {
            Teclear(f, una, QString());
            hechos << "cuenta " + una + " vaciada";
        }
        casos_ << UnaVaciada;
        return;
    case 1: {
        QString cuenta = f.Campo(una).Text().trimmed();
        while (cuenta.compare(f.Campo(una).Text().trimmed(), Qt::CaseInsensitive) == 0)
            cuenta = QString::fromLatin1(Cuentas[Azar(5)]);
        Teclear(f, una, cuenta);
        hechos << "cuenta " + una + "='" + cuenta + "', la " + otra + " de la misma cuenta";
        casos_ << OtraCuenta;
        return;
    }
    default:
        BorrarLineaAntes(f, repetidas, hechos);
    }
}

// A line with an amount before the last of the repeated ones deleted, its amount typed onto
// another line of its side (a repeated one when it can): the lines after it move up.
void RecorridoAleatorio::BorrarLineaAntes(FrmAsientoNDPRoNCPE& f, const QStringList& repetidas,
                                          QStringList& hechos) {
    QStringList candidatas;
    for (int n = 2; n < repetidas.last().toInt(); ++n)
        if (AdmiteImporte(f, QString::number(n), "D") || AdmiteImporte(f, QString::number(n), "H"))
            candidatas << QString::number(n);
    if (candidatas.isEmpty())
        return;
    const QString borrada = candidatas[Azar(int(candidatas.size()))];
    const QString lado = AdmiteImporte(f, borrada, "D") ? "D" : "H";
    QStringList destinos = repetidas;
    for (int n = 2; n <= 12; ++n)
        destinos << QString::number(n);
    for (const QString& hacia : destinos)
        if (hacia != borrada && AdmiteImporte(f, hacia, lado)) {
            if (!Trasladar(f, borrada, hacia, hechos))
                return;
            Teclear(f, borrada, QString());
            hechos << "línea " + borrada + " borrada";
            casos_ << LineaBorrada;
            return;
        }
}

// The whole amount of a line typed onto another of its side, in the order MoverImporte types
// it, so that line 12 has nothing to balance on the way. False when it cannot be typed.
bool RecorridoAleatorio::Trasladar(FrmAsientoNDPRoNCPE& f, const QString& desde,
                                   const QString& hacia, QStringList& hechos) {
    const QString lado = AdmiteImporte(f, desde, "D") ? "D" : "H";
    const auto importe = [&](const QString& linea) {
        return InvariantesLibros::ImporteMostrado(f.Campo(linea + lado).Text())
            .value_or(Currency());
    };
    const Currency todo = importe(desde), suma = importe(hacia) + todo;
    if (!AdmiteImporte(f, desde, lado) || !AdmiteImporte(f, hacia, lado) || todo <= Currency() ||
        Decimales(suma) > ModGlobal::DecimalesPara(-1))
        return false;
    const QString mas = EnNotacion(suma, Azar(2));
    const bool alDebe = lado == u"D";
    const Tecleo vaciar{QString(), QString()}, sumar{mas, mas};
    hechos << TeclearImporte(f, (alDebe ? desde : hacia) + lado, alDebe ? vaciar : sumar, false);
    hechos << TeclearImporte(f, (alDebe ? hacia : desde) + lado, alDebe ? sumar : vaciar, false);
    hechos.last() += " (todo de la línea " + desde + " a la " + hacia + ")";
    Coherente(f, hechos.last());
    return true;
}

// The state-change and modify links of the list page shown, by difference.
std::vector<Enlace> RecorridoAleatorio::LeerLista() {
    std::map<QString, Enlace> porClave;
    for (const QString& enlace : EnlacesDePagina(frm->RutaInforme())) {
        const std::optional<EnlaceLista::Diferencia> d = EnlaceLista::LeerDiferencia(enlace);
        if (!d)
            continue;
        Enlace& e = porClave[d->Suc + d->Numero + d->Letra];
        e.D = *d;
        (EnlaceLista::ComandoDe(enlace) == EnlaceLista::Comando::Modificar ? e.Modificar
                                                                           : e.CambioEstado) =
            enlace;
    }
    std::vector<Enlace> lista;
    for (auto& [clave, e] : porClave)
        lista.push_back(e);
    return lista;
}

InvariantesLibros::Paso RecorridoAleatorio::PasoSobre(const Enlace& e) {
    InvariantesLibros::Paso paso;
    paso.Actuada = InvariantesLibros::Diferencia{e.D.Suc, e.D.Numero, e.D.Letra, e.D.Tc_Origen,
                                                 e.D.Cpte_Origen};
    paso.ListaFresca = Guardado(e.D) == e.D.Estado.trimmed();
    return paso;
}

// The first value a query gives on the other connection, as committed; empty for none or Null.
QString RecorridoAleatorio::Leido(const QString& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(otra_, sql.toUtf8().constData(), -1, &st, nullptr);
    QString valor;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return valor;
}

// The stored state of the difference, as committed.
QString RecorridoAleatorio::Guardado(const EnlaceLista::Diferencia& d) {
    return Leido("SELECT group_concat(DISTINCT ESTADO) FROM MV_ASIENTOS WHERE " + Donde(d));
}

// Whether the difference's first line is reconciled, as committed: the list no longer shows it.
bool RecorridoAleatorio::Conciliada(const EnlaceLista::Diferencia& d) {
    return Leido("SELECT CONCILIADO FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND " + Donde(d))
               .toInt() != 0;
}

// A statement of the other connection; what it commits is the world the step starts from. A
// refused one (the program left the database locked) fails the step. Gives the rows it changed.
int RecorridoAleatorio::Otra(const QString& sql, bool rebasar) {
    char* error = nullptr;
    if (sqlite3_exec(otra_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        fallasOtra_ << "otra conexión no pudo ejecutar " + sql + ": " + QString::fromUtf8(error);
    sqlite3_free(error);
    if (rebasar)
        foto_ = fotografo_->Tomar();
    return sqlite3_changes(otra_);
}

bool RecorridoAleatorio::Rechazado() const {
    for (size_t i = avisosPrevios_; i < guion.Mensajes.size(); ++i)
        for (const char* rechazo : Rechazos)
            if (guion.Mensajes[i].Texto.contains(QString::fromUtf8(rechazo)))
                return true;
    return false;
}

QString RecorridoAleatorio::AvisosDelPaso() const {
    QStringList avisos;
    for (size_t i = avisosPrevios_; i < guion.Mensajes.size(); ++i)
        avisos << "«" + guion.Mensajes[i].Texto.simplified().left(140) + "»";
    for (const QString& p : guion.PorDefecto)
        if (p.startsWith(u"MostrarModal"))
            avisos << "sin guion: " + p;
    return avisos.isEmpty() ? QString() : " → " + avisos.join(", ");
}

QString RecorridoAleatorio::Informe(int n, const QStringList& fallas) const {
    return "semilla " + QString::number(semilla_) + ", paso " + QString::number(n) +
           " (AUDITORIA_SEMILLA=" + QString::number(semilla_) +
           " AUDITORIA_PASOS=" + QString::number(n) + " lo repite):\n  " + fallas.join("\n  ") +
           "\npasos:\n  " + recorrido_.join("\n  ");
}

// In CI a fixed seed, one whose walk meets within its steps every case of CasosBuscados: saves
// that go through of an entry with line 1 emptied into another line, with two debit rows, with
// its supplier on the credit side, with amounts of more decimals than are configured, with a
// time of day, with bank columns, with a blank or Null registration type whose number another
// voucher's entry holds, with two lines of one account each with its split (one of them
// emptied into the other, one booked to another account, a line before them deleted), with a
// Null registration type and cost-centre rows; an account typed with a blank; keys no amount
// takes typed over a selected amount; an amount typed with the keypad's decimal key, and one
// whose point is misplaced; a part of an amount left in a box; an entry saved again
// unchanged from the list; and refused, from a list or form another user overtook or with the
// database failing, a save over a state changed and changed back, one of a difference moved to
// the other supplier, one with a read failing and one whose commit is refused; and of
// CasosDeClaves, a save of an entry without a number with its cost-centre rows, and saves
// refused after another user changed the application or the cost-centre rows with the form open.
// The test fails when a change to the walk makes the seed miss one. AUDITORIA_SEMILLA and
// AUDITORIA_PASOS run any other, for instance
//   for s in $(seq 1 500); do AUDITORIA_SEMILLA=$s AUDITORIA_PASOS=1000
//   build/tests/test_app --gtest_filter='RecorridoAleatorio.*' || break; done
TEST_F(RecorridoAleatorio, LosLibrosSiguenCuadrando) {
    const bool fija = !qEnvironmentVariableIsSet("AUDITORIA_SEMILLA") &&
                      !qEnvironmentVariableIsSet("AUDITORIA_PASOS");
    Recorrer(Entorno("AUDITORIA_SEMILLA", 7662), int(Entorno("AUDITORIA_PASOS", 400)));
    if (!fija || HasFailure())
        return;
    std::vector<const char*> casos(std::begin(CasosBuscados), std::end(CasosBuscados));
    casos.insert(casos.end(), std::begin(CasosDeClaves), std::end(CasosDeClaves));
    for (const char* caso : casos)
        EXPECT_TRUE(vistos_.contains(QString::fromUtf8(caso)))
            << "la semilla fija ya no recorre: " << caso;
}

} // namespace
