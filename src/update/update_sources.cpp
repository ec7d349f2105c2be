#include "update/update_sources.h"

#include "platform/signature_check.h"

#include <string_view>

#ifndef VANTOR_RELEASE_ROOT
#error "VANTOR_RELEASE_ROOT comes from the build settings"
#endif

namespace vantor::update {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string decodeHexKey(std::string_view hex) {
    if (hex.size() != 2 * platform::kP256PublicKeyBytes) {
        return {};
    }
    std::string bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = hexValue(hex[at]);
        const int low = hexValue(hex[at + 1]);
        if (high < 0 || low < 0) {
            return {};
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

UpdateSources releaseUpdateSources() {
    UpdateSources sources;
    sources.releaseRoot = VANTOR_RELEASE_ROOT;
    sources.portalPage = VANTOR_RELEASE_PORTAL;
    sources.repositoryPage = VANTOR_RELEASE_REPOSITORY;
    sources.updaterPublicKey = decodeHexKey(VANTOR_UPDATER_PUBLIC_KEY);
    return sources;
}

std::string defaultManifestAddress(const UpdateSources& sources) {
    return sources.releaseRoot + kManifestPath;
}

std::string defaultUpdaterAddress(const UpdateSources& sources) {
    return sources.releaseRoot + kUpdaterDownloadPath;
}

} // namespace vantor::update
