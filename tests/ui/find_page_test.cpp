// The Find page on the demo installation: searching by wildcard, the download
// offer for a missing word, the buttons between the two lists, "Say it" and
// "Say it and add it", the word-length limits and keyboard use. Sound goes to a
// recording fake; dialogs are intercepted.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "app/login_dialog.h"
#include "app/main_form.h"
#include "records/learning_list.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::CountContaining;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

// The slots share one window and one learning list and run in declaration order. initTestCase puts
// cat, cake and dog in the list. Later slots add and remove words, and put cat back before moving
// on.
class FindPageTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // The form's registry lives here, away from the user's real settings.
  TempDir config_;
  // Intercepted messages, each as "title: text". Clear() empties it before the checks.
  QStringList messages_;
  // Filled by the dialog interceptor with each download dialog's browser address. The replacement
  // interceptor in aMissingWord adds "saved" instead.
  QStringList downloads_;  // addresses of the download dialogs opened
  // Records the sounds played; CountContaining searches its Log().
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  // The learner's own recordings folder. Adding a word puts its wav here and removing deletes it,
  // which is what FileExists checks.
  std::string Learning() const { return install_ / "Learner/Sounds"; }

  // Pressing Return in the pattern box runs the search. The wait lets the learner records finish,
  // so the results and learning lists are complete before they are read.
  void Search(const QString& pattern) {
    form_->m_ed_words_pattern->setText(pattern);
    QTest::keyClick(form_->m_ed_words_pattern, Qt::Key_Return);
    form_->WaitForLearnerRecords();
  }

  // Resets the three records, so each check sees only what its own step caused.
  void Clear() {
    messages_.clear();
    downloads_.clear();
    audio_->ClearLog();
  }

 private Q_SLOTS:
  // Builds the window once on a copy of the installation, opens the Find page and puts three words
  // in the learning list.
  void initTestCase() {
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
    // The login dialog is answered as Learner. A download dialog logs its address. Every dialog
    // returns Accepted without being shown.
    SetDialogInterceptor([this](QDialog* dialog) {
      if (auto result = sonorith::testing::AnswerLogin(dialog, QStringLiteral("Learner"))) return *result;
      if (auto* download = qobject_cast<TDownloadingSoundForm*>(dialog))
        downloads_ << download->m_browser_sound_center->LocationURL().toString();
      return int(QDialog::Accepted);
    });
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    // Waits up to 1000 × 10 ms for the help window, then fails if it is still missing.
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    form_->WaitForLearnerRecords();
    form_->WaitForSoundDirectories();
    form_->MainPageControl->setCurrentWidget(form_->m_tb_find);
    // Words the learner chose before.
    const SoundSearch where{"", "", install_.path(), Learning()};
    for (const char* word : {"cat.wav", "cake.wav", "dog.wav"})
      QVERIFY(AddWordFileToLearningList(word, where));
  }

  // ?a? matches three-letter names whose middle letter is a. With ".wav" added that makes 7
  // characters, for example "cat.wav", where item[1] is 'a'.
  void wildcardsListMatchingRecordings() {
    Clear();
    Search(QStringLiteral("?a?"));
    const std::vector<std::string> found = form_->m_lwb_all_words->Items();
    QVERIFY(found.size() >= 10);
    for (const std::string& item : found) {
      QVERIFY2(item.size() == 7 && (item[1] == 'a' || item[1] == 'A') && EndsWith(ToLower(item), ".wav"),
               item.c_str());
    }
    QVERIFY(std::find(found.begin(), found.end(), "cat.wav") != found.end());
    // The learning list is narrowed to the same mask.
    QCOMPARE(form_->m_lwb_selected_words->Items(), std::vector<std::string>{"cat.wav"});
    QVERIFY(downloads_.isEmpty());
    QVERIFY(messages_.isEmpty());
    // th*: every recording starting with th, none other.
    Search(QStringLiteral("th*"));
    QVERIFY(form_->m_lwb_all_words->ItemCount() > 3);
    for (const std::string& item : form_->m_lwb_all_words->Items()) QVERIFY(StartsWith(ToLower(item), "th"));
    // None of the learning words starts with th, so the narrowed list is empty.
    QCOMPARE(form_->m_lwb_selected_words->ItemCount(), 0);
  }

  // An exact name gives a single result, which is selected and focused. No download dialog or
  // message appears, and the copy button stays disabled.
  void anExistingWordGetsTheFocusWithoutADialog() {
    Clear();
    Search(QStringLiteral("cake"));
    QCOMPARE(form_->m_lwb_all_words->Items(), std::vector<std::string>{"cake.wav"});
    QCOMPARE(form_->m_lwb_all_words->SelectedText(), std::string("cake.wav"));
    QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(form_->m_lwb_all_words));
    QVERIFY(downloads_.isEmpty());
    QVERIFY(messages_.isEmpty());
    QVERIFY(!form_->m_sb_copy_files->isEnabled());  // until a list is clicked again
  }

  // A search with no result opens the download dialog once, with the word in the address. It also
  // copies the word to the clipboard and gives one tip. The current word is the same afterwards.
  void aMissingWordOpensTheDownloadDialogOncePerSearch() {
    Clear();
    const std::string before = form_->CurrentWord();
    Search(QStringLiteral("zyzzyva"));
    QCOMPARE(downloads_.size(), 1);
    QCOMPARE(downloads_.value(0), QStringLiteral("sonorith://site/Links/DownloadSoundFile.php?word=zyzzyva"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zyzzyva"));
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Tip: ")));
    QCOMPARE(form_->CurrentWord(), before);  // the current word comes back afterwards
    QCOMPARE(form_->m_lwb_all_words->ItemCount(), 0);

    // A recording saved while the dialog is open is listed when it closes.
    SetDialogInterceptor([this](QDialog* dialog) {
      // This interceptor stays in place for the later slots. It writes zyzzyva.wav while the
      // dialog counts as open, so the search that follows lists it.
      if (qobject_cast<TDownloadingSoundForm*>(dialog)) {
        downloads_ << QStringLiteral("saved");
        install_.Write("Sounds/Samples/zyzzyva.wav", "RIFF");
      }
      return int(QDialog::Accepted);
    });
    Search(QStringLiteral("zyzzyva"));
    QCOMPARE(downloads_.size(), 2);
    QCOMPARE(form_->m_lwb_all_words->Items(), std::vector<std::string>{"zyzzyva.wav"});
    // Found now: no dialog.
    Search(QStringLiteral("zyzzyva"));
    // The third search finds the file, so the count stays at 2.
    QCOMPARE(downloads_.size(), 2);
  }

  // Uses the real message dialog. It is modal and blocks the search, so a timer every 20 ms ticks
  // its opt-out box and accepts it. After the first tip, DownloadTipShown is false and the second
  // search shows none. The interceptor is restored at the end.
  void theTipCanBeSwitchedOff() {
    // The real message dialog, ticked and closed by the test.
    SetMessageInterceptor(nullptr);
    SetDialogInterceptor([](QDialog*) { return int(QDialog::Accepted); });
    int tips = 0;
    // Returns false while no modal dialog is open yet. tips counts the dialogs answered.
    auto answer = [&tips] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return false;
      if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("m_cb_opt_out"))) box->setChecked(true);
      ++tips;
      dialog->accept();
      return true;
    };
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] { answer(); });
    poll.start(20);
    QVERIFY(form_->DownloadTipShown());
    Search(QStringLiteral("qwxzy"));
    QCOMPARE(tips, 1);
    QVERIFY(!form_->DownloadTipShown());
    Search(QStringLiteral("qwxzy"));
    QCOMPARE(tips, 1);
    poll.stop();
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
  }

  // cab is already selected before the compare click. Compare then selects cake and cat in the
  // results because they are in the learning list, and selects both learning items, indexes 0 and
  // 1.
  void compareSelectsWordsInBothListsAndLeavesOthersAlone() {
    Search(QStringLiteral("ca*"));
    TWordsListBox* results = form_->m_lwb_all_words;
    TWordsListBox* learning = form_->m_lwb_selected_words;
    const std::vector<std::string> found = results->Items();
    // Returns items.size() for a missing name; the check below catches that case.
    auto index = [](const std::vector<std::string>& items, const char* name) {
      return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
    };
    const int cab = index(found, "cab.wav"), cake = index(found, "cake.wav"), cat = index(found, "cat.wav");
    QVERIFY(cab < int(found.size()) && cake < int(found.size()) && cat < int(found.size()));
    QCOMPARE(learning->Items(), (std::vector<std::string>{"cake.wav", "cat.wav"}));
    results->SetItemSelected(cab, true);  // chosen before: stays chosen
    QTest::mouseClick(form_->m_sb_compare_words, Qt::LeftButton);
    std::vector<int> expected{cab, cake, cat};
    // Sorted so the expected indexes are in the ascending order compared with the results'
    // selected indexes.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(results->SelectedIndexes(), expected);
    QCOMPARE(learning->SelectedIndexes(), (std::vector<int>{0, 1}));
  }

  // Clicks go to the viewport at the centre of each item. A plain click on cage enables the copy
  // button, and Ctrl+click on calf adds it, giving 2 selected.
  void addingAndRemovingWithTheButtonsAndKeys() {
    Search(QStringLiteral("ca*"));
    TWordsListBox* results = form_->m_lwb_all_words;
    TWordsListBox* learning = form_->m_lwb_selected_words;
    const std::vector<std::string> found = results->Items();
    const int calf = static_cast<int>(std::find(found.begin(), found.end(), "calf.wav") - found.begin());
    const int cage = static_cast<int>(std::find(found.begin(), found.end(), "cage.wav") - found.begin());
    // Click one, Ctrl+click another: both are added, in list order.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->ItemRect(cage).center());
    QVERIFY(form_->m_sb_copy_files->isEnabled());
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      results->ItemRect(calf).center());
    QCOMPARE(results->SelectedIndexes().size(), size_t(2));
    QTest::mouseClick(form_->m_sb_copy_files, Qt::LeftButton);
    form_->WaitForLearnerRecords();
    QVERIFY(FileExists(Learning() + "/cage.wav"));
    QVERIFY(FileExists(Learning() + "/calf.wav"));
    // Trace of the list: the original cake and cat plus the copied cage and calf, shown in name
    // order.
    QCOMPARE(learning->Items(), (std::vector<std::string>{"cage.wav", "cake.wav", "calf.wav", "cat.wav"}));

    // Left in the results removes the word at the item index; Right adds it back.
    results->setFocus();
    results->SetSelectedIndex(calf);
    // In the results, Left deletes the selected word's file from the learning folder and Right
    // copies it back.
    QTest::keyClick(results, Qt::Key_Left);
    form_->WaitForLearnerRecords();
    QVERIFY(!FileExists(Learning() + "/calf.wav"));
    QTest::keyClick(results, Qt::Key_Right);
    form_->WaitForLearnerRecords();
    QVERIFY(FileExists(Learning() + "/calf.wav"));

    // Left in the learning list removes its word and selects the one before.
    learning->setFocus();
    // The list is cage, cake, calf, cat, so index 2 is calf. Removing it leaves cage, cake, cat
    // with index 1, which is cake, selected.
    learning->SetSelectedIndex(2);  // calf
    QTest::keyClick(learning, Qt::Key_Left);
    form_->WaitForLearnerRecords();
    QVERIFY(!FileExists(Learning() + "/calf.wav"));
    QCOMPARE(learning->Items(), (std::vector<std::string>{"cage.wav", "cake.wav", "cat.wav"}));
    QCOMPARE(learning->SelectedIndex(), 1);

    // Remove the selected words: cage and cat.
    learning->SetSelectedIndex(0);
    learning->SetItemSelected(2, true);
    // Enabled by hand, so the click reaches the button whatever state it was left in.
    form_->m_sb_delete_selected_words->setEnabled(true);
    QTest::mouseClick(form_->m_sb_delete_selected_words, Qt::LeftButton);
    form_->WaitForLearnerRecords();
    QCOMPARE(learning->Items(), std::vector<std::string>{"cake.wav"});
    // Put cat back for the tests that follow.
    QVERIFY(AddWordFileToLearningList("cat.wav", {"", "", install_.path(), Learning()}));
  }

  // A box holding only spaces counts as empty. It gives exactly this error and is cleared.
  void sayItWithAnEmptyBoxAsksForAWord() {
    Clear();
    form_->m_ed_word->setText(QStringLiteral("   "));
    QTest::mouseClick(form_->m_sb_say_the_word, Qt::LeftButton);
    QCOMPARE(messages_, QStringList{QStringLiteral("Error: \n\nType in a word first.")});
    QCOMPARE(form_->m_ed_word->text(), QString());
  }

  void sayItWithSeveralMatchesPlaysNothing() {
    Clear();
    // Both add buttons are enabled first, so the checks below show that the search turns them off.
    form_->m_sb_add_the_word_2->setEnabled(true);
    form_->m_sb_add_the_word_3->setEnabled(true);
    form_->m_ed_word->setText(QStringLiteral("ca*"));
    // ca* matches several recordings, so nothing plays and no message is shown.
    QTest::mouseClick(form_->m_sb_say_the_word, Qt::LeftButton);
    form_->WaitForLearnerRecords();
    QVERIFY(form_->m_lwb_all_words->ItemCount() > 1);
    QCOMPARE(CountContaining(audio_->Log(), ".wav"), 0);
    QVERIFY(!form_->m_sb_add_the_word_2->isEnabled());
    QVERIFY(!form_->m_sb_add_the_word_3->isEnabled());
    QVERIFY(messages_.isEmpty());
  }

  void sayItPlaysOneWordAndShowsItsStatus() {
    Clear();
    // The spaces around cake are trimmed. cake is in the learning list, so remove is enabled and
    // add is not.
    form_->m_ed_word->setText(QStringLiteral(" cake "));
    QTest::keyClick(form_->m_ed_word, Qt::Key_Return);  // Enter in the Word box says it
    form_->WaitForLearnerRecords();
    QCOMPARE(form_->CurrentWord(), std::string("cake"));
    QCOMPARE(form_->m_pl_current_word->text(), QStringLiteral("cake"));
    QCOMPARE(CountContaining(audio_->Log(), "cake.wav"), 1);
    QCOMPARE(form_->m_lbl_add_info->text(), QStringLiteral("is in the learning list"));
    QVERIFY(form_->m_sb_remove_the_word->isEnabled());
    QVERIFY(!form_->m_sb_add_the_word->isEnabled());
    QVERIFY(!form_->m_st_phonetic_alphabet->text().isEmpty());  // from IPA.data
  }

  // Each key typed copies the box into the pattern. dog is found and becomes current. dogqq
  // matches nothing, which disables the button, but dog stays the current word.
  void typingAWordLooksItUp() {
    form_->m_ed_word->clear();
    QTest::keyClicks(form_->m_ed_word, QStringLiteral("dog"));
    QCOMPARE(form_->m_ed_words_pattern->text(), QStringLiteral("dog"));
    QCOMPARE(form_->CurrentWord(), std::string("dog"));
    QVERIFY(form_->m_sb_add_the_word_2->isEnabled());
    QTest::keyClicks(form_->m_ed_word, QStringLiteral("qq"));
    QVERIFY(!form_->m_sb_add_the_word_2->isEnabled());
    QCOMPARE(form_->CurrentWord(), std::string("dog"));
  }

  // bag is not in the learning list at first. Say it and add it plays it, copies it in and selects
  // it in the review list, with no message.
  void sayItAndAddIt() {
    Clear();
    QVERIFY(!FileExists(Learning() + "/bag.wav"));
    form_->m_ed_word->setText(QStringLiteral("bag"));
    form_->Sayitandaddit1->trigger();
    form_->WaitForLearnerRecords();
    QVERIFY(FileExists(Learning() + "/bag.wav"));
    QCOMPARE(form_->m_lwb_review_words->SelectedText(), std::string("bag.wav"));  // added today: due today
    QVERIFY(messages_.isEmpty());

    // Several matches: nothing is added and the learner is told how to save the sound.
    form_->m_ed_word->setText(QStringLiteral("ba*"));
    form_->Sayitandaddit1->trigger();
    form_->WaitForLearnerRecords();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Error: \nThe word \"ba*\" has not been added")));
    QVERIFY(!form_->m_sb_add_the_word_2->isEnabled());
  }

  // A maximum of 3 below a minimum of 5 pulls the minimum down to 3. The last two lines put back
  // the range 0 to 20 for the later slots.
  void wordMaxBelowWordMinMovesWordMin() {
    form_->m_ud_word_min->setValue(5);
    form_->m_ud_word_max->setValue(3);
    QCOMPARE(form_->m_ud_word_min->value(), 3);
    QCOMPARE(form_->m_lwb_all_words->GetSoundsDirectories().empty(), false);
    form_->m_ud_word_max->setValue(20);
    form_->m_ud_word_min->setValue(0);
  }

  // The option makes the learning folder a search folder: the results follow the
  // folders as they arrive, without searching again.
  void learnWordsAboveOnlyListsTheLearningFolder() {
    // True while the learning folder is one of the results' search folders.
    auto has_learning = [this] {
      const auto dirs = form_->m_lwb_all_words->GetSoundsDirectories();
      return std::find(dirs.begin(), dirs.end(), Learning()) != dirs.end();
    };
    const std::string own = Learning() + "/quokka.wav";  // a recording only the learner has
    std::filesystem::copy_file(install_ / "Sounds/Samples/cat.wav", own);
    // Before the option is set, quok* finds nothing, because the learning folder is not searched.
    Search(QStringLiteral("quok*"));
    QCOMPARE(form_->m_lwb_all_words->ItemCount(), 0);
    Clear();
    QCheckBox* only = form_->m_cb_selected_words_only;
    // Both secondary folders are unticked before the option is switched on, and switching it on
    // gives one message about the directory settings.
    form_->m_cb_sound_1->setChecked(false);
    form_->m_cb_sound_2->setChecked(false);
    only->click();
    QVERIFY(only->isChecked());
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.value(0).startsWith(
        QStringLiteral("Message: \nThe directories in the Directory Settings")));
    // The folders arrive from the scanner, so the check waits for them. quokka then appears with
    // no new search.
    form_->WaitForSoundDirectories();
    QVERIFY(has_learning());
    QCOMPARE(form_->m_lwb_all_words->Items(), std::vector<std::string>{"quokka.wav"});
    // Ticking a secondary directory again ends it.
    form_->m_ed_sec_sound_dir_1->setText(QString::fromStdString(install_ / "Sounds"));
    form_->m_cb_sound_1->click();
    QVERIFY(!only->isChecked());
    form_->m_cb_sound_1->click();
    form_->m_ed_sec_sound_dir_1->clear();
    only->click();
    // Clicking on and then off drops the learning folder again, so quok* shows no result.
    only->click();  // off again
    QVERIFY(!only->isChecked());
    form_->WaitForSoundDirectories();
    QVERIFY(!has_learning());
    QCOMPARE(form_->m_lwb_all_words->ItemCount(), 0);
    // Deletes the copied recording, so later searches see the folder as before.
    std::filesystem::remove(own);
  }

  void thePageIsUsableWithoutTheMouse() {
    form_->m_ed_words_pattern->setFocus();
    Search(QStringLiteral("ca*"));
    form_->m_ed_words_pattern->setFocus();
    // Disabled buttons take no focus, so both are enabled so that Tab reaches each widget in the
    // order listed.
    form_->m_sb_copy_files->setEnabled(true);
    form_->m_sb_delete_selected_words->setEnabled(true);
    QWidget* expected[] = {form_->m_lwb_all_words, form_->m_sb_copy_files, form_->m_sb_delete_selected_words,
                           form_->m_sb_compare_words, form_->m_lwb_selected_words};
    for (QWidget* next : expected) {
      QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
      QCOMPARE(form_->focusWidget(), next);
    }
    // Down moves in the results and plays the word; Enter plays it again.
    audio_->ClearLog();
    form_->m_lwb_all_words->setFocus();
    form_->m_lwb_all_words->SetSelectedIndex(0);
    // Down moves from item 0 to item 1 and plays it. Return plays it again, so the second word's
    // name appears 2 times in the log.
    QTest::keyClick(form_->m_lwb_all_words, Qt::Key_Down);
    const std::string second = form_->m_lwb_all_words->ItemText(1);
    QCOMPARE(form_->m_lwb_all_words->SelectedText(), second);
    QTest::keyClick(form_->m_lwb_all_words, Qt::Key_Return);
    QCOMPARE(CountContaining(audio_->Log(), second), 2);
    form_->grab().save(QStringLiteral("find_page.png"));
  }

  // Runs after the last slot; closes the window and destroys it.
  void cleanupTestCase() {
    form_->close();
    form_.reset();
  }
};

// Creates the Qt application and runs the slots in declaration order.
QTEST_MAIN(FindPageTest)
#include "find_page_test.moc"
