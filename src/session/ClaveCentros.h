#pragma once

#include <QString>

namespace ado {
class Recordset;
}

// A journal entry's key in the cost-centre table (MV_ASIENTOSCCOSTO), as stored with it.
struct ClaveCentros {
    QString Periodo, Mes, NumeroAsiento, TipoReg;
    // The registration type was stored Null. A Null type and a blank one are one type wherever
    // the program keys on it (numbering, cost-centre rows, the fingerprint): books hold both for
    // the same subdiary, an entry's rows often in the other form than its lines.
    bool TipoRegNulo = false;

    // "PERIODO = 2026 AND MES_OPERATIVO = 1 AND [NUMERO ASIENTO] = 4 AND TIPO_REG = 'CPRA'":
    // the numbers bare ("[NUMERO ASIENTO] IS NULL" for an entry stored without one), the type
    // as CondicionTipo gives it.
    QString Condicion() const;

    // Whether the type is the blank one: Null, empty or blanks only.
    static bool EnBlanco(const QString& tipo, bool nulo);
    // "TIPO_REG = 'CPRA'", or "(TIPO_REG IS NULL OR TIPO_REG = '')" for the blank type.
    static QString CondicionTipo(const QString& tipo, bool nulo);
    // Whether the types are one type: both blank or Null, or equal as the database compares.
    static bool MismoTipo(const QString& a, bool nuloA, const QString& b, bool nuloB);

    // The key of the journal row the recordset stands on.
    static ClaveCentros Leida(ado::Recordset& rs);
};
