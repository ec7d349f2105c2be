#pragma once
// Checks a detached Ed25519 signature (RFC 8032, pure form: the signature covers the message
// bytes themselves). The public key is the raw 32-byte form; the signature the raw 64 bytes.
// Any thread; never throws.
//
// Linux: OpenSSL's EVP_DigestVerify with an Ed25519 key.

#include <cstddef>
#include <string_view>

namespace vantor::platform {

inline constexpr std::size_t kEd25519PublicKeyBytes = 32;
inline constexpr std::size_t kEd25519SignatureBytes = 64;

// True only when `signature` is a valid signature of `message` by `publicKey`; a key or
// signature of the wrong size is false.
bool verifyEd25519(std::string_view message, std::string_view signature,
                   std::string_view publicKey) noexcept;

} // namespace vantor::platform
