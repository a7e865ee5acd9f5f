#pragma once
// A look-up result as an HTML fragment for a dictionary page. Every text from the
// word or the dictionary is escaped; words link to their own look-up when the page
// gives its address.
#include <string>
#include <string_view>

#include "web/dictionary.h"

namespace sonorith {

// word_link_base, when not empty, is the address that a word is appended to
// (percent-encoded) to look it up, e.g. "English_2_Spanish_demo.php?word=": suggestions
// and synonyms then link there.
std::string RenderLookupHtml(const LookupResult& result, std::string_view word_link_base = {});

// Style rules for the classes the fragment uses (a <style> body).
const char* DictionaryPageStyle();

// The word as a page shows it: at most max_bytes of it, cut at a character boundary,
// with "…" when cut.
std::string ShortenForDisplay(std::string_view word, size_t max_bytes);

}  // namespace sonorith
