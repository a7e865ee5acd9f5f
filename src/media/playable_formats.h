#pragma once
// What the installed media back end (GStreamer) can open, as file extensions.
#include <set>
#include <string>

namespace sonorith {

// The lower-case extensions, without dots, of every audio and video type that
// GStreamer recognises and has a demuxer, parser or decoder for. Asked once.
const std::set<std::string>& PlayableExtensions();

}  // namespace sonorith
