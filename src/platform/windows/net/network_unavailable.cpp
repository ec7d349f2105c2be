// The Windows build has no network client yet (the WinHTTP form is still to come) and no
// signature check (its CNG form is still to come): every request fails as a request
// that could not be made, and no signature is ever valid, so no updater is ever started. The
// update check then reports the release site unreachable; the diagnostic ping is not sent.

#include "platform/http_client.h"
#include "platform/signature_check.h"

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

bool verifyP256Signature(std::string_view, std::string_view, std::string_view) noexcept {
    return false;
}

} // namespace vantor::platform
