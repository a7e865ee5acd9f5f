// A writer killed (SIGKILL) at random moments while it saves a file over and over must
// leave either the old file or the new one, byte for byte, for every kind of file the
// program rewrites; the temporaries it leaves are cleaned at the next start.
//
// SONORITH_KILL_ROUNDS sets the rounds per kind (scripts/kill_long runs 1000).
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <random>

#include "reliability/child_process.h"
#include "reliability/saved_file_kinds.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "utils/leftover_temporaries.h"

namespace sonorith::reliability {
namespace {

int Rounds() {
  const char* text = std::getenv("SONORITH_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 20;
}

// The bytes of each version, saved once by the same code into a folder of their own.
class References {
 public:
  References(const SavedFileKind& kind, const std::string& folder)
      : kind_(kind), path_(JoinPath(folder, kind.file_name)) {
    MakeDirectories(folder);
  }
  const std::string& Of(int version) {
    auto found = bytes_.find(version);
    if (found != bytes_.end()) return found->second;
    if (kind_.prepare) kind_.prepare(path_, version);
    EXPECT_TRUE(kind_.save(path_, version)) << kind_.name << " version " << version;
    return bytes_[version] = FileBytes(path_);
  }

 private:
  const SavedFileKind& kind_;
  std::string path_;
  std::map<int, std::string> bytes_;
};

// The version the writer started last, shared with the writer's process.
class SharedCounter {
 public:
  SharedCounter() {
    void* memory =
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) value_ = new (memory) std::atomic<int>(0);
  }
  ~SharedCounter() {
    if (value_) ::munmap(value_, sizeof(std::atomic<int>));
  }
  std::atomic<int>* get() const { return value_; }

 private:
  std::atomic<int>* value_ = nullptr;
};

class KillTest : public ::testing::TestWithParam<SavedFileKind> {};

TEST_P(KillTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  const SavedFileKind& kind = GetParam();
  testing::TempDir dir;
  const std::string folder = dir / "files";
  ASSERT_TRUE(MakeDirectories(folder));
  const std::string path = JoinPath(folder, kind.file_name);
  References references(kind, dir / "references");
  SharedCounter counter;
  std::atomic<int>* started = counter.get();
  ASSERT_NE(started, nullptr);

  if (kind.prepare) kind.prepare(path, 0);
  ASSERT_TRUE(kind.save(path, 0));
  ASSERT_EQ(FileBytes(path), references.Of(0));

  std::mt19937 random(20261213);
  int whole = 0;  // the version the file held after the last round
  int mid_save_kills = 0;
  for (int round = 0, rounds = Rounds(); round < rounds; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int v = started->load() + 1;; ++v) {
        started->store(v);
        if (kind.prepare) kind.prepare(path, v);
        kind.save(path, v);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(0, 5000)(random));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    // Every version before the last one started was saved whole.
    const int last = started->load();
    const std::string bytes = FileBytes(path);
    int found = -1;
    for (int candidate : {last, last - 1, whole})
      if (candidate >= whole && bytes == references.Of(candidate)) found = candidate;
    ASSERT_GE(found, 0) << kind.name << ": round " << round << " left " << bytes.size()
                        << " bytes that are no whole version between " << whole << " and " << last;
    mid_save_kills += found != last;
    whole = found;
  }
  RecordProperty("mid_save_kills", mid_save_kills);

  // The next start removes what killed writers left, and nothing else.
  RemoveLeftoverTemporaries(dir.path(), 1);
  EXPECT_TRUE(TemporariesIn(folder).empty());
  EXPECT_EQ(FileBytes(path), references.Of(whole));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KillTest, ::testing::ValuesIn(SavedFileKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sonorith::reliability
