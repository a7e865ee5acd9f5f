// The four lesson pages: letters, vowels, consonants and rules. A click shows
// the tip, loads the word lists and plays the sound; a click on a word plays it.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/installation.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/message_dialog.h"
#include "app/xi_panel.h"
#include "audio/lesson_sounds.h"
#include "content/content_tables.h"
#include "content/phonetic_symbols.h"
#include "content/rich_view.h"
#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "content/sound_resolver.h"
#include "records/learning_list.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "wordlists/index_file.h"
#include "wordlists/observers.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_marks.h"
#include "wordlists/word_pattern.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// The text between the first "..." run of dots: "Silent ...GH..." -> "GH".
std::string LettersBetweenDots(const std::string& item) {
  auto first = item.find("...");
  if (first == std::string::npos) return {};
  size_t start = first;
  while (start < item.size() && item[start] == '.') ++start;
  auto end = item.find('.', start);
  return item.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// The format part of a "list_words" command: the list's pattern, or its grouping.
std::string ListCommandFormat(const TWordsListBox* list) {
  std::string format = list->GetCurrentFormat();
  if (!format.empty()) return format;
  return list->GetGrouped() ? "group_words" : "ungroup_words";
}

std::string TMainForm::IndexPath(const std::string& relative_path) const {
  return IndexFilePath(m_exe_directory, m_user_name, m_exercise_name, relative_path);
}

void TMainForm::MirrorCommand(const std::string& command) { last_mirrored_ = command; }

void TMainForm::SetLegendTip(const QString& text) {
  if (m_legend_form) m_legend_form->SetTip(text);
}

void TMainForm::ConnectLessonPages() {
  for (TXiPanel* panel : m_letter_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayAlphaSound(panel); });
  for (TXiPanel* panel : m_vowel_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayVowelSound(panel); });
  for (TXiPanel* panel : m_consonant_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayConsonantSound(panel); });
  auto hint = [this](const char* text) { return [this, text] { SetLegendTip(QString::fromLatin1(text)); }; };
  for (TXiPanel* p : m_letter_panels)
    connect(p, &TXiPanel::hovered, this,
            hint("Usage: Click on the letters to see the sample words and the tip."));
  for (TXiPanel* p : m_vowel_panels)
    connect(p, &TXiPanel::hovered, this,
            hint("Usage: Click on the letters to see the sample words and the tip."));
  for (TXiPanel* p : m_consonant_panels)
    connect(p, &TXiPanel::hovered, this,
            hint("Usage: Click on the letters to see the sample words and the tip."));
  for (TClickableLabel* label : {m_pl_vowel_1, m_pl_vowel_2, m_pl_consonant_1, m_pl_consonant_2})
    connect(label, &TClickableLabel::hovered, this,
            hint("Usage: Click on the label above the list box to expand the list box."));

  connect(m_btn_pick_vowel_word, &QPushButton::clicked, this, &TMainForm::m_btn_pick_vowel_wordClick);
  connect(m_btn_pick_consonant_word, &QPushButton::clicked, this, &TMainForm::m_btn_pick_consonant_wordClick);
  connect(m_cb_silent_letter, &QComboBox::activated, this, &TMainForm::OnSilentLetterChange);
  connect(m_cb_double_letter, &QComboBox::activated, this, &TMainForm::OnDoubleLettersChange);
  connect(m_cb_two_vowel, &QComboBox::activated, this, &TMainForm::OnTwoVowelsChange);
  connect(m_cb_special_sound, &QComboBox::activated, this, &TMainForm::OnSpecialSoundChange);
  connect(m_cb_end_D_or_S, &QComboBox::activated, this, &TMainForm::OnEndDorSChange);

  const std::pair<QToolButton*, TWordsListBox*> pre[] = {
      {m_sb_pre_vowel_1, m_lb_vwords_1},     {m_sb_pre_vowel_2, m_lb_vwords_2},
      {m_sb_pre_consonant_1, m_lb_cwords_1}, {m_sb_pre_consonant_2, m_lb_cwords_2},
      {m_sb_pre_silent, m_lb_silent_letter}, {m_sb_pre_double, m_lb_double_letter},
      {m_sb_pre_two_vowel, m_lb_two_vowel},  {m_sb_pre_ending, m_lb_end_D_or_S}};
  const std::pair<QToolButton*, TWordsListBox*> nxt[] = {
      {m_sb_nxt_vowel_1, m_lb_vwords_1},     {m_sb_nxt_vowel_2, m_lb_vwords_2},
      {m_sb_nxt_consonant_1, m_lb_cwords_1}, {m_sb_nxt_consonant_2, m_lb_cwords_2},
      {m_sb_nxt_silent, m_lb_silent_letter}, {m_sb_nxt_double, m_lb_double_letter},
      {m_sb_nxt_two_vowel, m_lb_two_vowel},  {m_sb_nxt_ending, m_lb_end_D_or_S}};
  for (const auto& [button, list] : pre) {
    connect(button, &QToolButton::clicked, this, [this, list = list] { OnClickPreGroup(list); });
    connect(button, &QToolButton::pressed, this,
            hint("Usage: Click on the << button to display the previous pattern word list."));
  }
  for (const auto& [button, list] : nxt) {
    connect(button, &QToolButton::clicked, this, [this, list = list] { OnClickNxtGroup(list); });
    connect(button, &QToolButton::pressed, this,
            hint("Usage: Click on the >> button to display the next pattern word list."));
  }
  connect(m_rv_tip, &TRichView::linkClicked, this, &TMainForm::PlayRVWords);
  connect(m_rv_alphabet, &TRichView::linkClicked, this, &TMainForm::PlayRVWords);

  for (TWordsListBox* similar : {m_lb_similar_vwords, m_lb_similar_cwords}) {
    similar->SetSorted(false);
    similar->SetDisplayHiddenWords(true);  // the quiz needs the hidden words too
  }
  for (TWordsListBox* list : LessonLists()) list->Attach(list_observer_.get());
  UpdatePanelCaptions();
}

// ---- the panels ----------------------------------------------------------------

void TMainForm::UpdatePanelCaptions() {
  Notation shown = m_apa_mode ? Notation::kApa : Notation::kIpa;
  for (int i = 0; i < 21; ++i) {
    TXiPanel* panel = m_vowel_panels[static_cast<size_t>(i)];
    panel->SetCaption(Q(VowelSymbol(i, Notation::kApa)));
    panel->SetDisplayText(QString::fromUtf8(VowelSymbolText(i, shown).c_str()));
    panel->setToolTip(Q(ReplaceAll(VowelSoundName(i), "_", " ")));
  }
  for (int i = 0; i < 24; ++i) {
    TXiPanel* panel = m_consonant_panels[static_cast<size_t>(i)];
    panel->SetCaption(Q(ConsonantSymbol(i, Notation::kApa)));
    panel->SetDisplayText(QString::fromUtf8(ConsonantSymbolText(i, shown).c_str()));
    panel->setToolTip(Q(ReplaceAll(ConsonantPanelSoundName(i), "_", " ")));
  }
}

void TMainForm::CommonPanelClick(TXiPanel* panel, TXiPanel*& previous) {
  last_action_time_ = QDateTime::currentMSecsSinceEpoch();
  QFont title_font = panel->font();
  title_font.setBold(true);
  title_font.setPointSizeF(std::max(title_font.pointSizeF(), 12.0) * 1.2);
  m_pl_tip->setFont(title_font);
  m_pl_tip->setText(panel->DisplayText());
  QPalette p = m_pl_tip->palette();
  p.setColor(QPalette::WindowText, m_btn_selected_letters->Color());
  m_pl_tip->setPalette(p);
  if (previous && previous != panel) {
    previous->SetSelected(false);
    previous->SetTextColor(m_btn_unselected_letters->Color());
  }
  panel->SetSelected(true);
  panel->SetTextColor(m_btn_selected_letters->Color());
  previous = panel;
}

void TMainForm::ShowPanelTip(TXiPanel* panel) {
  int letter = PanelIndex(m_letter_panels, panel);
  int vowel = PanelIndex(m_vowel_panels, panel);
  int consonant = PanelIndex(m_consonant_panels, panel);
  if (letter >= 0) {
    m_pl_tip->setText(panel->DisplayText());
    ShowTip(TipView::kAlphabet, tables_->Tip(*AlphabetRow(static_cast<char>('A' + letter))));
  } else if (vowel >= 0) {
    m_pl_tip->setText(panel->DisplayText());
    ShowTip(TipView::kVowel, tables_->Tip(*VowelRow(vowel)));
    m_pl_vowel->setText(panel->DisplayText());
    Notation other = m_apa_mode ? Notation::kIpa : Notation::kApa;
    m_pl_IPA_pronunciation->setText(QString::fromUtf8(VowelSymbolText(vowel, other).c_str()));
  } else if (consonant >= 0) {
    m_pl_tip->setText(panel->DisplayText());
    ShowTip(TipView::kConsonant, tables_->Tip(*ConsonantRowOfIndex(consonant)));
    m_pl_consonant->setText(panel->DisplayText());
    Notation other = m_apa_mode ? Notation::kIpa : Notation::kApa;
    m_pl_IPA_pronunciation->setText(QString::fromUtf8(ConsonantSymbolText(consonant, other).c_str()));
  }
}

void TMainForm::PlayAlphaSound(TXiPanel* panel) {
  int letter = PanelIndex(m_letter_panels, panel);
  if (letter < 0) return;
  std::string capital(1, static_cast<char>('A' + letter));
  bool same = panel == selected_letter_;
  CommonPanelClick(panel, selected_letter_);
  ShowPanelTip(panel);
  if (!same && m_lb_alphabet->isVisible()) FillListInBackground(m_lb_alphabet, capital, "", false, true);
  PlayAlphabetSound(m_exe_directory, capital);
  MirrorCommand("cmd.php?mrv_cmd/alphabet_letter/" + capital + "/");
  FollowLesson(capital);
}

void TMainForm::PlayVowelSound(TXiPanel* panel) { PlaySoundPanel(panel, true); }
void TMainForm::PlayConsonantSound(TXiPanel* panel) { PlaySoundPanel(panel, false); }

void TMainForm::PlaySoundPanel(TXiPanel* panel, bool vowel) {
  int index = vowel ? PanelIndex(m_vowel_panels, panel) : PanelIndex(m_consonant_panels, panel);
  if (index < 0) return;
  Slots& slots = vowel ? vowel_slots_ : consonant_slots_;
  TWordsListBox* list_1 = vowel ? m_lb_vwords_1 : m_lb_cwords_1;
  TWordsListBox* list_2 = vowel ? m_lb_vwords_2 : m_lb_cwords_2;
  TClickableLabel* label_1 = vowel ? m_pl_vowel_1 : m_pl_consonant_1;
  TClickableLabel* label_2 = vowel ? m_pl_vowel_2 : m_pl_consonant_2;

  // 1. Slot choice.
  int assign = 0;
  if (!slots.slot1 && !slots.slot2) {
    assign = 1;
  } else if (slots.slot1 && !slots.slot2 && slots.slot1 != panel) {
    assign = 2;
  } else if (panel != slots.slot1 && panel != slots.slot2) {
    assign = slots.assigned_last == 2 ? 1 : 2;
  }
  slots.clicked_last = panel;

  CommonPanelClick(panel, vowel ? selected_vowel_ : selected_consonant_);
  // 2. The tip and the symbols.
  ShowPanelTip(panel);
  // 3. The sound itself.
  std::string sound = S(panel->objectName()).substr(5);  // without "m_pl_"
  if (vowel)
    ::sonorith::PlayVowelSound(m_exe_directory, sound);
  else
    ::sonorith::PlayConsonantSound(m_exe_directory, sound);

  // 4. A new panel fills the slot not assigned last.
  if (assign) {
    (assign == 1 ? slots.slot1 : slots.slot2) = panel;
    slots.assigned_last = assign;
    TWordsListBox* list = assign == 1 ? list_1 : list_2;
    TClickableLabel* label = assign == 1 ? label_1 : label_2;
    list->SetVowelConsonantSound(vowel ? sound : "consonant_" + sound);
    list->SetTypeListBox(vowel ? "vowel" : "consonant");
    LoadLessonList(list, LessonIndexRelativePath(S(list->objectName()), sound));
    label->setText(panel->DisplayText() + QStringLiteral("  ") + panel->toolTip());
  }
  // 6. The command that mirrors the click.
  TWordsListBox* last = last_list_ ? last_list_ : list_1;
  MirrorCommand("cmd.php?mrv_cmd/list_words/" + last->GetVowelConsonantSound() + "/" +
                ListCommandFormat(last) + "/");
  FollowLesson(sound);
  // 7. The usage tip.
  ShowLessonTipMessage();
}

void TMainForm::ShowLessonTipMessage() {
  if (lesson_tip_message_off_) return;
  // Shown after every click until the learner asks not to see it again.
  lesson_tip_message_off_ = ShowMessageDialogWithOptOut(
      this, QStringLiteral("Tip"),
      QStringLiteral("\nYou can right click the list box to choose words by patterns or use the "
                     "online tutorial to help you practice pronunciation."),
      QStringLiteral("Don't show this tip any more."));
}

void TMainForm::LoadLessonList(TWordsListBox* list, const std::string& relative_path) {
  last_list_ = list;
  std::string path = IndexPath(relative_path);
  list->ListWords(path, list_observer_->GetFormat(path), true, list->GetGrouped());
  list->SetDefaultPatterns();
  for (auto [pre, nxt, box] : {std::tuple{m_sb_pre_vowel_1, m_sb_nxt_vowel_1, m_lb_vwords_1},
                               std::tuple{m_sb_pre_vowel_2, m_sb_nxt_vowel_2, m_lb_vwords_2},
                               std::tuple{m_sb_pre_consonant_1, m_sb_nxt_consonant_1, m_lb_cwords_1},
                               std::tuple{m_sb_pre_consonant_2, m_sb_nxt_consonant_2, m_lb_cwords_2},
                               std::tuple{m_sb_pre_silent, m_sb_nxt_silent, m_lb_silent_letter},
                               std::tuple{m_sb_pre_double, m_sb_nxt_double, m_lb_double_letter},
                               std::tuple{m_sb_pre_two_vowel, m_sb_nxt_two_vowel, m_lb_two_vowel},
                               std::tuple{m_sb_pre_ending, m_sb_nxt_ending, m_lb_end_D_or_S}}) {
    if (box != list) continue;
    pre->setEnabled(true);
    nxt->setEnabled(true);
  }
}

// ---- a word of a lesson list ---------------------------------------------------------

void TMainForm::PlayWord(TWordsListBox* list) {
  last_action_time_ = QDateTime::currentMSecsSinceEpoch();
  m_pg_web_browsers->setVisible(true);
  bool vowel_page = list == m_lb_vwords_1 || list == m_lb_vwords_2 || list == m_lb_similar_vwords;
  bool consonant_page = list == m_lb_cwords_1 || list == m_lb_cwords_2 || list == m_lb_similar_cwords;
  // 2. A click in a main list ends that page's quiz and stops its similar list.
  if (list == m_lb_vwords_1 || list == m_lb_vwords_2) {
    m_lb_similar_vwords->StopPlayingWords();
    vowel_quiz_answer_ = -1;
  } else if (list == m_lb_cwords_1 || list == m_lb_cwords_2) {
    m_lb_similar_cwords->StopPlayingWords();
    consonant_quiz_answer_ = -1;
  }
  // 3. The quiz answer.
  int& quiz = list == m_lb_similar_vwords ? vowel_quiz_answer_ : consonant_quiz_answer_;
  if ((list == m_lb_similar_vwords || list == m_lb_similar_cwords) && quiz >= 0) {
    if (list->SelectedIndex() == quiz) {
      ShowMessageDialog(this, QStringLiteral("Result"),
                        QStringLiteral("\n\nCongratulation, you picked the correct word!"));
      quiz = -1;
    } else {
      ShowMessageDialog(this, QStringLiteral("Result"), QStringLiteral("\n\nSorry, please try it again!"));
    }
  }
  // 4. The word.
  if (list->SelectedIndex() < 0) return;
  std::string entry = list->SelectedText();
  std::string word = PlainWordOfEntry(entry);
  std::string previous = current_word_;
  if (word != previous) ShowAdvertisement(word);

  // 5. A word without a recording can be downloaded.
  std::string name = word + ".wav";
  bool found = !FindWordSoundFile(name, CurrentSoundSearch()).empty() ||
               !FindSoundBelow(JoinPath(JoinPath(m_exe_directory, "Sounds"), "Samples"), word).empty();
  if (!found) {
    TDownloadingSoundForm download(this);
    download.setWindowTitle(QStringLiteral("Download the sound of ") + Q(word));
    download.m_browser_sound_center->Navigate(
        QUrl(Q(SiteLinksBase(m_site_root) + "DownloadSoundFile.php?word=" + word)));
    ExecModal(this, &download);
    m_lwb_all_words->ListDirectoryWords(name, true, false);
  }
  // 6. The current word; the online pages follow it.
  FollowWord(list, word);
  current_word_ = word;
  // 7. The list takes the focus; a list playing all its words stops.
  list->setFocus();
  last_list_ = list;
  if (!(list->IsPlayingWords() && list->GetPlayType() == 1)) list->StopPlayingWords();
  // 8. The word itself.
  std::string similar;
  if (!m_cb_mute_sounds->isChecked()) similar = list->PlayWord(entry, true);
  // 9. The command that mirrors the click.
  if (list == m_lb_similar_vwords || list == m_lb_similar_cwords)
    MirrorCommand(std::string("cmd.php?mrv_cmd/list_words/") +
                  (list == m_lb_similar_vwords ? "similar_vwords" : "similar_cwords") + "/!" + word + "/");
  else
    MirrorCommand("cmd.php?mrv_cmd/list_words/" + ToLower(list->GetVowelConsonantSound()) + "/" +
                  list->GetCurrentFormat() + "!" + word + "/");
  // 10. The recorder and the diagram get the word.
  prerecorded_path_ = list->GetPlayedWordPath();
  my_recording_path_ = JoinPath(JoinPath(m_exe_directory, m_user_name), word + ".wav");
  m_pl_current_word->setText(Q(word));
  if (m_legend_form) m_legend_form->m_cb_save_as_the_word->setText(QStringLiteral("Save as ") + Q(word));
  // 11. Similar words of a new word.
  if (word == previous || !(vowel_page || consonant_page)) return;
  TWordsListBox* similar_list = vowel_page ? m_lb_similar_vwords : m_lb_similar_cwords;
  if (list == similar_list) return;
  TWordsListBox* other = list == (vowel_page ? m_lb_vwords_1 : m_lb_cwords_1)
                             ? (vowel_page ? m_lb_vwords_2 : m_lb_cwords_2)
                             : (vowel_page ? m_lb_vwords_1 : m_lb_cwords_1);
  similar_list->Clear();
  bool automatic = similar.empty();
  for (const std::string& s : Split(similar, ',')) {
    if (s == "*") {
      automatic = true;
      break;
    }
    if (s.empty()) continue;
    similar_list->AddWord(s + ".wav");
    int at = other->FindWord(s);
    if (at >= 0) other->SetSelectedIndex(at);
  }
  if (automatic) {
    std::string marked = MarkedWordOfEntry(entry);
    std::string basic = word;
    KeepBasicLetters(basic);
    std::string sounds_found =
        FindSimilarWords(basic, marked, similar_list, vowel_page ? "Vowels" : "Consonants");
    int at = other->FindSimilarWord(basic);
    if (at >= 0) other->SetSelectedIndex(at);
    similar_list->SetVowelConsonantSound(sounds_found);
    similar_list->SetTypeListBox(vowel_page ? "vowel" : "consonant");
  }
}

std::string TMainForm::FindSimilarWords(const std::string& basic, const std::string& marked,
                                        TWordsListBox* list, const std::string& category) {
  std::string folder =
      ResolvePathNoCase(JoinPath(JoinPath(m_exe_directory, m_user_name), m_exercise_name), category);
  std::string result;
  if (folder.empty()) return result;
  std::string marked_word = marked.substr(0, marked.find_first_of("+."));
  for (const std::string& file : ListFiles(folder, "*.idx")) {
    std::string path = JoinPath(folder, file);
    std::vector<std::string> lines;
    if (!ReadIndexFile(path, lines)) {
      // One unreadable file is skipped; the others still give their words.
      ShowMessageDialog(this, QStringLiteral("Error"), QStringLiteral("\n\nErrors in opening ") + Q(path));
      continue;
    }
    std::string sound = file.substr(0, file.size() - 4);
    for (std::string line : lines) {
      if (!line.empty() && line[0] == '|') line.erase(0, 1);
      auto cut = line.find('+');
      std::string word = line.substr(0, cut != std::string::npos ? cut : line.find('.'));
      std::string line_basic = word;
      KeepBasicLetters(line_basic);
      if ((!word.empty() && marked_word.find(word) != std::string::npos) || EqualsNoCase(line_basic, basic)) {
        list->AddWord(line, "", false, true);
        result += sound + ",";
      }
    }
  }
  return result;
}

// ---- the pick-a-word quiz -----------------------------------------------------------

namespace {
int QuizCandidates(const TWordsListBox* list) {
  auto items = list->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].empty() && items[i][0] == '|') return static_cast<int>(i);
  return static_cast<int>(items.size());
}
}  // namespace

// Picks the quiz answer among the shown (not hidden) similar words when no quiz is
// pending, then plays the answer.
void TMainForm::PickAWord(TWordsListBox* similar, int& answer) {
  if (answer < 0 && similar->ItemCount() > 0) {
    int n = QuizCandidates(similar);
    answer = n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0;
  }
  if (answer >= 0) similar->PlayWord(similar->ItemText(answer), true);
}

void TMainForm::m_btn_pick_vowel_wordClick() { PickAWord(m_lb_similar_vwords, vowel_quiz_answer_); }
void TMainForm::m_btn_pick_consonant_wordClick() { PickAWord(m_lb_similar_cwords, consonant_quiz_answer_); }

// ---- the Rules page -----------------------------------------------------------------

void TMainForm::ShowRuleTip(TipView source, QComboBox* combo) {
  std::optional<RowAddress> row;
  int item = combo->currentIndex();
  std::string text = S(combo->currentText());
  switch (source) {
    case TipView::kSilentLetter:
      row = SilentLetterRow(item, text);
      break;
    case TipView::kDoubleLetter:
      row = DoubleConsonantRow(item, text);
      break;
    case TipView::kTwoVowel:
      row = TwoVowelRow(item, text);
      break;
    case TipView::kEndDorS:
      row = EndingRow(item);
      break;
    case TipView::kSpecialSound:
      row = SpecialSoundRow(item);
      break;
    default:
      break;
  }
  m_pl_tip->setFont(QFont());
  m_pl_tip->setText(combo->currentText());
  ShowTip(source, row ? tables_->Tip(*row) : std::string());
}

void TMainForm::LoadRuleList(QComboBox* combo, TWordsListBox* list, const std::string& relative_path) {
  list->StopPlayingWords();
  if (combo->currentIndex() == 0 || relative_path.empty()) {
    list->Clear();
    return;
  }
  LoadLessonList(list, relative_path);
}

void TMainForm::OnSilentLetterChange() {
  std::string letters = LettersBetweenDots(S(m_cb_silent_letter->currentText()));
  ShowRuleTip(TipView::kSilentLetter, m_cb_silent_letter);
  LoadRuleList(m_cb_silent_letter, m_lb_silent_letter,
               LessonIndexRelativePath("m_lb_silent_letter", letters));
  MirrorCommand("cmd.php?mrv_cmd/list_words/" + S(m_cb_silent_letter->currentText()) + "/" +
                ListCommandFormat(m_lb_silent_letter) + "/");
  FollowLesson(RuleLessonItem(m_cb_silent_letter));
  if (m_cb_silent_letter->currentIndex() != 0) ShowLessonTipMessage();
}

void TMainForm::OnDoubleLettersChange() {
  std::string letters = LettersBetweenDots(S(m_cb_double_letter->currentText()));
  ShowRuleTip(TipView::kDoubleLetter, m_cb_double_letter);
  LoadRuleList(m_cb_double_letter, m_lb_double_letter,
               LessonIndexRelativePath("m_lb_double_letter", letters.substr(0, 1)));
  MirrorCommand("cmd.php?mrv_cmd/list_words/" + S(m_cb_double_letter->currentText()) + "/" +
                ListCommandFormat(m_lb_double_letter) + "/");
  FollowLesson(RuleLessonItem(m_cb_double_letter));
  ShowLessonTipMessage();
}

void TMainForm::OnTwoVowelsChange() {
  std::string letters = LettersBetweenDots(S(m_cb_two_vowel->currentText()));
  ShowRuleTip(TipView::kTwoVowel, m_cb_two_vowel);
  LoadRuleList(m_cb_two_vowel, m_lb_two_vowel, LessonIndexRelativePath("m_lb_two_vowel", letters));
  FollowLesson(RuleLessonItem(m_cb_two_vowel));
  ShowLessonTipMessage();
}

void TMainForm::OnEndDorSChange() {
  std::string item = S(m_cb_end_D_or_S->currentText());
  std::string ending = item.size() > 7 ? item.substr(0, 2) : item.substr(0, 1);
  ShowRuleTip(TipView::kEndDorS, m_cb_end_D_or_S);
  LoadRuleList(m_cb_end_D_or_S, m_lb_end_D_or_S, LessonIndexRelativePath("m_lb_end_D_or_S", ending));
  FollowLesson(RuleLessonItem(m_cb_end_D_or_S));
  ShowLessonTipMessage();
}

void TMainForm::OnSpecialSoundChange() {
  ShowRuleTip(TipView::kSpecialSound, m_cb_special_sound);
  m_lb_special_sound->StopPlayingWords();
  m_lb_special_sound->Clear();
  FollowLesson(RuleLessonItem(m_cb_special_sound));
}

// ---- pattern groups and refreshing ------------------------------------------------------

void TMainForm::OnClickPreGroup(TWordsListBox* list) {
  if (list->IsEmpty()) return;
  list->PreGroup();
  MirrorCommand("cmd.php?mrv_cmd/list_words/" + list->GetVowelConsonantSound() + "/" +
                list->GetCurrentFormat() + "/");
}

void TMainForm::OnClickNxtGroup(TWordsListBox* list) {
  if (list->IsEmpty()) return;
  list->NxtGroup();
  MirrorCommand("cmd.php?mrv_cmd/list_words/" + list->GetVowelConsonantSound() + "/" +
                list->GetCurrentFormat() + "/");
}

void TMainForm::FillListInBackground(TWordsListBox* list, const std::string& text,
                                     const std::string& index_file, bool directory, bool alphabet) {
  list->StartListBoxThread(text, index_file, directory, alphabet, list->GetGrouped());
}

void TMainForm::RefreshWordLists() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool hidden = m_cb_display_hidden_words->isChecked();
  for (TWordsListBox* list : LessonLists()) {
    bool similar = list == m_lb_similar_vwords || list == m_lb_similar_cwords;
    list->SetDisplayHiddenWords(similar || hidden);
    list->SetSelectedIndex(-1);
    if (list->GetLastIdxFile().empty()) continue;
    list->ListWords(list->GetLastIdxFile(), "*", true, list->GetGrouped());
    list->SetDefaultPatterns();
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace sonorith
