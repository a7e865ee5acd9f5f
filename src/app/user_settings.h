#pragma once
// The per-user settings file (<installation>/<user>/dorvo.data) and the word-list
// pattern settings file. Reading reports each key only when the file has it, so
// the caller applies exactly the keys present; writing writes every key.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// False when the file cannot be opened (settings stays as it was).
bool ReadUserSettings(const std::string& path, UserSettings& settings);
// Writes the sections in their fixed order, each key that has a value; atomically.
bool WriteUserSettings(const std::string& path, const UserSettings& settings);

// PatternSettings: (pattern name, value) pairs in file order.
using PatternSettings = std::vector<std::pair<std::string, std::string>>;
bool ReadPatternSettings(const std::string& path, PatternSettings& settings);
bool WritePatternSettings(const std::string& path, const PatternSettings& settings);

// The fixed date format of LastUsed: "YYYY-MM-DD".
std::string FormatLastUsedDate(int year, int month, int day);

}  // namespace sonorith
