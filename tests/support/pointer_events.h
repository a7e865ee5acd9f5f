#pragma once
// Pointer moves delivered straight to a widget. QTest::mouseMove without a button
// held moves the real pointer of the X server instead (QCursor::setPos), which then
// depends on where the server puts it and on whatever else moves it; these events
// reach the widget exactly as sent.
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace sonorith::testing {

// The pointer moves to pos (widget coordinates) with no button held.
inline void MovePointer(QWidget* widget, const QPoint& pos) {
  const QPointF local(pos);
  QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// The pointer leaves the widget.
inline void LeavePointer(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

}  // namespace sonorith::testing
