#pragma once
// One synchronous HTTP or HTTPS POST that needs nothing back but the fact of an answer.
// Blocks the calling thread for at most the given time-outs, so callers run it on a thread of
// its own (the diagnostic ping), never on the editor's or the audio thread.
//
// HTTPS always verifies the server's certificate chain and host name against the system's
// certificate store. Redirects are not followed. Proxies come from the usual environment
// variables (http_proxy, https_proxy, no_proxy), the system default on Linux, except for
// loopback destinations (127.0.0.0/8, ::1, localhost), which are always reached directly: what
// is meant for this machine never leaves it through a proxy.
//
// Every entry is noexcept and answers a failure for anything that goes wrong inside, an
// allocation that fails included.
//
// Linux: libcurl's easy interface, without signals (safe inside a host's process).
// Windows: WinHTTP, synchronous. Other destinations take the system's automatic proxy (the
// default configuration before Windows 8.1). Every blocking step (connecting, sending, waiting
// for the headers, each read) is bounded by what is left of the deadline and the stall limit,
// which our own code checks between reads, with the caps (platform/shared/net/transfer_watch.h).
// WinHTTP adds a Connection header of its own. testCaFile plays no part: HTTPS trusts the
// current user's certificate stores, where a test puts its authority.

#include <cstdint>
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

// One synchronous GET (the update manifest, the updater download). Same rules as the post:
// verification always on, no redirects, proxies as above. The update service runs it on a
// worker thread of its own, bounded by the time-outs and the body cap it passes.
struct HttpGet {
    std::string url;
    std::string userAgent;
    std::string headers; // extra request lines, each ending in CR LF
    // Name resolution, connection and TLS handshake together.
    int connectTimeoutMilliseconds = 0;
    // The whole exchange, connecting included; 0 leaves it unlimited (then set the stall limit).
    int totalTimeoutMilliseconds = 0;
    // Gives up when not a single byte arrives for this many seconds; 0 turns the rule off.
    int stallTimeoutSeconds = 0;
    // The largest body accepted. An answer that announces more fails before its body; one that
    // sends more is cut off there and fails. 0 accepts any size.
    uint64_t maxBodyBytes = 0;
    std::string testCaFile; // tests only, as for the post
};

// The body of an answer with status 200, transferred completely. False for any other status or
// a request that could not be made, sent or answered in time; `body` is then unspecified.
bool getHttp(const HttpGet& request, std::string& body) noexcept;

struct HttpDownload {
    bool opened = false;   // a 200 answer arrived and the file was created
    bool complete = false; // ... and the transfer ended without an error
    uint64_t bytesWritten = 0;
};

// Writes the body of a 200 answer to a new file at `path`, created only once the status is
// known, readable, writable and runnable by its owner alone. Anything already under the name (a
// file, a symbolic link) fails the download and is left untouched; a transfer that breaks off
// leaves what arrived.
HttpDownload downloadHttp(const HttpGet& request, const std::string& path) noexcept;

} // namespace vantor::platform
