#pragma once
// Sending the diagnostic ping: one POST per destination from a detached worker thread that
// owns its request. Nothing about the outcome is reported to anyone; the report's message was
// chosen from the cooldown and the settings before the worker started.
//
// Destinations: the configured relay at "/v1/feedback" when the cooldown allowed it; and, in
// developer mode, whatever the cooldown said, the maker's dashboard on this machine.
//
// Time-outs: the request API used elsewhere has four (3 s resolution, 3 s connection, 4 s
// sending, 4 s receiving). libcurl has two, so they add up: 6 s to resolve and connect
// (CURLOPT_CONNECTTIMEOUT_MS, TLS handshake included) and 14 s for the whole exchange
// (CURLOPT_TIMEOUT_MS), the same worst case per post.

#include "diagnostics/ping_request.h"

#include <string_view>

namespace vantor::diagnostics {

inline constexpr std::string_view kRelayPath = "/v1/feedback";
inline constexpr std::string_view kDashboardAddress = "http://127.0.0.1:7865";
inline constexpr std::string_view kDashboardSubmitPath = "/api/submit";

inline constexpr const char* kPingUserAgent = "VantorAudioSuite/1.0";
inline constexpr const char* kPingHeaders =
    "Content-Type: application/json\r\nX-Vantor-Client: VantorAudioSuite\r\n";
inline constexpr int kPingConnectTimeoutMilliseconds = 3000 + 3000;
inline constexpr int kPingTotalTimeoutMilliseconds = 3000 + 3000 + 4000 + 4000;

// One POST of the request's body to `path` on the host and port of `address`; the address's
// own path is ignored. Nothing happens for an empty or unusable address. Blocks for up to the
// time-outs above. `testCaFile` is for tests only: the PEM file of the only authority trusted
// for HTTPS instead of the system's store.
void postDiagnosticJson(const PingRequest& request, std::string_view address, std::string_view path,
                        std::string_view testCaFile = {});

// The worker's whole job, on the calling thread: the posts the request calls for. Answers how
// many destinations it addressed (0, 1 or 2).
int runPingWorker(const PingRequest& request);

// Hands the request to a new detached thread running runPingWorker and returns at once. When
// no thread can be made the ping is dropped.
void startPing(PingRequest request);

} // namespace vantor::diagnostics
