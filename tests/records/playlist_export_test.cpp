// The playlist of a word list: its exact text, the names and locations of its
// tracks, and saving it.
#include "records/playlist_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// The fixed start of every playlist text: the XML declaration, the plist root, the version keys,
// and then the "Tracks" key whose dict follows.
const std::string kHead =
    "<?xml version=\"1.0\"?>\n"
    "<plist version=\"1\"><dict>"
    "<key>Major Version</key><integer>1</integer>"
    "<key>Minor Version</key><integer>1</integer>"
    "<key>Application Version</key><string>6.0.5</string>"
    "<key>Tracks</key>";

// Builds a lookup from a name to a recording path. A name that is not in the map yields an empty
// string, and the writer then skips that item. The map is captured by value, so the lookup stays
// valid after the argument is gone.
FindRecording Recordings(std::map<std::string, std::string> files) {
  return [files](const std::string& name) {
    auto it = files.find(name);
    return it == files.end() ? std::string() : it->second;
  };
}

// Runs WritePlaylist into a string stream and returns the text. If asked, it also stores the
// number of tracks WritePlaylist reports.
std::string Playlist(const std::vector<std::string>& items, const FindRecording& find,
                     int* tracks = nullptr) {
  std::ostringstream out;
  int written = WritePlaylist(out, items, find);
  if (tracks) *tracks = written;
  return out.str();
}

// With no tracks, the Tracks dict becomes "<dict/>" and the items array becomes "<array/>".
TEST(PlaylistExport, AnEmptyListHasEmptyTracksAndItems) {
  int tracks = -1;
  EXPECT_EQ(Playlist({}, Recordings({}), &tracks),
            kHead +
                "<dict/>"
                "<key>Playlists</key><array><dict><key>Name</key><string>temp</string>"
                "<key>Playlist Items</key><array/></dict></array></dict></plist>");
  EXPECT_EQ(tracks, 0);
  // Words without recordings leave it as empty.
  EXPECT_EQ(Playlist({"cat.wav", "dog.wav"}, Recordings({})), Playlist({}, Recordings({})));
}

TEST(PlaylistExport, TracksAreNumberedByWhatIsWritten) {
  int tracks = -1;
  const std::string xml =
      Playlist({"[a]cake_c[a]ke.wav-", "[a]cat_c[a]t.wav-", "dog.wav"},
               Recordings({{"cat.wav", "/s/cat.wav"}, {"dog.wav", "/u/Sounds/dog.wav"}}), &tracks);
  EXPECT_EQ(tracks, 2);
  EXPECT_EQ(xml, kHead +
                     "<dict>"
                     "<key>0</key><dict><key>Track ID</key><integer>0</integer>"
                     "<key>Name</key><string>cat</string><key>Track Type</key><string>File</string>"
                     "<key>Location</key><string>file://localhost/s/cat.wav</string></dict>"
                     "<key>1</key><dict><key>Track ID</key><integer>1</integer>"
                     "<key>Name</key><string>dog</string><key>Track Type</key><string>File</string>"
                     "<key>Location</key><string>file://localhost/u/Sounds/dog.wav</string></dict>"
                     "</dict>"
                     "<key>Playlists</key><array><dict><key>Name</key><string>temp</string>"
                     "<key>Playlist Items</key><array>"
                     "<dict><key>Track ID</key><integer>0</integer></dict>"
                     "<dict><key>Track ID</key><integer>1</integer></dict>"
                     "</array></dict></array></dict></plist>");
}

// Names are XML-escaped (&, <, >, "), and their UTF-8 bytes are kept raw. Locations instead
// percent-encode the space, &, < and > as well as each UTF-8 byte, so "é" becomes %C3%A9.
TEST(PlaylistExport, NamesAreEscapedAndLocationsPercentEncoded) {
  const std::string xml = Playlist({"R&B <live>.wav", "say \"hi\".wav", "caf\xC3\xA9.wav"},
                                   Recordings({{"R&B <live>.wav", "/m/R&B <live>.wav"},
                                               {"say \"hi\".wav", "/m/say \"hi\".wav"},
                                               {"caf\xC3\xA9.wav", "/m/caf\xC3\xA9.wav"}}));
  EXPECT_NE(xml.find("<string>R&amp;B &lt;live&gt;</string>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<string>file://localhost/m/R%26B%20%3Clive%3E.wav</string>"), std::string::npos);
  EXPECT_NE(xml.find("<string>say &quot;hi&quot;</string>"), std::string::npos);
  EXPECT_NE(xml.find("<string>caf\xC3\xA9</string>"), std::string::npos);
  EXPECT_NE(xml.find("<string>file://localhost/m/caf%C3%A9.wav</string>"), std::string::npos);
}

// Items carrying bracket marks and a "_" reduce to the plain word. The comments on the cases give
// the edge rules.
TEST(PlaylistExport, TrackNameOfAnItem) {
  struct Case {
    const char* item;
    const char* name;
  } cases[] = {
      {"[a]cake_c[a]ke.wav-", "cake"},
      {"|[ai]mail_|m[ai]l.wav-", "mail"},
      {"^cake_c[a]ke.wav-", "cake"},
      {"cat.wav", "cat"},
      {"cat", "cat"},      // no "." : the whole text
      {"c[a]t", "c[a]t"},  // taken whole, marks and all
      {"a.b_c.wav", "c"},  // the "." after the "_" ends the name
      {"x_y", "x_y"},
  };
  // c.item labels the failing case.
  for (const auto& c : cases) EXPECT_EQ(PlaylistTrackName(c.item), c.name) << c.item;
}

// "." segments and doubled slashes are dropped, and a space, #, % and ? are percent-encoded. A
// relative path is resolved against the current directory, read once above.
TEST(PlaylistExport, LocationsAreFileUrlsOfAbsolutePaths) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string path, url;
  } cases[] = {
      {"/home/ann/Sounds/cat.wav", "file://localhost/home/ann/Sounds/cat.wav"},
      {"/a b/c#d%e?.wav", "file://localhost/a%20b/c%23d%25e%3F.wav"},
      {"/x/./y//z.wav", "file://localhost/x/y/z.wav"},
      {"/m/na\xC3\xAFve.wav", "file://localhost/m/na%C3%AFve.wav"},
      {"rel/cat.wav", "file://localhost" + cwd + "/rel/cat.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUrl(c.path), c.url) << c.path;
}

// The 5000-byte file is replaced by exactly the text WritePlaylist produces. A missing folder or a
// directory path makes the export fail.
TEST(PlaylistExport, SavesWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.Write("sample.xml", std::string(5000, 'x'));
  ASSERT_TRUE(ExportPlaylist(path, {"cat.wav"}, Recordings({{"cat.wav", "/s/cat.wav"}})));
  EXPECT_EQ(ReadFile(path), Playlist({"cat.wav"}, Recordings({{"cat.wav", "/s/cat.wav"}})));
  EXPECT_FALSE(ExportPlaylist(dir / "missing/sample.xml", {}, Recordings({})));
  EXPECT_FALSE(ExportPlaylist(dir.path(), {}, Recordings({})));
}

}  // namespace
}  // namespace sonorith
