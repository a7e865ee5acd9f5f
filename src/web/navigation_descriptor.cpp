/*
 * Joins a navigation's five fields into one descriptor string, and turns each "%20" of an address
 * back into a blank for commands.
 */
#include "web/navigation_descriptor.h"

#include "utils/conversion.h"

namespace sonorith {

std::string ComposeNavigationDescriptor(const Navigation& n) {
  return n.url + ";mrv_flags=" + n.flags + ";mrv_target_frame=" + n.target_frame +
         ";mrv_post_data=" + n.post_data + ";mrv_header=" + n.headers + ";";
}

std::string CommandTextOfAddress(std::string_view address) {
  return ReplaceAll(std::string(address), "%20", " ");
}

}  // namespace sonorith
