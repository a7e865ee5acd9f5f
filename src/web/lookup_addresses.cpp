/*
 * Builds and takes apart the look-up addresses. A fixed menu table maps item names to page names.
 * LookupAddress joins a page name with the links base and the trimmed, percent-encoded word, and
 * LanguageOfDictionaryPage reads the language back out of such a page name. TranslatedPageAddress
 * wraps the current address in a translation page, and OriginalPageAddress digs the innermost page
 * address out again.
 */
#include "web/lookup_addresses.h"

#include "web/percent_encoding.h"

namespace sonorith {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kDictionaryPagePrefix = "English_2_";
constexpr std::string_view kDictionaryPageSuffix = "_demo.php";

// Every byte up to the space (controls, tabs, line breaks) and DEL counts as blank. Bytes from
// 0x80 up never do, so UTF-8 letters stay whole.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }

}  // namespace

const std::vector<LookupMenuItem>& LookupMenuItems() {
  // A function-local static built on the first call; the returned reference stays valid for the
  // rest of the run.
  static const std::vector<LookupMenuItem> kItems = {
      {"m_mi_define_in_Chinese", "English_2_Chinese_demo.php?word=", "Chinese"},
      {"m_mi_define_in_English", "English_2_English_demo.php?word=", "English"},
      {"m_mi_define_in_Japanese", "English_2_Japanese_demo.php?word=", "Japanese"},
      {"m_mi_define_in_Korean", "English_2_Korean_demo.php?word=", "Korean"},
      {"m_mi_define_in_Spanish", "English_2_Spanish_demo.php?word=", "Spanish"},
      {"m_mi_define_in_French", "English_2_French_demo.php?word=", "French"},
      {"m_mi_define_in_German", "English_2_German_demo.php?word=", "German"},
      {"m_mi_define_in_Polish", "English_2_Polish_demo.php?word=", "Polish"},
      {"m_mi_search_web", "google_search.php?word=", ""},
  };
  return kItems;
}

std::string LookupPageOfItem(std::string_view item_name) {
  for (const LookupMenuItem& item : LookupMenuItems())
    if (item_name == item.item_name) return item.page;
  return std::string();
}

std::string LanguageOfDictionaryPage(std::string_view page) {
  // Cuts off the query and any folders first, so a full address works too. Example:
  // "English_2_Spanish_demo.php?word=x" becomes 26 bytes, passes both tests and yields the 7 bytes
  // between prefix and suffix, "Spanish". The strict "<=" rejects "English_2__demo.php", whose
  // language would be empty.
  page = page.substr(0, page.find('?'));
  size_t slash = page.rfind('/');
  if (slash != std::string_view::npos) page = page.substr(slash + 1);
  if (page.size() <= kDictionaryPagePrefix.size() + kDictionaryPageSuffix.size() ||
      page.compare(0, kDictionaryPagePrefix.size(), kDictionaryPagePrefix) != 0 ||
      page.compare(page.size() - kDictionaryPageSuffix.size(), kDictionaryPageSuffix.size(),
                   kDictionaryPageSuffix) != 0)
    return std::string();
  return std::string(page.substr(kDictionaryPagePrefix.size(),
                                 page.size() - kDictionaryPagePrefix.size() - kDictionaryPageSuffix.size()));
}

std::string TrimWord(std::string_view word) {
  // Each pass strips one unit and loops again, so mixed runs of blanks and the no-break sequence
  // all go. An all-blank word ends empty.
  for (;;) {
    if (!word.empty() && IsBlankByte(word.front())) {
      word.remove_prefix(1);
    } else if (!word.empty() && IsBlankByte(word.back())) {
      word.remove_suffix(1);
    } else if (word.substr(0, kNoBreakSpace.size()) == kNoBreakSpace) {
      word.remove_prefix(kNoBreakSpace.size());
    } else if (word.size() >= kNoBreakSpace.size() &&
               word.substr(word.size() - kNoBreakSpace.size()) == kNoBreakSpace) {
      word.remove_suffix(kNoBreakSpace.size());
    } else {
      return std::string(word);
    }
  }
}

std::string LookupAddress(std::string_view links_base, std::string_view page, std::string_view word) {
  std::string address(links_base);
  address += page;
  address += PercentEncode(TrimWord(word));
  return address;
}

std::string OriginalPageAddress(std::string_view address_text) {
  size_t http = address_text.rfind("http");
  size_t site = address_text.rfind("sonorith://");
  size_t from = http;
  if (from == std::string_view::npos || (site != std::string_view::npos && site > from)) from = site;
  if (from == std::string_view::npos) return std::string(address_text);
  std::string_view rest = address_text.substr(from);
  return std::string(rest.substr(0, rest.find('&')));
}

std::string TranslatedPageAddress(std::string_view address_text, std::string_view language,
                                  std::string_view links_base) {
  if (language == "English") return OriginalPageAddress(address_text);
  std::string address(links_base);
  address += "web_translate.php?language=";
  address += PercentEncode(language);
  address += "&url=";
  // address_text is added as it stands, so translating a translated page nests the addresses, and
  // the last-match rule of OriginalPageAddress still finds the innermost one.
  address += address_text;
  return address;
}

}  // namespace sonorith
