#pragma once
// The update service's HTTP operations. Each blocks its caller for at most its deadline, so they
// run on the update service's worker threads, never on the editor's.
//
// Time-outs. The request API these were first made for has four per request (resolution,
// connection, sending, receiving); libcurl has a connection limit (resolution and TLS handshake
// included) and a limit on the whole exchange, plus a stall rule:
// - text (the manifest, the signature), 2 s each: CURLOPT_CONNECTTIMEOUT_MS 4000 (resolution +
//   connection), and the whole exchange within sources.deadlines.textMilliseconds (8000, all
//   four added up), the same worst case per request;
// - download (the updater), 4/4/10/10 s: CURLOPT_CONNECTTIMEOUT_MS 8000, CURLOPT_LOW_SPEED_LIMIT
//   1 byte/s for CURLOPT_LOW_SPEED_TIME 10 s (a transfer that stops for 10 s gives up, as the
//   receive time-out of each read would), and the whole exchange within
//   sources.deadlines.updaterMilliseconds, since a site that drips a byte now and then never
//   stalls.
// Caps (transfer_limits.h): a body above its cap, announced or arriving, fails the request.

#include "update/update_sources.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::update {

inline constexpr const char* kUpdateUserAgent = "VantorAudioSuite/1.0";

inline constexpr int kTextConnectTimeoutMilliseconds = 2000 + 2000;
inline constexpr int kDownloadConnectTimeoutMilliseconds = 4000 + 4000;
inline constexpr int kDownloadStallTimeoutSeconds = 10;

// A download of this size or less is no updater.
inline constexpr uint64_t kMinimumDownloadBytes = 1024;

// Whether an address splits into an http or https scheme, a host of 1 to 255 characters, an
// optional port and a path with query of at most 1023 characters. Requests to other addresses
// are not made.
bool isUsableAddress(std::string_view address);

// The manifest: GET with caches told not to answer (Cache-Control and Pragma: no-cache), at most
// kManifestMaxBytes. True for status 200 with a non-empty body, which is then in `output`.
bool httpGetText(std::string_view address, std::string& output, const UpdateSources& sources);

// The updater: GET into the file at `targetPath` (created or truncated once status 200 arrived),
// at most kUpdaterMaxBytes. True when the transfer completed and more than 1024 bytes were
// written; a shorter, broken or oversized body still leaves what arrived.
bool httpDownloadFile(std::string_view address, const std::string& targetPath,
                      const UpdateSources& sources);

// A small file of at most `maxBytes` (a detached signature, whose size is fixed) into memory,
// with the text deadline; true for a complete 200 answer.
bool httpDownloadBytes(std::string_view address, std::string& output, uint64_t maxBytes,
                       const UpdateSources& sources);

} // namespace vantor::update
