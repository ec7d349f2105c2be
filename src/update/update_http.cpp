#include "update/update_http.h"

#include "platform/http_client.h"

namespace vantor::update {

namespace {

constexpr std::size_t kMaxHostCharacters = 255;
constexpr std::size_t kMaxPathCharacters = 1023;

platform::HttpGet baseRequest(std::string_view address, const UpdateSources& sources) {
    platform::HttpGet request;
    request.url = std::string(address);
    request.userAgent = kUpdateUserAgent;
    request.testCaFile = sources.testCaFile;
    return request;
}

platform::HttpGet downloadRequest(std::string_view address, const UpdateSources& sources) {
    platform::HttpGet request = baseRequest(address, sources);
    request.connectTimeoutMilliseconds = kDownloadConnectTimeoutMilliseconds;
    request.stallTimeoutSeconds = kDownloadStallTimeoutSeconds;
    return request;
}

} // namespace

bool isUsableAddress(std::string_view address) {
    std::string_view rest;
    if (address.substr(0, 8) == "https://") {
        rest = address.substr(8);
    } else if (address.substr(0, 7) == "http://") {
        rest = address.substr(7);
    } else {
        return false;
    }
    const std::size_t pathStart = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, pathStart);
    const std::string_view path =
        pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    // A colon inside an IPv6 literal's brackets is no port separator.
    std::size_t colon = authority.rfind(':');
    const std::size_t bracket = authority.rfind(']');
    if (bracket != std::string_view::npos && colon != std::string_view::npos && colon < bracket) {
        colon = std::string_view::npos;
    }
    const std::string_view host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos) {
            return false;
        }
    }
    return !host.empty() && host.size() <= kMaxHostCharacters && path.size() <= kMaxPathCharacters;
}

bool httpGetText(std::string_view address, std::string& output, const UpdateSources& sources) {
    output.clear();
    if (!isUsableAddress(address)) {
        return false;
    }
    platform::HttpGet request = baseRequest(address, sources);
    request.headers = "Cache-Control: no-cache\r\nPragma: no-cache\r\n";
    request.connectTimeoutMilliseconds = kTextConnectTimeoutMilliseconds;
    request.totalTimeoutMilliseconds = sources.deadlines.textMilliseconds;
    request.maxBodyBytes = kManifestMaxBytes;
    std::string body;
    if (!platform::getHttp(request, body) || body.empty()) {
        return false;
    }
    output = std::move(body);
    return true;
}

bool httpDownloadFile(std::string_view address, const std::string& targetPath,
                      const UpdateSources& sources) {
    if (!isUsableAddress(address)) {
        return false;
    }
    platform::HttpGet request = downloadRequest(address, sources);
    request.totalTimeoutMilliseconds = sources.deadlines.updaterMilliseconds;
    request.maxBodyBytes = kUpdaterMaxBytes;
    const platform::HttpDownload download = platform::downloadHttp(request, targetPath);
    return download.complete && download.bytesWritten > kMinimumDownloadBytes;
}

bool httpDownloadBytes(std::string_view address, std::string& output, uint64_t maxBytes,
                       const UpdateSources& sources) {
    output.clear();
    if (!isUsableAddress(address) || maxBytes == 0) {
        return false;
    }
    platform::HttpGet request = downloadRequest(address, sources);
    request.totalTimeoutMilliseconds = sources.deadlines.textMilliseconds;
    request.maxBodyBytes = maxBytes;
    return platform::getHttp(request, output);
}

} // namespace vantor::update
