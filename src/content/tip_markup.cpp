/*
 * Splits tip markup into display fragments in one left-to-right pass. TipParser walks from one "&"
 * to the next. At each mark it adds the plain text before it, then an item chosen by the character
 * after the mark. Link fragments are numbered in the order they are added.
 */
#include "content/tip_markup.h"

namespace sonorith {

namespace {

class TipParser {
 public:
  explicit TipParser(std::string_view tip) : tip_(tip) {}

  std::vector<TipFragment> Run() {
    size_t start = 0;
    size_t p = tip_.find('&');
    if (p == npos) {
      AddLine(tip_, kPlainTextStyle);
      return std::move(fragments_);
    }
    // The text before each "&" is added even when it is empty, so "&x&" starts with an empty plain
    // line.
    while (p != npos) {
      AddLine(tip_.substr(start, p - start), kPlainTextStyle);
      char kind = p + 1 < tip_.size() ? tip_[p + 1] : '\0';
      if (kind == '|') {
        AddBreak();
        // Skips the three characters of "&|&", and Clamp keeps start within the tip when it ends
        // early.
        start = Clamp(p + 3);
      } else if (kind == '#') {
        // Skips "&#" together with the character after it.
        start = Clamp(p + 3);
      } else if (kind == '[' || kind == '(') {
        int style = kind == '[' ? kSoundKeywordStyle : kKeyTermStyle;
        start = p + 2;
        p = tip_.find('&', start);
        if (p == npos) return Unclosed(start, style, kind == '[' ? ']' : ')');
        std::string_view text = tip_.substr(start, p - start);
        // The last character is dropped whatever it is, so "&[sh]&" shows "sh".
        AddLine(text.substr(0, text.empty() ? 0 : text.size() - 1), style);  // drop the closing bracket
        start = p + 1;
      } else {
        start = p + 1;
        p = tip_.find('&', start);
        if (p == npos) return Unclosed(start, kSampleWordStyle, '\0');
        AddLine(tip_.substr(start, p - start), kSampleWordStyle);
        start = p + 1;
      }
      p = tip_.find('&', start);
      // After the last item the remaining text is added as plain, even when empty, so "a&b&" ends
      // with an empty line.
      if (p == npos) AddLine(tip_.substr(start), kPlainTextStyle);
    }
    return std::move(fragments_);
  }

 private:
  static constexpr size_t npos = std::string_view::npos;

  size_t Clamp(size_t position) const { return position < tip_.size() ? position : tip_.size(); }

  // An item without its closing "&": what is left is shown in the item's style
  // (without a closing bracket, when there is one), and the tip ends there.
  std::vector<TipFragment> Unclosed(size_t start, int style, char closing) {
    std::string_view rest = tip_.substr(Clamp(start));
    if (closing != '\0' && !rest.empty() && rest.back() == closing) rest.remove_suffix(1);
    if (!rest.empty()) AddLine(rest, style);
    return std::move(fragments_);
  }

  void AddLine(std::string_view text, int style) {
    TipFragment f;
    f.text = std::string(text);
    f.style = style;
    // Only styles 4 and 5 take a number, so key terms and plain lines leave the link numbering
    // unchanged.
    if (IsLinkStyle(style)) f.link = links_++;
    fragments_.push_back(std::move(f));
  }

  void AddBreak() {
    TipFragment f;
    f.kind = TipFragment::Kind::kBreak;
    fragments_.push_back(std::move(f));
  }

  std::string_view tip_;
  std::vector<TipFragment> fragments_;
  int links_ = 0;
};

}  // namespace

std::vector<TipFragment> ParseTip(std::string_view tip) { return TipParser(tip).Run(); }

int CountTipLinks(std::string_view tip) {
  int count = 0;
  for (const TipFragment& f : ParseTip(tip))
    if (f.link >= 0) ++count;
  return count;
}

std::string TipLinkName(const ContentTables& tables, const std::optional<RowAddress>& row, int link_index) {
  if (!row) return {};
  return tables.Link(*row, link_index);
}

}  // namespace sonorith
