#pragma once
// A certificate authority and server certificates made for one test run with the openssl
// command, so that HTTPS can be tested against 127.0.0.1 with verification on.

#include <filesystem>
#include <string>

namespace vantor::test {

struct TestCertificates {
    std::string caFile;
    std::string serverCertificate; // for IP 127.0.0.1
    std::string serverKey;
    std::string otherNameCertificate; // signed by the same authority for a different host name
    std::string otherNameKey;
};

// Makes the files in `folder`; false when openssl is missing or fails.
bool makeTestCertificates(const std::filesystem::path& folder, TestCertificates& made);

} // namespace vantor::test
