// The learning list and the review list: adding and removing words, listing
// both lists by date range or review schedule, their buttons and keys, the
// learning status of the current word, word-list files and the reading notes.
//
// Listing the learner's folder, and copying or deleting several recordings, run
// on the records queue off the window's thread; what follows a listing runs when
// it has finished.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>

#include "app/background_queue.h"
#include "app/event_hook.h"
#include "app/main_form.h"
#include "records/external_editor.h"
#include "records/find_search.h"
#include "records/review_schedule.h"
#include "records/word_list_file.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Packs the picker's year, month and day into the DateTime form that the word lists' SetDates
// takes, so the date pickers and the lists compare whole days.
DateTime DateOf(const QDate& date) { return EncodeDate(date.year(), date.month(), date.day()); }

// An unset variable comes back as an empty string rather than a null pointer, so the editor lookup
// always gets two strings to choose between.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsKeyPress(QEvent* event) { return event->type() == QEvent::KeyPress; }

}  // namespace

// ---- set-up ----------------------------------------------------------------------

void TMainForm::ConnectLearnerRecords() {
  // The queue is created here, and RefreshLearningLists checks it for null, so a refresh asked for
  // before this call skips the listing and only runs its follow-up.
  records_jobs_ = std::make_unique<BackgroundQueue>();
  // The review list is given its list type before any listing fills it.
  m_lwb_review_words->SetListByType(kListForReview);

  // Adding and removing the current word.
  for (QToolButton* add : {m_sb_add_the_word, m_sb_add_the_word_2, m_sb_add_the_word_3})
    connect(add, &QToolButton::clicked, this, [this] { m_sb_add_the_wordClick(); });
  // Only two of the three word panes have a remove button, while all three have an add button.
  for (QToolButton* remove : {m_sb_remove_the_word, m_sb_remove_the_word_3})
    connect(remove, &QToolButton::clicked, this, &TMainForm::m_sb_remove_the_wordClick);

  // The learning list and the review list.
  connect(m_lwb_selected_words, &TWordsListBox::itemDoubleClicked, this, &TMainForm::SelectedWordsDblClick);
  connect(m_sb_delete_selected_words, &QToolButton::clicked, this, &TMainForm::DeleteSelectedWordsOnClick);
  connect(m_btn_play_2, &QToolButton::clicked, this, &TMainForm::Play2Click);
  connect(m_btn_stop_2, &QToolButton::clicked, this, &TMainForm::Stop2Click);
  connect(m_btn_play_3, &QToolButton::clicked, this, &TMainForm::Play3Click);
  connect(m_btn_stop_3, &QToolButton::clicked, this, &TMainForm::Stop3Click);
  // Both lists share one key handler and pass themselves in, because some keys, such as Left, act
  // only on the learning list.
  for (TWordsListBox* list : {m_lwb_selected_words, m_lwb_review_words}) {
    // The hook returns the handler's answer, so the keys the handler claims (true) are kept from
    // the list's own key handling.
    EventHook::Install(list, [this, list](QEvent* e) {
      if (!IsKeyPress(e)) return false;
      auto* key = static_cast<QKeyEvent*>(e);
      return m_lwb_selected_wordsKeyDown(list, key->key(), key->modifiers());
    });
  }

  // Date ranges.
  connect(m_cb_date_range, &QComboBox::currentIndexChanged, this, &TMainForm::m_cb_date_rangeChange);
  connect(m_rb_date_range, &QRadioButton::clicked, this, &TMainForm::m_rb_date_rangeClick);
  connect(m_cb_review_words, &QComboBox::currentIndexChanged, this, &TMainForm::m_cb_review_wordsChange);
  connect(m_rd_specific_dates, &QRadioButton::clicked, this, &TMainForm::m_rd_specific_datesClick);
  // A new start date also moves the end date; see m_start_dateChange.
  connect(m_start_date, &QDateEdit::dateChanged, this, &TMainForm::m_start_dateChange);
  // The end picker acts when the learner has chosen: its calendar closed, or the field left.
  connect(m_end_date, &QDateEdit::editingFinished, this, &TMainForm::m_end_dateCloseUp);
  // The three end-date signals call the same handler, so a single choice can run it more than
  // once, each time with the same dates.
  connect(m_end_date->calendarWidget(), &QCalendarWidget::clicked, this, &TMainForm::m_end_dateCloseUp);
  connect(m_end_date->calendarWidget(), &QCalendarWidget::activated, this, &TMainForm::m_end_dateCloseUp);

  // Word-list files.
  connect(m_btn_save_sound_names, &QPushButton::clicked, this, &TMainForm::m_btn_save_sound_namesClick);
  connect(m_btn_edit_learning_list, &QPushButton::clicked, this, &TMainForm::m_btn_edit_learning_listClick);

  // Reading notes, shown with the study and video tabs.
  connect(m_date_reading_note, &QDateEdit::dateChanged, this, &TMainForm::m_date_reading_noteChange);
  connect(m_sb_pre_date, &QToolButton::clicked, this, &TMainForm::m_sb_pre_dateClick);
  connect(m_sb_nxt_date, &QToolButton::clicked, this, &TMainForm::m_sb_nxt_dateClick);
  // Losing focus saves the note, and returning false lets the memo still handle its own focus
  // change.
  EventHook::Install(m_memo_reading, [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) m_memo_readingExit();
    return false;
  });
  // The reading-note pane is shown only on the study and video tabs, and is re-checked each time
  // the tab changes.
  connect(m_pg_web_browsers, &QTabWidget::currentChanged, this, [this] {
    QWidget* tab = m_pg_web_browsers->currentWidget();
    m_pl_reading_note->setVisible(tab == m_tb_study_English_online || tab == m_ts_studying_video);
  });

  // The Find page.
  connect(m_sb_search_by_pattern, &QToolButton::clicked, this, [this] { OnSearchWordsClick(); });
  // Return or Enter in the pattern box runs the same search as the search button.
  EventHook::Install(m_ed_words_pattern, [this](QEvent* e) {
    if (!IsKeyPress(e)) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    OnSearchWordsClick();
    return true;  // swallowed: no beep, no character
  });
  connect(m_lwb_all_words, &TWordsListBox::itemDoubleClicked, this, &TMainForm::AllWordDblClick);
  EventHook::Install(m_lwb_all_words, [this](QEvent* e) {
    if (!IsKeyPress(e)) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    return m_lwb_all_wordsKeyDown(key->key(), key->modifiers());
  });
  connect(m_btn_play_1, &QToolButton::clicked, this, &TMainForm::Play1Click);
  connect(m_btn_stop_1, &QToolButton::clicked, this, &TMainForm::Stop1Click);
  connect(m_sb_copy_files, &QToolButton::clicked, this, &TMainForm::CopyFileOnClick);
  connect(m_sb_compare_words, &QToolButton::clicked, this, &TMainForm::CompareWordsOnClick);
  // The word box is hooked for both key press and key release, so that Enter and the other keys
  // can act at different moments.
  EventHook::Install(m_ed_word, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter says the word as it goes down (and is swallowed); other keys look it up as they come up.
    if (enter && e->type() == QEvent::KeyPress) m_ed_wordKeyUp(key);
    if (!enter && e->type() == QEvent::KeyRelease) m_ed_wordKeyUp(key);
    return enter;
  });
  // Both say buttons and the Sayit1 menu action call the same handler with no follow-up.
  for (QToolButton* say : {m_sb_say_the_word, SpeedButton4})
    connect(say, &QToolButton::clicked, this, [this] { m_sb_say_the_wordClick(); });
  connect(Sayit1, &QAction::triggered, this, [this] { m_sb_say_the_wordClick(); });
  connect(Sayitandaddit1, &QAction::triggered, this, &TMainForm::Sayitandaddit1Click);
}

// The notes folder is set before the first note is opened, because OpenReadingNote reads from it.
void TMainForm::StartLearnerRecords() {
  reading_notes_.SetUserDirectory(UserDirectory());
  OpenReadingNote();
  // The review list starts on the words due today, and its selector says so.
  {
    // The blocker stops m_cb_review_wordsChange from running its own refresh while the selector is
    // set; the list type and a single refresh follow by hand.
    QSignalBlocker quiet(m_cb_review_words);
    m_cb_review_words->setCurrentIndex(m_cb_review_words->findText(QString::fromLatin1(kReviewLabel)));
  }
  m_lwb_review_words->SetListByType(kListForReview);
  RefreshLearningLists();
}

// Blocks until every queued records job and its follow-up have finished.
void TMainForm::WaitForLearnerRecords() { records_jobs_->WaitUntilIdle(); }

// The learner's folder of recorded words is the Sounds folder under the user's directory.
std::string TMainForm::LearningDirectory() const { return JoinPath(UserDirectory(), "Sounds"); }

// The stored word and the label change together; other code reads either one.
void TMainForm::SetCurrentWord(const std::string& word) {
  current_word_ = word;
  m_pl_current_word->setText(Q(word));
}

// The study pane's media player plays on after "Say it" when its auto-resume
// box is ticked.
void TMainForm::ResumeStudyPlayer() { ResumeStudyPlayerAfterLookUp(); }

// ---- adding, removing, refreshing ------------------------------------------------

bool TMainForm::AddWordFileToLearningList(const std::string& name) {
  // The member only adds the current SoundSearch, which holds the learning folder among the places
  // to look.
  return sonorith::AddWordFileToLearningList(name, CurrentSoundSearch());
}

// The list entry is the word plus ".wav", so "cat" is added as "cat.wav". The lists are refreshed
// whether or not the add worked, and then runs only after that listing is done.
void TMainForm::m_sb_add_the_wordClick(std::function<void()> then) {
  if (AddWordFileToLearningList(current_word_ + ".wav"))
    UpdateLearningStatus();
  else
    ShowMessageDialog(this, "Error", NotAddedMessage(S(m_ed_word->text())));
  RefreshLearningLists(std::move(then));
}

// The file name comes from the label, not from current_word_. RefreshLearningLists calls
// UpdateLearningStatus again after the removal, so the buttons end up showing the new state.
void TMainForm::m_sb_remove_the_wordClick() {
  UpdateLearningStatus();
  RemoveWordFromLearningList(S(m_pl_current_word->text()) + ".wav", LearningDirectory());
  RefreshLearningLists();
}

// The status is updated at once. The lists fill later on the queue, and then runs after they are
// filled; with no user or no queue, then runs straight away.
void TMainForm::RefreshLearningLists(std::function<void()> then) {
  UpdateLearningStatus();
  if (m_user_name.empty() || !records_jobs_) {
    if (then) then();
    return;
  }
  // Only the learning folder is listed; playing finds the installation's sounds too.
  const std::vector<std::string> directories{LearningDirectory(), JoinPath(m_exe_directory, "Sounds")};
  // Plain list pointers are copied into the job, which does not capture this.
  TWordsListBox* learning = m_lwb_selected_words;
  TWordsListBox* review = m_lwb_review_words;
  for (TWordsListBox* list : {learning, review}) {
    list->SetSoundsDirectories(directories);
    list->SetHighlightSearchPattern(false);
  }
  // The learning list's selection is cleared before it is filled again.
  learning->SetSelectedIndex(-1);
  const std::string pattern = S(m_ed_words_pattern->text());
  // An empty pattern lists every .wav file; otherwise SearchMask builds the mask. The review list
  // ignores the pattern and always uses "*.wav".
  const std::string mask = pattern.empty() ? std::string("*.wav") : SearchMask(pattern);
  // The first function runs on the records queue; the second runs once it has finished.
  records_jobs_->Run(
      [learning, review, mask, directories] {
        // One reading of the folder, with the files' dates, serves both lists.
        const auto listings = WordList::ReadListedDirectories(directories, "*.wav", true);
        learning->ListDirectoryWordsFrom(mask, listings);
        review->ListDirectoryWordsFrom("*.wav", listings);
      },
      [this, then = std::move(then)] {
        // Playing the review list is possible only once the new listing has put at least one word
        // in it.
        m_btn_play_3->setEnabled(m_lwb_review_words->ItemCount() > 0);
        if (then) then();
      });
}

// The word box is set only when its text differs from the current word.
void TMainForm::UpdateLearningStatus() {
  if (m_ed_word->text() != Q(current_word_)) m_ed_word->setText(Q(current_word_));
  m_st_phonetic_alphabet->clear();
  if (!m_ed_word->text().isEmpty()) {
    // The checkbox picks the APA or the IPA map. The map is searched by the label text, while the
    // status below uses current_word_.
    const TranscriptionMap& map = m_cb_APA->isChecked() ? m_apa_map : m_ipa_map;
    auto found = map.find(S(m_pl_current_word->text()));
    if (found != map.end()) m_st_phonetic_alphabet->setText(Q(found->second));
  }
  // With no current word there is nothing to add or remove.
  const LearningStatus status = current_word_.empty()
                                    ? LearningStatus::kNoSoundFile
                                    : GetLearningStatus(current_word_, CurrentSoundSearch());
  m_lbl_add_info->setText(current_word_.empty() ? QString()
                                                : QString::fromLatin1(LearningStatusText(status)));
  // Remove is enabled only for kInList and add only for kNotInList; any other status, including an
  // empty word, disables both.
  for (QToolButton* remove : {m_sb_remove_the_word, m_sb_remove_the_word_3})
    remove->setEnabled(status == LearningStatus::kInList);
  for (QToolButton* add : {m_sb_add_the_word, m_sb_add_the_word_2, m_sb_add_the_word_3})
    add->setEnabled(status == LearningStatus::kNotInList);
}

// ---- the learning list ---------------------------------------------------------

// A click in one of the learner's lists.
void TMainForm::LearnerListClick(TWordsListBox* list) {
  // A click in any other list is ignored.
  if (list == m_lwb_all_words)
    AllWordOnClick();
  else if (list == m_lwb_selected_words)
    SelectedWordsClick();
  else if (list == m_lwb_review_words)
    m_lwb_review_wordsClick();
}

void TMainForm::SelectedWordsClick() {
  // Unless the list's play type is 1, any sound and any list play are stopped before the clicked
  // word is played.
  if (m_lwb_selected_words->GetPlayType() != 1) {
    m_sb_stop_playing_soundsClick();
    Stop2Click();
  }
  // last_list_ records which list the learner last clicked.
  last_list_ = m_lwb_selected_words;
  m_sb_delete_selected_words->setEnabled(true);
  PlayWord(m_lwb_selected_words);  // which stays silent while the list is muted
}

// A double-click removes the selected word or words at once.
void TMainForm::SelectedWordsDblClick() {
  m_sb_delete_selected_words->setEnabled(true);
  DeleteSelectedWordsOnClick();
}

// While the list plays through its words, only the highlighted item is removed, and an empty item
// is skipped; otherwise every selected item is removed. The removals run on the queue and are
// followed by a refresh.
void TMainForm::DeleteSelectedWordsOnClick() {
  TWordsListBox* list = m_lwb_selected_words;
  std::vector<std::string> names;
  if (list->IsPlayingWords()) {
    const std::string item = list->ItemText(list->SelectedIndex());
    if (!item.empty()) names.push_back(item);
  } else {
    for (int index : list->SelectedIndexes()) names.push_back(list->ItemText(index));
  }
  const std::string folder = LearningDirectory();
  records_jobs_->Run(
      [names, folder] {
        for (const auto& name : names) RemoveWordFromLearningList(name, folder);
      },
      [this] { RefreshLearningLists(); });
}

// Delete stays enabled during play so that the word being played can be removed.
void TMainForm::Play2Click() {
  StartListPlay(m_lwb_selected_words, m_btn_play_2, m_btn_stop_2);
  m_sb_delete_selected_words->setEnabled(true);
}

void TMainForm::Stop2Click() { StopListPlay(m_lwb_selected_words, m_btn_play_2, m_btn_stop_2); }

// ---- the review list -------------------------------------------------------------

void TMainForm::m_lwb_review_wordsClick() {
  if (m_lwb_review_words->GetPlayType() != 1) {
    m_sb_stop_playing_soundsClick();
    Stop3Click();
  }
  PlayWord(m_lwb_review_words);
  last_list_ = m_lwb_review_words;
  m_sb_remove_the_word_3->setEnabled(true);
}

// With an empty review list nothing happens and the buttons keep their state.
void TMainForm::Play3Click() {
  if (m_lwb_review_words->ItemCount() == 0) return;
  StartListPlay(m_lwb_review_words, m_btn_play_3, m_btn_stop_3);
}

void TMainForm::Stop3Click() { StopListPlay(m_lwb_review_words, m_btn_play_3, m_btn_stop_3); }

// The stop button takes the place of the play button, and play starts from the first word, index
// 0.
void TMainForm::StartListPlay(TWordsListBox* list, QWidget* play, QWidget* stop) {
  play->hide();
  stop->show();
  list->StartPlayingWords(0);
}

void TMainForm::StopListPlay(TWordsListBox* list, QWidget* play, QWidget* stop) {
  stop->hide();
  play->show();
  list->StopPlayingWords();
}

// ---- keys ------------------------------------------------------------------------

bool TMainForm::m_lwb_selected_wordsKeyDown(TWordsListBox* list, int key, Qt::KeyboardModifiers modifiers) {
  // Only Ctrl matters among the modifiers here, and only for the Left key.
  const bool ctrl = modifiers & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_Left: {
      // Left without Ctrl removes the selected word from the learning list only; other lists, and
      // Ctrl+Left, are left to the list.
      if (list != m_lwb_selected_words || ctrl) return false;
      const int index = list->SelectedIndex();
      const std::string item = list->ItemText(index);
      const std::string folder = LearningDirectory();
      records_jobs_->Run([item, folder] { RemoveWordFromLearningList(item, folder); },
                         [this, list, index] {
                           // After the refresh the selection moves one row up, so removing index 3
                           // selects index 2. Removing index 0 gives -1, the value the refresh
                           // uses to clear the selection.
                           RefreshLearningLists([list, index] { list->SetSelectedIndex(index - 1); });
                         });
      return true;
    }
    // Enter is claimed even when muting or an empty selection means that nothing is played.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!m_cb_mute_sounds->isChecked() && !list->SelectedText().empty())
        list->PlayWord(list->SelectedText(), true);
      return true;
    case Qt::Key_F6:
      // F6 restarts list play from index 1.
      list->RestartPlayingWords(1);
      return true;
    case Qt::Key_Escape:
      m_sb_stop_playing_soundsClick();
      return true;
    default:
      // Returning false leaves the key to the list's own handling.
      return false;
  }
}

// Right or Ctrl+Insert adds the selected word, and Left removes it; Ctrl+Right and Ctrl+Left do
// neither.
bool TMainForm::m_lwb_all_wordsKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  TWordsListBox* list = m_lwb_all_words;
  const bool add = (key == Qt::Key_Right && !ctrl) || (key == Qt::Key_Insert && ctrl);
  const bool remove = key == Qt::Key_Left && !ctrl;
  if (add || remove) {
    const std::string item = list->ItemText(list->SelectedIndex());
    // The item and the search places are copied when the key is pressed, so later changes do not
    // affect the queued job.
    const SoundSearch where = CurrentSoundSearch();
    records_jobs_->Run(
        [item, where, add] {
          if (item.empty()) return;
          if (add)
            sonorith::AddWordFileToLearningList(item, where);
          else
            RemoveWordFromLearningList(item, where.learning_dir);
        },
        [this] { RefreshLearningLists([this] { UpdateLearningStatus(); }); });
    return true;
  }
  // Other keys go to the shared handler with this list, where the Left case's list check fails and
  // returns false.
  return m_lwb_selected_wordsKeyDown(list, key, modifiers);
}

// ---- date ranges -------------------------------------------------------------------

void TMainForm::ApplyDateRangeLabel(TWordsListBox* list, const QString& label) {
  // The label and today's date give the list mode; the dates change only when the choice has a
  // range, and otherwise the last dates stay.
  const DateRangeChoice choice = DateRangeOfLabel(S(label), TodayDateTime());
  list->SetListByType(choice.mode);
  if (choice.has_range) list->SetDates(choice.start, choice.end);
}

void TMainForm::m_cb_date_rangeChange() {
  // Choosing a range resets the pattern to "*" and switches to the range radio button, and then
  // applies it as a click would.
  m_ed_words_pattern->setText(QStringLiteral("*"));
  m_rb_date_range->setChecked(true);
  m_rb_date_rangeClick();
}

void TMainForm::m_rb_date_rangeClick() {
  ApplyDateRangeLabel(m_lwb_selected_words, m_cb_date_range->currentText());
  RefreshLearningLists();
}

void TMainForm::m_cb_review_wordsChange() {
  ApplyDateRangeLabel(m_lwb_review_words, m_cb_review_words->currentText());
  RefreshLearningLists();
}

// An end date on or before the start is moved to the start; for example, a start of the 10th and
// an end of the 8th become the 10th to the 10th. The end picker's dateChanged is not connected, so
// setting it here runs no handler.
void TMainForm::m_rd_specific_datesClick() {
  m_lwb_selected_words->SetListByType(kListDateRange);
  if (m_end_date->date() <= m_start_date->date()) m_end_date->setDate(m_start_date->date());
  m_lwb_selected_words->SetDates(DateOf(m_start_date->date()), DateOf(m_end_date->date()));
  RefreshLearningLists();
}

// Any new start date gives a one-day range. The dates are always stored, but the lists are
// refreshed only while specific dates are chosen.
void TMainForm::m_start_dateChange() {
  m_end_date->setDate(m_start_date->date());
  m_lwb_selected_words->SetDates(DateOf(m_start_date->date()), DateOf(m_end_date->date()));
  if (m_rd_specific_dates->isChecked()) RefreshLearningLists();
}

void TMainForm::m_end_dateCloseUp() {
  // An end date on or before the start is set back to the start, and nothing else is done.
  if (m_end_date->date() <= m_start_date->date()) {
    m_end_date->setDate(m_start_date->date());
    return;
  }
  m_lwb_selected_words->SetDates(DateOf(m_start_date->date()), DateOf(m_end_date->date()));
  if (m_rd_specific_dates->isChecked()) RefreshLearningLists();
}

// ---- word-list files ---------------------------------------------------------------

void TMainForm::m_btn_save_sound_namesClick() {
  FileDialogRequest request;
  request.save = true;
  request.caption = QStringLiteral("Export Learning List");
  request.directory = Q(WordListFolder());
  request.file_name = Q(DefaultWordListFileName(m_user_name));
  request.filter = QStringLiteral("Word List (*.lst)");
  request.default_suffix = QStringLiteral("lst");
  // An empty path means the dialog was cancelled.
  const QString path = PickFile(this, request);
  if (path.isEmpty()) return;
  // The file receives the learning list's items as they are listed now, with the current date
  // range and pattern.
  if (SaveWordListFile(S(path), m_lwb_selected_words->Items()))
    ShowMessageDialog(this, QStringLiteral("Information"),
                      QStringLiteral("\nThe word list has been saved to ") + path);
  else
    ShowMessageDialog(this, QStringLiteral("Error"),
                      QStringLiteral("\nThe word list could not be saved to ") + path +
                          QStringLiteral(". Please choose a folder you may write to."));
}

void TMainForm::m_btn_edit_learning_listClick() {
  FileDialogRequest request;
  request.caption = QStringLiteral("Edit Learning List");
  request.directory = Q(WordListFolder());
  request.file_name = Q(DefaultWordListFileName(m_user_name));
  request.filter = QStringLiteral("Word List (*.lst)");
  request.default_suffix = QStringLiteral("lst");
  const QString path = PickFile(this, request);
  if (path.isEmpty()) return;
  // Both variables are passed along, as empty strings when unset, and ExternalEditorCommand picks
  // the command from them and the path.
  const std::vector<std::string> command =
      ExternalEditorCommand(S(path), EnvironmentValue("VISUAL"), EnvironmentValue("EDITOR"));
  QStringList arguments;
  // The first element is the program and the rest are its arguments.
  for (size_t i = 1; i < command.size(); ++i) arguments << Q(command[i]);
  // startDetached does not wait for the editor, so only a failure to start it is reported.
  if (!QProcess::startDetached(Q(command[0]), arguments))
    ShowMessageDialog(this, QStringLiteral("Error"),
                      QStringLiteral("\nNo text editor could be started for ") + path +
                          QStringLiteral(". Set VISUAL or EDITOR to your editor's command."));
}

// ---- reading notes -------------------------------------------------------------------

void TMainForm::OpenReadingNote() {
  const QDate day = m_date_reading_note->date();
  ReadingNote note = reading_notes_.Open(day.year(), day.month(), day.day());
  // Only a note of kind kText brings text into the memo.
  const QString text = note.kind == ReadingNote::kText ? Q(note.text) : QString();
  // Text the memo cannot hold as it is would be changed by saving it: leave such a note alone.
  if (note.kind == ReadingNote::kText && S(text) != note.text) {
    reading_notes_.Refuse();
    note.kind = ReadingNote::kRefused;
  }
  m_memo_reading->setPlainText(note.kind == ReadingNote::kText ? text : QString());
  // The memo is read-only whenever the notebook says the open note is not editable.
  m_memo_reading->setReadOnly(!reading_notes_.Editable());
  // The warning needs a refused note with a path; a refused note without one opens silently.
  if (note.kind == ReadingNote::kRefused && !reading_notes_.Path().empty())
    ShowMessageDialog(this, QStringLiteral("Warning"),
                      QStringLiteral("\nThe note file ") + Q(reading_notes_.Path()) +
                          QStringLiteral(" is not a plain text note. It is shown empty and left as it is."));
}

void TMainForm::SaveReadingNote() {
  // Only kFailed is reported; other save results pass without a message.
  if (reading_notes_.Save(S(m_memo_reading->toPlainText())) == ReadingNoteBook::SaveResult::kFailed)
    ShowMessageDialog(this, QStringLiteral("Error"),
                      QStringLiteral("\nThe reading note could not be saved to ") + Q(reading_notes_.Path()) +
                          QStringLiteral("."));
}

// The notebook still holds the previous day here, so the save goes to that day.
void TMainForm::m_date_reading_noteChange() {
  // The day shown before keeps what was typed into it.
  SaveReadingNote();
  OpenReadingNote();
}

void TMainForm::m_sb_pre_dateClick() {
  // The save happens before the date moves. setDate then fires m_date_reading_noteChange, which
  // saves to the same day again before it opens the new one.
  SaveReadingNote();
  // addDays handles month ends, so a step back from 1 March lands on the last day of February.
  m_date_reading_note->setDate(m_date_reading_note->date().addDays(-1));
}

void TMainForm::m_sb_nxt_dateClick() {
  SaveReadingNote();
  m_date_reading_note->setDate(m_date_reading_note->date().addDays(1));
}

// Leaving the memo saves it to the day it shows.
void TMainForm::m_memo_readingExit() { SaveReadingNote(); }

}  // namespace sonorith
