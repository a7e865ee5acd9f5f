#pragma once
// Background threads of the word lists (list filling, automatic play) run one
// step below normal priority so the window stays responsive.
namespace sonorith {

// Lowers the calling thread's priority by one nice step. Failing is harmless.
void LowerCurrentThreadPriority();

}  // namespace sonorith
