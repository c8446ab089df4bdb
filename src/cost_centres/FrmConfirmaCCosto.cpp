#include "cost_centres/FrmConfirmaCCosto.h"

#include "platform/ado/Recordset.h"
#include "platform/controls/FlexGrid.h"
#include "platform/errors/Procedimiento.h"
#include "platform/forms/CajaTexto.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Texto.h"
#include "platform/suite/UtilGeneral.h"
#include "session/DialogoErrores.h"
#include "session/ModGlobal.h"
#include "session/ModGlobalUtilidades.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

FrmConfirmaCCosto::FrmConfirmaCCosto() {
    setObjectName(QStringLiteral("FrmConfirmaCCosto"));
    SetCaption(QStringLiteral("Confirmación de Centros de Costo"));
    SetAreaCliente(7800, 4920);
    SetKeyPreview(true);
    CrearControles();
    Conectar(cboTablasDist, &QComboBox::activated, "cboTablasDist_Click",
             [this] { cboTablasDist_Click(); });
    Conectar(CmdAceptar, &QPushButton::clicked, "CmdAceptar_Click", [this] { CmdAceptar_Click(); });
    Conectar(CmdCancelar, &QPushButton::clicked, "CmdCancelar_Click",
             [this] { CmdCancelar_Click(); });
    SetBotonCancelar(CmdCancelar);
    ConectarEdicion();
}

FrmConfirmaCCosto::~FrmConfirmaCCosto() = default;

void FrmConfirmaCCosto::CrearControles() {
    const auto etiqueta = [this](int left, int top, int width, bool gris) {
        auto* l = new QLabel(this);
        Colocar(*l, left, top, width, 285);
        l->setAutoFillBackground(gris);
        return l;
    };
    LblTitulo = etiqueta(120, 120, 7560, true);
    lblCuenta = etiqueta(120, 480, 5160, false);
    lblImporte = etiqueta(5400, 480, 2280, false);
    for (QLabel* l : {lblCuenta, lblImporte}) {
        l->setText(QStringLiteral("..."));
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setFont(negrita);
    }
    cboTablasDist = new QComboBox(this);
    Colocar(*cboTablasDist, 120, 840, 7560, 315);
    FgCCosto = new controles::FlexGrid(this);
    Colocar(*FgCCosto, 120, 1260, 7560, 2760);
    FgCCosto->setObjectName(QStringLiteral("FgCCosto"));
    txtEdit2 = new CajaTexto(FgCCosto);
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->hide();
    LblMensaje = etiqueta(120, 4080, 7560, true);
    const auto boton = [this](const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        Colocar(*b, left, 4440, 1680, 375);
        b->setAutoDefault(false);
        return b;
    };
    cmdConsultar = boton(QStringLiteral("[F5]  Consultar"), 120);
    CmdAceptar = boton(QStringLiteral("[F2]  Aceptar"), 4200);
    CmdCancelar = boton(QStringLiteral("[ESC] Cancelar"), 6000);
}

// The session's ParametroAdicional is left as it is: this dialog reads none of it, and other
// windows of the run rely on it as given.
void FrmConfirmaCCosto::Form_Load() {
    Util().IniciarFormulario(*this);
    ModGlobal::PrepararFormulario(*this);
    Inicializa();
    CargarTablasDist();
}

void FrmConfirmaCCosto::Inicializa() {
    EjecutarPasos(QStringLiteral("Inicializa"), SalvoArgumentoInvalido,
                  {[&] { MSFLEX_InicializaCC(); }});
}

// An invalid argument (a control that cannot take the focus, a grid not laid out yet) is passed
// over without a word; any other error is told and logged, and the answer decides.
AccionError FrmConfirmaCCosto::SalvoArgumentoInvalido(const ErrorEjecucion& error,
                                                      const QString& procedimiento) {
    if (error.Number() == 5)
        return AccionError::Ignorar;
    return TratarConDialogo(error, procedimiento);
}

void FrmConfirmaCCosto::MSFLEX_InicializaCC() {
    // An edit still open was typed for a row the new grid does not have: it is dropped, as Esc
    // drops it, before the rows go (moving the cell would write it back into whatever cell
    // is current then).
    OcultarCaja(*txtEdit2);
    txtEdit2->SetText(QString());
    controles::FlexGrid& g = *FgCCosto;
    g.SetCols(5);
    g.SetRows(1);
    const QStringList titulos{"Línea", "C.Costo", "Descripción", "Porcentaje", "Importe"};
    for (int c = 0; c < 5; ++c)
        g.SetTextMatrix(0, c, titulos[c]);
    const QFontMetrics medida(font());
    const auto ancho = [&](int x) { return ATwips(medida.horizontalAdvance(QString(x, u'X'))); };
    g.SetColWidth(0, ancho(6));
    g.SetColWidth(1, ancho(8));
    g.SetColWidth(4, ancho(10));
    g.SetColWidth(3, ancho(10));
    g.SetColWidth(2, ATwips(g.width()) - g.ColWidth(0) - g.ColWidth(1) - g.ColWidth(3) -
                         g.ColWidth(4) - 400);
}

Currency FrmConfirmaCCosto::Total() const {
    return Util().ValorMoneda(lblImporte->text());
}

// The line at the precision the rows are kept at: what their amounts must make.
Currency FrmConfirmaCCosto::Linea() const {
    return APrecision(Total());
}

void FrmConfirmaCCosto::FijarTitulo(const QString& Titulo) {
    Load();
    LblTitulo->setText(Titulo);
}

void FrmConfirmaCCosto::MostrarModal() {
    Show(true);
}

void InstalarConfirmacionCCosto() {
    ClsCCosto::CrearConfirmacion = [] { return std::make_unique<FrmConfirmaCCosto>(); };
}

// ---- Amounts as the grid keeps them ----------------------------------------------------------

const UtilGeneral& FrmConfirmaCCosto::Util() {
    return UtilGeneral::Instancia();
}

QString FrmConfirmaCCosto::Formato(const Currency& valor) {
    return ModGlobal::FmtMoneda(valor.ATexto(), -1);
}

int FrmConfirmaCCosto::Decimales() {
    return std::clamp(ModGlobal::DecimalesPara(-1), 0, 4);
}

// A column's amounts added up in 128 bits, leaving out row `salvo`: rows typed up to the line
// each may pass the range together.
FrmConfirmaCCosto::Ancho FrmConfirmaCCosto::SumaColumna(const controles::FlexGrid& g, int columna,
                                                        int salvo) {
    Ancho suma = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (r != salvo)
            suma += Util().ValorMoneda(vb::Trim(g.TextMatrix(r, columna))).Escalado();
    return suma;
}

// One unit of the configured precision, in ten-thousandths.
qint64 FrmConfirmaCCosto::Unidad() {
    qint64 unidad = 1;
    for (int i = Decimales(); i < 4; ++i)
        unidad *= 10;
    return unidad;
}

// An amount at the configured precision, halves to even; toward zero at the very ends of the
// range, where away from it would leave the range.
Currency FrmConfirmaCCosto::APrecision(const Currency& valor) {
    const qint64 unidad = Unidad();
    const qint64 hacia0 = valor.Escalado() / unidad * unidad;
    const Ancho resto = Ancho(valor.Escalado()) - hacia0, doble = 2 * (resto < 0 ? -resto : resto);
    const Ancho lejos = Ancho(hacia0) + (resto < 0 ? -unidad : unidad);
    const bool subir = doble > unidad || (doble == unidad && (hacia0 / unidad) % 2 != 0);
    const bool cabe =
        lejos >= std::numeric_limits<qint64>::min() && lejos <= std::numeric_limits<qint64>::max();
    return Currency::DesdeEscalado(subir && cabe ? qint64(lejos) : hacia0);
}

// A share with the configured decimals, and with more, up to the four its column keeps, when
// it has them: the share of a small amount on a large line is neither shown nor written as 0.
QString FrmConfirmaCCosto::FormatoPorcentaje(const Currency& porcentaje) {
    int decimales = std::max(ModGlobal::DecimalesPara(-1), 0);
    if (decimales >= 4)
        return Formato(porcentaje);
    while (porcentaje.Redondear(decimales) != porcentaje)
        ++decimales;
    return porcentaje.ATexto(decimales);
}
