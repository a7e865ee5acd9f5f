// Look-up results as page fragments: every text escaped, words linked to their own
// look-up with the word encoded, and a plain sentence when there is nothing to show.
#include "web/dictionary_html.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

// Checks for a substring anywhere in the rendered page, so the tests do not depend on the
// surrounding markup.
bool Has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

// Two noun senses must share one "noun" heading, so the first and last positions of that heading
// match. Glosses are escaped. A synonym links to the given prefix with the word percent-encoded,
// so "go after" becomes "go%20after". Examples are set in typographic quote entities.
TEST(DictionaryHtml, WordNetEntryWithSensesSynonymsAndExamples) {
  LookupResult result;
  result.status = LookupStatus::kFound;
  result.word = "Dogs";
  result.dictionary_title = "WordNet 3.0";
  DictionaryEntry entry;
  entry.headword = "dog";
  entry.numbered = true;
  entry.senses = {{"noun", {"domestic dog"}, "a member of the genus Canis", {"the dog barked all night"}},
                  {"noun", {}, "a dull unattractive <unpleasant> girl", {}},
                  {"verb", {"chase", "go after"}, "go after with the intent to catch", {}}};
  result.entries = {entry};
  const std::string html = RenderLookupHtml(result, "English_2_English_demo.php?word=");

  EXPECT_TRUE(Has(html, "<h2 class=\"word\">Dogs</h2>"));
  EXPECT_TRUE(Has(html, "WordNet 3.0"));
  EXPECT_TRUE(Has(html, "<span class=\"headword\">dog</span>"));
  EXPECT_TRUE(Has(html, "<p class=\"part\">noun</p>"));
  EXPECT_TRUE(Has(html, "<p class=\"part\">verb</p>"));
  EXPECT_EQ(html.find("<p class=\"part\">noun</p>"), html.rfind("<p class=\"part\">noun</p>")) << "grouped";
  EXPECT_TRUE(Has(html, "a dull unattractive &lt;unpleasant&gt; girl"));
  EXPECT_TRUE(Has(html, "<a href=\"English_2_English_demo.php?word=go%20after\">go after</a>"));
  EXPECT_TRUE(Has(html, "&ldquo;the dog barked all night&rdquo;"));
}

// An entry that is not numbered renders each sense as its own line, keeping leading spaces and no
// ordered list. The base-form note appears only once base_form is set.
TEST(DictionaryHtml, FreedictEntryKeepsItsLines) {
  LookupResult result;
  result.status = LookupStatus::kFound;
  result.word = "dog";
  DictionaryEntry entry;
  entry.headword = "dog";
  entry.annotation = "/dɒg/ <n>";
  entry.senses = {{"", {}, "I.  <N> 1.  pies", {}}, {"", {}, " 2.  [samiec]  pies", {}}};
  result.entries = {entry};
  const std::string html = RenderLookupHtml(result);
  EXPECT_TRUE(Has(html, "<span class=\"annotation\">/dɒg/ &lt;n&gt;</span>"));
  EXPECT_TRUE(Has(html, "<div class=\"line\">I.  &lt;N&gt; 1.  pies</div>"));
  EXPECT_TRUE(Has(html, "<div class=\"line\"> 2.  [samiec]  pies</div>"));
  EXPECT_FALSE(Has(html, "base form"));
  result.word = "dogs";
  result.base_form = "dog";
  EXPECT_TRUE(Has(RenderLookupHtml(result), "Shown for the base form &ldquo;dog&rdquo;."));
  EXPECT_FALSE(Has(html, "<ol"));
}

// Each word carries markup or quotes; it must appear escaped both in the text and in the
// suggestion link.
TEST(DictionaryHtml, HostileWordsStayText) {
  for (const char* word : {"<script>alert('x')</script>", "\"><img src=x onerror=alert(1)>", "a&b"}) {
    LookupResult result;
    result.status = LookupStatus::kNotFound;
    result.word = word;
    result.suggestions = {word};
    const std::string html = RenderLookupHtml(result, "x.php?word=");
    EXPECT_FALSE(Has(html, "<script")) << html;
    EXPECT_FALSE(Has(html, "<img")) << html;
    EXPECT_FALSE(Has(html, "'x'")) << html;
    EXPECT_TRUE(Has(html, "href=\"x.php?word=")) << html;
    // The link carries the word encoded: no quote can end the attribute.
    size_t href = html.find("href=\"");
    // The first quote after href=" must be the one that closes the attribute, which shows that the
    // encoded word adds no quote of its own.
    EXPECT_EQ(html.find('"', href + 6), html.find("\">", href + 6)) << html;
  }
}

// kNotFound and kNoWord produce fixed sentences. kNotInstalled and kUnreadable show the result's
// own message, escaped.
TEST(DictionaryHtml, NothingToShowSaysWhy) {
  struct Case {
    LookupStatus status;
    std::string word;
    std::string message;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {LookupStatus::kNotFound, "qzx", "", "No entry for &ldquo;qzx&rdquo; in this dictionary."},
           {LookupStatus::kNoWord, "", "", "Select or type a word to look it up."},
           {LookupStatus::kNotInstalled, "dog", "The English-Korean <dictionary> is not installed.",
            "The English-Korean &lt;dictionary&gt; is not installed."},
           {LookupStatus::kUnreadable, "dog", "The file is damaged.", "The file is damaged."},
       }) {
    LookupResult result;
    result.status = c.status;
    result.word = c.word;
    result.message = c.message;
    EXPECT_TRUE(Has(RenderLookupHtml(result), c.expected)) << c.expected;
  }
}

// A 10000-byte word is cut to 80 bytes plus the three-byte ellipsis, keeping the page under 1000
// bytes. The limit counts bytes of the kept text and never splits a character. "caféx" with limit
// 4 keeps "caf", because "é" would end at byte 5; "犬犬" keeps one three-byte character.
TEST(DictionaryHtml, LongWordsAreShortenedForShow) {
  LookupResult result;
  result.status = LookupStatus::kNotFound;
  result.word = std::string(10000, 'a');
  const std::string html = RenderLookupHtml(result);
  EXPECT_LT(html.size(), 1000u);
  EXPECT_TRUE(Has(html, std::string(80, 'a') + "\xE2\x80\xA6"));

  EXPECT_EQ(ShortenForDisplay("dog", 3), "dog");
  EXPECT_EQ(ShortenForDisplay("caféx", 4), "caf\xE2\x80\xA6") << "never half a character";
  EXPECT_EQ(ShortenForDisplay("犬犬", 4), "犬\xE2\x80\xA6");
}

}  // namespace
}  // namespace sonorith
