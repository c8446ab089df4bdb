#include "session/ClaveCentros.h"

#include "platform/ado/Recordset.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "session/DB_Dll.h"

QString ClaveCentros::Condicion() const {
    const DB_Dll& db = DB_Dll::Instancia();
    const QString numero = QStringLiteral("@");
    return "PERIODO = " + db.SQLValue(Periodo, numero) +
           " AND MES_OPERATIVO = " + db.SQLValue(Mes, numero) +
           (vb::Trim(NumeroAsiento).isEmpty()
                ? QStringLiteral(" AND [NUMERO ASIENTO] IS NULL")
                : " AND [NUMERO ASIENTO] = " + db.SQLValue(NumeroAsiento, numero)) +
           " AND " + CondicionTipo(TipoReg, TipoRegNulo);
}

bool ClaveCentros::EnBlanco(const QString& tipo, bool nulo) {
    return nulo || vb::Trim(tipo).isEmpty();
}

QString ClaveCentros::CondicionTipo(const QString& tipo, bool nulo) {
    if (EnBlanco(tipo, nulo))
        return QStringLiteral("(TIPO_REG IS NULL OR TIPO_REG = '')");
    return "TIPO_REG = " + DB_Dll::Instancia().SQLValue(tipo);
}

bool ClaveCentros::MismoTipo(const QString& a, bool nuloA, const QString& b, bool nuloB) {
    const bool blancoA = EnBlanco(a, nuloA), blancoB = EnBlanco(b, nuloB);
    return blancoA || blancoB ? blancoA == blancoB : vb::Iguales(vb::RTrim(a), vb::RTrim(b));
}

ClaveCentros ClaveCentros::Leida(ado::Recordset& rs) {
    const auto valor = [&](const char* campo) { return rs.Fields(QLatin1String(campo)).Value(); };
    return {vb::ValorTexto(valor("PERIODO")), vb::ValorTexto(valor("MES_OPERATIVO")),
            vb::ValorTexto(valor("NUMERO ASIENTO")), vb::ValorTexto(valor("TIPO_REG")),
            valor("TIPO_REG").isNull()};
}
