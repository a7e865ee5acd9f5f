#pragma once
// A lesson tip as HTML: its text in paragraphs, key terms emphasised, and its sample
// words and sound keywords as links. What link k plays is element k of the tip's link
// row; the caller turns that name into an address (a command link), or into nothing,
// in which case the word is shown without a link.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// name: the link row's element ("long_a_sound", "late"); sound_keyword: the link is a
// sound keyword of the tip (else a sample word). Returns the href, or "" for no link.
using TipLinkResolver = std::function<std::string(const std::string& name, bool sound_keyword)>;

std::string TipHtml(std::string_view tip, const std::vector<std::string>& link_row,
                    const TipLinkResolver& resolve);

}  // namespace sonorith
