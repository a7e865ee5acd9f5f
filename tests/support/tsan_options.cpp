// Linked into every test program of the ThreadSanitizer build: a race fails the test
// at once, and the suppressions (third-party code only) apply however the program is run.
extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1:second_deadlock_stack=1:suppressions=" SONORITH_TSAN_SUPPRESSIONS;
}
