// Builds the controls of the learner's records: the Find page (search results,
// the buttons between the lists, the learning list, the date range and the
// word-list file buttons), the review panel at the right of the lower pane
// (reading note and review list), and the learning status in the toolbar.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Sets the object name from a Latin-1 C string and hands back the same pointer with its own type
// W, so a widget can be created, named and stored in a typed member in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Each button gets the given parent, so Qt deletes it with that parent. The hint is a plain C
// string read as Latin-1, while the text is a QString, so symbol characters such as the triangles
// used below go only in the text.
QToolButton* Button(QWidget* parent, const char* name, const QString& text, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setToolTip(QString::fromLatin1(hint));
  return button;
}

// A play button and its stop button in one place: only one of them shows.
QHBoxLayout* PlayStopRow(QToolButton* play, QToolButton* stop) {
  // The row has no parent of its own; the caller adds it to another layout, which takes it over.
  // Zero margins keep the pair no larger than a single button. The stop button starts hidden, so
  // play is the one seen first, and swapping them later is up to the code that handles playing.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(play);
  row->addWidget(stop);
  stop->hide();
  return row;
}

}  // namespace

// Creates the Find page as a child of MainPageControl and returns it for the caller to place.
// Every widget gets a parent when it is made, so the page owns all of them. The page has two
// columns: the search group on the left (stretch 3) and the date range and file buttons on the
// right (stretch 1).
QWidget* TMainForm::BuildFindPage() {
  m_tb_find = Named(new QWidget(MainPageControl), "m_tb_find");
  auto* layout = new QHBoxLayout(m_tb_find);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  auto* search = new QGroupBox(QStringLiteral("Search Words by Patterns"), m_tb_find);
  auto* search_layout = new QHBoxLayout(search);

  // The search results with the pattern field.
  auto* results = new QVBoxLayout;
  m_ed_words_pattern = Named(new QLineEdit(search), "m_ed_words_pattern");
  m_ed_words_pattern->setToolTip(QStringLiteral("Type \"*gh*\" to see what happen"));
  m_ed_words_pattern->setText(QStringLiteral("*"));
  m_sb_search_by_pattern = Button(search, "m_sb_search_by_pattern", QStringLiteral("Search"),
                                  "Search the words matching the pattern (Enter)");
  // The search button is also left out of the tab chain built at the end of this method.
  m_sb_search_by_pattern->setFocusPolicy(Qt::NoFocus);  // Enter in the pattern field searches
  auto* pattern_row = new QHBoxLayout;
  pattern_row->addWidget(m_ed_words_pattern, 1);
  pattern_row->addWidget(m_sb_search_by_pattern);
  results->addLayout(pattern_row);
  results->addWidget(new QLabel(QStringLiteral("e.g. a*, ?a?."), search));
  // Multi-select on both lists lets several words be added or removed in one click.
  m_lwb_all_words = new TWordsListBox(QStringLiteral("m_lwb_all_words"), search);
  m_lwb_all_words->SetMultiSelect(true);
  results->addWidget(m_lwb_all_words, 1);
  // The triangle and square characters serve as play and stop icons without any image files.
  m_btn_play_1 = Button(search, "m_btn_play_1", QStringLiteral("\u25B6 Play"), "Play the words found");
  m_btn_stop_1 =
      Button(search, "m_btn_stop_1", QStringLiteral("\u25A0 Stop"), "Stop playing the words found");
  results->addLayout(PlayStopRow(m_btn_play_1, m_btn_stop_1));
  search_layout->addLayout(results, 1);

  // The three buttons between the two lists.
  auto* middle = new QVBoxLayout;
  m_sb_copy_files = Button(search, "m_sb_copy_files", QStringLiteral("Add \u25B6"),
                           "Add the selected words into the learning list.");
  m_sb_delete_selected_words = Button(search, "m_sb_delete_selected_words", QStringLiteral("\u25C0 Remove"),
                                      "Remove the selected words from the learning list");
  m_sb_compare_words = Button(search, "m_sb_compare_words", QStringLiteral("Compare"),
                              "Find the selected words in the learning list");
  middle->addStretch();
  // StrongFocus lets these three buttons take focus by Tab as well as by click, unlike the search
  // button. The fixed vertical size stops them from stretching, and the stretches placed before
  // and after them centre the group vertically between the two lists.
  for (QToolButton* b : {m_sb_copy_files, m_sb_delete_selected_words, m_sb_compare_words}) {
    b->setFocusPolicy(Qt::StrongFocus);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    middle->addWidget(b);
  }
  middle->addStretch();
  // Add and Remove start disabled while Compare starts enabled; turning them on is left to the
  // code that tracks the selections.
  m_sb_copy_files->setEnabled(false);
  m_sb_delete_selected_words->setEnabled(false);
  search_layout->addLayout(middle);

  // The learning list.
  auto* learning = new QVBoxLayout;
  learning->addWidget(new QLabel(QStringLiteral("My learning list"), search));
  m_lwb_selected_words = new TWordsListBox(QStringLiteral("m_lwb_selected_words"), search);
  m_lwb_selected_words->setToolTip(QStringLiteral("This list contains the only words you want to learn"));
  m_lwb_selected_words->SetMultiSelect(true);
  learning->addWidget(m_lwb_selected_words, 1);
  m_cb_selected_words_only =
      Named(new QCheckBox(QStringLiteral("Learn Words Above Only."), search), "m_cb_selected_words_only");
  m_cb_selected_words_only->setToolTip(QStringLiteral("Check here to learn the words above only"));
  learning->addWidget(m_cb_selected_words_only);
  m_btn_play_2 = Button(search, "m_btn_play_2", QStringLiteral("\u25B6 Play"), "Play the learning list");
  m_btn_stop_2 =
      Button(search, "m_btn_stop_2", QStringLiteral("\u25A0 Stop"), "Stop playing the learning list");
  learning->addLayout(PlayStopRow(m_btn_play_2, m_btn_stop_2));
  search_layout->addLayout(learning, 1);
  // With stretches 3 and 1, extra width is split three to one: for example, 400 spare pixels give
  // 300 to the search group and 100 to the right column.
  layout->addWidget(search, 3);

  // The date range of the learning list and its word-list files.
  auto* right = new QVBoxLayout;
  auto* range = new QGroupBox(QStringLiteral("Date Range"), m_tb_find);
  auto* grid = new QGridLayout(range);
  m_rb_date_range = Named(new QRadioButton(QStringLiteral("Words added:"), range), "m_rb_date_range");
  m_rb_date_range->setToolTip(QStringLiteral("List the words added in the chosen time"));
  // The two radio buttons share the parent range, so Qt makes them exclusive, and checking this
  // one leaves Specific dates off. Both date fields start at today's date.
  m_rb_date_range->setChecked(true);
  m_cb_date_range = Named(new QComboBox(range), "m_cb_date_range");
  // The closed combo box is sized for at least 12 characters, while its drop-down list opens at
  // least 400 pixels wide so that long range labels show in full.
  m_cb_date_range->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_cb_date_range->setMinimumContentsLength(12);
  m_cb_date_range->view()->setMinimumWidth(400);
  m_rd_specific_dates =
      Named(new QRadioButton(QStringLiteral("Specific dates:"), range), "m_rd_specific_dates");
  m_rd_specific_dates->setToolTip(QStringLiteral("List the words added between the two dates"));
  m_start_date = Named(new QDateEdit(QDate::currentDate(), range), "m_start_date");
  m_end_date = Named(new QDateEdit(QDate::currentDate(), range), "m_end_date");
  for (QDateEdit* date : {m_start_date, m_end_date}) date->setCalendarPopup(true);
  m_start_date->setToolTip(QStringLiteral("The first day"));
  m_end_date->setToolTip(QStringLiteral("The last day"));
  grid->addWidget(m_rb_date_range, 0, 0, 1, 2);
  grid->addWidget(m_cb_date_range, 1, 0, 1, 2);
  grid->addWidget(m_rd_specific_dates, 2, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("From"), range), 3, 0);
  grid->addWidget(m_start_date, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("To"), range), 4, 0);
  grid->addWidget(m_end_date, 4, 1);
  right->addWidget(range);
  m_btn_save_sound_names =
      Named(new QPushButton(QStringLiteral("Export Learning List"), m_tb_find), "m_btn_save_sound_names");
  m_btn_save_sound_names->setToolTip(QStringLiteral("Save the learning list as a word-list file"));
  m_btn_edit_learning_list =
      Named(new QPushButton(QStringLiteral("Edit Learning List"), m_tb_find), "m_btn_edit_learning_list");
  m_btn_edit_learning_list->setToolTip(QStringLiteral("Open a word-list file in your text editor"));
  right->addWidget(m_btn_save_sound_names);
  right->addWidget(m_btn_edit_learning_list);
  right->addStretch();
  layout->addLayout(right, 1);

  // Without the mouse: pattern, results, the three buttons, the learning list.
  QWidget* chain[] = {m_ed_words_pattern,
                      m_lwb_all_words,
                      m_sb_copy_files,
                      m_sb_delete_selected_words,
                      m_sb_compare_words,
                      m_lwb_selected_words,
                      m_cb_selected_words_only,
                      m_btn_play_2,
                      m_btn_stop_2,
                      m_btn_play_1,
                      m_btn_stop_1,
                      m_rb_date_range,
                      m_cb_date_range,
                      m_rd_specific_dates,
                      m_start_date,
                      m_end_date,
                      m_btn_save_sound_names,
                      m_btn_edit_learning_list};
  // Each call links one widget to the next. The condition i + 1 < size stops before the last
  // entry, so the 18 widgets take 17 calls. The learning list's play and stop buttons come before
  // those of the search results in this order.
  for (size_t i = 0; i + 1 < std::size(chain); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
  return m_tb_find;
}

// The narrow panel at the right edge of the lower pane: the reading note (shown
// with the study and video tabs) above the review list.
QWidget* TMainForm::BuildReviewPanel(QWidget* parent) {
  // The panel has a fixed width of 180 pixels and no margins, so the lower pane's other content
  // takes all the remaining width.
  auto* review = new QWidget(parent);
  review->setFixedWidth(180);
  auto* layout = new QVBoxLayout(review);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  // The note starts hidden. While it is shown, it and the review list share the height one to two,
  // from stretches 1 and 2. While it is hidden, the list and its controls get the whole height.
  m_pl_reading_note = Named(new QWidget(review), "m_pl_reading_note");
  auto* note_layout = new QVBoxLayout(m_pl_reading_note);
  note_layout->setContentsMargins(0, 0, 0, 0);
  note_layout->setSpacing(2);
  auto* day_row = new QHBoxLayout;
  m_sb_pre_date =
      Button(m_pl_reading_note, "m_sb_pre_date", QStringLiteral("\u25C0"), "The previous day's note");
  m_date_reading_note = Named(new QDateEdit(QDate::currentDate(), m_pl_reading_note), "m_date_reading_note");
  m_date_reading_note->setCalendarPopup(true);
  m_date_reading_note->setToolTip(QStringLiteral("The day of the reading note"));
  m_sb_nxt_date = Button(m_pl_reading_note, "m_sb_nxt_date", QStringLiteral("\u25B6"), "The next day's note");
  day_row->addWidget(m_sb_pre_date);
  day_row->addWidget(m_date_reading_note, 1);
  day_row->addWidget(m_sb_nxt_date);
  note_layout->addLayout(day_row);
  m_memo_reading = Named(new QPlainTextEdit(m_pl_reading_note), "m_memo_reading");
  m_memo_reading->setPlaceholderText(QStringLiteral("Reading notes of the day"));
  note_layout->addWidget(m_memo_reading, 1);
  m_pl_reading_note->hide();
  layout->addWidget(m_pl_reading_note, 1);

  auto* title = new QLabel(QStringLiteral("Words to review"), review);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  m_cb_review_words = Named(new QComboBox(review), "m_cb_review_words");
  m_cb_review_words->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_cb_review_words->setMinimumContentsLength(8);
  m_cb_review_words->setToolTip(QStringLiteral("Which words to review"));
  m_cb_review_words->view()->setMinimumWidth(400);  // the labels in full when it opens
  layout->addWidget(m_cb_review_words);
  m_lwb_review_words = new TWordsListBox(QStringLiteral("m_lwb_review_words"), review);
  m_lwb_review_words->setToolTip(QStringLiteral("The words to review today"));
  layout->addWidget(m_lwb_review_words, 2);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(1);
  m_btn_play_3 = Button(review, "m_btn_play_3", QStringLiteral("\u25B6"), "Play the words to review");
  m_btn_stop_3 = Button(review, "m_btn_stop_3", QStringLiteral("\u25A0"), "Stop playing the words to review");
  buttons->addLayout(PlayStopRow(m_btn_play_3, m_btn_stop_3));
  // Unlike the play buttons on the Find page, this play button starts disabled, as do the add and
  // remove buttons below.
  m_btn_play_3->setEnabled(false);
  SpeedButton4 = Button(review, "SpeedButton4", QStringLiteral("Say"), "Say the word typed in the Word box");
  m_sb_add_the_word_3 =
      Button(review, "m_sb_add_the_word_3", QStringLiteral("+"), "Add the word into the learning list.");
  // The Unicode minus sign matches the width of the + on the add button beside it.
  m_sb_remove_the_word_3 = Button(review, "m_sb_remove_the_word_3", QStringLiteral("\u2212"),
                                  "Remove the word from the learning list.");
  m_sb_add_the_word_3->setEnabled(false);
  m_sb_remove_the_word_3->setEnabled(false);
  buttons->addWidget(SpeedButton4);
  buttons->addStretch();
  buttons->addWidget(m_sb_add_the_word_3);
  buttons->addWidget(m_sb_remove_the_word_3);
  layout->addLayout(buttons);
  return review;
}

// Beside the current word: its transcription, whether it is in the learning
// list, and the add/remove buttons; the "Say it" menu; the Word box's add button.
void TMainForm::AddLearningStatusControls(QToolBar* bar) {
  // This button is inserted just before the toolbar action whose widget is m_pl_current_word, so
  // it sits to the left of the current-word panel. That panel must already be on the bar when this
  // runs. If it is not found, the loop ends without placing the button on the bar.
  m_sb_add_the_word_2 =
      Button(bar, "m_sb_add_the_word_2", QStringLiteral("+"), "Add the word into the learning list.");
  m_sb_add_the_word_2->setAutoRaise(true);
  m_sb_add_the_word_2->setEnabled(false);
  for (QAction* action : bar->actions()) {
    if (bar->widgetForAction(action) == m_pl_current_word) {
      bar->insertWidget(action, m_sb_add_the_word_2);
      break;
    }
  }
  // The transcription label, the status label and the Add and Remove buttons are appended after
  // everything already on the bar, in that order. The minimum widths of 70 and 150 keep the bar
  // from shifting when the texts change length.
  m_st_phonetic_alphabet = Named(new QLabel(bar), "m_st_phonetic_alphabet");
  m_st_phonetic_alphabet->setMinimumWidth(70);
  m_st_phonetic_alphabet->setToolTip(QStringLiteral("The transcription of the current word"));
  bar->addWidget(m_st_phonetic_alphabet);
  m_lbl_add_info = Named(new QLabel(bar), "m_lbl_add_info");
  m_lbl_add_info->setMinimumWidth(150);
  m_lbl_add_info->setToolTip(QStringLiteral("Whether the current word is in your learning list"));
  bar->addWidget(m_lbl_add_info);
  m_sb_add_the_word =
      Button(bar, "m_sb_add_the_word", QStringLiteral("Add"), "Add the word into the learning list.");
  m_sb_remove_the_word = Button(bar, "m_sb_remove_the_word", QStringLiteral("Remove"),
                                "Remove the word from the learning list.");
  // Auto-raise draws these buttons flat until the mouse passes over them. They start disabled
  // until a current word gives them something to act on.
  for (QToolButton* b : {m_sb_add_the_word, m_sb_remove_the_word}) {
    b->setAutoRaise(true);
    b->setEnabled(false);
    bar->addWidget(b);
  }

  // The menu's parent is the main form, so the form owns it. The action pointers Sayit1 and
  // Sayitandaddit1 are kept so that their triggers can be handled elsewhere.
  m_pm_say_the_word = Named(new QMenu(this), "m_pm_say_the_word");
  Sayit1 = m_pm_say_the_word->addAction(QStringLiteral("Say it"));
  Sayit1->setObjectName(QStringLiteral("Sayit1"));
  Sayitandaddit1 = m_pm_say_the_word->addAction(QStringLiteral("Say it and add it"));
  Sayitandaddit1->setObjectName(QStringLiteral("Sayitandaddit1"));
  // A right click on "Say it" offers "Say it and add it" too.
  m_sb_say_the_word->setToolTip(QStringLiteral("Say the word (right-click: say it and add it)"));
  // m_sb_say_the_word must already exist before this call. With CustomContextMenu, a right click
  // emits customContextMenuRequested with a position in the button's own coordinates, and
  // mapToGlobal converts that position to screen coordinates so the menu pops up under the
  // pointer.
  m_sb_say_the_word->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_sb_say_the_word, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_pm_say_the_word->popup(m_sb_say_the_word->mapToGlobal(at)); });
}

}  // namespace sonorith
