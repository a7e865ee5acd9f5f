// The "Mistakes Editor" tab: the record of the word shown in seven check boxes
// and a comment, kept per role (student or teacher) in the table and the role's
// file; the digit keys of the word lists; records a teacher sends.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "app/main_form.h"
#include "records/mistake_file.h"
#include "records/mistake_record.h"
#include "ui/message_dialog.h"
#include "wordlists/word_entry.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

const char* const kMistakeCaptions[kMistakeKinds] = {"&1. Vowels",
                                                     "&2. Consonants",
                                                     "&3. Endings with Voice/Voiceless",
                                                     "&4. Adding Extra Sounds",
                                                     "&5. Missing Sounds",
                                                     "&6. Wrong Stress",
                                                     "&7. I don't Know"};

// Hands a widget's events to a function first; true consumes the event. Its
// owner is not the widget, so that it can be gone before the widgets are.
class EventTap : public QObject {
 public:
  EventTap(QObject* owner, QObject* watched, std::function<bool(QEvent*)> handler)
      : QObject(owner), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

// The kind of mistake a key press names: 1 to 7 on the main keyboard or the
// keypad, without other modifiers; 0 for any other key.
int MistakeDigit(const QKeyEvent* key) {
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  return key->key() >= Qt::Key_1 && key->key() <= Qt::Key_7 ? key->key() - Qt::Key_0 : 0;
}

}  // namespace

// ---- layout and wiring -----------------------------------------------------------------

QWidget* TMainForm::BuildMistakesTab(QWidget* parent) {
  m_ts_mistakes = new QWidget(parent);
  m_ts_mistakes->setObjectName(QStringLiteral("m_ts_mistakes"));
  auto* layout = new QVBoxLayout(m_ts_mistakes);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(1);

  auto* top = new QHBoxLayout;
  m_cb_mistake = new QComboBox(m_ts_mistakes);
  m_cb_mistake->setObjectName(QStringLiteral("m_cb_mistake"));
  m_cb_mistake->addItems({QStringLiteral("Student"), QStringLiteral("Teacher")});
  m_cb_edit_mistakes = new QCheckBox(QStringLiteral("Edit Mistakes"), m_ts_mistakes);
  m_cb_edit_mistakes->setObjectName(QStringLiteral("m_cb_edit_mistakes"));
  top->addWidget(m_cb_mistake, 1);
  top->addWidget(m_cb_edit_mistakes);
  layout->addLayout(top);

  m_pl_mistakes = new QWidget(m_ts_mistakes);
  m_pl_mistakes->setObjectName(QStringLiteral("m_pl_mistakes"));
  auto* panel = new QVBoxLayout(m_pl_mistakes);
  panel->setContentsMargins(0, 2, 0, 0);
  panel->setSpacing(1);
  for (int i = 0; i < kMistakeKinds; ++i) {
    // The caption's "&" makes Alt + the digit the box's accelerator.
    auto* box = new QCheckBox(QString::fromLatin1(kMistakeCaptions[i]), m_pl_mistakes);
    box->setObjectName(QStringLiteral("m_cb_mistake_%1").arg(i + 1));
    m_mistake_boxes[static_cast<size_t>(i)] = box;
    panel->addWidget(box);
  }
  panel->addWidget(new QLabel(QStringLiteral("Comments:"), m_pl_mistakes));
  m_mm_mistake = new QPlainTextEdit(m_pl_mistakes);
  m_mm_mistake->setObjectName(QStringLiteral("m_mm_mistake"));
  m_mm_mistake->setTabChangesFocus(true);
  panel->addWidget(m_mm_mistake, 1);
  m_pl_mistakes->setEnabled(false);
  layout->addWidget(m_pl_mistakes, 1);
  return m_ts_mistakes;
}

void TMainForm::ConnectMistakesAndExport() {
  mistakes_taps_ = std::make_unique<QObject>();
  connect(m_cb_edit_mistakes, &QCheckBox::clicked, this, &TMainForm::m_cb_edit_mistakesClick);
  for (QCheckBox* box : m_mistake_boxes)
    connect(box, &QCheckBox::clicked, this, &TMainForm::m_cb_mistakesClick);
  connect(m_cb_mistake, &QComboBox::currentIndexChanged, this, &TMainForm::m_cb_mistakeChange);
  new EventTap(mistakes_taps_.get(), m_mm_mistake, [this](QEvent* e) {
    if (!m_cb_edit_mistakes->isChecked()) return false;
    if (e->type() == QEvent::FocusOut) {
      // Only an edit is stored: leaving the memo (or the window) alone changes nothing.
      if (m_mm_mistake->document()->isModified()) SaveMistakes();
    } else if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) SaveMistakes();  // the line break still follows
    }
    return false;
  });
  // The digit keys of the learning list and the search results; any key let go
  // in the search results brings its item's record and learning-list entry along.
  for (TWordsListBox* list : {m_lwb_selected_words, m_lwb_all_words}) {
    new EventTap(mistakes_taps_.get(), list, [this, list](QEvent* e) {
      if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
      if (!m_cb_edit_mistakes->isChecked()) return false;
      auto* key = static_cast<QKeyEvent*>(e);
      if (e->type() == QEvent::KeyRelease) {
        if (list == m_lwb_all_words && !key->isAutoRepeat()) OnSearchResultKeyUp();
        return false;
      }
      const int digit = MistakeDigit(key);
      if (digit == 0) return false;
      // A key held down inverts its kind once, not with every repeat.
      return key->isAutoRepeat() || OnMistakeDigitKey(list, digit);
    });
  }

  ConnectPlaylistExport();
}

// ---- the role's table and file -------------------------------------------------------------

void TMainForm::ReadStudentMistakes() { ReadRoleMistakes(false); }

void TMainForm::ReadRoleMistakes(bool teacher) {
  const std::string path = MistakeFilePath(paths_.DataFolder(), m_user_name,
                                           teacher ? MistakeRole::kTeacher : MistakeRole::kStudent);
  mistakes_status_ = ReadMistakeFile(path, m_student_mistakes) ? ReadStatus::kRead : FailedReadStatus(path);
  if (mistakes_status_ == ReadStatus::kUnreadable) ReportMistakesFile(path, true);
}

void TMainForm::ReportMistakesFile(const std::string& path, bool unreadable) {
  if (!mistakes_reported_.insert(path).second) return;
  const QString text = unreadable
                           ? QStringLiteral("\n\nThe mistakes file ") + Q(path) +
                                 QStringLiteral(
                                     " cannot be read. Sonorith leaves it as it is and keeps your changes "
                                     "until the program ends; please check that you may read it.")
                           : QStringLiteral("\n\nThe mistakes file ") + Q(path) +
                                 QStringLiteral(
                                     " cannot be written. Sonorith keeps your changes until the program "
                                     "ends; please check that you may write into its folder.");
  QTimer::singleShot(0, this, [this, text] { ShowMessageDialog(this, QStringLiteral("Warning"), text); });
}

void TMainForm::m_cb_mistakeChange() {
  m_student_mistakes.clear();
  const QString role = m_cb_mistake->currentText();
  if (role == QLatin1String("Student") || role == QLatin1String("Teacher"))
    ReadRoleMistakes(role == QLatin1String("Teacher"));
  ShowWordMistakes(nullptr, current_word_);
}

// ---- showing and storing a record ---------------------------------------------------------------

void TMainForm::ShowWordMistakes(TWordsListBox* list, const std::string& word) {
  if (list && list == m_lwb_all_words) SelectOnlyInLearningList(word + ".wav");
  LoadMistakeControls(word);
}

void TMainForm::SelectOnlyInLearningList(const std::string& item) {
  const std::vector<std::string> items = m_lwb_selected_words->Items();
  int index = -1;
  for (size_t i = 0; i < items.size() && index < 0; ++i)
    if (items[i] == item) index = static_cast<int>(i);
  m_lwb_selected_words->SetSelectedIndex(index);
}

void TMainForm::LoadMistakeControls(const std::string& word) {
  struct Display {
    bool& flag;
    explicit Display(bool& f) : flag(f) { flag = true; }
    ~Display() { flag = false; }
  } display(displaying_mistakes_);
  mistakes_shown_ = true;
  if (word.empty()) {
    mistakes_word_.clear();
    for (QCheckBox* box : m_mistake_boxes) box->setEnabled(false);
    m_mm_mistake->clear();
    m_mm_mistake->document()->setModified(false);
    return;
  }
  mistakes_word_ = MistakeWordOf(word);
  auto found = m_student_mistakes.find(mistakes_word_);
  std::string comment;
  if (found == m_student_mistakes.end()) {
    mistake_flags_ = {};
  } else {
    const std::string& record = found->second;
    if (m_cb_mistake->currentText() == QLatin1String("Teacher"))
      MirrorCommand(TeacherMistakesCommand(mistakes_word_, record));
    mistake_flags_ = ReadMistakeFlags(record);
    comment = ReadMistakeComment(record);
  }
  m_mm_mistake->setPlainText(Q(comment));
  m_mm_mistake->document()->setModified(false);
  // Showing a record changes the boxes without clicking them: nothing is saved.
  for (size_t i = 0; i < m_mistake_boxes.size(); ++i) {
    m_mistake_boxes[i]->setEnabled(true);
    m_mistake_boxes[i]->setChecked(mistake_flags_[i]);
  }
}

void TMainForm::SaveMistakes() {
  // The record goes to the word the editor shows, which is the current word
  // unless a list's digit key showed another; before any word was shown, to the
  // current word.
  const std::string word = mistakes_shown_ ? mistakes_word_ : MistakeWordOf(current_word_);
  if (word.empty()) return;
  for (size_t i = 0; i < m_mistake_boxes.size(); ++i) mistake_flags_[i] = m_mistake_boxes[i]->isChecked();
  const std::string record = BuildMistakeRecord(mistake_flags_, MemoLines(S(m_mm_mistake->toPlainText())));
  m_student_mistakes[word] = record;
  m_mm_mistake->document()->setModified(false);

  const QString role = m_cb_mistake->currentText();
  const bool teacher = role == QLatin1String("Teacher");
  if (!teacher && role != QLatin1String("Student")) return;
  if (teacher && !displaying_mistakes_) MirrorCommand(TeacherMistakesCommand(word, record));
  if (m_user_name.empty()) return;
  const std::string path = MistakeFilePath(paths_.DataFolder(), m_user_name,
                                           teacher ? MistakeRole::kTeacher : MistakeRole::kStudent);
  // A file that is there but could not be read is not replaced by what little the table holds.
  if (mistakes_status_ == ReadStatus::kUnreadable) {
    ReportMistakesFile(path, true);
    return;
  }
  if (!SaveMistakeFile(path, m_student_mistakes)) ReportMistakesFile(path, false);
}

void TMainForm::m_cb_edit_mistakesClick() { m_pl_mistakes->setEnabled(m_cb_edit_mistakes->isChecked()); }

void TMainForm::m_cb_mistakesClick() {
  if (m_cb_edit_mistakes->isChecked()) SaveMistakes();
}

// ---- keys and the teacher's records ----------------------------------------------------------

bool TMainForm::OnMistakeDigitKey(TWordsListBox* list, int digit) {
  if (!list || digit < 1 || digit > kMistakeKinds || !m_cb_edit_mistakes->isChecked()) return false;
  const std::string item =
      list == m_lwb_all_words ? list->ItemText(list->SelectedIndex()) : list->SelectedText();
  if (item.empty()) return false;
  if (list == m_lwb_all_words) {
    // The result is selected alone in the learning list, and its record is shown.
    SelectOnlyInLearningList(item);
    LoadMistakeControls(item);
  } else {
    // Lesson lists show entries ("[a]cake_c[a]ke.wav-"); the learner's lists show file names.
    ShowWordMistakes(list, HasRole(list, kLessonList) ? PlainWordOfEntry(item) : item);
  }
  if (mistakes_word_.empty()) return false;
  const size_t kind = static_cast<size_t>(digit - 1);
  mistake_flags_[kind] = !mistake_flags_[kind];
  m_mistake_boxes[kind]->setChecked(mistake_flags_[kind]);
  SaveMistakes();
  return true;
}

void TMainForm::OnSearchResultKeyUp() {
  const std::string item = m_lwb_all_words->ItemText(m_lwb_all_words->SelectedIndex());
  SelectOnlyInLearningList(item);
  if (!item.empty() && m_lwb_selected_words->SelectedText() == item)
    ShowWordMistakes(m_lwb_selected_words, item);
}

void TMainForm::ApplyTeacherMistakes(const std::string& word, const std::string& mistake_text) {
  if (word.empty()) return;  // a record of no word has nowhere to go
  current_word_ = word;
  m_pl_current_word->setText(Q(word));
  if (m_pc_extras->currentWidget() != m_ts_mistakes) m_pc_extras->setCurrentWidget(m_ts_mistakes);
  {
    QSignalBlocker quiet(m_cb_mistake);
    m_cb_mistake->setCurrentIndex(1);
  }
  m_cb_mistakeChange();
  m_student_mistakes[MistakeWordOf(word)] = mistake_text;
  UpdateLearningStatus();
  LoadMistakeControls(current_word_);
  SaveMistakes();
}

}  // namespace sonorith
