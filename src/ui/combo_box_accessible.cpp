#include "ui/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "ui/accessible_factory.h"

namespace sonorith {
namespace {

class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

  // The name is what Qt gives any control (its own name, the label whose buddy it is,
  // the title of its group); the current choice is the value.
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? Choice() : QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view() && Combo()->view()->isVisible();
    s.editable = Combo()->isEditable();
    return s;
  }

  // The popup list, and the entry field of an editable one.
  int childCount() const override { return Combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->lineEdit()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->lineEdit() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // An editable list keeps the focus itself, but what is typed is in its entry field.
  QAccessibleInterface* focusChild() const override { return Combo()->lineEdit() ? child(1) : nullptr; }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The choice as read-only text: what a screen reader reads as the list's value.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Choice().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Choice().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
    if (Combo()->view() && Combo()->view()->isVisible())
      Combo()->hidePopup();
    else
      Combo()->showPopup();
  }

 private:
  QString Choice() const {
    return Combo()->lineEdit() ? Combo()->lineEdit()->text() : Combo()->currentText();
  }
};

}  // namespace

void InstallComboBoxAccessible() { InstallAccessibleFactory<QComboBox, ComboBoxAccessible>(); }

}  // namespace sonorith
