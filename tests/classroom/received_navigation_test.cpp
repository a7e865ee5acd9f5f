/*
 * Checks three helpers used when a navigation arrives from the server. ParseNavigationDescriptor
 * splits a descriptor into URL, target frame, post data and headers. IsFollowableAddress decides
 * whether an address may be opened. FollowingPaneOfTab picks the pane that shows the link from the
 * title of the showing tab. Each test walks a table of cases, and SCOPED_TRACE names the input
 * behind any failure.
 */
#include "classroom/received_navigation.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

TEST(ReceivedNavigation, ReadsTheFieldsOfADescriptor) {
  struct Case {
    const char* message;
    std::optional<ReceivedNavigation> navigation;
  };
  // Each value runs from its field marker to the next one, so '=' and '&' inside the post data and
  // the CR LF inside the headers survive. In the second case the post data is "q=cat&x=1", and the
  // headers keep "\r\n" but lose the final ';'.
  const std::vector<Case> cases = {
      {"http://site/a.html;mrv_flags=;mrv_target_frame=;mrv_post_data=;mrv_header=;",
       ReceivedNavigation{"http://site/a.html", "", "", ""}},
      {"http://site/form.php;mrv_flags=0;mrv_target_frame=main;mrv_post_data=q=cat&x=1;"
       "mrv_header=Content-Type: text/plain\r\n;",
       ReceivedNavigation{"http://site/form.php", "main", "q=cat&x=1", "Content-Type: text/plain\r\n"}},
      // The headers end before the last character, whatever it is.
      {"sonorith://site/x;mrv_flags=;mrv_target_frame=;mrv_post_data=;mrv_header=ab",
       ReceivedNavigation{"sonorith://site/x", "", "", "a"}},
      {"http://x;mrv_flags=;mrv_target_frame=;mrv_post_data=;mrv_header=",
       ReceivedNavigation{"http://x", "", "", ""}},
      // The URL ends at the first ";mrv_flag", even one without "s=".
      {"http://x;mrv_flag;mrv_target_frame=f;mrv_post_data=;mrv_header=;",
       ReceivedNavigation{"http://x", "f", "", ""}},
      // A field name missing, or the fields out of order: no descriptor.
      {"http://x;mrv_flags=;mrv_target_frame=;mrv_post_data=;", std::nullopt},
      {"http://x;mrv_target_frame=;mrv_post_data=;mrv_header=;", std::nullopt},
      {"http://x;mrv_flags=;mrv_post_data=;mrv_target_frame=;mrv_header=;", std::nullopt},
      {"http://x;mrv_header=;mrv_flags=;mrv_target_frame=;mrv_post_data=", std::nullopt},
      {"http://x;mrv_flags=;mrv_target_frame=;mrv_post_data;mrv_header=;", std::nullopt},
      {"mrv_accepted ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto navigation = ParseNavigationDescriptor(c.message);
    // ASSERT rather than EXPECT: a presence mismatch returns from the test before either optional
    // is dereferenced below, and the remaining cases are skipped.
    ASSERT_EQ(navigation.has_value(), c.navigation.has_value());
    // Both sides are nullopt here, so there are no fields to compare.
    if (!navigation) continue;
    EXPECT_EQ(navigation->url, c.navigation->url);
    EXPECT_EQ(navigation->target_frame, c.navigation->target_frame);
    EXPECT_EQ(navigation->post_data, c.navigation->post_data);
    EXPECT_EQ(navigation->headers, c.navigation->headers);
  }
}

TEST(ReceivedNavigation, OnlyWebAndSiteAddressesAreFollowed) {
  struct Case {
    const char* url;
    bool followed;
  };
  // The scheme is matched without regard to case ("HTTPS" passes, "JavaScript" is still refused),
  // and a space inside the path is accepted. A leading space, an embedded newline, a
  // scheme-relative "//" address and a bare relative name are all refused.
  for (const Case& c :
       {Case{"http://example.org/lesson.html", true}, Case{"HTTPS://example.org/", true},
        Case{"sonorith://site/Links/start_page.html", true}, Case{"http://example.org/two words.html", true},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"JavaScript:alert(1)", false}, Case{"data:text/html,<script>x</script>", false},
        Case{"view-source:http://example.org/", false}, Case{"about:blank", false},
        Case{"ftp://example.org/", false}, Case{" http://example.org/", false},
        Case{"http://example.org/\nfile:///etc", false}, Case{"//example.org/", false},
        Case{"lesson.html", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsFollowableAddress(c.url), c.followed);
  }
}

TEST(ReceivedNavigation, TheShowingTabChoosesThePane) {
  EXPECT_EQ(FollowingPaneOfTab("Studying English Online"), FollowingPane::kStudyOnline);
  EXPECT_EQ(FollowingPaneOfTab("Text to Speech Online"), FollowingPane::kTextToSpeech);
  EXPECT_EQ(FollowingPaneOfTab("Online Tutorial"), FollowingPane::kTutorial);
  // Any tab title other than the three above, including an empty one, falls back to the resources
  // pane.
  for (const char* other : {"Online Resources", "Sound Diagrams", "Server Information", ""})
    EXPECT_EQ(FollowingPaneOfTab(other), FollowingPane::kResources) << other;
}

}  // namespace
}  // namespace sonorith
