#pragma once
// Runs a piece of a test in a child process (for kills, resource limits and private
// mounts that must not touch the test program itself) and returns what it reports.
#include <functional>
#include <string>
#include <vector>

namespace sonorith::reliability {

// Runs body in a forked child and returns the text it returned; a child that died
// instead reports how. The child ends with _exit, running no destructors of the test.
std::string RunInChild(const std::function<std::string()>& body);

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// The names of the AtomicFile temporaries directly in folder.
std::vector<std::string> TemporariesIn(const std::string& folder);

}  // namespace sonorith::reliability
