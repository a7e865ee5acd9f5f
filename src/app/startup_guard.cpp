#include "app/startup_guard.h"

#include <exception>

namespace sonorith {

int RunGuarded(const std::function<int()>& body, const FatalReporter& report) {
  std::string detail;
  try {
    return body();
  } catch (const std::exception& e) {
    detail = e.what();
  } catch (...) {
    detail = "An unknown error stopped the program.";
  }
  // Reporting happens outside the handler, so a reporter that throws is not
  // mistaken for the original failure.
  try {
    report("Error", kStartupFailureMessage);
    report("Error", detail);
  } catch (...) {
  }
  return kExitFailure;
}

}  // namespace sonorith
