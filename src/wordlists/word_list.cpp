#include "wordlists/word_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "utils/atomic_file.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "utils/messages.h"
#include "wordlists/index_file.h"
#include "wordlists/pattern_list.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_marks.h"

namespace sonorith {
namespace {

constexpr auto npos = std::string::npos;

const std::array<unsigned char, 256> kLower = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return table;
}();

// Items run ascending ignoring ASCII case; texts equal but for case by byte order.
int CompareItemTexts(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = kLower[static_cast<unsigned char>(a[i])];
    const unsigned char y = kLower[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

bool TextLess(const std::string& a, const std::string& b) { return CompareItemTexts(a, b) < 0; }

// The first eight lower-cased bytes, most significant first, zero-padded: two
// texts whose prefixes differ compare as their prefixes do.
uint64_t SortPrefix(const std::string& text) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < text.size() ? kLower[static_cast<unsigned char>(text[i])] : 0);
  return prefix;
}

bool IsMarkerFile(const std::string& name) { return name == "detectx1.wav" || name == "detectx2.wav"; }

bool WithinLengthLimits(int length, int min_length, int max_length) {
  if (min_length == 0 && max_length == 0) return true;
  if (min_length > max_length) return true;
  return min_length <= length && length <= max_length;
}

// Days between a file's date and today that make it due for review.
bool DueForReview(long age_in_days) {
  switch (age_in_days) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 15:
    case 30:
    case 60:
      return true;
    default:
      return false;
  }
}

std::string ShortenedForMessage(const std::string& line) {
  if (line.size() <= WordList::kMaxReportedLength) return line;
  return line.substr(0, WordList::kMaxReportedLength) + "...";
}

}  // namespace

// What AddWord reads of the list's settings.
struct WordList::AddSettings {
  std::shared_ptr<const std::vector<std::string>> filter_words;  // lower case, sorted
  bool match_sound = true;
  bool display_hidden = false;
};

// Where AddWord puts an entry.
struct WordList::Placement {
  enum Kind { kFiltered, kUnbalanced, kList, kListUnlessPresent, kSetAside } kind = kFiltered;
  Entry entry;
};

// Entries a listing builds before they replace the list's own. Placing is
// cheap; Finish sorts once and drops the repeated entries, so loading stays
// n log n however many lines a file has.
struct WordList::Buffer {
  std::vector<Entry> items;
  std::vector<bool> unless_present;  // per item: dropped when an identical one came before
  std::vector<Entry> set_aside;

  void Place(Placement p) {
    switch (p.kind) {
      case Placement::kList:
      case Placement::kListUnlessPresent:
        items.push_back(std::move(p.entry));
        unless_present.push_back(p.kind == Placement::kListUnlessPresent);
        break;
      case Placement::kSetAside:
        set_aside.push_back(std::move(p.entry));
        break;
      default:
        break;
    }
  }

  void Finish(bool sorted) {
    std::vector<Entry> kept;
    kept.reserve(items.size());
    if (sorted) {
      // The first bytes of each text, lower-cased, decide most comparisons
      // without leaving the array; identical texts end up side by side in the
      // order they were placed.
      struct Key {
        uint64_t prefix;
        size_t index;
      };
      std::vector<Key> order(items.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = {SortPrefix(items[i].text), i};
      std::sort(order.begin(), order.end(), [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        int c = CompareItemTexts(items[a.index].text, items[b.index].text);
        return c < 0 || (c == 0 && a.index < b.index);
      });
      for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k].index;
        if (unless_present[i] && !kept.empty() && kept.back().text == items[i].text) continue;
        kept.push_back(std::move(items[i]));
      }
    } else {
      std::unordered_set<std::string_view> seen;
      seen.reserve(items.size());
      std::vector<size_t> keep;
      for (size_t i = 0; i < items.size(); ++i)
        if (seen.insert(items[i].text).second || !unless_present[i]) keep.push_back(i);
      for (size_t i : keep) kept.push_back(std::move(items[i]));
    }
    items = std::move(kept);
  }
};

// What to tell the world once the locks are released.
struct WordList::Effects {
  bool listed = false;
  std::string listed_file, listed_format;
  bool items_changed = false;
  bool selection_changed = false;
  int selection = -1;
  std::vector<std::string> bad_lines;
  std::string play_entry;
};

bool WordList::ItemLess(const Entry& a, const Entry& b) { return TextLess(a.text, b.text); }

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

// ---- Building entries --------------------------------------------------------

WordList::AddSettings WordList::CurrentAddSettings() const {
  AddSettings s;
  s.filter_words = filter_words_;
  s.match_sound = match_sound_;
  s.display_hidden = display_hidden_;
  return s;
}

WordList::Placement WordList::BuildEntry(const std::string& line, const std::string& suffix, bool unfiltered,
                                         bool grouped, const AddSettings& settings) {
  std::string marked = line.substr(0, line.find('.'));
  char x = 0;
  if (!marked.empty() && (marked[0] == '~' || marked[0] == '|')) {
    x = marked[0];
    marked.erase(0, 1);
  }

  // Remove the marks, collecting the marked letters as the pattern text.
  std::string word, pattern;
  int openings = 0, closings = 0;
  bool copying = false;
  for (size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    switch (c) {
      case '[':
      case '(':
      case '$':
        ++openings;
        pattern += c;
        copying = true;
        break;
      case '#':
        ++openings;
        break;
      case '{':
        ++openings;
        if (i + 1 < marked.size() && marked[i + 1] == '@') {
          ++i;
          copying = false;
        } else {
          copying = true;
        }
        break;
      case ']':
      case ')':
      case '}':
      case '%':
        ++closings;
        if (copying) pattern += c;
        copying = false;
        break;
      default:
        if (IsMarkCharacter(c)) break;  // a stray "@" or "|"
        word += c;
        if (copying) pattern += c;
    }
  }

  Placement placement;
  if (const auto& filter = *settings.filter_words; !filter.empty() && !unfiltered) {
    std::string plain = ToLower(word.substr(0, word.find('+')));
    if (!std::binary_search(filter.begin(), filter.end(), plain)) return placement;
  }
  if (openings != closings) {
    placement.kind = Placement::kUnbalanced;
    return placement;
  }

  const bool has_sound = !settings.match_sound || sound_.IsFileExist(word + ".wav");
  std::string full = line;
  if (has_sound && x == '~') full.erase(0, 1);
  if (size_t eq = full.find('='); eq != npos)
    sound_.SetSimilarWords(WithoutSymbols(full.substr(0, eq)), full.substr(eq + 1));
  if (!has_sound && x == 0) {
    x = '~';
    full.insert(0, 1, '~');
  }

  Entry& entry = placement.entry;
  entry.has_pattern = !pattern.empty();
  entry.text = x ? std::string(1, x) : std::string();
  if (entry.has_pattern) {
    entry.text += (grouped ? pattern : std::string("^")) + word + "_" + full + "-" + suffix;
  } else {
    entry.text += (!line.empty() && (line[0] == '|' || line[0] == '~')) ? line.substr(1) : line;
  }

  if (x == '~') {
    if (has_sound) {
      placement.kind = Placement::kList;
      entry.text.erase(0, 1);
    } else {
      placement.kind = Placement::kSetAside;
    }
  } else if (x == '|') {
    placement.kind = has_sound && settings.display_hidden ? Placement::kList : Placement::kSetAside;
  } else {
    placement.kind = Placement::kListUnlessPresent;
  }
  // Written back as loaded: the line with its hidden or missing-sound mark.
  entry.line = entry.has_pattern ? full : entry.text;
  return placement;
}

void WordList::PlaceInItems(const Placement& p) {
  if (p.kind == Placement::kSetAside) {
    set_aside_.push_back(p.entry);
    return;
  }
  if (p.kind != Placement::kList && p.kind != Placement::kListUnlessPresent) return;
  if (sorted_) {
    auto at = std::lower_bound(items_.begin(), items_.end(), p.entry, ItemLess);
    if (p.kind == Placement::kListUnlessPresent && at != items_.end() && at->text == p.entry.text) return;
    items_.insert(at, p.entry);
  } else {
    auto same = [&](const Entry& e) { return e.text == p.entry.text; };
    if (p.kind == Placement::kListUnlessPresent &&
        std::find_if(items_.begin(), items_.end(), same) != items_.end())
      return;
    items_.push_back(p.entry);
  }
}

void WordList::ClearItems() {
  saved_selection_ = selected_;
  items_.clear();
  selected_ = -1;
}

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
      if (format != last_format_) {
        select = file_changed ? -1 : 0;
      } else if (file_changed) {
        select = -1;
      }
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
  const bool read = !index_file.empty() && ReadIndexFile(index_file, lines, &unterminated);
  Buffer buffer;
  std::vector<std::string> other, kept;
  for (auto& line : lines) {
    if (!WithinLengthLimits(WordLengthOfLine(line), min_length, max_length)) {
      kept.push_back(std::move(line));
    } else if (MatchFormat(line, list_format)) {
      Placement p = BuildEntry(line, "", false, grouped, settings);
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
  std::lock_guard<std::mutex> lock(mutex_);
  items_ = std::move(buffer.items);
  set_aside_ = std::move(buffer.set_aside);
  other_lines_ = std::move(other);
  kept_lines_ = std::move(kept);
  unterminated_line_ = std::move(unterminated);
  items_from_file_ = read;
  if (select >= 0 && select < static_cast<int>(items_.size())) {
    selected_ = select;
    selected_text = items_[select].text;
    if (play) fx.play_entry = selected_text;
  }
  fx.selection = selected_;
  return selected_text;
}

bool WordList::AddWord(const std::string& line, const std::string& suffix, bool unfiltered, bool grouped) {
  Effects fx;
  bool balanced;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    AddSettings settings;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = CurrentAddSettings();
    }
    Placement p = BuildEntry(line, suffix, unfiltered, grouped, settings);
    balanced = p.kind != Placement::kUnbalanced;
    std::lock_guard<std::mutex> lock(mutex_);
    PlaceInItems(p);
    fx.items_changed = p.kind == Placement::kList || p.kind == Placement::kListUnlessPresent;
  }
  Apply(fx);
  return balanced;
}

WordList::AddSettings WordList::StartDirectoryListing(const std::string& mask) {
  ClearItems();
  items_from_file_ = false;
  search_mask_ = mask;
  return CurrentAddSettings();
}

void WordList::TakeListing(Buffer& buffer, Effects& fx) {
  buffer.Finish(sorted_);
  items_ = std::move(buffer.items);
  set_aside_.insert(set_aside_.end(), buffer.set_aside.begin(), buffer.set_aside.end());
  fx.items_changed = fx.selection_changed = true;
}

void WordList::ListWordsByAlphabet(const std::string& letter, bool /*play*/, bool grouped) {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::string mask = "*" + letter + "*.wav";
    AddSettings settings;
    int min_length, max_length;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = StartDirectoryListing(mask);
      min_length = min_length_;
      max_length = max_length_;
    }
    const std::string upper_letter = ToUpper(letter);
    std::vector<std::string> directories = sound_.GetSoundsDirectories();
    Buffer buffer;
    for (size_t d = 0; d + 1 < directories.size(); ++d) {
      for (const auto& name : ListFiles(directories[d], mask)) {
        size_t end = name.find('+');
        if (end == npos) end = name.find('.');
        const int length = static_cast<int>(end == npos ? name.size() : end);
        if (!WithinLengthLimits(length, min_length, max_length) || IsMarkerFile(name)) continue;
        if (size_t plus = name.find('+'); plus != npos && ToUpper(name).find(upper_letter) > plus) continue;
        buffer.Place(BuildEntry(name, directories[d], false, grouped, settings));
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    TakeListing(buffer, fx);
  }
  Apply(fx);
}

void WordList::ListDirectoryWords(const std::string& mask, bool /*play*/, bool grouped) {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    AddSettings settings;
    int list_by;
    long start_day, end_day;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = StartDirectoryListing(mask);
      list_by = list_by_type_;
      start_day = WholeDays(start_date_);
      end_day = WholeDays(end_date_);
    }
    sound_.ClearDirectoryListingFlag();
    const long today = WholeDays(TodayDateTime());
    std::vector<std::string> directories = sound_.GetSoundsDirectories();
    Buffer buffer;
    for (size_t d = 0; d + 1 < directories.size(); ++d) {
      for (const auto& name : ListFiles(directories[d], mask)) {
        if (IsMarkerFile(name)) continue;
        if (list_by == 1 || list_by == 2) {
          std::time_t when = FileModificationTime(JoinPath(directories[d], name));
          if (when < 0) continue;
          const long day = WholeDays(DateTimeFromTime(when));
          if (list_by == 1 && !(start_day <= day && day <= end_day)) continue;
          if (list_by == 2 && !DueForReview(today - day)) continue;
        }
        buffer.Place(BuildEntry(name, directories[d], true, grouped, settings));
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    TakeListing(buffer, fx);
  }
  Apply(fx);
}

bool WordList::SaveData(const std::string& index_file) {
  std::lock_guard<std::mutex> op(op_mutex_);
  return SaveDataLocked(index_file);
}

bool WordList::SaveDataLocked(const std::string& index_file) {
  std::string content;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : items_) content += item.line + '\n';
    for (const auto& entry : set_aside_) content += entry.line + '\n';
    for (const auto& line : other_lines_) content += line + '\n';
    for (const auto& line : kept_lines_) content += line + '\n';
    content += unterminated_line_;
  }
  if (index_file.empty()) return false;
  std::string target = ResolveIndexFile(index_file);
  return SaveFileAtomically(target.empty() ? index_file : target, content);
}

void WordList::Clear() {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    ClearItems();
    items_from_file_ = false;
    fx.items_changed = fx.selection_changed = true;
  }
  Apply(fx);
}

// ---- Groups and patterns -------------------------------------------------------

std::string WordList::GroupWords(bool grouped, bool play) {
  Effects fx;
  std::string selected;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    selected = ListWordsLocked(GetCurrentIdxFile(), "", play, grouped, fx);
  }
  Apply(fx);
  return selected;
}

std::string WordList::NxtGroup() {
  Effects fx;
  std::string listed;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::vector<std::string> fresh = ListPatterns();
    const std::string current = GetCurrentFormat();
    const std::vector<std::string> defaults = GetDefaultPatterns();
    if (current.empty()) {
      if (!fresh.empty()) listed = fresh.front();
    } else {
      auto at = std::find(defaults.begin(), defaults.end(), current);
      for (auto it = at == defaults.end() ? defaults.begin() : at + 1; it != defaults.end(); ++it) {
        if (std::find(fresh.begin(), fresh.end(), *it) != fresh.end()) {
          listed = *it;
          break;
        }
      }
    }
    if (!listed.empty()) ListWordsLocked(GetCurrentIdxFile(), listed, true, GetGrouped(), fx);
  }
  Apply(fx);
  return listed;
}

std::string WordList::PreGroup() {
  Effects fx;
  std::string listed;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::string current = GetCurrentFormat();
    if (current.empty()) return {};
    const std::vector<std::string> fresh = ListPatterns();
    const std::vector<std::string> defaults = GetDefaultPatterns();
    auto at = std::find(defaults.begin(), defaults.end(), current);
    if (at == defaults.end()) at = defaults.begin();  // unknown format: nothing before it
    for (auto it = std::make_reverse_iterator(at); it != defaults.rend(); ++it) {
      if (std::find(fresh.begin(), fresh.end(), *it) != fresh.end()) {
        listed = *it;
        break;
      }
    }
    ListWordsLocked(GetCurrentIdxFile(), listed, true, GetGrouped(), fx);
  }
  Apply(fx);
  return listed;
}

std::string WordList::ShowLastFormat() {
  Effects fx;
  std::string last;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    last = GetLastFormat();
    if (!last.empty()) ListWordsLocked(GetCurrentIdxFile(), last, true, GetGrouped(), fx);
  }
  Apply(fx);
  return last;
}

std::vector<std::string> WordList::ListPatterns() const {
  std::vector<std::string> items, others;
  std::shared_ptr<const std::vector<std::string>> filter;
  bool display_hidden;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : items_) items.push_back(item.line);
    others = other_lines_;
    filter = filter_words_;
    display_hidden = display_hidden_;
  }
  PatternList patterns;
  for (const auto& line : items) patterns.AddPattern(line);
  for (const auto& line : others) {
    const bool hidden = !line.empty() && line[0] == '|';
    if (hidden && !display_hidden) continue;
    if (!filter->empty()) {
      std::string word = WithoutSymbols(line.substr(0, line.find('.')));
      if (!word.empty() && word[0] == '~') word.erase(0, 1);
      word = ToLower(word.substr(0, word.find('+')));
      if (!std::binary_search(filter->begin(), filter->end(), word)) continue;
    }
    patterns.AddPattern(hidden ? line.substr(1) : line);
  }
  return patterns.Patterns();
}

void WordList::SetDefaultPatterns() {
  std::vector<std::string> patterns = ListPatterns();
  std::lock_guard<std::mutex> lock(mutex_);
  default_patterns_ = std::move(patterns);
}

std::vector<std::string> WordList::GetDefaultPatterns() const { return Locked(default_patterns_); }

bool WordList::IsEmpty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return default_patterns_.empty();
}

// ---- Hidden words --------------------------------------------------------------

void WordList::DeleteInsertWord() {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    bool save;
    std::string file;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const int index = selected_;
      if (index >= 0 && index < static_cast<int>(items_.size())) {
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

// ---- Finding -------------------------------------------------------------------

int WordList::FindWord(const std::string& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < items_.size(); ++i)
    if (EqualsNoCase(PlainWordOfEntry(items_[i].text), word)) return static_cast<int>(i);
  return -1;
}

int WordList::FindSimilarWord(const std::string& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < items_.size(); ++i) {
    std::string basic = MarkedWordOfEntry(items_[i].text);
    sonorith::KeepBasicLetters(basic);
    if (EqualsNoCase(basic, word)) return static_cast<int>(i);
  }
  return -1;
}

// ---- Items, selection, highlight -------------------------------------------------

WordList::Snapshot WordList::GetSnapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {TextsOf(items_), selected_, highlight_};
}

std::vector<std::string> WordList::Items() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TextsOf(items_);
}

int WordList::ItemCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(items_.size());
}

std::string WordList::ItemText(int index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].text : std::string();
}

int WordList::SelectedIndex() const { return Locked(selected_); }

std::string WordList::SelectedText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? items_[selected_].text
                                                                       : std::string();
}

void WordList::SetSelectedIndex(int index, bool tell_view) {
  WordListView* view;
  int selected;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    selected = selected_;
    view = view_;
  }
  if (view && tell_view) view->SelectionChanged(selected);
}

int WordList::GetHighlightIndex() const { return Locked(highlight_); }

void WordList::SetHighlightIndex(int index) {
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    highlight_ = index;
    view = view_;
  }
  if (view) view->HighlightChanged(index);
}

void WordList::Repaint() {
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    view = view_;
  }
  if (view) view->Repaint();
}

std::vector<std::string> WordList::GetSetAsideEntries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TextsOf(set_aside_);
}

std::vector<std::string> WordList::GetOtherLines() const { return Locked(other_lines_); }

// ---- Settings --------------------------------------------------------------------

void WordList::SetWords(std::vector<std::string> words) {
  for (auto& w : words) w = ToLower(w);
  std::sort(words.begin(), words.end());
  std::lock_guard<std::mutex> lock(mutex_);
  filter_words_ = std::make_shared<const std::vector<std::string>>(std::move(words));
}

void WordList::SetWordMaxMinLength(int max_length, int min_length) {
  std::lock_guard<std::mutex> lock(mutex_);
  max_length_ = max_length;
  min_length_ = min_length;
}

void WordList::SetMatchSound(bool value) { StoreLocked(match_sound_, value); }

bool WordList::GetMatchSound() const { return Locked(match_sound_); }

void WordList::SetDisplayHiddenWords(bool value) { StoreLocked(display_hidden_, value); }

bool WordList::GetDisplayHiddenWords() const { return Locked(display_hidden_); }

void WordList::SetVowelConsonantSound(const std::string& value) {
  StoreLocked(vowel_consonant_sound_, value);
}

std::string WordList::GetVowelConsonantSound() const { return Locked(vowel_consonant_sound_); }

void WordList::SetTypeListBox(const std::string& value) { StoreLocked(type_list_box_, value); }

std::string WordList::GetTypeListBox() const { return Locked(type_list_box_); }

void WordList::SetUserPathInfo(const std::string& value) { StoreLocked(user_path_, value); }

std::string WordList::GetUserPathInfo() const { return Locked(user_path_); }

void WordList::SetHighlightSearchPattern(bool value) { StoreLocked(highlight_search_pattern_, value); }

bool WordList::GetHighlightSearchPattern() const { return Locked(highlight_search_pattern_); }

void WordList::SetDisplayPatterns(bool value) { StoreLocked(display_patterns_, value); }

bool WordList::GetDisplayPatterns() const { return Locked(display_patterns_); }

void WordList::SetListByType(int value) { StoreLocked(list_by_type_, value); }

int WordList::GetListByType() const { return Locked(list_by_type_); }

void WordList::SetSorted(bool sorted) {
  Effects fx;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sorted && !sorted_) {
      std::sort(items_.begin(), items_.end(), ItemLess);
      selected_ = -1;
      fx.items_changed = fx.selection_changed = true;
    }
    sorted_ = sorted;
  }
  Apply(fx);
}

bool WordList::IsSorted() const { return Locked(sorted_); }

void WordList::SetUserInformation(const std::string& first, const std::string& second) {
  std::lock_guard<std::mutex> lock(mutex_);
  user_info_first_ = first;
  user_info_second_ = second;
}

std::pair<std::string, std::string> WordList::GetUserInformation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {user_info_first_, user_info_second_};
}

void WordList::SetDates(DateTime start, DateTime end) {
  std::lock_guard<std::mutex> lock(mutex_);
  start_date_ = start;
  end_date_ = end;
}

DateTime WordList::GetStartDate() const { return Locked(start_date_); }

DateTime WordList::GetEndDate() const { return Locked(end_date_); }

bool WordList::GetGrouped() const { return Locked(grouped_); }

std::string WordList::GetCurrentFormat() const { return Locked(current_format_); }

std::string WordList::GetLastFormat() const { return Locked(last_format_); }

std::string WordList::GetCurrentIdxFile() const { return Locked(current_file_); }

std::string WordList::GetLastIdxFile() const { return Locked(last_file_); }

std::string WordList::GetSearchMask() const { return Locked(search_mask_); }

}  // namespace sonorith
