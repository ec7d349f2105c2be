#include "case_names.h"
#include "diagnostics/post_address.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

struct AddressCase {
    const char* name;
    std::string address;
    std::string expectedUrl; // empty: the address does not split
};

void PrintTo(const AddressCase& row, std::ostream* out) {
    *out << row.name;
}

class PostAddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PostAddressTable, KeepsSchemeHostAndPortAndReplacesThePath) {
    const auto endpoint = splitPostAddress(GetParam().address);
    if (GetParam().expectedUrl.empty()) {
        EXPECT_FALSE(endpoint.has_value());
        return;
    }
    ASSERT_TRUE(endpoint.has_value());
    EXPECT_EQ(endpointUrl(*endpoint, "/v1/feedback"), GetParam().expectedUrl);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PostAddressTable,
    ::testing::Values(
        AddressCase{"PlainHttp", "http://relay.example", "http://relay.example:80/v1/feedback"},
        AddressCase{"HttpsDefaultPort", "https://relay.example/",
                    "https://relay.example:443/v1/feedback"},
        AddressCase{"OwnPathQueryAndFragmentDropped",
                    "https://relay.example:8443/hooks/in?key=1#top",
                    "https://relay.example:8443/v1/feedback"},
        AddressCase{"SchemeInCapitals", "HTTP://127.0.0.1:7865",
                    "http://127.0.0.1:7865/v1/feedback"},
        AddressCase{"UserInfoNeverSent", "https://ann:secret@relay.example/x",
                    "https://relay.example:443/v1/feedback"},
        AddressCase{"BracketedIpv6", "http://[::1]:8080/p", "http://[::1]:8080/v1/feedback"},
        AddressCase{"BracketedIpv6NoPort", "http://[::1]", "http://[::1]:80/v1/feedback"},
        AddressCase{"OtherScheme", "ftp://relay.example", ""},
        AddressCase{"NoScheme", "relay.example:80", ""}, AddressCase{"EmptyHost", "http:///v1", ""},
        AddressCase{"PortZero", "http://relay.example:0", ""},
        AddressCase{"PortTooLarge", "http://relay.example:65536", ""},
        AddressCase{"PortNotNumber", "http://relay.example:http", ""},
        AddressCase{"BlankInHost", "http://relay example", ""},
        AddressCase{"HostTooLong", "http://" + std::string(256, 'a'), ""},
        AddressCase{"HostAtLimit", "http://" + std::string(255, 'a'),
                    "http://" + std::string(255, 'a') + ":80/v1/feedback"},
        AddressCase{"PathTooLong", "http://relay.example/" + std::string(1023, 'p'), ""},
        AddressCase{"PathAtLimit", "http://relay.example/" + std::string(1022, 'p'),
                    "http://relay.example:80/v1/feedback"}),
    test::CaseName());

} // namespace
} // namespace vantor::diagnostics
