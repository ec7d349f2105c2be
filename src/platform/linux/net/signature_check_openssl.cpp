#include "platform/signature_check.h"

#include <openssl/evp.h>

namespace vantor::platform {

bool verifyEd25519(std::string_view message, std::string_view signature,
                   std::string_view publicKey) noexcept {
    if (publicKey.size() != kEd25519PublicKeyBytes || signature.size() != kEd25519SignatureBytes) {
        return false;
    }
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
        publicKey.size());
    if (key == nullptr) {
        return false;
    }
    bool valid = false;
    if (EVP_MD_CTX* context = EVP_MD_CTX_new()) {
        // Ed25519 hashes internally: no digest is named, and the message goes in one piece.
        if (EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1) {
            valid = EVP_DigestVerify(
                        context, reinterpret_cast<const unsigned char*>(signature.data()),
                        signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                        message.size()) == 1;
        }
        EVP_MD_CTX_free(context);
    }
    EVP_PKEY_free(key);
    return valid;
}

} // namespace vantor::platform
