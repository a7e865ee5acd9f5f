// Where a player reads a source from: files from the load dialogs, addresses and
// relative links of the study pane, and the offline site's files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "media/media_source.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using Kind = MediaLocation::Kind;

TEST(LocateMediaTest, FilesAddressesAndSiteLinks) {
  const char* const kSiteRoot = "sonorith://site/";
  const char* const kSiteFolder = "/opt/sonorith/site";
  const struct {
    const char* source;
    const char* page;
    Kind kind;
    const char* value;
  } cases[] = {
      // Load dialogs: file names as they are.
      {"/home/ann/My Lessons/talk.mp3", "", Kind::kFile, "/home/ann/My Lessons/talk.mp3"},
      {"  /tmp/a.ogg ", "", Kind::kFile, "/tmp/a.ogg"},
      {"talk.mp3", "", Kind::kFile, "talk.mp3"},
      {"", "", Kind::kNone, ""},
      {"   ", "http://x.org/", Kind::kNone, ""},
      // Addresses stay addresses.
      {"http://example.org/a%20b.mp3", "", Kind::kAddress, "http://example.org/a%20b.mp3"},
      {"https://example.org/a.rm?x=1", "sonorith://site/Links/p.html", Kind::kAddress,
       "https://example.org/a.rm?x=1"},
      {"rtsp://media.example.org/talk.ra", "", Kind::kAddress, "rtsp://media.example.org/talk.ra"},
      // File addresses become paths.
      {"file:///home/ann/a%20b.mp3", "", Kind::kFile, "/home/ann/a b.mp3"},
      {"file://localhost/tmp/x.wav", "", Kind::kFile, "/tmp/x.wav"},
      {"file:///", "", Kind::kFile, "/"},
      // Relative links follow the page.
      {"media/a%20b.mp3", "http://example.org/lessons/day1.php?x=2#top", Kind::kAddress,
       "http://example.org/lessons/media/a%20b.mp3"},
      {"/media/a.mp3", "http://example.org/lessons/day1.php", Kind::kAddress,
       "http://example.org/media/a.mp3"},
      {"//cdn.example.org/a.mp3", "https://example.org/x.html", Kind::kAddress,
       "https://cdn.example.org/a.mp3"},
      // The offline site's pages and media are files of the site folder.
      {"sonorith://site/Links/media/a%20b.mp3", "", Kind::kFile, "/opt/sonorith/site/Links/media/a b.mp3"},
      {"SONORITH://site/Links/x.mp3?play=1", "", Kind::kFile, "/opt/sonorith/site/Links/x.mp3"},
      {"media/x.mp3", "sonorith://site/Links/how_to_study_online.html", Kind::kFile,
       "/opt/sonorith/site/Links/media/x.mp3"},
      {"../Sounds/x.wav", "sonorith://site/Links/page.html", Kind::kFile, "/opt/sonorith/site/Sounds/x.wav"},
      {"/x.mp3", "sonorith://site/Links/page.html", Kind::kFile, "/opt/sonorith/site/x.mp3"},
      // Nothing outside the site folder.
      {"sonorith://site/../../etc/passwd.mp3", "", Kind::kNone, ""},
      {"../../x.mp3", "sonorith://site/Links/page.html", Kind::kNone, ""},
      {"sonorith://site/%2e%2e/x.mp3", "", Kind::kNone, ""},
      {"sonorith://site/", "", Kind::kNone, ""},
  };
  for (const auto& c : cases) {
    MediaLocation location = LocateMedia(c.source, c.page, kSiteRoot, kSiteFolder);
    EXPECT_EQ(location.kind, c.kind) << c.source << " on " << c.page;
    EXPECT_EQ(location.value, c.value) << c.source << " on " << c.page;
  }
}

TEST(IsSpecialFileTest, OnlyWhatIsThereAndNoRegularFile) {
  testing::TempDir dir;
  const std::string file = dir.Write("talk.mp3", "data");
  ASSERT_EQ(::mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.ogg");
  std::filesystem::create_symlink(file, dir / "link.mp3");
  std::filesystem::create_symlink(dir / "pipe.mp3", dir / "pipe link.mp3");
  const struct {
    std::string path;
    bool special;
  } cases[] = {
      {file, false},
      {dir / "link.mp3", false},
      {dir / "missing.mp3", false},  // the player reports a missing file itself
      {"", false},
      {dir / "pipe.mp3", true},
      {dir / "pipe link.mp3", true},
      {dir / "folder.ogg", true},
      {"/dev/null", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSpecialFile(c.path), c.special) << c.path;
}

}  // namespace
}  // namespace sonorith
