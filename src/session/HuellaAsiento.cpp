#include "session/HuellaAsiento.h"

#include "platform/ado/Recordset.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "session/DB_Dll.h"

namespace HuellaAsiento {

namespace {

// Every row `sql` gives, fingerprinted; nothing for no query.
QString Filas(const QString& sql) {
    QString filas;
    if (sql.isEmpty())
        return filas;
    ado::Recordset rs;
    DB_Dll::Instancia().AbrirLectura(sql, rs);
    for (; !rs.Eof(); rs.MoveNext())
        AgregarFila(rs, filas);
    return filas;
}

} // namespace

void AgregarFila(ado::Recordset& fila, QString& huella) {
    for (int i = 0; i < fila.FieldCount(); ++i)
        huella += vb::ValorTexto(fila.Fields(i).Value()) + u'\x1f';
    huella += u'\x1e';
}

Vecinos Vecinos::Leidos(ado::Recordset& primera) {
    const auto texto = [&](const char* campo) {
        return vb::ValorTexto(primera.Fields(QLatin1String(campo)).Value());
    };
    return {ClaveCentros::Leida(primera),
            ClaveComprobante::DesdeId(vb::Trim(texto("TC_ORIGEN")), texto("CPTE_ORIGEN")),
            texto("CABCUENTA")};
}

QString Unir(const QString& asiento, const QString& centros, const QString& resto) {
    return asiento + u'\x1d' + centros + u'\x1d' + resto;
}

namespace {

// Whether the cost-centre row `c` may be another entry's: another voucher's entry is stored under
// the key and has the row's line (sequence and account), or the row's line is not the entry's own
// while another is stored under the key too, or ever may be (no number).
QString Ajena(const ClaveCentros& clave, const ClaveComprobante& asiento) {
    const QString linea = QStringLiteral("SECUENCIA = c.SECUENCIA AND CUENTA = c.CUENTA");
    const QString ajena = "NOT EXISTS (SELECT * FROM MV_ASIENTOS WHERE " +
                          asiento.Condicion(kFormaPropia) + " AND " + linea + ")";
    return "(" + (vb::Trim(clave.NumeroAsiento).isEmpty() ? ajena + " OR " : QString()) +
           "EXISTS (SELECT * FROM MV_ASIENTOS WHERE " + clave.Condicion() + " AND NOT (" +
           asiento.Condicion(kFormaPropia) + ") AND (" + linea + " OR " + ajena + ")))";
}

} // namespace

QString ConsultaCentros(const ClaveCentros& clave, const ClaveComprobante& asiento) {
    if (clave.Periodo.isEmpty())
        return {};
    return "SELECT * FROM MV_ASIENTOSCCOSTO c WHERE " + clave.Condicion() + " AND NOT " +
           Ajena(clave, asiento) + " ORDER BY SECUENCIA, CCOSTO";
}

QString ConsultaCentrosDudosas(const ClaveCentros& clave, const ClaveComprobante& asiento) {
    return "SELECT SECUENCIA, CUENTA FROM MV_ASIENTOSCCOSTO c WHERE " + clave.Condicion() +
           " AND EXISTS (SELECT * FROM MV_ASIENTOS WHERE " + asiento.Condicion(kFormaPropia) +
           " AND SECUENCIA = c.SECUENCIA AND CUENTA = c.CUENTA) AND " + Ajena(clave, asiento) +
           " ORDER BY SECUENCIA";
}

QString Resto(const ClaveComprobante& asiento, const Vecinos& vecinos) {
    const DB_Dll& db = DB_Dll::Instancia();
    QString origen;
    if (!vecinos.Origen.TC.isEmpty())
        origen = "SELECT * FROM MV_ASIENTOS WHERE " + vecinos.Origen.Condicion(kFormaPropia) +
                 " AND CABCUENTA = " + db.SQLValue(vecinos.Proveedor) + " ORDER BY SECUENCIA";
    return Filas("SELECT * FROM MV_APLICACION WHERE " + asiento.Condicion(kFormaPropia) +
                 " ORDER BY TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, "
                 "IMPORTE") +
           u'\x1d' + Filas(origen);
}

QString Leer(const ClaveComprobante& asiento) {
    DB_Dll& db = DB_Dll::Instancia();
    ado::Recordset rs;
    db.AbrirLectura("SELECT * FROM MV_ASIENTOS WHERE " + asiento.Condicion(kFormaPropia) +
                        " ORDER BY SECUENCIA",
                    rs);
    QString filas;
    Vecinos vecinos;
    if (!rs.Eof())
        vecinos = Vecinos::Leidos(rs);
    for (; !rs.Eof(); rs.MoveNext())
        AgregarFila(rs, filas);
    return Unir(filas, Filas(ConsultaCentros(vecinos.Centros, asiento)), Resto(asiento, vecinos));
}

} // namespace HuellaAsiento
