#include "session/ClaveCentros.h"

#include "platform/ado/Recordset.h"
#include "platform/runtime/ValorTexto.h"
#include "session/DB_Dll.h"

QString ClaveCentros::Condicion() const {
    const DB_Dll& db = DB_Dll::Instancia();
    const QString numero = QStringLiteral("@");
    return "PERIODO = " + db.SQLValue(Periodo, numero) +
           " AND MES_OPERATIVO = " + db.SQLValue(Mes, numero) +
           " AND [NUMERO ASIENTO] = " + db.SQLValue(NumeroAsiento, numero) +
           (TipoRegNulo ? QStringLiteral(" AND TIPO_REG IS NULL")
                        : " AND TIPO_REG = " + db.SQLValue(TipoReg));
}

ClaveCentros ClaveCentros::Leida(ado::Recordset& rs) {
    const auto valor = [&](const char* campo) { return rs.Fields(QLatin1String(campo)).Value(); };
    return {vb::ValorTexto(valor("PERIODO")), vb::ValorTexto(valor("MES_OPERATIVO")),
            vb::ValorTexto(valor("NUMERO ASIENTO")), vb::ValorTexto(valor("TIPO_REG")),
            valor("TIPO_REG").isNull()};
}
