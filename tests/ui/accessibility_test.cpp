// The main window as a screen reader sees it, through Qt's accessibility interfaces
// in-process: walking the accessibility tree of every page (and of every tab of the
// window's panes, the help window and the login dialog) finds a name for every control
// that takes the focus; each word list's items are its children, named with their
// coloured letters in words and pressed as a click does; the tip view gives its text
// and its links. Controls are found generically, so controls added later are covered.
#include <QAccessible>
#include <QTabWidget>
#include <QtTest>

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
    form_->SoundScanner()->Wait();
    QTRY_VERIFY(!form_->m_lb_vwords_1->GetSoundsDirectories().empty());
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
    QTRY_VERIFY(list->ItemCount() >= 20);
    QApplication::processEvents();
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
    QCOMPARE(list->SelectedIndex(), 2);
    QVERIFY(third->state().selected);
    QVERIFY(!iface->child(3)->state().selected);
    QVERIFY(QString::fromStdString(form_->CurrentWord()).size() > 0);
    QVERIFY(third->text(QAccessible::Name).startsWith(QString::fromStdString(form_->CurrentWord())));
    QVERIFY(list->rect().contains(list->mapFromGlobal(third->rect().center())));

    // Every word list of the window answers the same way.
    for (TWordsListBox* any : form_->findChildren<TWordsListBox*>()) {
      QAccessibleInterface* other = QAccessible::queryAccessibleInterface(any);
      QTRY_COMPARE(other->childCount(), any->ItemCount());  // once the list shows what it holds
      if (any->ItemCount() > 0) QVERIFY(!other->child(0)->text(QAccessible::Name).isEmpty());
    }
  }

  void tipViewGivesItsTextAndLinks() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_alphabets);
    QTest::mouseClick(form_->m_letter_panels[0], Qt::LeftButton);  // the letter A and its tip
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
    bool played = false;
    for (const std::string& line : audio_->Log())
      played |= line.find("short_a_sound.wav") != std::string::npos;
    QVERIFY(played);
  }

  void cleanupTestCase() {
    form_->close();
    form_.reset();
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
