/*
 * Checks the teacher's list of connected students. StudentAddressText turns an IPv4-mapped IPv6
 * address into plain dotted form. TeacherRoster keeps one line per connection and a separate
 * blocked list, and its take, block and unblock actions address a line by its index in the list
 * shown.
 */
#include "classroom/teacher_roster.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

using Lines = std::vector<std::string>;

TEST(TeacherRoster, ShowsMappedIPv4AddressesAsIPv4) {
  // Only a leading "::ffff:" prefix, in either case, followed by a dotted quad is removed.
  // "::ffff:abcd" has no quad and "fe80::ffff:..." has a different prefix, so both stay as they
  // are.
  EXPECT_EQ(StudentAddressText("::ffff:192.168.1.7"), "192.168.1.7");
  EXPECT_EQ(StudentAddressText("::FFFF:10.0.0.2"), "10.0.0.2");
  EXPECT_EQ(StudentAddressText("192.168.1.7"), "192.168.1.7");
  EXPECT_EQ(StudentAddressText("::1"), "::1");
  EXPECT_EQ(StudentAddressText("::ffff:abcd"), "::ffff:abcd");
  EXPECT_EQ(StudentAddressText("fe80::ffff:1.2.3.4"), "fe80::ffff:1.2.3.4");
}

TEST(TeacherRoster, StudentsComeAndGoOneLinePerConnection) {
  TeacherRoster roster;
  roster.AddStudent("10.0.0.2");
  roster.AddStudent("10.0.0.3");
  roster.AddStudent("10.0.0.2");  // a second copy on the same computer
  // One departure removes one line, and it is the earliest one: the list was 2, 3, 2 and becomes
  // 3, 2.
  roster.StudentLeft("10.0.0.2");
  EXPECT_EQ(roster.Students(), (Lines{"10.0.0.3", "10.0.0.2"}));
  roster.StudentLeft("10.0.0.9");  // never there: nothing
  EXPECT_EQ(roster.Students(), (Lines{"10.0.0.3", "10.0.0.2"}));
}

TEST(TeacherRoster, TeacherActionsOnTheSelectedLine) {
  TeacherRoster roster;
  for (const char* address : {"10.0.0.2", "10.0.0.3", "10.0.0.4"}) roster.AddStudent(address);

  // An index below 0 or at or past the size gives nullopt and leaves the list unchanged. Index 1
  // removes the middle line and returns its address.
  EXPECT_EQ(roster.TakeStudent(-1), std::nullopt);  // no selection
  EXPECT_EQ(roster.TakeStudent(3), std::nullopt);
  EXPECT_EQ(roster.TakeStudent(1), "10.0.0.3");
  EXPECT_EQ(roster.Students(), (Lines{"10.0.0.2", "10.0.0.4"}));

  EXPECT_EQ(roster.BlockStudent(5), std::nullopt);
  EXPECT_TRUE(roster.Blocked().empty());
  // Blocking moves the address out of Students() and into Blocked(), where IsBlocked sees it.
  EXPECT_EQ(roster.BlockStudent(0), "10.0.0.2");
  EXPECT_EQ(roster.Students(), Lines{"10.0.0.4"});
  EXPECT_EQ(roster.Blocked(), Lines{"10.0.0.2"});
  EXPECT_TRUE(roster.IsBlocked("10.0.0.2"));
  EXPECT_FALSE(roster.IsBlocked("10.0.0.4"));

  // Unblock takes an index into Blocked(), not an address. Index 1 is past its single line, so the
  // call does nothing.
  roster.Unblock(1);  // no such line
  EXPECT_EQ(roster.Blocked(), Lines{"10.0.0.2"});
  roster.Unblock(0);
  EXPECT_FALSE(roster.IsBlocked("10.0.0.2"));
}

}  // namespace
}  // namespace sonorith
