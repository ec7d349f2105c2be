#include "platform/signature_check.h"

#include <array>
#include <cstring>
#include <windows.h>
// After windows.h, whose types it builds on.
#include <bcrypt.h>

namespace vantor::platform {

namespace {

constexpr std::size_t kCoordinateBytes = 32;
constexpr std::size_t kDigestBytes = 32;

bool succeeded(NTSTATUS status) {
    return status >= 0;
}

// Each handle closed with its own call, whatever path leaves the check.
class AlgorithmProvider {
public:
    explicit AlgorithmProvider(const wchar_t* algorithm) {
        if (!succeeded(::BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, 0))) {
            handle = nullptr;
        }
    }
    ~AlgorithmProvider() {
        if (handle != nullptr) {
            ::BCryptCloseAlgorithmProvider(handle, 0);
        }
    }
    AlgorithmProvider(const AlgorithmProvider&) = delete;
    AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle; }

private:
    BCRYPT_ALG_HANDLE handle = nullptr;
};

class PublicKey {
public:
    ~PublicKey() {
        if (handle != nullptr) {
            ::BCryptDestroyKey(handle);
        }
    }
    PublicKey() = default;
    PublicKey(const PublicKey&) = delete;
    PublicKey& operator=(const PublicKey&) = delete;
    BCRYPT_KEY_HANDLE* out() { return &handle; }
    BCRYPT_KEY_HANDLE get() const { return handle; }

private:
    BCRYPT_KEY_HANDLE handle = nullptr;
};

// The uncompressed point (0x04, X, Y) as CNG's public blob: its header, then X and Y as they are.
std::array<unsigned char, sizeof(BCRYPT_ECCKEY_BLOB) + 2 * kCoordinateBytes>
publicBlobOf(std::string_view point) {
    std::array<unsigned char, sizeof(BCRYPT_ECCKEY_BLOB) + 2 * kCoordinateBytes> blob{};
    BCRYPT_ECCKEY_BLOB header{};
    header.dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    header.cbKey = kCoordinateBytes;
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, point.data() + 1, 2 * kCoordinateBytes);
    return blob;
}

// SHA-256 through a hash object rather than BCryptHash, which Windows has only from 10 on: a
// DLL that imports it would not load at all on an older system.
bool sha256(std::string_view message, std::array<unsigned char, kDigestBytes>& digest) {
    const AlgorithmProvider algorithm(BCRYPT_SHA256_ALGORITHM);
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (algorithm.get() == nullptr ||
        !succeeded(::BCryptCreateHash(algorithm.get(), &hash, nullptr, 0, nullptr, 0, 0))) {
        return false;
    }
    bool ok = true;
    // The hash takes its input in pieces of at most a ULONG's range.
    constexpr std::size_t kPieceBytes = 1u << 30;
    for (std::size_t at = 0; ok && at < message.size(); at += kPieceBytes) {
        const std::string_view piece = message.substr(at, kPieceBytes);
        ok = succeeded(::BCryptHashData(hash,
                                        reinterpret_cast<PUCHAR>(const_cast<char*>(piece.data())),
                                        static_cast<ULONG>(piece.size()), 0));
    }
    ok = ok && succeeded(::BCryptFinishHash(hash, digest.data(), kDigestBytes, 0));
    ::BCryptDestroyHash(hash);
    return ok;
}

} // namespace

bool verifyP256Signature(std::string_view message, std::string_view signature,
                         std::string_view publicKey) noexcept {
    if (!isP256PublicKeyForm(publicKey) || !isP256SignatureForm(signature)) {
        return false;
    }
    std::array<unsigned char, kDigestBytes> digest{};
    if (!sha256(message, digest)) {
        return false;
    }
    const AlgorithmProvider ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    if (ecdsa.get() == nullptr) {
        return false;
    }
    auto blob = publicBlobOf(publicKey);
    PublicKey key;
    if (!succeeded(::BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, key.out(),
                                         blob.data(), static_cast<ULONG>(blob.size()), 0))) {
        return false;
    }
    // CNG takes the signature as it travels: r then s, 32 big-endian bytes each.
    std::array<unsigned char, kP256SignatureBytes> raw{};
    std::memcpy(raw.data(), signature.data(), raw.size());
    return ::BCryptVerifySignature(key.get(), nullptr, digest.data(), kDigestBytes, raw.data(),
                                   static_cast<ULONG>(raw.size()), 0) == 0;
}

} // namespace vantor::platform
