// The hostile release site's cases (hostile_site_cases.h) against the HTTPS stand-in site.

#include "case_names.h"
#include "hostile_site_cases.h"
#include "platform/signature_check.h"
#include "update/update_http.h"
#include "update_fixture.h"

namespace vantor::update {
namespace {

class HostileSite : public test::UpdateFixture,
                    public ::testing::WithParamInterface<test::HostileCase> {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
    }
};

TEST_P(HostileSite, TransferFailsWithinItsCapAndDeadline) {
    test::TestHttpServer& site = startSite();
    test::expectFailureWithinCapAndDeadline(
        GetParam(), site.address(), localSources(site.address()), scratch() / "download");
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSite, ::testing::ValuesIn(test::hostileCases()),
                         test::CaseName{});

TEST_F(HostileSite, SignatureIsTakenAtExactlyItsSizeAndNoLonger) {
    const std::size_t size = platform::kP256SignatureBytes;
    writeFile(siteRoot() / "exact.sig", std::string(size, 's'));
    writeFile(siteRoot() / "longer.sig", std::string(size + 1, 's'));
    test::TestHttpServer& site = startSite();
    const UpdateSources sources = localSources(site.address());
    std::string signature;
    EXPECT_TRUE(httpDownloadBytes(site.address("/exact.sig"), signature, size, sources));
    EXPECT_EQ(signature.size(), size);
    EXPECT_FALSE(httpDownloadBytes(site.address("/longer.sig"), signature, size, sources));
}

} // namespace
} // namespace vantor::update
