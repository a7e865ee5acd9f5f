/*
 * Runs a test body in a forked child and collects the text the child writes back through a pipe,
 * turning a crash or a bad exit into report text; it also reads a file's bytes and lists the
 * AtomicFile temporaries in a folder for tests to check. The parent reads the pipe to its end and
 * only then waits for the child.
 */
#include "reliability/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith::reliability {

std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  // The child writes in a loop because write may take only part of the report; _exit then skips
  // the atexit handlers and static destructors of the test program.
  if (child == 0) {
    ::close(fds[0]);
    const std::string report = body();
    size_t done = 0;
    while (done < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    report.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the status always belongs to the finished
  // child.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + report;
  return report;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TemporariesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : ListDirectory(folder))
    if (!entry.is_directory && IsAtomicFileTemporaryName(entry.name)) names.push_back(entry.name);
  return names;
}

}  // namespace sonorith::reliability
