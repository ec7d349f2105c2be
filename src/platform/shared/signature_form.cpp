// The form rules of signature_check.h, shared by every system's verifier so that a signature
// one system refuses for its form is refused by all.
#include "platform/signature_check.h"

#include <algorithm>
#include <array>

namespace vantor::platform {

namespace {

constexpr std::size_t kScalarBytes = 32;
constexpr unsigned char kUncompressedPoint = 0x04;

// The order n of P-256's base point, big-endian.
constexpr std::array<unsigned char, kScalarBytes> kCurveOrder = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xBC, 0xE6, 0xFA, 0xAD, 0xA7, 0x17, 0x9E, 0x84, 0xF3, 0xB9, 0xCA, 0xC2, 0xFC, 0x63, 0x25, 0x51};

// 0 < value < n, for 32 big-endian bytes.
bool isScalarInRange(std::string_view value) {
    const bool zero = std::all_of(value.begin(), value.end(), [](char c) { return c == 0; });
    const bool belowOrder = std::lexicographical_compare(
        value.begin(), value.end(), kCurveOrder.begin(), kCurveOrder.end(), [](auto a, auto b) {
            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
        });
    return !zero && belowOrder;
}

} // namespace

bool isP256PublicKeyForm(std::string_view publicKey) noexcept {
    return publicKey.size() == kP256PublicKeyBytes &&
           static_cast<unsigned char>(publicKey[0]) == kUncompressedPoint;
}

bool isP256SignatureForm(std::string_view signature) noexcept {
    return signature.size() == kP256SignatureBytes &&
           isScalarInRange(signature.substr(0, kScalarBytes)) &&
           isScalarInRange(signature.substr(kScalarBytes));
}

} // namespace vantor::platform
