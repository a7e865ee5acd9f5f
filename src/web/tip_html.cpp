/*
 * Renders a tip's markup as an HTML block. ParseTip yields fragments. A break starts a new
 * paragraph, link-styled fragments become links through link_row and the resolver, key terms are
 * emphasized, and all text is HTML-escaped.
 */
#include "web/tip_html.h"

#include "content/tip_markup.h"
#include "web/html_escape.h"
#include "web/site_html.h"

namespace sonorith {

std::string TipHtml(std::string_view tip, const std::vector<std::string>& link_row,
                    const TipLinkResolver& resolve) {
  std::string html = "<div class=\"tip\"><p>";
  // Tracking an empty paragraph stops repeated breaks from making empty paragraphs and stops a
  // blank from opening one. For example, "A", break, break, "B" gives "<p>A</p>\n<p>B</p>".
  bool empty_paragraph = true;
  for (const TipFragment& fragment : ParseTip(tip)) {
    if (fragment.kind == TipFragment::Kind::kBreak) {
      if (!empty_paragraph) html += "</p>\n<p>";
      empty_paragraph = true;
      continue;
    }
    if (fragment.text.empty()) continue;
    if (!empty_paragraph) html += ' ';
    empty_paragraph = false;
    if (IsLinkStyle(fragment.style)) {
      const bool sound = fragment.style == kSoundKeywordStyle;
      const size_t k = static_cast<size_t>(fragment.link);
      // A link index outside link_row, or an empty name, skips the resolver and leaves plain
      // styled text.
      const std::string name = k < link_row.size() ? link_row[k] : std::string();
      const std::string href = name.empty() ? std::string() : resolve(name, sound);
      const char* class_name = sound ? "sound" : "word";
      // An empty address from the resolver also gives a span, with the same class a link would
      // have.
      if (href.empty())
        html += "<span class=\"" + std::string(class_name) + "\">" + HtmlEscape(fragment.text) + "</span>";
      else
        html += Link(href, fragment.text, class_name);
    } else if (fragment.style == kKeyTermStyle) {
      html += "<em>" + HtmlEscape(fragment.text) + "</em>";
    } else {
      html += HtmlEscape(fragment.text);
    }
  }
  html += "</p></div>\n";
  return html;
}

}  // namespace sonorith
