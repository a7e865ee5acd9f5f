#pragma once
// What each main page shows around it: the lower browser's page, the extras pane
// and its tabs, the phonetic side panel, and which tip is shown again.

namespace sonorith {

enum class MainPage { kAlphabet, kVowels, kConsonants, kRules, kFind, kSettings, kAbout };

enum class SidePanel { kShown, kHidden, kUnchanged };
enum class TipAgain { kNone, kConsonant, kVowel, kRule, kAlphabet, kAbout };

struct PageView {
  const char* browser_page;  // below the site root
  bool extras_shown;
  bool list_menu_tab_shown;
  bool tip_tab_shown;
  SidePanel side_panel;
  TipAgain tip;
  bool legend_warning;  // the legend window's note on two-vowel colours
};

PageView ViewOfPage(MainPage page);
// The page at a tab index of the main page control (in page order).
MainPage PageAtIndex(int index);

}  // namespace sonorith
