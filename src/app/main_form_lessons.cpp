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
#include "app/xi_panel.h"
#include "audio/lesson_sounds.h"
#include "audio/word_files.h"
#include "content/content_tables.h"
#include "content/phonetic_symbols.h"
#include "content/rich_view.h"
#include "content/rule_keys.h"
#include "content/similar_words.h"
#include "content/sound_inventory.h"
#include "content/sound_resolver.h"
#include "records/learning_list.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "wordlists/index_file.h"
#include "wordlists/list_box_menu.h"
#include "wordlists/observers.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_marks.h"
#include "wordlists/word_pattern.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// The text between the first "..." run of dots: "Silent ...GH..." -> "GH".
std::string LettersBetweenDots(const std::string& item) {
  // Searches for the first run of at least three dots, skips every dot in that run, then takes the
  // text up to the next single dot. For "Silent ...GH...", first = 7, start moves to 10, the next
  // '.' is at 12, and the result is "GH". With no closing dot the rest of the item is taken, and
  // an item without "..." gives an empty string.
  auto first = item.find("...");
  if (first == std::string::npos) return {};
  size_t start = first;
  while (start < item.size() && item[start] == '.') ++start;
  auto end = item.find('.', start);
  return item.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The "list_words" command that mirrors what a list shows now.
std::string ListCommand(const TWordsListBox* list, const std::string& sound) {
  // The command carries the sound together with the list's current format and grouping, so a
  // mirror shows the same pattern group as this list.
  return ListWordsCommand(sound, ListWordsFormat(list->GetCurrentFormat(), list->GetGrouped()));
}

}  // namespace

std::string TMainForm::IndexPath(const std::string& relative_path) const {
  // Index files live under the program folder, then the user, then the exercise; the relative path
  // picks one file inside that tree.
  return IndexFilePath(m_exe_directory, m_user_name, m_exercise_name, relative_path);
}

void TMainForm::MirrorCommand(const std::string& command) {
  // The command is stored before it is broadcast, so last_mirrored_ always holds the most recent
  // command sent to students.
  last_mirrored_ = command;
  BroadcastToStudents(command);
}

void TMainForm::SetLegendTip(const QString& text) {
  // The legend window may not exist yet; the tip is then dropped, not queued.
  if (m_legend_form) m_legend_form->SetTip(text);
}

// Wires every lesson-page widget to its handler. It ends by drawing the panel captions, so it must
// run after the panel arrays and m_apa_mode are set.
void TMainForm::ConnectLessonPages() {
  for (TXiPanel* panel : m_letter_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayAlphaSound(panel); });
  for (TXiPanel* panel : m_vowel_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayVowelSound(panel); });
  for (TXiPanel* panel : m_consonant_panels)
    connect(panel, &TXiPanel::clicked, this, [this, panel] { PlayConsonantSound(panel); });
  // Each call builds a slot that shows one fixed usage text. The argument is a string literal with
  // static storage, so the captured pointer stays valid for as long as the connection exists.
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

  // Only table entries that have a << button get group navigation; each such entry's >> button is
  // connected as well. The list is captured by value, so every lambda acts on its own list.
  for (const WordListEntry& entry : WordListTable()) {
    if (!entry.pre_group) continue;
    TWordsListBox* list = entry.list;
    connect(entry.pre_group, &QToolButton::clicked, this, [this, list] { OnClickPreGroup(list); });
    // The usage tip is tied to pressed, so it shows as soon as the button goes down, before
    // clicked changes the pattern group on release.
    connect(entry.pre_group, &QToolButton::pressed, this,
            hint("Usage: Click on the << button to display the previous pattern word list."));
    connect(entry.next_group, &QToolButton::clicked, this, [this, list] { OnClickNxtGroup(list); });
    connect(entry.next_group, &QToolButton::pressed, this,
            hint("Usage: Click on the >> button to display the next pattern word list."));
  }
  connect(m_rv_tip, &TRichView::linkClicked, this, &TMainForm::PlayRVWords);
  connect(m_rv_alphabet, &TRichView::linkClicked, this, &TMainForm::PlayRVWords);

  for (TWordsListBox* similar : WordLists(kSimilarList)) {
    // Unsorted, a similar list keeps its words in the order they are added, which is the order
    // PlayWord and FindSimilarWords add them.
    similar->SetSorted(false);
    similar->SetDisplayHiddenWords(true);  // the quiz needs the hidden words too
  }
  // Attaching the shared observer lets LoadLessonList ask it for each index file's remembered
  // format.
  for (TWordsListBox* list : WordLists(kLessonList)) list->Attach(list_observer_.get());
  UpdatePanelCaptions();
}

// ---- the panels ----------------------------------------------------------------

void TMainForm::UpdatePanelCaptions() {
  // Captions always use the APA symbol. The large display text follows the chosen notation, and
  // the tooltip is the sound name with underscores turned into spaces. The loops assume exactly 21
  // vowel panels and 24 consonant panels, in sound-index order.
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

// A new notation redraws the panels, the captions of the word lists they fill and
// what the current page shows of the selected panel (tip title, side panel).
void TMainForm::RefreshNotation() {
  UpdatePanelCaptions();
  // Each list label is paired with the panel that currently fills its slot. An empty slot gives
  // nullptr, and that label keeps its old text.
  const std::pair<TClickableLabel*, TXiPanel*> slot_labels[] = {{m_pl_vowel_1, VowelSlot(1)},
                                                                {m_pl_vowel_2, VowelSlot(2)},
                                                                {m_pl_consonant_1, ConsonantSlot(1)},
                                                                {m_pl_consonant_2, ConsonantSlot(2)}};
  for (const auto& [label, panel] : slot_labels)
    if (panel) label->setText(SlotCaption(panel));
  // Redrawing the current page's tip brings the tip title and the side symbols into the new
  // notation as well.
  ShowTipAgain(ViewOfPage(CurrentPage()).tip);
}

// The caption of a vowel or consonant word list: its panel's symbol and sound.
QString TMainForm::SlotCaption(const TXiPanel* panel) const {
  // Two spaces separate the symbol from the sound name. Both parts change with the notation, which
  // is why RefreshNotation rebuilds these captions.
  return panel->DisplayText() + QStringLiteral("  ") + panel->toolTip();
}

void TMainForm::CommonPanelClick(TXiPanel* panel, TXiPanel*& previous) {
  // The time is recorded so other code can tell when the learner last acted.
  last_action_time_ = QDateTime::currentMSecsSinceEpoch();
  // A second click on the same panel keeps it selected. Only a different previous panel goes back
  // to the unselected color.
  if (previous && previous != panel) {
    previous->SetSelected(false);
    previous->SetTextColor(m_btn_unselected_letters->Color());
  }
  panel->SetSelected(true);
  panel->SetTextColor(m_btn_selected_letters->Color());
  // previous is a reference to one of the selected_* members, so this assignment updates the
  // form's selection for that panel kind.
  previous = panel;
}

void TMainForm::ShowPanelTip(TXiPanel* panel) {
  // A panel belongs to exactly one of the three arrays, so two of these indexes are -1, and that
  // decides the branch below.
  int letter = PanelIndex(m_letter_panels, panel);
  int vowel = PanelIndex(m_vowel_panels, panel);
  int consonant = PanelIndex(m_consonant_panels, panel);
  ShowTipTitle(panel->DisplayText(), panel);
  if (letter >= 0) {
    // A letter panel's index maps to its capital letter: index 2 gives 'C'.
    ShowTip(TipView::kAlphabet, tables_->Tip(*AlphabetRow(static_cast<char>('A' + letter))));
  } else if (vowel >= 0) {
    ShowTip(TipView::kVowel, tables_->Tip(*VowelRow(vowel)));
    m_pl_vowel->setText(panel->DisplayText());
    // The side label shows the notation that the panels do not show: IPA in APA mode, APA
    // otherwise.
    Notation other = m_apa_mode ? Notation::kIpa : Notation::kApa;
    m_pl_IPA_pronunciation->setText(QString::fromUtf8(VowelSymbolText(vowel, other).c_str()));
  } else if (consonant >= 0) {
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
  // Whether this is a re-click must be known before CommonPanelClick replaces selected_letter_.
  bool same = panel == selected_letter_;
  CommonPanelClick(panel, selected_letter_);
  ShowPanelTip(panel);
  // The word list is refilled only for a new letter and only while it is visible. The sound plays
  // on every click.
  if (!same && m_lb_alphabet->isVisible()) FillListInBackground(m_lb_alphabet, capital, "", false, true);
  PlayAlphabetSound(m_exe_directory, capital);
  // For 'C' the mirrored command is "cmd.php?mrv_cmd/alphabet_letter/C/".
  MirrorCommand("cmd.php?mrv_cmd/alphabet_letter/" + capital + "/");
  FollowLesson(capital);
}

TXiPanel* TMainForm::VowelSlot(int slot) const {
  // A slot with no panel gives -1, which becomes nullptr for callers such as RefreshNotation.
  int panel = vowel_slots_.Panel(slot);
  return panel >= 0 ? m_vowel_panels[static_cast<size_t>(panel)] : nullptr;
}

TXiPanel* TMainForm::ConsonantSlot(int slot) const {
  int panel = consonant_slots_.Panel(slot);
  return panel >= 0 ? m_consonant_panels[static_cast<size_t>(panel)] : nullptr;
}

void TMainForm::PlayVowelSound(TXiPanel* panel) { PlaySoundPanel(panel, true); }
void TMainForm::PlayConsonantSound(TXiPanel* panel) { PlaySoundPanel(panel, false); }

void TMainForm::PlaySoundPanel(TXiPanel* panel, bool vowel) {
  // The panel is looked up only in the array of its own kind; a panel that is not found ends the
  // click with nothing done.
  int index = vowel ? PanelIndex(m_vowel_panels, panel) : PanelIndex(m_consonant_panels, panel);
  if (index < 0) return;
  TWordsListBox* list_1 = vowel ? m_lb_vwords_1 : m_lb_cwords_1;
  TWordsListBox* list_2 = vowel ? m_lb_vwords_2 : m_lb_cwords_2;
  TClickableLabel* label_1 = vowel ? m_pl_vowel_1 : m_pl_consonant_1;
  TClickableLabel* label_2 = vowel ? m_pl_vowel_2 : m_pl_consonant_2;

  // 1. Slot choice: 0 when the panel's list is shown already.
  int assign = (vowel ? vowel_slots_ : consonant_slots_).Click(index);

  // The selection reference goes to the member for this kind, so vowel and consonant selections
  // are tracked separately.
  CommonPanelClick(panel, vowel ? selected_vowel_ : selected_consonant_);
  // 2. The tip and the symbols.
  ShowPanelTip(panel);
  // 3. The sound itself.
  std::string sound = S(panel->objectName()).substr(5);  // without "m_pl_"
  if (vowel)
    ::sonorith::PlayVowelSound(m_exe_directory, sound);
  else
    ::sonorith::PlayConsonantSound(m_exe_directory, sound);

  // 4. A new panel fills the slot that does not hold the panel clicked before.
  if (assign) {
    // Slot 1 loads the first list and caption; any other nonzero value loads the second.
    TWordsListBox* list = assign == 1 ? list_1 : list_2;
    TClickableLabel* label = assign == 1 ? label_1 : label_2;
    list->SetVowelConsonantSound(vowel ? VowelSoundName(index) : ConsonantSoundName(index));
    list->SetTypeListBox(vowel ? "vowel" : "consonant");
    // The relative path is built from the list's own object name and the sound, so each of the two
    // lists reads a separate index file.
    LoadLessonList(list, LessonIndexRelativePath(S(list->objectName()), sound));
    label->setText(SlotCaption(panel));
  }
  // 6. The command that mirrors the click.
  TWordsListBox* last = last_list_ ? last_list_ : list_1;
  MirrorCommand(ListCommand(last, last->GetVowelConsonantSound()));
  FollowLesson(sound);
  // 7. The usage tip.
  ShowLessonTipMessage();
}

void TMainForm::ShowLessonTipMessage() {
  // The dialog's opt-out result is kept, so once the learner declines, every later call returns at
  // once.
  if (lesson_tip_message_off_) return;
  // Shown after every click until the learner asks not to see it again.
  lesson_tip_message_off_ = ShowMessageDialogWithOptOut(
      this, QStringLiteral("Tip"),
      QStringLiteral("\nYou can right click the list box to choose words by patterns or use the "
                     "online tutorial to help you practice pronunciation."),
      QStringLiteral("Don't show this tip any more."));
}

void TMainForm::LoadLessonList(TWordsListBox* list, const std::string& relative_path) {
  // This list becomes the default source for the next panel-click mirror command.
  last_list_ = list;
  std::string path = IndexPath(relative_path);
  // The observer supplies the format last used for this index file, so a reloaded list opens with
  // that pattern format.
  list->ListWords(path, list_observer_->GetFormat(path), true, list->GetGrouped());
  list->SetDefaultPatterns();
  // Loading a list enables its << and >> buttons. Lists without group buttons in the table are
  // skipped.
  for (const WordListEntry& entry : WordListTable()) {
    if (entry.list != list || !entry.pre_group) continue;
    entry.pre_group->setEnabled(true);
    entry.next_group->setEnabled(true);
  }
}

// ---- a word of a lesson list ---------------------------------------------------------

void TMainForm::PlayWord(TWordsListBox* list) {
  // The three-way page test decides whether step 11 looks for similar words. Alphabet and rule
  // lists belong to neither page.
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
    // With a pending answer of 3, selecting item 3 clears the quiz to -1. Any other item leaves it
    // pending, so the learner can try again.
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
  // The entry text may carry marks; the plain word drives the file names, the mirror and the
  // similar-word search.
  std::string word = PlainWordOfEntry(entry);
  std::string previous = current_word_;
  if (word != previous) ShowAdvertisement(word);

  // 5. A word without a recording can be downloaded.
  std::string name = word + ".wav";
  // The recording is looked for first through the current sound search, then anywhere under the
  // Sounds/Samples folder of the program. Only when both fail does the download dialog open.
  bool found = !FindWordSoundFile(name, CurrentSoundSearch()).empty() ||
               !FindSoundBelow(JoinPath(JoinPath(m_exe_directory, "Sounds"), "Samples"), word).empty();
  if (!found) {
    TDownloadingSoundForm download(this);
    download.setWindowTitle(QStringLiteral("Download the sound of ") + Q(word));
    download.m_browser_sound_center->Navigate(
        QUrl(Q(SiteLinksBase(m_site_root) + "DownloadSoundFile.php?word=" + word)));
    ExecModal(this, &download);
    // After the dialog closes, the all-words list is listed again for this file name.
    m_lwb_all_words->ListDirectoryWords(name, true, false);
  }
  // 6. The current word; the online pages follow it.
  FollowWord(list, word);
  current_word_ = word;
  // 7. The list takes the focus; a list playing all its words stops.
  list->setFocus();
  last_list_ = list;
  // A list that is playing its words with play type 1 keeps playing; in every other state its
  // playback is stopped before the single word plays.
  if (!(list->IsPlayingWords() && list->GetPlayType() == 1)) list->StopPlayingWords();
  // 8. The word itself.
  std::string similar;
  // With sounds muted, nothing plays and similar stays empty, so step 11 falls back to the
  // automatic search.
  if (!m_cb_mute_sounds->isChecked()) similar = list->PlayWord(entry, true);
  // 9. The command that mirrors the click.
  if (list == m_lb_similar_vwords || list == m_lb_similar_cwords)
    MirrorCommand(
        ListWordsCommand(list == m_lb_similar_vwords ? "similar_vwords" : "similar_cwords", "!" + word));
  else
    MirrorCommand(
        ListWordsCommand(ToLower(list->GetVowelConsonantSound()), list->GetCurrentFormat() + "!" + word));
  // 10. The recorder and the diagram get the word.
  prerecorded_path_ = list->GetPlayedWordPath();
  my_recording_path_ = WordRecordingPath(m_exe_directory, m_user_name, word);
  m_pl_current_word->setText(Q(word));
  UpdateLearningStatus();
  if (m_legend_form) m_legend_form->m_cb_save_as_the_word->setText(QStringLiteral("Save as ") + Q(word));
  ShowWordMistakes(list, current_word_);
  // The diagram is reloaded only while the wave-form tab is showing.
  if (m_pg_web_browsers->currentWidget() == m_ts_wave_form) LoadWordDiagram();
  // 11. Similar words of a new word.
  if (word == previous || !(vowel_page || consonant_page)) return;
  TWordsListBox* similar_list = vowel_page ? m_lb_similar_vwords : m_lb_similar_cwords;
  if (list == similar_list) return;
  // The other list is the second main list of the same page: a click in list 1 uses list 2, a
  // click in list 2 uses list 1.
  TWordsListBox* other = list == (vowel_page ? m_lb_vwords_1 : m_lb_cwords_1)
                             ? (vowel_page ? m_lb_vwords_2 : m_lb_cwords_2)
                             : (vowel_page ? m_lb_vwords_1 : m_lb_cwords_1);
  similar_list->Clear();
  bool automatic = similar.empty();
  // The played entry's similar field is comma separated. Given "bat,bet,*", bat.wav and bet.wav
  // are added, then "*" switches to the automatic search and nothing after it is read. Empty items
  // are skipped. When several words are found in the other list, the last one stays selected.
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
    // The automatic search matches the basic letters of the word together with its marked form. It
    // reads only the Vowels or the Consonants folder, depending on the page.
    std::string marked = MarkedWordOfEntry(entry);
    std::string basic = word;
    KeepBasicLetters(basic);
    std::string sounds_found =
        FindSimilarWords(basic, marked, similar_list, vowel_page ? "Vowels" : "Consonants");
    int at = other->FindSimilarWord(basic);
    if (at >= 0) other->SetSelectedIndex(at);
    // The similar list takes the sounds reported by the search, so its mirror and caption describe
    // what was found.
    similar_list->SetVowelConsonantSound(sounds_found);
    similar_list->SetTypeListBox(vowel_page ? "vowel" : "consonant");
  }
}

std::string TMainForm::FindSimilarWords(const std::string& basic, const std::string& marked,
                                        TWordsListBox* list, const std::string& category) {
  // The category folder is found without regard to case under program folder, user and exercise.
  std::string folder =
      ResolvePathNoCase(JoinPath(JoinPath(m_exe_directory, m_user_name), m_exercise_name), category);
  SimilarWords found = ::sonorith::FindSimilarWords(folder, basic, marked);
  // An unreadable file is skipped; the others still give their words.
  for (const std::string& path : found.unreadable)
    ShowMessageDialog(this, QStringLiteral("Error"), QStringLiteral("\n\nErrors in opening ") + Q(path));
  for (const std::string& line : found.lines) list->AddWord(line, "", false, true);
  // The sounds string is returned unchanged to PlayWord.
  return found.sounds;
}

// ---- the pick-a-word quiz -----------------------------------------------------------

namespace {
// Gives the index of the first item that starts with '|', or the item count when there is none.
// For ["a", "b", "|c"] the result is 2, so only a and b can be picked.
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
  // A new answer is drawn only when none is pending and the list has items. bounded(n) gives
  // 0..n-1. When the first item already starts with '|', n is 0 and item 0 becomes the answer.
  if (answer < 0 && similar->ItemCount() > 0) {
    int n = QuizCandidates(similar);
    answer = n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0;
  }
  // A pending answer is played again on every click, so the learner can hear it repeatedly before
  // choosing.
  if (answer >= 0) similar->PlayWord(similar->ItemText(answer), true);
}

void TMainForm::m_btn_pick_vowel_wordClick() { PickAWord(m_lb_similar_vwords, vowel_quiz_answer_); }
void TMainForm::m_btn_pick_consonant_wordClick() { PickAWord(m_lb_similar_cwords, consonant_quiz_answer_); }

// ---- the Rules page -----------------------------------------------------------------

// The rule list behind a tip source, with its combo box; nothing for the other sources.
std::optional<std::pair<RuleList, QComboBox*>> TMainForm::RuleListOf(TipView source) const {
  // Each rule tip source maps to its rule list and combo box. Every other source gives no value,
  // so callers fall back to an empty tip.
  switch (source) {
    case TipView::kSilentLetter:
      return std::pair{RuleList::kSilentLetters, m_cb_silent_letter};
    case TipView::kDoubleLetter:
      return std::pair{RuleList::kDoubleConsonants, m_cb_double_letter};
    case TipView::kTwoVowel:
      return std::pair{RuleList::kTwoVowels, m_cb_two_vowel};
    case TipView::kEndDorS:
      return std::pair{RuleList::kEndings, m_cb_end_D_or_S};
    case TipView::kSpecialSound:
      return std::pair{RuleList::kSpecialSounds, m_cb_special_sound};
    default:
      return std::nullopt;
  }
}

// The row the chosen item of a rule list addresses.
std::optional<RowAddress> TMainForm::RuleTipRow(TipView source) const {
  auto rule = RuleListOf(source);
  if (!rule) return std::nullopt;
  QComboBox* combo = rule->second;
  // The row is found from both the chosen index and the item text.
  return RuleRow(rule->first, combo->currentIndex(), S(combo->currentText()));
}

void TMainForm::ShowRuleTip(TipView source, QComboBox* combo) {
  std::optional<RowAddress> row = RuleTipRow(source);
  // Rule tips have no panel behind them, so the title comes from the combo text alone.
  ShowTipTitle(combo->currentText(), nullptr);
  ShowTip(source, row ? tables_->Tip(*row) : std::string());
}

void TMainForm::LoadRuleList(QComboBox* combo, TWordsListBox* list, const std::string& relative_path) {
  // Playback of the old list stops before the list is cleared or reloaded.
  list->StopPlayingWords();
  // The first combo item and an empty index path both leave the list empty instead of loading a
  // file.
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
  // The mirror carries the full item text, not just the letters between the dots.
  MirrorCommand(ListCommand(m_lb_silent_letter, S(m_cb_silent_letter->currentText())));
  FollowLesson(RuleLessonItem(m_cb_silent_letter));
  // Unlike the other rule lists, the usage tip is skipped when the first item is chosen.
  if (m_cb_silent_letter->currentIndex() != 0) ShowLessonTipMessage();
}

void TMainForm::OnDoubleLettersChange() {
  std::string letters = LettersBetweenDots(S(m_cb_double_letter->currentText()));
  ShowRuleTip(TipView::kDoubleLetter, m_cb_double_letter);
  // Only the first of the letters names the index file, so "...LL..." reads the file for "L".
  LoadRuleList(m_cb_double_letter, m_lb_double_letter,
               LessonIndexRelativePath("m_lb_double_letter", letters.substr(0, 1)));
  MirrorCommand(ListCommand(m_lb_double_letter, S(m_cb_double_letter->currentText())));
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
  // Items longer than seven characters use their first two characters as the ending, shorter items
  // their first one; an empty item gives an empty ending.
  std::string ending = item.size() > 7 ? item.substr(0, 2) : item.substr(0, 1);
  ShowRuleTip(TipView::kEndDorS, m_cb_end_D_or_S);
  LoadRuleList(m_cb_end_D_or_S, m_lb_end_D_or_S, LessonIndexRelativePath("m_lb_end_D_or_S", ending));
  FollowLesson(RuleLessonItem(m_cb_end_D_or_S));
  ShowLessonTipMessage();
}

void TMainForm::OnSpecialSoundChange() {
  // This rule list only shows its tip; its word list is stopped and emptied, with no index file
  // loaded.
  ShowRuleTip(TipView::kSpecialSound, m_cb_special_sound);
  m_lb_special_sound->StopPlayingWords();
  m_lb_special_sound->Clear();
  FollowLesson(RuleLessonItem(m_cb_special_sound));
}

// ---- pattern groups and refreshing ------------------------------------------------------

void TMainForm::OnClickPreGroup(TWordsListBox* list) {
  // An empty list has no groups, so neither the group nor the mirror changes.
  if (list->IsEmpty()) return;
  list->PreGroup();
  // The mirror follows the group change so students see the new pattern group.
  MirrorCommand(ListCommand(list, list->GetVowelConsonantSound()));
}

void TMainForm::OnClickNxtGroup(TWordsListBox* list) {
  if (list->IsEmpty()) return;
  list->NxtGroup();
  MirrorCommand(ListCommand(list, list->GetVowelConsonantSound()));
}

void TMainForm::FillListInBackground(TWordsListBox* list, const std::string& text,
                                     const std::string& index_file, bool directory, bool alphabet) {
  // Filling happens on the list's own thread with the list's current grouping, so the window is
  // not held up by large word lists.
  list->StartListBoxThread(text, index_file, directory, alphabet, list->GetGrouped());
}

// Lists every lesson list again from its index file, then the Find page's search
// (after the hidden-word display or the sound folders changed).
void TMainForm::RefreshWordLists() {
  // The wait cursor is restored before the search is rerun.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool hidden = m_cb_display_hidden_words->isChecked();
  for (TWordsListBox* list : WordLists(kLessonList)) {
    // Similar lists always show hidden words because the quiz needs them; the other lists follow
    // the check box.
    list->SetDisplayHiddenWords(HasRole(list, kSimilarList) || hidden);
    list->SetSelectedIndex(-1);
    // A list that was never loaded from an index file is skipped, so it stays empty.
    if (list->GetLastIdxFile().empty()) continue;
    // Relisting uses the "*" format, not the remembered one, then the default patterns are set
    // again.
    list->ListWords(list->GetLastIdxFile(), "*", true, list->GetGrouped());
    list->SetDefaultPatterns();
  }
  QApplication::restoreOverrideCursor();
  OnSearchWordsClick();
}

}  // namespace sonorith
