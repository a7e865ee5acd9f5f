// Arbitrary bytes as a tip in the tip markup.
// Checks: the links are numbered 0, 1, 2... in order and CountTipLinks agrees; only
// link styles carry a link; every fragment's text is a piece of the tip; a break has
// no text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/tip_markup.h"
#include "fuzz_file.h"

using namespace sonorith;
using sonorith::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view tip(reinterpret_cast<const char*>(data), size);
  const std::vector<TipFragment> fragments = ParseTip(tip);
  int links = 0;
  for (const TipFragment& f : fragments) {
    if (f.kind == TipFragment::Kind::kBreak) {
      Check(f.text.empty() && f.link == -1);
      continue;
    }
    Check(tip.find(f.text) != std::string_view::npos);
    if (IsLinkStyle(f.style))
      Check(f.link == links++);
    else
      Check(f.link == -1);
  }
  Check(CountTipLinks(tip) == links);
  static const ContentTables tables;
  TipLinkName(tables, std::nullopt, links);
  return 0;
}
