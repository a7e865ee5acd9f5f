#pragma once
// The right-click menu of a word list as data: captions, tags, enabled states,
// key texts and the pattern submenus, built anew from the list's state each time
// it opens; and what a tag means when it is clicked.
//
// Tags run from 0 in menu order. "Play the sound" (tag 6) is there only when the
// list has a sound of its own; without it every later tag is one lower.
#include <string>
#include <vector>

namespace sonorith {

enum class MenuCommand {
  kNone,  // separators and submenu headers
  kShowAllWords,
  kHideAllWords,
  kShowHideWord,
  kAddWord,
  kPlayAllWords,
  kPlaySelectedWord,
  kPlaySound,
  kStopPlaying,
  kPreviousGroup,
  kNextGroup,
  kGroupWords,
  kPattern,  // a pattern, or the last format + "End"
  kExportPlaylist,
};

struct ListMenuItem {
  int tag = -1;  // -1: separator
  MenuCommand command = MenuCommand::kNone;
  std::string caption;
  std::string key_text;  // shown at the right of the caption ("Shift+Ins")
  bool enabled = true;
  bool pattern = false;  // the caption is a pattern drawn with coloured letters
  std::vector<ListMenuItem> submenu;
  bool IsSeparator() const { return tag < 0 && submenu.empty(); }
};

// What the menu shows of a list.
struct ListMenuState {
  std::vector<std::string> items;
  std::string selected_item;  // empty: nothing selected
  bool has_sound = false;     // the list has a vowel or consonant sound
  bool display_patterns = true;
  bool grouped = true;
  std::string current_format;
  std::string last_format;
  std::vector<std::string> patterns;  // ListPatterns()
  bool playlist_export = false;       // the window offers to export the list as a playlist
};

// Fixed captions of the menu.
extern const char* const kShowAllWordsCaption;      // "Show all the words"
extern const char* const kHideAllWordsCaption;      // "Hide all the words"
extern const char* const kShowHideWordCaption;      // "Show/Hide the word"
extern const char* const kAddAWordCaption;          // "Add a word to the list"
extern const char* const kPlayAllWordsCaption;      // "Play all the words"
extern const char* const kSelectWordToPlayCaption;  // "Select a word to play"
extern const char* const kPlaySoundCaption;         // "Play the sound"
extern const char* const kStopPlayingCaption;       // "Stop playing"
extern const char* const kPreviousGroupCaption;     // "Goto the previous group"
extern const char* const kNextGroupCaption;         // "Goto the next group"
extern const char* const kUngroupCaption;           // "UnGroup all the words"
extern const char* const kGroupCaption;             // "Group all the words"
extern const char* const kExportPlaylistCaption;    // "Export as Playlist..."

// The export item comes last, after a separator, with a tag of its own that no
// other item reaches.
constexpr int kExportPlaylistTag = 1 << 20;

std::vector<ListMenuItem> BuildListMenu(const ListMenuState& state);

// The command of a tag, as the menu of a list with or without its own sound numbers it.
MenuCommand MenuCommandOfTag(int tag, bool with_sound);

// The text of the caption that a pattern item acts on: "&" removed.
std::string PatternOfCaption(const std::string& caption);
// Whether a pattern caption asks for the last format ("... End").
bool IsLastFormatCaption(const std::string& caption);

// "cmd.php?mrv_cmd/list_words/" + sound + "/" + what + "/": the command that mirrors a
// list's change of pattern or grouping, or a word played from it (what is then the
// format + "!" + the word). Every "list_words" command text is built here.
std::string ListWordsCommand(const std::string& sound, const std::string& what);
// What a "list_words" command names of a list: its current format, or
// "group_words" / "ungroup_words" by its grouping while it shows no pattern.
std::string ListWordsFormat(const std::string& current_format, bool grouped);

}  // namespace sonorith
