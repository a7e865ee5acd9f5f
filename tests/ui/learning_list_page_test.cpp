// The learning list, the review list and the reading notes on the demo
// installation, with words dated by the test: date ranges, the review selector,
// the add and remove buttons, exporting and editing word-list files, and the
// notes of each day. The word lists' clock is frozen so that midnight cannot
// pass between dating the files and listing them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "ui/file_dialogs.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "records/reading_notes.h"
#include "support/fake_audio_device.h"
#include "support/frozen_clock.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::FrozenClock;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;
using Items = std::vector<std::string>;

// QtTest runs these private slots in the order they are declared, all on the one form built in
// initTestCase. Each slot therefore starts from the state the previous ones left: the chosen date
// range, the review selector's entry, and dog.wav re-dated by addAndRemoveTheCurrentWord.
class LearningListPageTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // Holds the user registry that the form is given, so the learner's settings stay out of the real
  // configuration.
  TempDir config_;
  TempDir elsewhere_;
  QStringList messages_;
  // Reset only in cleanupTestCase, after the form is destroyed, so the form never reads a
  // different now.
  std::unique_ptr<FrozenClock> clock_;
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;
  // Read through Qt's own date, not through the frozen clock; the two slots that compare the
  // note's date with it skip when the two disagree.
  QDate today_;

  std::string UserFolder() const { return install_ / "Learner"; }
  std::string Learning() const { return install_ / "Learner/Sounds"; }
  // Absolute path of a day's note file in the learner's folder; the name comes from
  // ReadingNoteFileName for that year, month and day.
  std::string NotePath(const QDate& day) const {
    return UserFolder() + "/" + ReadingNoteFileName(day.year(), day.month(), day.day());
  }
  // A learning-list word added `ago` days before today, at noon.
  void AddWordOfDay(const std::string& word, int ago) {
    // The lists here are checked only by file name and date, so four bytes of content are enough.
    const std::string path = install_.Write("Learner/Sounds/" + word + ".wav", "RIFF");
    // Times here count in days, so +0.5 is half a day: for ago = 3 the file is dated three days
    // before today plus twelve hours, well away from either midnight. A failing QVERIFY returns
    // only from this helper, so initTestCase still dates the remaining words.
    QVERIFY(SetFileModificationTime(path, TimeFromDateTime(TodayDateTime() - ago + 0.5)));
  }
  // Waits for the form to finish rebuilding its learner records; every range or selector change is
  // followed by this before any list is read.
  void Settle() { form_->WaitForLearnerRecords(); }

 private Q_SLOTS:
  void initTestCase() {
    // The built installation is copied into install_, so every file the test writes or deletes
    // stays in the temporary copy.
    std::filesystem::copy(
        SONORITH_INSTALL_DIR, install_.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    clock_ = std::make_unique<FrozenClock>(std::time(nullptr));
    today_ = QDate::currentDate();
    // Ages 0, 1, 2, 3, 5, 7 and 8 days. The expectations below follow from them: the EFC list
    // holds the words aged 0, 1, 2 and 5, and "last 7 days" takes ages 0 to 7, which leaves out
    // only jam.
    for (const auto& [word, ago] : std::vector<std::pair<std::string, int>>{
             {"cat", 0}, {"dog", 1}, {"two", 2}, {"fig", 3}, {"five", 5}, {"hat", 7}, {"jam", 8}})
      AddWordOfDay(word, ago);
    // Written but left undated; the count of seven on the learning list shows it is left out.
    install_.Write("Learner/Sounds/detectx1.wav", "RIFF");  // a sound disc's marker: never listed
    // Write takes a path relative to the folder, so the installation prefix and its slash are cut
    // off the absolute note path.
    install_.Write(NotePath(today_).substr(install_.path().size() + 1), "Read chapter 2.\nNew words: fig.");
    audio_ = std::make_unique<FakeAudioDevice>();
    // Every message box is recorded as "title: text", so later slots can compare the exact strings
    // shown.
    SetMessageInterceptor(
        [this](const QString& t, const QString& m) { messages_ << t + QStringLiteral(": ") + m; });
    // The learner must be logged in before the form is built; "Learner" is also the folder name
    // used by UserFolder.
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    // Polls up to 1000 × 10 ms, about ten seconds, for the legend form to appear after the window
    // is shown.
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    Settle();
    form_->MainPageControl->setCurrentWidget(form_->m_tb_find);
  }

  void startsWithTodaysNoteAndTheWordsDueToday() {
    if (form_->m_date_reading_note->date() != today_) QSKIP("midnight passed while starting");
    QCOMPARE(form_->m_memo_reading->toPlainText(), QStringLiteral("Read chapter 2.\nNew words: fig."));
    QVERIFY(!form_->m_memo_reading->isReadOnly());
    QCOMPARE(form_->m_cb_review_words->currentText(),
             QStringLiteral("words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)"));
    // Both lists come back sorted by file name, which is why five.wav sits before two.wav.
    QCOMPARE(form_->m_lwb_review_words->Items(), (Items{"cat.wav", "dog.wav", "five.wav", "two.wav"}));
    QVERIFY(form_->m_btn_play_3->isEnabled());
    // Seven dated words; detectx1.wav does not count.
    QCOMPARE(form_->m_lwb_selected_words->ItemCount(), 7);
    QCOMPARE(form_->m_cb_date_range->currentText(), QStringLiteral("all time"));
  }

  void dateRangeLabelsListTheirDays() {
    // A pattern other than "*" is set first, so the reset that each label causes can be observed.
    form_->m_ed_words_pattern->setText(QStringLiteral("th*"));
    struct Case {
      const char* label;
      Items items;
    };
    const Case cases[] = {
        {"today", {"cat.wav"}},
        {"yesterday", {"dog.wav"}},
        {"2 days ago", {"two.wav"}},
        {"last 7 days", {"cat.wav", "dog.wav", "fig.wav", "five.wav", "hat.wav", "two.wav"}},
        {"words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)",
         {"cat.wav", "dog.wav", "five.wav", "two.wav"}},
        {"all time", {"cat.wav", "dog.wav", "fig.wav", "five.wav", "hat.wav", "jam.wav", "two.wav"}},
    };
    for (const auto& c : cases) {
      // setCurrentText only selects an entry whose text matches exactly, so each label must be
      // spelled as the combo box lists it.
      form_->m_cb_date_range->setCurrentText(QString::fromLatin1(c.label));
      Settle();
      QCOMPARE(form_->m_ed_words_pattern->text(), QStringLiteral("*"));  // a label lists every word again
      QCOMPARE(form_->m_lwb_selected_words->Items(), c.items);
    }
  }

  void specificDates() {
    QDateEdit* start = form_->m_start_date;
    QDateEdit* end = form_->m_end_date;
    // Eight days back is jam's day, so the single-day range lists only jam.
    start->setDate(today_.addDays(-8));
    QCOMPARE(end->date(), today_.addDays(-8));  // the end follows the start
    form_->m_rd_specific_dates->click();
    Settle();
    QCOMPARE(form_->m_lwb_selected_words->Items(), Items{"jam.wav"});
    end->setDate(today_.addDays(-3));
    // The handler that the calendar popup calls on closing is invoked directly, because setting
    // the date alone is not what applies the range.
    form_->m_end_dateCloseUp();
    Settle();
    // From 8 to 3 days ago inclusive: jam (8), hat (7), five (5) and fig (3).
    QCOMPARE(form_->m_lwb_selected_words->Items(), (Items{"fig.wav", "five.wav", "hat.wav", "jam.wav"}));
    // An end before the start goes back to the start and lists nothing new.
    end->setDate(today_.addDays(-20));
    form_->m_end_dateCloseUp();
    Settle();
    QCOMPARE(end->date(), start->date());
    QCOMPARE(form_->m_lwb_selected_words->Items(), (Items{"fig.wav", "five.wav", "hat.wav", "jam.wav"}));
    // Passing through index 1 makes the return to index 0 a real change, so the combo box signals
    // it even if index 0 was already current.
    form_->m_cb_date_range->setCurrentIndex(1);
    form_->m_cb_date_range->setCurrentIndex(0);  // all time again
    Settle();
    QVERIFY(form_->m_rb_date_range->isChecked());
    QCOMPARE(form_->m_lwb_selected_words->ItemCount(), 7);
  }

  void theReviewSelectorAppliesItsLabel() {
    form_->m_cb_review_words->setCurrentText(QStringLiteral("last 7 days"));
    Settle();
    // "last 7 days" gives six words, the same ones the learning list showed for that label.
    QCOMPARE(form_->m_lwb_review_words->ItemCount(), 6);
    form_->m_cb_review_words->setCurrentText(QStringLiteral("2 days ago"));
    Settle();
    QCOMPARE(form_->m_lwb_review_words->Items(), Items{"two.wav"});
    // Index 1 gives four words, the count of the EFC list, and the next slot relies on that order.
    form_->m_cb_review_words->setCurrentIndex(1);
    Settle();
    QCOMPARE(form_->m_lwb_review_words->ItemCount(), 4);
  }

  void addAndRemoveTheCurrentWord() {
    TWordsListBox* review = form_->m_lwb_review_words;
    // The review list is cat, dog, five, two after the previous slot, so index 1 is dog.
    review->SetSelectedIndex(1);  // dog
    // The click handler is called directly, so the current word follows the selection without a
    // mouse event.
    form_->m_lwb_review_wordsClick();
    QCOMPARE(form_->CurrentWord(), std::string("dog"));
    QCOMPARE(form_->m_lbl_add_info->text(), QStringLiteral("is in the learning list"));
    QVERIFY(form_->m_sb_remove_the_word_3->isEnabled());
    QTest::mouseClick(form_->m_sb_remove_the_word_3, Qt::LeftButton);
    Settle();
    QVERIFY(!FileExists(Learning() + "/dog.wav"));
    QCOMPARE(form_->m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    QVERIFY(form_->m_sb_add_the_word->isEnabled());
    QVERIFY(!form_->m_sb_remove_the_word->isEnabled());
    // Added again: dated today, so due today.
    QTest::mouseClick(form_->m_sb_add_the_word, Qt::LeftButton);
    Settle();
    // The re-added file is dated with the frozen clock, so an exact match is possible.
    QCOMPARE(FileModificationTime(Learning() + "/dog.wav"), sonorith::testing::FrozenNow());
    QCOMPARE(form_->m_lbl_add_info->text(), QStringLiteral("is in the learning list"));

    // A word that names something outside the learning folder is never deleted.
    const std::string outside = install_.Write("Learner/precious.wav", "keep");
    // Resolved against the learning folder, this name points one level up, to
    // Learner/precious.wav.
    form_->m_pl_current_word->setText(QStringLiteral("../precious"));
    form_->m_sb_remove_the_wordClick();
    Settle();
    QVERIFY(FileExists(outside));
  }

  void exportAndEditTheLearningList() {
    // Captured by reference in the interceptor, so assigning a new value later changes what the
    // next dialog returns.
    QString chosen = QString::fromStdString(elsewhere_ / "mine.lst");
    FileDialogRequest asked;
    // The lambda keeps references to the locals asked and chosen, so the interceptor is removed
    // before this slot returns.
    SetFileDialogInterceptor([&](const FileDialogRequest& request) {
      asked = request;
      return chosen;
    });
    messages_.clear();
    QTest::mouseClick(form_->m_btn_save_sound_names, Qt::LeftButton);
    QVERIFY(asked.save);
    QCOMPARE(asked.file_name, QStringLiteral("Learner.lst"));
    QCOMPARE(asked.directory, QString::fromStdString(install_ / "American_English"));
    QCOMPARE(asked.filter, QStringLiteral("Word List (*.lst)"));
    // The words are written sorted, without the .wav extension, each followed by CRLF, the last
    // one included.
    QCOMPARE(ReadFile(elsewhere_ / "mine.lst"),
             std::string("cat\r\ndog\r\nfig\r\nfive\r\nhat\r\njam\r\ntwo\r\n"));
    QCOMPARE(messages_,
             QStringList{QStringLiteral("Information: \nThe word list has been saved to ") + chosen});

    // A place that cannot be written: an error instead of the confirmation.
    messages_.clear();
    // None of these parent folders exist, so writing the file fails.
    chosen = QString::fromStdString(elsewhere_ / "no/such/folder/mine.lst");
    QTest::mouseClick(form_->m_btn_save_sound_names, Qt::LeftButton);
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Error: \nThe word list could not be saved to ")));
    // Cancelled: nothing.
    messages_.clear();
    // An empty answer from the interceptor stands for a cancelled dialog.
    chosen.clear();
    QTest::mouseClick(form_->m_btn_save_sound_names, Qt::LeftButton);
    QVERIFY(messages_.isEmpty());

    // "Edit Learning List" starts the learner's editor with the file as its one argument.
    const std::string editor =
        elsewhere_.Write("editor.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.opened\"\n");
    // The script needs the execute bit, or the form could not start it.
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    qputenv("VISUAL", QByteArray::fromStdString(editor));
    chosen = QString::fromStdString(elsewhere_ / "mine.lst");
    QTest::mouseClick(form_->m_btn_edit_learning_list, Qt::LeftButton);
    // The edit button asked for an open dialog, not a save dialog.
    QVERIFY(!asked.save);
    // The editor runs as a separate process, so the comparison is retried until the file appears
    // or QTRY's timeout passes.
    QTRY_COMPARE(QString::fromStdString(ReadFile(editor + ".opened")), chosen);
    SetFileDialogInterceptor(nullptr);
  }

  void readingNotesOfEachDay() {
    if (form_->m_date_reading_note->date() != today_) QSKIP("midnight passed while starting");
    // The note panel shows with the study and video tabs only.
    QTabWidget* tabs = form_->m_pg_web_browsers;
    QVERIFY(!form_->m_pl_reading_note->isVisible());
    tabs->setCurrentWidget(form_->m_tb_study_English_online);
    QVERIFY(form_->m_pl_reading_note->isVisible());
    tabs->setCurrentWidget(form_->m_ts_studying_video);
    QVERIFY(form_->m_pl_reading_note->isVisible());
    tabs->setCurrentWidget(form_->m_ts_online_tutorial);
    QVERIFY(!form_->m_pl_reading_note->isVisible());
    tabs->setCurrentWidget(form_->m_tb_study_English_online);

    // Typing, then leaving the memo, saves the note.
    QPlainTextEdit* memo = form_->m_memo_reading;
    memo->appendPlainText(QStringLiteral("Practise the th sound."));
    // sendEvent delivers the focus-out at once, as if the memo lost focus, without actually moving
    // the focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(memo, &leave);
    // appendPlainText put the new line after a line break; the note is saved with no trailing
    // newline.
    QCOMPARE(ReadFile(NotePath(today_)),
             std::string("Read chapter 2.\nNew words: fig.\nPractise the th sound."));

    // The day before: empty; what is typed there goes to its own file.
    QTest::mouseClick(form_->m_sb_pre_date, Qt::LeftButton);
    QCOMPARE(form_->m_date_reading_note->date(), today_.addDays(-1));
    QCOMPARE(memo->toPlainText(), QString());
    memo->setPlainText(QStringLiteral("Yesterday's note"));
    // Moving to the next day saves the day being left before today's note is loaded.
    QTest::mouseClick(form_->m_sb_nxt_date, Qt::LeftButton);
    QCOMPARE(ReadFile(NotePath(today_.addDays(-1))), std::string("Yesterday's note"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Read chapter 2.\nNew words: fig.\nPractise the th sound."));

    // A note file that is not text is shown empty, read-only, and never replaced.
    const QDate odd = today_.addDays(-2);
    // The length is given explicitly because the bytes contain a zero, which would end a plain
    // C-string literal.
    const std::string binary("\x89PNG\0\1\2", 7);
    { std::ofstream(NotePath(odd), std::ios::binary) << binary; }
    messages_.clear();
    form_->m_date_reading_note->setDate(odd);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.value(0).startsWith(QStringLiteral("Warning: \nThe note file ")));
    memo->setPlainText(QStringLiteral("typed over it"));
    // Calling the save directly shows that the read-only state, not just the focus handling, keeps
    // the file byte for byte.
    form_->SaveReadingNote();
    QCOMPARE(ReadFile(NotePath(odd)), binary);
    form_->m_date_reading_note->setDate(today_);
    QVERIFY(!memo->isReadOnly());
  }

  void keysOfTheLearnerLists() {
    TWordsListBox* learning = form_->m_lwb_selected_words;
    learning->setFocus();
    learning->SetSelectedIndex(0);
    // Clears the log, so only the plays caused by Return are counted.
    audio_->ClearLog();
    QTest::keyClick(learning, Qt::Key_Return);
    QVERIFY(!audio_->Log().empty());
    QTest::keyClick(learning, Qt::Key_F6);
    // Playing may start later, so the check is retried; F6 leaves play type 1.
    QTRY_VERIFY(learning->IsPlayingWords());
    QCOMPARE(learning->GetPlayType(), 1);
    QTest::keyClick(learning, Qt::Key_Escape);
    QVERIFY(!learning->IsPlayingWords());
    // Digit keys are left to the mistakes editor: they change nothing here.
    const Items before = learning->Items();
    QTest::keyClick(learning, Qt::Key_1);
    QCOMPARE(learning->Items(), before);
  }

  void playAndStopButtonsSwap() {
    form_->m_btn_play_2->click();
    // isVisibleTo judges visibility relative to the form, whatever page is current.
    QVERIFY(form_->m_btn_stop_2->isVisibleTo(form_.get()));
    QVERIFY(!form_->m_btn_play_2->isVisibleTo(form_.get()));
    QVERIFY(form_->m_lwb_selected_words->IsPlayingWords());
    form_->m_btn_stop_2->click();
    QVERIFY(form_->m_btn_play_2->isVisibleTo(form_.get()));
    QVERIFY(!form_->m_lwb_selected_words->IsPlayingWords());
    // The screenshot is written to the working directory of the test run.
    form_->grab().save(QStringLiteral("learning_list_page.png"));
  }

  void cleanupTestCase() {
    form_->close();
    // The form is destroyed before the clock, so nothing it runs during teardown reads the real
    // time.
    form_.reset();
    clock_.reset();
  }
};

// Creates the application object and runs the slots in order.
QTEST_MAIN(LearningListPageTest)
#include "learning_list_page_test.moc"
