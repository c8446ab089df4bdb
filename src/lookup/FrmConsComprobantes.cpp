#include "lookup/FrmConsComprobantes.h"

#include "lookup/ConsultasComprobantes.h"
#include "platform/controls/ColumnHeader.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListView.h"
#include "platform/errors/Procedimiento.h"
#include "platform/forms/CodigosTecla.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/Variantes.h"
#include "platform/suite/UtilGeneral.h"
#include "session/DB_Dll.h"
#include "session/DialogoErrores.h"
#include "session/ModGlobal.h"
#include "session/ModGlobalUtilidades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <vector>

using controles::ListItem;

namespace {

using ConsultasComprobantes::Es;

// Milliseconds of loading between two pauses for the window's events.
constexpr qint64 kPausaCada = 50;

struct Columna {
    const char* titulo;
    int equis; // width: as many capital X as this
    bool conReferencia = false;
};

const std::vector<Columna>& ColumnasDe(const QString& tc) {
    static const std::vector<Columna> ventas = {
        {"FECHA", 13},  {"COMPROBANTE", 15},      {"ID", 5},
        {"NOMBRE", 21}, {"Referencia", 21, true}, {"IMPORTE", 10}};
    static const std::vector<Columna> compras = {{"FECHA", 13},     {"COMPROBANTE", 15},
                                                 {"PROVEEDOR", 15}, {"NOMBRE", 21},
                                                 {"CONCEPTO", 21},  {"IMPORTE", 10}};
    static const std::vector<Columna> presupuestos = {
        {"FECHA", 13}, {"COMPROBANTE", 15},      {"NOMBRE", 21},
        {"ID", 5},     {"Referencia", 21, true}, {"IMPORTE", 10}};
    static const std::vector<Columna> terceros = {{"Nº Int.", 7},      {"FECHA", 13},
                                                  {"COMPROBANTE", 15}, {"ID", 4},
                                                  {"FH Envio", 10},    {"FH Recep", 10}};
    static const std::vector<Columna> ordenes = {{"FECHA", 13},       {"PROVEEDOR", 13},
                                                 {"COMPROBANTE", 17}, {"IMPORTE", 9},
                                                 {"COMENTARIOS", 15}, {"Inf. Recepción", 15}};
    static const std::vector<Columna> otros = {{"FECHA", 13},    {"COMPROBANTE", 15},
                                               {"CUENTA", 15},   {"NOMBRE", 21},
                                               {"CONCEPTO", 21}, {"IMPORTE", 10}};
    if (Es(tc, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"}))
        return ventas;
    if (Es(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC", "NCPE", "NDPR"}))
        return compras;
    if (Es(tc, {"PR"}))
        return presupuestos;
    if (Es(tc, {"T3"}))
        return terceros;
    if (Es(tc, {"OC"}))
        return ordenes;
    return otros;
}

// How a record becomes a row, chosen by the type code.
enum class Diseno { Terceros, Compra, Asiento, Presupuesto, OrdenCompra, Otro };

Diseno DisenoDe(const QString& tc) {
    if (Es(tc, {"T3"}))
        return Diseno::Terceros;
    if (Es(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC"}))
        return Diseno::Compra;
    if (Es(tc, {"NCPE", "NDPR"}))
        return Diseno::Asiento;
    if (Es(tc, {"PR"}))
        return Diseno::Presupuesto;
    if (Es(tc, {"OC"}))
        return Diseno::OrdenCompra;
    return Diseno::Otro;
}

// One cell of a row: the caption of its column and where its text comes from. A layout may
// name a column the group does not show; that cell is left out. Cells a layout does not
// name stay empty.
struct Celda {
    QString columna;
    std::function<QString()> valor;
};

QIcon Imagen(const QColor& color, const QString& letras) {
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setPen(color.darker());
    pintor.setBrush(color);
    pintor.drawRoundedRect(0, 0, 15, 15, 3, 3);
    QFont fuente = pintor.font();
    fuente.setPixelSize(7);
    pintor.setFont(fuente);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letras);
    return QIcon(dibujo);
}

} // namespace

FrmConsComprobantes::FrmConsComprobantes() : ImageList1_(std::make_unique<controles::ImageList>()) {
    SetCaption(QStringLiteral("Consulta de Comprobantes"));
    SetAreaCliente(7260, 4590);
    CrearImagenes();
    CrearControles();
    Conectar(CmdAceptar, &QPushButton::clicked, "CmdAceptar_Click", [this] { CmdAceptar_Click(); });
    Conectar(CmdCancelar, &QPushButton::clicked, "CmdCancelar_Click",
             [this] { CmdCancelar_Click(); });
    ListView1->DblClick = [this] {
        ProtegerEvento(QStringLiteral("FrmConsComprobantes.ListView1_DblClick"),
                       [this] { CmdAceptar_Click(); });
    };
    ListView1->KeyDown = [this](int& KeyCode, int Shift) {
        ProtegerEvento(QStringLiteral("FrmConsComprobantes.ListView1_KeyDown"),
                       [&] { ListView1_KeyDown(KeyCode, Shift); });
    };
    ListView1->ColumnClick = [this](controles::ColumnHeader* columna) {
        ProtegerEvento(QStringLiteral("FrmConsComprobantes.ListView1_ColumnClick"),
                       [&] { ListView1_ColumnClick(columna->Index()); });
    };
}

FrmConsComprobantes::~FrmConsComprobantes() = default;

void FrmConsComprobantes::CrearControles() {
    ListView1 = new controles::ListView(this);
    ListView1->SetSmallIcons(ImageList1_.get());
    Colocar(*ListView1, 0, 0, 7215, 4095);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setAutoDefault(false);
    Colocar(*CmdAceptar, 1320, 4200, 2055, 255);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setAutoDefault(false);
    Colocar(*CmdCancelar, 3960, 4200, 2055, 255);
}

void FrmConsComprobantes::CrearImagenes() {
    static const struct {
        const char* tag;
        QRgb color;
        const char* letras;
    } imagenes[] = {
        {"PR", 0x2E7D32, "PR"}, {"Anulado", 0xC62828, "X"},  {"Aprobado", 0x1565C0, "OK"},
        {"FC", 0x00838F, "FC"}, {"NC", 0x6A1B9A, "NC"},      {"ND", 0xAD1457, "ND"},
        {"OT", 0xEF6C00, "OT"}, {"Generico", 0x616161, "?"}, {"T3", 0x4E342E, "T3"},
        {"OC", 0x283593, "OC"}, {"OCG", 0x9E9D24, "OG"},
    };
    for (const auto& i : imagenes)
        ImageList1_->Add(Imagen(QColor(i.color), QLatin1String(i.letras)), QString(),
                         QLatin1String(i.tag));
}

// ---- Columns and images -------------------------------------------------------------------

void FrmConsComprobantes::Encolumnar() {
    const QFontMetrics medidas(ListView1->font());
    std::vector<Paso> pasos{[this] { ListView1->ColumnHeaders().Clear(); }};
    for (const Columna& columna : ColumnasDe(TC)) {
        if (columna.conReferencia && !usaReferencia_)
            continue;
        pasos.push_back([this, columna, &medidas] {
            const int ancho = ATwips(medidas.horizontalAdvance(QString(columna.equis, u'X')));
            ListView1->ColumnHeaders().Add(QString(), QString::fromUtf8(columna.titulo), ancho,
                                           controles::lvwColumnLeft);
        });
    }
    EjecutarPasos("Encolumnar", DialogoErrores(QStringLiteral("Encolumnar")), pasos);
}

int FrmConsComprobantes::ObtieneIndiceImagen(const QString& TC) const {
    const QString buscado = vb::Trim(TC);
    for (int i = 1; i <= ImageList1_->Count(); ++i)
        if (vb::Iguales(vb::Trim(ImageList1_->ListImages(i).Tag), buscado))
            return i;
    return vb::Iguales(buscado, "Generico") ? 0 : ObtieneIndiceImagen(QStringLiteral("Generico"));
}

// ---- Rows ---------------------------------------------------------------------------------

namespace {

// A field of the load's recordset, found by its name on its first read: every record has the
// same fields. A name the recordset lacks raises its error on every read, as a look-up by name
// does.
class CampoDeCarga {
public:
    CampoDeCarga(ado::Recordset& rs, const char* nombre)
        : rs_(&rs), nombre_(QString::fromLatin1(nombre)) {}
    QVariant Valor() const {
        if (indice_ < 0)
            indice_ = rs_->IndiceCampo(nombre_);
        return indice_ < 0 ? rs_->Fields(nombre_).Value() : rs_->Fields(indice_).Value();
    }
    QString Texto() const { return UtilGeneral::Instancia().ValorCampo(Valor()); }
    // A flag is on when its value converts to true; Null is off.
    bool Marca() const {
        const QVariant valor = Valor();
        return !vb::IsNull(valor) && valor.toBool();
    }

private:
    ado::Recordset* rs_;
    QString nombre_;
    mutable int indice_ = -1;
};

Celda Campo(const char* columna, ado::Recordset& rs, const char* campo) {
    return {QString::fromUtf8(columna),
            [leido = CampoDeCarga(rs, campo)] { return leido.Texto(); }};
}

// The supplier of a journal entry is named by its account, looked up once per account in a
// load: a list of thousands of entries names a few dozen suppliers. A look-up that failed (the
// operator was told) is not kept, so the next row asks again.
QString NombreProveedor(const CampoDeCarga& campo, QHash<QString, QString>& nombres) {
    const QString cuenta = vb::Trim(campo.Texto());
    if (const auto hallado = nombres.constFind(cuenta); hallado != nombres.cend())
        return *hallado;
    const QVariant nombre = DB_Dll::Instancia().DatosTabla("VT_PROVEEDORES", cuenta, "RAZON_SOCIAL",
                                                           "Codigo", 8, QString(), true);
    if (nombre.isValid())
        nombres.insert(cuenta, nombre.toString());
    return nombre.toString();
}

// The first reception report (IR) made from the order.
QString InformeRecepcion(const CampoDeCarga& orden) {
    return DB_Dll::Instancia()
        .DatosTabla("v_mv_stock", "OC", "idcomprobante", "TC_origen", 8,
                    " TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN ='" + orden.Texto() +
                        "'",
                    true)
        .toString();
}

std::vector<Celda> CeldasAsiento(ado::Recordset& rs, QHash<QString, QString>& nombres) {
    return {Campo("FECHA", rs, "Fecha"),
            {"COMPROBANTE",
             [sucursal = CampoDeCarga(rs, "Sucursal"), numero = CampoDeCarga(rs, "Numero"),
              letra = CampoDeCarga(rs, "Letra")] {
                 return sucursal.Texto() + numero.Texto() + letra.Texto();
             }},
            Campo("PROVEEDOR", rs, "Cuenta"),
            {"NOMBRE", [cuenta = CampoDeCarga(rs, "Cuenta"),
                        &nombres] { return NombreProveedor(cuenta, nombres); }},
            Campo("CONCEPTO", rs, "Detalle"),
            Campo("IMPORTE", rs, "Importe")};
}

std::vector<Celda> CeldasOrden(ado::Recordset& rs) {
    return {Campo("FECHA", rs, "Fecha"),
            {"PROVEEDOR",
             [cuenta = CampoDeCarga(rs, "Cuenta"), nombre = CampoDeCarga(rs, "Nombre")] {
                 return cuenta.Texto() + " " + nombre.Texto();
             }},
            Campo("COMPROBANTE", rs, "IdComprobante"),
            Campo("IMPORTE", rs, "Importe"),
            Campo("COMENTARIOS", rs, "COMENTARIOS"),
            {QStringLiteral("Inf. Recepción"),
             [orden = CampoDeCarga(rs, "IdComprobante")] { return InformeRecepcion(orden); }}};
}

std::vector<Celda> CeldasDe(ado::Recordset& rs, const QString& tc,
                            QHash<QString, QString>& nombres) {
    switch (DisenoDe(tc)) {
    case Diseno::Terceros:
        return {Campo("Nº Int.", rs, "id"),
                Campo("FECHA", rs, "Fecha"),
                Campo("COMPROBANTE", rs, "IdComprobante"),
                Campo("ID", rs, "IdComplemento"),
                Campo("FH Envio", rs, "FECHAENVIADO"),
                Campo("FH Recep", rs, "FECHARECIBIDO")};
    case Diseno::Compra:
        return {Campo("FECHA", rs, "Fecha"), Campo("COMPROBANTE", rs, "IdComprobante"),
                Campo("PROVEEDOR", rs, "Cuenta"), Campo("NOMBRE", rs, "Nombre"),
                Campo("IMPORTE", rs, "Importe")};
    case Diseno::Asiento:
        return CeldasAsiento(rs, nombres);
    case Diseno::Presupuesto:
        return {Campo("FECHA", rs, "Fecha"), Campo("COMPROBANTE", rs, "IdComprobante"),
                Campo("NOMBRE", rs, "Nombre"), Campo("Referencia", rs, "COMENTARIOS"),
                Campo("IMPORTE", rs, "Importe")};
    case Diseno::OrdenCompra:
        return CeldasOrden(rs);
    case Diseno::Otro:
        break;
    }
    std::vector<Celda> celdas = {Campo("FECHA", rs, "Fecha"),
                                 Campo("COMPROBANTE", rs, "IdComprobante"),
                                 Campo("NOMBRE", rs, "Nombre"), Campo("IMPORTE", rs, "Importe")};
    if (Es(tc, {"OT", "FC"}))
        celdas.push_back(Campo("ID", rs, "IdComplemento"));
    return celdas;
}

// The column captioned so (from 1), 0 when the group has none.
int ColumnaDe(controles::ListView& lista, const QString& titulo) {
    controles::ColeccionColumnas& columnas = lista.ColumnHeaders();
    for (int i = 1; i <= columnas.Count(); ++i)
        if (vb::Iguales(vb::Trim(columnas.Item(i)->Text()), titulo))
            return i;
    return 0;
}

} // namespace

// The image of each record, later rules replacing earlier ones; a pending order not prepared
// yet is left out. The images themselves are looked up once per load.
std::function<int(bool&)> FrmConsComprobantes::ReglaDeImagen() {
    const Diseno diseno = DisenoDe(TC);
    if (diseno == Diseno::Terceros)
        return [](bool&) { return 0; };
    const int propia = ObtieneIndiceImagen(TC);
    const int garantia = ObtieneIndiceImagen(QStringLiteral("OCG"));
    const int anulado = ObtieneIndiceImagen(QStringLiteral("Anulado"));
    const int aprobado = ObtieneIndiceImagen(QStringLiteral("Aprobado"));
    const bool pedidosPendientes = diseno == Diseno::Otro && Es(TC, {"NP"}) && soloPendientes_;
    return [=, conGarantia = CampoDeCarga(rs_, "Garantia"), anulada = CampoDeCarga(rs_, "Anulada"),
            aprobada = CampoDeCarga(rs_, "APROBADO"), tc = CampoDeCarga(rs_, "TC"),
            preparacion = CampoDeCarga(rs_, "FechaPreparacion")](bool& omitir) {
        int imagen = propia;
        if (diseno == Diseno::OrdenCompra && conGarantia.Marca())
            imagen = garantia;
        if (diseno != Diseno::Asiento && anulada.Marca())
            imagen = anulado;
        else if (diseno == Diseno::Otro && aprobada.Marca())
            imagen = aprobado;
        // The type column is fixed-width: "NP" comes back with its trailing blanks.
        if (pedidosPendientes && vb::Iguales(vb::RTrim(tc.Texto()), "NP")) {
            omitir = vb::IsNull(preparacion.Valor());
            imagen = aprobado;
        }
        return imagen;
    };
}

// The steps that turn the current record into a row, made once per load: the columns, the
// fields and the images are the same for every record. A row joins the list whole; a record
// whose image cannot be worked out (the error ignored) is listed without it.
std::vector<Paso> FrmConsComprobantes::PasosDeFila() {
    const int columnas = ListView1->ColumnHeaders().Count();
    std::vector<Paso> pasos;
    pasos.push_back([this, columnas] {
        enCarga_ = {};
        enCarga_.textos = QStringList(std::max(columnas, 1));
        enCarga_.empezada = true;
    });
    pasos.push_back([this, imagenDe = ReglaDeImagen()] {
        enCarga_.imagen = imagenDe(enCarga_.omitir);
        enCarga_.empezada = !enCarga_.omitir;
    });
    for (Celda& celda : CeldasDe(rs_, TC, nombres_))
        if (const int posicion = ColumnaDe(*ListView1, celda.columna))
            pasos.push_back([this, posicion, valor = std::move(celda.valor)] {
                if (enCarga_.empezada)
                    enCarga_.textos[posicion - 1] = valor();
            });
    pasos.push_back([this] {
        if (enCarga_.empezada)
            ListView1->ListItems().AgregarFila(enCarga_.textos, enCarga_.imagen);
        enCarga_.empezada = false;
    });
    pasos.push_back([this] { rs_.MoveNext(); });
    return Vigilados(std::move(pasos));
}

// ---- Load ---------------------------------------------------------------------------------

void FrmConsComprobantes::Form_Load() {
    const QPointer<FrmConsComprobantes> vive(this);
    cargando_ = true;
    ConsultasComprobantes::Consulta consulta;
    nombres_.clear();
    EjecutarPasos("Form_Load", DialogoErrores(QString()), Vigilados(PasosDeCarga(consulta)));
    if (!vive)
        return;
    // A load left early must not keep the database's read lock while the window is open.
    DB_Dll::Instancia().CierraRecordset(rs_);
    cargando_ = false;
}

std::vector<Paso> FrmConsComprobantes::PasosDeCarga(ConsultasComprobantes::Consulta& consulta) {
    return {[this] { ListView1->ListItems().Clear(); },
            [this] {
                ListView1->SetMultiSelect(false);
                ListView1->SetCheckboxes(false);
            },
            [this] {
                usaReferencia_ = vb::Iguales(ModGlobal::Cfg("UsaReferenciaPresupuestos"), "SI");
                soloPendientes_ = false;
            },
            [this] {
                const ConsultasComprobantes::Grupo grupo = ConsultasComprobantes::ResolverGrupo(TC);
                TC = grupo.TC;
                soloPendientes_ = grupo.SoloPendientes;
            },
            [this] { ListView1->SetCheckboxes(Es(TC, {"OC"})); },
            [this] { Encolumnar(); },
            [this] { UtilGeneral::Instancia().IniciarFormulario(*this); },
            [this] { ModGlobal::PrepararFormulario(*this); },
            [this, &consulta] {
                consulta = ArmarConsulta();
                Filtro = consulta.Filtro;
            },
            [this, &consulta] {
                // Read as the rows are filled, not all at the open: the whole result is never
                // held twice, and the first row is listed at once.
                DB_Dll::Instancia().CierraRecordset(rs_);
                rs_.SetCursorLocation(ado::adUseServer);
                if (!DB_Dll::Instancia().AbrirRecordset(consulta.Sentencia, rs_, nullptr,
                                                        ado::adOpenForwardOnly, ado::adLockReadOnly,
                                                        -1, true))
                    SalirDelProcedimiento();
            },
            [this] { LlenarLista(); },
            [this] { DB_Dll::Instancia().CierraRecordset(rs_); }};
}

ConsultasComprobantes::Consulta FrmConsComprobantes::ArmarConsulta() const {
    ConsultasComprobantes::Interruptores interruptores;
    if (Es(TC, {"RM"}) && soloPendientes_) {
        interruptores.UsaRemitoContado = vb::Iguales(ModGlobal::Cfg("UsaRemitoContado"), "SI");
        interruptores.EntregaParcialRemito =
            vb::Iguales(ModGlobal::Cfg("EntregaParcialRemito"), "SI");
    }
    return ConsultasComprobantes::ArmarConsulta(TC, soloPendientes_, Filtro, interruptores);
}

// The events let in during the load (the yield after the rows, an error's dialog) may unload
// the window or free it. Each step first makes sure it is still loaded; once it is not, the
// load ends there, touching nothing more of a window that may be gone.
std::vector<Paso> FrmConsComprobantes::Vigilados(std::vector<Paso> pasos) {
    const QPointer<FrmConsComprobantes> vive(this);
    for (Paso& paso : pasos)
        paso = [vive, paso = std::move(paso)] {
            if (!vive || !vive->Cargado())
                SalirDelProcedimiento();
            paso();
        };
    return pasos;
}

void FrmConsComprobantes::LlenarLista() {
    if (rs_.Bof())
        return;
    // Held here, not by the window, which an event may free while a row is being filled.
    const std::vector<Paso> pasosFila = PasosDeFila();
    const RutinaError rutina = DialogoErrores(QString());
    const QString procedimiento = QStringLiteral("Form_Load");
    const QPointer<FrmConsComprobantes> vive(this);
    QElapsedTimer desdePausa;
    while (!rs_.Eof()) {
        // One record: its image (or whether it is left out), its cells, then the next record.
        if (EjecutarPasos(procedimiento, rutina, pasosFila).SalioAntes) {
            // The operator left: a row begun stays as far as it was filled, without its image;
            // one with nothing filled yet is not listed.
            if (vive && Cargado() && enCarga_.empezada &&
                !enCarga_.textos.join(QString()).isEmpty())
                ListView1->ListItems().AgregarFila(enCarga_.textos, 0);
            SalirDelProcedimiento();
        }
        // The program stays responsive: events run once the first row is in, then at most
        // every 50 ms, which costs a long list nothing (a pause per row cost it seconds).
        if (desdePausa.isValid() && desdePausa.elapsed() < kPausaCada)
            continue;
        QCoreApplication::processEvents();
        // Freed by an event, the window has no recordset left to look at; an unloaded one is
        // stopped by the first step of the next row.
        if (!vive)
            SalirDelProcedimiento();
        desdePausa.start();
    }
}

// ---- Choice -------------------------------------------------------------------------------

void FrmConsComprobantes::CmdAceptar_Click() {
    if (cargando_)
        return;
    const ListItem* fila = ListView1->SelectedItem();
    if (!fila) {
        NroComprobante = QString();
    } else if (Es(TC, {"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"})) {
        NroComprobante = fila->SubItems(1);
        IdComplemento = fila->SubItems(2);
    } else if (Es(TC, {"FCC", "NCC", "NCPE", "NDPR", "NCCP", "NDC", "RMC"})) {
        NroComprobante = fila->SubItems(1);
        Proveedor = fila->SubItems(2);
    } else if (Es(TC, {"PR", "T3"})) {
        NroComprobante = Es(TC, {"T3"}) ? fila->Text() : fila->SubItems(1);
        IdComplemento = QStringLiteral("0");
    } else if (Es(TC, {"OC"})) {
        NroComprobante = OrdenesMarcadas(*fila);
        IdComplemento = QStringLiteral("0");
    } else {
        NroComprobante = fila->SubItems(1);
    }
    Unload();
}

// The ticked orders in list order, joined with ","; the selected one when none is ticked.
QString FrmConsComprobantes::OrdenesMarcadas(const ListItem& seleccionada) const {
    QStringList ordenes;
    controles::ColeccionElementos& filas = ListView1->ListItems();
    for (int i = 1; i <= filas.Count(); ++i)
        if (filas.Item(i)->Checked())
            ordenes << filas.Item(i)->SubItems(2);
    return ordenes.isEmpty() ? seleccionada.SubItems(2) : ordenes.join(QLatin1Char(','));
}

// A cancelled pick returns nothing, not what an earlier showing chose. While the rows load, the
// unload stops the load at its next step, as the close box does.
void FrmConsComprobantes::CmdCancelar_Click() {
    NroComprobante.clear();
    IdComplemento.clear();
    Proveedor.clear();
    Unload();
}

// A load still reading stops at its next step, and closes its recordset.
void FrmConsComprobantes::Form_Unload(bool&) {
    ListView1->ListItems().Clear();
    Hide();
}

// Every click flips the one order of the list, whichever column it sorts.
void FrmConsComprobantes::ListView1_ColumnClick(int columna) {
    ListView1->SetSorted(true);
    ListView1->SetSortKey(columna - 1);
    ListView1->SetSortOrder(ListView1->SortOrder() == controles::lvwAscending
                                ? controles::lvwDescending
                                : controles::lvwAscending);
}

void FrmConsComprobantes::ListView1_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyReturn)
        CmdAceptar_Click();
}
