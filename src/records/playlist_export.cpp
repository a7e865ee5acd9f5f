/*
 * Turns list items into a property-list playlist through the xmlw stream. Each item is reduced to
 * a word, its recording looked up through the caller's FindRecording, and only found recordings
 * become tracks, numbered from 0 in item order. That count then drives the playlist array, whose
 * entries refer back to the same track IDs. ExportPlaylist builds the whole text in memory before
 * one atomic write.
 */
#include "records/playlist_export.h"

#include <filesystem>
#include <sstream>

#include "records/xml_stream.h"
#include "utils/atomic_file.h"
#include "wordlists/word_marks.h"

namespace sonorith {
namespace {

using xmlw::CharData;
using xmlw::EndTag;
using xmlw::StartTag;

// <key>text</key>
void Key(xmlw::XmlStream& xml, const std::string& text) {
  xml << StartTag("key") << CharData() << text << EndTag();
}

// <type>value</type>
template <typename Value>
void Typed(xmlw::XmlStream& xml, const char* type, const Value& value) {
  xml << StartTag(type) << CharData() << value << EndTag();
}

}  // namespace

std::string PlaylistTrackName(const std::string& item) {
  // An item with no dot skips mark removal entirely; "12_cat.wav" yields "cat", the text between
  // "_" and the next ".", before WithoutSymbols.
  if (item.find('.') == std::string::npos) return item;
  const size_t underscore = item.find('_');
  const size_t start = underscore == std::string::npos ? 0 : underscore + 1;
  const size_t dot = item.find('.', start);
  return WithoutSymbols(item.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
}

std::string FileUrl(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the absolute form cannot be built the path is encoded as given.
  const std::string full = error ? path : absolute.lexically_normal().string();
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://localhost";
  if (full.empty() || full[0] != '/') url += '/';
  for (unsigned char c : full) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // High nibble then low nibble: a space, byte 0x20, becomes %20.
      url += kHex[c >> 4];
      url += kHex[c & 0x0F];
    }
  }
  return url;
}

int WritePlaylist(std::ostream& out, const std::vector<std::string>& items, const FindRecording& find) {
  int tracks = 0;
  {
    xmlw::XmlStream xml(out);
    xml << xmlw::XmlDeclaration() << StartTag("plist") << xmlw::Attribute("version") << 1.0
        << StartTag("dict");
    Key(xml, "Major Version");
    Typed(xml, "integer", 1);
    Key(xml, "Minor Version");
    Typed(xml, "integer", 1);
    Key(xml, "Application Version");
    Typed(xml, "string", "6.0.5");
    Key(xml, "Tracks");
    xml << StartTag("dict");
    for (const std::string& item : items) {
      const std::string name = PlaylistTrackName(item);
      const std::string path = find(name + ".wav");
      // A missing recording leaves no gap: tracks counts only written entries, so keys and Track
      // IDs run 0, 1, 2 without holes.
      if (path.empty()) continue;
      Key(xml, std::to_string(tracks));
      xml << StartTag("dict");
      Key(xml, "Track ID");
      Typed(xml, "integer", tracks);
      Key(xml, "Name");
      Typed(xml, "string", name);
      Key(xml, "Track Type");
      Typed(xml, "string", "File");
      Key(xml, "Location");
      Typed(xml, "string", FileUrl(path));
      xml << EndTag("dict");
      ++tracks;
    }
    xml << EndTag("dict");
    Key(xml, "Playlists");
    xml << StartTag("array") << StartTag("dict");
    Key(xml, "Name");
    Typed(xml, "string", "temp");
    Key(xml, "Playlist Items");
    xml << StartTag("array");
    // The playlist lists the IDs 0 to tracks-1 written above, in the same order.
    for (int k = 0; k < tracks; ++k) {
      xml << StartTag("dict");
      Key(xml, "Track ID");
      Typed(xml, "integer", k);
      xml << EndTag();
    }
    xml << EndTag("array") << EndTag("dict") << EndTag("array");
    xml << EndTag("dict") << EndTag("plist");
  }
  return tracks;
}

bool ExportPlaylist(const std::string& path, const std::vector<std::string>& items,
                    const FindRecording& find) {
  std::ostringstream out;
  WritePlaylist(out, items, find);
  return SaveFileAtomically(path, out.str());
}

}  // namespace sonorith
