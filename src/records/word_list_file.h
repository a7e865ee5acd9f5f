#pragma once
// Word-list files (".lst") written from the learning list: one word per line,
// lines ending in CR LF, no header and no blank lines. They are read back as a
// login's word list (app/restricted_words.h).
#include <string>
#include <vector>

namespace sonorith {

// Each item (a file name, word + ".wav") without its last four characters,
// followed by CR LF, in the order given; an item with no word before them is left out.
std::string WordListFileText(const std::vector<std::string>& items);

// Writes the file atomically; false (the old file untouched) when it cannot be written.
bool SaveWordListFile(const std::string& path, const std::vector<std::string>& items);

// The file name offered for a learner's list: the user name + ".lst".
std::string DefaultWordListFileName(const std::string& user_name);

}  // namespace sonorith
