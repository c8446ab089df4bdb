#pragma once

#include <QString>

namespace ado {
class Recordset;
}

// A journal entry's key in the cost-centre table (MV_ASIENTOSCCOSTO), as stored with it.
struct ClaveCentros {
    QString Periodo, Mes, NumeroAsiento, TipoReg;
    // The registration type was stored Null: it reads as a blank, but only Null finds its rows.
    bool TipoRegNulo = false;

    // "PERIODO = 2026 AND MES_OPERATIVO = 1 AND [NUMERO ASIENTO] = 4 AND TIPO_REG = 'CPRA'":
    // the numbers bare, the type quoted as stored, or "TIPO_REG IS NULL".
    QString Condicion() const;

    // The key of the journal row the recordset stands on.
    static ClaveCentros Leida(ado::Recordset& rs);
};
