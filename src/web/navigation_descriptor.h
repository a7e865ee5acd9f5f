#pragma once
// The navigation descriptor: how a navigation of a web pane is handed on as text
// (the classroom repeats it on the students' panes), URL + ";mrv_flags=" + flags
// + ";mrv_target_frame=" + frame + ";mrv_post_data=" + data + ";mrv_header=" +
// headers + ";".
#include <string>
#include <string_view>

namespace sonorith {

struct Navigation {
  std::string url;
  std::string flags;
  std::string target_frame;
  std::string post_data;
  std::string headers;
};

std::string ComposeNavigationDescriptor(const Navigation& navigation);
// The text of a pane's address as commands read it: every "%20" is a blank.
std::string CommandTextOfAddress(std::string_view address);

}  // namespace sonorith
