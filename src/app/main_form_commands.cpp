// Carrying out command texts (links in web panes, a teacher's server): the core
// recognises the command and its arguments, the window runs the handlers the
// command names, so each command has the effect of the click it stands for.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/audio_device.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/locate_sound.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Shown when a list key or menu command arrives before any word list has been used.
const char* const kSelectAListFirst = "Please select a word in a word list box first!";
// Shown by RunListWords when no word list could be made current for the requested sound.
const char* const kBrokenLink =
    "\nThis link of the online lesson leads to no word list. Please report the broken link to "
    "support@sonorith.org, naming the page it is on. Thank you!";
// Shown when the target list's FindWord finds no such word.
const char* const kWordNotInList =
    "\nThe word can not be found in this list. However, you can group or ungroup the words and check Display "
    "Hidden Words, then try it again!";

// Item texts in index order, so a vector position equals the combo index. An empty combo gives an
// empty vector.
std::vector<std::string> ItemTexts(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(S(combo->itemText(i)));
  return items;
}

template <typename Panels>
std::vector<std::string> PanelNames(const Panels& panels) {
  std::vector<std::string> names;
  for (const TXiPanel* panel : panels) names.push_back(S(panel->objectName()));
  return names;
}

}  // namespace

// Returns false only when the text parses as no command at all. An incomplete command still
// returns true without running, so the caller treats the text as handled.
bool TMainForm::RunCommand(const std::string& text) {
  const Command command = ParseCommand(text);
  if (command.kind == CommandKind::kNone) return false;
  // The browse option holds for this command only, whatever the command does.
  const std::string browse = m_browse_with_lessons;
  // Both the browse option and the no-browse flag are saved here, so a command run from inside
  // another command's handler restores them in the right order.
  const bool no_browse = command_no_browse_;
  if (command.no_browse) {
    m_browse_with_lessons = "false";
    command_no_browse_ = true;
  }
  // Handlers run synchronously inside ExecuteCommand. Whatever they read of the browse option
  // during that call is the overridden value.
  if (command.complete) ExecuteCommand(command);
  m_browse_with_lessons = browse;
  command_no_browse_ = no_browse;
  return true;
}

// Dispatches a parsed command to the form's own handlers. kNone, kUnknown and kDisconnectClient do
// nothing here.
void TMainForm::ExecuteCommand(const Command& command) {
  switch (command.kind) {
    case CommandKind::kNone:
    case CommandKind::kUnknown:
    case CommandKind::kDisconnectClient:
      break;
    case CommandKind::kAlphabetLetter:
      // setCurrentWidget is called only when the alphabet page is not already showing. Then the
      // first panel whose caption equals arg1 exactly (case-sensitive) is played; with no match,
      // nothing plays.
      if (MainPageControl->currentWidget() != m_tb_alphabets)
        MainPageControl->setCurrentWidget(m_tb_alphabets);
      for (TXiPanel* panel : m_letter_panels) {
        if (S(panel->Caption()) == command.arg1) {
          PlayAlphaSound(panel);
          break;
        }
      }
      break;
    case CommandKind::kListWords:
      RunListWords(command.list_words);
      break;
    case CommandKind::kPlayWord:
      // The word is placed in the word box before the say-the-word handler runs as if clicked.
      m_ed_word->setText(Q(command.arg1));
      m_sb_say_the_wordClick();
      break;
    case CommandKind::kPlaySound: {
      // arg1 plus ".wav" is looked up in the Sounds folder beside the executable, ignoring case;
      // for example "ding" can match Sounds/DING.WAV. An empty result means no file, so nothing is
      // played.
      std::string path = ResolvePathNoCase(JoinPath(m_exe_directory, "Sounds"), command.arg1 + ".wav");
      if (!path.empty()) Audio().PlaySound(path);
      break;
    }
    case CommandKind::kListKeyCmd:
      // The key code goes to the word list used last. With none yet, the learner is told to select
      // one.
      if (last_list_)
        last_list_->OnKeyDownListBox(command.key_code);
      else
        ShowMessageDialog(this, QStringLiteral("Help"), QString::fromLatin1(kSelectAListFirst));
      break;
    case CommandKind::kAlphabetPage:
      // Page commands go through ShowMainPage so the page's change handler runs even when the page
      // is already showing.
      ShowMainPage(m_tb_alphabets);
      break;
    case CommandKind::kVowelsPage:
      ShowMainPage(m_tb_vowels);
      break;
    case CommandKind::kRulesPage:
      ShowMainPage(m_tb_simple_rules);
      break;
    case CommandKind::kConsonantsPage:
      ShowMainPage(m_tb_consonants);
      break;
    case CommandKind::kFindPage:
      ShowMainPage(m_tb_find);
      break;
    case CommandKind::kSettingsPage:
      ShowMainPage(m_tb_settings);
      break;
    case CommandKind::kAboutPage:
      ShowMainPage(m_tb_about);
      break;
    case CommandKind::kTipPage:
      ShowExtrasTab(m_ts_tip);
      break;
    case CommandKind::kMistakesEditorPage:
      ShowExtrasTab(m_ts_mistakes);
      break;
    case CommandKind::kListMenuHelperPage:
      ShowExtrasTab(m_ts_list_menu);
      break;
    case CommandKind::kOnlineTutorialPage:
      ShowBrowserTab(m_ts_online_tutorial);
      break;
    case CommandKind::kStudyEnglishOnlinePage:
      ShowBrowserTab(m_tb_study_English_online);
      break;
    case CommandKind::kVideoPlayerPage:
      ShowBrowserTab(m_ts_studying_video);
      break;
    case CommandKind::kText2SpeechPage:
      ShowBrowserTab(m_ts_text_2_speech);
      break;
    case CommandKind::kOnlineResourcesPage:
      ShowBrowserTab(m_ts_online_resources);
      break;
    case CommandKind::kSoundDiagramsPage:
      ShowBrowserTab(m_ts_wave_form);
      break;
    case CommandKind::kCheckCmd:
      // A missing second argument becomes "", which is not "true", so the check box ends up
      // unchecked.
      RunCheckCommand(command.arg1, command.arg2.value_or(""));
      break;
    case CommandKind::kBtnCmd:
      RunButtonCommand(command.arg1, command.arg2);
      break;
    case CommandKind::kConnectToServer:
      ConnectToServer(command.arg1);
      break;
    case CommandKind::kClientIpAddress:
      // The address is kept in m_client_ip_text and also shown in a dialog.
      m_client_ip_text = command.arg1;
      ShowMessageDialog(this, QStringLiteral("Help"), Q(command.arg1));
      break;
    case CommandKind::kRealAudio:
      // RealAudioCommand runs only when the command carries a player action.
      if (command.player != PlayerAction::kNone) RealAudioCommand(command.arg1);
      break;
    case CommandKind::kMistakesEditedByTeacher:
      ApplyTeacherMistakes(command.arg1, command.arg2.value_or(""));
      break;
  }
}

// ---- showing pages and tabs: made active, their change handler run once ---------------

void TMainForm::ShowMainPage(QWidget* page) {
  // setCurrentWidget emits the change only when the page differs, so the handler is called
  // directly otherwise. Either way it runs once.
  if (MainPageControl->currentWidget() != page)
    MainPageControl->setCurrentWidget(page);  // runs MainPageControlChange
  else
    MainPageControlChange();
}

void TMainForm::ShowExtrasTab(QWidget* tab) {
  // Same rule as ShowMainPage, for the extras tabs.
  if (m_pc_extras->currentWidget() != tab)
    m_pc_extras->setCurrentWidget(tab);
  else
    m_pc_extrasChange();
}

void TMainForm::ShowBrowserTab(QWidget* tab) {
  // Same rule as ShowMainPage, for the browser tabs.
  if (m_pg_web_browsers->currentWidget() != tab)
    m_pg_web_browsers->setCurrentWidget(tab);
  else
    m_pg_web_browsersChange();
}

// ---- check boxes and buttons ------------------------------------------------------------------

void TMainForm::RunCheckCommand(const std::string& caption, const std::string& value) {
  // The five boxes are tried in this order and only the first whose caption matches is used. An
  // unmatched caption does nothing.
  for (QCheckBox* box :
       {m_cb_APA, m_cb_display_hidden_words, m_cb_display_legends, m_cb_sound_1, m_cb_sound_2}) {
    QString text = box->text();
    // Mnemonic ampersands are dropped first, so "&Display Hidden Words" matches "display hidden
    // words".
    text.remove(QLatin1Char('&'));
    if (!EqualsNoCase(S(text), caption)) continue;
    // The box is clicked only when its state differs from the wanted one. Sending the same command
    // twice therefore does not toggle it back.
    if (box->isChecked() != EqualsNoCase(value, "true")) box->click();  // as the learner's click
    return;
  }
}

// Button names are compared ignoring case. An unknown name does nothing.
void TMainForm::RunButtonCommand(const std::string& name, const std::optional<std::string>& value) {
  if (EqualsNoCase(name, "help_window")) {
    // Without a legend form nothing happens, and the legends box stays as it is.
    if (!m_legend_form) return;
    m_legend_form->show();
    m_legend_form->raise();
    m_cb_display_legends->setChecked(true);
  } else if (EqualsNoCase(name, "pick_word")) {
    // pick_word acts only on the vowel or consonant page; elsewhere it does nothing.
    if (CurrentPage() == MainPage::kVowels)
      m_btn_pick_vowel_wordClick();
    else if (CurrentPage() == MainPage::kConsonants)
      m_btn_pick_consonant_wordClick();
  } else if (EqualsNoCase(name, "add_word")) {
    // When a word is given, both the word box and current_word_ are set before the add handler
    // runs.
    if (value) {
      m_ed_word->setText(Q(*value));
      current_word_ = *value;
    }
    Sayitandaddit1Click();
  } else if (EqualsNoCase(name, "remove_word")) {
    m_sb_remove_the_wordClick();
  } else if (EqualsNoCase(name, "search_words")) {
    // search_words needs a value. The Find page is shown before the pattern is filled in and the
    // search runs.
    if (!value) return;
    ShowMainPage(m_tb_find);
    m_ed_words_pattern->setText(Q(*value));
    OnSearchWordsClick();
  } else if (EqualsNoCase(name, "APA")) {
    m_pl_lable_IPAClick();
  } else if (EqualsNoCase(name, "export_list")) {
    m_btn_save_sound_namesClick();
  } else if (EqualsNoCase(name, "right_click_list_box")) {
    // The list's menu opens at the list's top-left corner, mapped to screen coordinates.
    if (last_list_)
      last_list_->OnShowMenu(last_list_->mapToGlobal(QPoint(0, 0)));
    else
      ShowMessageDialog(this, QStringLiteral("Help"), QString::fromLatin1(kSelectAListFirst));
  }
}

// ---- list_words -----------------------------------------------------------------------------------

int TMainForm::LocateSound(const std::string& name) {
  // Builds the lesson names from the panels' object names and the combo items, in their widget
  // order. The returned index is a position in those same vectors.
  LessonNames names;
  names.vowel_panels = PanelNames(m_vowel_panels);
  names.consonant_panels = PanelNames(m_consonant_panels);
  names.double_items = ItemTexts(m_cb_double_letter);
  names.two_vowel_items = ItemTexts(m_cb_two_vowel);
  names.ending_items = ItemTexts(m_cb_end_D_or_S);
  const SoundLocation at = ::sonorith::LocateSound(name, names);
  // Unlike ShowMainPage, setCurrentWidget here runs the page's change handler only when the page
  // actually changes. kNone leaves the page alone.
  switch (at.page) {
    case LessonPage::kVowels:
      MainPageControl->setCurrentWidget(m_tb_vowels);
      break;
    case LessonPage::kConsonants:
      MainPageControl->setCurrentWidget(m_tb_consonants);
      break;
    case LessonPage::kRules:
      MainPageControl->setCurrentWidget(m_tb_simple_rules);
      break;
    case LessonPage::kNone:
      break;
  }
  // A negative index means the sound was not found; RunListWords stops on it.
  return at.index;
}

void TMainForm::RelistWithFormat(TWordsListBox* list, const std::string& format) {
  // group_words and ungroup_words relist the last file with an empty format. A format containing
  // ".wav" relists it with the current grouping kept. Any other format leaves the list unchanged.
  if (format == "group_words" || format == "ungroup_words")
    list->ListWords(list->GetLastIdxFile(), "", true, format == "group_words");
  else if (Contains(format, ".wav"))
    list->ListWords(list->GetLastIdxFile(), format, true, list->GetGrouped());
}

// The panel showing sound2 counts as the slot filled last, so the next sound
// fills the other slot and the two stand side by side.
void TMainForm::KeepComparisonSlot(bool vowel, const std::string& sound2) {
  // Only the vowel or the consonant slots and lists are touched. If neither list shows sound2, the
  // slots stay as they were.
  LessonSlots& slots = vowel ? vowel_slots_ : consonant_slots_;
  TWordsListBox* list_1 = vowel ? m_lb_vwords_1 : m_lb_cwords_1;
  TWordsListBox* list_2 = vowel ? m_lb_vwords_2 : m_lb_cwords_2;
  if (EqualsNoCase(list_1->GetVowelConsonantSound(), sound2))
    slots.Keep(slots.Panel(1));
  else if (EqualsNoCase(list_2->GetVowelConsonantSound(), sound2))
    slots.Keep(slots.Panel(2));
}

void TMainForm::RunListWords(const ListWordsRequest& request) {
  // 1. The page of the sound.
  const int index = LocateSound(request.sound);
  // A sound that cannot be located does nothing at all.
  if (index < 0) return;
  // The page is read after LocateSound may have switched it.
  const MainPage page = CurrentPage();
  const bool similar_vowels = EqualsNoCase(request.sound, "similar_vwords");
  const bool similar_name = similar_vowels || EqualsNoCase(request.sound, "similar_cwords");

  // 2. and 3. The list the command is about.
  TWordsListBox* target = nullptr;
  if (similar_name) {
    target = similar_vowels ? m_lb_similar_vwords : m_lb_similar_cwords;
    // A similar-words list becomes the last list at once, before any format is applied; step 6
    // skips it.
    last_list_ = target;
  } else if (page == MainPage::kRules) {
    // Rule combos are tried in this order. The first whose current text contains the sound
    // (case-sensitive) gives the list.
    const std::pair<QComboBox*, TWordsListBox*> rules[] = {{m_cb_silent_letter, m_lb_silent_letter},
                                                           {m_cb_double_letter, m_lb_double_letter},
                                                           {m_cb_two_vowel, m_lb_two_vowel},
                                                           {m_cb_end_D_or_S, m_lb_end_D_or_S}};
    for (const auto& [combo, list] : rules) {
      if (Contains(S(combo->currentText()), request.sound)) {
        target = list;
        break;
      }
    }
  } else if (page == MainPage::kVowels || page == MainPage::kConsonants) {
    const bool vowels = page == MainPage::kVowels;
    // There is no break here, so when several lists show the sound, the last one wins: the similar
    // list, then slot 2, then slot 1.
    for (TWordsListBox* list :
         {vowels ? m_lb_vwords_1 : m_lb_cwords_1, vowels ? m_lb_vwords_2 : m_lb_cwords_2,
          vowels ? m_lb_similar_vwords : m_lb_similar_cwords})
      if (EqualsNoCase(list->GetVowelConsonantSound(), request.sound)) target = list;
  }

  // 4. and 5. The format; a second sound keeps its slot.
  if (!request.has_segment) return;
  if (!request.sound2.empty() && (page == MainPage::kVowels || page == MainPage::kConsonants))
    KeepComparisonSlot(page == MainPage::kVowels, request.sound2);

  if (target) {
    // 6. A list shows the sound: it shows the format.
    if (!similar_name) {
      // The list is relisted only when the requested format differs from the one it shows.
      if (request.format != target->GetCurrentFormat()) RelistWithFormat(target, request.format);
      last_list_ = target;
    }
  } else {
    // 7. No list shows it yet: as a click on the sound.
    if (page == MainPage::kVowels) {
      // The index from LocateSound is used as a position in m_vowel_panels. PanelNames built the
      // names in that same order.
      PlayVowelSound(m_vowel_panels[static_cast<size_t>(index)]);
    } else if (page == MainPage::kConsonants) {
      PlayConsonantSound(m_consonant_panels[static_cast<size_t>(index)]);
    } else if (page == MainPage::kRules) {
      // The first combo in this order with an item containing the sound gets that item selected,
      // and its change handler is then called directly.
      const std::pair<QComboBox*, void (TMainForm::*)()> boxes[] = {
          {m_cb_silent_letter, &TMainForm::OnSilentLetterChange},
          {m_cb_double_letter, &TMainForm::OnDoubleLettersChange},
          {m_cb_two_vowel, &TMainForm::OnTwoVowelsChange},
          {m_cb_end_D_or_S, &TMainForm::OnEndDorSChange}};
      bool chosen = false;
      for (const auto& [combo, handler] : boxes) {
        for (int i = 0; i < combo->count() && !chosen; ++i) {
          if (!Contains(S(combo->itemText(i)), request.sound)) continue;
          combo->setCurrentIndex(i);
          (this->*handler)();
          chosen = true;
        }
        if (chosen) break;
      }
    }
    // If no list has ever been made current, the link is treated as broken.
    if (!last_list_) {
      ShowMessageDialog(this, QStringLiteral("Hep"), QString::fromLatin1(kBrokenLink));
      return;
    }
    // A similar list is left as it is. target then stays null, so no word is played.
    if (!last_list_->IsSimilarList()) {
      target = last_list_;
      // File names are compared ignoring case: "consonant_b_sound" is Consonant_b_sound.idx.
      if (ContainsNoCase(target->GetLastIdxFile(), request.sound) &&
          request.format != target->GetCurrentFormat())
        RelistWithFormat(target, request.format);
    }
  }

  // 8. The word, played as a click would.
  if (!request.has_word || !target) return;
  // FindWord returns a negative index when the word is absent from the shown items.
  const int at = target->FindWord(request.word);
  if (at < 0) {
    ShowMessageDialog(this, QStringLiteral("Recommendation"), QString::fromLatin1(kWordNotInList));
    return;
  }
  // The word is selected before PlayWord, so it plays as a click on that row would.
  target->SetSelectedIndex(at);
  PlayWord(target);
}

}  // namespace sonorith
