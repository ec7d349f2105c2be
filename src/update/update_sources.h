#pragma once
// Where the update service looks: the suite's release site, its web pages, the key that every
// updater must be signed with, and the fixed folders where an installed updater may lie. A
// release build takes them from the build settings (releaseUpdateSources); tests point them at
// servers and folders of their own.

#include "update/transfer_limits.h"

#include <string>
#include <string_view>

namespace vantor::update {

struct UpdateSources {
    // The release root: the default manifest is releaseRoot + "/version_manifest.json" and the
    // default updater releaseRoot + "/precompiled/VantorUpdater".
    std::string releaseRoot;
    std::string portalPage;     // the release portal, opened by RELEASE PORTAL
    std::string repositoryPage; // opened when no updater can be found, fetched or trusted
    // The suite's ECDSA P-256 public key, the uncompressed point (65 raw bytes,
    // platform/signature_check.h). Empty: no updater is ever trusted, or fetched.
    std::string updaterPublicKey;
    // System-wide places of an installed updater.
    std::string systemVstFolder = "/usr/lib/vst";
    std::string systemVst3Folder = "/usr/lib/vst3";
    // Tests only: the PEM file of the one authority trusted for HTTPS instead of the system's
    // store. Verification stays on either way.
    std::string testCaFile;
    TransferDeadlines deadlines;
};

// The build's settings (VANTOR_RELEASE_ROOT, VANTOR_RELEASE_PORTAL, VANTOR_RELEASE_REPOSITORY,
// VANTOR_UPDATER_PUBLIC_KEY).
UpdateSources releaseUpdateSources();

std::string defaultManifestAddress(const UpdateSources& sources);
std::string defaultUpdaterAddress(const UpdateSources& sources);

// The path an updater address ends in, below a release base.
inline constexpr const char* kUpdaterDownloadPath = "/precompiled/VantorUpdater";
inline constexpr const char* kManifestPath = "/version_manifest.json";
// The detached signature beside an updater, as a file and as an address.
inline constexpr const char* kSignatureSuffix = ".sig";

// 130 hexadecimal digits as the 65 raw bytes of a public key; empty for anything else.
std::string decodeHexKey(std::string_view hex);

} // namespace vantor::update
