/*
 * Exposes a TWordsListBox to Qt accessibility as a list whose children are one interface per
 * displayed row. Row interfaces are made lazily in child(), registered with QAccessible and cached
 * by row index. They read everything at query time from the list's DisplayedSnapshot, never from
 * the model. When the list emits displayChanged, Changed compares the new snapshot with the last
 * one it saw. If the items differ, it deletes every cached row and posts ObjectReorder; if the
 * selection moved, it posts Selection and, with focus, Focus events for the new row.
 */
#include "wordlists/words_list_accessible.h"

#include <QAccessible>

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/accessible_factory.h"
#include "ui/qt_text.h"
#include "wordlists/spoken_item.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

class WordsListAccessible;

// One item of a list. Items are made when asked for and dropped when the list's
// items change, so an item's index always names the item the list shows there.
class WordsListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds no copy of the row's text or state, only the list and the fixed row index, so answers
  // always reflect the current snapshot.
  WordsListItemAccessible(TWordsListBox* list, int index) : list_(list), index_(index) {}

  // Valid only while the list exists and the index is below the displayed count: with 5 items,
  // index 5 is invalid.
  bool isValid() const override { return list_ && index_ < static_cast<int>(Shown().items.size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
  // Resolves to whatever interface Qt holds for the list widget, which the installed factory
  // supplies.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  // Only Name is answered. SpokenItemText combines the item with the list's current search mask
  // and highlight pattern, so the same row can read differently after the search changes.
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return Q(SpokenItemText(Shown().items[static_cast<size_t>(index_)], list_->GetSearchMask(),
                            list_->GetHighlightSearchPattern()));
  }

  // ItemRect is in viewport coordinates and shifted by the scroll position; only its top-left is
  // mapped to screen coordinates, and the size is kept.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect item = list_->ItemRect(index_);
    return QRect(list_->viewport()->mapToGlobal(item.topLeft()), item.size());
  }

  // Selectable and focusable are reported even for an invalid row. Selected means the current
  // selection or any marked row. Focused additionally needs the list to have keyboard focus. A row
  // scrolled out of the viewport is marked offscreen.
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    if (!isValid()) return s;
    const auto& shown = Shown();
    const bool selected = index_ == shown.selected ||
                          std::find(shown.marked.begin(), shown.marked.end(), index_) != shown.marked.end();
    s.selected = selected;
    s.focused = list_->hasFocus() && index_ == shown.selected;
    s.active = index_ == shown.highlight;  // the word being played
    if (!list_->viewport()->rect().intersects(list_->ItemRect(index_))) s.offscreen = true;
    if (!list_->isVisible()) s.invisible = true;
    return s;
  }

  // The press action is the only extra interface offered; every other type gets null.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // Picked once the call has returned, as Qt's buttons are clicked: a screen reader
    // waits for the answer, and picking may play the word or open a dialog.
    if (action == pressAction() && isValid())
      QMetaObject::invokeMethod(
          list_, [list = list_, index = index_] { list->PickItem(index); }, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Once the list is destroyed, the QPointer is null and callers get an empty static snapshot, so
  // they see zero items instead of dereferencing the list.
  const TWordsListBox::Snapshot& Shown() const {
    static const TWordsListBox::Snapshot kNone;
    return list_ ? list_->DisplayedSnapshot() : kNone;
  }

  QPointer<TWordsListBox> list_;
  int index_;
};

class WordsListAccessible : public QAccessibleWidget {
 public:
  // The remembered selection and items start from what the list shows at creation, so the first
  // displayChanged compares against that.
  explicit WordsListAccessible(TWordsListBox* list)
      : QAccessibleWidget(list, QAccessible::List),
        last_selected_(list->DisplayedSnapshot().selected),
        last_items_(list->DisplayedSnapshot().items) {
    // What the list shows changed: its items are made anew and the focus follows the selection.
    changed_ = QObject::connect(list, &TWordsListBox::displayChanged, list, [this] { Changed(); });
  }
  // Disconnects before deleting the cached rows so no Changed call runs against a half-destroyed
  // interface.
  ~WordsListAccessible() override {
    QObject::disconnect(changed_);
    DropItems();
  }

  TWordsListBox* List() const { return static_cast<TWordsListBox*>(widget()); }

  // Counts the displayed snapshot, which may lag the model until the list's queued sync runs.
  int childCount() const override { return static_cast<int>(List()->DisplayedSnapshot().items.size()); }

  // The first request for a row creates and registers its interface and stores the Id. Later
  // requests return the registered one. The cache is mutable because this method is const.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (auto id = items_.value(index)) return QAccessible::accessibleInterface(id);
    auto* item = new WordsListItemAccessible(List(), index);
    items_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }

  // Searches only rows already created; a row never asked for yields -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }

  // Maps the screen point into the viewport; IndexAt's -1 for blank space or a point outside the
  // list becomes null.
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = List()->IndexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
  }

 private:
  // Deregisters and deletes each cached row, then empties the cache so child() builds fresh ones.
  void DropItems() {
    for (QAccessible::Id id : std::as_const(items_)) QAccessible::deleteAccessibleInterface(id);
    items_.clear();
  }

  // The selection is compared against the last value before the items are, so a moved selection is
  // still announced after a reorder.
  void Changed() {
    const auto& shown = List()->DisplayedSnapshot();
    const bool moved = shown.selected != last_selected_;
    last_selected_ = shown.selected;
    // Items stay as they are while only the selection or the played item moves.
    if (shown.items != last_items_) {
      last_items_ = shown.items;
      DropItems();
      if (QAccessible::isActive()) {
        QAccessibleEvent reorder(List(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
      }
    }
    const int selected = shown.selected;
    // Example: if items change but the selection stays at row 2, only ObjectReorder is sent. A
    // selection of -1 is never announced.
    if (!QAccessible::isActive() || !moved || selected < 0) return;
    QAccessibleEvent selection(List(), QAccessible::Selection);
    selection.setChild(selected);
    QAccessible::updateAccessibility(&selection);
    if (List()->hasFocus()) {
      QAccessibleEvent focus(List(), QAccessible::Focus);
      focus.setChild(selected);
      QAccessible::updateAccessibility(&focus);
    }
  }

  // Row index mapped to the Id QAccessible assigned at registration.
  mutable QHash<int, QAccessible::Id> items_;
  int last_selected_ = -1;
  // Copy of the displayed items, compared whole to detect any change in content or order.
  std::vector<std::string> last_items_;
  QMetaObject::Connection changed_;
};

}  // namespace

// Registers the pairing of TWordsListBox with WordsListAccessible through
// InstallAccessibleFactory.
void InstallWordsListAccessibility() { InstallAccessibleFactory<TWordsListBox, WordsListAccessible>(); }

}  // namespace sonorith
