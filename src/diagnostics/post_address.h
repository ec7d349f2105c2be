#pragma once
// A post address split into the parts a request is made from. The address's own path, query
// and user name are dropped: the ping always names its path itself, so a relay configured as
// "https://relay.example/some/page" still receives its posts at "/v1/feedback".

#include <optional>
#include <string>
#include <string_view>

namespace vantor::diagnostics {

struct PostEndpoint {
    bool secure = false; // https
    std::string host;    // a name, an IPv4 address or a bracketed IPv6 address
    int port = 0;
};

// Accepts "http://" and "https://" addresses (scheme in any case) with a host of at most 255
// characters, an optional port 1..65535 (80 or 443 by default) and a path of at most 1023
// characters; anything else gives nothing.
std::optional<PostEndpoint> splitPostAddress(std::string_view address);

// "scheme://host:port" + path.
std::string endpointUrl(const PostEndpoint& endpoint, std::string_view path);

} // namespace vantor::diagnostics
