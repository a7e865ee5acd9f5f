// The keys of the word-list control: the lesson-list key table and plain navigation.
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "content/sound_inventory.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/form_find.h"
#include "wordlists/play_words_thread.h"
#include "wordlists/sound_sequence.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

constexpr const char* kWordNotFound =
    "\nThe word can not be found in this list. However, you can group or ungroup the words and check "
    "Display Hidden Words, then try it again!";

// The Qt key of a Windows virtual-key code; 0 for one the lists do not use.
int QtKeyOfVirtualKey(int code) {
  // Letters, digits and F1 to F12 map by offset onto Qt's consecutive codes: 'C' gives Qt::Key_A +
  // 2 and 116 gives Qt::Key_F5.
  if (code >= 'A' && code <= 'Z') return Qt::Key_A + (code - 'A');
  if (code >= '0' && code <= '9') return Qt::Key_0 + (code - '0');
  if (code >= 112 && code <= 123) return Qt::Key_F1 + (code - 112);
  switch (code) {
    case 13:
      return Qt::Key_Return;
    case 27:
      return Qt::Key_Escape;
    case 32:
      return Qt::Key_Space;
    case 33:
      return Qt::Key_PageUp;
    case 34:
      return Qt::Key_PageDown;
    case 35:
      return Qt::Key_End;
    case 36:
      return Qt::Key_Home;
    case 37:
      return Qt::Key_Left;
    case 38:
      return Qt::Key_Up;
    case 39:
      return Qt::Key_Right;
    case 40:
      return Qt::Key_Down;
    case 45:
      return Qt::Key_Insert;
    case 46:
      return Qt::Key_Delete;
    case 96:
      return Qt::Key_0;  // numeric keypad 0
    case 187:
      return Qt::Key_Equal;
    case 188:
      return Qt::Key_Comma;
    case 189:
      return Qt::Key_Minus;
    case 190:
      return Qt::Key_Period;
    default:
      return 0;
  }
}

}  // namespace

bool TWordsListBox::OnKeyDownListBox(int virtual_key, Qt::KeyboardModifiers modifiers) {
  const int key = QtKeyOfVirtualKey(virtual_key);
  // An unmapped code returns false, leaving the key to the caller.
  return key != 0 && HandleLessonKey(key, modifiers);
}

bool TWordsListBox::HandleLessonKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  // The shown items are synced before any key acts on the selection.
  SyncWithModel();
  switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
      if (ctrl) return false;  // Ctrl+Insert belongs to the window (add to the learning list)
      // Shift+Delete disables every word and Shift+Insert enables every word; without Shift either
      // key goes to DeleteInsertWord.
      if (shift)
        key == Qt::Key_Delete ? DisableAllWords() : EnableAllWords();
      else
        DeleteInsertWord();
      return true;
    case Qt::Key_Escape:
      StopPlayingWords();
      // Escape stops this list's playback and also asks, through the signal, for all other playing
      // to stop.
      Q_EMIT stopAllPlayingRequested();
      return true;
    case Qt::Key_F5:
      RestartPlayingWords(WordsPlayer::kAllWords);
      return true;
    case Qt::Key_F6:
      RestartPlayingWords(WordsPlayer::kSelectedWord);
      return true;
    case Qt::Key_F7:
      RestartPlayingWords(WordsPlayer::kListSound);
      return true;
    case Qt::Key_F8:
      StopPlayingWords();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_0: {
      const std::string entry = SelectedText();
      // With nothing selected the key is still consumed and nothing plays.
      if (!entry.empty()) PlayWord(entry, true);
      return true;
    }
    case Qt::Key_Home:
      // Without a current format Home toggles grouping; with one it always groups.
      GroupWords(GetCurrentFormat().empty() ? !GetGrouped() : true);
      return true;
    case Qt::Key_End:
      ShowLastFormat();
      return true;
    case Qt::Key_Comma:
      PreGroup();
      return true;
    case Qt::Key_Period:
      NxtGroup();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (ctrl) return false;  // Ctrl+Right belongs to the window (add to the learning list)
      // On a similar-words list both arrows replay the selected word instead of moving between
      // groups.
      if (similar_list_) {
        const std::string entry = SelectedText();
        if (!entry.empty()) PlayWord(entry, true);
      } else if (key == Qt::Key_Left) {
        PreGroup();
      } else {
        NxtGroup();
      }
      return true;
    case Qt::Key_Equal:
      // Equal moves the selection up one item and Minus moves it down one.
      MoveSelection(-1);
      return true;
    case Qt::Key_Minus:
      MoveSelection(1);
      return true;
    case Qt::Key_Space:
      PlayListSound();
      return true;
    default:
      break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !ctrl && !alt) {
    // Shift picks the capital: Shift+D opens the dialog with "D", plain D with "d".
    const QChar letter(QLatin1Char(static_cast<char>((shift ? 'A' : 'a') + (key - Qt::Key_A))));
    FindWordDialog(QString(letter));
    return true;
  }
  return false;
}

void TWordsListBox::FindWordDialog(const QString& letter) {
  TFormFind dialog(this, letter);
  // Cancel leaves the selection unchanged.
  if (ExecModal(window(), &dialog) != QDialog::Accepted) return;
  const int index = FindWord(S(dialog.Word()));
  // A negative index from FindWord shows the recommendation message instead of selecting.
  if (index >= 0)
    SelectAndReport(index);
  else
    ShowMessageDialog(window(), QStringLiteral("Recommendation"), QString::fromLatin1(kWordNotFound));
}

void TWordsListBox::PlayListSound() {
  const std::string sound = GetVowelConsonantSound();
  // Without a list sound or an installation folder nothing plays.
  if (sound.empty() || installation_directory_.empty()) return;
  const bool consonant = EqualsNoCase(GetTypeListBox(), "consonant");
  std::vector<std::string> paths;
  for (const std::string& name : TPlayWordsThread::SoundNames(sound)) {
    if (name.empty()) continue;
    const std::string relative = "Sounds/" + ListSoundFile(name, consonant);
    const std::string found = ResolvePathNoCase(installation_directory_, relative);
    // A file found ignoring case is used; otherwise the plain joined path is kept, so each
    // non-empty sound name still yields one path.
    paths.push_back(found.empty() ? JoinPath(installation_directory_, relative) : found);
  }
  sounds_->Play(std::move(paths));
}

void TWordsListBox::MoveSelection(int delta) {
  SyncWithModel();
  const int count = static_cast<int>(shown_.items.size());
  if (count == 0) return;
  const int from = shown_.selected;
  // With nothing selected, moving down starts before the first item and moving up after the last.
  const int base = from >= 0 ? from : (delta > 0 ? -1 : count);
  // Example with 5 items and none selected: +1 starts at -1 and selects 0, -1 starts at 5 and
  // selects 4; larger steps clamp to the ends.
  const int to = std::clamp(base + delta, 0, count - 1);
  // Nothing is reported when the clamped target is the current item.
  if (to != from) SelectAndReport(to);
}

void TWordsListBox::keyPressEvent(QKeyEvent* event) {
  // With lesson keys on, the lesson table takes precedence, so Home and End group and show the
  // last format instead of moving; Up, Down, PageUp and PageDown are not in that table and fall
  // through.
  if (lesson_keys_ && HandleLessonKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  // A page is one less than the rows that fit, at least 1: a viewport 200 high with MeasureItem()
  // of 20 gives 9.
  const int page = std::max(1, viewport()->height() / MeasureItem() - 1);
  const int count = ItemCount();
  switch (event->key()) {
    case Qt::Key_Up:
      MoveSelection(-1);
      break;
    case Qt::Key_Down:
      MoveSelection(1);
      break;
    case Qt::Key_PageUp:
      MoveSelection(-page);
      break;
    case Qt::Key_PageDown:
      MoveSelection(page);
      break;
    case Qt::Key_Home:
      // Moving by the item count always reaches the clamped first or last item.
      MoveSelection(-count);
      break;
    case Qt::Key_End:
      MoveSelection(count);
      break;
    default:
      // Other keys go to the base class and are not accepted here.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace sonorith
