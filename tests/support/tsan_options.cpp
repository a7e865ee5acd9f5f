// Linked into every test program of the ThreadSanitizer build: a race fails the test
// at once, and the options and suppressions apply however the program is run.
// Libraries that are not built with ThreadSanitizer (Qt, PulseAudio, GLib) synchronise
// in ways it cannot see, so what their own code touches is not checked
// (ignore_noninstrumented_modules); the suppressions name the rest of that noise.
extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:"
         "suppressions=" SONORITH_TSAN_SUPPRESSIONS;
}
