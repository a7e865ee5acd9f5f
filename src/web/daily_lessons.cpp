/*
 * Builds the daily lesson pages. A day number picks one vowel, one consonant and one rule item
 * that has a word list, wrapping round each list (PlanOf). The lesson page then gets a step per
 * sound with spread-out words and a minimal pair, a rule step, and a record step with paging
 * links. Word choices shift with the day through Spread's offset and modulo picks, so neighbouring
 * days show different words. Day 0 or an unparsable value gives an index page linking the first
 * kListedLessons lessons.
 */
#include "web/daily_lessons.h"

#include <vector>

#include "content/sound_inventory.h"
#include "utils/conversion.h"
#include "web/dictionary_html.h"
#include "web/html_escape.h"
#include "web/lesson_items.h"
#include "web/lesson_words.h"
#include "web/tutorial_pages.h"

namespace sonorith {
namespace {

// Only this many lessons are linked on the index page, while the paging links run up to
// kDailyLessonCount.
constexpr int kListedLessons = 30;
// Words shown in each sound step and in the rule step.
constexpr size_t kSoundWords = 4;
constexpr size_t kRuleWords = 3;

// The rule items a lesson can show: those with a list.
std::vector<const LessonItem*> RuleItemsWithLists() {
  std::vector<const LessonItem*> items;
  // Only rules with a list_sound qualify, since the lesson links to that list.
  for (const LessonItem& item : AllLessonItems())
    if (item.family == LessonFamily::kRule && !item.list_sound.empty()) items.push_back(&item);
  return items;
}

struct DayPlan {
  const LessonItem* vowel;
  const LessonItem* consonant;
  const LessonItem* rule;
};

// Day n takes index n-1 modulo each list's length, so with 12 vowels, day 13 repeats day 1's
// vowel. Callers pass days from 1, the lists must not be empty, and the lists are built once on
// the first call.
DayPlan PlanOf(int day) {
  static const std::vector<const LessonItem*> vowels = LessonItemsOf(LessonFamily::kVowel);
  static const std::vector<const LessonItem*> consonants = LessonItemsOf(LessonFamily::kConsonant);
  static const std::vector<const LessonItem*> rules = RuleItemsWithLists();
  const size_t n = static_cast<size_t>(day - 1);
  return {vowels[n % vowels.size()], consonants[n % consonants.size()], rules[n % rules.size()]};
}

// Picks up to count words evenly spaced from offset, wrapping round. For 10 words, count 4 and
// offset 2, step is 10/4 = 2, giving indices 2, 4, 6 and 8. With no more words than count, step 1
// takes them all in order from offset.
std::vector<std::string> Spread(const std::vector<std::string>& words, size_t count, size_t offset) {
  std::vector<std::string> picked;
  if (words.empty()) return picked;
  const size_t step = words.size() <= count ? 1 : words.size() / count;
  for (size_t i = 0; i < count && i < words.size(); ++i)
    picked.push_back(words[(offset + i * step) % words.size()]);
  return picked;
}

// A word whose list link cannot be built is shown as plain text; words are separated by single
// spaces.
std::string WordLinks(const LessonItem& item, const std::vector<std::string>& words) {
  std::string html;
  for (const std::string& word : words) {
    const std::string href = ListWordsHref(item.list_sound, word);
    html += (html.empty() ? "" : " ") + (href.empty() ? "<span class=\"word\">" + HtmlEscape(word) + "</span>"
                                                      : Link(href, word, "word"));
  }
  return html;
}

// A minimal pair of the item's list with the other sound's list, as two command links
// that show the two lists side by side.
std::string PairLine(const LessonItem& item, const SiteContent& content, int day) {
  // The folder prefix runs up to and including the first '/' and is empty without one. Pairs are
  // made only with lists under that prefix, compared case-insensitively.
  const std::string folder = item.index_file.substr(0, item.index_file.find('/') + 1);
  std::vector<std::string> pairs;
  for (const LessonWord& word : content.words.WordsOf(item.index_file)) {
    if (word.hidden) continue;
    for (const std::string& similar : word.similar) {
      for (const std::string& list : content.words.ListsShowing(similar)) {
        const LessonItem* other = FindLessonItemOfIndexFile(list);
        if (!other || other == &item || !StartsWith(ToLower(list), ToLower(folder))) continue;
        const std::string first = ListWordsHref(item.list_sound, word.word);
        const std::string second = ListWordsHref(other->list_sound, similar, item.list_sound);
        if (first.empty() || second.empty()) continue;
        pairs.push_back("<li>Listen to the difference: " + Link(first, word.word, "word") + " &ndash; " +
                        Link(second, similar, "word") + " (the " + HtmlEscape(other->name) +
                        " sound) &middot; " +
                        Link(ListWordsHref(other->list_sound, {}, item.list_sound), "both lists side by side",
                             "command") +
                        "</li>\n");
        // For each similar word, only the first qualifying list makes a pair.
        break;
      }
    }
  }
  if (pairs.empty()) return std::string();
  // One pair per lesson, rotated by day: day 1 shows the first pair found.
  return pairs[static_cast<size_t>(day - 1) % pairs.size()];
}

std::string SoundStep(const char* number, const LessonItem& item, const SiteContent& content, int day) {
  // The day's offset rotates which shown words appear.
  const std::vector<std::string> words =
      Spread(content.words.ShownWords(item.index_file), kSoundWords, static_cast<size_t>(day - 1));
  std::string html = "<h2>" + std::string(number) + " " + HtmlEscape(item.title) + "</h2>\n<ul>\n";
  html += "<li>" + Link(ListWordsHref(item.list_sound), "Hear the sound and see its words", "command");
  if (!item.ipa.empty()) html += " <span class=\"ipa\">/" + HtmlEscape(item.ipa) + "/</span>";
  html += " &middot; " + Link("Profession/" + TutorialHref(item.key), "how to say it") + "</li>\n";
  if (!words.empty()) html += "<li>Say after the program: " + WordLinks(item, words) + "</li>\n";
  html += PairLine(item, content, day);
  return html + "</ul>\n";
}

std::string ListOfLessons() {
  std::string html = "<ol class=\"lessons\">\n";
  for (int day = 1; day <= kListedLessons; ++day)
    html += "<li>" + Link("DailyLesson.php?day=" + IntToStr(day), DailyLessonTitle(day)) + "</li>\n";
  return html + "</ol>\n";
}

}  // namespace

// Accepts only one to three digits after trimming, so the result is 0 to 999. A sign, letters or a
// fourth digit give none.
std::optional<int> DailyLessonDay(std::string_view value) {
  const std::string text = Trim(value);
  if (text.empty() || text.size() > 3) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return StrToInt(text);
}

std::string DailyLessonTitle(int day) {
  const DayPlan plan = PlanOf(day);
  return "Day " + IntToStr(day) + ": " + plan.vowel->name + ", " + plan.consonant->name + " and " +
         plan.rule->name;
}

SitePage DailyLessonPage(std::string_view day_value, const SiteContent& content) {
  SitePage page;
  page.kind = "daily-lesson";
  const std::optional<int> day = DailyLessonDay(day_value);
  if (!day || *day == 0) {
    page.title = "Daily lessons";
    // Day 0 gets the introduction. A value that did not parse is echoed in a note, shortened and
    // escaped. Both then list the lessons.
    if (day)
      page.body =
          "<p>A short lesson for every day: a vowel, a consonant and a spelling rule, with words to say "
          "and pairs of words to tell apart. Choose a number with the lesson counter above, or "
          "<b>Today</b> for the lesson you are on.</p>\n";
    else
      page.body = "<p class=\"note\">There is no daily lesson \"" +
                  HtmlEscape(ShortenForDisplay(day_value, 40)) + "\". The lessons are numbered from 1 to " +
                  IntToStr(kDailyLessonCount) + ".</p>\n";
    page.body += ListOfLessons() + "<p>The lessons go on in the same way up to lesson " +
                 IntToStr(kDailyLessonCount) + ".</p>\n";
    return page;
  }
  const int d = *day;
  const DayPlan plan = PlanOf(d);
  page.title = "Daily lesson " + IntToStr(d);
  std::string& body = page.body;
  body = "<p class=\"lead\">Today: the " + HtmlEscape(plan.vowel->name) + " sound, the consonant " +
         HtmlEscape(plan.consonant->name) + " sound and " + HtmlEscape(plan.rule->title) +
         ". Take ten minutes: listen, repeat, record yourself and compare.</p>\n";
  // Both sound steps use the same day offset for their words.
  body += SoundStep("1.", *plan.vowel, content, d);
  body += SoundStep("2.", *plan.consonant, content, d);

  const std::vector<std::string> rule_words =
      Spread(content.words.ShownWords(plan.rule->index_file), kRuleWords, static_cast<size_t>(d - 1));
  body += "<h2>3. " + HtmlEscape(plan.rule->title) + "</h2>\n<ul>\n<li>" +
          Link(ListWordsHref(plan.rule->list_sound), "Show the rule and its words", "command") +
          " &middot; " + Link("Profession/" + TutorialHref(plan.rule->key), "read about it") + "</li>\n";
  if (!rule_words.empty()) body += "<li>Read these aloud: " + WordLinks(*plan.rule, rule_words) + "</li>\n";
  body += "</ul>\n";

  const std::vector<std::string> vowel_words = content.words.ShownWords(plan.vowel->index_file);
  // The word offered for the learning list rotates through the vowel's shown words by day; it is
  // empty when the vowel has none.
  const std::string keep =
      vowel_words.empty() ? std::string() : vowel_words[static_cast<size_t>(d - 1) % vowel_words.size()];
  body +=
      "<h2>4. Record and keep</h2>\n<ol class=\"steps\">\n"
      "<li>Click a word above, press <span class=\"key\">F2</span> and say it, <span class=\"key\">F3</span> "
      "to stop and <span class=\"key\">F4</span> to hear yourself.</li>\n"
      "<li>On the Vowels page, " +
      Link(CommandHref("btn_cmd/pick_word/"), "let the program pick a word", "command") +
      " that sounds like the last one you clicked, and click the word you heard.</li>\n";
  const std::string add = AddWordHref(keep);
  // The add item appears only when AddWordHref built a link.
  if (!add.empty())
    body += "<li>" + Link(add, "Add \"" + keep + "\" to your learning list", "command") +
            " and review it tomorrow.</li>\n";
  body += "</ol>\n<p class=\"pager\">";
  // Lesson 1 gets no back link, and lesson kDailyLessonCount gets no forward link.
  if (d > 1)
    body += Link("DailyLesson.php?day=" + IntToStr(d - 1), "\xE2\x86\x90 Lesson " + IntToStr(d - 1)) +
            " &middot; ";
  body += Link("DailyLesson.php?day=0", "All lessons");
  if (d < kDailyLessonCount)
    body += " &middot; " +
            Link("DailyLesson.php?day=" + IntToStr(d + 1), "Lesson " + IntToStr(d + 1) + " \xE2\x86\x92");
  body += "</p>\n";
  body += CommandLinkNote();
  return page;
}

}  // namespace sonorith
