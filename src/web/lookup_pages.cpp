/*
 * Renders the offline look-up pages as SitePage values (kind, title, head, body) from the
 * dictionary catalog and the lesson content. Each page that takes a word trims it first and tests
 * TooLong before any catalog lookup. DictionaryLookupPage and ResourcePage query DictionaryCatalog
 * and end with the shared WordActions links, while WebSearchPage and PageTranslationPage only
 * explain the network setting and point to the local dictionaries. ThesaurusHtml and SentencesHtml
 * return an empty string when they have nothing to show, and ResourcePage tests for that to pick a
 * fallback.
 */
#include "web/lookup_pages.h"

#include <algorithm>
#include <vector>

#include "content/content_tables.h"
#include "content/sound_inventory.h"
#include "utils/conversion.h"
#include "web/dictionary_catalog.h"
#include "web/dictionary_html.h"
#include "web/html_escape.h"
#include "web/lesson_items.h"
#include "web/lesson_words.h"
#include "web/lookup_addresses.h"
#include "web/pane_policy.h"
#include "web/tutorial_pages.h"

namespace sonorith {
namespace {

// kShownWordBytes bounds a word in titles and link texts; kItemWords is how many words a lesson
// item lists; kTranslationLines caps the definitions shown per language in the translation table.
constexpr size_t kShownWordBytes = 60;
constexpr size_t kItemWords = 12;
constexpr size_t kTranslationLines = 4;

// Callers cut the result at "?" to get a form action, or pass it whole to PageHref together with
// the word.
std::string DictionaryPageName(std::string_view language) {
  return "English_2_" + std::string(language) + "_demo.php?word=";
}

bool KnownLanguage(std::string_view language) {
  const auto& languages = DictionaryCatalog::Languages();
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

// A word longer than any headword is not looked up, and not carried on in links.
bool TooLong(std::string_view word) { return word.size() > kMaxLookupWordBytes; }
// Shown instead of any lookup result whenever TooLong holds.
const char* kTooLong = "<p class=\"note\">This is too long for a word.</p>\n";

std::string StyleHead() { return std::string("<style>") + DictionaryPageStyle() + "</style>\n"; }

// Say it, add it, hear the built-in voice, the word in the lessons.
std::string WordActions(std::string_view word) {
  // The "Say it" and "Add it" links appear only when their href builders return something. The
  // lessons link and the audio player are always added, and the player's src is escaped because it
  // sits inside an attribute.
  std::string html = "<p class=\"actions\">";
  const std::string say = PlayWordHref(word);
  const std::string add = AddWordHref(word);
  if (!say.empty()) html += Link(say, "Say it", "command") + " &middot; ";
  if (!add.empty()) html += Link(add, "Add it to my learning list", "command") + " &middot; ";
  html += Link(PageHref("Profession/demo4.php?word=", word), "Its lessons");
  html += " <audio controls preload=\"none\" src=\"" + HtmlEscape(PageHref("../TTS/speak.wav?text=", word)) +
          "\"></audio></p>\n";
  return html;
}

std::string LookupForm(std::string_view page, std::string_view word, std::string_view button) {
  // A GET form submits the field as "word", so the action must be the page name without its query.
  // The prefilled value is cut to 256 bytes and escaped.
  return "<form class=\"lookup-form\" action=\"" + HtmlEscape(page) +
         "\" method=\"get\"><input type=\"text\" name=\"word\" value=\"" +
         HtmlEscape(ShortenForDisplay(word, 256)) + "\" size=\"30\" placeholder=\"Type a word\"> <button>" +
         HtmlEscape(button) + "</button></form>\n";
}

std::string OtherLanguages(std::string_view language, std::string_view word) {
  std::string html = "<p class=\"languages\">The word in: ";
  bool first = true;
  for (const std::string& other : DictionaryCatalog::Languages()) {
    if (other == language) continue;
    // first keeps the separator off the front of the list. If language matches no catalog name,
    // every language is listed; the unknown-language page relies on this by passing an empty one.
    html += (first ? "" : " &middot; ") + Link(PageHref(DictionaryPageName(other), word), other);
    first = false;
  }
  return html + "</p>\n";
}

// The words a resource page lists for a lesson item: its list's words, or the words
// of its tip.
std::vector<std::string> ItemWords(const LessonItem& item, const SiteContent& content) {
  std::vector<std::string> words;
  // The shown words of the item's list file come first. The tip's links are the fallback, with
  // inventory sound names dropped so that only words remain.
  if (!item.index_file.empty()) words = content.words.ShownWords(item.index_file);
  if (words.empty() && item.row)
    for (const std::string& name : content.tables.Links(*item.row))
      if (!IsInventorySoundName(name)) words.push_back(name);
  if (words.size() <= kItemWords) return words;
  std::vector<std::string> spread;
  // Picks kItemWords evenly spaced words. With 30 words, i*30/12 gives the indices 0, 2, 5, 7, 10,
  // 12, 15, 17, 20, 22, 25, 27, all below the size.
  for (size_t i = 0; i < kItemWords; ++i) spread.push_back(words[i * words.size() / kItemWords]);
  return spread;
}

std::string ThesaurusHtml(const LookupResult& result) {
  std::string html;
  for (const DictionaryEntry& entry : result.entries) {
    for (const DictionarySense& sense : entry.senses) {
      // A sense without words adds nothing, so a result with no word lists yields an empty string,
      // which ResourcePage reads as "no thesaurus".
      if (sense.words.empty()) continue;
      html += "<li><span class=\"part\">" + HtmlEscape(sense.part_of_speech) + "</span> ";
      for (size_t i = 0; i < sense.words.size(); ++i)
        html += (i ? ", " : "") + Link(PageHref("thesaurus.php?word=", sense.words[i]), sense.words[i]);
      html += "<div class=\"example\">" + HtmlEscape(sense.definition) + "</div></li>\n";
    }
  }
  return html.empty() ? html : "<ul class=\"thesaurus\">\n" + html + "</ul>\n";
}

std::string SentencesHtml(const LookupResult& result) {
  std::string html;
  for (const DictionaryEntry& entry : result.entries)
    for (const DictionarySense& sense : entry.senses)
      for (const std::string& example : sense.examples) html += "<li>" + HtmlEscape(example) + "</li>\n";
  // Empty when no sense has an example, so the caller can show its fallback instead.
  return html.empty() ? html : "<ul class=\"sentences\">\n" + html + "</ul>\n";
}

std::string TranslationsHtml(std::string_view word, DictionaryCatalog& catalog) {
  std::string html = "<table class=\"translations\">\n";
  for (const std::string& language : DictionaryCatalog::Languages()) {
    // Languages without a freedict name are left out of the table. Each remaining language costs
    // one catalog lookup of its own.
    if (DictionaryCatalog::FreedictName(language).empty()) continue;
    const LookupResult result = catalog.Lookup(language, std::string(word));
    html += "<tr><th>" + Link(PageHref(DictionaryPageName(language), word), language) + "</th><td>";
    if (result.status == LookupStatus::kFound) {
      size_t lines = 0;
      for (const DictionaryEntry& entry : result.entries)
        for (const DictionarySense& sense : entry.senses)
          if (lines < kTranslationLines && !sense.definition.empty())
            html += (lines++ ? "; " : "") + HtmlEscape(sense.definition);
    } else if (result.status == LookupStatus::kNotFound) {
      html += "<span class=\"not-found\">not in this dictionary</span>";
    } else {
      // Any status other than found or not found shows the result's own message, escaped.
      html += "<span class=\"unavailable\">" + HtmlEscape(result.message) + "</span>";
    }
    html += "</td></tr>\n";
  }
  return html + "</table>\n";
}

const char* ResourceTitle(std::string_view resource) {
  if (resource == "dictionary") return "Dictionary";
  if (resource == "thesaurus") return "Thesaurus";
  if (resource == "sentences") return "Sentences";
  if (resource == "translation") return "Translation";
  // Any other resource name falls back to Pictures, which matches the final branch of
  // ResourcePage.
  return "Pictures";
}

}  // namespace

SitePage DictionaryLookupPage(std::string_view language, std::string_view word, DictionaryCatalog& catalog) {
  SitePage page;
  page.kind = "dictionary";
  page.head = StyleHead();
  const std::string w = TrimWord(word);
  // An unknown language returns before the form is built, since there is no page name to submit
  // to. The note lists the languages that do exist.
  if (!KnownLanguage(language)) {
    page.title = "Dictionary";
    page.body = "<p class=\"note\">Sonorith has no dictionary called \"" +
                HtmlEscape(ShortenForDisplay(language, 40)) + "\".</p>\n" +
                OtherLanguages(std::string_view(), w);
    return page;
  }
  page.title = language == "English" ? "English dictionary"
                                     : "English\xE2\x80\x93" + std::string(language) + " dictionary";
  const std::string page_name = DictionaryPageName(language);
  page.body = LookupForm(page_name.substr(0, page_name.find('?')), w, "Look up");
  // TooLong is tested after the form is built, so the user can still edit the word.
  if (TooLong(w)) {
    page.body += kTooLong;
    return page;
  }
  if (!w.empty()) {
    page.body += RenderLookupHtml(catalog.Lookup(std::string(language), w), page_name);
    // WordActions follows the lookup for any non-empty word, whether it was found or not.
    page.body += WordActions(w);
  } else {
    page.body +=
        "<p>Type a word and press Look up, or select a word in the study pane and choose a "
        "dictionary from the menu.</p>\n";
  }
  page.body += OtherLanguages(language, w);
  return page;
}

SitePage WebSearchPage(std::string_view word) {
  SitePage page;
  page.kind = "web-search";
  page.title = "Web search";
  const std::string w = TrimWord(word);
  page.body =
      "<p>Searching the web for a word needs Sonorith's lesson site on the network: set <b>SiteRoot</b> in "
      "the "
      "settings file to the site's address. Until then, the dictionaries on this computer can help.</p>\n" +
      LookupForm("English_2_English_demo.php", w, "Look up in the dictionary");
  if (TooLong(w)) {
    page.body += kTooLong;
  } else if (!w.empty()) {
    page.body += "<p>" +
                 Link(PageHref("English_2_English_demo.php?word=", w),
                      "\"" + ShortenForDisplay(w, kShownWordBytes) + "\" in the dictionary") +
                 " &middot; " + Link(PageHref("Profession/demo4.php?word=", w), "in the lessons") + "</p>\n" +
                 WordActions(w);
  }
  return page;
}

SitePage PageTranslationPage(std::string_view language, std::string_view address) {
  SitePage page;
  page.kind = "translation";
  page.title = "Page translation";
  const std::string shown_language = ShortenForDisplay(language, 40);
  page.body = "<p>Translating a whole page into " + HtmlEscape(shown_language) +
              " needs Sonorith's lesson site on the network: set <b>SiteRoot</b> in the settings file to the "
              "site's address. Choose <b>English</b> in the language box to return to the page.</p>\n";
  // The page itself, also when the address is a translation of a translation.
  const std::string original = OriginalPageAddress(address);
  const std::string scheme = SchemeOfAddress(original);
  // The back link is offered only for an http, https or sonorith address, so other text in the
  // address is never turned into a link.
  if (scheme == "http" || scheme == "https" || scheme == "sonorith")
    page.body += "<p>" + Link(original, "Back to the page") + "</p>\n";
  // The offline hint names only a dictionary language. English is left out because choosing it
  // already returns to the page.
  if (KnownLanguage(language) && language != "English")
    page.body += "<p>Single words can be looked up offline: select a word and choose \"Define ... in " +
                 HtmlEscape(shown_language) + "\", or use the " +
                 Link(DictionaryPageName(language).substr(0, DictionaryPageName(language).find('?')),
                      "English\xE2\x80\x93" + std::string(language) + " dictionary") +
                 ".</p>\n";
  return page;
}

bool IsResourcePage(std::string_view resource) {
  return resource == "dictionary" || resource == "thesaurus" || resource == "sentences" ||
         resource == "translation" || resource == "pictures";
}

SitePage ResourcePage(std::string_view resource, std::string_view word, const SiteContent& content,
                      DictionaryCatalog& catalog) {
  SitePage page;
  page.kind = "resource";
  page.head = StyleHead();
  // Through ResourceTitle an unknown resource is titled Pictures. page_name keeps the word links
  // on the same resource.
  const std::string title = ResourceTitle(resource);
  const std::string page_name = std::string(resource) + ".php?word=";
  const std::string w = TrimWord(word);
  // An empty word returns a prompt before FindLessonItem or any lookup runs.
  if (w.empty()) {
    page.title = title;
    page.body = "<p>Play a word of a lesson list: its " + ToLower(title) + " page opens here.</p>\n<p>" +
                Link(CommandHref("online_tutorial_page/"), "Back to the online tutorial", "command") +
                "</p>\n";
    return page;
  }
  // A lesson item wins over a plain word of the same text, and it is handled before TooLong is
  // tested.
  if (const LessonItem* item = FindLessonItem(w)) {
    page.title = title + ": " + item->title;
    page.body = "<p>The words of this lesson; click one to see its " + ToLower(title) +
                " page.</p>\n<p class=\"words\">";
    const std::vector<std::string> words = ItemWords(*item, content);
    for (size_t i = 0; i < words.size(); ++i)
      page.body += (i ? " " : "") + Link(PageHref(page_name, words[i]), words[i], "word");
    page.body += "</p>\n<p>";
    // A list link takes precedence over a letter link. Either one is followed by a separator
    // before "How to say it".
    if (!item->list_sound.empty())
      page.body += Link(ListWordsHref(item->list_sound, {}, {}, true), "Show the lesson's list", "command") +
                   " &middot; ";
    else if (item->family == LessonFamily::kLetter)
      page.body +=
          Link(CommandHref("alphabet_letter/" + item->key + "/", true), "Hear the letter", "command") +
          " &middot; ";
    page.body += Link(PageHref("Profession/demo4.php?word=", item->key), "How to say it") + "</p>\n";
    return page;
  }
  // The title shows the shortened word, while the lookups use the whole trimmed word.
  const std::string shown = ShortenForDisplay(w, kShownWordBytes);
  page.title = title + ": " + shown;
  if (TooLong(w)) {
    page.body = kTooLong;
    return page;
  }
  if (resource == "dictionary") {
    page.body = RenderLookupHtml(catalog.Lookup("English", w), page_name);
  } else if (resource == "thesaurus") {
    const LookupResult result = catalog.Lookup("English", w);
    const std::string html = result.status == LookupStatus::kFound ? ThesaurusHtml(result) : std::string();
    // A result that was not found, or that has no word lists, falls back to the ordinary lookup
    // rendering plus a note.
    page.body = html.empty()
                    ? RenderLookupHtml(result, page_name) + "<p>No other words of the same meaning.</p>\n"
                    : html;
  } else if (resource == "sentences") {
    const LookupResult result = catalog.Lookup("English", w);
    const std::string html = result.status == LookupStatus::kFound ? SentencesHtml(result) : std::string();
    page.body = html.empty() ? "<p>No example sentences for this word. " +
                                   Link(PageHref("dictionary.php?word=", w), "What it means") + "</p>\n"
                             : html;
  } else if (resource == "translation") {
    page.body = TranslationsHtml(w, catalog);
  } else {
    // Pictures, and any resource name not matched above, only explain the network setting and link
    // to the word's dictionary page.
    page.body =
        "<p>Pictures of words come from Sonorith's lesson site on the network (the <b>SiteRoot</b> "
        "setting). " +
        Link(PageHref("dictionary.php?word=", w), "What the word means") + "</p>\n";
  }
  // Every word page ends with WordActions, except the too-long page, which returned earlier.
  page.body += WordActions(w);
  return page;
}

}  // namespace sonorith
