/*
 * Takes an address apart from the outside in: scheme, end of the authority, user information, then
 * port. Each step narrows the view that the next one reads, so the order matters, and a part that
 * breaks a rule makes the whole address unusable. endpointUrl() joins the parts again with a path
 * of the caller's choice.
 */
#include "diagnostics/post_address.h"

namespace vantor::diagnostics {

namespace {

constexpr std::size_t kLongestHost = 255;
constexpr std::size_t kLongestPath = 1023;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kLargestPort = 65535;

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Host characters that could end or change the request line are refused outright.
bool plainHost(std::string_view host) {
    for (const char c : host) {
        const auto code = static_cast<unsigned char>(c);
        if (code <= 0x20 || code >= 0x7F || c == '\\' || c == '@') {
            return false;
        }
    }
    return true;
}

std::optional<int> parsePort(std::string_view digits) {
    // Five digits keep the value at 99999 or less, so the sum cannot overflow. Leading zeros count
    // too: "000080" is refused.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    int port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > kLargestPort) {
        return std::nullopt;
    }
    return port;
}

} // namespace

std::optional<PostEndpoint> splitPostAddress(std::string_view address) {
    PostEndpoint endpoint;
    if (startsWithNoCase(address, "https://")) {
        endpoint.secure = true;
        address.remove_prefix(8);
    } else if (startsWithNoCase(address, "http://")) {
        address.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    // Cutting the path off first keeps an '@' or ':' inside it from being taken for user
    // information or a port.
    const std::size_t authorityEnd = address.find_first_of("/?#");
    std::string_view authority = address.substr(0, authorityEnd);
    const std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view() : address.substr(authorityEnd);
    if (path.size() > kLongestPath) {
        return std::nullopt;
    }
    // The last '@' decides, so "a@b@host" leaves "host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1); // user name and password are never sent
    }
    // A port follows the last colon, unless that colon lies inside a bracketed IPv6 address.
    const std::size_t colon = authority.rfind(':');
    const std::size_t bracket = authority.rfind(']');
    std::string_view host = authority;
    endpoint.port = endpoint.secure ? kHttpsPort : kHttpPort;
    // In "[::1]" the last colon lies before the bracket and the default port stays; in
    // "[::1]:8080" it lies after it and gives 8080. A colon with nothing behind it is refused by
    // parsePort().
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        const std::optional<int> port = parsePort(authority.substr(colon + 1));
        if (!port) {
            return std::nullopt;
        }
        endpoint.port = *port;
        host = authority.substr(0, colon);
    }
    // Tested after the port is cut off, so the length limit covers the host alone, brackets
    // included.
    if (host.empty() || host.size() > kLongestHost || !plainHost(host)) {
        return std::nullopt;
    }
    endpoint.host = std::string(host);
    return endpoint;
}

std::string endpointUrl(const PostEndpoint& endpoint, std::string_view path) {
    std::string url = endpoint.secure ? "https://" : "http://";
    url += endpoint.host;
    url += ':';
    url += std::to_string(endpoint.port);
    url += path;
    return url;
}

} // namespace vantor::diagnostics
