// Arbitrary bytes as a navigation string: page and options, the address the page
// opens, and the offline site's page for a missing page built from the same bytes.
// Checks: the page is the text up to the first semicolon and no option holds one;
// a relative address lies below the links base; whatever the input, the missing
// page carries no markup of its own (everything from the input is escaped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/missing_page.h"
#include "web/navigation_string.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

size_t Count(const std::string& s, char c) {
  size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sonorith::NavigationString n = sonorith::ParseNavigationString(text);
  Check(text.compare(0, n.page.size(), n.page) == 0);
  Check(n.page.find(';') == std::string::npos);
  for (const std::string* option :
       {&n.options.allow_new_windows, &n.options.browse_with_lessons, &n.options.follow_words})
    Check(option->find(';') == std::string::npos);

  const std::string base = "sonorith://site/Links/";
  const sonorith::SiteAddress address = sonorith::SitePageAddress(n.page, "cake", base);
  if (address.kind == sonorith::SiteAddressKind::kRelative)
    Check(address.address.compare(0, base.size(), base) == 0);
  Check((address.kind == sonorith::SiteAddressKind::kNone) == n.page.empty());
  sonorith::PaneShowsAddress(address, text);

  const size_t question = n.page.find('?');
  const std::string path = n.page.substr(0, question);
  const std::string query = question == std::string::npos ? std::string() : n.page.substr(question + 1);
  static const size_t markup = Count(sonorith::MissingSitePage("x", ""), '<');
  Check(Count(sonorith::MissingSitePage(path, query), '<') == markup);
  return 0;
}
