#pragma once
// The priorities of the program's own threads, set by each thread for itself (on
// Linux a thread id given to setpriority names that single thread). Failing is
// harmless: the thread simply keeps the priority it has.
namespace sonorith {

// One nice step below the caller's priority: background work (list filling,
// automatic play, segment playback) never competes with the window.
void LowerCurrentThreadPriority();
// Ten nice steps above normal, where the system allows it: the thread that feeds the
// sound card keeps up on a busy machine.
void RaiseCurrentThreadPriority();

}  // namespace sonorith
