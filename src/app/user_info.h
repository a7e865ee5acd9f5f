#pragma once
// The installation-wide UserInfo section of dorvo.data: who logged in last and
// with which exercise, word list, notation and options.
#include <string>
#include <vector>

#include "utils/read_status.h"

namespace sonorith {

struct UserInfo {
  std::string login;
  int exercise_index = 0;
  std::string word_list;
  std::vector<std::string> exercise_names;
  bool apa = false;
  bool show_assistant = true;
  bool load_at_startup = true;
  std::string skin;       // skin file; empty: the default skin
  std::string site_root;  // the product site's root address; empty: the offline site
};

// Applies the keys present in the file's UserInfo section to info; missing keys
// (or a file not read) leave their fields unchanged.
ReadStatus LoadUserInfo(const std::string& path, UserInfo& info);
// Writes the UserInfo section (atomically); false on failure, the old file intact.
// A text the file format cannot hold as it is is left out (its key then keeps its
// member unchanged at the next load).
bool SaveUserInfo(const std::string& path, const UserInfo& info);

}  // namespace sonorith
