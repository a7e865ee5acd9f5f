/*
 * Parses and builds the semicolon-separated navigation strings of site pages (page, scroll top,
 * then three options) and resolves a page into a site address against the links base. The
 * classification of a SiteAddress as relative or absolute decides whether PaneShowsAddress can
 * match it.
 */
#include "web/navigation_string.h"

#include <charconv>
#include <optional>
#include <vector>

#include "utils/conversion.h"

namespace sonorith {
namespace {

// A whole decimal number (optional sign); none for anything else or on overflow.
std::optional<int> WholeNumber(std::string_view s) {
  // from_chars accepts a minus but not a plus, so a plus is dropped first. Empty text, trailing
  // characters such as "12px" and overflow all give none.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool IsAbsolute(std::string_view page) { return StartsWith(page, "http://") || StartsWith(page, "https://"); }

}  // namespace

NavigationString ParseNavigationString(std::string_view text) {
  NavigationString result;
  std::vector<std::string> fields = Split(text, ';');
  result.page = fields[0];
  // A scroll field that is not a whole number becomes 0.
  if (fields.size() > 1) result.options.scroll_top = WholeNumber(fields[1]).value_or(0);
  // Field i is closed by a semicolon when another field follows it.
  auto option = [&fields](size_t i) { return i + 1 < fields.size() ? fields[i] : std::string("true"); };
  result.options.allow_new_windows = option(2);
  result.options.browse_with_lessons = option(3);
  result.options.follow_words = option(4);
  return result;
}

SiteAddress SitePageAddress(std::string_view page, std::string_view current_word,
                            std::string_view links_base) {
  SiteAddress result;
  const std::string_view placeholder = "%word%";
  // Only the first "%word%" is replaced, and a page holding it is always joined to links_base as
  // relative.
  if (auto at = page.find(placeholder); at != std::string_view::npos) {
    std::string filled(page);
    filled.replace(at, placeholder.size(), current_word);
    result = {SiteAddressKind::kRelative, std::string(links_base) + filled};
  } else if (page.empty()) {
    result = {SiteAddressKind::kNone, ""};
  } else if (!IsAbsolute(page)) {
    result = {SiteAddressKind::kRelative, std::string(links_base) + std::string(page)};
  } else {
    result = {SiteAddressKind::kAbsolute, std::string(page)};
  }
  return result;
}

bool PaneShowsAddress(const SiteAddress& address, std::string_view location) {
  // Absolute and empty addresses never match. A relative one matches any location that contains
  // it.
  return address.kind == SiteAddressKind::kRelative && Contains(location, address.address);
}

// Both tests ignore case. A value that is neither word gives false from both.
bool OptionIsTrue(std::string_view option) { return EqualsNoCase(option, "true"); }
bool OptionIsFalse(std::string_view option) { return EqualsNoCase(option, "false"); }

std::string DailyLessonNavigation(int n) {
  return "DailyLesson.php?day=" + IntToStr(n) + ";0;false;false;false;";
}

std::string OnlineHelpNavigation(std::string_view control_name) {
  return "Profession/demo4.php?word=help/" + std::string(control_name);
}

}  // namespace sonorith
