#pragma once
// The controls a learner reaches with the keyboard, found generically so that a test
// keeps covering whatever the window gains: every widget below a root that takes the
// focus by Tab, without the inner parts of compound controls (the line edit of a spin
// box or an editable combo box, the viewport and scroll bars of a list or a text view,
// the page inside a web view).
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QWidget>

#include <vector>

namespace sonorith::testing {

// True when an ancestor of w below root is a compound control w is part of.
inline bool IsInnerPart(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)) return true;
    if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) return true;
    if (p->inherits("QWebEngineView")) return true;
  }
  return false;
}

// The visible controls below root that take the focus by Tab.
inline std::vector<QWidget*> FocusableControls(QWidget* root) {
  std::vector<QWidget*> found;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    if (w->isWindow() || IsInnerPart(w, root)) continue;
    found.push_back(w);
  }
  return found;
}

// What names a widget in a failure message: its object name, else its class and
// the nearest named ancestor.
inline QString Describe(const QWidget* w) {
  QString name = w->objectName();
  if (!name.isEmpty()) return name;
  QString path = QString::fromLatin1(w->metaObject()->className());
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (!p->objectName().isEmpty()) return path + QStringLiteral(" in ") + p->objectName();
  return path;
}

}  // namespace sonorith::testing
