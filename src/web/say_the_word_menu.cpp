/*
 * Fills the captions of the selection menu by joining fixed phrases with the selected word, used
 * as given.
 */
#include "web/say_the_word_menu.h"

namespace sonorith {

std::array<std::string, kSayTheWordItems> SayTheWordCaptions(std::string_view word) {
  const std::string w(word);
  std::array<std::string, kSayTheWordItems> captions;
  captions[0] = "Say " + w;
  captions[1] = "Say " + w + " and Add to the Learning List";
  const char* const languages[] = {"Chinese", "English", "Japanese", "Korean",
                                   "Spanish", "French",  "German",   "Polish"};
  // The eight "Define" captions take indices 3 to 10 in the order of languages; index 2, the
  // separator, is never assigned and stays empty.
  for (size_t i = 0; i < 8; ++i) captions[3 + i] = "Define " + w + " in " + languages[i];
  captions[11] = "Search Web for " + w;
  return captions;
}

}  // namespace sonorith
