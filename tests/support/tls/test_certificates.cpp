#include "tls/test_certificates.h"

#include <cstdlib>
#include <unistd.h>

namespace vantor::test {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

// The recipe is make_test_certificates.sh's, which the Windows tests run under Wine use too.
bool makeTestCertificates(const std::filesystem::path& folder, TestCertificates& made) {
    const std::string openssl = VANTOR_TEST_OPENSSL;
    if (openssl.empty() || ::access(openssl.c_str(), X_OK) != 0) {
        return false;
    }
    const std::string command =
        "sh " + quoted(VANTOR_TEST_CERTIFICATE_SCRIPT) + " " + quoted(openssl) + " " +
        quoted(folder.string()) +
        " loopback=IP:127.0.0.1 elsewhere=DNS:relay.invalid >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    made.caFile = (folder / "ca.pem").string();
    made.serverCertificate = (folder / "loopback.pem").string();
    made.serverKey = (folder / "loopback.key").string();
    made.otherNameCertificate = (folder / "elsewhere.pem").string();
    made.otherNameKey = (folder / "elsewhere.key").string();
    return true;
}

} // namespace vantor::test
