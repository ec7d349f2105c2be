#pragma once
// One synchronous HTTP or HTTPS POST that needs nothing back but the fact of an answer.
// Blocks the calling thread for at most the given time-outs, so callers run it on a thread of
// its own (the diagnostic ping), never on the editor's or the audio thread.
//
// HTTPS always verifies the server's certificate chain and host name against the system's
// certificate store. Redirects are not followed. Proxies come from the usual environment
// variables (http_proxy, https_proxy, no_proxy), the system default on Linux.
//
// Linux: libcurl's easy interface, without signals (safe inside a host's process).

#include <string>
#include <string_view>

namespace vantor::platform {

struct HttpPost {
    std::string url; // "http://host:port/path" or "https://..."
    std::string userAgent;
    // Extra request lines, each ending in CR LF ("Name: value\r\n..."). The client adds only
    // what HTTP itself needs: Host, Content-Length and the user agent.
    std::string headers;
    std::string_view body;
    // Name resolution, connection and TLS handshake together.
    int connectTimeoutMilliseconds = 0;
    // The whole exchange, connecting included.
    int totalTimeoutMilliseconds = 0;
    // Tests only: trust exactly the certificate authorities in this PEM file instead of the
    // system's store. Verification itself stays on.
    std::string testCaFile;
};

// True when the server answered with any status; false when the request could not be made,
// sent or answered in time. Never throws.
bool postHttp(const HttpPost& request) noexcept;

} // namespace vantor::platform
