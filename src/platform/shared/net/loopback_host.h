#pragma once
// Whether a request's host is this machine's loopback: 127.0.0.0/8, ::1 (bracketed, as it stands
// in an address) or the name localhost and the names below it. Requests to these never go
// through a proxy: a proxy taken from the environment is another machine, and what is sent to
// the loopback (the developer dashboard's report, the machine id with it) is meant to stay on
// this one. Pure text rule, no name lookup; any thread.

#include <string_view>

namespace vantor::platform {

bool isLoopbackHost(std::string_view host) noexcept;

} // namespace vantor::platform
