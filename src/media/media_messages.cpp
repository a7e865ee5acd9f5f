/*
 * Builds the messages, each starting with a blank line, that name a missing or unplayable file or
 * address.
 */
#include "media/media_messages.h"

#include "utils/conversion.h"

namespace sonorith {
namespace {

std::string Named(const MediaLocation& location) {
  return (location.kind == MediaLocation::Kind::kAddress ? "The address \"" : "The file \"") +
         location.value + "\"";
}

}  // namespace

std::string MissingMediaMessage(const MediaLocation& location) {
  return "\n\n" + Named(location) + " cannot be found.";
}

std::string UnplayableMediaMessage(const MediaLocation& location, const std::string& reason) {
  std::string why = Trim(reason);
  // Example: reason " no codec " becomes "no codec." and is added after ":\n"; an empty reason
  // ends the message with ".".
  if (!why.empty() && why.back() != '.') why += '.';
  return "\n\n" + Named(location) + " cannot be played" + (why.empty() ? "." : ":\n" + why);
}

}  // namespace sonorith
