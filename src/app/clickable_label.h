#pragma once
// A label that reports clicks (used where a caption toggles a check box or acts as a button).
#include <QLabel>
#include <QMouseEvent>

namespace sonorith {

class TClickableLabel : public QLabel {
  Q_OBJECT
 public:
  TClickableLabel(const QString& name, const QString& text, QWidget* parent = nullptr)
      : QLabel(text, parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
  }
 Q_SIGNALS:
  void clicked();
  void hovered();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Q_EMIT hovered();
    QLabel::mouseMoveEvent(event);
  }
};

}  // namespace sonorith
