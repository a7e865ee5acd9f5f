// A learner's tour of the demo installation: log in, click letters, vowels,
// consonants and rules, read the tips, hear the sounds and words. Sound goes to
// a recording fake so the test can tell what was played.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "content/rich_view.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::CountContaining;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

// The slots run in the order they are declared, all on one main window, so each slot starts from
// the state the earlier slots left behind. For example, m_lb_vwords_2 still holds short a from
// vowelsFillTheirSlots, and the current word set there is the one ctrlRight adds.
class DemoTourTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // Holds the user registry given to the form, so settings are read from and written to a scratch
  // folder.
  TempDir config_;
  // Each intercepted message is kept as "title: text", for example "Tip: ...". Slots clear the
  // list before the step whose messages they check.
  QStringList messages_;
  // Created before the main window is built. CountContaining counts the entries of its Log() that
  // contain a given text.
  std::unique_ptr<FakeAudioDevice> audio_;
  // The one window every slot drives. It lives until the test object is destroyed.
  std::unique_ptr<TMainForm> form_;

  // Saves the window as an image in the working directory. For example, Shot("tour_vowels") writes
  // tour_vowels.png.
  void Shot(const char* name) { form_->grab().save(QString::fromLatin1(name) + QStringLiteral(".png")); }

 private Q_SLOTS:
  // Runs once before every other slot and builds the shared window that all of them use.
  void initTestCase() {
    // Works on a copy of the installation, so the appended index entry and the learner folders
    // stay in the scratch folder.
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // A word whose similar words ask for the automatic search too.
    {
      // Append mode keeps the existing short a entries and puts zap after them. The inner scope
      // closes the stream, so the line is on disk before the form reads the index.
      std::ofstream idx(install_ / "American_English/Vowels/short_a_sound.idx", std::ios::app);
      idx << "z[a]p.wav=bet,*\n";
    }
    // zap gets bet's recording, so the new index entry has a file to play.
    std::filesystem::copy_file(install_ / "Sounds/Samples/bet.wav", install_ / "Sounds/Samples/zap.wav");
    audio_ = std::make_unique<FakeAudioDevice>();
    // Message dialogs are not shown. Their title and text go into messages_ instead.
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
    // The user name chosen here becomes the folder install/Learner that the later checks look in.
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    // Must follow construction; the window's settings then live under config_.
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    // Polls for up to 1000 × 10 ms, which is 10 s, for the help window. The QVERIFY below fails if
    // it never appears.
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    // The sound folders are listed off the window's thread; the lists get them queued.
    form_->WaitForSoundDirectories();
    QVERIFY(!form_->m_lb_vwords_2->GetSoundsDirectories().empty());
    // Logging in has made the learner's own copy of the vowel lessons.
    QVERIFY(DirectoryExists(install_ / "Learner/American_English/Vowels"));
  }

  // Letter panel 0 is A. Its tip has 10 links, its sound plays exactly once, and the mirrored
  // command names the letter.
  void letterShowsItsTipAndSound() {
    audio_->ClearLog();
    QTest::mouseClick(form_->m_letter_panels[0], Qt::LeftButton);
    QCOMPARE(form_->m_rv_tip->LinkCount(), 10);
    QVERIFY(form_->m_pl_tip->text() == QStringLiteral("A"));
    QCOMPARE(CountContaining(audio_->Log(), "Alpha_A_Sound.wav"), 1);
    QCOMPARE(form_->LastMirroredCommand(), std::string("cmd.php?mrv_cmd/alphabet_letter/A/"));
    // Link 2 of the "a" tip plays the short a sound.
    audio_->ClearLog();
    form_->PlayRVWords(2);
    // The log was cleared just before, so a count of 1 means link 2 played its sound once.
    QCOMPARE(CountContaining(audio_->Log(), "short_a_sound.wav"), 1);
    Shot("tour_alphabet");
  }

  // There are two vowel slots. Tracing the clicks: long a fills slot 1, short a fills slot 2, and
  // long e then replaces slot 1 because slot 2 was assigned last.
  void vowelsFillTheirSlots() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    TXiPanel* long_a = form_->m_vowel_panels[0];
    TXiPanel* short_a = form_->m_vowel_panels[1];
    TXiPanel* long_e = form_->m_vowel_panels[3];
    audio_->ClearLog();
    messages_.clear();
    QTest::mouseClick(long_a, Qt::LeftButton);
    QCOMPARE(form_->VowelSlot(1), long_a);
    // The words come from the learner's copy of the index, which is the path checked below.
    QVERIFY(form_->m_lb_vwords_1->ItemCount() >= 20);
    QVERIFY(form_->m_lb_vwords_1->GetLastIdxFile().find("Learner/American_English/Vowels/long_a_sound.idx") !=
            std::string::npos);
    QCOMPARE(CountContaining(audio_->Log(), "Sounds/long_a_sound.wav"), 1);
    // Clicking a vowel shows a tip message first.
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Tip: ")));

    // The same vowel again plays it again and reloads nothing.
    std::string before = form_->m_lb_vwords_1->ItemText(0);
    // If the second click reloaded the list, the selection would move. Index 3 still being
    // selected afterwards shows that nothing was reloaded.
    form_->m_lb_vwords_1->SetSelectedIndex(3);
    QTest::mouseClick(long_a, Qt::LeftButton);
    QCOMPARE(CountContaining(audio_->Log(), "Sounds/long_a_sound.wav"), 2);
    QCOMPARE(form_->m_lb_vwords_1->SelectedIndex(), 3);

    QTest::mouseClick(short_a, Qt::LeftButton);
    QCOMPARE(form_->VowelSlot(2), short_a);
    QTest::mouseClick(long_e, Qt::LeftButton);
    QCOMPARE(form_->VowelSlot(1), long_e);  // the slot not assigned last
    QCOMPARE(form_->VowelSlot(2), short_a);
    QVERIFY(!form_->m_pl_IPA_pronunciation->text().isEmpty());
    Shot("tour_vowels");
  }

  // Relies on the previous slot having put short a into slot 2. PlayWord sets the current word,
  // shows it, plays its recording and fills the similar words list.
  void clickingAWordPlaysItAndFindsSimilarWords() {
    TWordsListBox* list = form_->m_lb_vwords_2;  // short a
    QVERIFY(list->ItemCount() > 0);
    audio_->ClearLog();
    list->SetSelectedIndex(0);
    form_->PlayWord(list);
    std::string word = form_->CurrentWord();
    QVERIFY(!word.empty());
    QCOMPARE(form_->m_pl_current_word->text(), QString::fromStdString(word));
    QVERIFY(CountContaining(audio_->Log(), "/" + word + ".wav") >= 1);
    QVERIFY(form_->m_lb_similar_vwords->ItemCount() > 0);
  }

  // Ctrl+Right copies the current word's recording into Learner/Sounds. The wait lets the learner
  // records load before the review list is searched.
  void ctrlRightPutsTheCurrentWordIntoTheLearningList() {
    QVERIFY(!form_->CurrentWord().empty());
    std::string word = form_->CurrentWord();
    QTest::keyClick(form_->MainPageControl, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(FileExists(install_ / ("Learner/Sounds/" + word + ".wav")));
    form_->WaitForLearnerRecords();
    QVERIFY(form_->m_lwb_review_words->FindWord(word) >= 0);  // added today: due today
  }

  // With tips switched off, the alphabet page lists the words for the clicked letter B. Every item
  // must contain b in either case. A second click brings the tip back and hides the list.
  void withoutTipsTheAlphabetPageListsTheLettersWords() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_alphabets);
    QTest::mouseClick(form_->m_letter_panels[1], Qt::LeftButton);  // B
    form_->m_cb_display_tips->click();
    QVERIFY(form_->m_lb_alphabet->isVisible());
    // The list is filled on another thread, so counting before this wait could see it empty.
    form_->m_lb_alphabet->WaitForListBoxThread();  // filled in the background
    QVERIFY(form_->m_lb_alphabet->ItemCount() > 10);
    for (const std::string& item : form_->m_lb_alphabet->Items())
      QVERIFY2(item.find('b') != std::string::npos || item.find('B') != std::string::npos, item.c_str());
    form_->m_cb_display_tips->click();
    QVERIFY(!form_->m_lb_alphabet->isVisible());
  }

  // Uses the zap entry appended in initTestCase. bet, named after the "=", comes first, and the
  // automatic search adds more words after it.
  void similarWordsTextAddsWordsAndSearches() {
    TWordsListBox* list = form_->m_lb_vwords_2;  // short a
    int zap = list->FindWord("zap");
    QVERIFY(zap >= 0);
    list->SetSelectedIndex(zap);
    form_->PlayWord(list);
    QCOMPARE(form_->CurrentWord(), std::string("zap"));
    auto items = form_->m_lb_similar_vwords->Items();
    QVERIFY(!items.empty());
    QCOMPARE(items.front(), std::string("bet.wav"));  // the listed word first, in insertion order
    QVERIFY(items.size() > 1);                        // then the automatic search
  }

  // The pick button sets quiz answer 0 and plays bet. Index 1 is a wrong pick and keeps the quiz
  // going; index 0 is right and resets the answer to -1.
  void pickAWordWithAllItemsHiddenPlaysTheFirst() {
    TWordsListBox* similar = form_->m_lb_similar_vwords;
    similar->Clear();
    similar->AddWord("|b[e]t.wav");
    similar->AddWord("|b[i]t.wav");
    QCOMPARE(similar->ItemCount(), 2);
    audio_->ClearLog();
    form_->m_btn_pick_vowel_word->click();
    QCOMPARE(form_->VowelQuizAnswer(), 0);
    QCOMPARE(CountContaining(audio_->Log(), "/bet.wav"), 1);
    // A wrong pick keeps the quiz, the right one ends it.
    messages_.clear();
    similar->SetSelectedIndex(1);
    form_->PlayWord(similar);
    QVERIFY(messages_.value(0).contains(QStringLiteral("Sorry, please try it again!")));
    similar->SetSelectedIndex(0);
    form_->PlayWord(similar);
    // The Sorry message for the wrong pick is at index 0, so the congratulation is at index 1.
    QVERIFY(messages_.value(1).contains(QStringLiteral("Congratulation, you picked the correct word!")));
    QCOMPARE(form_->VowelQuizAnswer(), -1);
  }

  // With interval and repetition at 0, the words play back to back with no vowel sound in between.
  // expected holds the sound file of each item in list order.
  void automaticPlayGoesThroughTheListInOrder() {
    TWordsListBox* list = form_->m_lb_vwords_1;
    form_->m_ud_interval->setValue(0);
    form_->m_ud_vowel_repetition->setValue(0);
    std::vector<std::string> expected;
    for (const std::string& item : list->Items()) expected.push_back(list->GetSoundFileName(item));
    QVERIFY(expected.size() >= 3);
    // No selection, so playing starts from the index passed below, which is 0.
    list->SetSelectedIndex(-1);
    audio_->ClearLog();
    list->StartPlayingWords(0);
    auto word_plays = [](const std::vector<std::string>& log) {
      std::vector<std::string> plays;
      for (const std::string& line : log)
        if (line.rfind("SndPlaySound sync ", 0) == 0) plays.push_back(line.substr(18));
      return plays;
    };
    audio_->WaitForLog(
        [&](const std::vector<std::string>& log) { return word_plays(log).size() >= expected.size(); });
    list->StopPlayingWords();
    auto plays = word_plays(audio_->Log());
    // Plays logged before the stop took effect are cut off, so only the first pass is compared.
    plays.resize(expected.size());
    QCOMPARE(plays, expected);  // every word once, in list order, no vowel sound before them
    // Puts back the value 1 that the later slots play with.
    form_->m_ud_interval->setValue(1);
    form_->m_ud_vowel_repetition->setValue(1);
  }

  void consonantsAndRules() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    audio_->ClearLog();
    // Consonant panel 18 plays Consonant_ch_sound.wav once and fills list 1 with at least 20
    // words.
    QTest::mouseClick(form_->m_consonant_panels[18], Qt::LeftButton);  // ch
    QCOMPARE(CountContaining(audio_->Log(), "Consonant_ch_sound.wav"), 1);
    QVERIFY(form_->m_lb_cwords_1->ItemCount() >= 20);
    Shot("tour_consonants");

    form_->MainPageControl->setCurrentWidget(form_->m_tb_simple_rules);
    // Pairs each rule's choice box with the list that the choice fills.
    struct Rule {
      QComboBox* combo;
      TWordsListBox* list;
    } rules[] = {{form_->m_cb_silent_letter, form_->m_lb_silent_letter},
                 {form_->m_cb_double_letter, form_->m_lb_double_letter},
                 {form_->m_cb_two_vowel, form_->m_lb_two_vowel},
                 {form_->m_cb_end_D_or_S, form_->m_lb_end_D_or_S}};
    for (const auto& rule : rules) {
      // Starts at item 1, so the choice at index 0 is never tried.
      for (int item = 1; item < rule.combo->count(); ++item) {
        rule.combo->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt only sends for a user's choice, so the
        // signal is emitted by hand.
        Q_EMIT rule.combo->activated(item);
        QVERIFY2(rule.list->ItemCount() >= 8, qPrintable(rule.combo->currentText() + QStringLiteral(": ") +
                                                         QString::number(rule.list->ItemCount())));
        // Every rule shows a tip with links, except the end D or S rule, which is allowed to have
        // none.
        QVERIFY2(form_->m_rv_tip->LinkCount() > 0 || rule.combo == form_->m_cb_end_D_or_S,
                 qPrintable(rule.combo->currentText()));
      }
    }
    Shot("tour_rules");
  }

  // Every vowel and consonant list is filled and every shown word has its recording.
  void everyLessonListIsFilledAndPlays() {
    // Only tip messages may appear during the whole loop; the last line checks this.
    messages_.clear();
    for (bool vowel : {true, false}) {
      form_->MainPageControl->setCurrentWidget(vowel ? form_->m_tb_vowels : form_->m_tb_consonants);
      // The const reference extends the life of the temporary vector. Copying both panel arrays
      // into vectors lets one loop handle vowels and consonants.
      const auto& panels =
          vowel ? std::vector<TXiPanel*>(form_->m_vowel_panels.begin(), form_->m_vowel_panels.end())
                : std::vector<TXiPanel*>(form_->m_consonant_panels.begin(), form_->m_consonant_panels.end());
      for (TXiPanel* panel : panels) {
        QTest::mouseClick(panel, Qt::LeftButton);
        // A panel held in slot 1 fills list 1, and any other panel fills list 2. Both vowel and
        // consonant slots are tested, since only one of them can match on each page.
        TWordsListBox* list = form_->VowelSlot(1) == panel || form_->ConsonantSlot(1) == panel
                                  ? (vowel ? form_->m_lb_vwords_1 : form_->m_lb_cwords_1)
                                  : (vowel ? form_->m_lb_vwords_2 : form_->m_lb_cwords_2);
        // Each lesson has at least 15 words, and each item maps to a recording name. The failure
        // message names the panel.
        QVERIFY2(list->ItemCount() >= 15, qPrintable(panel->objectName()));
        for (const std::string& item : list->Items())
          QVERIFY2(!list->GetSoundFileName(item).empty(), item.c_str());
      }
    }
    // Any message that is not a tip, such as an error, fails the slot and shows its text.
    for (const QString& m : messages_) QVERIFY2(m.startsWith(QStringLiteral("Tip: ")), qPrintable(m));
  }
};

// Creates the Qt application and runs the slots in declaration order.
QTEST_MAIN(DemoTourTest)
#include "demo_tour_test.moc"
