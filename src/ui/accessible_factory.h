#pragma once
// Qt asks every installed factory for the accessible interface of each object it
// meets, by the object's class name. One factory per widget class, made here.
#include <QAccessible>
#include <QObject>
#include <QString>

namespace sonorith {

// Accessible(widget) for objects of exactly Widget's class (a subclass has a name
// of its own and keeps Qt's interface or its own factory's).
template <typename Widget, typename Accessible>
QAccessibleInterface* AccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
  auto* widget = qobject_cast<Widget*>(object);
  return widget ? new Accessible(widget) : nullptr;
}

// Installs that factory once, however often it is called (on the GUI thread).
template <typename Widget, typename Accessible>
void InstallAccessibleFactory() {
  static const bool installed = (QAccessible::installFactory(&AccessibleFactory<Widget, Accessible>), true);
  (void)installed;
}

}  // namespace sonorith
