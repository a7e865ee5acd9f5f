// The Find page: searching every installed recording by a file-name wildcard,
// moving found words into the learning list, finding them there, the "Word:"
// box with "Say it" and "Say it and add it", and "Learn Words Above Only.".
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "app/background_queue.h"
#include "app/installation.h"
#include "app/main_form.h"
#include "records/find_search.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "wordlists/word_entry.h"
#include "wordlists/words_list_box.h"

namespace sonorith {

// ---- search --------------------------------------------------------------------------

void TMainForm::OnSearchWordsClick(std::function<void()> then) {
  // The pattern is read once here and captured by the completion below, so later edits to the box
  // do not change which word the finished search looks for.
  const std::string pattern = S(m_ed_words_pattern->text());
  // The results list is about to be replaced, so its selection and both lists' highlighting are
  // cleared, and the copy and delete buttons stay off until a word is picked again.
  m_lwb_all_words->SetSelectedIndex(-1);
  m_lwb_all_words->SetHighlightSearchPattern(false);
  m_lwb_selected_words->SetHighlightSearchPattern(false);
  m_sb_copy_files->setEnabled(false);
  m_sb_delete_selected_words->setEnabled(false);
  // A search made before the first sound folders arrive lists nothing: it runs again then.
  if (!pattern.empty() && !sounds_handed_) searched_before_sounds_ = true;

  // Runs after the queued listing is done. If the results hold an exact match, that entry is
  // selected and focused only while the Find page is showing, so another page keeps its focus.
  // Then the caller's continuation runs.
  auto finished = [this, pattern, then = std::move(then)] {
    const std::vector<std::string> results = m_lwb_all_words->Items();
    if (HasExactResult(results, pattern)) {
      if (MainPageControl->currentWidget() == m_tb_find) {
        const auto at = std::find(results.begin(), results.end(), SearchMask(pattern));
        m_lwb_all_words->SetSelectedIndex(static_cast<int>(at - results.begin()));
        m_lwb_all_words->setFocus();
      }
      if (then) then();
      return;
    }
    // The pattern names a word without a recording here: it is the current word meanwhile.
    const std::string remembered = current_word_;
    current_word_ = pattern;
    auto restore = [this, remembered, then] {
      current_word_ = remembered;
      if (then) then();
    };
    // If no download is offered, nothing is opened and the old current word comes back at once.
    if (!OffersDownload(results, pattern, m_first_activation)) {
      restore();
      return;
    }
    // The pattern goes to the clipboard so the learner can paste it on the download page.
    QGuiApplication::clipboard()->setText(Q(pattern));
    // The tip shows only while download_tip_on_ is set. Ticking its opt-out clears the flag, so
    // the tip is not shown again.
    if (download_tip_on_ &&
        ShowMessageDialogWithOptOut(this, QStringLiteral("Tip"), QString::fromLatin1(kDownloadTip),
                                    QString::fromLatin1(kDontShowTipAgain)))
      download_tip_on_ = false;
    {
      // The block ends the dialog's life before the results are listed again.
      TDownloadingSoundForm download(this);
      download.setWindowTitle(QStringLiteral("Downloading Sounds"));
      download.m_browser_sound_center->Navigate(
          QUrl(Q(DownloadSoundAddress(SiteLinksBase(m_site_root), pattern))));
      ExecModal(this, &download);
    }
    // A recording saved meanwhile into a search folder is listed.
    TWordsListBox* list = m_lwb_all_words;
    const std::string mask = SearchMask(pattern);
    // Only the results list is listed again, with the same mask. The current word is restored
    // after that listing, not before.
    records_jobs_->Run([list, mask] { list->ListDirectoryWords(mask, false, false); }, restore);
  };

  if (pattern.empty()) {
    records_jobs_->Run({}, std::move(finished));  // after any listing still under way
    return;
  }
  TWordsListBox* results = m_lwb_all_words;
  TWordsListBox* learning = m_lwb_selected_words;
  const std::string mask = SearchMask(pattern);
  // Both lists are filtered by the same mask in one job. The job captures the two list pointers
  // rather than the window.
  records_jobs_->Run(
      [results, learning, mask] {
        results->ListDirectoryWords(mask, false, false);
        learning->ListDirectoryWords(mask, false, false);
      },
      std::move(finished));
}

// ---- the search results ------------------------------------------------------------------

void TMainForm::AllWordOnClick() {
  // Unless the list's play type is 1, the list's own playback and the other player are stopped, so
  // the clicked word does not overlap them.
  if (m_lwb_all_words->GetPlayType() != 1) {
    m_sb_stop_playing_soundsClick();
    Stop1Click();
  }
  // Remembers which list the learner used last.
  last_list_ = m_lwb_all_words;
  m_sb_copy_files->setEnabled(true);
  PlayWord(m_lwb_all_words);
}

// A double click copies the clicked word straight into the learning list.
void TMainForm::AllWordDblClick() {
  m_sb_copy_files->setEnabled(true);
  CopyFileOnClick();
}

void TMainForm::Play1Click() {
  StartListPlay(m_lwb_all_words, m_btn_play_1, m_btn_stop_1);
  m_sb_copy_files->setEnabled(true);
}

void TMainForm::Stop1Click() { StopListPlay(m_lwb_all_words, m_btn_play_1, m_btn_stop_1); }

void TMainForm::CopyFileOnClick() {
  TWordsListBox* list = m_lwb_all_words;
  std::vector<std::string> names;
  // While the list plays its words, only the entry under the playing cursor is copied. Otherwise
  // every selected entry is copied.
  if (list->IsPlayingWords()) {
    const std::string item = list->ItemText(list->SelectedIndex());
    if (!item.empty()) names.push_back(item);
  } else {
    for (int index : list->SelectedIndexes()) names.push_back(list->ItemText(index));
  }
  const SoundSearch where = CurrentSoundSearch();
  // A word without a recording is skipped; the refreshed list shows what was added.
  records_jobs_->Run([names, where] { AddWordFilesToLearningList(names, where); },
                     [this] { RefreshLearningLists(); });
}

// Every word that appears in both lists is selected in both, with a wait cursor shown while the
// lists are compared.
void TMainForm::CompareWordsOnClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const auto& [result, learning] :
       WordsInBothLists(m_lwb_all_words->Items(), m_lwb_selected_words->Items())) {
    m_lwb_all_words->SetItemSelected(result, true);
    m_lwb_selected_words->SetItemSelected(learning, true);
  }
  QApplication::restoreOverrideCursor();
}

// ---- "Learn Words Above Only." ---------------------------------------------------------------

void TMainForm::SelectedWordOnlyOnClick() {
  const bool checked = m_cb_selected_words_only->isChecked();
  const LearnAboveOnlyStep step =
      LearnWordsAboveOnly(checked, m_cb_sound_1->isChecked(), m_cb_sound_2->isChecked(), m_first_activation);
  auto tell = [this, step] {
    if (step.tell)
      ShowMessageDialog(this, QStringLiteral("Message"),
                        QString::fromLatin1(kSecondaryDirectoriesUnselected));
  };
  if (step.uncheck_secondary) {
    m_cb_sound_1->setChecked(false);
    m_cb_sound_2->setChecked(false);
  }
  // The order of the two steps depends on the box. Ticking it refreshes the lists before the
  // message; unticking it shows the message before the lists come back.
  if (checked) {
    OnSoundCheckClick();
    tell();
  } else {
    tell();
    OnSoundCheckClick();
  }
}

// Ticking a secondary sound directory again ends "Learn Words Above Only.".
void TMainForm::LearnWordsAboveOnlyFollowsSoundBoxes() {
  // Skipped during the first activation, so restoring saved settings does not untick the box.
  if (!m_first_activation && m_cb_selected_words_only->isChecked() &&
      (m_cb_sound_1->isChecked() || m_cb_sound_2->isChecked()))
    m_cb_selected_words_only->setChecked(false);
}

// ---- the "Word:" box, "Say it", "Say it and add it" -------------------------------------------

void TMainForm::m_ed_wordKeyUp(int key) {
  // Enter trims the typed text and says the word, exactly as the "Say it" button does.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    m_ed_word->setText(m_ed_word->text().trimmed());
    m_sb_say_the_wordClick();
    return;
  }
  // Any other key copies the text into the search pattern. The word becomes current, and "add" is
  // enabled, only when a .wav file of that name is found in the sound folders.
  const QString text = m_ed_word->text();
  m_ed_words_pattern->setText(text);
  const std::string word = S(text);
  if (!FindWordSoundFile(word + ".wav", CurrentSoundSearch()).empty()) {
    SetCurrentWord(word);
    UpdateLearningStatus();
    m_sb_add_the_word_2->setEnabled(true);
  } else {
    m_sb_add_the_word_2->setEnabled(false);
  }
}

// Surrounding spaces are trimmed and written back. An empty word shows an error and ends here,
// without calling the continuation.
void TMainForm::m_sb_say_the_wordClick(std::function<void()> then) {
  const QString word = m_ed_word->text().trimmed();
  m_ed_word->setText(word);
  if (word.isEmpty()) {
    ShowMessageDialog(this, QStringLiteral("Error"), QString::fromLatin1(kTypeAWordFirst));
    return;
  }
  m_ed_words_pattern->setText(word);
  OnSearchWordsClick([this, then = std::move(then)] {
    const std::vector<std::string> results = m_lwb_all_words->Items();
    // A word is made current and played only when the search found exactly one entry. Both add
    // buttons follow that same condition.
    const bool one = results.size() == 1;
    if (one) {
      SetCurrentWord(PlainWordOfEntry(results[0]));
      m_lwb_all_words->PlayWord(results[0], true);
      UpdateLearningStatus();
    }
    m_sb_add_the_word_2->setEnabled(one);
    m_sb_add_the_word_3->setEnabled(one);
    ResumeStudyPlayer();
    if (then) then();
  });
}

// An empty box goes through the say handler only so that it shows its error.
void TMainForm::Sayitandaddit1Click() {
  if (m_ed_word->text().trimmed().isEmpty()) {
    m_sb_say_the_wordClick();  // says what is missing
    return;
  }
  m_sb_say_the_wordClick([this] {
    if (m_lwb_all_words->ItemCount() != 1) {
      ShowMessageDialog(this, "Error", NotAddedSaveAsMessage(S(m_ed_word->text())));
      m_sb_add_the_word_2->setEnabled(false);
      m_sb_add_the_word_3->setEnabled(false);
      return;
    }
    // The name comes from current_word_, which the say callback has just set from the single
    // result.
    const std::string name = current_word_ + ".wav";
    auto select_in_review = [this, name] {
      const std::vector<std::string> items = m_lwb_review_words->Items();
      const auto at = std::find(items.begin(), items.end(), name);
      if (at != items.end()) m_lwb_review_words->SetSelectedIndex(static_cast<int>(at - items.begin()));
    };
    // A word not yet in the learning folder is added first and then selected in the review list. A
    // word already there is only selected.
    if (FindFileNoCase(LearningDirectory(), name).empty())
      m_sb_add_the_wordClick(select_in_review);
    else
      select_in_review();
  });
}

}  // namespace sonorith
