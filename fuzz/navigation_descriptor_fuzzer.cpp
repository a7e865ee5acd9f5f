// Reads arbitrary bytes as a navigation descriptor from a teacher's server.
// Checks: the fields are pieces of the message; a descriptor composed again from
// the fields reads back to the same fields; an address the student would follow
// is an http, https or site address without control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "classroom/received_navigation.h"
#include "utils/conversion.h"

using namespace sonorith;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Compose(const ReceivedNavigation& n) {
  return n.url + ";mrv_flags=;mrv_target_frame=" + n.target_frame + ";mrv_post_data=" + n.post_data +
         ";mrv_header=" + n.headers + ";";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  const auto navigation = ParseNavigationDescriptor(message);
  if (!navigation) return 0;
  Check(StartsWith(message, navigation->url));
  for (const std::string* field : {&navigation->target_frame, &navigation->post_data, &navigation->headers})
    Check(message.find(*field) != std::string_view::npos);

  const auto again = ParseNavigationDescriptor(Compose(*navigation));
  Check(again.has_value());
  Check(again->url == navigation->url && again->target_frame == navigation->target_frame &&
        again->post_data == navigation->post_data && again->headers == navigation->headers);

  if (IsFollowableAddress(navigation->url)) {
    const std::string scheme = ToLower(navigation->url.substr(0, navigation->url.find(':')));
    Check(scheme == "http" || scheme == "https" || scheme == "sonorith");
    for (unsigned char c : navigation->url) Check(c >= 0x20 && c != 0x7f);
  }
  return 0;
}
