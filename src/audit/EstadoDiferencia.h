#pragma once

#include "session/ClaveComprobante.h"

#include <QString>
#include <optional>

// The follow-up state of a difference as stored, against the state the list showed when the
// user clicked. A list drawn before another user's change must not act on the state it no
// longer shows: the state 3 in particular has deleted the difference's application, which a
// change made from a stale list would not bring back.
namespace EstadoDiferencia {

// The origin voucher the list showed with the difference: its type and 13-character key, both
// empty when it had none, and the supplier's account (the header's), which tells apart two
// suppliers' invoices of one key.
struct Origen {
    QString TC, Cpte, Cuenta;
};

// What an update that takes the mark off the origin voucher's rows adds to its condition: no
// other difference of the supplier on that origin is pending review (state 0, or none stored).
// The origin stays marked while any is: the mark tells the origin is still under review, not
// which difference put it there. Both writers of the mark, the state change and the entry's
// save, use it.
QString SinOtraPendiente(const ClaveComprobante& diferencia, const Origen& origen);

// Why the difference may not be acted on as the list showed it, in the user's words: its stored
// state is not the one the list showed ("0" to "4", an empty or other text as 0), or is 3 when
// `tresFijo`, or its first line was reconciled or now names another origin voucher or supplier
// (whose voucher a change would then write); nothing when it may. A failed read raises: it is
// the caller's to tell, once, as the failure of what it was doing.
std::optional<QString> Cambiado(const ClaveComprobante& diferencia, const QString& estadoLista,
                                const Origen& origenLista, bool tresFijo = false);

} // namespace EstadoDiferencia
