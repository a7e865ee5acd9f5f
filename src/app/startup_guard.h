#pragma once
// The entry point's last line of defence: anything thrown out of start-up or the
// event loop is shown to the learner, and the program then ends with a failure
// code instead of pretending it ran well.
#include <functional>
#include <string>

namespace sonorith {

// The message shown first after such an exception (its own message follows).
inline constexpr const char* kStartupFailureMessage = "Only one Sonorith can be run at one time!";

// The exit code after a fatal error or a refused start.
inline constexpr int kExitFailure = 1;

using FatalReporter = std::function<void(const std::string& title, const std::string& text)>;

// Returns body's result. When body throws, report is called with ("Error",
// kStartupFailureMessage) and then ("Error", the exception's message), and the
// result is kExitFailure.
int RunGuarded(const std::function<int()>& body, const FatalReporter& report);

}  // namespace sonorith
