#include "session/HuellaAsiento.h"

#include "platform/ado/Recordset.h"
#include "platform/runtime/ValorTexto.h"
#include "session/DB_Dll.h"

namespace HuellaAsiento {

void AgregarFila(ado::Recordset& fila, QString& huella) {
    for (int i = 0; i < fila.FieldCount(); ++i)
        huella += vb::ValorTexto(fila.Fields(i).Value()) + u'\x1f';
    huella += u'\x1e';
}

QString Unir(const QString& asiento, const QString& centros) {
    return asiento + u'\x1d' + centros;
}

QString ConsultaCentros(const ClaveCentros& clave) {
    if (clave.Periodo.isEmpty())
        return {};
    return "SELECT * FROM MV_ASIENTOSCCOSTO WHERE " + clave.Condicion() +
           " ORDER BY SECUENCIA, CCOSTO";
}

QString Leer(const ClaveComprobante& asiento) {
    static const FormaClave forma{"TC = '", "SUCURSAL = '", "NUMERO = '", "LETRA = '", " AND "};
    DB_Dll& db = DB_Dll::Instancia();
    ado::Recordset rs;
    db.AbrirLectura(
        "SELECT * FROM MV_ASIENTOS WHERE " + asiento.Condicion(forma) + " ORDER BY SECUENCIA", rs);
    QString filas;
    ClaveCentros clave;
    if (!rs.Eof())
        clave = ClaveCentros::Leida(rs);
    for (; !rs.Eof(); rs.MoveNext())
        AgregarFila(rs, filas);
    QString centros;
    if (const QString sql = ConsultaCentros(clave); !sql.isEmpty()) {
        db.AbrirLectura(sql, rs);
        for (; !rs.Eof(); rs.MoveNext())
            AgregarFila(rs, centros);
    }
    return Unir(filas, centros);
}

} // namespace HuellaAsiento
