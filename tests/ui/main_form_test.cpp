// The main window on a temporary installation: login, pages, help window, closing.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

#include "app/clickable_label.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/transcription_form.h"
#include "content/phonetic_symbols.h"
#include "content/sound_inventory.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"
#include "wordlists/words_player.h"

using namespace sonorith;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;

// Fixture for the main window tests: QtTest runs the private slots in declaration order on one
// instance, so files written into install_ by one test are still there for the next, and several
// tests rely on that.
class MainFormTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // Holds the per-user registry handed to each form, which the first test reads back to confirm
  // that the login name was stored.
  TempDir config_;
  // Every message the form would show, recorded as "title: text" instead of opening a modal box;
  // tests clear it before the step they check.
  QStringList messages_;
  // Read by the login callback at each login, so a test changes it before StartForm and restores
  // "Ann" afterwards for the tests that follow.
  QString login_name_ = QStringLiteral("Ann");
  // When set, the login callback returns an empty name, which the form treats as a cancelled login
  // and answers by closing.
  bool cancel_login_ = false;

  void MakeInstallation() {
    // The Type entry names the exercise folder, which the first test expects as m_exercise_name.
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Beginner.lst", "cake\n");
    // The lesson index that login copies into Ann's own exercise folder; pattern tests also key
    // their settings by this relative path.
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    // Two "image=caption" lines around a blank one; the first test expects buttons 0 and 1 shown
    // and button 2 hidden.
    install_.Write("DorvoWeb.img", "missing.png=Dictionary\n\nnews.png=\n");
    // Transcription maps hold "word~transcription" lines; the transcription test restores both
    // files to these exact contents when it ends.
    install_.Write("IPA.data", "cake~keɪk\n");
    install_.Write("APA.data", "cake~k(k\n");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    // One record after the header: the form's map keeps the word as key and the rest of the line,
    // quotes included, as value.
    install_.Write(
        "Ann_mistakes_student.csv",
        "Word, Vowel, Consonants, Endings with Voice/Voiceless, Adding Extra Sounds, Missing Sounds, "
        "Wrong Stress, I Don't Know, Additional Comments\r\ncake,0,1,0,0,0,0,0,\"\"\r\n");
  }

  // The bytes of the files a run may write for the last learner, Ann.
  std::vector<std::string> AnnsFiles() const {
    // Taken before and after a failed or cancelled login; equality shows that none of these files
    // was rewritten.
    return {ReadFile(install_ / "dorvo.data"), ReadFile(install_ / "Ann/dorvo.data"),
            ReadFile(install_ / "Ann/Alldorvo.data")};
  }
  // Settings of Ann's that no start-up default equals.
  void WriteAnnsOwnSettings() {
    install_.Write("Ann/dorvo.data",
                   "[COLOR SCHEMA]\r\nKeyWords = 255\r\n\r\n[TIPS]\r\nTipNumber = 3\r\n\r\n");
    install_.Write("Ann/Alldorvo.data",
                   "[PatternSettings]\r\nAmerican_English/Vowels/long_a_sound.idx = *[a]*e.wav\r\n\r\n");
  }

  // Builds, configures and shows a form, then polls up to 1000 times at 10 ms, about ten seconds,
  // until login has produced the help window or the form has started closing.
  std::unique_ptr<TMainForm> StartForm() {
    auto form = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    // The registry is set before show() so that the login which show() triggers uses the temporary
    // config folder.
    form->SetRegistry(UserRegistry(config_.path()));
    form->show();
    for (int i = 0; i < 1000 && !form->m_legend_form && !form->m_closing; ++i) QTest::qWait(10);
    return form;
  }

 private Q_SLOTS:
  void initTestCase() {
    MakeInstallation();
    // Replaces the modal message box, so tests run without blocking and can assert on the text.
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    // Answers yes to every question the form asks.
    SetQuestionInterceptor([](const QString&, const QString&) { return true; });
    sonorith::testing::LogInWith([this] { return cancel_login_ ? QString() : login_name_; });
  }

  void logsInShowsPagesAndClosesInOrder() {
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    QCOMPARE(form->m_user_name, std::string("Ann"));
    QCOMPARE(form->m_exercise_name, std::string("American_English"));
    // Login creates the learner's folders and copies the exercise's index files into them.
    QVERIFY(DirectoryExists(install_ / "Ann/Sounds"));
    QVERIFY(FileExists(install_ / "Ann/American_English/Vowels/long_a_sound.idx"));
    QCOMPARE(form->MainPageControl->currentWidget(), form->m_tb_alphabets);
    QCOMPARE(form->minimumWidth(), 812);
    QCOMPARE(form->minimumHeight(), 780);
    QVERIFY(form->windowTitle().startsWith(QStringLiteral("Sonorith Professional Version 4.2")));
    QCOMPARE(form->m_ipa_map.at("cake"), std::string("keɪk"));
    // Only the single CSV record is loaded; the header line produces no entry.
    QVERIFY(form->m_student_mistakes == (std::map<std::string, std::string>{{"cake", "0,1,0,0,0,0,0,\"\""}}));

    // Two resource buttons from DorvoWeb.img, the empty line uses none.
    QVERIFY(form->m_resource_buttons[0]->isVisible());
    QCOMPARE(form->m_resource_buttons[0]->text(), QStringLiteral("Dictionary"));
    QVERIFY(form->m_resource_buttons[1]->isVisible());
    QVERIFY(!form->m_resource_buttons[2]->isVisible());

    // For each page, whether the extras tabs are shown, whether their list-menu and tip tabs are
    // visible, and whether the side transcription label is shown.
    struct Expect {
      QWidget* page;
      bool extras, list_menu, tip, side;
    };
    // The alphabets page appears twice so that returning to it after the settings and about pages
    // must restore its panels.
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
      // Tab visibility is only meaningful while the extras tabs are shown at all.
      if (e.extras) {
        QVERIFY2(
            form->m_pc_extras->isTabVisible(form->m_pc_extras->indexOf(form->m_ts_list_menu)) == e.list_menu,
            qPrintable(page));
        QVERIFY2(form->m_pc_extras->isTabVisible(form->m_pc_extras->indexOf(form->m_ts_tip)) == e.tip,
                 qPrintable(page));
      }
      // The about page is skipped for the side label.
      if (e.page != form->m_tb_about)
        QVERIFY2(form->m_pl_IPA_pronunciation->isVisibleTo(form.get()) == e.side, qPrintable(page));
    }
    form->MainPageControl->setCurrentWidget(form->m_tb_simple_rules);
    // Only checked once the simple-rules page is current; the warning lives in the help window.
    QVERIFY(form->m_legend_form->m_lb_warning->isVisibleTo(form->m_legend_form));

    // F1 shows the help window and ticks its box; Ctrl+Right without a word explains itself.
    QVERIFY(!form->m_legend_form->isVisible());
    QTest::keyClick(form->MainPageControl, Qt::Key_F1);
    QVERIFY(form->m_legend_form->isVisible());
    QVERIFY(form->m_cb_display_legends->isChecked());
    messages_.clear();
    // With no current word, Ctrl+Right reports instead of adding; value(0) yields an empty string
    // when nothing was reported, so the comparison fails without an out-of-range access.
    QTest::keyClick(form->MainPageControl, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(messages_.value(0),
             QStringLiteral("information: Please select a word to add to the learning list first."));

    // Closing the help window unticks the box.
    form->m_legend_form->close();
    QVERIFY(!form->m_cb_display_legends->isChecked());

    // Screenshot saved to the working folder for inspection.
    form->grab().save(QStringLiteral("main_form.png"));
    form->close();
    // Destroying the form completes the exit path, so the files it writes at exit exist before
    // they are read below.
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

  // The pattern settings of the word list hold the last format per index file:
  // a lesson list opens with it, and what the lists show last is written back.
  void patternSettingsReachTheWordListsAndComeBack() {
    // The second entry belongs to no list shown, so it must come back unchanged after the first
    // one is rewritten.
    install_.Write("Ann/Alldorvo.data",
                   "[PatternSettings]\r\nAmerican_English/Vowels/long_a_sound.idx = *[a]*e.wav\r\n"
                   "elsewhere.idx = *[o]*.wav\r\n\r\n");
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    form->LoadLessonList(form->m_lb_vwords_1, "Vowels/long_a_sound.idx");
    // Loading the lesson list picks up the stored format for that index file instead of a default.
    QCOMPARE(form->m_lb_vwords_1->GetCurrentFormat(), std::string("*[a]*e.wav"));
    const std::string index_file = install_ / "Ann/American_English/Vowels/long_a_sound.idx";
    // Showing the list with another format makes that format the last one, which exit writes back
    // under the same key.
    form->m_lb_vwords_1->ListWords(index_file, "*[a]*.wav", false);
    form->close();
    form.reset();
    QCOMPARE(ReadFile(install_ / "Ann/Alldorvo.data"),
             std::string("[PatternSettings]\r\nAmerican_English/Vowels/long_a_sound.idx = *[a]*.wav\r\n"
                         "elsewhere.idx = *[o]*.wav\r\n\r\n"));
  }

  // Every text of the window, its dialogs and the help window speaks of the Linux
  // desktop, not of Windows.
  void noTextNamesWindows() {
    // The login dialog is built separately because the form's own one is intercepted and never
    // remains as a widget to inspect.
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    TFormLogin login(install_.path(), install_ / "sonorith");
    QStringList offending;
    for (QWidget* top : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->m_legend_form),
                         static_cast<QWidget*>(&login)}) {
      QList<QWidget*> widgets = top->findChildren<QWidget*>();
      // findChildren returns only descendants, so the top widget is added to check its own title
      // and tips.
      widgets << top;
      for (QWidget* w : widgets) {
        QStringList texts{w->windowTitle(), w->toolTip(), w->statusTip(), w->whatsThis()};
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
          for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
        // The match is case-sensitive: only "Windows" with a capital W counts.
        for (const QString& text : texts)
          if (text.contains(QStringLiteral("Windows")))
            offending << w->objectName() + QStringLiteral(": ") + text;
      }
    }
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(QStringLiteral("; "))));
    QCOMPARE(login.m_lb_reminder->text(), QStringLiteral("Remind me to use Sonorith when I log in."));
  }

  // The script button edits the current word's transcription: the sound keys write
  // their symbols and play their sounds; OK stores the result in the map of the
  // notation edited, which is saved at exit.
  void transcriptionEditorChangesTheMapOfItsNotation() {
    // An empty sample file is enough for the word to be found and played through the fake audio
    // device.
    install_.Write("Sounds/Samples/cake.wav", "");
    auto form = StartForm();
    QVERIFY(!form->m_closing);
    sonorith::testing::FakeAudioDevice audio;
    messages_.clear();
    // Before any word is current, the script button reports one message and opens no editor.
    form->m_sb_edit_script->click();  // no word yet
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("select a word")));

    form->LoadLessonList(form->m_lb_vwords_1, "Vowels/long_a_sound.idx");
    form->m_lb_vwords_1->SetSelectedIndex(0);
    form->PlayWord(form->m_lb_vwords_1);
    QCOMPARE(form->m_pl_current_word->text(), QStringLiteral("cake"));
    form->SetApaMode(false);  // IPA is the main notation: the editor starts on it

    // Expected symbols are taken from the symbol tables, so the test follows any change to them.
    const QString k = QString::fromUtf8(ConsonantSymbolText(ConsonantIndex("k"), Notation::kIpa).c_str());
    const QString long_a = QString::fromUtf8(VowelSymbolText(VowelIndex("long_a"), Notation::kIpa).c_str());
    const QString apa_k = QString::fromUtf8(ConsonantSymbolText(ConsonantIndex("k"), Notation::kApa).c_str());
    QString shown_first;
    audio.ClearLog();
    // Drives the modal editor from inside its exec; every other dialog is simply accepted.
    SetDialogInterceptor([&](QDialog* dialog) {
      auto* editor = qobject_cast<TFormTranscription*>(dialog);
      if (!editor) return int(QDialog::Accepted);
      shown_first = editor->m_ed_transcription->text();
      editor->m_ed_transcription->clear();
      // The mark key is expected to write "ˈ", and the three sound keys then give mark, k, long a,
      // k, each key also playing its sound.
      editor->findChild<QToolButton*>(QStringLiteral("m_sb_mark_1"))->click();
      for (const char* key : {"m_sb_k_sound", "m_sb_long_a_sound", "m_sb_k_sound"})
        editor->findChild<QToolButton*>(QString::fromLatin1(key))->click();
      // Switching to APA shows that notation's text "k(k"; moving to its end and pressing k once
      // more appends a third k and a third k sound.
      editor->m_rb_APA->click();  // the APA text is edited too: one more k
      editor->m_ed_transcription->end(false);
      editor->findChild<QToolButton*>(QStringLiteral("m_sb_k_sound"))->click();
      editor->m_btn_ok->click();
      return editor->result();
    });
    form->m_sb_edit_script->click();
    // The login callback is set again to the same name-or-cancel rule as initTestCase.
    sonorith::testing::LogInWith([this] { return cancel_login_ ? QString() : login_name_; });

    // The editor opens on the IPA value loaded from IPA.data.
    QCOMPARE(shown_first, QStringLiteral("keɪk"));
    QCOMPARE(QString::fromUtf8(form->m_ipa_map.at("cake").c_str()), QStringLiteral("ˈ") + k + long_a + k);
    QCOMPARE(QString::fromUtf8(form->m_apa_map.at("cake").c_str()), QStringLiteral("k(k") + apa_k);
    auto log = audio.Log();
    QCOMPARE(
        std::count_if(log.begin(), log.end(),
                      [](const std::string& s) { return s.find("long_a_sound.wav") != std::string::npos; }),
        1);
    // The pattern leaves out the first letter, so it matches whether that letter is upper or lower
    // case; three k presses give three plays.
    QCOMPARE(std::count_if(
                 log.begin(), log.end(),
                 [](const std::string& s) { return s.find("onsonant_k_sound.wav") != std::string::npos; }),
             3);
    form->close();
    form.reset();
    // Each notation map is written at exit as "word~text" lines.
    QVERIFY(ReadFile(install_ / "IPA.data")
                .find("cake~" + (QStringLiteral("ˈ") + k + long_a + k).toStdString() + "\n") !=
            std::string::npos);
    QVERIFY(ReadFile(install_ / "APA.data").find("cake~k(k" + apa_k.toStdString() + "\n") !=
            std::string::npos);
    // Restores the maps this test changed so the tests after it see the original transcriptions.
    install_.Write("IPA.data", "cake~keɪk\n");
    install_.Write("APA.data", "cake~k(k\n");
  }

  // Closing stops every list's automatic play before the farewell is shown, cutting
  // off the word in progress, so nothing plays on and nothing waits for a word.
  void closingStopsAutomaticPlayAtOnce() {
    // A non-empty sample so that the play really starts and can be held.
    install_.Write("Sounds/Samples/cake.wav", "RIFF");
    sonorith::testing::FakeAudioDevice audio;
    sonorith::testing::FakeSleeper sleeper;
    auto form = StartForm();
    TWordsListBox* list = form->m_lb_vwords_1;
    form->WaitForSoundDirectories();
    QVERIFY(!list->GetSoundsDirectories().empty());
    list->SetMatchSound(false);
    list->AddWord("c[a]ke.wav");
    list->SetSelectedIndex(0);
    // Plays that block now stay held, standing for a word still sounding, until stopped.
    audio.HoldBlockingPlays(true);  // the word sounds until it is cut off
    list->StartPlayingWords(WordsPlayer::kSelectedWord);
    // Waits until the play has started and is held, so closing happens mid-word.
    audio.WaitUntilHeld();

    bool playing_at_farewell = true;
    // The farewell dialog is intercepted to record whether the list was still playing when it
    // appeared.
    SetDialogInterceptor([&](QDialog*) {
      playing_at_farewell = list->IsPlayingWords();
      return int(QDialog::Accepted);
    });
    form->close();
    sonorith::testing::LogInWith([this] { return cancel_login_ ? QString() : login_name_; });
    QVERIFY(!playing_at_farewell);
    // Returns at once only because the held word was stopped; the log checks below confirm it.
    list->Player().WaitForThread();  // ends at once: its word was cut off
    const auto log = audio.Log();
    // Exactly one play of the sample means nothing was played after it was cut off.
    QCOMPARE(std::count(log.begin(), log.end(), "SndPlaySound sync " + install_ / "Sounds/Samples/cake.wav"),
             1);
    QVERIFY(std::find(log.begin(), log.end(), std::string("StopSound")) != log.end());
  }

  void refusesUnsafeUserNamesWithoutTouchingUserFiles() {
    WriteAnnsOwnSettings();
    const auto before = AnnsFiles();
    messages_.clear();
    // A name that leaves the installation folder through "..".
    login_name_ = QStringLiteral("../escape");
    // The dialog stays open after the message; the interceptor then reports it rejected.
    auto form = StartForm();
    // The refusal is reported as an error before any learner folder is made.
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Error: ")));
    QVERIFY(!DirectoryExists(install_ / "../escape"));
    form.reset();
    // Restored so that the following tests log in as Ann again.
    login_name_ = QStringLiteral("Ann");
    // Ann's settings and the shared data file are byte for byte as before.
    QVERIFY(AnnsFiles() == before);
  }

  void cancelAtLoginClosesWithoutTouchingUserFiles() {
    WriteAnnsOwnSettings();
    const auto before = AnnsFiles();
    // The last learner is stored by an earlier test's exit, so a cancel that saved anything would
    // alter this file.
    QVERIFY(before[0].find("Login = Ann") != std::string::npos);  // Ann is remembered as the last learner
    cancel_login_ = true;
    auto form = StartForm();
    // Cancelling sets the closing flag, which also ends StartForm's wait early.
    QVERIFY(form->m_closing);
    // The window hides later, so QTRY polls until it does.
    QTRY_VERIFY(!form->isVisible());
    form.reset();
    cancel_login_ = false;
    // No data file is created inside a folder of the same name.
    QVERIFY(!FileExists(install_ / "dorvo.data/dorvo.data"));
    QVERIFY(AnnsFiles() == before);
  }
};

// Creates the application object and runs every private slot of the fixture in order.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
