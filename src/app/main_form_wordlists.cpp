// The word lists of the main window: their signals, colours, automatic-play
// settings, the observer of played words, and the help window's list keys.
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

#include "app/color_button.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/main_form_observer.h"
#include "audio/audio_device.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

namespace sonorith {

// Every word list of the window with its roles. The lesson lists with an index
// file of their own share most roles; the similar lists know the learner but not
// the chosen word-list file; the alphabet list and the search results show the
// chosen words; the learning and review lists read the learner's own folder.
std::vector<TMainForm::WordListEntry> TMainForm::WordListTable() const {
  // Lesson lists with an index file combine these roles. The repeating-sound lists below add
  // kSoundRepetitions.
  const unsigned indexed = kLessonList | kRestrictedWords | kUserInformation | kSoundDirectories |
                           kWordLength | kReloadOnWordLength;
  const unsigned similar =
      kLessonList | kSimilarList | kUserInformation | kSoundRepetitions | kSoundDirectories;
  // The table is rebuilt on each call. The two buttons given with some entries are that list's
  // previous and next buttons.
  return {
      {m_lb_vwords_1, indexed | kSoundRepetitions, m_sb_pre_vowel_1, m_sb_nxt_vowel_1},
      {m_lb_vwords_2, indexed | kSoundRepetitions, m_sb_pre_vowel_2, m_sb_nxt_vowel_2},
      {m_lb_similar_vwords, similar},
      {m_lb_cwords_1, indexed | kSoundRepetitions, m_sb_pre_consonant_1, m_sb_nxt_consonant_1},
      {m_lb_cwords_2, indexed | kSoundRepetitions, m_sb_pre_consonant_2, m_sb_nxt_consonant_2},
      {m_lb_similar_cwords, similar},
      {m_lb_silent_letter, indexed, m_sb_pre_silent, m_sb_nxt_silent},
      {m_lb_double_letter, indexed, m_sb_pre_double, m_sb_nxt_double},
      {m_lb_two_vowel, indexed, m_sb_pre_two_vowel, m_sb_nxt_two_vowel},
      {m_lb_end_D_or_S, indexed, m_sb_pre_ending, m_sb_nxt_ending},
      {m_lb_special_sound, kLessonList | kSoundDirectories | kWordLength | kReloadOnWordLength},
      {m_lb_alphabet, kLessonList | kRestrictedWords | kSoundDirectories | kWordLength},
      {m_lwb_all_words, kRestrictedWords | kSoundDirectories | kWordLength},
      {m_lwb_selected_words, kWordLength},
      {m_lwb_review_words, kWordLength},
  };
}

// Every role asked for must be present. For example, kSoundRepetitions returns the four vowel and
// consonant lists and the two similar lists, and roles 0 matches every entry.
std::vector<TWordsListBox*> TMainForm::WordLists(unsigned roles) const {
  std::vector<TWordsListBox*> lists;
  for (const WordListEntry& entry : WordListTable())
    if ((entry.roles & roles) == roles) lists.push_back(entry.list);
  return lists;
}

// The first entry for the list decides. A list not in the table has no roles.
bool TMainForm::HasRole(const TWordsListBox* list, WordListRole role) const {
  for (const WordListEntry& entry : WordListTable())
    if (entry.list == list) return entry.roles & role;
  return false;
}

// Sets the installation folder of every list and connects its signals.
void TMainForm::ConnectWordLists() {
  std::vector<TWordsListBox*> lists = WordLists();
  for (TWordsListBox* list : lists) {
    list->SetInstallationDirectory(m_exe_directory);
    // Clicks on lesson lists play the word; clicks on the learner lists go to LearnerListClick.
    bool lesson = HasRole(list, kLessonList);
    connect(list, &TWordsListBox::itemClicked, this, [this, list, lesson] {
      if (lesson)
        PlayWord(list);
      else
        LearnerListClick(list);
    });
    connect(list, &TWordsListBox::stopAllPlayingRequested, this, &TMainForm::m_sb_stop_playing_soundsClick);
    connect(list, &TWordsListBox::mouseMoveHint, this, &TMainForm::SetLegendTip);
  }

  // One observer is shared by all lists, so any list that plays a word updates the current word.
  main_observer_ = std::make_unique<MainFormObserver>();
  main_observer_->SetShowCurrentPlayedWord([this](const std::string& word) {
    // Empty words are ignored, so current_word_ keeps the last real word.
    if (word.empty()) return;
    current_word_ = word;
    m_pl_current_word->setText(Q(word));
    UpdateLearningStatus();
  });
  main_observer_->SetReloadLearnerLists([this] { RefreshLearningLists(); });
  // Lists are attached only after both observer callbacks are set.
  for (TWordsListBox* list : lists) list->Attach(main_observer_.get());

  connect(m_ud_repetition, &QSpinBox::valueChanged, this, &TMainForm::ApplyPlaySettings);
  connect(m_ud_vowel_repetition, &QSpinBox::valueChanged, this, &TMainForm::ApplyPlaySettings);
  connect(m_ud_interval, &QSpinBox::valueChanged, this, &TMainForm::ApplyPlaySettings);
  connect(m_cb_play_parts, &QCheckBox::clicked, this, &TMainForm::ApplyPlaySettings);
  // Called once here so the spin boxes' starting values reach the lists.
  ApplyPlaySettings();
}

void TMainForm::DetachWordLists() {
  // Does nothing if ConnectWordLists never ran.
  if (!main_observer_) return;
  std::vector<TWordsListBox*> lists = WordLists();
  for (TWordsListBox* list : lists) {
    // Each list stops playing before both observers are detached from it.
    list->StopPlayingWords();
    list->Detach(main_observer_.get());
    list->Detach(list_observer_.get());
  }
}

void TMainForm::ApplyPlaySettings() {
  std::vector<TWordsListBox*> lists = WordLists();
  std::string user_folder = UserDirectory();
  for (TWordsListBox* list : lists) {
    // Every list receives the repetition, interval, parts and user folder.
    list->SetNumRepeating(m_ud_repetition->value());
    list->SetInterval(m_ud_interval->value());
    list->SetPlayParts(m_cb_play_parts->isChecked());
    list->SetUserPathInfo(user_folder);
  }
  // Only lists with kSoundRepetitions also receive the sound repetition count.
  for (TWordsListBox* list : WordLists(kSoundRepetitions))
    list->SetNumSoundRepeating(m_ud_vowel_repetition->value());
}

void TMainForm::ApplyListColours() {
  std::vector<TWordsListBox*> lists = WordLists();
  // Each pair maps a list colour slot to the button whose colour fills it; every list receives all
  // of them.
  const std::pair<int, TColorButton*> slots[] = {{0, m_btn_letters},        {1, m_btn_hint_letters},
                                                 {2, m_btn_silent_letters}, {3, m_btn_pattern_letters},
                                                 {4, m_btn_except_letters}, {5, m_btn_highlight_color},
                                                 {7, m_btn_schwa_letters},  {8, m_btn_hidden_color}};
  for (TWordsListBox* list : lists)
    for (const auto& [slot, button] : slots) list->SetColor(slot, button->WinColor());
}

void TMainForm::m_sb_stop_playing_soundsClick() {
  std::vector<TWordsListBox*> lists = WordLists();
  // The lists stop first, then the audio device stops and its current play is closed.
  for (TWordsListBox* list : lists) list->StopPlayingWords();
  Audio().StopSound();
  Audio().SendString("close current_play");
}

// Keys 1 to 4 of the help window play and focus a list of the current page.
void TMainForm::OnLegendKey(int key) {
  // Only keys 1 to 4 count; n is 1 to 4, since Key_1 minus Key_0 is 1.
  if (key < Qt::Key_1 || key > Qt::Key_4) return;
  MainPage page = CurrentPage();
  TWordsListBox* list = nullptr;
  int n = key - Qt::Key_0;
  if (page == MainPage::kVowels) {
    // On the vowel and consonant pages key 4 gives no list, so nothing happens; on the rules page
    // it gives the endings list.
    list = n == 1 ? m_lb_vwords_1 : n == 2 ? m_lb_vwords_2 : n == 3 ? m_lb_similar_vwords : nullptr;
  } else if (page == MainPage::kConsonants) {
    list = n == 1 ? m_lb_cwords_1 : n == 2 ? m_lb_cwords_2 : n == 3 ? m_lb_similar_cwords : nullptr;
  } else if (page == MainPage::kRules) {
    list = n == 1   ? m_lb_silent_letter
           : n == 2 ? m_lb_double_letter
           : n == 3 ? m_lb_two_vowel
                    : m_lb_end_D_or_S;
  }
  // A hidden list is ignored.
  if (!list || !list->isVisible()) return;
  // Key 3 on a similar list selects its first item, or does nothing when the list is empty.
  if (n == 3 && list->IsSimilarList()) {
    if (list->ItemCount() == 0) return;
    list->SetSelectedIndex(0);
  }
  list->setFocus();
  // The focused list then plays its selected word.
  PlayWord(list);
}

}  // namespace sonorith
