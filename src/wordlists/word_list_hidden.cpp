// WordList: hiding and showing words, one or all, and saving the file after.
#include "wordlists/word_list.h"

#include "wordlists/word_list_internal.h"
#include "wordlists/word_marks.h"

namespace sonorith {

// Toggles the hidden mark of the selected entry and rebuilds it: a line starting with "|" loses
// that mark, any other gains HIDDEN_SYM_STR. Entries without a pattern are only reported for
// playing, and an out-of-range selection changes nothing, yet the save step below still runs.
void WordList::DeleteInsertWord() {
  Effects fx;
  {
    // op_mutex_ stays held through the save so no other operation can run in between; mutex_ is
    // released before saving, and Apply runs only after both are free.
    std::lock_guard<std::mutex> op(op_mutex_);
    bool save;
    std::string file;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const int index = selected_;
      if (index >= 0 && index < static_cast<int>(items_.size())) {
        // A copy, since erasing the item below would leave a reference to it dangling.
        const Entry entry = items_[index];
        fx.play_entry = entry.text;
        if (entry.has_pattern) {
          std::string line = entry.line;
          if (!line.empty() && line[0] == '|')
            line.erase(0, 1);
          else
            line.insert(0, HIDDEN_SYM_STR);
          items_.erase(items_.begin() + index);
          Placement p = BuildEntry(line, "", false, grouped_, CurrentAddSettings());
          if (p.kind == Placement::kFiltered || p.kind == Placement::kUnbalanced)
            kept_lines_.push_back(line);
          else
            PlaceInItems(p);
          // A rebuilt entry that went to kept_lines_ shortens the list: with three items and index
          // 2 hidden that way, the size becomes 2 and the selection -1.
          selected_ = index < static_cast<int>(items_.size()) ? index : -1;
          fx.items_changed = fx.selection_changed = true;
          fx.selection = selected_;
        }
      }
      save = items_from_file_;
      file = current_file_;
    }
    if (save) SaveDataLocked(file);
  }
  Apply(fx);
}

void WordList::EnableAllWords() {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    ShowOrHideAll(false, fx);
  }
  Apply(fx);
}

void WordList::DisableAllWords() {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    ShowOrHideAll(true, fx);
  }
  Apply(fx);
}

// The caller holds op_mutex_. Settings are read once for the whole pass, and lines that come out
// filtered or unbalanced after toggling go to kept_lines_ instead of the buffer.
void WordList::ShowOrHideAll(bool hide, Effects& fx) {
  bool save;
  std::string file;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Entry> old_items = std::move(items_);
    ClearItems();
    const AddSettings settings = CurrentAddSettings();
    Buffer buffer;
    for (const auto& item : old_items) {
      if (!item.has_pattern) {
        buffer.Place({Placement::kList, item});
        continue;
      }
      std::string line = item.line;
      const bool hidden = !line.empty() && line[0] == '|';
      if (hide && !hidden) line.insert(0, HIDDEN_SYM_STR);
      if (!hide && hidden) line.erase(0, 1);
      Placement p = BuildEntry(line, "", false, grouped_, settings);
      if (p.kind == Placement::kFiltered || p.kind == Placement::kUnbalanced)
        kept_lines_.push_back(line);
      else
        buffer.Place(std::move(p));
    }
    TakeListing(buffer, fx);
    save = items_from_file_;
    file = current_file_;
  }
  if (save) SaveDataLocked(file);
}

}  // namespace sonorith
