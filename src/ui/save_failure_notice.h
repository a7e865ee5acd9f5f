#pragma once
// A save that fails leaves the old file in place and the learner's change only in
// memory, so the learner is told. Files saved on every change (the settings) would
// repeat the message at each click: each file is reported once, and again only
// after a save of it has succeeded in between.
#include <QString>

#include <set>
#include <string>

class QWidget;

namespace sonorith {

class SaveFailureNotice {
 public:
  // To be called after each save of path; shows an "Error" for a failure not yet
  // reported.
  void Saved(QWidget* owner, const std::string& what, const std::string& path, bool saved);

 private:
  std::set<std::string> reported_;
};

}  // namespace sonorith
