/*
 * Builds the table of lesson items once, on the first call of AllLessonItems, and answers every
 * lookup by scanning it in page order. Letters, vowels and consonants come from counts and panel
 * names; rule items take their names, titles, keys and index file names from the rule list texts,
 * with each list's first text as its heading. Lookups return pointers into the static table, which
 * stay valid for the rest of the program.
 */
#include "web/lesson_items.h"

#include "content/phonetic_symbols.h"
#include "content/sound_inventory.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

// How the tutorial names the vowels (the tips' own words for them).
const char* const kVowelNames[kVowelCount] = {"long a", "short a", "ar",   "long e",  "short e",  "air",
                                              "long i", "short i", "ear",  "long o",  "short o",  "or",
                                              "long u", "short u", "ur",   "long oo", "short oo", "oor",
                                              "ow",     "oy",      "schwa"};

// Indexed by an endings item's position in its list, so the endings list must hold at most these
// seven items; items 0 and 4 are the -ed and -s headings.
const char* const kEndingTitles[] = {"The ending -ed",
                                     "The ending -ed said as /t/",
                                     "The ending -ed said as /d/",
                                     "The ending -ed said as /ɪd/",
                                     "The ending -s",
                                     "The ending -s said as /s/",
                                     "The ending -s said as /z/"};

// The letters of a rule item between its dots ("Silent ...GH..." -> "GH").
std::string LettersOfItem(const std::string& text) {
  std::string letters;
  // Everything from the first "..." on is kept except dots and spaces, so "Silent ...GH..." gives
  // "GH", and a text without "..." gives an empty string.
  const size_t dots = text.find("...");
  if (dots == std::string::npos) return letters;
  for (size_t i = dots; i < text.size(); ++i)
    if (text[i] != '.' && text[i] != ' ') letters += text[i];
  return letters;
}

LessonItem RuleItem(RuleList list, int i, const std::string& text) {
  LessonItem item;
  item.family = LessonFamily::kRule;
  item.rule_list = list;
  item.index = i;
  item.key = text;
  // The first text of each rule list is its heading, covering the rule in general.
  item.heading = i == 0;
  item.row = RuleRow(list, i, text);
  const std::string letters = LettersOfItem(text);
  switch (list) {
    case RuleList::kSilentLetters:
      item.name = item.heading ? "Silent letters" : "Silent " + letters;
      item.title = item.heading ? "Silent letters" : "Silent letters: " + letters;
      if (item.heading) item.key = "SilentRule";
      // Example: "Silent ...GH..." reads "Silents/SilentGH.idx".
      if (!item.heading) item.index_file = "Silents/Silent" + letters + ".idx";
      break;
    case RuleList::kDoubleConsonants:
      item.name = item.heading ? "Double consonants" : "Double " + letters;
      item.title = item.heading ? "Double consonants" : "Double consonants: " + letters;
      if (item.heading) item.key = "DoubleConsonant";
      // Only the first letter names the file, so "Double ...LL..." reads "Doubles/DoubleL.idx",
      // and items sharing a first letter share a file.
      if (!item.heading) item.index_file = "Doubles/Double" + letters.substr(0, 1) + ".idx";
      break;
    case RuleList::kTwoVowels:
      item.name = item.heading ? "Two vowels" : letters;
      item.title = item.heading ? "Two vowels together" : "Two vowels together: " + letters;
      if (item.heading) item.key = "TwoVowels";
      if (!item.heading) item.index_file = "TwoVowels/" + letters + "_sound.idx";
      break;
    case RuleList::kEndings:
      // heading is true only for item 0, so item 4, keyed "Ending-S", still gets an index file and
      // a list sound below.
      item.title = kEndingTitles[i];
      item.name = text;
      if (i == 0) item.key = "Ending-ED";
      if (i == 4) item.key = "Ending-S";
      if (!item.heading)
        item.index_file = "Ends/End_" + (text.size() > 7 ? text.substr(0, 2) : text.substr(0, 1)) + ".idx";
      break;
    case RuleList::kSpecialSounds:
      // Special sounds get no index file, so they get no list sound either.
      item.name = item.heading ? "Special sounds" : letters;
      item.title = item.heading ? "Special sounds" : "Special sounds: " + letters;
      break;
  }
  // Lists the "list_words" command can reach: the Rules page's first four boxes.
  if (!item.index_file.empty()) item.list_sound = text;
  return item;
}

std::vector<LessonItem> BuildItems() {
  std::vector<LessonItem> items;
  for (int i = 0; i < kLetterCount; ++i) {
    LessonItem item;
    item.family = LessonFamily::kLetter;
    item.index = i;
    // 'A' + i gives the capitals in order: item 0 is "A", item 25 is "Z".
    item.key = std::string(1, static_cast<char>('A' + i));
    item.name = item.key;
    item.title = "The letter " + item.key;
    item.row = AlphabetRow(static_cast<char>('A' + i));
    items.push_back(item);
  }
  for (int i = 0; i < kVowelCount; ++i) {
    LessonItem item;
    item.family = LessonFamily::kVowel;
    item.index = i;
    item.key = VowelSoundName(i);
    item.name = kVowelNames[i];
    item.title = "The " + item.name + " sound";
    item.ipa = VowelSymbolText(i, Notation::kIpa);
    item.row = VowelRow(i);
    item.list_sound = item.key;
    item.index_file = "Vowels/" + item.key + ".idx";
    items.push_back(item);
  }
  for (int i = 0; i < kConsonantCount; ++i) {
    LessonItem item;
    item.family = LessonFamily::kConsonant;
    item.index = i;
    // The key is the panel's name while list_sound is the sound name, which lets FindLessonItem's
    // second pass find the item by either.
    item.key = ConsonantPanelSoundName(i);
    item.name = kConsonantMembers[i];
    item.title = "The consonant " + item.name + " sound";
    item.ipa = ConsonantSymbolText(i, Notation::kIpa);
    item.row = ConsonantRowOfIndex(i);
    item.list_sound = ConsonantSoundName(i);
    item.index_file = "Consonants/Consonant_" + item.key + ".idx";
    items.push_back(item);
  }
  for (RuleList list : {RuleList::kSilentLetters, RuleList::kDoubleConsonants, RuleList::kTwoVowels,
                        RuleList::kEndings, RuleList::kSpecialSounds}) {
    const std::vector<std::string>& texts = RuleItems(list);
    // Positions restart at 0 in each list, so index is a position within its own list, as RuleRow
    // and kEndingTitles expect.
    for (size_t i = 0; i < texts.size(); ++i) items.push_back(RuleItem(list, static_cast<int>(i), texts[i]));
  }
  return items;
}

}  // namespace

const std::vector<LessonItem>& AllLessonItems() {
  // A function-local static: the table is built once, on the first call, and C++ initialises it
  // only once even when several threads make that first call.
  static const std::vector<LessonItem> items = BuildItems();
  return items;
}

const LessonItem* FindLessonItem(std::string_view key) {
  // Empty keys are refused before either pass, so they never match an item's empty field.
  if (key.empty()) return nullptr;
  // Canonical keys are tried over the whole table first, so one item's key wins over another
  // item's other spelling.
  const std::vector<LessonItem>& items = AllLessonItems();
  for (const LessonItem& item : items)
    if (item.key == key) return &item;
  // Other spellings of the same item: a consonant's sound name, a rule list's own text.
  for (const LessonItem& item : items) {
    if (item.family == LessonFamily::kConsonant && key == item.list_sound) return &item;
    // A rule heading's key is replaced ("SilentRule", "Ending-ED"), so its list text is still
    // matched here.
    if (item.family == LessonFamily::kRule &&
        key == RuleItems(item.rule_list)[static_cast<size_t>(item.index)])
      return &item;
  }
  return nullptr;
}

const LessonItem* FindLessonItemOfIndexFile(std::string_view relative_path) {
  // Returns the first item in page order whose file matches; rule items can share a file, as
  // double consonants with one first letter do.
  for (const LessonItem& item : AllLessonItems())
    if (!item.index_file.empty() && EqualsNoCase(item.index_file, relative_path)) return &item;
  return nullptr;
}

std::vector<const LessonItem*> LessonItemsOf(LessonFamily family) {
  std::vector<const LessonItem*> result;
  for (const LessonItem& item : AllLessonItems())
    if (item.family == family) result.push_back(&item);
  return result;
}

std::vector<const LessonItem*> RuleListItems(RuleList list) {
  std::vector<const LessonItem*> result;
  for (const LessonItem& item : AllLessonItems())
    if (item.family == LessonFamily::kRule && item.rule_list == list) result.push_back(&item);
  return result;
}

const char* LessonIndexPage(LessonFamily family) {
  switch (family) {
    case LessonFamily::kLetter:
      return "Profession/alphabet_page.php";
    case LessonFamily::kVowel:
      return "Profession/vowels_page.php";
    case LessonFamily::kConsonant:
      return "Profession/consonants_page.php";
    case LessonFamily::kRule:
      return "Profession/rules_page.php";
  }
  // Reached only with a value outside the four named ones, which falls back to the alphabet page.
  return "Profession/alphabet_page.php";
}

}  // namespace sonorith
