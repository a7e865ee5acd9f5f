// The product site's root: a setting of the installation, the offline site by default.
#include <gtest/gtest.h>

#include "app/installation.h"
#include "app/user_info.h"
#include "support/temp_dir.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

TEST(SiteRootTest, SettingValues) {
  // Blank or whitespace-only text falls back to kDefaultSiteRoot; any other root gets a trailing
  // slash if it lacks one, and SiteLinksBase adds "Links/" after it.
  EXPECT_EQ(SiteRootSetting(""), kDefaultSiteRoot);
  EXPECT_EQ(SiteRootSetting("  "), kDefaultSiteRoot);
  EXPECT_EQ(SiteRootSetting("http://example.com"), "http://example.com/");
  EXPECT_EQ(SiteRootSetting("http://example.com/sonorith/"), "http://example.com/sonorith/");
  EXPECT_EQ(SiteLinksBase(SiteRootSetting("http://example.com")), "http://example.com/Links/");
}

TEST(SiteRootTest, KeptInUserInfoOnlyWhenSet) {
  testing::TempDir dir;
  const std::string path = dir / "dorvo.data";
  UserInfo info;
  info.login = "Ann";
  ASSERT_TRUE(SaveUserInfo(path, info));
  // With site_root left empty the file carries no SiteRoot key at all.
  EXPECT_FALSE(Contains(testing::ReadFile(path), "SiteRoot"));
  info.site_root = "http://example.com/";
  ASSERT_TRUE(SaveUserInfo(path, info));
  UserInfo read;
  // A set root is read back with the other fields, such as the login, intact.
  ASSERT_EQ(LoadUserInfo(path, read), ReadStatus::kRead);
  EXPECT_EQ(read.site_root, "http://example.com/");
  EXPECT_EQ(read.login, "Ann");
}

}  // namespace
}  // namespace sonorith
