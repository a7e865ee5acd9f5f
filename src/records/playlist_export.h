#pragma once
// The words of a word list as a playlist in the XML property-list format of a
// desktop music library: a "Tracks" dictionary with one entry per word whose
// recording is found (Track ID, Name, Track Type "File", Location), and one
// playlist "temp" listing the tracks in list order.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace sonorith {

// The word an item of a list names: the text between its first "_" (or its
// start) and the next "." with the list's mark characters removed; an item
// without any "." is taken whole.
std::string PlaylistTrackName(const std::string& item);

// "file://localhost" + the absolute form of path, each byte other than letters,
// digits, "-", ".", "_", "~" and "/" percent-encoded.
std::string FileUrl(const std::string& path);

// Finds the recording of a sound file name (word + ".wav"): its path, or empty.
using FindRecording = std::function<std::string(const std::string& name)>;

// Writes the playlist of the items to out; returns the number of tracks written.
int WritePlaylist(std::ostream& out, const std::vector<std::string>& items, const FindRecording& find);

// Writes the playlist to path atomically; false (an old file untouched) when it
// cannot be written.
bool ExportPlaylist(const std::string& path, const std::vector<std::string>& items,
                    const FindRecording& find);

}  // namespace sonorith
