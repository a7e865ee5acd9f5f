// Builds the seven pages of the lesson pane.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "content/rich_view.h"
#include "content/rule_keys.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Sets the object name and returns the same pointer with its own type, so creating, naming and
// assigning a widget fit one expression.
template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// 21 vowel names. Index i is both the slot in m_vowel_panels and the tile position, row i/7 and
// column i%7, giving three rows of seven. For example, "schwa" at index 20 lands at row 2, column
// 6.
const char* const kVowels[] = {"long_a",  "short_a", "ar",       "long_e",  "short_e", "er",     "long_i",
                               "short_i", "ir",      "long_o",   "short_o", "or",      "long_u", "short_u",
                               "ur",      "long_oo", "short_oo", "oor",     "ow",      "oy",     "schwa"};
// 24 consonant names, laid out in two rows of twelve by the same index rule.
const char* const kConsonants[] = {"b", "d", "f", "g", "h", "j", "k",  "l",  "m",  "n",  "p",  "r",
                                   "s", "t", "v", "w", "y", "z", "ch", "th", "dh", "ng", "sh", "zh"};

// A readable caption for a sound tile until the phonetic symbols are shown.
QString TileText(const char* member) {
  // Turns underscores into spaces, so "long_oo" becomes "long oo"; names without one, such as
  // "ar", are unchanged.
  QString text = QString::fromLatin1(member);
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  return text;
}

// Returns "<<" for previous or ">>" for next, with a matching tooltip. The button is created
// disabled and is not placed in any layout.
QToolButton* GroupButton(QWidget* parent, const QString& name, bool next) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(next ? QStringLiteral(">>") : QStringLiteral("<<"));
  b->setToolTip(next ? QStringLiteral("Display the next pattern word list")
                     : QStringLiteral("Display the previous pattern word list"));
  b->setEnabled(false);
  return b;
}

// A titled word list with its previous/next pattern buttons: beside the title, or
// (for the narrow rule columns) in a row of their own under it.
QWidget* ListColumn(QWidget* parent, QWidget* title, TWordsListBox* list, QToolButton* pre, QToolButton* nxt,
                    bool buttons_below = false) {
  // The column is a bare widget with zero margins. Its head holds the title, stretched between the
  // two buttons, and its list gets stretch 1 so it takes all the remaining height.
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* head = new QHBoxLayout;
  // pre and nxt may be null; then the title heads the column alone, as in the pick-a-word and
  // special-sound columns.
  if (!buttons_below && pre) head->addWidget(pre);
  head->addWidget(title, 1);
  if (!buttons_below && nxt) head->addWidget(nxt);
  layout->addLayout(head);
  // The row under the title is built only when both buttons exist: pre at the left, nxt at the
  // right, and a stretch between them.
  if (buttons_below && pre && nxt) {
    auto* row = new QHBoxLayout;
    row->addWidget(pre);
    row->addStretch();
    row->addWidget(nxt);
    layout->addLayout(row);
  }
  layout->addWidget(list, 1);
  return column;
}

// The list's title is a bold, centred TClickableLabel. The name given becomes its first
// constructor argument, and the second is an empty string.
TClickableLabel* ListTitle(QWidget* parent, const QString& name) {
  auto* title = new TClickableLabel(name, QString(), parent);
  title->setAlignment(Qt::AlignCenter);
  title->setToolTip(QStringLiteral("Click on the label to expand the list box"));
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  return title;
}

}  // namespace

// The letter grid fills the top of the page. Below it, one area holds either the tip or the word
// list, and it takes the rest of the height.
QWidget* TMainForm::BuildAlphabetPage() {
  m_tb_alphabets = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_alphabets"));
  auto* layout = new QVBoxLayout(m_tb_alphabets);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* letters = new QGridLayout;
  letters->setSpacing(4);
  for (int i = 0; i < 26; ++i) {
    // 'A' + i runs from A to Z, so the panels are named m_LetterA to m_LetterZ.
    QChar letter(QLatin1Char(static_cast<char>('A' + i)));
    auto* panel = new TXiPanel(QStringLiteral("m_Letter") + letter, m_tb_alphabets);
    panel->SetCaption(QString(letter));
    QFont f = panel->font();
    // The letters are 1.4 times the inherited point size; for example, 10 pt becomes 14 pt.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    panel->setFont(f);
    panel->setMinimumHeight(34);
    m_letter_panels[static_cast<size_t>(i)] = panel;
    // Thirteen per row: A to M fill row 0, and N (i = 13) starts row 1 at column 0.
    letters->addWidget(panel, i / 13, i % 13);
  }
  layout->addLayout(letters);

  // The tip area and the word list share one place; only one is visible.
  auto* shared = new QWidget(m_tb_alphabets);
  // Both panels go into cell (0, 0) of one grid, so they overlap. Whichever is visible shows,
  // which means showing one requires hiding the other.
  auto* stack = new QGridLayout(shared);
  stack->setContentsMargins(0, 0, 0, 0);
  m_pl_alpha_tip = Named(new QWidget(shared), QStringLiteral("m_pl_alpha_tip"));
  auto* tip_layout = new QVBoxLayout(m_pl_alpha_tip);
  tip_layout->setContentsMargins(0, 0, 0, 0);
  m_rv_alphabet = Named(new TRichView(m_pl_alpha_tip), QStringLiteral("m_rv_alphabet"));
  tip_layout->addWidget(m_rv_alphabet);
  // The tip is one line added with 0 as its second argument, and Format is called only after the
  // line is in.
  m_rv_alphabet->AddLine(QStringLiteral("Click a letter to hear its name and see how it sounds in words."),
                         0);
  m_rv_alphabet->Format();
  m_pl_alpha_words = Named(new QWidget(shared), QStringLiteral("m_pl_alpha_words"));
  auto* words_layout = new QVBoxLayout(m_pl_alpha_words);
  words_layout->setContentsMargins(0, 0, 0, 0);
  m_lb_alphabet = new TWordsListBox(QStringLiteral("m_lb_alphabet"), m_pl_alpha_words);
  words_layout->addWidget(m_lb_alphabet);
  stack->addWidget(m_pl_alpha_tip, 0, 0);
  stack->addWidget(m_pl_alpha_words, 0, 0);
  // The word panel starts hidden, so the tip is what shows first.
  m_pl_alpha_words->hide();
  layout->addWidget(shared, 1);
  return m_tb_alphabets;
}

// The vowel tiles fill the top. Below them sit three columns: two pattern lists, each with its own
// title and buttons, and a pick-a-word column.
QWidget* TMainForm::BuildVowelsPage() {
  m_tb_vowels = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_vowels"));
  auto* layout = new QVBoxLayout(m_tb_vowels);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* tiles = new QGridLayout;
  tiles->setSpacing(3);
  for (int i = 0; i < 21; ++i) {
    QString member = QString::fromLatin1(kVowels[i]);
    // The object name is built from the table entry; for example, "long_a" gives
    // "m_pl_long_a_sound". The caption is that entry with its underscores turned to spaces.
    auto* panel = new TXiPanel(QStringLiteral("m_pl_") + member + QStringLiteral("_sound"), m_tb_vowels);
    panel->SetCaption(TileText(kVowels[i]));
    m_vowel_panels[static_cast<size_t>(i)] = panel;
    tiles->addWidget(panel, i / 7, i % 7);
  }
  layout->addLayout(tiles);

  auto* lists = new QHBoxLayout;
  // m_pl_vowel is created hidden and put in no layout.
  m_pl_vowel = Named(new QLabel(m_tb_vowels), QStringLiteral("m_pl_vowel"));
  m_pl_vowel->hide();
  m_pl_vowel_1 = ListTitle(m_tb_vowels, QStringLiteral("m_pl_vowel_1"));
  m_pl_vowel_2 = ListTitle(m_tb_vowels, QStringLiteral("m_pl_vowel_2"));
  m_lb_vwords_1 = new TWordsListBox(QStringLiteral("m_lb_vwords_1"), m_tb_vowels);
  m_lb_vwords_2 = new TWordsListBox(QStringLiteral("m_lb_vwords_2"), m_tb_vowels);
  m_lb_similar_vwords = new TWordsListBox(QStringLiteral("m_lb_similar_vwords"), m_tb_vowels);
  m_sb_pre_vowel_1 = GroupButton(m_tb_vowels, QStringLiteral("m_sb_pre_vowel_1"), false);
  m_sb_nxt_vowel_1 = GroupButton(m_tb_vowels, QStringLiteral("m_sb_nxt_vowel_1"), true);
  m_sb_pre_vowel_2 = GroupButton(m_tb_vowels, QStringLiteral("m_sb_pre_vowel_2"), false);
  m_sb_nxt_vowel_2 = GroupButton(m_tb_vowels, QStringLiteral("m_sb_nxt_vowel_2"), true);
  // In the third column this button takes the title's place, and that column has no pattern
  // buttons.
  m_btn_pick_vowel_word = Named(new QPushButton(QStringLiteral("pick a word"), m_tb_vowels),
                                QStringLiteral("m_btn_pick_vowel_word"));
  m_btn_pick_vowel_word->setToolTip(QStringLiteral("Listen to a word, then click the word you heard"));
  // The stretch factors are 2, 2 and 1. For example, 500 spare pixels split as 200, 200 and 100,
  // before minimum sizes are counted.
  lists->addWidget(ListColumn(m_tb_vowels, m_pl_vowel_1, m_lb_vwords_1, m_sb_pre_vowel_1, m_sb_nxt_vowel_1),
                   2);
  lists->addWidget(ListColumn(m_tb_vowels, m_pl_vowel_2, m_lb_vwords_2, m_sb_pre_vowel_2, m_sb_nxt_vowel_2),
                   2);
  lists->addWidget(ListColumn(m_tb_vowels, m_btn_pick_vowel_word, m_lb_similar_vwords, nullptr, nullptr), 1);
  layout->addLayout(lists, 1);
  return m_tb_vowels;
}

// Same structure as the vowels page, but with 24 tiles in two rows of twelve. Their captions are
// the names exactly as written, with no underscore change.
QWidget* TMainForm::BuildConsonantsPage() {
  m_tb_consonants = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_consonants"));
  auto* layout = new QVBoxLayout(m_tb_consonants);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* tiles = new QGridLayout;
  tiles->setSpacing(3);
  for (int i = 0; i < 24; ++i) {
    QString member = QString::fromLatin1(kConsonants[i]);
    auto* panel = new TXiPanel(QStringLiteral("m_pl_") + member + QStringLiteral("_sound"), m_tb_consonants);
    panel->SetCaption(member);
    m_consonant_panels[static_cast<size_t>(i)] = panel;
    // "ch", at index 18, lands at row 1, column 6.
    tiles->addWidget(panel, i / 12, i % 12);
  }
  layout->addLayout(tiles);

  auto* lists = new QHBoxLayout;
  m_pl_consonant = Named(new QLabel(m_tb_consonants), QStringLiteral("m_pl_consonant"));
  m_pl_consonant->hide();
  m_pl_consonant_1 = ListTitle(m_tb_consonants, QStringLiteral("m_pl_consonant_1"));
  m_pl_consonant_2 = ListTitle(m_tb_consonants, QStringLiteral("m_pl_consonant_2"));
  m_lb_cwords_1 = new TWordsListBox(QStringLiteral("m_lb_cwords_1"), m_tb_consonants);
  m_lb_cwords_2 = new TWordsListBox(QStringLiteral("m_lb_cwords_2"), m_tb_consonants);
  m_lb_similar_cwords = new TWordsListBox(QStringLiteral("m_lb_similar_cwords"), m_tb_consonants);
  m_sb_pre_consonant_1 = GroupButton(m_tb_consonants, QStringLiteral("m_sb_pre_consonant_1"), false);
  m_sb_nxt_consonant_1 = GroupButton(m_tb_consonants, QStringLiteral("m_sb_nxt_consonant_1"), true);
  m_sb_pre_consonant_2 = GroupButton(m_tb_consonants, QStringLiteral("m_sb_pre_consonant_2"), false);
  m_sb_nxt_consonant_2 = GroupButton(m_tb_consonants, QStringLiteral("m_sb_nxt_consonant_2"), true);
  m_btn_pick_consonant_word = Named(new QPushButton(QStringLiteral("pick a word"), m_tb_consonants),
                                    QStringLiteral("m_btn_pick_consonant_word"));
  m_btn_pick_consonant_word->setToolTip(QStringLiteral("Listen to a word, then click the word you heard"));
  lists->addWidget(ListColumn(m_tb_consonants, m_pl_consonant_1, m_lb_cwords_1, m_sb_pre_consonant_1,
                              m_sb_nxt_consonant_1),
                   2);
  lists->addWidget(ListColumn(m_tb_consonants, m_pl_consonant_2, m_lb_cwords_2, m_sb_pre_consonant_2,
                              m_sb_nxt_consonant_2),
                   2);
  lists->addWidget(
      ListColumn(m_tb_consonants, m_btn_pick_consonant_word, m_lb_similar_cwords, nullptr, nullptr), 1);
  layout->addLayout(lists, 1);
  return m_tb_consonants;
}

// Five columns sit side by side, each headed by a combo box of rule items over its word list. The
// first four have their pattern buttons in a row under the combo box. None gets a stretch factor,
// so all five share the width equally.
QWidget* TMainForm::BuildRulesPage() {
  m_tb_simple_rules = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_simple_rules"));
  auto* layout = new QHBoxLayout(m_tb_simple_rules);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  // The combo boxes are parented to the rules page and filled from RuleItems in its order, showing
  // at most 24 items before the list scrolls.
  auto combo = [this](const char* name, RuleList list) {
    auto* box = Named(new QComboBox(m_tb_simple_rules), QString::fromLatin1(name));
    for (const std::string& item : RuleItems(list)) box->addItem(QString::fromStdString(item));
    box->setMaxVisibleItems(24);
    return box;
  };
  m_cb_silent_letter = combo("m_cb_silent_letter", RuleList::kSilentLetters);
  m_cb_double_letter = combo("m_cb_double_letter", RuleList::kDoubleConsonants);
  m_cb_two_vowel = combo("m_cb_two_vowel", RuleList::kTwoVowels);
  m_cb_end_D_or_S = combo("m_cb_end_D_or_S", RuleList::kEndings);
  m_cb_special_sound = combo("m_cb_special_sound", RuleList::kSpecialSounds);
  m_lb_silent_letter = new TWordsListBox(QStringLiteral("m_lb_silent_letter"), m_tb_simple_rules);
  m_lb_double_letter = new TWordsListBox(QStringLiteral("m_lb_double_letter"), m_tb_simple_rules);
  m_lb_two_vowel = new TWordsListBox(QStringLiteral("m_lb_two_vowel"), m_tb_simple_rules);
  m_lb_end_D_or_S = new TWordsListBox(QStringLiteral("m_lb_end_D_or_S"), m_tb_simple_rules);
  m_lb_special_sound = new TWordsListBox(QStringLiteral("m_lb_special_sound"), m_tb_simple_rules);
  m_sb_pre_silent = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_pre_silent"), false);
  m_sb_nxt_silent = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_nxt_silent"), true);
  m_sb_pre_double = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_pre_double"), false);
  m_sb_nxt_double = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_nxt_double"), true);
  m_sb_pre_two_vowel = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_pre_two_vowel"), false);
  m_sb_nxt_two_vowel = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_nxt_two_vowel"), true);
  m_sb_pre_ending = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_pre_ending"), false);
  m_sb_nxt_ending = GroupButton(m_tb_simple_rules, QStringLiteral("m_sb_nxt_ending"), true);

  layout->addWidget(ListColumn(m_tb_simple_rules, m_cb_silent_letter, m_lb_silent_letter, m_sb_pre_silent,
                               m_sb_nxt_silent, true));
  layout->addWidget(ListColumn(m_tb_simple_rules, m_cb_double_letter, m_lb_double_letter, m_sb_pre_double,
                               m_sb_nxt_double, true));
  layout->addWidget(ListColumn(m_tb_simple_rules, m_cb_two_vowel, m_lb_two_vowel, m_sb_pre_two_vowel,
                               m_sb_nxt_two_vowel, true));
  layout->addWidget(ListColumn(m_tb_simple_rules, m_cb_end_D_or_S, m_lb_end_D_or_S, m_sb_pre_ending,
                               m_sb_nxt_ending, true));
  // The special-sound column passes no buttons, so its combo box heads the column alone.
  layout->addWidget(ListColumn(m_tb_simple_rules, m_cb_special_sound, m_lb_special_sound, nullptr, nullptr));
  return m_tb_simple_rules;
}

// Three group boxes, colours, sounds with word settings, and display, sit side by side with width
// weights 3, 3 and 2.
QWidget* TMainForm::BuildSettingsPage() {
  m_tb_settings = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_settings"));
  auto* layout = new QHBoxLayout(m_tb_settings);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  // Colours of the lessons, the tips and the word lists.
  auto* colours = new QGroupBox(QStringLiteral("Colors"), m_tb_settings);
  auto* grid = new QGridLayout(colours);
  grid->setSpacing(3);
  // Each entry pairs a TColorButton* member of the form with its object name and caption. The loop
  // writes the new button through member, which fills the form's field.
  struct Button {
    TColorButton** member;
    const char* name;
    const char* caption;
  } buttons[] = {
      {&m_btn_selected_letters, "m_btn_selected_letters", "Selected Letters"},
      {&m_btn_unselected_letters, "m_btn_unselected_letters", "Unselected Letters"},
      {&m_btn_titles, "m_btn_titles", "Titles"},
      {&m_btn_comments, "m_btn_comments", "Comments"},
      {&m_btn_key_words, "m_btn_key_words", "Key Words"},
      {&m_btn_sample_words, "m_btn_sample_words", "Sample Words"},
      {&m_btn_hover_color, "m_btn_hover_color", "Hover Color"},
      {&m_btn_letters, "m_btn_letters", "Letters"},
      {&m_btn_schwa_letters, "m_btn_schwa_letters", "Schwa Letters"},
      {&m_btn_silent_letters, "m_btn_silent_letters", "Silent Letters"},
      {&m_btn_pattern_letters, "m_btn_pattern_letters", "Pattern Letters"},
      {&m_btn_except_letters, "m_btn_except_letters", "Exception Letters"},
      {&m_btn_hint_letters, "m_btn_hint_letters", "Hint Letters"},
      {&m_btn_highlight_color, "m_btn_highlight_color", "Highlight Color"},
      {&m_btn_hidden_color, "m_btn_hidden_color", "Hidden Words"},
  };
  int i = 0;
  for (const auto& b : buttons) {
    *b.member = new TColorButton(QString::fromLatin1(b.name), QString::fromLatin1(b.caption), colours);
    (*b.member)->setToolTip(QStringLiteral("Choose the color of ") +
                            QString::fromLatin1(b.caption).toLower());
    // Three buttons to a row. The 15 buttons fill rows 0 to 4, and i ends at 15.
    grid->addWidget(*b.member, i / 3, i % 3);
    ++i;
  }
  m_btn_default_settings = Named(new QPushButton(QStringLiteral("Default Settings"), colours),
                                 QStringLiteral("m_btn_default_settings"));
  // With i = 15 the Default Settings button goes at row 15/3 + 1 = 6, spanning all three columns.
  // Row 5 stays empty between it and the colour buttons.
  grid->addWidget(m_btn_default_settings, i / 3 + 1, 0, 1, 3);
  layout->addWidget(colours, 3);

  // Where the sounds come from.
  auto* middle = new QVBoxLayout;
  auto* sounds = new QGroupBox(QStringLiteral("Sound Directories"), m_tb_settings);
  auto* sound_grid = new QGridLayout(sounds);
  sound_grid->setSpacing(3);
  // Each sound folder takes two grid rows. The first holds the check box, the path field and the
  // browse button. The second holds the find button, aligned right across columns 1 and 2. The
  // check box's number n picks the names, captions and placeholder.
  auto sound_row = [&](int row, QCheckBox** box, QLineEdit** field, QToolButton** find, QToolButton** browse,
                       int n) {
    *box = Named(new QCheckBox(QStringLiteral("Sound %1").arg(n), sounds),
                 QStringLiteral("m_cb_sound_%1").arg(n));
    *field = Named(new QLineEdit(sounds), QStringLiteral("m_ed_sec_sound_dir_%1").arg(n));
    (*field)->setPlaceholderText(n == 1 ? QStringLiteral("folder of the basic words disc")
                                        : QStringLiteral("folder of the advanced words disc"));
    *browse = Named(new QToolButton(sounds), QStringLiteral("m_sb_browse_sound_%1").arg(n));
    (*browse)->setText(QStringLiteral("..."));
    (*browse)->setToolTip(QStringLiteral("Choose the folder"));
    *find = Named(new QToolButton(sounds), QStringLiteral("m_sb_find_sound_%1").arg(n));
    (*find)->setText(QStringLiteral("Find the directory automatically"));
    sound_grid->addWidget(*box, row, 0);
    sound_grid->addWidget(*field, row, 1);
    sound_grid->addWidget(*browse, row, 2);
    sound_grid->addWidget(*find, row + 1, 1, 1, 2, Qt::AlignRight);
  };
  // Sound 1 takes rows 0 and 1, and Sound 2 takes rows 2 and 3, since each call uses two rows.
  sound_row(0, &m_cb_sound_1, &m_ed_sec_sound_dir_1, &m_sb_find_sound_1, &m_sb_browse_sound_1, 1);
  sound_row(2, &m_cb_sound_2, &m_ed_sec_sound_dir_2, &m_sb_find_sound_2, &m_sb_browse_sound_2, 2);
  middle->addWidget(sounds);

  auto* lengths = new QGroupBox(QStringLiteral("Words"), m_tb_settings);
  auto* length_grid = new QGridLayout(lengths);
  length_grid->setSpacing(3);
  length_grid->addWidget(new QLabel(QStringLiteral("Word Max:"), lengths), 0, 0);
  m_ud_word_max = Named(new QSpinBox(lengths), QStringLiteral("m_ud_word_max"));
  // Both limits range from 0 to 20. The maximum starts at 20 and the minimum at its default of 0,
  // and nothing here keeps the minimum at or below the maximum.
  m_ud_word_max->setRange(0, 20);
  m_ud_word_max->setValue(20);
  length_grid->addWidget(m_ud_word_max, 0, 1);
  length_grid->addWidget(new QLabel(QStringLiteral("Word Min:"), lengths), 0, 2);
  m_ud_word_min = Named(new QSpinBox(lengths), QStringLiteral("m_ud_word_min"));
  m_ud_word_min->setRange(0, 20);
  length_grid->addWidget(m_ud_word_min, 0, 3);
  length_grid->addWidget(new QLabel(QStringLiteral("Font Size:"), lengths), 1, 0);
  m_ud_font_size = Named(new QSpinBox(lengths), QStringLiteral("m_ud_font_size"));
  // The list font size runs from 6 to 24 and starts at 10.
  m_ud_font_size->setRange(6, 24);
  m_ud_font_size->setValue(10);
  m_ud_font_size->setToolTip(QStringLiteral("The size of the letters in the word lists"));
  length_grid->addWidget(m_ud_font_size, 1, 1);
  middle->addWidget(lengths);
  middle->addStretch();
  layout->addLayout(middle, 3);

  auto* other = new QGroupBox(QStringLiteral("Display"), m_tb_settings);
  auto* other_layout = new QVBoxLayout(other);
  other_layout->setSpacing(3);
  m_cb_display_tips =
      Named(new QCheckBox(QStringLiteral("Display Tips"), other), QStringLiteral("m_cb_display_tips"));
  // Of the three display boxes, only Display Tips starts checked.
  m_cb_display_tips->setChecked(true);
  m_cb_display_hidden_words = Named(new QCheckBox(QStringLiteral("Display Hidden Words"), other),
                                    QStringLiteral("m_cb_display_hidden_words"));
  m_cb_display_legends = Named(new QCheckBox(QStringLiteral("Display Help Window"), other),
                               QStringLiteral("m_cb_display_legends"));
  other_layout->addWidget(m_cb_display_tips);
  other_layout->addWidget(m_cb_display_hidden_words);
  other_layout->addWidget(m_cb_display_legends);
  other_layout->addWidget(new QLabel(QStringLiteral("Skins:"), other));
  // The skin list is created empty, and Change is the button that acts on the selected skin.
  m_lb_skin_data = Named(new QListWidget(other), QStringLiteral("m_lb_skin_data"));
  other_layout->addWidget(m_lb_skin_data, 1);
  m_btn_change_skin =
      Named(new QPushButton(QStringLiteral("Change"), other), QStringLiteral("m_btn_change_skin"));
  m_btn_change_skin->setToolTip(QStringLiteral("Use the selected skin"));
  other_layout->addWidget(m_btn_change_skin);
  layout->addWidget(other, 2);
  return m_tb_settings;
}

// The About page is a single rich view filling the page. Nothing is added to it here.
QWidget* TMainForm::BuildAboutPage() {
  m_tb_about = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_about"));
  auto* layout = new QVBoxLayout(m_tb_about);
  m_rv_about = Named(new TRichView(m_tb_about), QStringLiteral("m_rv_about"));
  layout->addWidget(m_rv_about);
  return m_tb_about;
}

}  // namespace sonorith
