/*
 * Builds the HTML fragment of a look-up result as one growing string. RenderLookupHtml writes the
 * word heading and the dictionary title, then a block chosen by status. Found results pass each
 * entry to RenderEntry, which renders numbered entries sense by sense through RenderSense.
 * WordLink turns a word into a link when a base address is given, and into plain escaped text
 * otherwise.
 */
#include "web/dictionary_html.h"

#include "web/html_escape.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

// Byte cap for the word in the heading and in the not-found sentence, so a very long typed word
// cannot fill the page.
constexpr size_t kShownWordBytes = 80;

std::string WordLink(std::string_view word, std::string_view link_base) {
  if (link_base.empty()) return HtmlEscape(word);
  // The word is percent-encoded into the address. The whole address is then HTML-escaped because
  // it sits in a quoted attribute, so an & in the base becomes &amp;.
  std::string href(link_base);
  href += PercentEncode(word);
  return "<a href=\"" + HtmlEscape(href) + "\">" + HtmlEscape(word) + "</a>";
}

void RenderSense(const DictionarySense& sense, std::string_view link_base, std::string& html) {
  html += "<li><span class=\"definition\">" + HtmlEscape(sense.definition) + "</span>";
  if (!sense.words.empty()) {
    html += " <span class=\"synonyms\">(";
    for (size_t i = 0; i < sense.words.size(); ++i)
      html += (i ? ", " : "") + WordLink(sense.words[i], link_base);
    html += ")</span>";
  }
  for (const std::string& example : sense.examples)
    html += "<div class=\"example\">&ldquo;" + HtmlEscape(example) + "&rdquo;</div>";
  html += "</li>\n";
}

void RenderEntry(const DictionaryEntry& entry, std::string_view link_base, std::string& html) {
  html += "<div class=\"entry\"><h3><span class=\"headword\">" + HtmlEscape(entry.headword) + "</span>";
  if (!entry.annotation.empty())
    html += " <span class=\"annotation\">" + HtmlEscape(entry.annotation) + "</span>";
  html += "</h3>\n";
  // Unnumbered entries show only each sense's definition, one per line. Part of speech, synonyms
  // and examples are left out for them.
  if (!entry.numbered) {
    html += "<div class=\"lines\">";
    for (const DictionarySense& sense : entry.senses)
      html += "<div class=\"line\">" + HtmlEscape(sense.definition) + "</div>";
    html += "</div></div>\n";
    return;
  }
  // Senses grouped by part of speech, numbered within each group.
  for (size_t i = 0; i < entry.senses.size();) {
    const std::string& part = entry.senses[i].part_of_speech;
    if (!part.empty()) html += "<p class=\"part\">" + HtmlEscape(part) + "</p>\n";
    html += "<ol class=\"senses\">\n";
    for (; i < entry.senses.size() && entry.senses[i].part_of_speech == part; ++i)
      RenderSense(entry.senses[i], link_base, html);
    html += "</ol>\n";
  }
  html += "</div>\n";
}

}  // namespace

std::string ShortenForDisplay(std::string_view word, size_t max_bytes) {
  if (word.size() <= max_bytes) return std::string(word);
  size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return std::string(word.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string RenderLookupHtml(const LookupResult& result, std::string_view word_link_base) {
  // Escaped once and reused for the heading and the not-found sentence.
  const std::string shown = HtmlEscape(ShortenForDisplay(result.word, kShownWordBytes));
  std::string html = "<div class=\"lookup\">\n";
  if (!result.word.empty()) html += "<h2 class=\"word\">" + shown + "</h2>\n";
  if (!result.dictionary_title.empty())
    html += "<p class=\"source\">" + HtmlEscape(result.dictionary_title) + "</p>\n";
  switch (result.status) {
    case LookupStatus::kFound:
      // base_form is set when a bilingual miss was found through an English base form, so the page
      // names the form whose entries follow.
      if (!result.base_form.empty())
        html += "<p class=\"base-form\">Shown for the base form &ldquo;" + HtmlEscape(result.base_form) +
                "&rdquo;.</p>\n";
      for (const DictionaryEntry& entry : result.entries) RenderEntry(entry, word_link_base, html);
      break;
    case LookupStatus::kNotFound:
      html += "<p class=\"not-found\">No entry for &ldquo;" + shown + "&rdquo; in this dictionary.</p>\n";
      if (!result.suggestions.empty()) {
        html += "<p>Words that begin the same way:</p>\n<ul class=\"suggestions\">\n";
        for (const std::string& s : result.suggestions)
          html += "<li>" + WordLink(s, word_link_base) + "</li>\n";
        html += "</ul>\n";
      }
      break;
    case LookupStatus::kNoWord:
      html += "<p class=\"no-word\">Select or type a word to look it up.</p>\n";
      break;
    case LookupStatus::kNotInstalled:
    case LookupStatus::kUnreadable:
      // Both unavailable cases show only the message the result carries.
      html += "<p class=\"unavailable\">" + HtmlEscape(result.message) + "</p>\n";
      break;
  }
  html += "</div>\n";
  return html;
}

const char* DictionaryPageStyle() {
  return ".lookup{font-family:'DejaVu Sans',sans-serif;line-height:1.4}"
         ".lookup .source{color:#667;font-size:90%}"
         ".lookup .headword{font-weight:bold}"
         ".lookup .annotation{color:#446;font-weight:normal}"
         ".lookup .part{font-style:italic;margin:8px 0 2px}"
         ".lookup .synonyms{color:#446}"
         ".lookup .example{color:#555;font-style:italic}"
         ".lookup .line{white-space:pre-wrap}"
         ".lookup .unavailable,.lookup .not-found{color:#933}";
}

}  // namespace sonorith
