// The split rows as the statements that store them.
#include "cost_centres/FrmConfirmaCCosto.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Texto.h"
#include "platform/suite/UtilGeneral.h"

// ---- The rows written ----------------------------------------------------------------------

QString FrmConfirmaCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento,
                                        const QString& DH, const QString& TipoReg,
                                        const QString& Moneda, const QString& Fecha,
                                        const QString& Secuencia) {
    QString texto;
    for (int r = 1; r < FgCCosto->Rows(); ++r) {
        const QString cc = vb::Trim(FgCCosto->TextMatrix(r, 1));
        const QString porcentaje = vb::Trim(FgCCosto->TextMatrix(r, 3));
        if (cc.isEmpty() || (Util().ValorMoneda(porcentaje) <= Currency() && !SoloImporte(r)))
            continue;
        texto = SentenciaCCosto({Periodo, NumeroAsiento, DH, TipoReg, Moneda, Fecha, CuentaCC,
                                 Secuencia, cc, porcentaje, FgCCosto->TextMatrix(r, 4)}) +
                "\r\n" + texto;
        if (ContadorSecuencia != -1)
            ++ContadorSecuencia;
    }
    return texto;
}
