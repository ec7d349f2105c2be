#pragma once
// How much the update service accepts from the release site and for how long it waits. A site
// that sends too much, or too slowly, costs a failed request and no more: every transfer has a
// body cap and a deadline on the whole exchange, so that a hostile or broken site can neither
// fill the host's memory nor keep the worker that runs the transfer alive for long.

#include <cstdint>

namespace vantor::update {

// A manifest is a few hundred bytes; a megabyte leaves room for any notes a release may carry.
inline constexpr uint64_t kManifestMaxBytes = 1024 * 1024;
// The updater is a few megabytes; anything far larger is not ours.
inline constexpr uint64_t kUpdaterMaxBytes = 64 * 1024 * 1024;

// The deadlines of the whole exchange, connecting included. Tests shorten them.
struct TransferDeadlines {
    // The manifest and the updater's signature: the four 2-second phases of the request API
    // these were first made for, added up.
    int textMilliseconds = 2000 + 2000 + 2000 + 2000;
    // The updater download, besides its stall rule: two minutes carry 64 MiB at about
    // 4.5 Mbit/s, and no worker waits on a slower site beyond that.
    int updaterMilliseconds = 120 * 1000;
};

} // namespace vantor::update
