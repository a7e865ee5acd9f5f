/*
 * Draws a menu item as a row of text runs, each with its own bold, underline and colour slot, so a
 * pattern caption can show its letters in the list's colours. sizeHint takes the height the style
 * gives a plain item, and paintEvent lays the runs left to right on one baseline. Hover and focus
 * both make the item active. A left click released inside it, or Return, Enter or Space, runs
 * Activate, which closes every enclosing menu and then triggers the action.
 */
#include "wordlists/pattern_menu_item.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "ui/qt_text.h"

namespace sonorith {
namespace {

constexpr int kLeftMargin = 28;  // in line with the captions of the plain items
constexpr int kRightMargin = 16;
constexpr int kVerticalMargin = 3;

// Measuring and drawing both use this font, so the widths summed in TextWidth match the advance
// used in paintEvent.
QFont RunFont(const QFont& base, const TextRun& run) {
  QFont font = base;
  font.setBold(run.bold);
  font.setUnderline(run.underline);
  return font;
}

}  // namespace

PatternMenuItem::PatternMenuItem(const std::vector<TextRun>& runs,
                                 const std::array<QColor, kColorSlotCount>& colors, QAction* action,
                                 QWidget* parent)
    : QWidget(parent), runs_(runs), colors_(colors), action_(action) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

int PatternMenuItem::TextWidth() const {
  int width = 0;
  for (const TextRun& run : runs_) width += QFontMetrics(RunFont(font(), run)).horizontalAdvance(Q(run.text));
  return width;
}

QSize PatternMenuItem::sizeHint() const {
  // As tall as the plain items the style draws around it.
  QStyleOptionMenuItem option;
  option.initFrom(this);
  option.menuItemType = QStyleOptionMenuItem::Normal;
  // "Wg" has a capital and a descender, so the style measures a full line height.
  option.text = QStringLiteral("Wg");
  const QSize plain = style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                QSize(TextWidth(), fontMetrics().height()), this);
  // Example: font height 16 gives at least 16 + 2*3 = 22 pixels; a taller style item wins.
  return QSize(kLeftMargin + TextWidth() + kRightMargin,
               std::max(plain.height(), fontMetrics().height() + 2 * kVerticalMargin));
}

void PatternMenuItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool active = hovered_ || hasFocus();
  if (active) painter.fillRect(rect(), palette().color(QPalette::Highlight));
  // Centres the font's line box vertically: height 22, font height 16 and ascent 13 give a
  // baseline at 3 + 13 = 16.
  const int baseline = (height() - fontMetrics().height()) / 2 + fontMetrics().ascent();
  int x = kLeftMargin;
  for (const TextRun& run : runs_) {
    const QFont run_font = RunFont(font(), run);
    painter.setFont(run_font);
    // A slot out of range or without a colour falls back to the palette text colour; when active,
    // only the normal-text slot turns to the highlighted-text colour, so marked letters keep their
    // colour on the highlight.
    QColor color = run.color >= 0 && run.color < kColorSlotCount ? colors_[run.color] : QColor();
    if (!color.isValid() || (active && run.color == kNormalTextSlot))
      color = palette().color(active ? QPalette::HighlightedText : QPalette::Text);
    painter.setPen(color);
    const QString text = Q(run.text);
    painter.drawText(QPoint(x, baseline), text);
    x += QFontMetrics(run_font).horizontalAdvance(text);
  }
}

void PatternMenuItem::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void PatternMenuItem::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void PatternMenuItem::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void PatternMenuItem::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void PatternMenuItem::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the item (the press dragged off it) does not activate and goes on to the
  // base class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Activate();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void PatternMenuItem::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Activate();
    return;
  }
  event->ignore();  // arrows and Esc go on to the menu
}

void PatternMenuItem::Activate() {
  // Held as a QPointer so the trigger is skipped if the action is destroyed while the menus close.
  QPointer<QAction> action = action_;
  // Close the whole menu chain first, as a plain item does.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
  if (action) action->trigger();
}

}  // namespace sonorith
