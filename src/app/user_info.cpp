/*
 * Copies the UserInfo section of a profile file into UserInfo and back. Loading overwrites only
 * the fields whose keys are present. Saving builds a profile holding just that one section.
 */
#include "app/user_info.h"

#include "app/profile.h"

namespace sonorith {

ReadStatus LoadUserInfo(const std::string& path, UserInfo& info) {
  Profile profile;
  ReadStatus status = LoadProfileFile(path, profile);
  if (status != ReadStatus::kRead) return status;
  ProfileSection section;
  // A readable file without the section still returns kRead and leaves info unchanged.
  if (profile.GetSection("UserInfo", section) != 0) return status;
  ProfileItem item;
  if (section.GetItem("Login", item) == 0) info.login = item.GetValue();
  if (section.GetItem("Exercise", item) == 0) info.exercise_index = item.GetInt();
  if (section.GetItem("WordList", item) == 0) info.word_list = item.GetValue();
  if (section.GetItem("Type", item) == 0) {
    // Each name is followed by ","; text after the last "," is dropped.
    info.exercise_names.clear();
    std::string names = item.GetValue();
    size_t start = 0;
    // "Vowels,Consonants," gives both names, while "Vowels,Consonants" gives only "Vowels",
    // because no comma follows the last name.
    for (size_t comma; (comma = names.find(',', start)) != std::string::npos; start = comma + 1)
      info.exercise_names.push_back(names.substr(start, comma - start));
  }
  if (section.GetItem("SymbolType", item) == 0) info.apa = item.GetBool();
  if (section.GetItem("ShowAssistant", item) == 0) info.show_assistant = item.GetBool();
  if (section.GetItem("LoadAtStartup", item) == 0) info.load_at_startup = item.GetBool();
  if (section.GetItem("Skin", item) == 0) info.skin = item.GetValue();
  if (section.GetItem("SiteRoot", item) == 0) info.site_root = item.GetValue();
  return status;
}

bool SaveUserInfo(const std::string& path, const UserInfo& info) {
  ProfileSection section("UserInfo");
  auto text = [&section](const char* key, const std::string& value) {
    ProfileItem item(key, value.c_str());
    // Text that Profile cannot read back unchanged gets no key at all.
    if (Profile::RoundTrips(item)) section.AppendItem(item);
  };
  text("Login", info.login);
  section.SetInt("Exercise", info.exercise_index);
  text("WordList", info.word_list);
  std::string names;
  for (const auto& name : info.exercise_names) names += name + ",";
  text("Type", names);
  section.SetBool("SymbolType", info.apa);
  section.SetBool("ShowAssistant", info.show_assistant);
  section.SetBool("LoadAtStartup", info.load_at_startup);
  text("Skin", info.skin);
  // An empty site root writes no key, so the next load keeps the member as it was.
  if (!info.site_root.empty()) text("SiteRoot", info.site_root);
  Profile profile;
  profile.AddSection(section);
  // Both steps must return 0; Save runs only when CreateForWriting has succeeded.
  return profile.CreateForWriting(path) == 0 && profile.Save() == 0;
}

}  // namespace sonorith
