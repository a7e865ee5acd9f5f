// WordList: construction, the view and the effects of an operation, loading an
// index file, clearing and saving. The other operations live in word_list_*.cpp.
#include "wordlists/word_list.h"

#include <algorithm>

#include "utils/atomic_file.h"
#include "utils/messages.h"
#include "wordlists/index_file.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_list_internal.h"

namespace sonorith {
namespace {

// A 250-character line is shown as its first 200 characters plus "...".
std::string ShortenedForMessage(const std::string& line) {
  if (line.size() <= WordList::kMaxReportedLength) return line;
  return line.substr(0, WordList::kMaxReportedLength) + "...";
}

}  // namespace

std::vector<std::string> WordList::TextsOf(const std::vector<Entry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const auto& e : entries) texts.push_back(e.text);
  return texts;
}

WordList::WordList(bool sorted) : sorted_(sorted) {}

WordList::~WordList() = default;

void WordList::SetView(WordListView* view) {
  std::lock_guard<std::mutex> lock(mutex_);
  view_ = view;
}

// The selection is saved before selected_ becomes -1, so the next ListWords can pick the same
// index again. Set-aside entries, other lines and kept lines are left alone.
void WordList::ClearItems() {
  saved_selection_ = selected_;
  items_.clear();
  selected_ = -1;
}

// Runs after op_mutex_ is released and takes mutex_ only to copy view_. The view, the observers,
// the message sink and the sound therefore run without a lock. The counter is tested before each
// message, so at most kMaxReportedLines bad lines are shown.
void WordList::Apply(Effects& fx) {
  if (fx.listed) subject_.SetListed(fx.listed_file, fx.listed_format);
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    view = view_;
  }
  if (view && fx.items_changed) view->ItemsChanged();
  if (view && fx.selection_changed) view->SelectionChanged(fx.selection);
  int shown = 0;
  for (const auto& line : fx.bad_lines) {
    if (shown++ == kMaxReportedLines) break;
    ShowMessage("Error", ShortenedForMessage(line));
  }
  if (!fx.play_entry.empty()) PlayWord(fx.play_entry, true);
}

// ---- Listing -------------------------------------------------------------------

std::string WordList::ListWords(const std::string& index_file, const std::string& format, bool play,
                                bool grouped) {
  Effects fx;
  std::string selected;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    selected = ListWordsLocked(index_file, format, play, grouped, fx);
  }
  Apply(fx);
  return selected;
}

std::string WordList::ListWordsLocked(const std::string& index_file, const std::string& format, bool play,
                                      bool grouped, Effects& fx) {
  int select;
  std::string list_format;
  AddSettings settings;
  int min_length, max_length;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A saved selection of -1 starts as 0 here.
    select = std::max(saved_selection_, 0);
    ClearItems();
    const bool file_changed = index_file != last_file_;
    if (file_changed) {
      // Formats belong to their file: none of the old file's is offered again.
      current_format_.clear();
      last_format_.clear();
    }
    current_file_ = last_file_ = index_file;
    grouped_ = grouped;
    if (format == "*") {
      select = -1;
    } else {
      // The saved index is kept only when the format equals last_format_ in the same file. Any
      // other format selects item 0, or nothing when the file changed.
      if (format != last_format_) {
        select = file_changed ? -1 : 0;
      } else if (file_changed) {
        select = -1;
      }
      // last_format_ takes the outgoing format only on a real change, so listing the current
      // format again keeps it.
      if (format != current_format_) {
        last_format_ = current_format_;
        current_format_ = format;
      }
    }
    set_aside_.clear();
    other_lines_.clear();
    kept_lines_.clear();
    unterminated_line_.clear();
    items_from_file_ = false;
    // Settings are copied under mutex_ so that reading the file and building entries below run
    // without it. Readers meanwhile see the emptied list.
    list_format = current_format_;
    settings = CurrentAddSettings();
    min_length = min_length_;
    max_length = max_length_;
  }
  fx.items_changed = true;
  fx.selection_changed = true;
  if (!index_file.empty()) {
    fx.listed = true;
    fx.listed_file = index_file;
    fx.listed_format = list_format;
  }

  std::vector<std::string> lines;
  std::string unterminated;
  // read stays false for an empty name or a file that cannot be read. The list then stays empty
  // and items_from_file_ stays false.
  const bool read = !index_file.empty() && ReadIndexFile(index_file, lines, &unterminated);
  Buffer buffer;
  std::vector<std::string> other, kept;
  // Each line lands in exactly one place. Lines outside the length limits, filtered out,
  // unbalanced, or matching no format and having no sound go to kept; matching lines are built
  // into entries; other lines with a sound go to other. SaveData writes all of them back.
  for (auto& line : lines) {
    if (!WithinLengthLimits(WordLengthOfLine(line), min_length, max_length)) {
      kept.push_back(std::move(line));
    } else if (MatchFormat(line, list_format)) {
      Placement p = BuildEntry(line, "", false, grouped, settings);
      // An unbalanced line is both reported and kept for saving.
      if (p.kind == Placement::kUnbalanced) fx.bad_lines.push_back(line);
      if (p.kind == Placement::kUnbalanced || p.kind == Placement::kFiltered)
        kept.push_back(std::move(line));
      else
        buffer.Place(std::move(p));
    } else if (sound_.IsFileExist(SoundNameOfLine(line))) {
      other.push_back(std::move(line));
    } else {
      kept.push_back(std::move(line));
    }
  }
  buffer.Finish(sorted_);

  std::string selected_text;
  // This lock is held until the return, so the new items, lines and selection appear together.
  std::lock_guard<std::mutex> lock(mutex_);
  items_ = std::move(buffer.items);
  set_aside_ = std::move(buffer.set_aside);
  other_lines_ = std::move(other);
  kept_lines_ = std::move(kept);
  unterminated_line_ = std::move(unterminated);
  items_from_file_ = read;
  // A saved index past the new end, for example 7 in a 5-item list, selects nothing.
  if (select >= 0 && select < static_cast<int>(items_.size())) {
    selected_ = select;
    selected_text = items_[select].text;
    if (play) fx.play_entry = selected_text;
  }
  fx.selection = selected_;
  return selected_text;
}

bool WordList::SaveData(const std::string& index_file) {
  std::lock_guard<std::mutex> op(op_mutex_);
  return SaveDataLocked(index_file);
}

bool WordList::SaveDataLocked(const std::string& index_file) {
  std::string content;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Written in this order: items, set-aside entries, other lines, kept lines, then the bytes
    // after the file's last line feed with no line feed added.
    for (const auto& item : items_) content += item.line + '\n';
    for (const auto& entry : set_aside_) content += entry.line + '\n';
    for (const auto& line : other_lines_) content += line + '\n';
    for (const auto& line : kept_lines_) content += line + '\n';
    content += unterminated_line_;
  }
  if (index_file.empty()) return false;
  // When ResolveIndexFile gives an empty result, the name is written as given.
  std::string target = ResolveIndexFile(index_file);
  return SaveFileAtomically(target.empty() ? index_file : target, content);
}

void WordList::Clear() {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    // op_mutex_ is taken before mutex_, the order every operation keeps.
    std::lock_guard<std::mutex> lock(mutex_);
    ClearItems();
    items_from_file_ = false;
    fx.items_changed = fx.selection_changed = true;
  }
  Apply(fx);
}

}  // namespace sonorith
