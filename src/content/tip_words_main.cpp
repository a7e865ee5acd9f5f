// sonorith_tip_words: prints every word a lesson tip's links play, one per line,
// sorted and unique (sound names of the inventory are left out). The demo
// installation's generator records a sound file for each word it prints.
#include <cstdio>

#include "content/content_tables.h"
#include "content/tip_words.h"

int main() {
  sonorith::ContentTables tables;
  for (const std::string& word : sonorith::TipWords(tables)) std::printf("%s\n", word.c_str());
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
