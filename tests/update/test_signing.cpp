#include "test_signing.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vantor::test {

namespace {

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

bool makeSigningKey(const std::filesystem::path& folder, SigningKey& made) {
    const std::string openssl = VANTOR_TEST_OPENSSL;
    if (openssl.empty() || ::access(openssl.c_str(), X_OK) != 0) {
        return false;
    }
    std::filesystem::create_directories(folder);
    const auto key = folder / "release.key";
    const auto publicDer = folder / "release.pub.der";
    if (!run(openssl + " genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " +
             shellQuoted(key)) ||
        !run(openssl + " pkey -in " + shellQuoted(key) + " -pubout -outform DER -out " +
             shellQuoted(publicDer))) {
        return false;
    }
    // The DER form of a P-256 key is a fixed 26-byte header followed by the uncompressed point.
    const std::string der = readFile(publicDer);
    constexpr std::size_t kPointBytes = 65;
    if (der.size() < kPointBytes) {
        return false;
    }
    made.privateKeyFile = key.string();
    made.publicKey.assign(der.end() - static_cast<std::ptrdiff_t>(kPointBytes), der.end());
    return true;
}

bool signFile(const SigningKey& key, const std::filesystem::path& file,
              const std::filesystem::path& signatureFile) {
    return run(std::string("'") + VANTOR_SIGN_SCRIPT + "' " + shellQuoted(key.privateKeyFile) +
               " " + shellQuoted(file) + " " + shellQuoted(signatureFile));
}

} // namespace vantor::test
