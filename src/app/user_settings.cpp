/*
 * Reads and writes a user's settings profile into UserSettings, whose members are optionals, and
 * also handles the per-word-list pattern settings. Reading sets only members whose keys are in the
 * file, and writing emits only members that hold a value. A setting that was never set therefore
 * stays out of the file, and the struct keeps whatever it held on the next read. Pattern settings
 * pair an index file with a format; a file below the user folder is stored relative to it and
 * joined back into a full path on load.
 */
#include "app/user_settings.h"

#include <cstdio>

#include "app/profile.h"
#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// One row per ColourKey: the key name used in COLOR SCHEMA, and the value that DefaultColour
// returns.
struct ColourInfo {
  const char* name;
  int value;
};
// Indexed directly by ColourKey, so the rows must follow that enum's order, with kColourCount
// rows.
const ColourInfo kColours[kColourCount] = {
    {"SelectedLetters", 255},   {"UnselectedLetters", 8388608},
    {"Titles", 8421376},        {"Comments", 8421376},
    {"KeyWords", 128},          {"SampleWords", 8388608},
    {"HoverColor", 255},        {"Letters", 0},
    {"SchwaLetters", 16711680}, {"SilentLetters", 8421504},
    {"PatternLetters", 255},    {"ExceptLetters", 8388736},
    {"HintLetters", 32768},     {"HighlightColor", 65535},
    {"HiddenColor", 12632256},
};

// Each Get assigns only when the key is found; a missing key leaves out as it was, including any
// value it already held.
void Get(const ProfileSection& s, const char* key, std::optional<std::string>& out) {
  ProfileItem item;
  if (s.GetItem(key, item) == 0) out = item.GetValue();
}
void Get(const ProfileSection& s, const char* key, std::optional<bool>& out) {
  ProfileItem item;
  if (s.GetItem(key, item) == 0) out = item.GetBool();
}
void Get(const ProfileSection& s, const char* key, std::optional<int>& out) {
  ProfileItem item;
  if (s.GetItem(key, item) == 0) out = item.GetInt();
}

// A text the file cannot hold as it is is left out: the next load then keeps the
// setting unchanged instead of reading a cut or split value.
void Put(ProfileSection& s, const char* key, const std::optional<std::string>& v) {
  if (v && Profile::RoundTrips(ProfileItem(key, v->c_str()))) s.AppendItem(ProfileItem(key, v->c_str()));
}
void Put(ProfileSection& s, const char* key, const std::optional<bool>& v) {
  if (v) s.SetBool(key, *v);
}
void Put(ProfileSection& s, const char* key, const std::optional<int>& v) {
  if (v) s.SetInt(key, *v);
}

}  // namespace

// key is used as an index directly, so it must lie in 0..kColourCount-1.
const char* ColourKeyName(ColourKey key) { return kColours[key].name; }
int DefaultColour(ColourKey key) { return kColours[key].value; }

std::string SettingsFilePath(const std::string& folder, const std::string& name) {
  // An existing file whose name differs only in letter case is used; otherwise the result is
  // folder joined with name as given.
  std::string found = FindFileNoCase(folder, name);
  return found.empty() ? JoinPath(folder, name) : found;
}

ReadStatus ReadUserSettings(const std::string& path, UserSettings& st) {
  Profile profile;
  ReadStatus status = LoadProfileFile(path, profile);
  // When the file cannot be read, st is left unchanged and the failing status is passed on.
  if (status != ReadStatus::kRead) return status;
  ProfileSection s;
  if (profile.GetSection("DIRECTORY", s) == 0) {
    Get(s, "Sound_1_dir", st.sound_1_dir);
    Get(s, "Sound_1_enabled", st.sound_1_enabled);
    Get(s, "Sound_2_dir", st.sound_2_dir);
    Get(s, "Sound_2_enabled", st.sound_2_enabled);
    Get(s, "Selected_sounds", st.selected_sounds);
  }
  if (profile.GetSection("APPEARANCE", s) == 0) Get(s, "Skin", st.skin);
  if (profile.GetSection("LegendFormLocation", s) == 0) {
    Get(s, "X", st.legend_x);
    Get(s, "Y", st.legend_y);
  }
  if (profile.GetSection("COLOR SCHEMA", s) == 0) {
    for (int k = 0; k < kColourCount; ++k)
      Get(s, k == kKeyWords ? "Keywords" : kColours[k].name, st.colours[static_cast<size_t>(k)]);
  }
  if (profile.GetSection("OTHER SETTINGS", s) == 0) {
    Get(s, "DisplayTips", st.display_tips);
    Get(s, "Lesson", st.lesson);
    Get(s, "LastUsed", st.last_used);
    Get(s, "DisplayHiddenWords", st.display_hidden_words);
    Get(s, "FontSize", st.font_size);
    Get(s, "NumOfSoundRepeated", st.num_sound_repeated);
    Get(s, "NumOfWordRepeated", st.num_word_repeated);
    Get(s, "Interval", st.interval);
    Get(s, "APA", st.apa);
    Get(s, "ShowAssistant", st.show_assistant);
  }
  if (profile.GetSection("TIPS", s) == 0) Get(s, "TipNumber", st.tip_number);
  // Missing sections are skipped, and the result is kRead even when none of them is present.
  return ReadStatus::kRead;
}

bool WriteUserSettings(const std::string& path, const UserSettings& st) {
  Profile profile;
  ProfileSection s("DIRECTORY");
  Put(s, "Sound_1_dir", st.sound_1_dir);
  Put(s, "Sound_1_enabled", st.sound_1_enabled);
  Put(s, "Sound_2_dir", st.sound_2_dir);
  Put(s, "Sound_2_enabled", st.sound_2_enabled);
  Put(s, "Selected_sounds", st.selected_sounds);
  // DIRECTORY, APPEARANCE, COLOR SCHEMA, OTHER SETTINGS and TIPS are added even when no member has
  // a value, so these sections are always written, possibly empty.
  profile.AddSection(s);
  s = ProfileSection("APPEARANCE");
  Put(s, "Skin", st.skin);
  profile.AddSection(s);
  // The window position is written only when at least one coordinate is set.
  if (st.legend_x || st.legend_y) {
    s = ProfileSection("LegendFormLocation");
    Put(s, "X", st.legend_x);
    Put(s, "Y", st.legend_y);
    profile.AddSection(s);
  }
  s = ProfileSection("COLOR SCHEMA");
  for (int k = 0; k < kColourCount; ++k) Put(s, kColours[k].name, st.colours[static_cast<size_t>(k)]);
  profile.AddSection(s);
  s = ProfileSection("OTHER SETTINGS");
  Put(s, "DisplayTips", st.display_tips);
  Put(s, "Lesson", st.lesson);
  Put(s, "LastUsed", st.last_used);
  Put(s, "DisplayHiddenWords", st.display_hidden_words);
  Put(s, "FontSize", st.font_size);
  Put(s, "NumOfSoundRepeated", st.num_sound_repeated);
  Put(s, "NumOfWordRepeated", st.num_word_repeated);
  Put(s, "Interval", st.interval);
  Put(s, "APA", st.apa);
  Put(s, "ShowAssistant", st.show_assistant);
  profile.AddSection(s);
  s = ProfileSection("TIPS");
  Put(s, "TipNumber", st.tip_number);
  profile.AddSection(s);
  // The profile written holds only the sections built above.
  return profile.CreateForWriting(path) == 0 && profile.Save() == 0;
}

ReadStatus ReadPatternSettings(const std::string& path, PatternSettings& settings) {
  Profile profile;
  ReadStatus status = LoadProfileFile(path, profile);
  if (status != ReadStatus::kRead) return status;
  ProfileSection s;
  // Without the section, settings stays as it was and kRead is returned; with it, the list is
  // rebuilt in the file's item order.
  if (profile.GetSection("PatternSettings", s) != 0) return status;
  settings.clear();
  ProfileItem item;
  for (int r = s.FirstItem(item); r == 0; r = s.NextItem(item))
    settings.emplace_back(item.GetName(), item.GetValue());
  return status;
}

bool WritePatternSettings(const std::string& path, const PatternSettings& settings) {
  ProfileSection s("PatternSettings");
  for (const auto& [name, value] : settings) {
    ProfileItem item(name, value);
    if (Profile::RoundTrips(item)) s.AppendItem(item);  // a pair the file cannot hold is left out
  }
  Profile profile;
  profile.AddSection(s);
  return profile.CreateForWriting(path) == 0 && profile.Save() == 0;
}

std::string PatternSettingsPath(const std::string& user_folder, const std::string& word_list_file) {
  const std::string& name = word_list_file;
  // Rejects empty names, "." and "..", any name containing a path separator, and control
  // characters below; an empty string means no path.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos)
    return {};
  for (unsigned char c : name)
    if (c < 32) return {};
  // The suffix is appended directly, so "words.txt" becomes "words.txtdorvo.data".
  return SettingsFilePath(user_folder, name + "dorvo.data");
}

PatternSettings PatternSettingsOfFormats(const FormatsByIndexFile& formats, const std::string& user_folder) {
  // The added "/" stops "/u/me2/a.idx" from counting as below the folder "/u/me".
  const std::string inside =
      user_folder.empty() || user_folder.back() == '/' ? user_folder : user_folder + "/";
  PatternSettings settings;
  for (const auto& [file, format] : formats) {
    // With folder "/u/me", "/u/me/lists/a.idx" is stored as "lists/a.idx". "/u/me/" itself and
    // files elsewhere keep their full path.
    bool below = !inside.empty() && StartsWith(file, inside) && file.size() > inside.size();
    settings.emplace_back(below ? file.substr(inside.size()) : file, format);
  }
  return settings;
}

FormatsByIndexFile FormatsOfPatternSettings(const PatternSettings& settings, const std::string& user_folder) {
  FormatsByIndexFile formats;
  for (const auto& [file, format] : settings) {
    // Empty names are dropped. A name starting with "/" is taken as absolute, and any other is
    // joined to user_folder; entries that map to the same path keep the later format.
    if (file.empty()) continue;
    formats[file.front() == '/' ? file : JoinPath(user_folder, file)] = format;
  }
  return formats;
}

std::string FormatLastUsedDate(int year, int month, int day) {
  char buffer[16];
  // Fields are zero-padded to four, two and two digits, and snprintf cuts the result to fit the
  // 16-byte buffer.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

}  // namespace sonorith
