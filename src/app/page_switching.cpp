/*
 * Maps each main page to what it shows around it, and a tab index of the main page control to its
 * page. Both functions fall back to the alphabet page for values outside their range.
 */
#include "app/page_switching.h"

namespace sonorith {

PageView ViewOfPage(MainPage page) {
  switch (page) {
    case MainPage::kConsonants:
      return {
          "Profession/consonants_page.php", true, true, true, SidePanel::kShown, TipAgain::kConsonant, false};
    case MainPage::kVowels:
      return {"Profession/vowels_page.php", true, true, true, SidePanel::kShown, TipAgain::kVowel, false};
    case MainPage::kRules:
      return {"Profession/rules_page.php", true, true, true, SidePanel::kHidden, TipAgain::kRule, true};
    case MainPage::kAlphabet:
      return {
          "Profession/alphabet_page.php", true, false, true, SidePanel::kHidden, TipAgain::kAlphabet, false};
    case MainPage::kFind:
      return {"Profession/find_page.php", true, false, false, SidePanel::kHidden, TipAgain::kNone, false};
    case MainPage::kSettings:
      return {
          "Profession/settings_page.php", false, false, false, SidePanel::kHidden, TipAgain::kNone, false};
    case MainPage::kAbout:
      return {
          "Profession/about_page.php", false, false, false, SidePanel::kUnchanged, TipAgain::kAbout, false};
  }
  // Reached only for a value that matches none of the enum's listed members; such a page is shown
  // as the alphabet page.
  return ViewOfPage(MainPage::kAlphabet);
}

MainPage PageAtIndex(int index) {
  static const MainPage kOrder[] = {MainPage::kAlphabet, MainPage::kVowels, MainPage::kConsonants,
                                    MainPage::kRules,    MainPage::kFind,   MainPage::kSettings,
                                    MainPage::kAbout};
  // The bound 7 is the length of kOrder. Index 2 gives kConsonants, while -1 or 7 gives kAlphabet
  // instead of reading past the array.
  if (index < 0 || index >= 7) return MainPage::kAlphabet;
  return kOrder[index];
}

}  // namespace sonorith
