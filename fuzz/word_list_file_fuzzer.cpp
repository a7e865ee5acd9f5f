// Arbitrary bytes as a word-list file (".lst") read at login, and arbitrary items
// written as one.
// Checks: the words read are lower case where ASCII and hold no blank, tab, line
// break or "+" (a word starting with "+" reads as an empty one, which filters nothing); a file written from
// items reads back as their words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/restricted_words.h"
#include "fuzz_file.h"
#include "records/word_list_file.h"

using namespace sonorith;
using sonorith::fuzz::Check;

namespace {

void CheckWords(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    for (char c : word)
      Check(c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '+' && !(c >= 'A' && c <= 'Z'));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckWords(ReadRestrictedWords(fuzz::WriteFile("read.lst", data, size)));

  // Items separated by line feeds, each with its ".wav".
  std::vector<std::string> items;
  std::string item;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      items.push_back(item + ".wav");
      item.clear();
    } else {
      item.push_back(static_cast<char>(data[i]));
    }
  }
  const std::string text = WordListFileText(items);
  const std::vector<std::string> words = ReadRestrictedWords(
      fuzz::WriteFile("written.lst", reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  CheckWords(words);
  // A plain item (lower-case letters and digits only) comes back as itself.
  std::vector<std::string> plain;
  bool all_plain = true;
  for (const std::string& written : items) {
    const std::string word = written.substr(0, written.size() - 4);
    for (char c : word) all_plain = all_plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!word.empty()) plain.push_back(word);
  }
  if (all_plain) Check(words == plain);
  return 0;
}
