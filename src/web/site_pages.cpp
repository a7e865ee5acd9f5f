/*
 * Builds the site's fixed pages as SitePage values: the start page, reading practice, resources,
 * the classroom pages, the narrow tip strip and the page shown when a command link is opened as a
 * page. Each body is literal HTML joined with Link and the command-href helpers, which escape the
 * link text and addresses, while the literal HTML goes in unchanged. The start, reading and
 * resources pages use links relative to the Links/ folder they are served from. CommandLinkPage
 * takes a root because cmd.php is answered at any depth.
 */
#include "web/site_pages.h"

#include <string>

#include "web/dictionary_html.h"
#include "web/html_escape.h"

namespace sonorith {
namespace {

// TipStripPage shows these in turn by tip number modulo the 12 entries; tip number 13 shows the
// second tip.
const char* const kPractiseTips[] = {
    "Listen first, then say the word, then record yourself (F2, F3, F4) and compare.",
    "Click a second vowel to see two sounds side by side: the differences are in the red letters.",
    "Right-click a word list to show the words of one spelling pattern only.",
    "Grey letters are silent: say the word without them.",
    "Blue letters are said as a weak \"uh\", the schwa: the most common sound of English.",
    "Add the words you find hard to your learning list; it tells you when to review them.",
    "Select a word in the study pane to hear it, to add it, or to look it up.",
    "A daily lesson takes ten minutes: press Today in the resource bar.",
    "Say the pairs of words that sound alike until you hear the difference: ship and sheep, bad and bed.",
    "Type any word in the Word box and press Enter to hear it.",
    "Slow down: the text-to-speech page can read any English text at the speed you choose.",
    "The ending -ed has three sounds: /t/ in walked, /d/ in played, /id/ in wanted.",
};

}  // namespace

SitePage StartPage() {
  SitePage page;
  page.kind = "start";
  page.title = "Welcome to Sonorith";
  // The letter B link passes no_browse true, so the pane stays. The list links pass false so the
  // pane follows the sound's lesson: the compare link gives
  // "cmd.php?mrv_cmd/list_words/short_a_sound/group_words-long_a_sound/". "../TTS/" leaves Links/
  // for the speech page.
  page.body =
      "<p>Sonorith helps you hear, see and practise the sounds of American English.</p>\n"
      "<h2>Start here</h2>\n<ol>\n"
      "<li>Click a letter on the <b>Alphabet</b> page to hear its name and read how it sounds in "
      "words.</li>\n"
      "<li>On <b>Vowels &amp; Diphthongs</b> and <b>Consonants</b>, click a sound. Its words appear with the "
      "letters that spell the sound in red. Click a second sound to compare the two side by side. This pane "
      "follows you with the lesson of each sound.</li>\n"
      "<li>Click any word to hear it. Press <span class=\"key\">F2</span> to record yourself, "
      "<span class=\"key\">F3</span> to stop and <span class=\"key\">F4</span> to listen.</li>\n"
      "<li>The <b>Rules</b> page explains silent letters, double consonants, two vowels together and the "
      "endings -ed and -s.</li>\n</ol>\n"
      "<h2>Try it</h2>\n<ul>\n<li>" +
      Link(CommandHref("alphabet_letter/B/", true), "Hear the letter B", "command") + "</li>\n<li>" +
      Link(ListWordsHref("long_a_sound", {}, {}, false), "Hear the long a sound and see its words",
           "command") +
      "</li>\n<li>" +
      Link(ListWordsHref("short_a_sound", {}, "long_a_sound", false), "Compare it with the short a sound",
           "command") +
      "</li>\n<li>" + Link(CommandHref("rules_page/"), "Open the Rules page", "command") + "</li>\n<li>" +
      Link(CommandHref("btn_cmd/help_window/"), "Show the colour key of the word lists", "command") +
      "</li>\n</ul>\n"
      "<h2>Every lesson</h2>\n<p>" +
      Link("Profession/alphabet_page.php", "The alphabet") + " &middot; " +
      Link("Profession/vowels_page.php", "Vowels and diphthongs") + " &middot; " +
      Link("Profession/consonants_page.php", "Consonants") + " &middot; " +
      Link("Profession/rules_page.php", "Spelling rules") + " &middot; " +
      Link("Profession/find_page.php", "Finding words") + " &middot; " +
      Link("Profession/settings_page.php", "Settings") + " &middot; " +
      Link("Profession/about_page.php", "About") + "</p>\n<h2>More</h2>\n<ul>\n<li>" +
      Link("DailyLesson.php?day=1", "The first daily lesson") + " and " +
      Link("DailyLesson.php?day=0", "all daily lessons") + "</li>\n<li>" +
      Link("how_to_study_online.html", "Reading practice") +
      ": select a word to hear it or look it up</li>\n<li>" +
      Link("English_2_English_demo.php?word=pronunciation", "The dictionary") + " and " +
      Link("../TTS/TTS_PRO_4_Demo.php", "text to speech") + "</li>\n<li>" +
      Link("Resources.php", "Online resources") +
      "</li>\n</ul>\n"
      "<p class=\"note\">Press <span class=\"key\">F1</span> at any time for the colour key of the word "
      "lists.</p>\n";
  return page;
}

SitePage HowToStudyOnlinePage() {
  SitePage page;
  page.kind = "reading";
  page.title = "Studying English online";
  // The add-word link carries the fixed word "lake" with no_browse, so the reading page stays in
  // the pane after the click.
  page.body =
      "<p class=\"lead\">Read the text aloud. When you are not sure how a word is said, select it with the "
      "mouse "
      "(a double-click selects one word): a menu offers to say it, to add it to your learning list, or to "
      "look "
      "it up in a dictionary.</p>\n"
      "<div class=\"passage\">\n<h2>A walk by the lake</h2>\n"
      "<p>Every morning Kate takes her dog for a walk by the lake. The air is cool and the water is calm. "
      "She likes to watch the boats and listen to the birds that sing in the trees. On her way home she buys "
      "bread, cheese and fresh fruit at the little shop near the bridge.</p>\n"
      "<p>Last week the weather changed. It rained for three days, and the path by the lake turned to mud. "
      "Kate wore her boots and a warm coat, but the dog did not mind the rain at all: it jumped into every "
      "puddle and came home wet and happy.</p>\n</div>\n"
      "<div class=\"passage\">\n<h2>Learning new words</h2>\n"
      "<p>Thought, through, though and tough look alike, but they do not sound alike. English spelling often "
      "hides the sounds of a word, so listen to each new word before you say it. Write down the words you "
      "find difficult, say them slowly, then say them again in a sentence.</p>\n</div>\n"
      "<h2>What to do next</h2>\n<ul>\n<li>Write down new words in your reading notes beside this "
      "pane.</li>\n<li>" +
      Link(CommandHref("btn_cmd/add_word/lake/", true), "Add \"lake\" to your learning list", "command") +
      "; the Find page shows which words are due for review.</li>\n<li>" +
      Link("start_page.html", "Back to the start page") + "</li>\n</ul>\n";
  return page;
}

SitePage ResourcesPage() {
  SitePage page;
  page.kind = "resources";
  page.title = "Online resources";
  // These one-level ".php" pages under Links/ are answered only when IsResourcePage accepts their
  // name, such as "dictionary" from "dictionary.php?word=practice".
  page.body =
      "<p>The buttons above this pane open a resource for the current word: a dictionary, a thesaurus, "
      "example "
      "sentences and translations. While a resource is chosen, every word you play opens its page here.</p>\n"
      "<ul>\n<li>" +
      Link("dictionary.php?word=practice", "Dictionary") + ": what a word means (WordNet)</li>\n<li>" +
      Link("thesaurus.php?word=practice", "Thesaurus") + ": words of the same meaning</li>\n<li>" +
      Link("sentences.php?word=practice", "Sentences") + ": the word in use</li>\n<li>" +
      Link("translation.php?word=practice", "Translation") + ": the word in other languages</li>\n<li>" +
      Link("pictures.php?word=practice", "Pictures") + "</li>\n</ul>\n<h2>Daily lessons</h2>\n<p>" +
      Link("DailyLesson.php?day=1", "Lesson 1") + " &middot; " +
      Link("DailyLesson.php?day=0", "all lessons") + " &middot; " +
      Link(CommandHref("online_tutorial_page/"), "back to the online tutorial", "command") + "</p>\n";
  return page;
}

SitePage ServerPage() {
  SitePage page;
  page.kind = "classroom";
  page.title = "Classroom server";
  // The command carries "localhost" as its argument and leaves no_browse false.
  page.body =
      "<p>In a classroom, the teacher's copy of Sonorith is the server and every student's copy connects to "
      "it: the lessons the teacher opens open on the students' screens too.</p>\n<p>" +
      Link(CommandHref("connect_to_server/localhost/"), "Connect to a teacher's computer", "command") +
      "</p>\n<p class=\"note\">Ask your teacher for the name or address of their computer.</p>\n";
  return page;
}

SitePage OnlineTeachersPage() {
  SitePage page;
  page.kind = "classroom";
  page.title = "Online teachers";
  // This page uses the same connect command as the server page.
  page.body =
      "<p>Teachers who give lessons over the network are listed here when Sonorith's site is on the network "
      "(the SiteRoot setting).</p>\n<p>In a classroom: " +
      Link(CommandHref("connect_to_server/localhost/"), "connect to your teacher's computer", "command") +
      ".</p>\n";
  return page;
}

SitePage TipStripPage(std::string_view word, uint64_t tip_number) {
  // The element count, computed at compile time, keeps the modulo below in step with the table.
  constexpr size_t kTips = sizeof kPractiseTips / sizeof kPractiseTips[0];
  SitePage page;
  page.kind = "strip";
  page.title = "Sonorith";
  page.plain = true;
  // The body.strip rules select the class that RenderSitePage gives to plain pages.
  page.head =
      "<style>body.strip { margin: 0; padding: 0 10px; height: 100%; font-size: 12px; white-space: nowrap; "
      "overflow: hidden; display: flex; align-items: center; background: linear-gradient(#eef4fa, #dde8f3); }"
      " .strip-word { color: #1f5f8b; }</style>\n";
  // The modulo maps any 64-bit count, wrap-around included, onto a valid index.
  page.body = "<span class=\"strip-tip\"><b>Tip</b> &mdash; " + HtmlEscape(kPractiseTips[tip_number % kTips]);
  // An empty word adds nothing. Otherwise the word goes through ShortenForDisplay with a limit of
  // 40 and is then escaped.
  if (!word.empty())
    page.body += " <span class=\"strip-word\">Your word: &ldquo;" + HtmlEscape(ShortenForDisplay(word, 40)) +
                 "&rdquo;</span>";
  page.body += "</span>";
  return page;
}

SitePage CommandLinkPage(std::string_view root) {
  SitePage page;
  page.kind = "command";
  page.title = "A lesson link";
  // The start-page link needs root: a request for "Links/Profession/cmd.php" gives
  // "../../Links/start_page.html".
  page.body =
      "<p>This link drives Sonorith's lessons. It works in the online tutorial, the study pane and the "
      "resource pane; use the Back button to return to the page you were reading.</p>\n<p>" +
      Link(std::string(root) + "Links/start_page.html", "The start page") + "</p>\n";
  return page;
}

}  // namespace sonorith
