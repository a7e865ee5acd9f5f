// The main window on a temporary installation: login, pages, help window, closing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/message_dialog.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"
#include "wordlists/words_player.h"

using namespace sonorith;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;

class MainFormTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QStringList messages_;
  QString login_name_ = QStringLiteral("Ann");
  bool cancel_login_ = false;

  void MakeInstallation() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Beginner.lst", "cake\n");
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    install_.Write("DorvoWeb.img", "missing.png=Dictionary\n\nnews.png=\n");
    install_.Write("IPA.data", "cake~keɪk\n");
    install_.Write("APA.data", "cake~k(k\n");
    install_.Write("Skins/default.skn", "QWidget { }\n");
  }

  std::unique_ptr<TMainForm> StartForm() {
    auto form = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form->SetRegistry(UserRegistry(config_.path()));
    form->show();
    for (int i = 0; i < 1000 && !form->m_legend_form && !form->m_closing; ++i) QTest::qWait(10);
    return form;
  }

 private Q_SLOTS:
  void initTestCase() {
    MakeInstallation();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    SetQuestionInterceptor([](const QString&, const QString&) { return true; });
    sonorith::testing::LogInWith([this] { return cancel_login_ ? QString() : login_name_; });
  }

  void logsInShowsPagesAndClosesInOrder() {
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    QCOMPARE(form->m_user_name, std::string("Ann"));
    QCOMPARE(form->m_exercise_name, std::string("American_English"));
    QVERIFY(DirectoryExists(install_ / "Ann/Sounds"));
    QVERIFY(FileExists(install_ / "Ann/American_English/Vowels/long_a_sound.idx"));
    QCOMPARE(form->MainPageControl->currentWidget(), form->m_tb_alphabets);
    QCOMPARE(form->minimumWidth(), 812);
    QCOMPARE(form->minimumHeight(), 780);
    QVERIFY(form->windowTitle().startsWith(QStringLiteral("Sonorith Professional Version 4.2")));
    QCOMPARE(form->m_ipa_map.at("cake"), std::string("keɪk"));

    // Two resource buttons from DorvoWeb.img, the empty line uses none.
    QVERIFY(form->m_resource_buttons[0]->isVisible());
    QCOMPARE(form->m_resource_buttons[0]->text(), QStringLiteral("Dictionary"));
    QVERIFY(form->m_resource_buttons[1]->isVisible());
    QVERIFY(!form->m_resource_buttons[2]->isVisible());

    struct Expect {
      QWidget* page;
      bool extras, list_menu, tip, side;
    };
    const Expect pages[] = {
        {form->m_tb_vowels, true, true, true, true},        {form->m_tb_consonants, true, true, true, true},
        {form->m_tb_simple_rules, true, true, true, false}, {form->m_tb_find, true, false, false, false},
        {form->m_tb_settings, false, false, false, false},  {form->m_tb_alphabets, true, false, true, false},
        {form->m_tb_about, false, false, false, false},     {form->m_tb_alphabets, true, false, true, false},
    };
    for (const auto& e : pages) {
      form->MainPageControl->setCurrentWidget(e.page);
      QCoreApplication::processEvents();
      const QString page = e.page->objectName();
      QVERIFY2(form->m_pc_extras->isVisibleTo(form.get()) == e.extras, qPrintable(page));
      if (e.extras) {
        QVERIFY2(
            form->m_pc_extras->isTabVisible(form->m_pc_extras->indexOf(form->m_ts_list_menu)) == e.list_menu,
            qPrintable(page));
        QVERIFY2(form->m_pc_extras->isTabVisible(form->m_pc_extras->indexOf(form->m_ts_tip)) == e.tip,
                 qPrintable(page));
      }
      if (e.page != form->m_tb_about)
        QVERIFY2(form->m_pl_IPA_pronunciation->isVisibleTo(form.get()) == e.side, qPrintable(page));
    }
    form->MainPageControl->setCurrentWidget(form->m_tb_simple_rules);
    QVERIFY(form->m_legend_form->m_lb_warning->isVisibleTo(form->m_legend_form));

    // F1 shows the help window and ticks its box; Ctrl+Right without a word explains itself.
    QVERIFY(!form->m_legend_form->isVisible());
    QTest::keyClick(form->MainPageControl, Qt::Key_F1);
    QVERIFY(form->m_legend_form->isVisible());
    QVERIFY(form->m_cb_display_legends->isChecked());
    messages_.clear();
    QTest::keyClick(form->MainPageControl, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(messages_.value(0),
             QStringLiteral("information: Please select a word to add to the learning list first."));

    // Closing the help window unticks the box.
    form->m_legend_form->close();
    QVERIFY(!form->m_cb_display_legends->isChecked());

    form->grab().save(QStringLiteral("main_form.png"));
    form->close();
    form.reset();
    QCOMPARE(ReadFile(install_ / "users.data"), std::string("Ann\n"));
    QVERIFY(FileExists(install_ / "IPA.data"));
    QVERIFY(FileExists(install_ / "APA.data"));
    QVERIFY(ReadFile(install_ / "Ann/dorvo.data").find("[COLOR SCHEMA]") != std::string::npos);
    QVERIFY(ReadFile(install_ / "dorvo.data").find("Login = Ann") != std::string::npos);
    std::string login;
    QVERIFY(UserRegistry(config_.path()).ReadLoginName(login));
    QCOMPARE(login, std::string("Ann"));
  }

  // Closing stops every list's automatic play before the farewell is shown, cutting
  // off the word in progress, so nothing plays on and nothing waits for a word.
  void closingStopsAutomaticPlayAtOnce() {
    install_.Write("Sounds/Samples/cake.wav", "RIFF");
    sonorith::testing::FakeAudioDevice audio;
    sonorith::testing::FakeSleeper sleeper;
    auto form = StartForm();
    TWordsListBox* list = form->m_lb_vwords_1;
    QTRY_VERIFY(!list->GetSoundsDirectories().empty());
    list->SetMatchSound(false);
    list->AddWord("c[a]ke.wav");
    list->SetSelectedIndex(0);
    audio.HoldBlockingPlays(true);  // the word sounds until it is cut off
    list->StartPlayingWords(WordsPlayer::kSelectedWord);
    audio.WaitUntilHeld();

    bool playing_at_farewell = true;
    SetDialogInterceptor([&](QDialog*) {
      playing_at_farewell = list->IsPlayingWords();
      return int(QDialog::Accepted);
    });
    form->close();
    sonorith::testing::LogInWith([this] { return cancel_login_ ? QString() : login_name_; });
    QVERIFY(!playing_at_farewell);
    list->Player().WaitForThread();  // ends at once: its word was cut off
    const auto log = audio.Log();
    QCOMPARE(std::count(log.begin(), log.end(), "SndPlaySound sync " + install_ / "Sounds/Samples/cake.wav"),
             1);
    QVERIFY(std::find(log.begin(), log.end(), std::string("StopSound")) != log.end());
  }

  void refusesUnsafeUserNames() {
    messages_.clear();
    login_name_ = QStringLiteral("../escape");
    // The dialog stays open after the message; the interceptor then reports it rejected.
    auto form = StartForm();
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Error: ")));
    QVERIFY(!DirectoryExists(install_ / "../escape"));
    login_name_ = QStringLiteral("Ann");
  }

  void cancelAtLoginClosesWithoutTouchingUserFiles() {
    cancel_login_ = true;
    std::string before = ReadFile(install_ / "dorvo.data");
    auto form = StartForm();
    QVERIFY(form->m_closing);
    QTRY_VERIFY(!form->isVisible());
    form.reset();
    cancel_login_ = false;
    QVERIFY(!FileExists(install_ / "dorvo.data/dorvo.data"));
    QVERIFY(ReadFile(install_ / "dorvo.data").find("[UserInfo]") != std::string::npos);
  }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
