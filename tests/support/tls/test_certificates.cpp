#include "tls/test_certificates.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace vantor::test {

namespace {

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

bool makeServerCertificate(const std::string& openssl, const std::filesystem::path& folder,
                           const std::string& name, const std::string& altName) {
    const auto key = folder / (name + ".key");
    const auto request = folder / (name + ".csr");
    const auto extensions = folder / (name + ".ext");
    std::ofstream(extensions) << "subjectAltName=" << altName
                              << "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
                                 "extendedKeyUsage=serverAuth\n";
    return run(openssl + " req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
               quoted(key) + " -out " + quoted(request) + " -subj /CN=" + name) &&
           run(openssl + " x509 -req -in " + quoted(request) + " -CA " + quoted(folder / "ca.pem") +
               " -CAkey " + quoted(folder / "ca.key") + " -CAcreateserial -days 2 -out " +
               quoted(folder / (name + ".pem")) + " -extfile " + quoted(extensions));
}

} // namespace

bool makeTestCertificates(const std::filesystem::path& folder, TestCertificates& made) {
    const std::string openssl = VANTOR_TEST_OPENSSL;
    if (openssl.empty() || ::access(openssl.c_str(), X_OK) != 0) {
        return false;
    }
    std::filesystem::create_directories(folder);
    if (!run(openssl + " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes" +
             " -keyout " + quoted(folder / "ca.key") + " -out " + quoted(folder / "ca.pem") +
             " -days 2 -subj '/CN=Vantor Test CA'" +
             " -addext 'basicConstraints=critical,CA:TRUE'" +
             " -addext 'keyUsage=critical,keyCertSign,cRLSign'") ||
        !makeServerCertificate(openssl, folder, "loopback", "IP:127.0.0.1") ||
        !makeServerCertificate(openssl, folder, "elsewhere", "DNS:relay.invalid")) {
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
