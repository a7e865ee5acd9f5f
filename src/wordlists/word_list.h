#pragma once
// The word-list model behind every lesson list and learner's list: index files,
// display entries, groups by pattern, hidden words, writing the file back,
// listing sound files from the sound directories, the pattern list, and the
// sound lookup of the list's words. The Qt control derives from it; it knows the
// control only through WordListView.
//
// Display entry of an index line (see AddWord): with X the line's leading "|" or
// "~", W the plain word and P the marked letters ("[a]" for c[a]ke), the entry is
// X + P + W + "_" + line + "-" + suffix ("[a]cake_c[a]ke.wav-"), with "^" for P
// when the list is not grouped; a line without marked letters is its own entry.
// The part before the first "_" is the group key.
//
// Thread safety: every operation may be called from any thread (the GUI thread,
// a list-filling thread, an automatic-play thread). Operations that change the
// list run one at a time; reads (GetSnapshot, ItemText, SelectedIndex...) never
// wait for a file to be read. No lock is held while a sound plays or while the
// view, the observers or the message sink are called.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "utils/file_names.h"
#include "wordlists/date_time.h"
#include "wordlists/observers.h"
#include "wordlists/sound_lookup.h"
#include "wordlists/word_list_view.h"
#include "wordlists/word_pattern.h"

namespace sonorith {

class WordList {
 public:
  // Lesson lists keep their items sorted ascending ignoring case; the two
  // similar-words lists keep the order of insertion (sorted = false).
  explicit WordList(bool sorted = true);
  virtual ~WordList();
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  // The control showing the list, or nullptr. It must stay valid while any
  // thread may still change the list.
  void SetView(WordListView* view);

  // ---- Listing -------------------------------------------------------------
  // Loads an index file, keeping the lines that match the format; "*" keeps the
  // current format. Selects an item by the selection rules (playing it when play
  // is set) and returns its text, or empty when nothing is selected. A file that
  // cannot be read leaves the list empty.
  std::string ListWords(const std::string& index_file, const std::string& format, bool play = true,
                        bool grouped = true);
  // Adds one word line (or a sound file name, with its folder as suffix). False
  // only for unbalanced marks. Unless unfiltered, words outside the filter words
  // are left out (true). Words without a sound are set aside with a "~".
  bool AddWord(const std::string& line, const std::string& suffix = "", bool unfiltered = false,
               bool grouped = true);
  // Every sound file containing the letter, from every sound directory but the last.
  void ListWordsByAlphabet(const std::string& letter, bool play = true, bool grouped = false);
  // Every sound file matching the mask ("th*.wav") in every sound directory but
  // the last, filtered by the list-by type: 0 all, 1 file dates within SetDates
  // (whole days, inclusive), 2 files 0, 1, 2, 5, 15, 30 or 60 days old.
  void ListDirectoryWords(const std::string& mask, bool play = true, bool grouped = false);
  // The files of the directories a directory listing reads (every sound
  // directory but the last), with their times when asked for.
  struct DirectoryFiles {
    std::string directory;
    std::vector<FileTime> files;
  };
  static std::vector<DirectoryFiles> ReadListedDirectories(const std::vector<std::string>& sound_directories,
                                                           const std::string& mask, bool with_times);
  // ListDirectoryWords from files already read (with times, for list-by types 1
  // and 2), so that two lists of one folder share one reading of it; mask picks
  // among them.
  void ListDirectoryWordsFrom(const std::string& mask, const std::vector<DirectoryFiles>& listings,
                              bool grouped = false);
  // Writes items, set-aside entries, other lines and the lines this list does
  // not use (outside the length limits or the filter words, bad marks) to the
  // file, atomically, and last a final line the file had without a line feed,
  // still without one. False when it cannot be written; the old file then stays.
  bool SaveData(const std::string& index_file);
  // Remembers the selected index, then empties the items (set-aside entries and
  // other lines stay).
  void Clear();

  // ---- Groups and patterns -------------------------------------------------
  // Lists all words of the current file, grouped or not; returns the selected text.
  std::string GroupWords(bool grouped, bool play = true);
  // Step through the default patterns, listing the previous / next one that the
  // file still has. Each returns the pattern listed; empty when nothing was
  // listed (PreGroup lists all words, returning empty, when none is left before).
  std::string PreGroup();
  std::string NxtGroup();
  // Lists the last format again when there is one; returns it.
  std::string ShowLastFormat();
  // The pattern formats of the items and other lines: "[" kinds, then "(", then "{".
  std::vector<std::string> ListPatterns() const;
  // Stores ListPatterns() as the default patterns.
  void SetDefaultPatterns();
  std::vector<std::string> GetDefaultPatterns() const;
  // True when there are no default patterns.
  bool IsEmpty() const;
  static std::string GetPatternType(const std::string& format) { return sonorith::GetPatternType(format); }

  // ---- Hidden words --------------------------------------------------------
  // Toggles the hidden mark of the selected word (playing it) and saves the file.
  void DeleteInsertWord();
  // Shows / hides every word of the list and saves the file.
  void EnableAllWords();
  void DisableAllWords();

  // ---- Finding -------------------------------------------------------------
  // Index of the first item whose plain word equals word ignoring case, or -1.
  int FindWord(const std::string& word) const;
  // The same on the items' basic letters (c*ke for c[a]ke).
  int FindSimilarWord(const std::string& word) const;

  // ---- Items, selection, highlight -----------------------------------------
  struct Snapshot {
    std::vector<std::string> items;
    int selected = -1;
    int highlight = -1;
    std::vector<int> marked;  // the items drawn as selected, ascending
  };
  // Items, selection and highlight as one consistent picture, for drawing.
  Snapshot GetSnapshot() const;
  std::vector<std::string> Items() const;
  int ItemCount() const;
  std::string ItemText(int index) const;  // empty out of range
  int SelectedIndex() const;              // -1: none
  std::string SelectedText() const;
  // Selects an item (out of range: none) and tells the view unless told not to.
  void SetSelectedIndex(int index, bool tell_view = true);
  // Multiple selection (the learner's lists): any items may be selected besides
  // the item index. SetSelectedIndex then selects that item alone (-1: none), and
  // a new listing selects nothing. In a list without it, the item at the item
  // index is the one selected item.
  void SetMultiSelect(bool on);
  bool GetMultiSelect() const;
  bool IsItemSelected(int index) const;
  // Selects or unselects one item, leaving the item index and the others alone.
  void SetItemSelected(int index, bool selected);
  // Moves the item index without changing which items are selected.
  void SetItemIndex(int index);
  // The selected items' indexes, ascending.
  std::vector<int> SelectedIndexes() const;
  int GetHighlightIndex() const;
  void SetHighlightIndex(int index);
  // Asks the view to draw again.
  void Repaint();
  std::vector<std::string> GetSetAsideEntries() const;
  std::vector<std::string> GetOtherLines() const;

  // ---- Settings --------------------------------------------------------------
  // Filter words (plain words, compared ignoring case); empty: no filter.
  void SetWords(std::vector<std::string> words);
  // Word length limits of ListWords and ListWordsByAlphabet; 0, 0 or min > max: none.
  void SetWordMaxMinLength(int max_length, int min_length);
  void SetMatchSound(bool match);
  bool GetMatchSound() const;
  void SetDisplayHiddenWords(bool display);
  bool GetDisplayHiddenWords() const;
  void SetVowelConsonantSound(const std::string& sound);
  std::string GetVowelConsonantSound() const;
  void SetTypeListBox(const std::string& type);  // "vowel" or "consonant"
  std::string GetTypeListBox() const;
  void SetUserInformation(const std::string& first, const std::string& second);
  std::pair<std::string, std::string> GetUserInformation() const;
  void SetUserPathInfo(const std::string& path);
  std::string GetUserPathInfo() const;
  void SetHighlightSearchPattern(bool on);
  bool GetHighlightSearchPattern() const;
  void SetDisplayPatterns(bool on);
  bool GetDisplayPatterns() const;
  void SetListByType(int type);
  int GetListByType() const;
  void SetDates(DateTime start, DateTime end);
  DateTime GetStartDate() const;
  DateTime GetEndDate() const;
  void SetSorted(bool sorted);
  bool IsSorted() const;

  bool GetGrouped() const;
  std::string GetCurrentFormat() const;
  std::string GetLastFormat() const;
  std::string GetCurrentIdxFile() const;
  std::string GetLastIdxFile() const;
  std::string GetSearchMask() const;

  // ---- Sound lookup (see SoundLookup) --------------------------------------
  void SetSoundsDirectories(std::vector<std::string> directories) {
    sound_.SetSoundsDirectories(std::move(directories));
  }
  std::vector<std::string> GetSoundsDirectories() const { return sound_.GetSoundsDirectories(); }
  void SetWordsList(std::vector<std::string> names) { sound_.SetWordsList(std::move(names)); }
  void CheckFileExist(bool check) { sound_.CheckFileExist(check); }
  bool IsFileExist(const std::string& name) const { return sound_.IsFileExist(name); }
  std::string GetSoundFileName(const std::string& entry) { return sound_.GetSoundFileName(entry); }
  std::string PlayWord(const std::string& entry, bool async) { return sound_.PlayWord(entry, async); }
  std::string GetPlayedWordPath() const { return sound_.GetPlayedWordPath(); }
  SoundLookup& Sounds() { return sound_; }

  // ---- Observers -------------------------------------------------------------
  WordsListSubject& GetSubject() { return subject_; }
  void Attach(Observer* observer) { subject_.Attach(observer); }
  void Detach(Observer* observer) { subject_.Detach(observer); }
  void SetCurrentPlayedWord(const std::string& entry) { subject_.SetCurrentPlayedWord(entry); }

  // ---- The pattern language, as operations of the list -----------------------
  static bool MatchFormat(const std::string& line, const std::string& format) {
    return sonorith::MatchFormat(line, format);
  }
  static int FindPattern(const std::string& text, const std::string& pattern) {
    return sonorith::FindPattern(text, pattern);
  }
  static void KeepBasicLetters(std::string& word) { sonorith::KeepBasicLetters(word); }
  static void RemoveSymbols(std::string& text) { sonorith::RemoveSymbols(text); }
  static bool IsSimpleExpression(const std::string& text) { return sonorith::IsSimpleExpression(text); }
  static bool IsConsonant(char c) { return sonorith::IsConsonant(c); }
  static bool MatchBrackets(char open, char close) { return sonorith::MatchBrackets(open, close); }

  // Messages about bad lines per listing, and the length of line shown in one.
  static constexpr int kMaxReportedLines = 10;
  static constexpr size_t kMaxReportedLength = 200;

 private:
  // A list item or set-aside entry with the index line it is written back as.
  struct Entry {
    std::string text;
    std::string line;
    bool has_pattern = false;  // built from marked letters: hide and show apply to it
    bool selected = false;     // in a list with multiple selection
  };
  struct AddSettings;
  struct Placement;
  struct Buffer;
  struct Effects;

  // Builds the entry of a line and says where it goes; no list is touched.
  Placement BuildEntry(const std::string& line, const std::string& suffix, bool unfiltered, bool grouped,
                       const AddSettings& settings);
  AddSettings CurrentAddSettings() const;  // with mutex_ held
  // With op_mutex_ held; the effects are applied after it is released.
  std::string ListWordsLocked(const std::string& index_file, const std::string& format, bool play,
                              bool grouped, Effects& fx);
  bool SaveDataLocked(const std::string& index_file);
  void ShowOrHideAll(bool hide, Effects& fx);
  void PlaceInItems(const Placement& placement);  // with mutex_ held
  static std::vector<std::string> TextsOf(const std::vector<Entry>& entries);
  static bool ItemLess(const Entry& a, const Entry& b);
  void ClearItems();  // with mutex_ held
  std::vector<int> SelectedIndexesLocked() const;  // with mutex_ held
  void Apply(Effects& fx);
  // With mutex_ held: a directory listing empties the list and remembers its mask.
  AddSettings StartDirectoryListing(const std::string& mask);
  // With mutex_ held: the finished listing becomes the items.
  void TakeListing(Buffer& buffer, Effects& fx);
  // One setting read or written under the state lock.
  template <typename T>
  T Locked(const T& field) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return field;
  }
  template <typename T, typename V>
  void StoreLocked(T& field, V&& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    field = std::forward<V>(value);
  }

  SoundLookup sound_;
  WordsListSubject subject_;

  std::mutex op_mutex_;       // one changing operation at a time; taken before mutex_
  mutable std::mutex mutex_;  // the state below
  WordListView* view_ = nullptr;
  bool sorted_;
  std::vector<Entry> items_;
  int selected_ = -1;
  int highlight_ = -1;
  bool multi_select_ = false;
  std::vector<Entry> set_aside_;
  std::vector<std::string> other_lines_;
  // Lines of the current file the list neither shows nor uses (outside the length
  // limits or the filter words, unbalanced marks, no sound and no match); saved
  // back so that writing the file never loses a word.
  std::vector<std::string> kept_lines_;
  // The bytes after the current file's last line feed: no word line, but written
  // back last, as they stand, so that saving never drops them.
  std::string unterminated_line_;
  // Whether the items are the current index file's (hide and show save it then).
  bool items_from_file_ = false;
  // Lower case, sorted; shared with listings in progress, replaced whole.
  std::shared_ptr<const std::vector<std::string>> filter_words_ =
      std::make_shared<std::vector<std::string>>();
  std::vector<std::string> default_patterns_;
  std::string current_file_, last_file_;
  std::string current_format_, last_format_;
  int saved_selection_ = 0;
  bool grouped_ = true;
  int max_length_ = 0, min_length_ = 0;
  bool match_sound_ = true;
  bool display_hidden_ = false;
  std::string vowel_consonant_sound_, type_list_box_;
  std::string search_mask_;
  int list_by_type_ = 0;
  DateTime start_date_ = 0, end_date_ = 0;
  std::string user_info_first_, user_info_second_, user_path_;
  bool highlight_search_pattern_ = true;
  bool display_patterns_ = true;
};

}  // namespace sonorith
