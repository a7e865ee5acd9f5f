// The entry point's guards: one copy per installation, and a failure code with
// the messages after anything thrown out of start-up.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/instance_lock.h"
#include "app/startup_guard.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

TEST(InstanceLock, OneHolderPerInstallation) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a/Sonorith");
  std::filesystem::create_directories(dir / "b/Sonorith");
  std::string runtime = dir / "run";
  std::filesystem::create_directory(runtime);
  {
    // Each lock is held for as long as its object lives.
    InstanceLock first(runtime, dir / "a/Sonorith");
    EXPECT_EQ(first.GetState(), InstanceLock::State::kAcquired);
    // The trailing '/' is resolved away, so the second lock reports the same lock file as the
    // first and does not acquire it.
    InstanceLock second(runtime, dir / "a/Sonorith/");  // the same folder, spelt differently
    EXPECT_EQ(second.GetState(), InstanceLock::State::kHeldByAnother);
    EXPECT_EQ(second.Path(), first.Path());
    // Another installation whose path ends in the same bytes is another lock.
    InstanceLock other(runtime, dir / "b/Sonorith");
    EXPECT_EQ(other.GetState(), InstanceLock::State::kAcquired);
  }
  InstanceLock again(runtime, dir / "a/Sonorith");  // released with its holder
  EXPECT_EQ(again.GetState(), InstanceLock::State::kAcquired);
}

TEST(InstanceLock, KeysOnTheWholeCanonicalPath) {
  TempDir dir;
  // The lock file name is derived from the whole canonical path. Folders that differ only before a
  // 40-character tail therefore get different names, while a symlinked spelling gets the same name
  // as its target.
  const std::string tail(40, 'x');  // longer than any fixed-size suffix of the path
  std::filesystem::create_directories(dir / ("one/" + tail));
  std::filesystem::create_directories(dir / ("two/" + tail));
  std::filesystem::create_directory_symlink(dir / "one", dir / "link");
  EXPECT_NE(InstanceLock::LockFilePath("/run", dir / ("one/" + tail)),
            InstanceLock::LockFilePath("/run", dir / ("two/" + tail)));
  EXPECT_EQ(InstanceLock::LockFilePath("/run", dir / ("link/" + tail)),
            InstanceLock::LockFilePath("/run", dir / ("one/" + tail)));
  // Lock files sit directly in the runtime folder, named with the "sonorith-" prefix.
  EXPECT_EQ(InstanceLock::LockFilePath("/run", dir / "one").rfind("/run/sonorith-", 0), 0u);
}

TEST(InstanceLock, ReportsALockFileItCannotUseAsAnError) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Sonorith");
  std::string runtime = dir / "run";
  std::filesystem::create_directory(runtime);
  struct Case {
    const char* what;
    std::string runtime;
    int error;
  } cases[] = {
      {"missing folder", dir / "missing", ENOENT},
      {"a file for a folder", dir.Write("file", ""), ENOTDIR},
  };
  // Both failures report kError with the errno of the cause, ENOENT or ENOTDIR. Path() still gives
  // where the lock file would have been.
  for (const auto& c : cases) {
    InstanceLock lock(c.runtime, dir / "Sonorith");
    EXPECT_EQ(lock.GetState(), InstanceLock::State::kError) << c.what;
    EXPECT_EQ(lock.Error(), c.error) << c.what;
    EXPECT_EQ(lock.Path().rfind(c.runtime + "/sonorith-", 0), 0u) << c.what;
  }
  // A symbolic link planted where the lock file goes is not followed.
  std::filesystem::create_symlink(dir / "target", InstanceLock::LockFilePath(runtime, dir / "Sonorith"));
  InstanceLock planted(runtime, dir / "Sonorith");
  // ELOOP is reported, and the link's target is never created.
  EXPECT_EQ(planted.GetState(), InstanceLock::State::kError);
  EXPECT_EQ(planted.Error(), ELOOP);
  EXPECT_FALSE(std::filesystem::exists(dir / "target"));
}

TEST(RunGuarded, AFatalErrorIsShownAndEndsWithAFailureCode) {
  std::vector<std::pair<std::string, std::string>> shown;
  auto report = [&shown](const std::string& title, const std::string& text) {
    shown.emplace_back(title, text);
  };
  // A body that returns normally has its code passed through, and the reporter is not called.
  EXPECT_EQ(RunGuarded([] { return 0; }, report), 0);
  EXPECT_EQ(RunGuarded([] { return 3; }, report), 3);
  EXPECT_TRUE(shown.empty());

  // An exception produces two "Error" reports, first the fixed one-copy text and then the
  // exception's message, followed by a non-zero code.
  int code = RunGuarded([]() -> int { throw std::runtime_error("no display"); }, report);
  EXPECT_NE(code, 0);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                       {"Error", "Only one Sonorith can be run at one time!"}, {"Error", "no display"}}));
  shown.clear();
  // A thrown value that is not an exception still yields two reports, the second of them
  // non-empty.
  EXPECT_NE(RunGuarded([]() -> int { throw 42; }, report), 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1].second.empty());
  // A reporter that fails does not hide the failure code.
  EXPECT_NE(RunGuarded([]() -> int { throw std::runtime_error("x"); },
                       [](const std::string&, const std::string&) { throw std::runtime_error("no screen"); }),
            0);
}

}  // namespace
}  // namespace sonorith
