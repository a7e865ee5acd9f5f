#pragma once
// The teacher's two lists: "Current Students" (one remote address per line, one
// line per accepted connection) and the "Block List" of addresses whose
// connections are refused. Lines are addresses; two students on one computer
// have two equal lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// The address as the lists show it: an IPv4 address that arrives mapped into
// IPv6 ("::ffff:192.168.1.7") shows as plain IPv4.
std::string StudentAddressText(std::string_view peer_address);

class TeacherRoster {
 public:
  const std::vector<std::string>& Students() const { return students_; }
  const std::vector<std::string>& Blocked() const { return blocked_; }

  bool IsBlocked(std::string_view address) const;
  void AddStudent(const std::string& address);
  // A student's connection ended by itself: one line of its address goes.
  void StudentLeft(std::string_view address);

  // "Disconnect the selected student": removes the line and returns the address
  // whose first connection is to be dropped; none when index is no line.
  std::optional<std::string> TakeStudent(int index);
  // "Move the selected student to the block list": the same, and the address is
  // appended to the block list.
  std::optional<std::string> BlockStudent(int index);
  // "Remove this IP from the block list"; nothing when index is no line.
  void Unblock(int index);
  void ClearStudents() { students_.clear(); }

 private:
  std::vector<std::string> students_;
  std::vector<std::string> blocked_;
};

}  // namespace sonorith
