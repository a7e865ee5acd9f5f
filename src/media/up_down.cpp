/*
 * TUpDown adds up and down arrows to a line edit that holds whole seconds. Arrow clicks, held
 * arrows and the Up and Down keys in the edit all go through Step. Step parses the text, moves it
 * by one within 0 and kMaxEditSeconds, and emits stepped. An event filter on the edit also keeps
 * the arrows enabled or disabled along with it.
 */
#include "media/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "media/media_positions.h"
#include "ui/qt_text.h"

namespace sonorith {

TUpDown::TUpDown(const QString& name, QLineEdit* associate, QWidget* parent)
    : QWidget(parent), edit_(associate) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto arrow = [this, layout](Qt::ArrowType type, const char* name, int delta) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    // Holding an arrow repeats the click, stepping again and again.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    // The arrows never take focus, so typing goes on in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
    layout->addWidget(button);
    return button;
  };
  up_ = arrow(Qt::UpArrow, "up", 1);
  down_ = arrow(Qt::DownArrow, "down", -1);
  // Needed for both the key handling and the following of the edit's enabled state.
  edit_->installEventFilter(this);
}

// Text that is not a number reads as 0, so a step from it gives 1 or 0.
int TUpDown::Position() const { return ReadSeconds(S(edit_->text())); }

void TUpDown::SetPosition(int seconds) {
  // Example: 0 minus 1 writes "0", and the largest value plus 1 stays at kMaxEditSeconds.
  edit_->setText(QString::number(std::clamp(seconds, 0, kMaxEditSeconds)));
}

void TUpDown::Step(int delta) {
  // Also blocks the keys while the edit or the arrows are disabled.
  if (!isEnabled() || !edit_->isEnabled()) return;
  SetPosition(Position() + delta);
  // Emitted even when clamping left the value unchanged, so the listener acts on every step.
  Q_EMIT stepped();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  // The arrows follow the edit: disabled with it.
  if (watched == edit_ && event->type() == QEvent::EnabledChange) setEnabled(edit_->isEnabled());
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // Consumed, so the edit does not also handle the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sonorith
