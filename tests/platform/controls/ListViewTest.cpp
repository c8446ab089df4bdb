#include "platform/controls/ListView.h"

#include "platform/controls/ImageList.h"
#include "platform/controls/ListItem.h"
#include "support/Apoyo.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

using namespace controles;

namespace {

// A lookup list: code, name and amount. Every case runs twice: rows built cell by cell, and
// rows given whole (AgregarFila), which must come out the same.
class ListViewTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        lista.ColumnHeaders().Add({}, QStringLiteral("CODIGO"), 900);
        lista.ColumnHeaders().Add({}, QStringLiteral("NOMBRE"), 2000);
        lista.ColumnHeaders().Add({}, QStringLiteral("IMPORTE"), 1200, lvwColumnRight);
        QPixmap dibujo(16, 16);
        dibujo.fill(Qt::red);
        imagenes.Add(QIcon(dibujo), QStringLiteral("PR"));
        imagenes.Add(QIcon(dibujo), QStringLiteral("OC"));
        lista.SetSmallIcons(&imagenes);
    }

    ListItem* Fila(const char* codigo, const char* nombre, const char* importe = "") {
        const QStringList textos{QString::fromUtf8(codigo), QString::fromUtf8(nombre),
                                 QString::fromUtf8(importe)};
        if (GetParam())
            return lista.ListItems().AgregarFila(textos, 2);
        ListItem* fila = lista.ListItems().Add({}, textos[0]);
        fila->SetSubItems(1, textos[1]);
        fila->SetSubItems(2, textos[2]);
        fila->SetSmallIcon(2);
        return fila;
    }

    QStringList Columna(int columna) {
        QStringList textos;
        for (int i = 1; i <= lista.ListItems().Count(); ++i)
            textos << lista.ListItems()(i)->SubItems(columna);
        return textos;
    }

    ImageList imagenes;
    ListView lista;
};

INSTANTIATE_TEST_SUITE_P(CeldaPorCeldaYEntera, ListViewTest, ::testing::Bool());

TEST_P(ListViewTest, LasColumnasTienenAnchoYBordeIzquierdoEnTwips) {
    EXPECT_EQ(lista.ColumnHeaders().Count(), 3);
    EXPECT_EQ(lista.ColumnHeaders()(2)->Text(), QStringLiteral("NOMBRE"));
    EXPECT_EQ(lista.ColumnHeaders()(3)->Left(), 2895); // 60 + 133 pixels
    lista.ColumnHeaders()(1)->SetWidth(1500);
    EXPECT_EQ(lista.ColumnHeaders()(3)->Left(), 3495);
    EXPECT_EQ(NumeroDeError([&] { lista.ColumnHeaders()(4); }), 35600);
}

TEST_P(ListViewTest, LasSubFilasSonLasColumnasSiguientesALaPrimera) {
    ListItem* fila = Fila("0001", "GARCIA", "10,50");
    EXPECT_EQ(fila->Text(), QStringLiteral("0001"));
    EXPECT_EQ(fila->SubItems(0), QStringLiteral("0001"));
    EXPECT_EQ(fila->SubItems(2), QStringLiteral("10,50"));
    EXPECT_EQ(fila->textAlignment(2) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(fila->SmallIcon(), 2);
    EXPECT_EQ(fila->icon(0).cacheKey(), imagenes.Imagen(2).cacheKey());
    EXPECT_EQ(NumeroDeError([&] { lista.ListItems().AgregarFila({"1", "A", "0", "X"}, 0); }), 380);
    EXPECT_EQ(NumeroDeError([&] { fila->SubItems(3); }), 380);
    EXPECT_EQ(NumeroDeError([&] { fila->SetSubItems(-1, {}); }), 380);
}

TEST_P(ListViewTest, OrdenaPorLaColumnaElegidaSinDistinguirMayusculas) {
    Fila("3", "gomez");
    Fila("1", "Alvarez");
    Fila("2", "BENITEZ");
    lista.SetSortKey(1);
    lista.SetSorted(true);
    EXPECT_EQ(Columna(1), QStringList({"Alvarez", "BENITEZ", "gomez"}));

    lista.SetSortOrder(lvwDescending);
    EXPECT_EQ(Columna(1), QStringList({"gomez", "BENITEZ", "Alvarez"}));
    EXPECT_EQ(lista.ListItems()(3)->Index(), 3);
}

TEST_P(ListViewTest, UnaListaOrdenadaSigueOrdenadaAlAgregarYCambiarFilas) {
    lista.SetSortKey(1);
    lista.SetSorted(true);
    Fila("1", "Perez");
    ListItem* ultima = Fila("2", "Acosta");
    Fila("3", "Lopez");
    EXPECT_EQ(Columna(0), QStringList({"2", "3", "1"}));

    ultima->SetSubItems(1, QStringLiteral("Zapata"));
    EXPECT_EQ(ultima->Index(), 3);
}

TEST_P(ListViewTest, ElPrimerElementoQuedaSeleccionadoYSeleccionarOtroLoReemplaza) {
    EXPECT_EQ(lista.SelectedItem(), nullptr);
    ListItem* primera = Fila("1", "A");
    ListItem* segunda = Fila("2", "B");
    EXPECT_EQ(lista.SelectedItem(), primera);

    segunda->SetSelected(true);
    EXPECT_EQ(lista.SelectedItem(), segunda);
    EXPECT_FALSE(primera->Selected());

    lista.ListItems().Clear();
    EXPECT_EQ(lista.SelectedItem(), nullptr);
}

TEST_P(ListViewTest, LasMarcasSeGuardanAunqueLasCasillasSeOculten) {
    ListItem* fila = Fila("1", "A");
    fila->SetChecked(true);
    EXPECT_EQ(fila->data(0, Qt::CheckStateRole), QVariant());

    lista.SetCheckboxes(true);
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
    ListItem* otra = Fila("2", "B");
    EXPECT_FALSE(otra->Checked());
    otra->setCheckState(0, Qt::Checked); // the user's tick
    EXPECT_TRUE(otra->Checked());

    lista.SetCheckboxes(false);
    EXPECT_TRUE(otra->Checked());
}

TEST_P(ListViewTest, UnClicEnElEncabezadoEntregaLaColumna) {
    int indice = 0;
    lista.ColumnClick = [&](ColumnHeader* columna) { indice = columna->Index(); };
    emit lista.header()->sectionClicked(1);
    EXPECT_EQ(indice, 2);
}

TEST_P(ListViewTest, UnaTeclaAnuladaEnKeyDownNoMueveLaSeleccion) {
    Fila("1", "A");
    Fila("2", "B");
    lista.show();
    lista.KeyDown = [](int& codigo, int) {
        if (codigo == 40)
            codigo = 0;
    };
    QTest::keyClick(&lista, Qt::Key_Down);
    EXPECT_EQ(lista.SelectedItem()->Text(), QStringLiteral("1"));

    lista.KeyDown = nullptr;
    QTest::keyClick(&lista, Qt::Key_Down);
    EXPECT_EQ(lista.SelectedItem()->Text(), QStringLiteral("2"));
}

} // namespace
