/*
 * Gives screen readers access to a tip view. The view is presented as read-only, multi-line text,
 * with a text interface over the document's plain text, and each link is a child that offers a
 * press action. Link children are created lazily by child(), registered with QAccessible and
 * cached by link number. Any change to the document's contents deletes them, so they are rebuilt
 * for the new tip. Pressing a link queues TRichView::ClickLink, so it arrives as linkClicked just
 * as a mouse click does. Rectangles and points are converted between viewport and screen
 * coordinates on each call.
 */
#include "content/rich_view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "content/rich_view.h"
#include "ui/accessible_factory.h"

namespace sonorith {
namespace {

// One link of the tip, by its number in the document.
class TipLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TipLinkAccessible(TRichView* view, int index) : view_(view), index_(index) {}

  // The view may have been reformatted with fewer links since this interface was made, so the
  // index is checked against the current count.
  bool isValid() const override { return view_ && index_ < view_->LinkCount(); }
  // A link has no QObject of its own; it is identified only by its view and index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::Link; }
  void setText(QAccessible::Text, const QString&) override {}
  QString text(QAccessible::Text t) const override {
    // Only the Name text is given: the link's words without surrounding whitespace.
    return isValid() && t == QAccessible::Name ? view_->LinkText(index_).trimmed() : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->LinkRect(index_);
    // LinkRect is in viewport coordinates, while accessibility expects screen coordinates.
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.linked = true;
    // Keyboard focus on a link shows up as the view's hovered link, so a link counts as focused
    // when the view has focus and that link is hovered.
    s.focused = isValid() && view_->hasFocus() && view_->HoveredLink() == index_;
    // A link scrolled out of the visible viewport is reported as offscreen.
    if (isValid() && !view_->viewport()->rect().intersects(view_->LinkRect(index_))) s.offscreen = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  // The QPointer is copied into the lambda, and the view is the context object, so the queued call
  // is dropped if the view is destroyed before it runs.
  void doAction(const QString& action) override {
    // Followed once the call has returned, as Qt's buttons are clicked: a screen reader
    // waits for the answer, and a link may play a sound or open a dialog.
    if (action == pressAction() && isValid())
      QMetaObject::invokeMethod(
          view_, [view = view_, index = index_] { view->ClickLink(index); }, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<TRichView> view_;
  int index_;
};

class TipViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // The role is EditableText, but state() marks it read-only, so readers offer text navigation
  // without editing.
  explicit TipViewAccessible(TRichView* view) : QAccessibleWidget(view, QAccessible::EditableText) {
    // A new tip: its links are made anew when asked for.
    changed_ =
        QObject::connect(view->document(), &QTextDocument::contentsChanged, view, [this] { DropLinks(); });
  }
  // Disconnecting first stops the lambda, which captures this, from firing after destruction; then
  // the registered link interfaces are deleted.
  ~TipViewAccessible() override {
    QObject::disconnect(changed_);
    DropLinks();
  }

  TRichView* View() const { return static_cast<TRichView*>(widget()); }
  QString PlainText() const { return View()->document()->toPlainText(); }

  QString text(QAccessible::Text t) const override {
    // The Value is the tip's whole plain text, the same text the text interface below works on.
    if (t == QAccessible::Value) return PlainText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.focusable = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The children are exactly the view's links, in document order.
  int childCount() const override { return View()->LinkCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // A link already asked for reuses its registered interface, so repeated queries return the
    // same object.
    if (auto id = links_.value(index)) return QAccessible::accessibleInterface(id);
    auto* link = new TipLinkAccessible(View(), index);
    // Registering hands the interface to QAccessible, which deletes it in DropLinks through the
    // stored id.
    links_.insert(index, QAccessible::registerAccessibleInterface(link));
    return link;
  }
  // Only links already created through child() can be found; any other interface gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = links_.cbegin(); it != links_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  // Creates the interface of every link as it goes. Both the point and the rectangles are in
  // screen coordinates.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* link = child(i); link->rect().contains(x, y)) return link;
    return nullptr;
  }

  // ---- the text ------------------------------------------------------------------
  void selection(int selection_index, int* start, int* end) const override {
    // The view has at most one selection, so only index 0 reports a range; everything else reports
    // 0 to 0.
    const QTextCursor cursor = View()->textCursor();
    *start = *end = 0;
    if (selection_index == 0 && cursor.hasSelection()) {
      *start = cursor.selectionStart();
      *end = cursor.selectionEnd();
    }
  }
  int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override {
    QTextCursor cursor = View()->textCursor();
    cursor.clearSelection();
    View()->setTextCursor(cursor);
  }
  // The selection index is ignored, and both ends are clamped to the text; the end becomes the
  // cursor position.
  void setSelection(int, int start, int end) override {
    QTextCursor cursor(View()->document());
    cursor.setPosition(Clamped(start));
    cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return View()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor(View()->document());
    cursor.setPosition(Clamped(position));
    View()->setTextCursor(cursor);
  }
  // QString::mid copes with out-of-range bounds, so no clamping is needed here.
  QString text(int start, int end) const override { return PlainText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(PlainText().size()); }
  // The caret rectangle has no width, so it is widened to the character's advance, with a minimum
  // of 1; at the end of the text the letter is empty and the width is 1.
  QRect characterRect(int offset) const override {
    QTextCursor cursor(View()->document());
    cursor.setPosition(Clamped(offset));
    QRect r = View()->cursorRect(cursor);
    const QString letter = PlainText().mid(offset, 1);
    r.setWidth(std::max(1, QFontMetrics(cursor.charFormat().font()).horizontalAdvance(letter)));
    return QRect(View()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    // The screen point is mapped into viewport coordinates before the view looks up the nearest
    // cursor position.
    return View()->cursorForPosition(View()->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int end) override {
    // Selects the range and then scrolls the cursor, at the range's end, into view.
    setSelection(0, start, end);
    View()->ensureCursorVisible();
  }
  // No text attributes are reported; each offset is its own one-character run.
  QString attributes(int offset, int* start, int* end) const override {
    *start = offset;
    *end = offset + 1;
    return {};
  }

 private:
  // For a text of 40 characters, 55 becomes 40 and -3 becomes 0.
  int Clamped(int position) const { return std::clamp(position, 0, characterCount()); }
  // Deletes each registered link interface and empties the cache, so child() builds fresh ones for
  // the new tip.
  void DropLinks() {
    for (QAccessible::Id id : std::as_const(links_)) QAccessible::deleteAccessibleInterface(id);
    links_.clear();
  }

  // Mutable because the const child() fills this cache; it maps link index to registered interface
  // id.
  mutable QHash<int, QAccessible::Id> links_;
  QMetaObject::Connection changed_;
};

}  // namespace

void InstallTipViewAccessibility() { InstallAccessibleFactory<TRichView, TipViewAccessible>(); }

}  // namespace sonorith
