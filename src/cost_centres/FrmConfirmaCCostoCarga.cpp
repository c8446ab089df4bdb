// Loading a split proposal into the grid, and whether the user must confirm it.
#include "cost_centres/FrmConfirmaCCosto.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TokenSql.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "platform/suite/UtilGeneral.h"
#include "session/DB_Dll.h"
#include "session/ModGlobal.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <vector>

namespace {

QString Texto(const QVariant& valor) {
    return vb::ValorTexto(valor);
}

// A quoted literal for the queries: the codes come from the user and from stored rows.
QString Literal(const QString& texto) {
    return "'" + ado::DoblarApostrofos(texto) + "'";
}

QString ItemTabla(ado::Recordset& rs) {
    return Texto(rs.Fields("Codigo").Value()) + "    - " + Texto(rs.Fields("Nombre").Value()) +
           " - " + Texto(rs.Fields("Concepto").Value());
}

QString Descripcion(const QString& codigo) {
    return Texto(DB_Dll::Instancia().DatosTabla(QStringLiteral("TA_CCOSTO"), codigo,
                                                QStringLiteral("DESCRIPCION"),
                                                QStringLiteral("CODIGO"), 8, {}, true));
}

// A query read whole; the recordset is closed again however the reading ends.
class Lectura {
public:
    explicit Lectura(QString sql) { abierto_ = DB_Dll::Instancia().AbrirRecordset(sql, rs_); }
    ~Lectura() { DB_Dll::Instancia().CierraRecordset(rs_); }
    bool HayFila() { return abierto_ && !rs_.Eof(); }
    ado::Recordset& operator*() { return rs_; }
    ado::Recordset* operator->() { return &rs_; }

private:
    ado::Recordset rs_;
    bool abierto_ = false;
};

} // namespace

void FrmConfirmaCCosto::CargarTablasDist() {
    cboTablasDist->clear();
    cboTablasDist->addItem(QString());
    Lectura rs(QStringLiteral("SELECT CODIGO,NOMBRE,CONCEPTO FROM MA_CUENTAS_CCDIST GROUP BY "
                              "CODIGO,NOMBRE,CONCEPTO ORDER BY CODIGO"));
    for (; rs.HayFila(); rs->MoveNext())
        cboTablasDist->addItem(ItemTabla(*rs));
}

void FrmConfirmaCCosto::cboTablasDist_Click() {
    const QString codigo = vb::Left(cboTablasDist->currentText(), 4);
    MSFLEX_InicializaCC();
    Lectura rs("SELECT * FROM MA_CUENTAS_CCDIST WHERE CODIGO=" + Literal(codigo));
    for (; rs.HayFila(); rs->MoveNext()) {
        const QString cc = vb::Trim(Texto(rs->Fields("CCosto").Value()));
        const QString porcentaje = vb::Trim(Texto(rs->Fields("Porcentaje").Value()));
        AgregarFila(cc, porcentaje);
        FgCCosto->SetTextMatrix(FgCCosto->Rows() - 1, 3, porcentaje);
    }
    RepartirImportes();
}

void FrmConfirmaCCosto::MostrarCuenta(const QString& Cuenta, const Currency& Importe) {
    lblCuenta->setText(Cuenta + " " +
                       Texto(DB_Dll::Instancia().DatosTabla(
                           QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("Descripcion"),
                           QStringLiteral("Codigo"), 8, {}, true)));
    lblImporte->setText(Importe.ATexto());
}

// A row numbered after its position; RepartirImportes gives it its amount.
void FrmConfirmaCCosto::AgregarFila(const QString& CCosto, const QString& Porcentaje) {
    controles::FlexGrid& g = *FgCCosto;
    g.SetRows(g.Rows() + 1);
    const int r = g.Rows() - 1;
    g.SetTextMatrix(r, 0, QString::number(r));
    g.SetTextMatrix(r, 1, CCosto);
    g.SetTextMatrix(r, 2, Descripcion(CCosto));
    g.SetTextMatrix(r, 3, FormatoPorcentaje(Util().ValorMoneda(Porcentaje)));
}

// The amounts follow the shares: each row's share of the line at the configured precision,
// what rounding leaves over on the last row with a share, so that shares making 100 give rows
// making the line.
void FrmConfirmaCCosto::RepartirImportes() {
    controles::FlexGrid& g = *FgCCosto;
    std::vector<int> filas;
    std::vector<Currency> porcentajes;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString texto = vb::Trim(g.TextMatrix(r, 3));
        if (texto.isEmpty())
            continue;
        const Currency porcentaje = Util().ValorMoneda(texto);
        if (porcentaje == Currency()) {
            g.SetTextMatrix(r, 4, Formato(Currency()));
            continue;
        }
        filas.push_back(r);
        porcentajes.push_back(porcentaje);
    }
    const std::vector<Currency> partes = RepartirImporte(Linea(), porcentajes, Decimales());
    for (size_t i = 0; i < filas.size(); ++i)
        g.SetTextMatrix(filas[i], 4, Formato(partes[i]));
}

// The account's own split: by the user's business unit when the account varies by unit and
// the unit has rows, otherwise the fixed one.
QString FrmConfirmaCCosto::ConsultaPropia(const QString& Cuenta) const {
    const QString cuenta = Literal(vb::Trim(Cuenta));
    bool porUnidad = false;
    {
        Lectura rs("SELECT * FROM MA_CUENTASCCOSTO WHERE CODIGO = " + cuenta);
        if (rs.HayFila() && !rs->Fields("VARIABLEPORUD").Value().isNull())
            porUnidad = rs->Fields("VARIABLEPORUD").Value().toBool();
    }
    const QString porUnidadSql =
        "SELECT * FROM MA_CUENTASCCOSTO_UNEG WHERE CODIGO = " + cuenta +
        " AND UNEGOCIO = " + Literal(Util().Rellenar(ModGlobal::Valores.UNegocio, 4));
    if (porUnidad)
        porUnidad = Lectura(porUnidadSql).HayFila();
    return porUnidad ? porUnidadSql : "SELECT * FROM MA_CUENTASCCOSTO WHERE CODIGO = " + cuenta;
}

bool FrmConfirmaCCosto::CargarCcostos(const QString& Cuenta, const Currency& Importe,
                                      const QString& Dist, const QString& CCostoActual) {
    Load();
    CuentaCC = Cuenta;
    hayCCostos_ = false;
    if (Util().PruebaValor(vb::Trim(Cuenta)))
        return false;
    if (!CCostoActual.isEmpty() && CargarDelGuion(CCostoActual, Importe))
        return true;
    QString sql;
    if (!Dist.isEmpty()) {
        sql = "SELECT * FROM MA_CUENTAS_CCDIST WHERE CODIGO = " + Literal(Util().Rellenar(Dist, 4));
    } else {
        Lectura rs("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO=" + Literal(CuentaCC));
        if (rs.HayFila() && !vb::Trim(Texto(rs->Fields("CC_DIST").Value())).isEmpty())
            sql = "SELECT * FROM MA_CUENTAS_CCDIST WHERE CODIGO = " +
                  Literal(Texto(rs->Fields("CC_DIST").Value()));
    }
    const bool deTabla = !sql.isEmpty();
    if (!deTabla)
        sql = ConsultaPropia(Cuenta);
    Lectura rs(sql);
    if (!rs.HayFila()) {
        if (DB_Dll::Instancia().ExisteEnTabla(
                QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("CODIGO"), nullptr, 8,
                "CODIGO=" + Literal(Cuenta) + " AND USACCOSTOS=1", true)) {
            MostrarCuenta(Cuenta, Importe);
            return true;
        }
        return false;
    }
    MostrarCuenta(Cuenta, Importe);
    if (deTabla)
        SeleccionarTabla(ItemTabla(*rs));
    MSFLEX_InicializaCC();
    for (; !rs->Eof(); rs->MoveNext()) {
        AgregarFila(vb::Trim(Texto(rs->Fields("CCOSTO").Value())),
                    vb::ValorTexto(rs->Fields("PORCENTAJE").Value()));
        hayCCostos_ = true;
    }
    RepartirImportes();
    return true;
}

void FrmConfirmaCCosto::SeleccionarTabla(const QString& Item) {
    for (int i = 0; i < cboTablasDist->count(); ++i)
        if (vb::Iguales(cboTablasDist->itemText(i), Item)) {
            cboTablasDist->setCurrentIndex(i);
            return;
        }
}

// The rows a script of the caller holds for this account: the dialog opened again on a line
// already split. False, and nothing touched, when the script holds none for it: the
// account's own split applies then. The amounts written come back as they were, so that
// accepting unchanged writes the same rows; only when they no longer make the line (its
// amount changed since) are they worked out again from the shares.
bool FrmConfirmaCCosto::CargarDelGuion(const QString& CCostoActual, const Currency& Importe) {
    const std::vector<FilaCCosto> filas = FilasDeLaLinea(CCostoActual);
    if (filas.empty())
        return false;
    MostrarCuenta(CuentaCC, Importe);
    MSFLEX_InicializaCC();
    std::vector<FilaRepartida> guardadas;
    for (const FilaCCosto& fila : filas) {
        AgregarFila(vb::Trim(fila.CCosto), vb::ValorTexto(fila.Porcentaje.toDouble()));
        const auto importe = Currency::DesdeTextoSql(vb::Trim(fila.Importe));
        guardadas.push_back({Util().ValorMoneda(FgCCosto->TextMatrix(FgCCosto->Rows() - 1, 3)),
                             importe.value_or(Currency())});
    }
    if (!ImportesDelGuion(filas))
        RepartirComoGuardadas(guardadas);
    hayCCostos_ = true;
    return true;
}

// The script's rows of the account; of the line's own sequence alone when the line's is known
// and the rows carry theirs: two lines of one account each keep their own split.
std::vector<FilaCCosto> FrmConfirmaCCosto::FilasDeLaLinea(const QString& CCostoActual) const {
    static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression entero(QStringLiteral("^[0-9]+$"));
    const auto numero = [](const QString& texto) {
        return entero.match(vb::Trim(texto)).hasMatch() ? vb::Trim(texto).toInt() : -1;
    };
    std::vector<FilaCCosto> filas;
    bool numeradas = false;
    for (const QString& linea : CCostoActual.split(finDeLinea)) {
        const std::optional<FilaCCosto> fila = LeerFilaCCosto(linea);
        if (fila && vb::Trim(fila->Cuenta) == vb::Trim(CuentaCC)) {
            filas.push_back(*fila);
            numeradas = numeradas || numero(fila->Secuencia) >= 0;
        }
    }
    const int secuencia = numero(SecuenciaCC);
    if (secuencia >= 0 && numeradas)
        std::erase_if(filas, [&](const FilaCCosto& f) { return numero(f.Secuencia) != secuencia; });
    return filas;
}

void FrmConfirmaCCosto::RepartirComoGuardadas(const std::vector<FilaRepartida>& Filas) {
    const std::vector<Currency> partes = RepartirComoFilas(Linea(), Filas, Decimales());
    for (size_t i = 0; i < partes.size(); ++i)
        FgCCosto->SetTextMatrix(int(i) + 1, 4, Formato(partes[i]));
}

// A recordset of stored shares (no caller of the program has one): rows numbered by their
// position, as every other loading numbers them.
void FrmConfirmaCCosto::CargarCcostosEdit(ado::Recordset& Rs) {
    if (Rs.Bof() && Rs.Eof())
        return;
    MSFLEX_InicializaCC();
    Rs.MoveFirst();
    std::vector<FilaRepartida> filas;
    for (; !Rs.Eof(); Rs.MoveNext()) {
        AgregarFila(vb::Trim(Texto(Rs.Fields("CCOSTO").Value())),
                    vb::ValorTexto(Rs.Fields("PORCENTAJE").Value()));
        filas.push_back({Util().ValorMoneda(FgCCosto->TextMatrix(FgCCosto->Rows() - 1, 3)), {}});
    }
    RepartirComoGuardadas(filas);
}

bool FrmConfirmaCCosto::ImportesDelGuion(const std::vector<FilaCCosto>& Filas) {
    std::vector<Currency> importes;
    Ancho suma = 0;
    for (const FilaCCosto& fila : Filas) {
        const std::optional<Currency> importe = Currency::DesdeTextoSql(vb::Trim(fila.Importe));
        if (!importe || *importe != APrecision(*importe))
            return false;
        importes.push_back(*importe);
        suma += importe->Escalado();
    }
    if (suma != Linea().Escalado())
        return false;
    for (size_t i = 0; i < importes.size(); ++i)
        FgCCosto->SetTextMatrix(int(i) + 1, 4, Formato(importes[i]));
    return true;
}

// ---- Whether the user must confirm ---------------------------------------------------------

// The stored flag, read as a Boolean: set, a complete split needs no confirmation. A table
// named by the account decides alone; otherwise the account's own split does.
bool FrmConfirmaCCosto::ConfirmacionPedida() const {
    QString tabla;
    {
        Lectura rs("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO=" + Literal(CuentaCC));
        if (rs.HayFila() && !vb::Trim(Texto(rs->Fields("CC_DIST").Value())).isEmpty())
            tabla = Texto(rs->Fields("CC_DIST").Value());
    }
    const QString sql =
        tabla.isEmpty()
            ? "SELECT * FROM MA_CUENTASCCOSTO WHERE CODIGO = " + Literal(vb::Trim(CuentaCC))
            : "SELECT PIDECONFIRMACION FROM MA_CUENTAS_CCDIST WHERE CODIGO=" + Literal(tabla);
    Lectura rs(sql);
    if (!rs.HayFila())
        return true;
    const QVariant bandera = rs->Fields("PIDECONFIRMACION").Value();
    return bandera.isNull() || Texto(bandera).isEmpty() || !bandera.toBool();
}

bool FrmConfirmaCCosto::Pideconfirmacion() {
    if (ConfirmacionPedida())
        return true;
    Currency suma;
    for (int r = 1; r < FgCCosto->Rows(); ++r) {
        const Currency p = Util().ValorMoneda(vb::Trim(FgCCosto->TextMatrix(r, 3)));
        if (!vb::Trim(FgCCosto->TextMatrix(r, 1)).isEmpty() && p > Currency())
            suma += p;
    }
    if (suma != Currency::DesdeEntero(100) || !ValidaGrilla())
        return true;
    Currency porc, importe;
    return !Validato(porc, importe) || !ImportesConcuerdan();
}
