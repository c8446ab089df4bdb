#include "platform/controls/ColeccionElementos.h"

#include "platform/controls/ErroresControles.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListView.h"

#include <algorithm>

namespace controles {

ListItem* ColeccionElementos::Add(const QString& Key, const QString& Text) {
    auto* elemento = new ListItem(Key);
    const bool primero = Count() == 0;
    lista_.addTopLevelItem(elemento);
    elemento->MostrarCasilla(lista_.Checkboxes());
    lista_.AlinearElemento(*elemento);
    elemento->SetText(Text);
    if (primero)
        lista_.setCurrentItem(elemento);
    return elemento;
}

ListItem* ColeccionElementos::AgregarFila(const QStringList& textos, int icono) {
    if (textos.size() > std::max(1, lista_.columnCount()))
        LanzarErrorControl(errValorPropiedad);
    auto* elemento = new ListItem(QString());
    elemento->MostrarCasilla(lista_.Checkboxes());
    lista_.AlinearElemento(*elemento);
    for (int i = 0; i < textos.size(); ++i)
        elemento->setText(i, textos[i]);
    elemento->icono_ = icono;
    if (lista_.SmallIcons())
        elemento->setIcon(0, lista_.SmallIcons()->Imagen(icono));
    const bool primero = Count() == 0;
    lista_.addTopLevelItem(elemento);
    if (primero)
        lista_.setCurrentItem(elemento);
    if (lista_.SortKey() < textos.size())
        lista_.MarcarDesorden(lista_.SortKey());
    return elemento;
}

void ColeccionElementos::Clear() {
    lista_.clear();
}

int ColeccionElementos::Count() const {
    return lista_.topLevelItemCount();
}

ListItem* ColeccionElementos::Item(int indice) const {
    if (indice < 1 || indice > Count())
        LanzarErrorControl(errIndiceFueraDeLimites);
    lista_.AsegurarOrden();
    return static_cast<ListItem*>(lista_.topLevelItem(indice - 1));
}

} // namespace controles
