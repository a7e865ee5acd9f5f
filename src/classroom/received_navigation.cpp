/*
 * Checks what a teacher's server sends before a student's pane follows it. It splits a navigation
 * descriptor into its four fields by the positions of their names, accepts only web and site
 * addresses, and picks the pane that follows from the showing tab's caption.
 */
#include "classroom/received_navigation.h"

#include <cctype>

#include "utils/conversion.h"

namespace sonorith {
namespace {

// Only the prefix of the flags field's name is searched for; the URL ends there, and the flags
// themselves are never read.
constexpr std::string_view kFlags = ";mrv_flag";
constexpr std::string_view kTargetFrame = ";mrv_target_frame=";
constexpr std::string_view kPostData = ";mrv_post_data=";
constexpr std::string_view kHeader = ";mrv_header=";

}  // namespace

std::optional<ReceivedNavigation> ParseNavigationDescriptor(std::string_view message) {
  if (message.empty()) return std::nullopt;
  const size_t flags = message.find(kFlags);
  const size_t frame = message.find(kTargetFrame);
  const size_t data = message.find(kPostData);
  const size_t header = message.find(kHeader);
  if (flags == std::string_view::npos || frame == std::string_view::npos || data == std::string_view::npos ||
      header == std::string_view::npos)
    return std::nullopt;
  // Each field ends where the next one's name begins.
  if (!(flags <= frame && frame + kTargetFrame.size() <= data && data + kPostData.size() <= header))
    return std::nullopt;
  ReceivedNavigation navigation;
  navigation.url = message.substr(0, flags);
  const size_t frame_start = frame + kTargetFrame.size();
  navigation.target_frame = message.substr(frame_start, data - frame_start);
  const size_t data_start = data + kPostData.size();
  navigation.post_data = message.substr(data_start, header - data_start);
  // The headers run to the last character, the descriptor's closing ";".
  const size_t header_start = header + kHeader.size();
  if (message.size() > header_start + 1)
    navigation.headers = message.substr(header_start, message.size() - 1 - header_start);
  return navigation;
}

bool IsFollowableAddress(std::string_view url) {
  if (url.size() > kMaxFollowableAddress) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = ToLower(url.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "sonorith";
}

FollowingPane FollowingPaneOfTab(std::string_view tab_caption) {
  if (tab_caption == "Studying English Online") return FollowingPane::kStudyOnline;
  if (tab_caption == "Text to Speech Online") return FollowingPane::kTextToSpeech;
  if (tab_caption == "Online Tutorial") return FollowingPane::kTutorial;
  return FollowingPane::kResources;
}

}  // namespace sonorith
