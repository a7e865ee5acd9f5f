// The classroom's core under churn (run in the sanitizer build too): 200 students join
// and leave at random, some in the middle of a message, while the teacher broadcasts
// and disconnects or blocks students from the roster. Each student's stream arrives in
// random pieces. The roster always lists exactly the students connected, and every
// student hears the broadcasts sent while it was there, in order, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classroom/message_splitter.h"
#include "classroom/teacher_roster.h"

namespace sonorith {
namespace {

struct StudentLink {
  MessageSplitter splitter;
  std::string unsent;  // bytes the network still carries
  std::vector<int> heard;
  int first = 0;  // the first broadcast sent while connected
};

TEST(ClassroomChurn, TwoHundredStudentsComeAndGoWhileTheTeacherBroadcasts) {
  std::mt19937 random(2026);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  TeacherRoster roster;
  std::map<std::string, std::unique_ptr<StudentLink>> links;  // by address
  int broadcasts = 0;
  long messages_checked = 0;

  auto address_of = [](int i) {
    return "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
  };
  auto check = [&](const StudentLink& link) {
    for (size_t k = 0; k < link.heard.size(); ++k) ASSERT_EQ(link.heard[k], link.first + static_cast<int>(k));
    messages_checked += static_cast<long>(link.heard.size());
  };
  auto leave = [&](const std::string& address) {
    check(*links.at(address));
    links.erase(address);
  };

  for (int step = 0; step < 20000; ++step) {
    const std::string address = address_of(pick(0, 199));
    switch (pick(0, 5)) {
      case 0:  // a student connects (refused when blocked or already there)
        if (!links.count(address) && !roster.IsBlocked(address)) {
          roster.AddStudent(address);
          links[address] = std::make_unique<StudentLink>();
          links[address]->first = broadcasts;
        }
        break;
      case 1:  // a student's connection ends by itself, maybe mid-message
        if (links.count(address)) {
          roster.StudentLeft(address);
          leave(address);
        }
        break;
      case 2:  // the teacher disconnects or blocks the selected student
        if (!roster.Students().empty()) {
          const int index = pick(0, static_cast<int>(roster.Students().size()) - 1);
          const auto taken = pick(0, 3) == 0 ? roster.BlockStudent(index) : roster.TakeStudent(index);
          ASSERT_TRUE(taken.has_value());
          leave(*taken);
        }
        break;
      case 3:
        if (!roster.Blocked().empty()) roster.Unblock(pick(0, static_cast<int>(roster.Blocked().size()) - 1));
        break;
      default: {  // a broadcast of any size up to the cap
        const std::string text = std::to_string(broadcasts++) + " " + std::string(pick(0, 4000), 'x');
        for (auto& [a, link] : links) link->unsent += text + std::string(kEndMarker);
        break;
      }
    }
    // The network delivers some of what waits, in pieces of any size.
    for (auto& [a, link] : links) {
      const size_t piece = std::min(link->unsent.size(), static_cast<size_t>(pick(0, 3000)));
      link->splitter.Feed(std::string_view(link->unsent).substr(0, piece));
      link->unsent.erase(0, piece);
      std::string message;
      MessageSplitter::Result result;
      while ((result = link->splitter.Next(message)) == MessageSplitter::Result::kMessage)
        link->heard.push_back(std::stoi(message));
      ASSERT_EQ(result, MessageSplitter::Result::kNeedMore);
    }
    ASSERT_EQ(roster.Students().size(), links.size());
  }
  for (const auto& [a, link] : links) check(*link);
  EXPECT_GT(messages_checked, 10000);
}

}  // namespace
}  // namespace sonorith
