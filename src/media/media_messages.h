#pragma once
// What the players tell the learner when a source cannot be played.
#include <string>

#include "media/media_source.h"

namespace sonorith {

// "The file "..." cannot be found." for a local file that is not there.
std::string MissingMediaMessage(const MediaLocation& location);
// "The file "..." cannot be played: reason." (or "The address ..."), naming the
// source; the reason is the back end's own words, left out when empty.
std::string UnplayableMediaMessage(const MediaLocation& location, const std::string& reason);

}  // namespace sonorith
