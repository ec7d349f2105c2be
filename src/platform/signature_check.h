#pragma once
// Checks a detached ECDSA signature on the NIST P-256 curve over the SHA-256 digest of the
// message: the one scheme that OpenSSL and Windows' own crypto (CNG) both verify, so one signed
// updater serves both systems.
//
// The forms are the ones CNG takes as they are: the public key is the uncompressed point, 65
// bytes (0x04, then X and Y, 32 bytes each, big-endian); the signature is r then s, 32 bytes
// each, big-endian. Anything else (a compressed point, a DER signature, a signature with r or s
// zero or not below the curve's order) is refused before any arithmetic. A signature with the
// larger of the two valid s values is accepted, as both systems' verifiers accept it: for a
// detached signature of a file the second form grants nothing the first does not.
//
// Any thread; never throws. Linux: OpenSSL's EVP_DigestVerify. Windows: CNG (bcrypt.dll), the
// key imported as an ECC public blob and the digest checked with BCryptVerifySignature.

#include <cstddef>
#include <string_view>

namespace vantor::platform {

inline constexpr std::size_t kP256PublicKeyBytes = 65;
inline constexpr std::size_t kP256SignatureBytes = 64;

// True only when `signature` is a valid signature of `message` by `publicKey`.
bool verifyP256Signature(std::string_view message, std::string_view signature,
                         std::string_view publicKey) noexcept;

// The checks of form alone (sizes, the point's prefix, 0 < r, s < n), the same on every system.
bool isP256PublicKeyForm(std::string_view publicKey) noexcept;
bool isP256SignatureForm(std::string_view signature) noexcept;

} // namespace vantor::platform
