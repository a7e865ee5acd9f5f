/*
 * Builds the tutorial's HTML pages from the lesson items and the word lists. TutorialPage picks a
 * page by key: a control's help, a lesson item's page, a word's page, or the alphabet index when
 * the key is blank. An item's page joins sections in a fixed order, and each section returns ""
 * when its data is absent, so it drops out of the page. Links go either to other site pages
 * through TutorialHref and PageHref, or to command links from ListWordsHref, PlayWordHref,
 * CommandHref and AddWordHref; where the code checks, an empty href drops the link or the line.
 * Tips come from content.tables and words from content.words, and both are only read.
 */
#include "web/tutorial_pages.h"

#include <algorithm>
#include <set>

#include "content/content_tables.h"
#include "content/sound_inventory.h"
#include "utils/conversion.h"
#include "web/dictionary_html.h"
#include "web/html_escape.h"
#include "web/lesson_words.h"
#include "web/percent_encoding.h"
#include "web/tip_html.h"

namespace sonorith {
namespace {

// The most words WordsSection shows, picked evenly by Spread.
constexpr size_t kPractiseWords = 12;
// The most rows of the mix-up table, counted over all words of the item together.
constexpr size_t kPairs = 8;
// The most "Compare with" links above the pairs table; the compared items beyond this count are
// still collected but get no link.
constexpr size_t kComparedSounds = 4;
// Byte limit passed to ShortenForDisplay for a word page's title and an unknown control's name.
constexpr size_t kShownWordBytes = 60;

// ---- sounds of the inventory --------------------------------------------------------------

// The lesson item a sound name of a tip denotes (vowels and consonants).
const LessonItem* ItemOfSoundName(const std::string& name) {
  // Only names ending in "_sound" are tried. The vowel index is tried first, so a name both
  // functions accept resolves to the vowel item. The index is turned back into the name the item
  // is registered under before FindLessonItem looks it up.
  if (!EndsWith(name, "_sound")) return nullptr;
  const int vowel = VowelIndex(name);
  if (vowel >= 0) return FindLessonItem(VowelSoundName(vowel));
  const int consonant = ConsonantIndex(name);
  if (consonant >= 0) return FindLessonItem(ConsonantPanelSoundName(consonant));
  return nullptr;
}

// The letter of a letter name ("alpha_b_sound" -> 'B'); 0 for other names.
char LetterOfSoundName(const std::string& name) {
  // Lowercased first, so letter names match in any case. Length 13 is "alpha_" (6 bytes), one
  // letter and "_sound" (6 bytes), so the letter sits at index 6: "alpha_q_sound" gives lower[6]
  // 'q', which becomes 'Q'.
  const std::string lower = ToLower(name);
  if (lower.size() == 13 && StartsWith(lower, "alpha_") && EndsWith(lower, "_sound") && lower[6] >= 'a' &&
      lower[6] <= 'z')
    return static_cast<char>(lower[6] - 'a' + 'A');
  return 0;
}

// A command link that shows and plays a sound of a tip; the tutorial follows to its
// page unless no_browse.
std::string SoundHref(const std::string& name, bool no_browse) {
  // Letter names are checked before the inventory, and they give the alphabet_letter command with
  // the upper-case letter. Inventory sounds give their item's list with no word and no comparison.
  // Anything else gives "", which the tip shows without a link.
  if (const char letter = LetterOfSoundName(name))
    return CommandHref("alphabet_letter/" + std::string(1, letter) + "/", no_browse);
  if (const LessonItem* item = ItemOfSoundName(name))
    return ListWordsHref(item->list_sound, {}, {}, no_browse);
  return std::string();
}

// ---- words -----------------------------------------------------------------------------------

// A command link for a word: in the list of the item when the list shows it, else
// said as the "Say it" button does.
std::string WordHref(const std::string& word, const LessonItem* item, const SiteContent& content) {
  // The link goes into the item's list only when the item has a list sound and its index file
  // shows the word; every other word, including any word when item is null, gets the play link.
  if (item && !item->list_sound.empty() && content.words.Shows(item->index_file, word))
    return ListWordsHref(item->list_sound, word);
  return PlayWordHref(word);
}

std::string WordLink(const std::string& word, const LessonItem* item, const SiteContent& content) {
  const std::string href = WordHref(word, item, content);
  // With no href the word keeps the "word" class in a span, so it looks like the other words but
  // cannot be clicked.
  if (href.empty()) return "<span class=\"word\">" + HtmlEscape(word) + "</span>";
  return Link(href, word, "word");
}

// count words spread over the list (its patterns come in groups).
std::vector<std::string> Spread(const std::vector<std::string>& words, size_t count) {
  // Lists no longer than count come back whole. Otherwise index i*size/count spreads the picks
  // evenly, and it stays below size because i < count. For 30 words and count 12 the picks are 0,
  // 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27.
  if (words.size() <= count) return words;
  std::vector<std::string> picked;
  for (size_t i = 0; i < count; ++i) picked.push_back(words[i * words.size() / count]);
  return picked;
}

// The other item of the same family whose list shows the word.
const LessonItem* OtherItemShowing(const std::string& word, const LessonItem& item,
                                   const SiteContent& content) {
  // The folder is index_file up to and including its first '/', so "a/b.txt" gives "a/". With no
  // '/', find gives npos and npos+1 wraps to 0, so the folder is empty and every list passes the
  // prefix test.
  const std::string folder = item.index_file.substr(0, item.index_file.find('/') + 1);
  for (const std::string& list : content.words.ListsShowing(word)) {
    // Skips the item's own list (compared without case) and lists outside its folder (prefix
    // compared in lower case). The first remaining list that maps to an item wins, in the order
    // ListsShowing returns them.
    if (EqualsNoCase(list, item.index_file) || !StartsWith(ToLower(list), ToLower(folder))) continue;
    if (const LessonItem* other = FindLessonItemOfIndexFile(list)) return other;
  }
  return nullptr;
}

// ---- sections of an item's page -----------------------------------------------------------

std::string TipSection(const LessonItem& item, const SiteContent& content) {
  // Items without a tip row, or whose tip is empty, get no section.
  if (!item.row) return std::string();
  const std::string& tip = content.tables.Tip(*item.row);
  if (tip.empty()) return std::string();
  // A sample word after a sound keyword lists in that sound's list when it shows there.
  const LessonItem* last_sound = &item;
  auto resolve = [&](const std::string& name, bool) -> std::string {
    // A keyword that resolves to no item leaves last_sound unchanged. this_item is true for the
    // page's own sound, or for a letter keyword matching the first character of a letter item's
    // key. It is passed as no_browse, so that keyword plays without leaving the page.
    if (IsInventorySoundName(name)) {
      const LessonItem* sound = ItemOfSoundName(name);
      if (sound) last_sound = sound;
      const bool this_item =
          sound == &item || (LetterOfSoundName(name) && item.family == LessonFamily::kLetter &&
                             LetterOfSoundName(name) == item.key[0]);
      return SoundHref(name, this_item);
    }
    // A sample word after another sound's keyword opens in that sound's list when the list shows
    // it. Otherwise it falls back to the page item's list or to playing the word.
    if (last_sound && last_sound != &item && content.words.Shows(last_sound->index_file, name))
      return ListWordsHref(last_sound->list_sound, name);
    return WordHref(name, &item, content);
  };
  // The link row is passed with the tip, so link k of the tip resolves element k of the row.
  return "<h2>How to say it</h2>\n" + TipHtml(tip, content.tables.Links(*item.row), resolve);
}

std::string WordsSection(const LessonItem& item, const SiteContent& content) {
  // Items without an index file have no word list and get no section.
  if (item.index_file.empty()) return std::string();
  const std::vector<std::string> words = Spread(content.words.ShownWords(item.index_file), kPractiseWords);
  if (words.empty()) return std::string();
  std::string html = "<h2>Words to practise</h2>\n<p class=\"words\">";
  // The words are separated by single spaces, with none before the first.
  for (size_t i = 0; i < words.size(); ++i) html += (i ? " " : "") + WordLink(words[i], &item, content);
  html += "</p>\n";
  return html;
}

std::string PairsSection(const LessonItem& item, const SiteContent& content) {
  // Only vowel and consonant items get pairs; other families return "".
  if (item.family != LessonFamily::kVowel && item.family != LessonFamily::kConsonant) return std::string();
  std::string rows;
  std::vector<const LessonItem*> compared;
  size_t pairs = 0;
  // Hidden words are skipped. Once kPairs rows exist, both checks skip everything else, though the
  // loops still run to their end.
  for (const LessonWord& word : content.words.WordsOf(item.index_file)) {
    if (word.hidden || pairs >= kPairs) continue;
    for (const std::string& similar : word.similar) {
      const LessonItem* other = OtherItemShowing(similar, item, content);
      if (!other || pairs >= kPairs) continue;
      // Opens the other item's list at the similar word, with this item's list sound as the third
      // argument. A pair whose link is empty gets no row and is not counted.
      const std::string pair_href = ListWordsHref(other->list_sound, similar, item.list_sound);
      if (pair_href.empty()) continue;
      rows += "<tr><td>" + WordLink(word.word, &item, content) + "</td><td>" +
              Link(pair_href, similar, "word") + "</td><td class=\"sound-name\">" + HtmlEscape(other->name) +
              "</td></tr>\n";
      ++pairs;
      // compared keeps the distinct other items in first-seen order; the heading links only the
      // first kComparedSounds of them.
      if (std::find(compared.begin(), compared.end(), other) == compared.end()) compared.push_back(other);
    }
  }
  if (rows.empty()) return std::string();
  std::string html = "<h2>Sounds that are easy to mix up</h2>\n<p>";
  for (size_t i = 0; i < compared.size() && i < kComparedSounds; ++i)
    html += (i ? " &middot; " : "") + Link(ListWordsHref(compared[i]->list_sound, {}, item.list_sound),
                                           "Compare with the " + compared[i]->name + " sound", "command");
  // The table's first column is headed with this item's escaped name.
  html += "</p>\n<table class=\"pairs\"><tr><th>" + HtmlEscape(item.name) +
          "</th><th>sounds like</th><th>with the sound</th></tr>\n" + rows + "</table>\n";
  return html;
}

std::string RuleHeadingSection(const LessonItem& item) {
  // Only heading items list rules. Every rule of their rule_list that is not itself a heading gets
  // a link to its tutorial page, plus a "show its words" command when it has a list sound.
  if (!item.heading) return std::string();
  std::string html = "<h2>The rules</h2>\n<ul class=\"items\">\n";
  for (const LessonItem* rule : RuleListItems(item.rule_list)) {
    if (rule->heading) continue;
    html += "<li>" + Link(TutorialHref(rule->key), rule->title);
    if (!rule->list_sound.empty())
      html +=
          " &middot; " + Link(ListWordsHref(rule->list_sound, {}, {}, false), "show its words", "command");
    html += "</li>\n";
  }
  return html + "</ul>\n";
}

std::string PractiseSection(const LessonItem& item, const SiteContent& content) {
  // The first shown word of the item's list, or "" when there is no index file or no shown word.
  std::string word;
  if (!item.index_file.empty()) {
    const std::vector<std::string> words = content.words.ShownWords(item.index_file);
    if (!words.empty()) word = words.front();
  }
  std::string html =
      "<h2>Practise</h2>\n<ol class=\"steps\">\n"
      "<li>Click a word above: its list opens and the word plays.</li>\n"
      "<li>Press <span class=\"key\">F2</span> and say the word, <span class=\"key\">F3</span> to stop, "
      "<span class=\"key\">F4</span> to hear yourself, then click the word again to compare.</li>\n";
  // The add step appears only when AddWordHref returns a non-empty href for that word.
  const std::string add = AddWordHref(word);
  if (!add.empty())
    html += "<li>" + Link(add, "Add \"" + word + "\" to your learning list", "command") +
            " to review it in the days to come.</li>\n";
  return html + "</ol>\n";
}

// Links to the items before and after this one, and to the page of its family.
std::string ItemNavigation(const LessonItem& item) {
  // Rule items step within their own rule list; other items step within their whole family.
  const std::vector<const LessonItem*> family =
      item.family == LessonFamily::kRule ? RuleListItems(item.rule_list) : LessonItemsOf(item.family);
  // If the item is not in that list, both neighbour checks fail and only the "All of them" link
  // appears.
  auto at = std::find(family.begin(), family.end(), &item);
  std::string html = "<p class=\"pager\">";
  if (at != family.end() && at != family.begin())
    html += Link(TutorialHref((*(at - 1))->key), "\xE2\x86\x90 " + (*(at - 1))->name) + " &middot; ";
  // Drops the first sizeof "Profession/" - 1 bytes (sizeof counts the terminating NUL), so the
  // family page's address becomes relative to that folder, like TutorialHref.
  // "Profession/vowels_page.php" gives "vowels_page.php". The cut is unconditional, so the name
  // must begin with that prefix.
  html += Link(std::string(LessonIndexPage(item.family)).substr(sizeof "Profession/" - 1), "All of them");
  if (at != family.end() && at + 1 != family.end())
    html += " &middot; " + Link(TutorialHref((*(at + 1))->key), (*(at + 1))->name + " \xE2\x86\x92");
  return html + "</p>\n";
}

// The IPA is shown between slashes when set. Letter items get the letter command, and other items
// with a list sound get their list; both use no_browse true, so the page stays. Items with neither
// get only the IPA.
std::string HearItLine(const LessonItem& item) {
  std::string html = "<p class=\"lead\">";
  if (!item.ipa.empty()) html += "<span class=\"ipa\">/" + HtmlEscape(item.ipa) + "/</span> ";
  if (item.family == LessonFamily::kLetter)
    html += Link(CommandHref("alphabet_letter/" + item.key + "/", true), "Hear the letter " + item.key,
                 "command");
  else if (!item.list_sound.empty())
    html += Link(ListWordsHref(item.list_sound, {}, {}, true), "Hear it and see its words", "command");
  return html + "</p>\n";
}

// ---- the online help of the window's controls -------------------------------------------

struct ControlHelp {
  // The control's identifier, matched exactly and with case against the key after "help/".
  const char* name;
  // Put after "Help: " in the page title; every entry has a non-empty title, which ControlHelpPage
  // relies on to tell a match.
  const char* title;
  // Plain text, escaped into the page body.
  const char* text;
};

// Searched linearly and the first match wins; the two "Pick a word" entries have different names,
// so both are reachable.
const ControlHelp kControlHelp[] = {
    {"m_ed_word", "The Word box",
     "Type a word and press Enter (or click Say it) to hear it. When the word has no recording, Sonorith "
     "offers to make one with its built-in voice."},
    {"m_sb_say_the_word", "Say it", "Plays the word typed in the Word box."},
    {"m_pl_current_word", "The current word",
     "The word you played last. Recording, notes and mistakes are about it."},
    {"m_sb_record", "Record", "Records your voice (F2). Stop with F3 and listen with F4."},
    {"m_sb_stop", "Stop recording", "Stops the recording (F3)."},
    {"m_sb_play", "Play the recording", "Plays your recording of the current word (F4)."},
    {"m_cb_show_saving_dialog", "Show the saving dialog",
     "Asks where to save each recording instead of saving it in your own folder."},
    {"m_cb_play_parts", "Play in parts", "Plays the words part by part, as the sound diagrams split them."},
    {"m_cb_mute_sounds", "Mute the learning list",
     "Clicking a word of a list selects it without playing it."},
    {"m_cb_APA", "Apply APA",
     "Shows the transcriptions in the American Phonetic Alphabet instead of the IPA."},
    {"m_ud_repetition", "Repetitions", "How many times each word plays when a list plays by itself."},
    {"m_ud_vowel_repetition", "Sound repetitions",
     "How many times the list's own sound plays before its words."},
    {"m_ud_interval", "Interval", "The pause in seconds between the words of a list that plays by itself."},
    {"m_sb_stop_playing_sounds", "Stop playing", "Stops every list that plays by itself."},
    {"m_cb_languages", "Translate the page", "Shows the page of the study pane in another language."},
    {"m_hb_URL", "The address box",
     "Type the address of a page and press Enter to read it in the study pane."},
    {"m_pg_web_browsers", "The lower pane",
     "The online tutorial, the study pane, text to speech, resources, sound diagrams and the video player."},
    {"m_pc_extras", "Tips and mistakes", "The tip of the lesson and the mistakes editor."},
    {"m_btn_pick_vowel_word", "Pick a word",
     "Plays one of the similar words; click the word you heard in the list below."},
    {"m_btn_pick_consonant_word", "Pick a word",
     "Plays one of the similar words; click the word you heard in the list below."},
    {"m_cb_display_hidden_words", "Display Hidden Words", "Shows the rarer words the lists keep hidden."},
    {"m_cb_display_legends", "Display Help Window", "Shows the colour key of the word lists."},
    {"m_ud_font_size", "Font size", "The size of the letters in the word lists."},
    {"m_cb_sound_1", "Sound directory 1", "Lets the lessons play recordings from a folder of your own."},
    {"m_cb_sound_2", "Sound directory 2",
     "Lets the lessons play recordings from a second folder of your own."},
    {"m_ud_lesson_num", "Daily lessons", "Choose a lesson number to open that daily lesson."},
    {"m_cb_mistake", "Mistakes", "Whose notes of mistakes are shown: yours or your teacher's."},
};

}  // namespace

// The site address of a key's tutorial page; building the query from the key is left to PageHref.
std::string TutorialHref(std::string_view key) { return PageHref("demo4.php?word=", key); }

// Sections run in a fixed order, and any that return "" vanish. The practise steps are left out
// for heading items, while the navigation and CommandLinkNote always close the page.
SitePage LessonItemPage(const LessonItem& item, const SiteContent& content) {
  SitePage page;
  page.kind = "lesson";
  page.title = item.title;
  page.body = HearItLine(item) + TipSection(item, content) + RuleHeadingSection(item) +
              WordsSection(item, content) + PairsSection(item, content);
  if (!item.heading) page.body += PractiseSection(item, content);
  page.body += ItemNavigation(item) + CommandLinkNote();
  return page;
}

SitePage WordTutorialPage(std::string_view word, const SiteContent& content) {
  // Only the title is shortened to kShownWordBytes; every link below uses the full word w.
  const std::string shown = ShortenForDisplay(word, kShownWordBytes);
  SitePage page;
  page.kind = "word";
  page.title = shown;
  std::string& body = page.body;
  const std::string w(word);
  body += "<p class=\"lead\">";
  const std::string say = PlayWordHref(w);
  const std::string add = AddWordHref(w);
  // Say and Add appear only when their hrefs are non-empty. "What it means" and "Make its sound"
  // always appear, one folder up ("../").
  if (!say.empty()) body += Link(say, "Say it", "command") + " &middot; ";
  if (!add.empty()) body += Link(add, "Add it to my learning list", "command") + " &middot; ";
  body += Link("../" + PageHref("English_2_English_demo.php?word=", w), "What it means") + " &middot; " +
          Link("../" + PageHref("DownloadSoundFile.php?word=", w), "Make its sound") + "</p>\n";

  std::string lists;
  // Each list showing the word that maps to a lesson item gives a row with the list at the word
  // and its tutorial link. Lists with no item or an empty href are skipped.
  for (const std::string& list : content.words.ListsShowing(w)) {
    const LessonItem* item = FindLessonItemOfIndexFile(list);
    if (!item) continue;
    const std::string href = ListWordsHref(item->list_sound, w);
    if (href.empty()) continue;
    lists += "<li>" + Link(href, item->title, "command") + " &middot; " +
             Link(TutorialHref(item->key), "about it") + "</li>\n";
  }
  if (!lists.empty())
    body +=
        "<h2>In the lessons</h2>\n<p>Click a lesson to see the word in its list and hear it.</p>\n<ul>\n" +
        lists + "</ul>\n";
  else
    body +=
        "<p>This word is not in the lessons' lists. Say it, look it up, or make its sound with the built-in "
        "voice.</p>\n";

  // Words that sound alike link to their own tutorial pages, not to play commands.
  const std::vector<std::string> similar = content.words.SimilarTo(w);
  if (!similar.empty()) {
    body += "<h2>Words that sound alike</h2>\n<p class=\"words\">";
    for (size_t i = 0; i < similar.size(); ++i)
      body += (i ? " " : "") + Link(TutorialHref(similar[i]), similar[i], "word");
    body += "</p>\n";
  }
  body += CommandLinkNote();
  return page;
}

// The page's kind is always "help"; a matching entry sets the title and the escaped text.
SitePage ControlHelpPage(std::string_view control_name) {
  SitePage page;
  page.kind = "help";
  for (const ControlHelp& help : kControlHelp) {
    if (control_name != help.name) continue;
    page.title = std::string("Help: ") + help.title;
    page.body = "<p>" + HtmlEscape(help.text) + "</p>\n";
    break;
  }
  // An empty title means no entry matched. The unknown name is shortened and escaped before it is
  // shown.
  if (page.title.empty()) {
    page.title = "Help";
    page.body = "<p>This part of the window (" +
                HtmlEscape(ShortenForDisplay(control_name, kShownWordBytes)) +
                ") works as its hint says: rest the mouse on it to read the hint.</p>\n";
  }
  // Every help page ends with the start page and the colour key command.
  page.body += "<p>" + Link("../start_page.html", "How to start") + " &middot; " +
               Link(CommandHref("btn_cmd/help_window/"), "Show the colour key of the word lists", "command") +
               "</p>\n";
  return page;
}

SitePage TutorialPage(std::string_view key, const SiteContent& content) {
  // "help/" is tested first, so a control's help wins over any lesson item key; the 5 bytes of the
  // prefix are dropped to leave the control name. Next comes a lesson item key, then any non-blank
  // key as a trimmed word, and last a blank key.
  if (StartsWith(key, "help/")) return ControlHelpPage(key.substr(5));
  if (const LessonItem* item = FindLessonItem(key)) return LessonItemPage(*item, content);
  if (!Trim(key).empty()) return WordTutorialPage(Trim(key), content);
  // "alphabet_page.php" is one of the names MainPageTutorial handles, so the optional holds a page
  // here.
  return *MainPageTutorial("alphabet_page.php", content);
}

std::optional<SitePage> MainPageTutorial(std::string_view page_name, const SiteContent& content) {
  (void)content;
  SitePage page;
  page.kind = "lesson-index";
  std::string& body = page.body;
  // Letters show their key as a letter command; other items show their list command or, without a
  // list sound, their plain name. Each row ends in a "tip" or "about it" link to the item's
  // tutorial page; letters also picks the list's class.
  auto item_list = [](const std::vector<const LessonItem*>& items, bool letters) {
    std::string html = std::string("<ul class=\"") + (letters ? "letters" : "items") + "\">\n";
    for (const LessonItem* item : items) {
      html += "<li>";
      if (item->family == LessonFamily::kLetter)
        html += Link(CommandHref("alphabet_letter/" + item->key + "/"), item->key, "command");
      else if (!item->list_sound.empty())
        html += Link(ListWordsHref(item->list_sound, {}, {}, false), item->name, "command");
      else
        html += HtmlEscape(item->name);
      if (!item->ipa.empty()) html += " <span class=\"ipa\">/" + HtmlEscape(item->ipa) + "/</span>";
      html += " " + Link(TutorialHref(item->key), letters ? "tip" : "about it", "more") + "</li>\n";
    }
    return html + "</ul>\n";
  };
  if (page_name == "alphabet_page.php") {
    page.title = "The alphabet";
    body =
        "<p>Each letter can stand for several sounds. Click a letter to hear its name and read how it sounds "
        "in words; every underlined word or sound in the tip plays when you click it.</p>\n" +
        item_list(LessonItemsOf(LessonFamily::kLetter), true);
  } else if (page_name == "vowels_page.php") {
    page.title = "Vowels and diphthongs";
    body =
        "<p>Click a vowel to hear it and to see its words. The red letters spell the sound; purple letters "
        "are exceptions, grey letters are silent and blue letters are said as a weak \"uh\" (schwa). Click a "
        "second vowel to compare the two lists side by side.</p>\n" +
        item_list(LessonItemsOf(LessonFamily::kVowel), false);
  } else if (page_name == "consonants_page.php") {
    page.title = "Consonants";
    body =
        "<p>Click a consonant to hear it and to see its words, grouped by the letters that spell it. Use "
        "&lt;&lt; and &gt;&gt; above a list to step through the spelling patterns.</p>\n" +
        item_list(LessonItemsOf(LessonFamily::kConsonant), false);
  } else if (page_name == "rules_page.php") {
    page.title = "Spelling rules";
    body = "<p>Choose a rule: the tip explains it and the list shows words that follow it.</p>\n";
    // Each rule list's first item is taken as its heading: it is linked in the h2, and the rest
    // are listed below it. This needs every list to be non-empty, because front() and begin()+1
    // are used unchecked.
    for (RuleList list : {RuleList::kSilentLetters, RuleList::kDoubleConsonants, RuleList::kTwoVowels,
                          RuleList::kEndings, RuleList::kSpecialSounds}) {
      const std::vector<const LessonItem*> items = RuleListItems(list);
      body += "<h2>" + Link(TutorialHref(items.front()->key), items.front()->title) + "</h2>\n";
      body += item_list({items.begin() + 1, items.end()}, false);
    }
  } else if (page_name == "find_page.php") {
    page.title = "Find words";
    body =
        "<p>Type a pattern such as <b>th*</b> or <b>?a?</b> and search: every recording whose name matches "
        "is "
        "listed. Add words to your learning list and review them on the days the list suggests.</p>\n<p>" +
        Link(CommandHref("btn_cmd/search_words/th*/"), "Find the words that begin with th", "command") +
        " &middot; " +
        Link(CommandHref("btn_cmd/search_words/*ight/"), "Find the words that end in ight", "command") +
        "</p>\n";
  } else if (page_name == "settings_page.php") {
    page.title = "Settings";
    body =
        "<p>Choose the colours of the lessons and word lists, a skin, the size of the letters, and where "
        "your "
        "own sound folders are. Every change is saved at once.</p>\n<p>" +
        Link(CommandHref("check_cmd/Display Hidden Words/true/"), "Show the hidden words", "command") +
        " &middot; " +
        Link(CommandHref("check_cmd/Display Hidden Words/false/"), "Hide them again", "command") + "</p>\n";
  } else if (page_name == "about_page.php") {
    page.title = "About Sonorith";
    body =
        "<p>Sonorith is a tutor of English pronunciation. Practise a little every day: listen, repeat, "
        "record "
        "yourself and compare.</p>\n<p>" +
        Link("../start_page.html", "How to start") + " &middot; " +
        Link("../DailyLesson.php?day=1", "The first daily lesson") + "</p>\n";
  } else {
    // Unknown page names give no page, so CommandLinkNote is added only to the known pages.
    return std::nullopt;
  }
  body += CommandLinkNote();
  return page;
}

}  // namespace sonorith
