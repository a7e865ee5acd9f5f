/*
 * A sound tile that draws its own rounded frame and caption. It emits clicked for a left click
 * released inside it, for Space, Return or Enter while it has focus, and for a screen reader's
 * press action. It emits hovered on every mouse move. Selection and hover only change how it is
 * painted; SetSelected is the only thing that changes the selection.
 */
#include "app/xi_panel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "ui/accessible_factory.h"

namespace sonorith {
namespace {

// A tile to screen readers: a button that can be pressed, checked while it is the
// selected sound or letter.
class TileAccessible : public QAccessibleWidget {
 public:
  explicit TileAccessible(TXiPanel* tile) : QAccessibleWidget(tile, QAccessible::Button) {}
  TXiPanel* Tile() const { return static_cast<TXiPanel*>(widget()); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    // Reported as checked exactly while IsSelected() is true, so screen readers follow the
    // selection set by SetSelected.
    s.checked = Tile()->IsSelected();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction())  // once the call has returned, as Qt's buttons are clicked
      QMetaObject::invokeMethod(
          Tile(), [tile = Tile()] { Q_EMIT tile->clicked(); }, Qt::QueuedConnection);
    else
      QAccessibleWidget::doAction(action);
  }
};

}  // namespace

TXiPanel::TXiPanel(const QString& name, QWidget* parent) : QFrame(parent) {
  InstallAccessibleFactory<TXiPanel, TileAccessible>();
  setObjectName(name);
  setProperty("soundTile", true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  setFrameShape(QFrame::StyledPanel);
  setMinimumSize(34, 26);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TXiPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  // The display text follows the caption only while it is empty; after a non-empty SetDisplayText,
  // later captions leave it alone.
  if (display_.isEmpty()) display_ = caption;
  update();
}

void TXiPanel::SetDisplayText(const QString& text) {
  display_ = text;
  update();
}

void TXiPanel::SetTextColor(const QColor& color) {
  text_color_ = color;
  update();
}

void TXiPanel::SetSelected(bool selected) {
  selected_ = selected;
  update();
}

QSize TXiPanel::sizeHint() const {
  QFontMetrics metrics(font());
  // Width is the text width plus 16, with a minimum of 40; example: a 20-pixel caption still gets
  // 40, and a 60-pixel one gets 76.
  return QSize(std::max(40, metrics.horizontalAdvance(display_) + 16), metrics.height() + 14);
}

void TXiPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 1.5-pixel inset keeps the 2-pixel selected border, which is centred on the box edge,
  // inside the widget.
  QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  QColor fill = palette().color(QPalette::Base);
  if (selected_) fill = fill.darker(108);
  // Both darkenings apply when a selected tile is hovered.
  if (hover_) fill = fill.darker(104);
  QColor edge = selected_ ? text_color_ : palette().color(QPalette::Mid);
  painter.setPen(QPen(edge, selected_ ? 2.0 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 6, 6);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 4, 4);
  }
  QFont f = font();
  f.setBold(true);
  painter.setFont(f);
  painter.setPen(text_color_);
  painter.drawText(rect(), Qt::AlignCenter, display_);
}

void TXiPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the tile cancels the click, so a press dragged off the tile does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QFrame::mouseReleaseEvent(event);
}

void TXiPanel::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is on, so this fires on every move over the tile even without a button held.
  Q_EMIT hovered();
  QFrame::mouseMoveEvent(event);
}

void TXiPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Q_EMIT clicked();
    return;
  }
  // Arrow keys walk along the tiles as Tab does.
  if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
    // Right moves focus to the next focusable widget, Left to the previous one.
    focusNextPrevChild(event->key() == Qt::Key_Right);
    return;
  }
  QFrame::keyPressEvent(event);
}

void TXiPanel::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QFrame::enterEvent(event);
}

void TXiPanel::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QFrame::leaveEvent(event);
}

}  // namespace sonorith
