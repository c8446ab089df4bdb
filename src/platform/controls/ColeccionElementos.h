#pragma once

#include <QString>
#include <QStringList>

namespace controles {

class ListItem;
class ListView;

// The ListItems of a list view, counted from 1 in the list's current order.
class ColeccionElementos {
public:
    explicit ColeccionElementos(ListView& lista) : lista_(lista) {}

    // The first row of an empty list becomes its selected row, as the platform's list does.
    ListItem* Add(const QString& Key = {}, const QString& Text = {});
    // A row given whole, the texts of its first columns and its image, as Add followed by
    // SetSubItems and SetSmallIcon would leave it: made before it joins the list, so that no
    // change of a listed row has to reach the view, which makes a long list fill much faster.
    ListItem* AgregarFila(const QStringList& textos, int icono);
    void Clear();
    int Count() const;
    ListItem* Item(int indice) const;
    ListItem* operator()(int indice) const { return Item(indice); }

private:
    ListView& lista_;
};

} // namespace controles
