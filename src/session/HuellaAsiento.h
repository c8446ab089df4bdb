#pragma once

#include "session/ClaveCentros.h"
#include "session/ClaveComprobante.h"

#include <QString>

namespace ado {
class Recordset;
}

// A difference's journal entry as it was read, with every other row its save deletes or
// rewrites: every column of every row of the entry, then of its cost-centre rows, of the
// difference's applications and of the origin's rows of its supplier, whose state the save sets,
// in the order the queries give them. Two readings give the same text exactly when nobody
// changed those rows in between: a save that writes back what the user saw goes on only while
// the stored rows still read as the form read them when it loaded the entry.
namespace HuellaAsiento {

// Appends the recordset's current row.
void AgregarFila(ado::Recordset& fila, QString& huella);

// What the entry's first row tells of the other rows its save writes: the key of its
// cost-centre rows, and its origin voucher and supplier.
struct Vecinos {
    ClaveCentros Centros;
    ClaveComprobante Origen;
    QString Proveedor;
    static Vecinos Leidos(ado::Recordset& primera);
};

// The query of the entry's own cost-centre rows, in the fingerprint's order; empty for a key
// without a period, under which no row is looked for. The rows under a numbered entry's key are
// its own when no other voucher's entry is stored under that key; otherwise, and always under the
// key of an entry without a number, which entries share over time, only those of a line of its own
// (sequence and account) that no other entry under the key has.
QString ConsultaCentros(const ClaveCentros& clave, const ClaveComprobante& asiento);
// The sequence and account of the rows under the key of a line of the entry's that another
// entry under the key has too (two entries without a number in one period, month and type, each
// with that line): rows that cannot be told apart, which no save may take.
QString ConsultaCentrosDudosas(const ClaveCentros& clave, const ClaveComprobante& asiento);

// The difference's applications and the origin's rows, fingerprinted. A failed read raises.
QString Resto(const ClaveComprobante& asiento, const Vecinos& vecinos);

// Joins the parts into the fingerprint.
QString Unir(const QString& asiento, const QString& centros, const QString& resto);

// The entry of `asiento` and every other row its save writes, as stored now. A failed read
// raises: it is the failure of the save that asks.
QString Leer(const ClaveComprobante& asiento);

} // namespace HuellaAsiento
