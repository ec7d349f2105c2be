// The Windows build has no network client yet (the WinHTTP form is still to come): every
// request fails as a request that could not be made. The update check then reports the release
// site unreachable; the diagnostic ping is not sent.

#include "platform/http_client.h"

namespace vantor::platform {

bool postHttp(const HttpPost&) noexcept {
    return false;
}

bool getHttp(const HttpGet&, std::string& body) noexcept {
    body.clear();
    return false;
}

HttpDownload downloadHttp(const HttpGet&, const std::string&) noexcept {
    return {};
}

} // namespace vantor::platform
