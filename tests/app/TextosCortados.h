#pragma once

#include <QStringList>

class QWidget;

// The captions and texts of a window that do not fit their controls as the style lays them
// out: labels, buttons, check boxes, option buttons, frame captions, the items of drop-down
// lists and of list boxes, and the column captions of lists. Hidden controls, and labels that wrap
// their text, are left out. Each entry names the control's class, its text, the room it needs and
// the room it has, in pixels; or the frame whose line runs through the letters of a caption in it. So are the labels, check boxes and option buttons whose letters a
// frame's line runs through, with the frame and the pixel where it does.
QStringList TextosCortados(const QWidget& ventana);
