#pragma once
// A navigation descriptor received from a teacher's server, which the student's
// showing web pane repeats:
//   URL ";mrv_flags=" flags ";mrv_target_frame=" frame ";mrv_post_data=" data
//   ";mrv_header=" headers ";"
// The flags are not used. Only addresses of the web (http, https) and of the
// program's own site may be followed; anything else (local files, scripts,
// data, source views) is refused.
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

struct ReceivedNavigation {
  std::string url;
  std::string target_frame;
  std::string post_data;
  std::string headers;
};

// The fields of a descriptor; none when the message is empty, lacks one of the
// field names or holds them out of order.
std::optional<ReceivedNavigation> ParseNavigationDescriptor(std::string_view message);

// The longest address followed; the web engine takes no longer one either.
inline constexpr size_t kMaxFollowableAddress = 2 * 1024 * 1024;

// True for http:, https: and the site scheme sonorith: (any case), with no
// control characters in the address and no longer than kMaxFollowableAddress.
bool IsFollowableAddress(std::string_view url);

// The pane that follows a teacher's navigation, by the caption of the browser
// tab that is showing.
enum class FollowingPane { kStudyOnline, kTextToSpeech, kTutorial, kResources };
FollowingPane FollowingPaneOfTab(std::string_view tab_caption);

}  // namespace sonorith
