#pragma once
// The tip markup: plain text with items between "&" marks.
//
//   "&" text "&"        sample word   style 4, a link
//   "&[" text "]&"      sound keyword style 5, a link (shown without the brackets)
//   "&(" text ")&"      key term      style 3 (shown without the parentheses)
//   "&|&"               a break between paragraphs
//   "&#" + one char     nothing
//
// Text outside items is plain, style 0. The tip view shows every piece of text as
// its own centred line, so the tip reads as a centred column of fragments. Links
// are numbered in document order from 0; link k plays element k of the tip's link
// row (content_tables.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_tables.h"

namespace sonorith {

constexpr int kPlainTextStyle = 0;
constexpr int kKeyTermStyle = 3;
constexpr int kSampleWordStyle = 4;
constexpr int kSoundKeywordStyle = 5;
inline bool IsLinkStyle(int style) { return style == kSampleWordStyle || style == kSoundKeywordStyle; }

struct TipFragment {
  enum class Kind { kLine, kBreak };
  Kind kind = Kind::kLine;
  std::string text;  // empty for a break; may be empty for a line
  int style = kPlainTextStyle;
  int link = -1;  // link index for styles 4 and 5, else -1

  bool operator==(const TipFragment& o) const {
    return kind == o.kind && text == o.text && style == o.style && link == o.link;
  }
};

// The fragments a tip shows, in order. A tip without "&" is one plain line. A last
// item that lacks its closing "&" shows what is left of the text in the item's
// style and ends the tip; nothing is read beyond the end.
std::vector<TipFragment> ParseTip(std::string_view tip);
int CountTipLinks(std::string_view tip);

// What link link_index of the tip at row plays: element link_index of the row's
// link row; "" when there is no row (a rule list without selection) or no such element.
std::string TipLinkName(const ContentTables& tables, const std::optional<RowAddress>& row, int link_index);

}  // namespace sonorith
