#pragma once
// Windows kept on the screen: a window placed at a remembered position, or sized for
// a larger screen than the one it opens on, is moved (and shrunk) into the screen's
// available area, the desktop's panels left free.
#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace sonorith {

// The window's frame (title bar and borders) around its contents; empty before a
// window manager has framed it.
QMargins FrameMargins(const QWidget* window);
// The available area of the screen that holds the window's centre, else of
// fallback (the screen of a window it belongs to), else of the primary screen.
QRect AvailableArea(const QWidget* window, const QScreen* fallback = nullptr);
// Moves the window, and shrinks it when it is larger, so that its frame lies wholly
// inside the available area.
void KeepOnScreen(QWidget* window, const QScreen* fallback = nullptr);

}  // namespace sonorith
