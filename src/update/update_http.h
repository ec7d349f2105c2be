#pragma once
// The update service's two HTTP operations, synchronous on the caller's thread (the editor's,
// on the user's request).
//
// Time-outs. The request API these were first made for has four per request (resolution,
// connection, sending, receiving); libcurl has a connection limit (resolution and TLS handshake
// included) and a limit on the whole exchange, plus a stall rule:
// - text (the manifest), 2 s each: CURLOPT_CONNECTTIMEOUT_MS 4000 (resolution + connection),
//   CURLOPT_TIMEOUT_MS 8000 (all four added up), the same worst case per request;
// - download (the updater), 4/4/10/10 s: CURLOPT_CONNECTTIMEOUT_MS 8000, and instead of a cap
//   on the whole transfer, which would cut a large file on a slow line, CURLOPT_LOW_SPEED_LIMIT
//   1 byte/s for CURLOPT_LOW_SPEED_TIME 10 s: a transfer that stops for 10 s gives up, as the
//   receive time-out of each read would.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::update {

inline constexpr const char* kUpdateUserAgent = "VantorAudioSuite/1.0";

inline constexpr int kTextConnectTimeoutMilliseconds = 2000 + 2000;
inline constexpr int kTextTotalTimeoutMilliseconds = 2000 + 2000 + 2000 + 2000;
inline constexpr int kDownloadConnectTimeoutMilliseconds = 4000 + 4000;
inline constexpr int kDownloadStallTimeoutSeconds = 10;

// A download of this size or less is no updater.
inline constexpr uint64_t kMinimumDownloadBytes = 1024;

// Whether an address splits into an http or https scheme, a host of 1 to 255 characters, an
// optional port and a path with query of at most 1023 characters. Requests to other addresses
// are not made.
bool isUsableAddress(std::string_view address);

// GET with caches told not to answer (Cache-Control and Pragma: no-cache). True for status 200
// with a non-empty body, which is then in `output`.
bool httpGetText(std::string_view address, std::string& output, std::string_view testCaFile = {});

// GET into the file at `targetPath` (created or truncated once status 200 arrived). True when
// the transfer completed and more than 1024 bytes were written; a shorter or broken body still
// leaves what arrived.
bool httpDownloadFile(std::string_view address, const std::string& targetPath,
                      std::string_view testCaFile = {});

// A small file (a detached signature) into memory with the download's time-outs; true for a
// complete 200 answer.
bool httpDownloadBytes(std::string_view address, std::string& output,
                       std::string_view testCaFile = {});

} // namespace vantor::update
