/*
 * Adjusts the calling thread's nice value by passing its own thread id to getpriority and
 * setpriority.
 */
#include "utils/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace sonorith {
namespace {

id_t CurrentThreadId() { return static_cast<id_t>(::gettid()); }

}  // namespace

void LowerCurrentThreadPriority() {
  const id_t tid = CurrentThreadId();
  // errno is cleared first because getpriority can legitimately return -1.
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, tid);
  if (errno == 0 && nice < 19) ::setpriority(PRIO_PROCESS, tid, nice + 1);
}

void RaiseCurrentThreadPriority() { ::setpriority(PRIO_PROCESS, CurrentThreadId(), -10); }

}  // namespace sonorith
