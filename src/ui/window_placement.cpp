/*
 * Keeps a window on screen by fitting its frame rectangle into the available area with KeepInside,
 * then turning the result back into a contents size for resize and a frame position for move.
 */
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/dialog_placement.h"

namespace sonorith {

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inside = window->geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

QRect AvailableArea(const QWidget* window, const QScreen* fallback) {
  const QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
  if (!screen) screen = fallback;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window, const QScreen* fallback) {
  const QRect available = AvailableArea(window, fallback);
  // When no screen is found at all the area is empty, and the window is left where it is.
  if (available.isEmpty()) return;
  const QRect frame = window->frameGeometry();
  const Area kept = KeepInside({frame.x(), frame.y(), frame.width(), frame.height()},
                               {available.x(), available.y(), available.width(), available.height()});
  const QMargins margins = FrameMargins(window);
  // resize takes the contents' size, so the margins come off the kept frame; for example, a kept
  // frame 1000 wide with 8-pixel side borders gives 984.
  if (kept.width != frame.width() || kept.height != frame.height())
    window->resize(kept.width - margins.left() - margins.right(),
                   kept.height - margins.top() - margins.bottom());
  if (kept.left != frame.x() || kept.top != frame.y())
    window->move(kept.left, kept.top);  // the frame's position
}

}  // namespace sonorith
