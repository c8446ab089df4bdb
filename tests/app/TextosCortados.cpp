/*
 * Walks every visible child widget of a window and reports each text that needs more room than its
 * style-laid-out space gives it. Each widget goes, by its Qt class, to one Revision method, which
 * measures the text with the widget's font and compares it with a rectangle from the style; any
 * overflow is appended to the caller's list. Labels, check boxes and option buttons also record
 * where their letters are drawn, and group boxes are collected. After the walk, LineasDeMarcos
 * renders each group box and counts the frame pixels lying under those letters. That pass
 * therefore has to run last, and the result list must outlive the Revision that holds it.
 */
#include "TextosCortados.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The style option the control itself paints with (initStyleOption is protected).
template <class Control, class Opcion> Opcion OpcionDe(const Control& control) {
    // Acceso derives from Control only to reach the protected initStyleOption; the member pointer
    // is then called on the real control, so the option is filled as that control fills it.
    struct Acceso : Control {
        static auto Iniciar() { return &Acceso::initStyleOption; }
    };
    Opcion opcion;
    (control.*Acceso::Iniciar())(&opcion);
    return opcion;
}

// The text as drawn: "&&" is one ampersand, a single "&" marks the access key.
QString SinAcceso(const QString& texto) {
    QString visto;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // Skipping the ampersand keeps the character after it: "A&&B" gives "A&B" and "&Abrir"
        // gives "Abrir". A trailing "&" stays, because nothing follows it.
        if (texto[i] == u'&' && i + 1 < texto.size())
            ++i;
        visto += texto[i];
    }
    return visto;
}

class Revision {
public:
    explicit Revision(QStringList& cortes) : cortes_(cortes) {}

    void Comparar(const QWidget& control, const QString& texto, int necesita, int tiene) {
        // Only a strict overflow is reported, so equal sizes pass; an entry reads like "QLabel
        // \"Total\": 120 px en 100".
        if (necesita > tiene)
            cortes_ << QStringLiteral("%1 \"%2\": %3 px en %4")
                           .arg(QString::fromLatin1(control.metaObject()->className()), texto)
                           .arg(necesita)
                           .arg(tiene);
    }
    int Ancho(const QWidget& control, const QString& texto) const {
        return control.fontMetrics().horizontalAdvance(SinAcceso(texto));
    }

    void Etiqueta(const QLabel& l) {
        if (l.text().isEmpty() || l.wordWrap())
            return;
        // A negative indent is clamped to 0 here, and the margin is counted on both sides.
        const int sangria = std::max(l.indent(), 0) + 2 * l.margin();
        Comparar(l, l.text(), Ancho(l, l.text()), l.contentsRect().width() - sangria);
        Letras(l,
               l.contentsRect().marginsRemoved(
                   QMargins(l.margin(), l.margin(), l.margin(), l.margin())),
               int(l.alignment()));
    }

    // A button with an icon shows its caption beside it, or under it when it paints the icon
    // above (the main window's graphical buttons), wrapping at blanks.
    void Boton(const QPushButton& b) {
        if (b.text().isEmpty())
            return;
        const auto opcion = OpcionDe<QPushButton, QStyleOptionButton>(b);
        const QRect interior =
            b.style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, &b);
        const int ancho = Ancho(b, b.text());
        if (b.icon().isNull())
            return Comparar(b, b.text(), ancho, interior.width());
        // Leaves 4 px between icon and caption: with an interior width of 100 and a 16 px icon, 80
        // px remain beside it.
        const int alLado = interior.width() - b.iconSize().width() - 4;
        // A caption wider than the room beside the icon is reported, against that room, only if it
        // also fails to fit wrapped under the icon.
        if (ancho > alLado && !CabeBajoIcono(b, interior))
            Comparar(b, b.text(), ancho, alLado);
    }
    bool CabeBajoIcono(const QPushButton& b, const QRect& interior) const {
        const QRect texto = b.fontMetrics().boundingRect(QRect(QPoint(), interior.size()),
                                                         Qt::TextWordWrap, SinAcceso(b.text()));
        // The wrapped block may be wider than the box when a single word cannot break. Below the
        // icon it needs its height plus 2 px.
        return texto.width() <= interior.width() &&
               b.iconSize().height() + 2 + texto.height() <= interior.height();
    }

    template <class Control> void Casilla(const Control& c, QStyle::SubElement contenido) {
        if (c.text().isEmpty())
            return;
        const auto opcion = OpcionDe<Control, QStyleOptionButton>(c);
        const QRect donde = c.style()->subElementRect(contenido, &opcion, &c);
        Comparar(c, c.text(), Ancho(c, c.text()), donde.width());
        Letras(c, donde, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Where the letters of a caption stand: its line of text placed in `donde` as the style
    // places it, narrowed to the ink of the letters.
    template <class Control> void Letras(const Control& c, const QRect& donde, int alineacion) {
        const QFontMetrics medida = c.fontMetrics();
        const QString texto = SinAcceso(c.text());
        // itemTextRect places one line in `donde` with the style's alignment; the true argument
        // means it is laid out as enabled.
        const QRect linea = c.style()->itemTextRect(medida, donde, alineacion, true, texto);
        // tightBoundingRect is relative to the baseline, so adding the line's top plus the ascent
        // puts the ink in control coordinates. The result is clipped to the control.
        letras_.push_back({&c, texto,
                           medida.tightBoundingRect(texto).translated(
                               linea.left(), linea.top() + medida.ascent()) &
                               c.rect()});
    }

    // A frame's line through the letters of a caption inside the frame. The frame is drawn alone
    // (its lines and its own caption), and whatever stands out under the letters from the faint
    // fill some styles give a frame's inside crosses them.
    void LineasDeMarcos() {
        for (const QGroupBox* marco : marcos_) {
            QImage trazo(marco->size(), QImage::Format_ARGB32_Premultiplied);
            trazo.fill(Qt::transparent);
            // With empty render flags neither the window background nor the children are drawn, so
            // the image holds only the frame and its own caption over transparency.
            const_cast<QGroupBox*>(marco)->render(&trazo, QPoint(), QRegion(), {});
            // The alpha at the centre of the contents is taken as the frame's fill level, which is
            // zero where the style paints no fill.
            const int fondo = qAlpha(trazo.pixel(marco->contentsRect().center()));
            for (const Letra& l : letras_) {
                // Only captions of controls inside this frame are checked.
                if (!marco->isAncestorOf(l.Control))
                    continue;
                const QRect bajo =
                    l.Donde.translated(l.Control->mapTo(marco, QPoint())) & trazo.rect();
                int cruces = 0;
                for (int y = bajo.top(); y <= bajo.bottom(); ++y)
                    for (int x = bajo.left(); x <= bajo.right(); ++x)
                        cruces += std::abs(qAlpha(trazo.pixel(x, y)) - fondo) > 32;
                if (cruces > 0)
                    cortes_ << QStringLiteral("%1 \"%2\": la línea del marco \"%3\" cruza %4 px de "
                                              "sus letras")
                                   .arg(QString::fromLatin1(l.Control->metaObject()->className()),
                                        l.Texto, marco->title())
                                   .arg(cruces);
            }
        }
    }

    void Marco(const QGroupBox& g) {
        // Kept even without a title, because its lines can still cross the captions of its
        // children.
        marcos_.push_back(&g);
        if (g.title().isEmpty())
            return;
        const auto opcion = OpcionDe<QGroupBox, QStyleOptionGroupBox>(g);
        const QRect titulo =
            g.style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, &g);
        // right() is inclusive, so right()+1 is the width the title needs from the box's left
        // edge.
        Comparar(g, g.title(), titulo.right() + 1, g.width());
    }

    void Lista(const QComboBox& c) {
        // An editable combo box shows its text in an editor, so it is not measured here.
        if (c.isEditable())
            return;
        const auto opcion = OpcionDe<QComboBox, QStyleOptionComboBox>(c);
        const QRect texto = c.style()->subControlRect(QStyle::CC_ComboBox, &opcion,
                                                      QStyle::SC_ComboBoxEditField, &c);
        for (int i = 0; i < c.count(); ++i)
            Comparar(c, c.itemText(i), Ancho(c, c.itemText(i)), texto.width() - 2);
    }

    void Titulos(const QHeaderView& h) {
        if (h.orientation() != Qt::Horizontal || !h.model())
            return;
        for (int i = 0; i < h.count(); ++i)
            if (!h.isSectionHidden(i))
                Comparar(h, h.model()->headerData(i, Qt::Horizontal).toString(),
                         h.sectionSizeHint(i), h.sectionSize(i));
    }

    // A list's rows: one line as wide as the list without wrapping, else as tall as the text
    // wrapped inside the row's margins. A wrapping list draws a row's label (its tooltip) alone.
    // Measured from the font, not from the size the row was given.
    void Filas(const QListView& v) {
        // Without a model there are no rows.
        for (int i = 0; v.model() && i < v.model()->rowCount(v.rootIndex()); ++i) {
            const QModelIndex indice = v.model()->index(i, 0, v.rootIndex());
            const QRect fila = v.visualRect(indice);
            if (!v.wordWrap()) {
                QStyleOptionViewItem opcion;
                opcion.initFrom(&v);
                // The delegate's hint uses an option initialised from the view, not the rectangle
                // the row was given.
                const QSize necesita = v.itemDelegateForIndex(indice)->sizeHint(opcion, indice);
                Comparar(v, indice.data().toString().trimmed(), necesita.width(),
                         v.viewport()->width());
                continue;
            }
            const int margen =
                v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
            const QString texto = indice.data(Qt::ToolTipRole).toString();
            // The box is made so tall that only its width limits the wrapping.
            const QRect caja(0, 0, fila.width() - 2 * margen, 100000);
            Comparar(v, texto, v.fontMetrics().boundingRect(caja, Qt::TextWordWrap, texto).height(),
                     fila.height());
        }
    }

private:
    struct Letra {
        const QWidget* Control;
        QString Texto;
        QRect Donde; // in the control
    };

    QStringList& cortes_;
    // Filled by Etiqueta and Casilla and read only by LineasDeMarcos.
    std::vector<Letra> letras_;
    std::vector<const QGroupBox*> marcos_;
};

} // namespace

QStringList TextosCortados(const QWidget& ventana) {
    QStringList cortes;
    Revision revision(cortes);
    // findChildren is recursive, so nested widgets are reached too.
    for (const QWidget* control : ventana.findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so a window that is not shown is still
        // checked.
        if (!control->isVisibleTo(&ventana))
            continue;
        // Each widget reaches only the first branch whose class it matches.
        if (auto* l = qobject_cast<const QLabel*>(control))
            revision.Etiqueta(*l);
        else if (auto* b = qobject_cast<const QPushButton*>(control))
            revision.Boton(*b);
        else if (auto* c = qobject_cast<const QCheckBox*>(control))
            revision.Casilla(*c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<const QRadioButton*>(control))
            revision.Casilla(*r, QStyle::SE_RadioButtonContents);
        else if (auto* g = qobject_cast<const QGroupBox*>(control))
            revision.Marco(*g);
        else if (auto* c = qobject_cast<const QComboBox*>(control))
            revision.Lista(*c);
        else if (auto* h = qobject_cast<const QHeaderView*>(control))
            revision.Titulos(*h);
        else if (auto* v = qobject_cast<const QListView*>(control))
            revision.Filas(*v);
    }
    // Runs after the loop so that every frame and every set of letters has been collected.
    revision.LineasDeMarcos();
    return cortes;
}
