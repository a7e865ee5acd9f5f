#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

#include "ui/combo_box_accessible.h"

namespace sonorith {
namespace {

// Marks a control whose name came from its hint, so that the name follows the hint.
const char* const kNamedFromHint = "sonorithNamedFromHint";

int LetterCount(const QString& text) {
  int letters = 0;
  for (QChar c : text)
    if (c.isLetter()) ++letters;
  return letters;
}

// A caption says something when it holds two letters or more ("Say it"; not "<<", "F2").
bool Says(const QString& text) { return LetterCount(text) >= 2; }

// The text without pictographic signs (arrows, scissors), which are drawn, not read.
QString WithoutSigns(const QString& text) {
  QString words;
  for (QChar c : text)
    if (c.category() != QChar::Symbol_Other) words += c;
  return words.simplified();
}

QString Plain(const QString& text) {
  QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
  plain.remove(QLatin1Char('&'));
  return plain.simplified();
}

// The text of a label just before w in its parent's layout (a toolbar's too).
QString LabelBefore(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent || !parent->layout()) return {};
  const QLayout* layout = parent->layout();
  const int at = layout->indexOf(const_cast<QWidget*>(w));
  if (at <= 0) return {};
  QLayoutItem* item = layout->itemAt(at - 1);
  const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
  if (!label) return {};
  QString text = Plain(label->text());
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return Says(text) ? text.trimmed() : QString();
}

QString CurrentName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? Plain(iface->text(QAccessible::Name)) : QString();
}

// A label whose buddy w is (Alt + its letter reaches w) names it.
bool HasLabel(const QWidget* w) {
  for (const QLabel* label : w->window()->findChildren<QLabel*>())
    if (label->buddy() == w) return true;
  return false;
}

// Entry fields take Qt's name from the group box around them, which several share;
// their own hint or label says more.
bool IsEntryField(const QWidget* w) {
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w);
}

// A name for w when the one it has does not serve; empty when it does.
QString FallbackName(QWidget* w) {
  if (auto* bar = qobject_cast<QTabBar*>(w)) {  // the tab bar speaks for its tab widget
    if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget())) {
      QString name = tabs->accessibleName();
      return name.isEmpty() ? WordsOfObjectName(tabs->objectName()) : name;
    }
  }
  const QString current = CurrentName(w);
  if (IsEntryField(w) ? HasLabel(w) && Says(current) : Says(current)) {
    if (WithoutSigns(current) == current) return {};
    // A screen reader would read the sign of "\u25B6 Play" by its name: the hint says it
    // in words, else the caption without the sign.
    const QString hint = Plain(w->toolTip());
    return hint.isEmpty() ? WithoutSigns(current) : hint;
  }
  if (const QString hint = Plain(w->toolTip()); !hint.isEmpty()) return hint;
  if (QString label = LabelBefore(w); !label.isEmpty()) return label;
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->placeholderText().isEmpty())
    return Plain(edit->placeholderText());
  if (Says(current)) return {};
  return WordsOfObjectName(w->objectName());
}

class NamingFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
      NameAccessibleControl(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::ToolTipChange && watched->property(kNamedFromHint).toBool()) {
      auto* w = static_cast<QWidget*>(watched);
      if (!w->toolTip().isEmpty()) w->setAccessibleName(Plain(w->toolTip()));
    }
    return false;
  }
};

}  // namespace

QString WordsOfObjectName(const QString& object_name) {
  QString name = object_name;
  // "m_" and the control's type ("ed", "sb", "btn", ...) say nothing to a learner.
  name.remove(QRegularExpression(QStringLiteral("^m_([a-z]{1,4}_)?")));
  name.replace(QLatin1Char('_'), QLatin1Char(' '));
  name.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1 \\2"));
  name = name.simplified();
  if (name.isEmpty()) return {};
  return name.left(1).toUpper() + name.mid(1);
}

void NameAccessibleControl(QWidget* w) {
  // Buttons of a toolbar take no focus, but a screen reader's review reaches them too.
  const bool control = (w && (w->focusPolicy() & Qt::TabFocus)) || qobject_cast<QAbstractButton*>(w);
  if (!control || w->isWindow() || !w->accessibleName().isEmpty()) return;
  const QString name = FallbackName(w);
  if (name.isEmpty()) return;
  w->setAccessibleName(name);
  if (name == Plain(w->toolTip())) w->setProperty(kNamedFromHint, true);
}

void InstallAccessibleNames() {
  static NamingFilter* filter = nullptr;
  if (filter || !qApp) return;
  InstallComboBoxAccessible();
  filter = new NamingFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace sonorith
