#include "wordlists/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace sonorith {

void LowerCurrentThreadPriority() {
  // On Linux a thread id given to setpriority names that single thread.
  const id_t tid = static_cast<id_t>(::gettid());
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, tid);
  if (errno == 0 && nice < 19) ::setpriority(PRIO_PROCESS, tid, nice + 1);
}

}  // namespace sonorith
