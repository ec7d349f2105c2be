#pragma once
// Included by exactly one source of each shield test binary. In sanitizer builds the
// sanitizer's own fault handlers would stand between the tests and the shield's handlers;
// these tests are about exactly those handlers, so the sanitizer leaves the fault signals alone.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
           "handle_sigtrap=0:allow_user_segv_handler=1:use_sigaltstack=0";
}
