#pragma once

#include "session/ClaveCentros.h"
#include "session/ClaveComprobante.h"

#include <QString>

namespace ado {
class Recordset;
}

// A difference's journal entry as it was read: every column of every row of the entry, then of
// the cost-centre rows under its key, in the order the queries give them. Two readings give the
// same text exactly when nobody changed those rows in between: a save that writes back what the
// user saw goes on only while the stored rows still read as the form read them.
namespace HuellaAsiento {

// Appends the recordset's current row.
void AgregarFila(ado::Recordset& fila, QString& huella);

// Joins the entry's rows and its cost-centre rows into the fingerprint.
QString Unir(const QString& asiento, const QString& centros);

// The query of the cost-centre rows under an entry's key, in the fingerprint's order; empty for
// a key without a period, under which no row is looked for.
QString ConsultaCentros(const ClaveCentros& clave);

// The entry of `asiento` and its cost-centre rows as stored now. A failed read raises: it is
// the failure of the save that asks.
QString Leer(const ClaveComprobante& asiento);

} // namespace HuellaAsiento
