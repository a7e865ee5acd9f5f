// The mistakes editor through the real main window on a small installation: what
// a word shows, what an edit writes into the role's file, the two roles, the digit
// keys of the word lists and a teacher's record; and the playlist export.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <filesystem>

#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "records/mistake_file.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::ReadFile;
using sonorith::testing::TempDir;

namespace {

const std::string kHeader =
    "Word, Vowel, Consonants, Endings with Voice/Voiceless, Adding Extra Sounds, Missing Sounds, "
    "Wrong Stress, I Don't Know, Additional Comments\r\n";
const std::string kStudentFile = kHeader +
                                 "cake,0,1,0,0,0,0,0,\"\"\r\n"
                                 "late,1,0,0,0,0,1,0,\"too long stress on first \"\r\n";
const std::string kTeacherFile = kHeader + "cake,1,0,0,0,0,0,0,\"teacher says \"\r\n";

}  // namespace

class MistakesEditorTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  TempDir work_;  // the current folder while a test runs
  QString previous_folder_;
  QStringList messages_;
  // The file a save dialog chooses (given the dialog as it opened); empty cancels.
  std::function<QString(const QString& offered)> save_as_;
  std::unique_ptr<FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  std::string StudentFile() const { return install_ / "Ann_mistakes_student.csv"; }
  std::string TeacherFile() const { return install_ / "Ann_mistakes_teacher.csv"; }

  // The seven boxes' states as a digit string ("0100000").
  QString Boxes() const {
    QString states;
    for (QCheckBox* box : form_->m_mistake_boxes)
      states += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
  }
  bool AllBoxesEnabled() const {
    for (QCheckBox* box : form_->m_mistake_boxes)
      if (!box->isEnabledTo(form_->m_pl_mistakes)) return false;
    return true;
  }
  QString Memo() const { return form_->m_mm_mistake->toPlainText(); }

  // Plays a word of the long a list as a click would.
  TWordsListBox* PlayLongA(const char* word) {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    TXiPanel* long_a = form_->m_vowel_panels[0];
    if (form_->VowelSlot(1) != long_a && form_->VowelSlot(2) != long_a)
      QTest::mouseClick(long_a, Qt::LeftButton);
    TWordsListBox* list = form_->VowelSlot(1) == long_a ? form_->m_lb_vwords_1 : form_->m_lb_vwords_2;
    list->SetSelectedIndex(list->FindWord(word));
    form_->PlayWord(list);
    return list;
  }

  void SetEditing(bool on) {
    if (form_->m_cb_edit_mistakes->isChecked() != on) form_->m_cb_edit_mistakes->click();
  }

  void Select(TWordsListBox* list, const std::string& item) {
    const auto items = list->Items();
    auto at = std::find(items.begin(), items.end(), item);
    QVERIFY2(at != items.end(), item.c_str());
    list->SetSelectedIndex(static_cast<int>(at - items.begin()));
  }

  void LeaveMemo() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form_->m_mm_mistake, &out);
  }

  static void SendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      bool auto_repeat = false) {
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(char(key))) : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, auto_repeat);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, auto_repeat);
    QApplication::sendEvent(to, &release);
  }

 private Q_SLOTS:
  void initTestCase() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\nl[a]te.wav\ng[a]te.wav\n");
    install_.Write("Sounds/long_a_sound.wav", "RIFF");
    for (const char* word : {"cake", "late", "gate", "cat", "dog"})
      install_.Write(std::string("Sounds/Samples/") + word + ".wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      // The lessons' own tip on the first click of a list is no concern here.
      if (title != QLatin1String("Tip")) messages_ << title + QStringLiteral(": ") + text;
    });
    sonorith::testing::LogInWith(QStringLiteral("Ann"));
    SetFileDialogInterceptor([this](const FileDialogRequest& request) {
      return save_as_ ? save_as_(QDir(request.directory).filePath(request.file_name)) : QString();
    });
    previous_folder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(work_.path()));
  }

  void cleanupTestCase() {
    QDir::setCurrent(previous_folder_);
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  void init() {
    install_.Write("Ann_mistakes_student.csv", kStudentFile);
    install_.Write("Ann_mistakes_teacher.csv", kTeacherFile);
    for (const char* word : {"cat", "dog"})
      install_.Write(std::string("Ann/Sounds/") + word + ".wav", "RIFF");
    messages_.clear();
    save_as_ = nullptr;
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    for (int i = 0; i < 1000 && !form_->m_legend_form; ++i) QTest::qWait(10);
    QVERIFY(form_->m_legend_form);
    // The learning list is filled at login; the sound folders are listed off the window's thread.
    form_->WaitForLearnerRecords();
    form_->WaitForSoundDirectories();
    QCOMPARE(form_->m_lwb_selected_words->Items(), (std::vector<std::string>{"cat.wav", "dog.wav"}));
  }

  void cleanup() {
    form_.reset();
    std::filesystem::remove_all(install_ / "Ann");
    std::filesystem::remove(work_ / "sample.xml");
  }

  void theEditorStartsClosedOnTheStudentsFile() {
    QCOMPARE(form_->m_cb_mistake->currentText(), QStringLiteral("Student"));
    QCOMPARE(form_->m_cb_mistake->count(), 2);
    QVERIFY(!form_->m_cb_edit_mistakes->isChecked());
    QVERIFY(!form_->m_pl_mistakes->isEnabled());
    QCOMPARE(form_->m_student_mistakes.size(), size_t(2));
    const QStringList captions{QStringLiteral("&1. Vowels"),
                               QStringLiteral("&2. Consonants"),
                               QStringLiteral("&3. Endings with Voice/Voiceless"),
                               QStringLiteral("&4. Adding Extra Sounds"),
                               QStringLiteral("&5. Missing Sounds"),
                               QStringLiteral("&6. Wrong Stress"),
                               QStringLiteral("&7. I don't Know")};
    for (int i = 0; i < 7; ++i) {
      QCheckBox* box = form_->findChild<QCheckBox*>(QStringLiteral("m_cb_mistake_%1").arg(i + 1));
      QCOMPARE(box, form_->m_mistake_boxes[size_t(i)]);
      QCOMPARE(box->text(), captions[i]);
      QVERIFY(form_->m_pl_mistakes->isAncestorOf(box));
    }
    QVERIFY(form_->m_pl_mistakes->isAncestorOf(form_->m_mm_mistake));
    QCOMPARE(form_->m_pc_extras->tabText(form_->m_pc_extras->indexOf(form_->m_ts_mistakes)),
             QStringLiteral("Mistakes Editor"));
    form_->m_cb_edit_mistakes->click();
    QVERIFY(form_->m_pl_mistakes->isEnabled());
    form_->m_cb_edit_mistakes->click();
    QVERIFY(!form_->m_pl_mistakes->isEnabled());
  }

  // Playing a word shows its record; a word never recorded shows seven unchecked,
  // enabled boxes. Looking at records writes nothing.
  void aPlayedWordShowsItsRecord() {
    SetEditing(true);
    PlayLongA("late");
    QCOMPARE(form_->MistakesWord(), std::string("late"));
    QCOMPARE(Boxes(), QStringLiteral("1000010"));
    QCOMPARE(Memo(), QStringLiteral("too long stress on first "));
    PlayLongA("gate");
    QCOMPARE(Boxes(), QStringLiteral("0000000"));
    QVERIFY(AllBoxesEnabled());
    for (QCheckBox* box : form_->m_mistake_boxes) QVERIFY(box->isEnabled());
    QCOMPARE(Memo(), QString());
    PlayLongA("cake");
    QCOMPARE(Boxes(), QStringLiteral("0100000"));
    QCOMPARE(ReadFile(StudentFile()), kStudentFile);
    // No word: the boxes are disabled.
    form_->LoadMistakeControls("");
    for (QCheckBox* box : form_->m_mistake_boxes) QVERIFY(!box->isEnabled());
  }

  void anEditIsSavedAtOnce() {
    PlayLongA("gate");
    form_->m_mistake_boxes[1]->click();  // the panel is disabled: nothing happens
    QCOMPARE(ReadFile(StudentFile()), kStudentFile);

    SetEditing(true);
    form_->m_mistake_boxes[1]->click();
    QCOMPARE(ReadFile(StudentFile()), kHeader +
                                          "cake,0,1,0,0,0,0,0,\"\"\r\n"
                                          "gate,0,1,0,0,0,0,0,\"\"\r\n"
                                          "late,1,0,0,0,0,1,0,\"too long stress on first \"\r\n");
    // A two-line comment is stored when the memo is left, each line followed by a blank.
    form_->m_mm_mistake->clear();
    form_->m_mm_mistake->insertPlainText(QStringLiteral("a\nb"));  // as typing does
    LeaveMemo();
    QCOMPARE(form_->m_student_mistakes.at("gate"), std::string("0,1,0,0,0,0,0,\"a b \""));
    // Leaving it again without an edit stores nothing more.
    LeaveMemo();
    QCOMPARE(form_->m_student_mistakes.at("gate"), std::string("0,1,0,0,0,0,0,\"a b \""));
    // Shown again it is one line; saving it again adds one blank.
    PlayLongA("cake");
    PlayLongA("gate");
    QCOMPARE(Memo(), QStringLiteral("a b "));
    form_->m_mistake_boxes[1]->click();
    QCOMPARE(form_->m_student_mistakes.at("gate"), std::string("0,0,0,0,0,0,0,\"a b  \""));
    // Enter stores the memo and still makes its line break.
    form_->m_mm_mistake->setPlainText(QStringLiteral("say \"hi\", please"));
    form_->m_mm_mistake->moveCursor(QTextCursor::End);
    QTest::keyClick(form_->m_mm_mistake, Qt::Key_Return);
    QCOMPARE(Memo(), QStringLiteral("say \"hi\", please\n"));
    const std::string line = "gate,0,0,0,0,0,0,0,\"say \"hi\", please \"\r\n";
    QVERIFY(ReadFile(StudentFile()).find(line) != std::string::npos);
    // Read back, the comma and the quotes are still there.
    form_->m_cb_mistake->setCurrentIndex(1);
    form_->m_cb_mistake->setCurrentIndex(0);
    QCOMPARE(Memo(), QStringLiteral("say \"hi\", please "));
    QCOMPARE(messages_, QStringList());
  }

  void eachRoleReadsItsOwnFile() {
    PlayLongA("cake");
    QCOMPARE(Boxes(), QStringLiteral("0100000"));
    form_->m_cb_mistake->setCurrentIndex(1);  // Teacher
    QCOMPARE(Boxes(), QStringLiteral("1000000"));
    QCOMPARE(Memo(), QStringLiteral("teacher says "));
    QVERIFY(form_->m_student_mistakes == (MistakeTable{{"cake", "1,0,0,0,0,0,0,\"teacher says \""}}));
    // A teacher's record shown is handed on to the students.
    QCOMPARE(form_->LastMirroredCommand(),
             std::string("cmd.php?mrv_cmd/mistakes_edited_by_teacher/cake/1,0,0,0,0,0,0,\"teacher says \"/"));
    // A teacher's edit goes to the teacher's file and to the students.
    SetEditing(true);
    form_->m_mistake_boxes[2]->click();
    QCOMPARE(ReadFile(TeacherFile()), kHeader + "cake,1,0,1,0,0,0,0,\"teacher says  \"\r\n");
    QCOMPARE(
        form_->LastMirroredCommand(),
        std::string("cmd.php?mrv_cmd/mistakes_edited_by_teacher/cake/1,0,1,0,0,0,0,\"teacher says  \"/"));
    QCOMPARE(ReadFile(StudentFile()), kStudentFile);
    // Back to the student: the file is read again.
    install_.Write("Ann_mistakes_student.csv", kStudentFile + "gate,0,0,0,0,0,0,1,\"\"\r\n");
    form_->m_cb_mistake->setCurrentIndex(0);
    QCOMPARE(Boxes(), QStringLiteral("0100000"));
    QCOMPARE(Memo(), QString());
    QCOMPARE(form_->m_student_mistakes.size(), size_t(3));
  }

  // Pressing 3 in the search results for a word that is also in the learning
  // list inverts category 3 once and leaves that word selected there alone.
  void aDigitInTheSearchResults() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_find);
    TWordsListBox* results = form_->m_lwb_all_words;
    TWordsListBox* learning = form_->m_lwb_selected_words;
    results->ListDirectoryWords("*.wav", false, false);
    Select(results, "dog.wav");
    Select(learning, "cat.wav");

    SendKey(results, Qt::Key_3);  // not editing: nothing
    QCOMPARE(ReadFile(StudentFile()), kStudentFile);
    QCOMPARE(learning->SelectedText(), std::string("cat.wav"));

    SetEditing(true);
    SendKey(results, Qt::Key_3);
    QCOMPARE(form_->MistakesWord(), std::string("dog"));
    QCOMPARE(Boxes(), QStringLiteral("0010000"));
    QCOMPARE(form_->m_student_mistakes.at("dog"), std::string("0,0,1,0,0,0,0,\"\""));
    QVERIFY(ReadFile(StudentFile()).find("dog,0,0,1,0,0,0,0,\"\"\r\n") != std::string::npos);
    QCOMPARE(learning->SelectedText(), std::string("dog.wav"));
    QCOMPARE(results->SelectedText(), std::string("dog.wav"));
    // A key held down repeats: it inverts nothing more.
    SendKey(results, Qt::Key_3, Qt::NoModifier, true);
    QCOMPARE(form_->m_student_mistakes.at("dog"), std::string("0,0,1,0,0,0,0,\"\""));
    // The keypad's 3 inverts it back.
    SendKey(results, Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(form_->m_student_mistakes.at("dog"), std::string("0,0,0,0,0,0,0,\"\""));
    // With Ctrl it is no mistake key; 8 is none either.
    SendKey(results, Qt::Key_3, Qt::ControlModifier);
    SendKey(results, Qt::Key_8);
    QCOMPARE(form_->m_student_mistakes.at("dog"), std::string("0,0,0,0,0,0,0,\"\""));

    // A word that is not in the learning list: nothing stays selected there.
    Select(results, "cake.wav");
    SendKey(results, Qt::Key_4);
    QCOMPARE(form_->m_student_mistakes.at("cake"), std::string("0,1,0,1,0,0,0,\"\""));
    QCOMPARE(learning->SelectedIndex(), -1);

    // Any key let go there brings the item's learning-list entry and record along.
    Select(results, "cat.wav");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(results, &up);
    QCOMPARE(learning->SelectedText(), std::string("cat.wav"));
    QCOMPARE(form_->MistakesWord(), std::string("cat"));
    Select(results, "late.wav");  // not in the learning list: its selection goes, the record stays
    QApplication::sendEvent(results, &up);
    QCOMPARE(learning->SelectedIndex(), -1);
    QCOMPARE(form_->MistakesWord(), std::string("cat"));
    QCOMPARE(ReadFile(StudentFile()).find("cat,"), std::string::npos);  // nothing saved by looking
  }

  void aDigitInTheLearningList() {
    SetEditing(true);
    Select(form_->m_lwb_selected_words, "cat.wav");
    SendKey(form_->m_lwb_selected_words, Qt::Key_5);
    QCOMPARE(form_->m_student_mistakes.at("cat"), std::string("0,0,0,0,1,0,0,\"\""));
    QCOMPARE(Boxes(), QStringLiteral("0000100"));
    // Without a selected item the key is left to the list.
    form_->m_lwb_selected_words->SetSelectedIndex(-1);
    QVERIFY(!form_->OnMistakeDigitKey(form_->m_lwb_selected_words, 5));
    QCOMPARE(form_->m_student_mistakes.at("cat"), std::string("0,0,0,0,1,0,0,\"\""));
  }

  // The same operation on a lesson list: the entry's plain word is the one edited,
  // also while the current word is another.
  void aDigitInALessonList() {
    SetEditing(true);
    TWordsListBox* list = PlayLongA("cake");
    list->SetSelectedIndex(list->FindWord("late"));
    QVERIFY(form_->OnMistakeDigitKey(list, 7));
    QCOMPARE(form_->CurrentWord(), std::string("cake"));
    QCOMPARE(form_->m_student_mistakes.at("late"),
             std::string("1,0,0,0,0,1,1,\"too long stress on first  \""));
    QCOMPARE(form_->m_student_mistakes.at("cake"), std::string("0,1,0,0,0,0,0,\"\""));
    // A box clicked now still edits the word shown.
    form_->m_mistake_boxes[0]->click();
    QCOMPARE(form_->m_student_mistakes.at("late").substr(0, 14), std::string("0,0,0,0,0,1,1,"));
    QCOMPARE(form_->m_student_mistakes.at("cake"), std::string("0,1,0,0,0,0,0,\"\""));
    QVERIFY(!form_->OnMistakeDigitKey(list, 0));
    QVERIFY(!form_->OnMistakeDigitKey(list, 8));
  }

  void aTeachersRecordArrives() {
    PlayLongA("cake");
    form_->m_pc_extras->setCurrentWidget(form_->m_ts_tip);
    form_->ApplyTeacherMistakes("dog", "1,0,0,0,0,0,1,\"from teacher \"");
    QCOMPARE(form_->CurrentWord(), std::string("dog"));
    QCOMPARE(form_->m_pl_current_word->text(), QStringLiteral("dog"));
    QCOMPARE(form_->m_pc_extras->currentWidget(), form_->m_ts_mistakes);
    QCOMPARE(form_->m_cb_mistake->currentText(), QStringLiteral("Teacher"));
    QCOMPARE(Boxes(), QStringLiteral("1000001"));
    QCOMPARE(Memo(), QStringLiteral("from teacher "));
    QCOMPARE(ReadFile(TeacherFile()), kHeader +
                                          "cake,1,0,0,0,0,0,0,\"teacher says \"\r\n"
                                          "dog,1,0,0,0,0,0,1,\"from teacher  \"\r\n");
    QCOMPARE(ReadFile(StudentFile()), kStudentFile);
    // A short record checks what it names; the other boxes do not keep dog's flags.
    form_->ApplyTeacherMistakes("cat", "0,0,1");
    QCOMPARE(Boxes(), QStringLiteral("0010000"));
    QVERIFY(ReadFile(TeacherFile()).find("cat,0,0,1,0,0,0,0,\"\"\r\n") != std::string::npos);
    // A record of no word is dropped.
    const std::string before = ReadFile(TeacherFile());
    form_->ApplyTeacherMistakes("", "1,1,1,1,1,1,1,\"\"");
    QCOMPARE(ReadFile(TeacherFile()), before);
    QCOMPARE(form_->CurrentWord(), std::string("cat"));
  }

  // A mistakes file that is there but cannot be read is never replaced.
  void anUnreadableFileIsLeftAlone() {
    form_.reset();
    std::filesystem::remove(TeacherFile());
    std::filesystem::create_directory(TeacherFile());  // something that is no file
    init();
    form_->m_cb_mistake->setCurrentIndex(1);
    SetEditing(true);
    PlayLongA("cake");
    form_->m_mistake_boxes[0]->click();
    form_->m_mistake_boxes[1]->click();
    QCOMPARE(form_->m_student_mistakes.at("cake"), std::string("1,1,0,0,0,0,0,\"\""));
    QVERIFY(DirectoryExists(TeacherFile()));
    QTRY_COMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().startsWith(QStringLiteral("Warning: \n\nThe mistakes file ")));
    QVERIFY(messages_.first().contains(QStringLiteral("cannot be read")));
    std::filesystem::remove(TeacherFile());
  }

  void theHiddenButtonExportsTheActiveList() {
    QVERIFY(form_->SpeedButton1);
    QVERIFY(!form_->SpeedButton1->isVisibleTo(form_.get()));
    if (!form_->LastList()) {
      form_->SpeedButton1Click();
      QVERIFY(!FileExists(work_ / "sample.xml"));
    }
    PlayLongA("cake");
    form_->SpeedButton1->click();
    const std::string xml = ReadFile(work_ / "sample.xml");
    for (const char* word : {"cake", "gate", "late"}) {
      const std::string name = std::string("<key>Name</key><string>") + word + "</string>";
      QVERIFY2(xml.find(name) != std::string::npos, word);
      const std::string location =
          "<string>file://localhost" + install_.path() + "/Sounds/Samples/" + word + ".wav";
      QVERIFY2(xml.find(location) != std::string::npos, word);
    }
    QVERIFY(xml.find("<key>2</key>") != std::string::npos);
    QCOMPARE(messages_, QStringList());
  }

  void theListMenuExportsWhereTheLearnerSays() {
    TWordsListBox* list = form_->m_lwb_selected_words;
    std::unique_ptr<QMenu> menu(list->BuildMenu());
    QAction* item = menu->actions().last();
    QCOMPARE(item->text(), QStringLiteral("Export as Playlist..."));
    const QString target = QString::fromStdString(work_ / "mine.xml");
    QString offered;
    save_as_ = [&](const QString& path) {
      offered = path;
      return target;
    };
    item->trigger();
    QCOMPARE(offered, QString::fromStdString(install_ / "Ann/sample.xml"));
    const std::string xml = ReadFile(work_ / "mine.xml");
    QVERIFY(xml.find("<string>cat</string>") != std::string::npos);
    QVERIFY(xml.find("<string>dog</string>") != std::string::npos);
    QCOMPARE(messages_,
             QStringList{QStringLiteral("Information: \nThe playlist has been saved to ") + target});
    // Cancelled: nothing.
    std::filesystem::remove(work_ / "mine.xml");
    messages_.clear();
    save_as_ = [](const QString&) { return QString(); };
    item->trigger();
    QVERIFY(!FileExists(work_ / "mine.xml"));
    QCOMPARE(messages_, QStringList());
    // A file that cannot be written is reported, and no file is left.
    QVERIFY(!form_->ExportPlaylist(list, work_ / "missing/sample.xml"));
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().startsWith(QStringLiteral("Error: \n\nThe playlist cannot be saved to ")));
    QVERIFY(!DirectoryExists(work_ / "missing"));
  }
};

QTEST_MAIN(MistakesEditorTest)
#include "mistakes_editor_test.moc"
