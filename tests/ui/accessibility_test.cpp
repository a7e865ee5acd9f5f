// The main window as a screen reader sees it, through Qt's accessibility interfaces
// in-process: walking the accessibility tree of every page (and of every tab of the
// window's panes, the help window and the login dialog) finds a name for every control
// that takes the focus; each word list's items are its children, named with their
// coloured letters in words and pressed as a click does; the tip view gives its text
// and its links. Controls are found generically, so controls added later are covered.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/tips_dialog.h"
#include "app/xi_panel.h"
#include "content/rich_view.h"
#include "support/fake_audio_device.h"
#include "support/focusable_controls.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "wordlists/spoken_item.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::Describe;
using sonorith::testing::FocusableControls;
using sonorith::testing::TempDir;

namespace {

QString NameOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// A drop-down list says what it is for as its name and its current choice as its value.
bool IsNamedApartFromChoice(QComboBox* combo) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
  return iface->text(QAccessible::Value) == combo->currentText() &&
         iface->text(QAccessible::Name).trimmed() != combo->currentText().trimmed();
}

// Every object the accessibility tree below iface reaches.
void Walk(QAccessibleInterface* iface, std::set<QObject*>& reached, int depth = 0) {
  if (!iface || depth > 64) return;
  if (iface->object()) reached.insert(iface->object());
  for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), reached, depth + 1);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  std::unique_ptr<sonorith::testing::FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;
  QStringList report_;

  // The focusable controls below root that the accessibility tree of window does not
  // reach or that have no name, described for the failure message.
  QStringList Unnamed(QWidget* root, QWidget* window, const QString& where) {
    std::set<QObject*> reached;
    Walk(QAccessible::queryAccessibleInterface(window), reached);
    QStringList problems;
    for (QWidget* control : FocusableControls(root)) {
      const QString name = NameOf(control);
      report_ << where + QStringLiteral(" | ") + Describe(control) + QStringLiteral(" | ") + name;
      if (!reached.count(control))
        problems << where + QStringLiteral(": ") + Describe(control) + QStringLiteral(" is not in the tree");
      else if (name.isEmpty())
        problems << where + QStringLiteral(": ") + Describe(control) + QStringLiteral(" has no name");
      else if (auto* combo = qobject_cast<QComboBox*>(control); combo && !IsNamedApartFromChoice(combo))
        problems << where + QStringLiteral(": ") + Describe(control) +
                        QStringLiteral(" is named by its choice");
      else if (std::any_of(name.begin(), name.end(),
                           [](QChar c) { return c.category() == QChar::Symbol_Other; }))
        problems << where + QStringLiteral(": ") + Describe(control) +
                        QStringLiteral(" is named with a drawn sign");
    }
    return problems;
  }

 private Q_SLOTS:
  void initTestCase() {
    std::filesystem::copy(SONORITH_INSTALL_DIR, install_.path(), std::filesystem::copy_options::recursive);
    audio_ = std::make_unique<sonorith::testing::FakeAudioDevice>();
    SetMessageInterceptor([](const QString&, const QString&) {});
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_legend_form, 10000);
    form_->WaitForSoundDirectories();
    QVERIFY(!form_->m_lb_vwords_1->GetSoundsDirectories().empty());
  }

  void everyControlOfEveryPageHasAName() {
    QStringList problems;
    for (QTabWidget* tabs : form_->findChildren<QTabWidget*>()) {
      const int shown = tabs->currentIndex();
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabVisible(tab)) continue;
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        problems << Unnamed(form_.get(), form_.get(),
                            tabs->objectName() + QLatin1Char('/') + tabs->tabText(tab));
      }
      tabs->setCurrentIndex(shown);
    }
    form_->m_legend_form->show();
    QApplication::processEvents();
    problems << Unnamed(form_->m_legend_form, form_->m_legend_form, QStringLiteral("help window"));
    problems.removeDuplicates();
    if (qEnvironmentVariableIsSet("SONORITH_A11Y_REPORT"))
      qInfo().noquote() << report_.join(QLatin1Char('\n'));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  void dialogControlsHaveNames() {
    TFormLogin login(InstallationPaths(install_.path()), install_ / "sonorith");
    login.show();
    TTipsDlg tips;
    tips.show();
    QApplication::processEvents();
    QStringList problems =
        Unnamed(&login, &login, QStringLiteral("login")) + Unnamed(&tips, &tips, QStringLiteral("tips"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  void wordListsGiveTheirItemsWithTheirLettersInWords() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[0], Qt::LeftButton);  // long a
    TWordsListBox* list = form_->m_lb_vwords_1;
    list->WaitForListBoxThread();          // filled in the background,
    QCoreApplication::sendPostedEvents();  // shown once the list takes the model's state
    QVERIFY(list->ItemCount() >= 20);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QCOMPARE(iface->childCount(), list->ItemCount());
    bool pattern_letters = false;
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* item = iface->child(i);
      QVERIFY(item);
      QCOMPARE(item->role(), QAccessible::ListItem);
      QCOMPARE(item->parent(), iface);
      QCOMPARE(iface->indexOfChild(item), i);
      const std::string expected =
          SpokenItemText(list->ItemText(i), list->GetSearchMask(), list->GetHighlightSearchPattern());
      QCOMPARE(item->text(QAccessible::Name), QString::fromStdString(expected));
      pattern_letters |= item->text(QAccessible::Name).contains(QStringLiteral(", pattern letters a"));
    }
    QVERIFY(pattern_letters);  // long a words with their "a" named

    // Pressing an item picks it as a click does: selected, the current word, played.
    audio_->ClearLog();
    QAccessibleInterface* third = iface->child(2);
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();  // pressed once the screen reader has its answer
    QCOMPARE(list->SelectedIndex(), 2);
    QVERIFY(third->state().selected);
    QVERIFY(!iface->child(3)->state().selected);
    QVERIFY(QString::fromStdString(form_->CurrentWord()).size() > 0);
    QVERIFY(third->text(QAccessible::Name).startsWith(QString::fromStdString(form_->CurrentWord())));
    QVERIFY(list->rect().contains(list->mapFromGlobal(third->rect().center())));

    // Every word list of the window answers the same way.
    for (TWordsListBox* any : form_->findChildren<TWordsListBox*>()) {
      any->WaitForListBoxThread();
      QCoreApplication::sendPostedEvents();  // the list shows what it holds
      QAccessibleInterface* other = QAccessible::queryAccessibleInterface(any);
      QCOMPARE(other->childCount(), any->ItemCount());
      if (any->ItemCount() > 0) QVERIFY(!other->child(0)->text(QAccessible::Name).isEmpty());
    }
  }

  void tipViewGivesItsTextAndLinks() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_alphabets);
    // The letter A, pressed as a screen reader presses a button, and its tip.
    QAccessibleInterface* letter = QAccessible::queryAccessibleInterface(form_->m_letter_panels[0]);
    QCOMPARE(letter->role(), QAccessible::Button);
    QCOMPARE(letter->text(QAccessible::Name), QStringLiteral("Letter A"));
    letter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();  // pressed once the screen reader has its answer
    QVERIFY(letter->state().checked);
    TRichView* tip = form_->m_rv_tip;
    QVERIFY(tip->LinkCount() > 2);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tip);
    QVERIFY(iface);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    const QString text = tip->document()->toPlainText();
    QVERIFY(!text.trimmed().isEmpty());
    QCOMPARE(iface->text(QAccessible::Value), text);
    QAccessibleTextInterface* reading = iface->textInterface();
    QVERIFY(reading);
    QCOMPARE(reading->characterCount(), int(text.size()));
    QCOMPARE(reading->text(0, reading->characterCount()), text);
    QVERIFY(iface->state().readOnly);

    QCOMPARE(iface->childCount(), tip->LinkCount());
    QAccessibleInterface* link = iface->child(2);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), tip->LinkText(2).trimmed());
    QVERIFY(text.contains(link->text(QAccessible::Name)));
    // Pressing the link plays what it names, as a click does (link 2 of "A": short a).
    audio_->ClearLog();
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();  // pressed once the screen reader has its answer
    bool played = false;
    for (const std::string& line : audio_->Log())
      played |= line.find("short_a_sound.wav") != std::string::npos;
    QVERIFY(played);
  }

  // Which text names a control, rule by rule, on controls made for the purpose.
  void namesComeFromCaptionHintLabelOrObjectName() {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto button = [&](const char* object_name, const QString& caption, const char* hint) {
      auto* b = new QPushButton(caption, &window);
      b->setObjectName(QLatin1String(object_name));
      b->setToolTip(QLatin1String(hint));
      layout->addWidget(b);
      return b;
    };
    auto toolbar_button = [&] {
      auto* b = new QToolButton(&window);
      b->setText(QStringLiteral("\u25C0"));
      b->setToolTip(QStringLiteral("Back"));
      b->setFocusPolicy(Qt::NoFocus);
      layout->addWidget(b);
      return b;
    };
    auto* label = new QLabel(QStringLiteral("&Speed:"), &window);
    layout->addWidget(label);
    auto* labelled = new QComboBox(&window);
    labelled->addItem(QStringLiteral("Slow"));
    label->setBuddy(labelled);
    layout->addWidget(labelled);
    auto* unlabelled = new QComboBox(&window);
    unlabelled->setObjectName(QStringLiteral("m_cb_voice_kind"));
    unlabelled->addItem(QStringLiteral("Female"));
    layout->addWidget(unlabelled);
    auto* before = new QLabel(QStringLiteral("Lesson:"), &window);
    layout->addWidget(before);
    auto* spin = new QSpinBox(&window);
    layout->addWidget(spin);
    const struct {
      QWidget* control;
      QString name;
    } cases[] = {
        {button("m_btn_a", QStringLiteral("Say it"), "Say the word"), QStringLiteral("Say it")},
        {button("m_btn_b", QStringLiteral("<<"), "The previous list"), QStringLiteral("The previous list")},
        {button("m_btn_c", QStringLiteral("\u25B6 Play"), "Play the words found"),
         QStringLiteral("Play the words found")},
        {button("m_btn_d", QStringLiteral("Add \u25B6"), ""), QStringLiteral("Add")},
        {button("m_sb_next_day", QStringLiteral("F4"), ""), QStringLiteral("Next day")},
        {toolbar_button(), QStringLiteral("Back")},  // takes no focus, as in a toolbar
        {labelled, QStringLiteral("Speed")},
        {unlabelled, QStringLiteral("Voice kind")},
        {spin, QStringLiteral("Lesson")},
    };
    window.show();
    QApplication::processEvents();
    for (const auto& c : cases) QCOMPARE(NameOf(c.control).remove(QLatin1Char(':')), c.name);
    QAccessibleInterface* speed = QAccessible::queryAccessibleInterface(labelled);
    QCOMPARE(speed->text(QAccessible::Value), QStringLiteral("Slow"));
    QCOMPARE(speed->textInterface()->text(0, speed->textInterface()->characterCount()),
             QStringLiteral("Slow"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(unlabelled);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->child(0)->object(),
             static_cast<QObject*>(unlabelled->view()));  // the choices, in its popup
  }

  void cleanupTestCase() {
    form_->close();
    form_.reset();
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
