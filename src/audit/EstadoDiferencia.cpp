#include "audit/EstadoDiferencia.h"

#include "platform/ado/Recordset.h"
#include "platform/runtime/Numeros.h"
#include "platform/runtime/Texto.h"
#include "platform/runtime/ValorTexto.h"
#include "session/DB_Dll.h"

#include <cmath>

namespace EstadoDiferencia {

namespace {

const FormaClave kForma{"tc='", "sucursal='", "numero='", "letra='"};

int Numero(const QString& texto) {
    return static_cast<int>(std::nearbyint(vb::Val(texto)));
}

QString MensajeCambio(int ahora) {
    return "La diferencia cambió de estado después de mostrarse la lista (ahora está en estado " +
           QString::number(ahora) + "). Vuelva a cargar la lista con [F9].";
}

} // namespace

namespace {

struct Guardada {
    int Estado = 0;
    bool Conciliada = false;
    Origen Aplicada;
};

bool Igual(const QString& a, const QString& b) {
    return vb::Iguales(vb::Trim(a), vb::Trim(b));
}

bool MismoOrigen(const Origen& a, const Origen& b) {
    return Igual(a.TC, b.TC) && Igual(a.Cpte, b.Cpte) && Igual(a.Cuenta, b.Cuenta);
}

// "FCC 0003-00005308A", or "ninguno"; with the supplier's account when it is not `cuentaLista`.
QString Nombrado(const Origen& o, const QString& cuentaLista) {
    const QString cpte = vb::Trim(o.Cpte);
    QString nombre =
        vb::Trim(o.TC).isEmpty() && cpte.isEmpty()
            ? QStringLiteral("ninguno")
            : vb::Trim(o.TC) + " " + (cpte.size() == 13 ? cpte.left(4) + "-" + cpte.mid(4) : cpte);
    if (!Igual(o.Cuenta, cuentaLista))
        nombre += vb::Trim(o.Cuenta).isEmpty() ? QStringLiteral(", sin cuenta de proveedor")
                                               : ", de la cuenta " + vb::Trim(o.Cuenta);
    return nombre;
}

// The entry's first line, as the list reads it; nothing when the entry is gone. The read is
// opened as it stands, so that a failure reaches the caller instead of a question of its own.
std::optional<Guardada> Leer(const ClaveComprobante& diferencia) {
    ado::Recordset rs;
    DB_Dll::Instancia().AbrirLectura(
        "SELECT ISNULL(ESTADO, 0) AS ESTADO, ISNULL(CONCILIADO, 0) AS CONCILIADO, TC_ORIGEN, "
        "CPTE_ORIGEN, CABCUENTA FROM MV_ASIENTOS WHERE " +
            diferencia.Condicion(kForma) + " ORDER BY SECUENCIA",
        rs);
    if (rs.Eof())
        return std::nullopt;
    const auto texto = [&](const char* campo) {
        return vb::ValorTexto(rs.Fields(QLatin1String(campo)).Value());
    };
    return Guardada{Numero(texto("ESTADO")),
                    rs.Fields("CONCILIADO").Value().toBool(),
                    {texto("TC_ORIGEN"), texto("CPTE_ORIGEN"), texto("CABCUENTA")}};
}

} // namespace

QString SinOtraPendiente(const ClaveComprobante& diferencia, const Origen& origen) {
    const DB_Dll& db = DB_Dll::Instancia();
    const QString cuenta = vb::Trim(origen.Cuenta).isEmpty()
                               ? QStringLiteral("(p.CABCUENTA IS NULL OR p.CABCUENTA = '')")
                               : "p.CABCUENTA = " + db.SQLValue(origen.Cuenta);
    return " AND NOT EXISTS (SELECT * FROM MV_ASIENTOS p WHERE p.TC = " +
           db.SQLValue(diferencia.TC) +
           " AND p.SECUENCIA = 1 AND p.TC_ORIGEN = " + db.SQLValue(vb::Trim(origen.TC)) +
           " AND p.CPTE_ORIGEN = " + db.SQLValue(origen.Cpte) + " AND " + cuenta +
           " AND ISNULL(p.ESTADO, 0) = 0 AND NOT (" +
           diferencia.Condicion(kFormaPropia, QStringLiteral("p.")) + "))";
}

std::optional<QString> Cambiado(const ClaveComprobante& diferencia, const QString& estadoLista,
                                const Origen& origenLista, bool tresFijo) {
    const std::optional<Guardada> ahora = Leer(diferencia);
    if (!ahora)
        return QStringLiteral("La diferencia ya no está en la base de datos: otro usuario la "
                              "borró o la cambió después de mostrarse la lista. Vuelva a cargar "
                              "la lista con [F9].");
    // The list shows only what is not reconciled; a reconciliation is not undone from it.
    if (ahora->Conciliada)
        return QStringLiteral("La diferencia fue conciliada después de mostrarse la lista y ya "
                              "no está pendiente. Vuelva a cargar la lista con [F9].");
    if (ahora->Estado != Numero(estadoLista) || (tresFijo && ahora->Estado == 3))
        return MensajeCambio(ahora->Estado);
    if (!MismoOrigen(ahora->Aplicada, origenLista))
        return "La diferencia cambió de comprobante de origen después de mostrarse la lista "
               "(ahora es " +
               Nombrado(ahora->Aplicada, origenLista.Cuenta) +
               "). Vuelva a cargar la lista con [F9].";
    return std::nullopt;
}

} // namespace EstadoDiferencia
