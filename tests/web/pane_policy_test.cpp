// What the web panes may open, what the address box and media links turn into,
// the navigation descriptor, and the names downloads are saved under.
#include <gtest/gtest.h>

#include "web/media_link.h"
#include "web/navigation_descriptor.h"
#include "web/pane_policy.h"
#include "web/say_the_word_menu.h"

namespace sonorith {
namespace {

// From a page, only sonorith, http and https addresses and about:blank may open, with the scheme
// matched in any case (SONORITH and FILE alike); file, javascript, data, blob, ftp, about:config,
// empty text and text without a scheme are refused.
TEST(PanePolicyTest, PagesReachOnlyTheSiteAndTheWeb) {
  const std::pair<const char*, bool> cases[] = {
      {"sonorith://site/Links/start_page.html", true},
      {"SONORITH://site/", true},
      {"http://example.com/", true},
      {"https://example.com/a?b", true},
      {"about:blank", true},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"view-source:http://example.com/", false},
      {"about:config", false},
      {"blob:sonorith://site/1234", false},
      {"ftp://example.com/", false},
      {"", false},
      {"no scheme at all", false},
  };
  for (const auto& [address, allowed] : cases) {
    EXPECT_EQ(PaneMayNavigate(address, NavigationOrigin::kPage), allowed) << address;
    // Navigation the program starts itself passes for every entry, even the empty address and
    // file:, so the scheme check binds only page-origin requests.
    EXPECT_TRUE(PaneMayNavigate(address, NavigationOrigin::kProgram)) << address;
  }
}

TEST(PanePolicyTest, AddressBoxText) {
  EXPECT_EQ(AddressOfBoxText("example.com"), "http://example.com");
  EXPECT_EQ(AddressOfBoxText("  http://example.com/a "), "http://example.com/a");
  EXPECT_EQ(AddressOfBoxText("https://example.com/"), "https://example.com/");
  EXPECT_EQ(AddressOfBoxText("sonorith://site/Links/start_page.html"),
            "sonorith://site/Links/start_page.html");
  // A local file typed into the box is not opened as one.
  EXPECT_EQ(AddressOfBoxText("file:///etc/passwd"), "http://file:///etc/passwd");
}

// A name is taken as given when it ends in .wav in any case, blanks included; refused are empty or
// extension-only names, other or trailing extensions, either slash, a leading dot, a double dot
// and control characters.
TEST(PanePolicyTest, SoundDownloadNames) {
  EXPECT_EQ(SoundDownloadName("cake.wav"), "cake.wav");
  EXPECT_EQ(SoundDownloadName("Cake.WAV"), "Cake.WAV");
  EXPECT_EQ(SoundDownloadName("ice cream.wav"), "ice cream.wav");
  for (const char* refused : {"", ".wav", "cake.mp3", "cake.wav.exe", "../cake.wav", "a/cake.wav",
                              "a\\cake.wav", ".hidden.wav", "ca..ke.wav", "line\nbreak.wav"})
    EXPECT_FALSE(SoundDownloadName(refused)) << refused;
  // A 304-character name is refused, so some length bound lies below that.
  EXPECT_FALSE(SoundDownloadName(std::string(300, 'a') + ".wav"));
}

// Quoted or not, the text counts only when its path ends in a media extension such as .rm, .mp3,
// .wma, .ram or .au, with a query after it allowed.
TEST(MediaLinkTest, QuotedNamesAndMediaExtensions) {
  // The quoted name goes to the player, its blanks as "%20".
  EXPECT_EQ(MediaLinkSource("javascript:play('http://example.com/my talk.rm')"),
            "http://example.com/my%20talk.rm");
  EXPECT_EQ(MediaLinkSource("http://example.com/news.mp3"), "http://example.com/news.mp3");
  EXPECT_EQ(MediaLinkSource("http://example.com/a/b.wma?x=1"), "http://example.com/a/b.wma?x=1");
  EXPECT_EQ(MediaLinkSource("http://example.com/clip.ram"), "http://example.com/clip.ram");
  // Quotes are stripped outside a javascript: link too; below, .MP3 in capitals and mp3 inside a
  // host name do not count.
  EXPECT_EQ(MediaLinkSource("'song.au'"), "song.au");
  // Ordinary pages, also on hosts whose names hold the same letters.
  for (const char* page :
       {"http://www.radio.com/", "http://example.com/index.html", "http://www.mp3.com/a.html",
        "sonorith://site/Links/how_to_study_online.html", "http://example.com/a.MP3", "''", ""})
    EXPECT_FALSE(MediaLinkSource(page)) << page;
}

TEST(NavigationDescriptorTest, ComposesAllFields) {
  // Each field follows its ;mrv_ key and ends with ';', written even when empty and with no
  // escaping, so "p=1" and "H: v" go in as they are.
  EXPECT_EQ(ComposeNavigationDescriptor({"http://example.com/", "0", "", "", ""}),
            "http://example.com/;mrv_flags=0;mrv_target_frame=;mrv_post_data=;mrv_header=;");
  EXPECT_EQ(ComposeNavigationDescriptor({"u", "1", "f", "p=1", "H: v"}),
            "u;mrv_flags=1;mrv_target_frame=f;mrv_post_data=p=1;mrv_header=H: v;");
  EXPECT_EQ(CommandTextOfAddress("cmd.php?mrv_cmd/check_cmd/Display%20Hidden%20Words/true/"),
            "cmd.php?mrv_cmd/check_cmd/Display Hidden Words/true/");
}

TEST(SayTheWordMenuTest, CaptionsCarryTheWord) {
  // Captions are indexed by menu position, kSayTheWordSeparator holding an empty entry; the word
  // goes into each caption unchanged.
  auto captions = SayTheWordCaptions("cake");
  EXPECT_EQ(captions[0], "Say cake");
  EXPECT_EQ(captions[1], "Say cake and Add to the Learning List");
  EXPECT_EQ(captions[kSayTheWordSeparator], "");
  EXPECT_EQ(captions[3], "Define cake in Chinese");
  EXPECT_EQ(captions[4], "Define cake in English");
  EXPECT_EQ(captions[10], "Define cake in Polish");
  EXPECT_EQ(captions[11], "Search Web for cake");
}

}  // namespace
}  // namespace sonorith
