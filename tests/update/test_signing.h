#pragma once
// An ECDSA P-256 key pair made for one test run with the openssl command, standing in for the
// suite's release key, and detached signatures made with it the way a release is signed (the
// README's commands; scripts/sign-updater.sh writes the raw r || s form).

#include <filesystem>
#include <string>

namespace vantor::test {

struct SigningKey {
    std::string privateKeyFile;
    std::string publicKey; // the uncompressed point, 65 raw bytes, as the update sources take it
};

// False when openssl is missing or fails.
bool makeSigningKey(const std::filesystem::path& folder, SigningKey& made);

// Signs `file` into `signatureFile` (64 raw bytes) with the release signing script.
bool signFile(const SigningKey& key, const std::filesystem::path& file,
              const std::filesystem::path& signatureFile);

} // namespace vantor::test
