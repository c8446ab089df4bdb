// Judging a cell, the whole grid and the totals; accepting or cancelling the dialog.
#include "cost_centres/FrmConfirmaCCosto.h"
#include "platform/ado/Recordset.h"
#include "platform/controls/FlexGrid.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/errors/Procedimiento.h"
#include "platform/forms/CajaTexto.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "platform/suite/UtilGeneral.h"
#include "session/DB_Dll.h"
#include "session/DialogoErrores.h"
#include "session/ModGlobalUtilidades.h"

#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <limits>

// The amount of a share typed on row Fila; the other rows keep theirs, typed or not. When the
// shares then make 100, the row takes what the others' amounts leave of the line, so that the
// rows make it exactly; unless that would cross zero (others rounded up past the line), when
// the row keeps its share's amount and the acceptance shows what is missing.
Currency FrmConfirmaCCosto::ImporteDeFila(int Fila, const Currency& Porcentaje) const {
    if (Porcentaje == Currency())
        return Currency();
    Currency suma = Porcentaje;
    for (int r = 1; r < FgCCosto->Rows(); ++r)
        if (r != Fila)
            suma += Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(r, 3)));
    const Currency propio = RepartirImporte(Linea(), {Porcentaje}, Decimales()).front();
    if (suma != Currency::DesdeEntero(100))
        return propio;
    const Ancho linea = Linea().Escalado();
    const Ancho resto = linea - SumaColumna(*FgCCosto, 4, Fila);
    if (linea < 0 ? resto > 0 : resto < 0)
        return propio;
    return Currency::DesdeEscalado(qint64(resto));
}

// Rows with neither a cost centre nor an amount are left blank by the user's editing; they
// split nothing.
bool FrmConfirmaCCosto::FilaUsada(int Fila) const {
    return !vb::Trim(FgCCosto->TextMatrix(Fila, 1)).isEmpty() ||
           !vb::Trim(FgCCosto->TextMatrix(Fila, 4)).isEmpty();
}

// A row whose amount was typed so small against its line that its share is below what the
// share column keeps: it stands on its amount.
bool FrmConfirmaCCosto::SoloImporte(int Fila) const {
    const Currency importe = Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(Fila, 4)));
    const Currency total = Total();
    return importe != Currency() && total != Currency() &&
           Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(Fila, 3))) == Currency() &&
           Currency::Proporcion(importe, Currency::DesdeEntero(100), total) == Currency();
}

void FrmConfirmaCCosto::Rechazar(const QString& Mensaje) {
    ErrorValidacion = true;
    MsgBox(Mensaje, vbCritical + vbOKOnly, QStringLiteral("Aviso al operador..."));
}

void FrmConfirmaCCosto::CampoValida(CajaTexto& Texto) {
    ErrorValidacion = false;
    const QString V = vb::Trim(Texto.Text());
    const QString F = vb::Trim(Texto.DataField());
    EjecutarPasos(QStringLiteral("CAMPO_VALIDA"), DialogoErrores(QStringLiteral("CAMPO_VALIDA")),
                  {[&] {
                      if (vb::Iguales(F, QStringLiteral("CCOSTO")))
                          RechazarCCosto(V);
                      else if (vb::Iguales(F, QStringLiteral("Porcentaje")) &&
                               !RechazarPorcentaje(V) && !V.isEmpty())
                          Texto.SetText(FormatoPorcentaje(*Util().ImporteEscrito(V)));
                      else if (vb::Iguales(F, QStringLiteral("Importe")) && !RechazarImporte(V) &&
                               !V.isEmpty())
                          Texto.SetText(Formato(*Util().ImporteEscrito(V)));
                  }});
}

// Why a share cannot stand on a row (with or without a cost centre); empty when it can. A row
// with a cost centre takes a share above 0, one of 0 would split nothing, unless the row
// stands on its amount (PorSuImporte: see SoloImporte). Shares and amounts are read as the
// entry form reads an amount typed into it: "1866.98" is none, "1.500" is fifteen hundred.
QString FrmConfirmaCCosto::MotivoPorcentaje(const QString& V, bool ConCodigo,
                                            bool PorSuImporte) const {
    if (V.isEmpty())
        return ConCodigo ? QStringLiteral("Debe ingresar un porcentaje!!!") : QString();
    const std::optional<Currency> escrito = Util().ImporteEscrito(V);
    if (!escrito)
        return QStringLiteral("Debe ingresar un valor numérico!!!");
    const Currency porcentaje = *escrito;
    if (porcentaje < Currency() || porcentaje > Currency::DesdeEntero(100))
        return QStringLiteral("El porcentaje debe ser un valor entre 0 y 100!!!");
    if (porcentaje == Currency() && ConCodigo && !PorSuImporte)
        return QStringLiteral("Debe ingresar un porcentaje!!!");
    return {};
}

bool FrmConfirmaCCosto::ConCodigo() const {
    return !vb::Trim(FgCCosto->TextMatrix(FgCCosto->Row(), 1)).isEmpty();
}

// An accepted share gives its row's amount.
bool FrmConfirmaCCosto::RechazarPorcentaje(const QString& V) {
    const QString motivo = MotivoPorcentaje(V, ConCodigo());
    if (!motivo.isEmpty())
        Rechazar(motivo);
    else if (!V.isEmpty())
        FgCCosto->SetTextMatrix(FgCCosto->Row(), 4,
                                Formato(ImporteDeFila(FgCCosto->Row(), *Util().ImporteEscrito(V))));
    return ErrorValidacion;
}

// An amount takes the sign of the line (a credit line is split in amounts below 0) and at
// most its size; an accepted one gives its row's share. A zero total gives a zero share.
bool FrmConfirmaCCosto::RechazarImporte(const QString& V) {
    if (V.isEmpty()) {
        if (ConCodigo())
            Rechazar(QStringLiteral("Debe ingresar un importe!!!"));
        return ErrorValidacion;
    }
    const QString motivo = MotivoImporte(V);
    if (!motivo.isEmpty()) {
        Rechazar(motivo);
        return true;
    }
    const Currency importe = *Util().ImporteEscrito(V);
    const Currency total = Total();
    if (importe == Currency() && ConCodigo())
        Rechazar(QStringLiteral("Debe ingresar un importe!!!"));
    else
        FgCCosto->SetTextMatrix(
            FgCCosto->Row(), 3,
            FormatoPorcentaje(
                total == Currency()
                    ? Currency()
                    : Currency::Proporcion(importe, Currency::DesdeEntero(100), total)));
    return ErrorValidacion;
}

// Why an amount cannot stand on a row, whatever its share: no number, not the line's sign,
// more than the line. Empty when it can.
QString FrmConfirmaCCosto::MotivoImporte(const QString& V) const {
    const std::optional<Currency> escrito = Util().ImporteEscrito(V);
    if (!escrito)
        return QStringLiteral("Debe ingresar un valor numérico!!!");
    const Currency importe = *escrito;
    const Currency total = Total();
    const bool credito = total < Currency();
    if (credito ? importe > Currency() : importe < Currency())
        return credito ? QStringLiteral("Debe ingresar un valor negativo!!!")
                       : QStringLiteral("Debe ingresar un valor positivo!!!");
    if (credito ? importe < total : importe > total)
        return QStringLiteral("El importe no puede ser mayor al importe total!!!");
    return {};
}

// A row's amount is what its share gives of the line, to within what rounding moves it: the
// shares are kept to four decimals (half a ten-thousandth of the line a row) and the amounts to
// the precision (a unit a row), and a share that completes 100 gives its row what the other
// rows leave. So an amount typed, or worked out from a share, always agrees; one stored against
// its share does not.
bool FrmConfirmaCCosto::ConcuerdaConPorcentaje(int Fila, int Filas) const {
    const Ancho unidad = Unidad();
    const Ancho importe = Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(Fila, 4))).Escalado();
    const Ancho porcentaje = Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(Fila, 3))).Escalado();
    const Ancho linea = Linea().Escalado();
    const Ancho desvio = 2 * (1000000 * importe - porcentaje * linea);
    const Ancho margen = Filas * (2000000 * unidad + (linea < 0 ? -linea : linea));
    return (desvio < 0 ? -desvio : desvio) <= margen;
}

// The amount a row came with (from a script or the stored rows) is held to the rules of an
// amount typed into its cell.
void FrmConfirmaCCosto::RevisarImporte(int Fila) {
    const QString V = vb::Trim(FgCCosto->TextMatrix(Fila, 4));
    const QString motivo = V.isEmpty() ? QString() : MotivoImporte(V);
    if (motivo.isEmpty())
        return;
    FgCCosto->SetCol(4);
    Rechazar(motivo);
}

// Rows that make the line may still contradict their shares (stored so, or edited in the
// grid's cells by code): the first such row is shown to the user, on its amount.
bool FrmConfirmaCCosto::ImportesConcuerdan() {
    int usadas = 0;
    for (int i = 1; i < FgCCosto->Rows(); ++i)
        usadas += FilaUsada(i) ? 1 : 0;
    for (int i = 1; i < FgCCosto->Rows(); ++i) {
        if (!FilaUsada(i) || ConcuerdaConPorcentaje(i, usadas))
            continue;
        const Currency porcentaje = Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(i, 3)));
        FgCCosto->SetRow(i);
        FgCCosto->SetCol(4);
        Rechazar("El importe de la línea " + FgCCosto->TextMatrix(i, 0) +
                 " no corresponde a su porcentaje: el " + FormatoPorcentaje(porcentaje) +
                 " % del total es " +
                 Formato(RepartirImporte(Linea(), {porcentaje}, Decimales()).front()) + ".");
        return false;
    }
    return true;
}

bool FrmConfirmaCCosto::RechazarCCosto(const QString& V) {
    const int fila = FgCCosto->Row();
    if (V.isEmpty() && !vb::Trim(FgCCosto->TextMatrix(fila, 4)).isEmpty()) {
        Rechazar(QStringLiteral("Debe ingresar un Centro de Costo."));
        return true;
    }
    if (!V.isEmpty()) {
        ado::Recordset rs;
        if (!DB_Dll::Instancia().ExisteEnTabla(QStringLiteral("TA_CCOSTO"), V,
                                               QStringLiteral("CODIGO"), &rs, 8, {}, true)) {
            Rechazar(QStringLiteral("El Centro de Costo ingresado es inexistente."));
            return true;
        }
        FgCCosto->SetTextMatrix(fila, 2, vb::ValorTexto(rs.Fields("Descripcion").Value()));
        const QVariant titulo = rs.Fields("Titulo").Value();
        if (!vb::ValorTexto(titulo).isEmpty() && titulo.toBool()) {
            Rechazar(QStringLiteral("El centro de Costos es Titulo, seleccione otro!"));
            return true;
        }
    }
    for (int i = 1; i < FgCCosto->Rows(); ++i)
        if (i != fila && FilaUsada(i) && vb::Iguales(vb::Trim(FgCCosto->TextMatrix(i, 1)), V)) {
            Rechazar("El Centro de Costo se repite en la línea " + FgCCosto->TextMatrix(i, 0));
            return true;
        }
    return false;
}

bool FrmConfirmaCCosto::ValidaGrilla() {
    ErrorValidacion = false;
    for (int i = 1; i < FgCCosto->Rows() && !ErrorValidacion; ++i) {
        if (!FilaUsada(i))
            continue;
        FgCCosto->SetRow(i);
        FgCCosto->SetCol(1);
        txtEdit2->SetText(FgCCosto->TextMatrix(i, 1));
        TextPropiedades(*txtEdit2, 1);
        CampoValida(*txtEdit2);
        if (!ErrorValidacion)
            RevisarPorcentaje(i);
        if (!ErrorValidacion)
            RevisarImporte(i);
    }
    return !ErrorValidacion;
}

// The share a row came with (from a table, a script or the account's own split) is held to
// the rules of a share typed into its cell.
void FrmConfirmaCCosto::RevisarPorcentaje(int Fila) {
    const QString motivo =
        MotivoPorcentaje(vb::Trim(FgCCosto->TextMatrix(Fila, 3)),
                         !vb::Trim(FgCCosto->TextMatrix(Fila, 1)).isEmpty(), SoloImporte(Fila));
    if (motivo.isEmpty())
        return;
    FgCCosto->SetCol(3);
    Rechazar(motivo);
}

// The amounts must make the line exactly, at its precision. The shares, each rounded to the
// four decimals their column keeps, make 100 to within that rounding: half a ten-thousandth a
// row. A zero line says nothing of the shares.
bool FrmConfirmaCCosto::Validato(Currency& Porc, Currency& Importe) {
    int conPorcentaje = 0;
    for (int i = 1; i < FgCCosto->Rows(); ++i) {
        const QString porcentaje = vb::Trim(FgCCosto->TextMatrix(i, 3));
        Porc += Util().ValorMoneda(porcentaje);
        conPorcentaje += porcentaje.isEmpty() ? 0 : 1;
    }
    const Ancho suma = SumaColumna(*FgCCosto, 4);
    Importe += Acotada(suma);
    const Ancho desvio = Ancho(Porc.Escalado()) - 100 * Currency::Escala;
    return suma == Linea().Escalado() && 2 * (desvio < 0 ? -desvio : desvio) <= conPorcentaje;
}

void FrmConfirmaCCosto::CmdAceptar_Click() {
    if (!TerminarEdicion() || !ValidaGrilla())
        return;
    Currency porc, importe;
    const bool cuadra = Validato(porc, importe);
    if (cuadra && !ImportesConcuerdan())
        return;
    if (cuadra) {
        cancelar_ = false;
        Hide();
        return;
    }
    const QString total = ModGlobal::FmtMoneda(lblImporte->text(), -1);
    MsgBox(QStringList{QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!"),
                       QString(), QStringLiteral("Valores esperados:"),
                       QStringLiteral("    Porcentaje = 100.000"), "    Importe = " + total,
                       QStringLiteral("Valores resultantes:"),
                       "    Porcentaje = " + ModGlobal::FmtMoneda(porc.ATexto(), -1),
                       "    Importe = " + ModGlobal::FmtMoneda(importe.ATexto(), -1), QString(),
                       QStringLiteral("Por favor corrija los datos y vuelva a intentarlo.")}
               .join(QStringLiteral("\r\n")),
           vbCritical + vbOKOnly, QStringLiteral("ATENCIÓN"));
}

void FrmConfirmaCCosto::CmdCancelar_Click() {
    cancelar_ = true;
    Hide();
}

// A sum to show, held to the range of an amount.
Currency FrmConfirmaCCosto::Acotada(Ancho suma) {
    const Ancho tope = std::numeric_limits<qint64>::max();
    return Currency::DesdeEscalado(qint64(std::clamp(suma, -tope - 1, tope)));
}
