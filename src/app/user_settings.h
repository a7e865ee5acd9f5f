#pragma once
// The per-user settings file (<installation>/<user>/dorvo.data) and the word-list
// pattern settings file. Reading reports each key only when the file has it, so
// the caller applies exactly the keys present; writing writes every key whose
// value the file format can hold (one it cannot is left out, so the next load
// keeps that setting as it is rather than reading something else).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "utils/read_status.h"

namespace sonorith {

// The colour settings, in the order they are written.
enum ColourKey {
  kSelectedLetters,
  kUnselectedLetters,
  kTitles,
  kComments,
  kKeyWords,
  kSampleWords,
  kHoverColor,
  kLetters,
  kSchwaLetters,
  kSilentLetters,
  kPatternLetters,
  kExceptLetters,
  kHintLetters,
  kHighlightColor,
  kHiddenColor,
  kColourCount
};
// Key names as written ("KeyWords" is read back as "Keywords"; names ignore case).
const char* ColourKeyName(ColourKey key);
// Windows colour values (red in the low byte) of "Default Settings".
int DefaultColour(ColourKey key);

struct UserSettings {
  // DIRECTORY
  std::optional<std::string> sound_1_dir;
  std::optional<bool> sound_1_enabled;
  std::optional<std::string> sound_2_dir;
  std::optional<bool> sound_2_enabled;
  std::optional<bool> selected_sounds;
  // APPEARANCE
  std::optional<std::string> skin;
  // LegendFormLocation (written only while the help window exists)
  std::optional<int> legend_x;
  std::optional<int> legend_y;
  // COLOR SCHEMA
  std::array<std::optional<int>, kColourCount> colours;
  // OTHER SETTINGS
  std::optional<bool> display_tips;
  std::optional<int> lesson;
  std::optional<std::string> last_used;
  std::optional<bool> display_hidden_words;
  std::optional<int> font_size;
  std::optional<int> num_sound_repeated;
  std::optional<int> num_word_repeated;
  std::optional<int> interval;
  std::optional<bool> apa;
  std::optional<bool> show_assistant;
  // TIPS
  std::optional<int> tip_number;
};

// The settings file named name in folder: the existing file whose name matches
// ignoring case, else folder + "/" + name.
std::string SettingsFilePath(const std::string& folder, const std::string& name);

// Unless kRead, settings stays as it was.
ReadStatus ReadUserSettings(const std::string& path, UserSettings& settings);
// Writes the sections in their fixed order, each key that has a value; atomically.
bool WriteUserSettings(const std::string& path, const UserSettings& settings);

// PatternSettings: (index file, last format shown in it) pairs in file order.
using PatternSettings = std::vector<std::pair<std::string, std::string>>;
// Unless kRead, settings stays as it was.
ReadStatus ReadPatternSettings(const std::string& path, PatternSettings& settings);
bool WritePatternSettings(const std::string& path, const PatternSettings& settings);

// The pattern settings file of a word list, in the user folder: the word-list
// name followed by "dorvo.data", found ignoring case. Empty (no file is read or
// written) for an empty name and for a name that is a path (absolute, holding a
// separator, or "." / ".."), which would place the file outside the user folder.
std::string PatternSettingsPath(const std::string& user_folder, const std::string& word_list_file);

// Index files are kept relative to the user folder in the file, so the settings
// survive a move of the installation; the word lists key them by full path.
using FormatsByIndexFile = std::map<std::string, std::string>;
PatternSettings PatternSettingsOfFormats(const FormatsByIndexFile& formats, const std::string& user_folder);
// Later pairs of the same index file replace earlier ones; pairs without an index file are skipped.
FormatsByIndexFile FormatsOfPatternSettings(const PatternSettings& settings, const std::string& user_folder);

// The fixed date format of LastUsed: "YYYY-MM-DD".
std::string FormatLastUsedDate(int year, int month, int day);

}  // namespace sonorith
