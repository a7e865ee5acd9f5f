#pragma once
// Navigation strings: how a lesson action names the online page to open and the
// options that go with it, page + ";" + scroll + ";" + new-windows + ";" + browse
// + ";" + follow-words + ";". The page is an absolute "http://" address or a path
// below the site's Links folder and may hold the placeholder "%word%".
#include <string>
#include <string_view>

namespace sonorith {

struct NavigationOptions {
  int scroll_top = 0;                        // applied after a resource page completes
  std::string allow_new_windows = "true";    // "false": the resource pane opens no new window
  std::string browse_with_lessons = "true";  // lesson clicks open their page
  std::string follow_words = "true";         // word plays open their page
};

struct NavigationString {
  std::string page;
  NavigationOptions options;
};

// An option whose closing semicolon is missing is "true"; a missing or
// non-numeric scroll is 0.
NavigationString ParseNavigationString(std::string_view text);

enum class SiteAddressKind { kNone, kRelative, kAbsolute };
struct SiteAddress {
  SiteAddressKind kind = SiteAddressKind::kNone;
  std::string address;
};
// The address a page of a navigation string opens: "%word%" (first occurrence)
// replaced by the word below links_base; another relative page below links_base;
// an absolute one as it is; an empty page opens nothing.
SiteAddress SitePageAddress(std::string_view page, std::string_view current_word,
                            std::string_view links_base);
// Relative pages are not reloaded when the pane already shows them.
bool PaneShowsAddress(const SiteAddress& address, std::string_view location);

// Options compare their text ignoring case.
bool OptionIsTrue(std::string_view option);
bool OptionIsFalse(std::string_view option);

// The navigation string of daily lesson number n.
std::string DailyLessonNavigation(int n);
// The navigation string of the online help about a control of the window.
std::string OnlineHelpNavigation(std::string_view control_name);

}  // namespace sonorith
