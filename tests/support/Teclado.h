#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

// The numeric keypad's decimal key among the keys a test types: it goes with the keypad's
// modifier and types what most keyboard layouts give it, ".".
constexpr QChar TeclaDecimal = u'\u2396';

// Types the keys one at a time, as a user does, TeclaDecimal as the keypad's key: into the
// control, or with none into whatever has the focus at each key. Typing stops after a key for
// which `detiene` answers true: a message box that has come up takes the keys that follow.
inline void TeclearUnaAUna(QWidget* control, const QString& teclas,
                           const std::function<bool()>& detiene = {}) {
    for (const QChar tecla : teclas) {
        QWidget* destino = control ? control : QApplication::focusWidget();
        if (tecla == TeclaDecimal)
            QTest::keyClick(destino, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(destino, char(tecla.unicode()));
        if (detiene && detiene())
            return;
    }
}
