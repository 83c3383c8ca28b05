// The sanitizer build's options, carried by every program it links: a test, the smoke run and
// a game started by hand all stop at the first finding and check for leaks at exit.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:halt_on_error=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Quoted, so that a folder name with a blank or a colon stays one value.
const char* __lsan_default_options() { return "suppressions='" ZM_LSAN_SUPPRESSIONS "'"; }

}
