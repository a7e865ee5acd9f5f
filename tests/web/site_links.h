#pragma once
// Links of the offline site's pages, as the web panes see them: every href and src of
// a page, resolved against the page's address, and for command links the text the
// program's WebCommand hands to RunCommand. CommandProblem says why RunCommand would
// refuse or do nothing with a command ("" when it works).
#include <algorithm>
#include <string>
#include <vector>

#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "utils/conversion.h"
#include "web/command_protocol.h"
#include "web/lesson_items.h"
#include "web/lesson_words.h"
#include "web/locate_sound.h"
#include "web/site_html.h"

namespace sonorith::testing {

inline std::string HtmlUnescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) text = ReplaceAll(text, entity, plain);
  return text;
}

// The values of an attribute in a page (href="...", src="...", action="...").
inline std::vector<std::string> AttributeValues(const std::string& html, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string key = " " + attribute + "=\"";
  for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
    const size_t start = at + key.size();
    const size_t end = html.find('"', start);
    if (end == std::string::npos) break;
    values.push_back(HtmlUnescape(html.substr(start, end - start)));
  }
  return values;
}

// A link resolved against the page's path (below the site root): the target's path
// and query, "" path when it leaves the site.
struct SiteTarget {
  std::string path;
  std::string query;
};

inline SiteTarget ResolveLink(const std::string& page_path, std::string href) {
  href = href.substr(0, href.find('#'));
  if (href.find("://") != std::string::npos || StartsWith(href, "javascript:") || StartsWith(href, "data:"))
    return {};
  std::string query;
  if (const size_t q = href.find('?'); q != std::string::npos) {
    query = href.substr(q + 1);
    href.resize(q);
  }
  std::vector<std::string> parts;
  if (!StartsWith(href, "/")) {
    parts = Split(page_path, '/');
    parts.pop_back();  // the page's own name
  }
  for (const std::string& part : Split(href, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return {};  // above the site root
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return {path, query};
}

// The command text WebCommand hands to RunCommand for a command link's address.
inline std::string CommandTextOfLink(const SiteTarget& target) {
  return ReplaceAll("sonorith://site/" + target.path + "?" + target.query, "%20", " ");
}

inline LessonNames SiteLessonNames() {
  LessonNames names;
  for (int i = 0; i < kVowelCount; ++i) names.vowel_panels.push_back(VowelPanelName(i));
  for (int i = 0; i < kConsonantCount; ++i) names.consonant_panels.push_back(ConsonantPanelName(i));
  names.double_items = DoubleConsonantItems();
  names.two_vowel_items = TwoVowelItems();
  names.ending_items = EndingItems();
  return names;
}

// Why the command would not work ("" when it works): RunCommand must take it, its
// arguments must be complete, a list_words sound must lead to a lesson list, and a word
// it names must be shown in that list (so it is found and played).
inline std::string CommandProblem(const std::string& text, const LessonWords& words) {
  const Command command = ParseCommand(text);
  if (command.kind == CommandKind::kNone) return "not a command";
  if (command.kind == CommandKind::kUnknown) return "no command word";
  if (!command.complete) return "incomplete arguments";
  switch (command.kind) {
    case CommandKind::kListWords: {
      const ListWordsRequest& r = command.list_words;
      if (!r.has_segment) return "list_words without a format";
      const SoundLocation at = LocateSound(r.sound, SiteLessonNames());
      if (at.page == LessonPage::kNone) return "list_words sound leads to no lesson: " + r.sound;
      if (!r.sound2.empty() && LocateSound(r.sound2, SiteLessonNames()).page != at.page)
        return "second sound on another page: " + r.sound2;
      if (r.format != "group_words") return "unexpected format " + r.format;
      const LessonItem* item = FindLessonItem(r.sound);
      if (!item || item->list_sound != r.sound) return "no lesson list for " + r.sound;
      if (at.page != LessonPage::kRules) {
        const LessonItem* located = at.page == LessonPage::kVowels
                                        ? FindLessonItem(VowelSoundName(at.index))
                                        : FindLessonItem(ConsonantPanelSoundName(at.index));
        if (located != item) return "sound located on another panel: " + r.sound;
      }
      if (r.has_word && !words.Shows(item->index_file, r.word))
        return "word " + r.word + " is not shown in " + item->index_file;
      return std::string();
    }
    case CommandKind::kAlphabetLetter:
      return command.arg1.size() == 1 && command.arg1[0] >= 'A' && command.arg1[0] <= 'Z' ? std::string()
                                                                                          : "no such letter";
    case CommandKind::kPlayWord:
      return IsCommandWord(command.arg1) ? std::string() : "bad word";
    case CommandKind::kBtnCmd: {
      static const char* const kButtons[] = {"help_window", "pick_word",           "add_word",
                                             "remove_word", "search_words",        "APA",
                                             "export_list", "right_click_list_box"};
      if (std::none_of(std::begin(kButtons), std::end(kButtons),
                       [&](const char* b) { return EqualsNoCase(b, command.arg1); }))
        return "no such button " + command.arg1;
      if ((command.arg1 == "add_word" || command.arg1 == "search_words") && !command.arg2)
        return command.arg1 + " without its value";
      return std::string();
    }
    case CommandKind::kCheckCmd:
      if (command.arg1 != "Display Hidden Words" && command.arg1 != "Apply APA" &&
          command.arg1 != "Display Help Window")
        return "no such check box " + command.arg1;
      if (!command.arg2 || (!EqualsNoCase(*command.arg2, "true") && !EqualsNoCase(*command.arg2, "false")))
        return "check box without true or false";
      return std::string();
    default:
      return std::string();
  }
}

}  // namespace sonorith::testing
