#include "platform/shared/net/loopback_host.h"

namespace vantor::platform {

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowered(text[i]) != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

// Four decimal parts of 0..255, the first 127.
bool isLoopbackIpv4(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t end = host.find('.', start);
        const std::string_view part = host.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != part.npos) {
            return false;
        }
        int value = 0;
        for (const char digit : part) {
            value = value * 10 + (digit - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return parts == 4;
}

} // namespace

bool isLoopbackHost(std::string_view host) noexcept {
    if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1); // the fully qualified form of the same name
    }
    constexpr std::string_view kLocalhost = "localhost";
    constexpr std::string_view kBelowLocalhost = ".localhost";
    if (equalsIgnoringCase(host, kLocalhost) ||
        (host.size() > kBelowLocalhost.size() &&
         equalsIgnoringCase(host.substr(host.size() - kBelowLocalhost.size()), kBelowLocalhost))) {
        return true;
    }
    return host == "[::1]" || host == "::1" || isLoopbackIpv4(host);
}

} // namespace vantor::platform
