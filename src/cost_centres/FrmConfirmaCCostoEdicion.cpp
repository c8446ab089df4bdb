// Cell editing: one box floats over the current cell; the grid's keys, the cost-centre lookup
// and the dialog's own keys.
#include "cost_centres/FrmConfirmaCCosto.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Recordset.h"
#include "platform/controls/FlexGrid.h"
#include "platform/errors/Procedimiento.h"
#include "platform/forms/CajaTexto.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "platform/suite/UtilControles.h"
#include "session/DB_Dll.h"
#include "session/DialogoErrores.h"

#include <QPushButton>

// ---- Cell editing --------------------------------------------------------------------------

namespace {

// The grid the editing procedures know by name: on it the line number and the description are
// not edited, and Enter moves on as its columns go.
bool EsGrillaPropia(const controles::FlexGrid& MsFlexGrid) {
    return vb::Iguales(vb::Trim(MsFlexGrid.objectName()), QStringLiteral("fgccosto"));
}

} // namespace

void FrmConfirmaCCosto::ConectarEdicion() {
    controles::FlexGrid& g = *FgCCosto;
    g.Click = [this] { FgCCosto_Configurar(); };
    g.EnterCell = [this] {
        FgCCosto_Configurar();
        if (!txtEdit2->isVisible())
            txtEdit2->SetText(QString());
    };
    g.LeaveCell = [this] { Devolver(*FgCCosto, *txtEdit2); };
    g.GotFocus = [this] { Devolver(*FgCCosto, *txtEdit2); };
    g.DblClick = [this] {
        int espacio = 32;
        MsflexGridEdt(*FgCCosto, *txtEdit2, espacio);
    };
    g.KeyPress = [this](int& KeyAscii) {
        // The key that opens the box goes into it as any key typed there.
        SeparadorEnCelda(QString(), KeyAscii);
        MsflexGridEdt(*FgCCosto, *txtEdit2, KeyAscii);
    };
    g.KeyDown = [this](int& KeyCode, int) { MsflexKey(*FgCCosto, KeyCode); };
    txtEdit2->GotFocus = [this] {
        TextPropiedades(*txtEdit2, FgCCosto->Col());
        txtEdit2->SetBackColor(0xFFFF00L);
    };
    txtEdit2->LostFocus = [this] {
        txtEdit2->SetBackColor(0xFFFFFFL);
        txtEdit2->SetForeColor(0);
    };
    txtEdit2->KeyDown = [this](int& KeyCode, int) { txtEdit2_KeyDown(KeyCode); };
    txtEdit2->KeyPress = [this](int& KeyAscii) { txtEdit2_KeyPress(KeyAscii); };
    Conectar(cmdConsultar, &QPushButton::clicked, "cmdConsultar_Click",
             [this] { cmdConsultar_Click(); });
}

void FrmConfirmaCCosto::FgCCosto_Configurar() {
    TextPropiedades(*txtEdit2, FgCCosto->Col());
}

void FrmConfirmaCCosto::Form_KeyDown(int& keyCode, int) {
    if (keyCode == 113)
        CmdAceptar_Click();
    else if (keyCode == 116)
        cmdConsultar_Click();
}

void FrmConfirmaCCosto::MsflexGridEdt(controles::FlexGrid& MsFlexGrid, CajaTexto& Edt,
                                      int& KeyAscii) {
    if (EsGrillaPropia(MsFlexGrid) && (MsFlexGrid.Col() == 0 || MsFlexGrid.Col() == 2)) {
        MsFlexGrid.SetCol(MsFlexGrid.Col() + 1);
        return;
    }
    const bool tecla = KeyAscii < 0 || KeyAscii > 32;
    AbrirCaja(MsFlexGrid, Edt, tecla ? QString(QChar(KeyAscii)) : MsFlexGrid.Text(),
              tecla ? 1 : 1000);
}

void FrmConfirmaCCosto::AbrirCaja(controles::FlexGrid& MsFlexGrid, CajaTexto& Edt,
                                  const QString& Texto, int SelStart) {
    Edt.SetText(Texto);
    // A cell cut off at the bottom scrolls up before the box is laid over it, or the box
    // would stay where the cell was.
    MostrarFilaCortada(MsFlexGrid);
    const QPoint celda = MsFlexGrid.mapToGlobal(
        QPoint(MsFlexGrid.CellLeft() / TwipsPorPixel, MsFlexGrid.CellTop() / TwipsPorPixel));
    const QWidget* base = Edt.parentWidget();
    Edt.setGeometry(
        QRect(base ? base->mapFromGlobal(celda) : celda,
              QSize(APixeles(MsFlexGrid.CellWidth()), APixeles(MsFlexGrid.CellHeight()))));
    Edt.show();
    // Esc belongs to the box while it is open: it discards the edit, not the dialog.
    SetBotonCancelar(nullptr);
    Edt.setFocus();
    Edt.SetSelStart(SelStart);
}

void FrmConfirmaCCosto::MostrarFilaCortada(controles::FlexGrid& MsFlexGrid) {
    if (MsFlexGrid.CellTop() + MsFlexGrid.CellHeight() > ATwips(MsFlexGrid.height()))
        MsFlexGrid.SetTopRow(MsFlexGrid.TopRow() + 1);
}

void FrmConfirmaCCosto::OcultarCaja(CajaTexto& Edt) {
    Edt.hide();
    SetBotonCancelar(CmdCancelar);
}

bool FrmConfirmaCCosto::Juzgar(controles::FlexGrid& MsFlexGrid, CajaTexto& Edt) {
    const int fila = MsFlexGrid.Row();
    QStringList antes;
    for (int c = 0; c < MsFlexGrid.Cols(); ++c)
        antes << MsFlexGrid.TextMatrix(fila, c);
    TextPropiedades(Edt, MsFlexGrid.Col());
    CampoValida(Edt);
    if (ErrorValidacion)
        for (int c = 0; c < antes.size(); ++c)
            MsFlexGrid.SetTextMatrix(fila, c, antes[c]);
    return !ErrorValidacion;
}

bool FrmConfirmaCCosto::TerminarEdicion() {
    if (!txtEdit2->isVisible())
        return true;
    if (!Juzgar(*FgCCosto, *txtEdit2)) {
        txtEdit2->setFocus();
        return false;
    }
    OcultarCaja(*txtEdit2);
    FgCCosto->SetText(txtEdit2->Text());
    return true;
}

void FrmConfirmaCCosto::Devolver(controles::FlexGrid& MsFlexGrid, CajaTexto& Edt) {
    if (!Edt.isVisible())
        return;
    OcultarCaja(Edt);
    if (Juzgar(MsFlexGrid, Edt))
        MsFlexGrid.SetText(Edt.Text());
}

void FrmConfirmaCCosto::MsflexKey(controles::FlexGrid& MsFlexGrid, int& KeyCode) {
    const int tecla = KeyCode;
    EjecutarPasos(QStringLiteral("MSFlexGrid1_KeyDown"),
                  DialogoErrores(QStringLiteral("MSFlexGrid1_KeyDown")), {[&] {
                      if (tecla == 46 && MsFlexGrid.Rows() >= 2)
                          BorrarFila(MsFlexGrid);
                      else if (tecla == 35)
                          focusNextChild();
                      else if (tecla == 45) {
                          MsFlexGrid.SetRows(MsFlexGrid.Rows() + 1);
                          Renumerar(MsFlexGrid);
                      }
                  }});
}

// The current row removed; the first one, which the grid keeps, blanked in every cell.
void FrmConfirmaCCosto::BorrarFila(controles::FlexGrid& MsFlexGrid) {
    if (MsFlexGrid.Row() > 1) {
        MsFlexGrid.RemoveItem(MsFlexGrid.Row());
    } else {
        for (int c = 0; c < MsFlexGrid.Cols(); ++c)
            MsFlexGrid.SetTextMatrix(1, c, QString());
    }
    Renumerar(MsFlexGrid);
}

// A row's line number is its position, whatever rows were removed or added before it.
void FrmConfirmaCCosto::Renumerar(controles::FlexGrid& MsFlexGrid) {
    for (int r = 1; r < MsFlexGrid.Rows(); ++r)
        MsFlexGrid.SetTextMatrix(r, 0, QString::number(r));
}

void FrmConfirmaCCosto::txtEdit2_KeyDown(int& KeyCode) {
    int tecla = KeyCode;
    if (tecla == 27 || tecla == 13 || tecla == 38 || tecla == 40)
        KeyCode = 0; // the box's own keys: none of them may reach the grid beneath it
    if (tecla == 27) {
        // A discarded edit leaves the row as it was: nothing is checked or recomputed.
        EditKeyCode(*FgCCosto, *txtEdit2, tecla, 0);
        return;
    }
    // Up and Down move on from the box as Enter does, besides the suite's advance keys.
    if (!UtilControles::Instancia().TipoTecla(tecla) && tecla != 38 && tecla != 40)
        return;
    if (Juzgar(*FgCCosto, *txtEdit2))
        EditKeyCode(*FgCCosto, *txtEdit2, tecla, 0);
}

// The Shift state is not read: the keys it acts on move the same with or without it.
void FrmConfirmaCCosto::EditKeyCode(controles::FlexGrid& MsFlexGrid, CajaTexto& Edt, int& KeyCode,
                                    int /*Shift*/) {
    const int tecla = KeyCode;
    EjecutarPasos(QStringLiteral("EditKeyCode"), SalvoArgumentoInvalido,
                  {[&] {
                       if (tecla == 27) {
                           OcultarCaja(Edt);
                           MsFlexGrid.setFocus();
                       } else if (tecla == 13 || tecla == 38 || tecla == 40) {
                           MsFlexGrid.setFocus();
                           Devolver(MsFlexGrid, Edt);
                       }
                   },
                   [&] { MoverCursor(MsFlexGrid, tecla); },
                   [&] { MostrarFilaCortada(MsFlexGrid); }});
}

// Where the cursor goes after an edit: Enter on to the next column to type into (the next row
// from the amount), Up and Down to the row above or below.
void FrmConfirmaCCosto::MoverCursor(controles::FlexGrid& MsFlexGrid, int KeyCode) {
    if (KeyCode == 13 && EsGrillaPropia(MsFlexGrid)) {
        if (MsFlexGrid.Col() == 4)
            SiguienteFila(MsFlexGrid);
        else
            MsFlexGrid.SetCol(MsFlexGrid.Col() == 1 ? 3 : MsFlexGrid.Col() + 1);
    } else if (KeyCode == 38 && MsFlexGrid.Row() > MsFlexGrid.FixedRows()) {
        MsFlexGrid.SetRow(MsFlexGrid.Row() - 1);
    } else if (KeyCode == 40 && MsFlexGrid.Row() < MsFlexGrid.Rows() - 1) {
        MsFlexGrid.SetRow(MsFlexGrid.Row() + 1);
        MsFlexGrid.SetCol(0);
    }
}

void FrmConfirmaCCosto::SiguienteFila(controles::FlexGrid& MsFlexGrid) {
    if (MsFlexGrid.Row() >= MsFlexGrid.Rows() - 1) {
        MsFlexGrid.SetRows(MsFlexGrid.Rows() + 1);
        Renumerar(MsFlexGrid);
    }
    MsFlexGrid.SetRow(MsFlexGrid.Row() + 1);
    MsFlexGrid.SetCol(1);
}

void FrmConfirmaCCosto::txtEdit2_KeyPress(int& KeyAscii) {
    TextPropiedades(*txtEdit2, FgCCosto->Col());
    if (SeparadorEnCelda(txtEdit2->Text(), KeyAscii))
        return;
    if (KeyAscii == 13)
        KeyAscii = 0;
}

// In a cell past the line number, "," and "." (the keypad's decimal key gives one of them) type
// the decimal separator in use, once: a second one is dropped. True when the key was either.
bool FrmConfirmaCCosto::SeparadorEnCelda(const QString& Texto, int& KeyAscii) const {
    if (FgCCosto->Col() <= 0 || (KeyAscii != ',' && KeyAscii != '.'))
        return false;
    KeyAscii = UtilControles::Instancia().SeparadorDecimal().at(0).unicode();
    if (vb::Trim(Texto).contains(QChar(KeyAscii)))
        KeyAscii = 0;
    return true;
}

// The dialog's one lookup: the code picked goes into the cost-centre cell of the current row,
// whatever column the cursor stands on, and is checked there as one typed.
void FrmConfirmaCCosto::cmdConsultar_Click() {
    controles::FlexGrid& g = *FgCCosto;
    if (g.Row() < g.FixedRows())
        return;
    Lib_ClsCons3& consultas = Lib_ClsCons3::Instancia();
    consultas.CampoDevuelto = QStringLiteral("Codigo");
    consultas.ConsultaSearch(QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY "
                                            "Codigo"),
                             nullptr, {}, nullptr, nullptr, {}, true);
    const QString codigo = vb::Trim(vb::ValorTexto(consultas.ValorDevuelto));
    if (codigo.isEmpty())
        return;
    if (g.Col() != 1) {
        if (!TerminarEdicion())
            return;
        g.SetCol(1);
    }
    AbrirCaja(g, *txtEdit2, codigo, 1000);
    int tecla = 13;
    txtEdit2_KeyDown(tecla);
}

// The dialog's spare recordset, on the first row of a table; nothing in the dialog reads it.
void FrmConfirmaCCosto::AbrirRecordset(const QString& lTablaActiva) {
    EjecutarPasos(QStringLiteral("Abrir Recordser"),
                  DialogoErrores(QStringLiteral("Abrir Recordser")), {[&] {
                      if (!rsTabla_)
                          rsTabla_ = std::make_unique<ado::Recordset>();
                      DB_Dll& db = DB_Dll::Instancia();
                      QString sql = "SELECT TOP 1 * FROM " + lTablaActiva;
                      db.AbrirRecordset(sql, *rsTabla_, &db.gCnn, ado::adOpenForwardOnly,
                                        ado::adLockReadOnly, -1, true);
                  }});
}

// ---- Checks and closing --------------------------------------------------------------------

void FrmConfirmaCCosto::TextPropiedades(CajaTexto& Texto, int Columna) {
    if (Columna == 0 || Columna == 2)
        return;
    static const char* const campos[] = {"Linea", "CCosto", "Descripcion", "Porcentaje", "Importe"};
    Texto.SetDataField(QString::fromLatin1(campos[Columna]));
    Texto.SetMaxLength(Columna == 1 ? 4 : 0);
    Texto.SetTag(Columna == 1 ? QStringLiteral("CCOSTO") : QString());
}

// The window's close box cancels, as the Cancelar button does. The window is not unloaded: the
// script that created it owns it and reads it once it is hidden.
void FrmConfirmaCCosto::Form_Unload(bool& cancel) {
    IgnorarErrores({[&] {
        if (rsTabla_)
            DB_Dll::Instancia().CierraRecordset(*rsTabla_);
    }});
    cancel = true;
    CmdCancelar_Click();
}
