#include "platform/signature_check.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <string>

namespace vantor::platform {

namespace {

constexpr int kScalarBytes = 32;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The point as an EVP key; OpenSSL refuses a point that is not on the curve.
EVP_PKEY* p256KeyFromPoint(std::string_view point) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr);
    if (context == nullptr) {
        return nullptr;
    }
    char group[] = "prime256v1";
    std::string pointCopy(point);
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
                           OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY,
                                                             pointCopy.data(), pointCopy.size()),
                           OSSL_PARAM_construct_end()};
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata_init(context) != 1 ||
        EVP_PKEY_fromdata(context, &key, EVP_PKEY_PUBLIC_KEY, params) != 1) {
        key = nullptr;
    }
    EVP_PKEY_CTX_free(context);
    return key;
}

// r || s in the DER form OpenSSL's verifier reads; empty when it cannot be built.
std::string derSignature(std::string_view raw) {
    ECDSA_SIG* signature = ECDSA_SIG_new();
    BIGNUM* r = BN_bin2bn(bytesOf(raw), kScalarBytes, nullptr);
    BIGNUM* s = BN_bin2bn(bytesOf(raw) + kScalarBytes, kScalarBytes, nullptr);
    std::string der;
    if (signature != nullptr && r != nullptr && s != nullptr &&
        ECDSA_SIG_set0(signature, r, s) == 1) {
        r = nullptr; // owned by the signature now
        s = nullptr;
        unsigned char* encoded = nullptr;
        const int length = i2d_ECDSA_SIG(signature, &encoded);
        if (length > 0) {
            der.assign(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
        }
        OPENSSL_free(encoded);
    }
    BN_free(r);
    BN_free(s);
    ECDSA_SIG_free(signature);
    return der;
}

} // namespace

bool verifyP256Signature(std::string_view message, std::string_view signature,
                         std::string_view publicKey) noexcept {
    if (!isP256PublicKeyForm(publicKey) || !isP256SignatureForm(signature)) {
        return false;
    }
    try {
        const std::string der = derSignature(signature);
        EVP_PKEY* key = der.empty() ? nullptr : p256KeyFromPoint(publicKey);
        if (key == nullptr) {
            return false;
        }
        bool valid = false;
        if (EVP_MD_CTX* context = EVP_MD_CTX_new()) {
            valid = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(context, bytesOf(der), der.size(), bytesOf(message),
                                     message.size()) == 1;
            EVP_MD_CTX_free(context);
        }
        EVP_PKEY_free(key);
        return valid;
    } catch (...) {
        return false; // only the copies can throw (out of memory)
    }
}

} // namespace vantor::platform
