// The list page's command links: the browser hands over every navigation, and the links made
// of marker words ("_CambioEstado_0_TC_NCPE_SUCURSAL_0001...") become actions instead.

#include "audit/EnlaceLista.h"
#include "audit/EnlacePagina.h"
#include "audit/EstadoDiferencia.h"
#include "audit/VentanasVecinas.h"
#include "audit/clsAuditoria_HTM.h"
#include "audit/frmAuditoria.h"
#include "audit/frmCambioEstado.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/errors/Procedimiento.h"
#include "platform/runtime/ErrorVb.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "platform/suite/UtilGeneral.h"
#include "session/DB_Dll.h"
#include "session/HuellaAsiento.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>

namespace {

using EnlaceLista::Comando;
using EnlaceLista::Diferencia;

const QString TituloAvisoUsuario = QStringLiteral("SV - Aviso al Usuario");

// A link that cannot be read opens nothing: it is reported like any link whose action fails.
template <class T> T Leido(const std::optional<T>& valores) {
    if (!valores)
        vb::Raise(5);
    return *valores;
}

// A link's action that fails is reported and abandoned; the list stays as it is.
AccionError AvisarError(const ErrorEjecucion& error, const QString&) {
    MsgBox("Ha ocurrido el siguiente error (" + QString::number(error.Number()) + ") " +
               error.Description() + "\r\nNo se pudo completar la operación",
           vbCritical + vbOKOnly, TituloAvisoUsuario);
    return AccionError::Abortar;
}

// What the entry form leaves once the user closed it.
struct AsientoEditado {
    bool Imprimir = false;
    QString TC, Suc, Nro, Letra, Mes, Asiento, Periodo, SQLTemp, Huella;
};

AsientoEditado EditarAsiento(FormularioAsientoDiferencia& form, const Diferencia& d,
                             ado::Recordset& fila) {
    const UtilGeneral& util = UtilGeneral::Instancia();
    form.CargarParaModificar(d.TC, d.Suc + d.Numero + d.Letra);
    form.SetTope(Currency::DesdeTexto(util.ValorCampo(fila.Fields("Cabimporte").Value())));
    form.SetTc_O(d.Tc_Origen);
    form.SetCpte_O(d.Cpte_Origen);
    if (vb::Trim(d.Tc_Origen).isEmpty())
        form.SetAstNumero(util.ValorCampo(fila.Fields("NUMERO ASIENTO").Value()));
    form.SetHeight(6340);
    form.SetMotivoVisible(true);
    form.ShowModal();
    AsientoEditado a;
    a.Imprimir = form.Imprimir();
    a.TC = form.TC();
    a.Suc = form.Suc();
    a.Nro = form.Nro();
    a.Letra = form.Letra();
    a.Mes = form.Mes();
    a.Asiento = form.Asiento();
    a.Periodo = form.Periodo();
    a.SQLTemp = form.SQLTemp();
    a.Huella = form.Huella();
    return a;
}

EstadoDiferencia::Origen OrigenEnLaLista(const Diferencia& d) {
    return {d.Tc_Origen, d.Cpte_Origen, d.CabCuenta};
}

// The entry is edited as the list showed it: when its state, origin or supplier changed since,
// the user is told to load the list again before any work is done in the form.
bool ComoEnLaLista(const Diferencia& d) {
    const std::optional<QString> cambio =
        EstadoDiferencia::Cambiado(d.Clave(), d.Estado, OrigenEnLaLista(d));
    if (cambio)
        MsgBox(*cambio, vbInformation + vbOKOnly, TituloAvisoUsuario);
    return !cambio;
}

bool Ejecutado(QString sentencia) {
    DB_Dll& db = DB_Dll::Instancia();
    db.EjecutaConsultaSQL(sentencia);
    return db.gCnn.Errors().Count() == 0;
}

QString TextoCampo(ado::Recordset& rs, const char* campo) {
    return vb::ValorTexto(rs.Fields(QLatin1String(campo)).Value());
}

// Why the stored entry may not be replaced now: its state or origin is no longer what the list
// showed, or its rows are no longer those the form loaded and the save writes back. Nothing
// when it may be replaced; a failed read raises.
std::optional<QString> Rechazo(const Diferencia& d, const QString& huella) {
    if (std::optional<QString> cambio =
            EstadoDiferencia::Cambiado(d.Clave(), d.Estado, OrigenEnLaLista(d)))
        return cambio;
    if (HuellaAsiento::Leer(d.Clave()) != huella)
        return QStringLiteral("El asiento fue modificado por otro usuario después de abrirlo: "
                              "vuelva a abrirlo para modificarlo.");
    return std::nullopt;
}

// Undoes the batch and then tells why, once: the transaction's locks are released before the
// user reads the message.
bool Deshacer(const QString& mensaje) {
    QString cierre = QStringLiteral("ROLLBACK TRANSACTION");
    DB_Dll::Instancia().EjecutaConsultaSQL(cierre);
    MsgBox(mensaje, vbCritical + vbOKOnly, TituloAvisoUsuario);
    return false;
}

QString NoSeModifico(const QString& causa) {
    return causa + "\r\nNo se pudo realizar la modificacion";
}

QString PrimerError() {
    return DB_Dll::Instancia().gCnn.Errors().Item(0).Description;
}

// Runs the batch and closes its transaction; false (and the user told why, once) when it
// failed. Inside the transaction, before anything is replaced, the stored entry must still be
// the one the form loaded: another user's change in between is never overwritten unseen. The
// entry's rows are locked first, so that nobody changes them between that check and the
// commit. Every failure here is this save's to tell, so the database object tells none.
bool GrabarModificacion(const Diferencia& d, const QString& SQLTemp, const QString& huella) {
    const DB_Dll::SinAvisos callado;
    if (!Ejecutado(QStringLiteral("BEGIN TRANSACTION")) ||
        !Ejecutado("UPDATE MV_ASIENTOS SET ESTADO = ESTADO WHERE " +
                   EnlaceLista::CondicionAsiento(d)))
        return Deshacer(NoSeModifico(PrimerError()));
    std::optional<QString> rechazo;
    const ResultadoPasos leido =
        EjecutarPasos(QStringLiteral("GrabarModificacion"), AbandonarSinAviso,
                      {[&] { rechazo = Rechazo(d, huella); }});
    if (leido.Error)
        return Deshacer(NoSeModifico(leido.Error->Description()));
    if (rechazo)
        return Deshacer(*rechazo);
    // A refused commit (the database locked by another user) leaves the transaction open:
    // every later change of the session would join it and be lost at the end.
    if (!Ejecutado(EnlaceLista::CuerpoModificacion(d, SQLTemp)) ||
        !Ejecutado(QStringLiteral("COMMIT TRANSACTION")))
        return Deshacer(NoSeModifico(PrimerError()));
    return true;
}

// The entry's number as stored: a number the save took itself is known only there.
QString NumeroGuardado(const Diferencia& d) {
    DB_Dll& db = DB_Dll::Instancia();
    QString sql = "SELECT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE " +
                  EnlaceLista::CondicionAsiento(d) + " ORDER BY SECUENCIA";
    ado::Recordset rs;
    QString numero;
    if (!db.AbrirRecordset(sql, rs))
        return numero;
    if (!rs.Eof())
        numero = TextoCampo(rs, "NUMERO ASIENTO");
    db.CierraRecordset(rs);
    return numero;
}

} // namespace

void frmAuditoria::wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) {
    using Accion = void (frmAuditoria::*)(const QString&);
    static const std::array<std::pair<Comando, Accion>, 5> acciones = {{
        {Comando::CambioEstado, &frmAuditoria::CambiarEstado},
        {Comando::Origen, &frmAuditoria::AbrirOrigen},
        {Comando::VerAsiento, &frmAuditoria::VerAsiento},
        {Comando::Modificar, &frmAuditoria::Modificar},
        {Comando::Pagina, &frmAuditoria::IrAPagina},
    }};
    // A link is known by the marker it begins with. An address that holds a marker only
    // further on is no link the page wrote: it is kept from loading, and cannot be read.
    const QString enlace = EnlacePagina::Propio(URL);
    const Comando comando = EnlaceLista::ComandoDe(enlace);
    Cancel = EnlaceLista::TieneMarcador(enlace);
    if (!Cancel) {
        NotarPagina(URL);
        return;
    }
    // A link followed while a page's error is being answered waits for no list; one followed
    // while another link's action waits on the user (the second click of a double-click) is
    // that same request again.
    if ((Escritor && Escritor->Ocupado()) || EnAccion_)
        return;
    const QScopedValueRollback<bool> enAccion(EnAccion_, true);
    EjecutarPasos(QStringLiteral("wbExplorer_BeforeNavigate2"), AvisarError, {[&] {
                      const auto accion =
                          std::find_if(acciones.cbegin(), acciones.cend(),
                                       [&](const auto& a) { return a.first == comando; });
                      if (accion == acciones.cend())
                          vb::Raise(5);
                      // Every other action reads or changes the database, which the list's
                      // query must not be holding meanwhile: the list is written whole first. A
                      // page link needs only the pages up to its own.
                      if (comando != Comando::Pagina)
                          CompletarLista();
                      (this->*accion->second)(enlace);
                  }});
}

void frmAuditoria::CambiarEstado(const QString& URL) {
    const Diferencia d = Leido(EnlaceLista::LeerDiferencia(URL));
    if (d.Estado == u"3") {
        MsgBox(QStringLiteral("No se puede cambiar el estado 3"), vbInformation,
               QStringLiteral("Atención"));
        return;
    }
    frmCambioEstado& dialogo = Instancia<frmCambioEstado>();
    dialogo.TC = d.TC;
    dialogo.Suc = d.Suc;
    dialogo.Numero = d.Numero;
    dialogo.Letra = d.Letra;
    dialogo.Tc_Origen = d.Tc_Origen;
    dialogo.Cpte_Origen = d.Cpte_Origen;
    dialogo.CabCuenta = d.CabCuenta;
    dialogo.CabNombre = d.CabNombre;
    dialogo.EstadoAnterior = d.Estado;
    dialogo.Show(true);
    const bool aceptado = dialogo.OK, grabado = dialogo.Grabado;
    Liberar<frmCambioEstado>();
    // Aceptar draws the list again whatever the saving did: a refused change shows the state
    // another user left.
    if (aceptado)
        RefrescarLista(!grabado);
}

void frmAuditoria::AbrirOrigen(const QString& URL) {
    using EnlaceLista::Grupo;
    const EnlaceLista::Comprobante c = Leido(EnlaceLista::LeerOrigen(URL));
    const Grupo grupo = EnlaceLista::GrupoDe(c.TC);
    const VentanasVecinas& vecinas = VentanasVecinas::Actuales();
    if (grupo == Grupo::Ventas || grupo == Grupo::Compras) {
        if (VentanaDetalleComprobante* ventana =
                vecinas.DetalleComprobante ? vecinas.DetalleComprobante() : nullptr) {
            ventana->Mostrar(c, grupo == Grupo::Ventas, c.Cuenta);
            ventana->Show();
        }
    } else if (grupo == Grupo::Recibos || grupo == Grupo::Pagos) {
        if (VentanaDetalleRecibo* ventana =
                vecinas.DetalleRecibo ? vecinas.DetalleRecibo() : nullptr) {
            // A payment is read for the difference's supplier, whose own the key is; a
            // receipt's party is a customer.
            ventana->Mostrar(ReciboDeCuenta{c, grupo == Grupo::Pagos ? c.Cuenta : QString()}, true);
            ventana->Show();
        }
    } else if (grupo != Grupo::SinDetalle) {
        if (VentanaAsientoComprobante* ventana =
                vecinas.AsientoComprobante ? vecinas.AsientoComprobante() : nullptr) {
            ventana->Mostrar(c, QString());
            ventana->Show();
        }
    }
}

void frmAuditoria::VerAsiento(const QString& URL) {
    const EnlaceLista::Comprobante c = Leido(EnlaceLista::LeerAsiento(URL));
    const VentanasVecinas& vecinas = VentanasVecinas::Actuales();
    if (VentanaAsientoComprobante* ventana =
            vecinas.AsientoComprobante ? vecinas.AsientoComprobante() : nullptr) {
        ventana->Mostrar(c, QString());
        ventana->Show();
    }
}

void frmAuditoria::Modificar(const QString& URL) {
    const VentanasVecinas& vecinas = VentanasVecinas::Actuales();
    FormularioAsientoDiferencia* form =
        vecinas.AsientoDiferencia ? vecinas.AsientoDiferencia() : nullptr;
    if (!form)
        return;
    const Diferencia d = Leido(EnlaceLista::LeerDiferencia(URL));
    const EnlaceLista::BusquedaAsiento b = EnlaceLista::BuscarAsiento(d);
    DB_Dll& db = DB_Dll::Instancia();
    const unsigned long fallos = db.LecturasFallidas();
    if (!db.ExisteEnTabla(QStringLiteral("MV_ASIENTOS"), b.ValorBuscado, b.Campo, &rsModificar, 8,
                          b.Condicion, true)) {
        // An entry that could not be read was reported as such: it is not one of another menu.
        if (db.LecturasFallidas() == fallos)
            MsgBox("Este comprobante fue cargado originariamente desde Registraciones Directas, "
                   "por lo tanto para su modificación debe dirigirse al menú: \r\nGestión "
                   "Contable - Registraciones Directas",
                   vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    if (!ComoEnLaLista(d))
        return;
    AsientoEditado a;
    const ResultadoPasos editado =
        EjecutarPasos(QStringLiteral("Modificar"), AvisarError,
                      {[&] { a = EditarAsiento(*form, d, rsModificar); }});
    // The form is used once per link, whatever happened in it.
    if (vecinas.LiberarAsientoDiferencia)
        vecinas.LiberarAsientoDiferencia();
    if (editado.SalioAntes || vb::Trim(a.SQLTemp).isEmpty())
        return;
    if (!GrabarModificacion(d, a.SQLTemp, a.Huella))
        return RefrescarLista(true);
    if (a.Imprimir) {
        if (vb::Trim(a.Asiento).isEmpty())
            a.Asiento = NumeroGuardado(d);
        EjecutarPasos(
            QStringLiteral("ImprimirAsientos"), AvisarError,
            {[&] { ImprimirAsientos(a.TC, a.Suc, a.Nro, a.Letra, a.Mes, a.Asiento, a.Periodo); }});
    }
    RefrescarLista();
}

void frmAuditoria::IrAPagina(const QString& URL) {
    const int pagina = Leido(EnlaceLista::LeerPagina(URL));
    if (!Escritor)
        vb::Raise(5);
    while (Escritor->PaginasEscritas() < pagina && Escritor->ContinuarPaginas()) {
    }
    if (pagina > Escritor->PaginasEscritas())
        vb::Raise(5);
    // The pages after it go on being written while the window waits, as after F9.
    if (Escritor->PaginasPendientes())
        Paginador_->start(1000);
    Navegar(clsAuditoria_HTM::RutaPagina(RutaInforme_, pagina));
}
