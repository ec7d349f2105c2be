#include "case_names.h"
#include "update/update_http.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor::update {
namespace {

struct AddressCase {
    const char* name;
    std::string address;
    bool usable;
};

class AddressRule : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressRule, SplitsIntoSchemeHostPortAndPath) {
    EXPECT_EQ(isUsableAddress(GetParam().address), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressRule,
    ::testing::Values(
        AddressCase{"Https", "https://r.example/suite/version_manifest.json?t=1", true},
        AddressCase{"HttpWithPort", "http://127.0.0.1:8080/x", true},
        AddressCase{"HostOnly", "https://r.example", true},
        AddressCase{"Ipv6Literal", "https://[::1]/x", true},
        AddressCase{"Ipv6LiteralWithPort", "https://[::1]:8443/x", true},
        AddressCase{"OtherScheme", "ftp://r.example/x", false},
        AddressCase{"FileScheme", "file:///etc/passwd", false},
        AddressCase{"NoHost", "https:///x", false},
        AddressCase{"BadPort", "https://r.example:80a/x", false},
        AddressCase{"EmptyPort", "https://r.example:/x", false},
        AddressCase{"LongestHost", "https://" + std::string(255, 'h') + "/x", true},
        AddressCase{"HostTooLong", "https://" + std::string(256, 'h') + "/x", false},
        AddressCase{"LongestPath", "https://r.example/" + std::string(1022, 'p'), true},
        AddressCase{"PathTooLong", "https://r.example/" + std::string(1023, 'p'), false}),
    test::CaseName{});

} // namespace
} // namespace vantor::update
