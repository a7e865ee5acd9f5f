// What a page or a teacher's server may send at the program's edges: addresses a web
// pane is led to, navigations a teacher's server asks students to repeat, commands,
// download names and the classroom's byte stream. Local files, scripts, data and
// source views, paths that climb out of their folder, NUL and control bytes and huge
// texts are all refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/message_splitter.h"
#include "classroom/received_navigation.h"
#include "web/command_protocol.h"
#include "web/pane_policy.h"

namespace sonorith {
namespace {

using namespace std::string_literals;

const std::string kHuge = "http://example.org/" + std::string(10 * 1024 * 1024, 'a');

// Addresses no page may lead a pane to, and no teacher may make students follow.
const std::vector<std::string> kHostileAddresses = {
    "file:///etc/passwd",
    "FILE:///home/learner/.ssh/id_rsa",
    "file://localhost/etc/shadow",
    "javascript:alert(document.cookie)",
    "JavaScript:fetch('file:///etc/passwd')",
    " javascript:alert(1)",
    "\tjavascript:alert(1)",
    "java\nscript:alert(1)",
    "data:text/html,<script>alert(1)</script>",
    "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==",
    "view-source:http://example.org/",
    "VIEW-SOURCE:file:///etc/passwd",
    "blob:http://example.org/1234",
    "filesystem:http://example.org/temporary/x",
    "chrome://settings",
    "about:config",
    "ftp://example.org/x",
    "../../../etc/passwd",
    "/etc/passwd",
    "",
};

TEST(HostileInput, PagesCannotLeadAPaneOffTheWebOrTheSite) {
  for (const std::string& address : kHostileAddresses)
    EXPECT_FALSE(PaneMayNavigate(address, NavigationOrigin::kPage)) << address;
  // What pages legitimately use still works.
  for (const char* address :
       {"http://example.org/", "https://example.org/a?b=c", "sonorith://site/Links/x.php", "about:blank"})
    EXPECT_TRUE(PaneMayNavigate(address, NavigationOrigin::kPage)) << address;
}

TEST(HostileInput, ATeacherCannotMakeStudentsFollowHostileAddresses) {
  std::vector<std::string> addresses = kHostileAddresses;
  addresses.push_back("http://example.org/\0file:///etc/passwd"s);
  addresses.push_back("http://example.org/\r\nHost: evil");
  addresses.push_back("https://example.org/\x7f");
  addresses.push_back(kHuge);
  for (const std::string& address : addresses) {
    EXPECT_FALSE(IsFollowableAddress(address)) << address.substr(0, 60);
    const auto navigation =
        ParseNavigationDescriptor(address + ";mrv_flags=;mrv_target_frame=;mrv_post_data=;mrv_header=;");
    EXPECT_TRUE(!navigation || !IsFollowableAddress(navigation->url)) << address.substr(0, 60);
  }
  for (const char* address :
       {"http://example.org/", "HTTPS://example.org/", "sonorith://site/web/index.html"})
    EXPECT_TRUE(IsFollowableAddress(address)) << address;
}

TEST(HostileInput, CommandsPlayOnlyPlainSoundNames) {
  const std::vector<std::string> names = {
      "..",       "../../etc/passwd", "..\\..\\x", "/etc/passwd", "a/../../b",
      "sub/word", "word\0x"s,         "word\nx",   "\x7f",        "",
  };
  for (const std::string& name : names) {
    EXPECT_FALSE(IsPlainSoundName(name)) << name;
    // The argument ends at the next "/": "sub/word" plays "sub", never a path.
    const Command command = ParseCommand("mrv_cmd play_sound/" + name + "/");
    if (command.complete) {
      EXPECT_TRUE(IsPlainSoundName(command.arg1) && command.arg1.find('/') == std::string::npos) << name;
    }
  }
  EXPECT_TRUE(ParseCommand("mrv_cmd play_sound/long_a_sound/").complete);
}

TEST(HostileInput, DownloadsLandOnlyAsPlainWavNames) {
  for (const std::string& name :
       {"../x.wav"s, "..\\x.wav"s, "/etc/x.wav"s, "a/b.wav"s, ".hidden.wav"s, "x\0.wav"s, "x\n.wav"s,
        "x.wav.exe"s, std::string(300, 'a') + ".wav", ".wav"s})
    EXPECT_FALSE(SoundDownloadName(name).has_value()) << name;
  EXPECT_EQ(SoundDownloadName("cake.wav").value_or(""), "cake.wav");
}

TEST(HostileInput, HugeCommandTextsAreReadWithoutHarm) {
  // A command whose argument never ends does nothing; one that does is read whole.
  const std::string open = "mrv_cmd play_word/" + std::string(10 * 1024 * 1024, 'a');
  const Command unfinished = ParseCommand(open);
  EXPECT_EQ(unfinished.kind, CommandKind::kPlayWord);
  EXPECT_FALSE(unfinished.complete);
  const Command nul = ParseCommand("mrv_cmd play_sound/a\0b/"s);
  EXPECT_FALSE(nul.complete);
}

// A teacher's server that streams without ever sending a marker: the student holds at
// most the cap (plus one read), then breaks the stream, and holds nothing after.
TEST(HostileInput, AStreamWithoutMarkersIsDroppedWithinTheCap) {
  MessageSplitter splitter;
  const std::string chunk(64 * 1024, 'x');  // as the client reads
  constexpr size_t kStream = size_t{1} << 30;
  size_t fed = 0, most_held = 0;
  bool dropped = false;
  std::string message;
  for (; fed < kStream; fed += chunk.size()) {
    splitter.Feed(chunk);
    most_held = std::max(most_held, splitter.Pending());
    const auto result = splitter.Next(message);
    ASSERT_NE(result, MessageSplitter::Result::kMessage);
    if (result == MessageSplitter::Result::kOverflow) {
      dropped = true;
      break;
    }
  }
  EXPECT_TRUE(dropped);
  EXPECT_LT(most_held, size_t{1} << 20);
  EXPECT_LT(fed, size_t{1} << 20);
  // A client that read on regardless would hold nothing more.
  for (; fed < kStream; fed += chunk.size()) splitter.Feed(chunk);
  EXPECT_EQ(splitter.Pending(), 0u);
  EXPECT_EQ(splitter.Next(message), MessageSplitter::Result::kOverflow);
}

TEST(HostileInput, ATenMegabyteMessageBreaksTheStream) {
  MessageSplitter splitter;
  splitter.Feed(std::string(10 * 1024 * 1024, 'm') + std::string(kEndMarker));
  std::string message;
  EXPECT_EQ(splitter.Next(message), MessageSplitter::Result::kOverflow);
  EXPECT_EQ(splitter.Pending(), 0u);
}

}  // namespace
}  // namespace sonorith
