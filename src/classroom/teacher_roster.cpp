/*
 * Keeps the teacher's student and block lists as vectors of address text, where duplicates are
 * allowed, and normalizes peer addresses before they reach them. Index-based operations ignore
 * indexes that name no line.
 */
#include "classroom/teacher_roster.h"

#include <algorithm>

#include "utils/conversion.h"

namespace sonorith {
namespace {

// Checks characters and the dot count only, not the ranges of the numbers.
bool IsDottedQuad(std::string_view s) {
  int dots = 0;
  for (char c : s) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots == 3;
}

template <typename Lines>
bool ValidIndex(const Lines& lines, int index) {
  return index >= 0 && static_cast<size_t>(index) < lines.size();
}

}  // namespace

std::string StudentAddressText(std::string_view peer_address) {
  constexpr std::string_view kMapped = "::ffff:";
  if (peer_address.size() > kMapped.size() && EqualsNoCase(peer_address.substr(0, kMapped.size()), kMapped) &&
      IsDottedQuad(peer_address.substr(kMapped.size())))
    peer_address.remove_prefix(kMapped.size());
  return std::string(peer_address);
}

bool TeacherRoster::IsBlocked(std::string_view address) const {
  return std::find(blocked_.begin(), blocked_.end(), address) != blocked_.end();
}

void TeacherRoster::AddStudent(const std::string& address) { students_.push_back(address); }

void TeacherRoster::StudentLeft(std::string_view address) {
  // Only the first equal line is removed, so a second student from the same address stays listed.
  auto line = std::find(students_.begin(), students_.end(), address);
  if (line != students_.end()) students_.erase(line);
}

std::optional<std::string> TeacherRoster::TakeStudent(int index) {
  if (!ValidIndex(students_, index)) return std::nullopt;
  std::string address = students_[static_cast<size_t>(index)];
  students_.erase(students_.begin() + index);
  return address;
}

std::optional<std::string> TeacherRoster::BlockStudent(int index) {
  if (!ValidIndex(students_, index)) return std::nullopt;
  // The address is copied to the block list before TakeStudent erases its line. Blocking the same
  // address twice leaves two equal block-list lines.
  blocked_.push_back(students_[static_cast<size_t>(index)]);
  return TakeStudent(index);
}

void TeacherRoster::Unblock(int index) {
  if (ValidIndex(blocked_, index)) blocked_.erase(blocked_.begin() + index);
}

}  // namespace sonorith
