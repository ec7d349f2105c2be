#pragma once
// An Ed25519 key pair made for one test run with the openssl command, standing in for the
// suite's release key, and detached signatures made with it the way a release is signed:
//   openssl genpkey -algorithm ed25519 -out release.key
//   openssl pkeyutl -sign -inkey release.key -rawin -in VantorUpdater -out VantorUpdater.sig

#include <filesystem>
#include <string>

namespace vantor::testing {

struct SigningKey {
    std::string privateKeyFile;
    std::string publicKey; // the raw 32 bytes, as the update sources take it
};

// False when openssl is missing or fails.
bool makeSigningKey(const std::filesystem::path& folder, SigningKey& made);

// Signs `file` into `signatureFile` (64 raw bytes).
bool signFile(const SigningKey& key, const std::filesystem::path& file,
              const std::filesystem::path& signatureFile);

} // namespace vantor::testing
