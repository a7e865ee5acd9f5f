/*
 * Builds the list's right-click menu as plain ListMenuItem data from a ListMenuState snapshot, and
 * maps a clicked tag or caption back to what it acts on. BuildListMenu drives a MenuBuilder that
 * hands out tags 0, 1, 2… in the order items are made, so the fixed items come first and
 * MenuCommandOfTag can decode them by position. Separators keep tag -1, and the export item is
 * appended after the builder is emptied, with its own constant tag. The caption helpers and the
 * "list_words" command builders are used when an item runs.
 */
#include "wordlists/list_box_menu.h"

#include "wordlists/word_entry.h"
#include "wordlists/word_pattern.h"

namespace sonorith {

const char* const kShowAllWordsCaption = "Show all the words";
const char* const kHideAllWordsCaption = "Hide all the words";
const char* const kShowHideWordCaption = "Show/Hide the word";
const char* const kAddAWordCaption = "Add a word to the list";
const char* const kPlayAllWordsCaption = "Play all the words";
const char* const kSelectWordToPlayCaption = "Select a word to play";
const char* const kPlaySoundCaption = "Play the sound";
const char* const kStopPlayingCaption = "Stop playing";
const char* const kPreviousGroupCaption = "Goto the previous group";
const char* const kNextGroupCaption = "Goto the next group";
const char* const kUngroupCaption = "UnGroup all the words";
const char* const kGroupCaption = "Group all the words";
const char* const kExportPlaylistCaption = "Export as Playlist...";

namespace {

// A leading '|' marks a hidden word; an empty string counts as shown.
bool IsHiddenItem(const std::string& item) { return !item.empty() && item[0] == '|'; }

class MenuBuilder {
 public:
  // Returns a reference into items_, which the next push_back may invalidate, so it must be used
  // before anything else is added.
  ListMenuItem& Add(MenuCommand command, std::string caption, std::string key_text = {},
                    bool enabled = true) {
    ListMenuItem item;
    item.tag = next_tag_++;
    item.command = command;
    item.caption = std::move(caption);
    item.key_text = std::move(key_text);
    item.enabled = enabled;
    items_.push_back(std::move(item));
    return items_.back();
  }
  // Takes the next tag but does not store the item, so submenu entries are numbered in sequence
  // while the header reference from AddSubmenu stays valid.
  ListMenuItem PatternItem(const std::string& pattern) {
    ListMenuItem item;
    item.tag = next_tag_++;
    item.command = MenuCommand::kPattern;
    item.caption = pattern;
    item.pattern = true;
    return item;
  }
  // A default item has tag -1 and no submenu, so IsSeparator holds and no tag is consumed.
  void AddSeparator() { items_.push_back(ListMenuItem{}); }
  // A submenu header takes a tag of its own, as every item does.
  ListMenuItem& AddSubmenu(std::string caption) {
    ListMenuItem item;
    item.tag = next_tag_++;
    item.caption = std::move(caption);
    items_.push_back(std::move(item));
    return items_.back();
  }
  void AddItem(ListMenuItem item) { items_.push_back(std::move(item)); }
  std::vector<ListMenuItem> Take() { return std::move(items_); }

 private:
  std::vector<ListMenuItem> items_;
  int next_tag_ = 0;
};

}  // namespace

std::vector<ListMenuItem> BuildListMenu(const ListMenuState& s) {
  bool some_hidden = false, some_shown = false;
  // Sets whichever flag matches each item; with no items both stay false and both "all the words"
  // items are disabled.
  for (const auto& item : s.items) (IsHiddenItem(item) ? some_hidden : some_shown) = true;
  const bool selected = !s.selected_item.empty();
  const std::string line = selected ? LineOfEntry(s.selected_item) : std::string();

  MenuBuilder menu;
  menu.Add(MenuCommand::kShowAllWords, kShowAllWordsCaption, "Shift+Ins", some_hidden);
  menu.Add(MenuCommand::kHideAllWords, kHideAllWordsCaption, "Shift+Del", some_shown);
  // With a selection the caption offers the opposite of the word's state, e.g. a hidden "|…" entry
  // gives "Show " + its line.
  menu.Add(MenuCommand::kShowHideWord,
           selected ? (IsHiddenItem(s.selected_item) ? "Show " : "Hide ") + line : kShowHideWordCaption,
           "Ins/Del");
  menu.Add(MenuCommand::kAddWord, selected ? "Add " + line : kAddAWordCaption, "Ctrl+Right");
  menu.AddSeparator();
  menu.Add(MenuCommand::kPlayAllWords, kPlayAllWordsCaption);
  menu.Add(MenuCommand::kPlaySelectedWord, selected ? "Play " + line : kSelectWordToPlayCaption);
  // Without a sound this item is skipped and every later tag drops by one, which MenuCommandOfTag
  // undoes.
  if (s.has_sound) menu.Add(MenuCommand::kPlaySound, kPlaySoundCaption);
  menu.Add(MenuCommand::kStopPlaying, kStopPlayingCaption);

  if (s.display_patterns) {
    menu.AddSeparator();
    menu.Add(MenuCommand::kPreviousGroup, kPreviousGroupCaption, "Left");
    menu.Add(MenuCommand::kNextGroup, kNextGroupCaption, "Right");
    const bool all_words = s.current_format.empty();
    // True when grouped with no format, or ungrouped while a format is shown; RunMenuCommand reads
    // the chosen caption back to decide which way to switch.
    const bool ungroup = (s.grouped && all_words) || (!s.grouped && !all_words);
    menu.Add(MenuCommand::kGroupWords, ungroup ? kUngroupCaption : kGroupCaption, "Home");
    if (!s.last_format.empty()) {
      // The "End" suffix is what IsLastFormatCaption looks for when the item is clicked.
      ListMenuItem end = menu.PatternItem(s.last_format + "End");
      menu.AddItem(std::move(end));
    }
    // Patterns of one group in a row go under a submenu "*" + group + "*(.wav".
    const auto& patterns = s.patterns;
    // Only adjacent patterns with the same GetPatternType are merged: types a, a, b give one
    // submenu of two items followed by a plain b item, while a, b, a give three plain items.
    for (size_t i = 0; i < patterns.size();) {
      const std::string group = GetPatternType(patterns[i]);
      size_t run = i + 1;
      while (run < patterns.size() && GetPatternType(patterns[run]) == group) ++run;
      if (run - i > 1) {
        // The header reference stays valid because PatternItem below does not push into the
        // builder.
        ListMenuItem& header = menu.AddSubmenu("*" + group + "*(.wav");
        std::vector<ListMenuItem> entries;
        for (size_t k = i; k < run; ++k) entries.push_back(menu.PatternItem(patterns[k]));
        header.submenu = std::move(entries);
      } else {
        menu.AddItem(menu.PatternItem(patterns[i]));
      }
      i = run;
    }
  }
  // Moves the items out, leaving the builder empty.
  std::vector<ListMenuItem> items = menu.Take();
  if (s.playlist_export) {
    items.push_back(ListMenuItem{});
    ListMenuItem item;
    // A fixed tag keeps this item's meaning independent of how many patterns or submenu headers
    // precede it.
    item.tag = kExportPlaylistTag;
    item.command = MenuCommand::kExportPlaylist;
    item.caption = kExportPlaylistCaption;
    items.push_back(std::move(item));
  }
  return items;
}

// Tags 0–10 decode as the fixed items in menu order; anything higher, including submenu headers,
// is kPattern.
MenuCommand MenuCommandOfTag(int tag, bool with_sound) {
  if (tag < 0) return MenuCommand::kNone;
  if (tag == kExportPlaylistTag) return MenuCommand::kExportPlaylist;
  // Example: without a sound, "Stop playing" has tag 6, which becomes 7 and maps to kStopPlaying;
  // tags 0–5 are unchanged.
  if (!with_sound && tag >= 6) ++tag;  // the tags after "Play the sound" are one lower without it
  switch (tag) {
    case 0:
      return MenuCommand::kShowAllWords;
    case 1:
      return MenuCommand::kHideAllWords;
    case 2:
      return MenuCommand::kShowHideWord;
    case 3:
      return MenuCommand::kAddWord;
    case 4:
      return MenuCommand::kPlayAllWords;
    case 5:
      return MenuCommand::kPlaySelectedWord;
    case 6:
      return MenuCommand::kPlaySound;
    case 7:
      return MenuCommand::kStopPlaying;
    case 8:
      return MenuCommand::kPreviousGroup;
    case 9:
      return MenuCommand::kNextGroup;
    case 10:
      return MenuCommand::kGroupWords;
    default:
      return MenuCommand::kPattern;
  }
}

// Removes every '&', e.g. "&a&&b" gives "ab".
std::string PatternOfCaption(const std::string& caption) {
  std::string pattern;
  for (char c : caption)
    if (c != '&') pattern += c;
  return pattern;
}

// Checks the suffix only; a caption shorter than "End" is false.
bool IsLastFormatCaption(const std::string& caption) {
  static const std::string kEnd = "End";
  return caption.size() >= kEnd.size() &&
         caption.compare(caption.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

std::string ListWordsCommand(const std::string& sound, const std::string& what) {
  return "cmd.php?mrv_cmd/list_words/" + sound + "/" + what + "/";
}

// A non-empty current format wins over the grouping flag.
std::string ListWordsFormat(const std::string& current_format, bool grouped) {
  if (!current_format.empty()) return current_format;
  return grouped ? "group_words" : "ungroup_words";
}

}  // namespace sonorith
