#include "platform/signature_check.h"
#include "update_fixture.h"

namespace vantor::platform {
namespace {

class SignatureCheck : public testing::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs openssl";
        }
        writeFile(scratch() / "message", message);
        ASSERT_TRUE(testing::signFile(signingKey(), scratch() / "message", scratch() / "sig"));
        signature = readFile(scratch() / "sig");
        ASSERT_EQ(signature.size(), kEd25519SignatureBytes);
    }
    std::string message = std::string(3000, 'x') + "#!/bin/sh\nexit 0\n";
    std::string signature;
};

TEST_F(SignatureCheck, AcceptsOnlyTheSignedBytesUnderTheSignersKey) {
    const std::string& key = signingKey().publicKey;
    EXPECT_TRUE(verifyEd25519(message, signature, key));

    std::string tampered = message;
    tampered[100] ^= 0x01;
    EXPECT_FALSE(verifyEd25519(tampered, signature, key));
    EXPECT_FALSE(verifyEd25519(message + "\n", signature, key));

    std::string otherKey = key;
    otherKey[0] ^= 0x01;
    EXPECT_FALSE(verifyEd25519(message, signature, otherKey));

    std::string badSignature = signature;
    badSignature[63] ^= 0x01;
    EXPECT_FALSE(verifyEd25519(message, badSignature, key));
}

TEST_F(SignatureCheck, WrongSizesAreRefused) {
    const std::string& key = signingKey().publicKey;
    EXPECT_FALSE(verifyEd25519(message, signature.substr(0, 63), key));
    EXPECT_FALSE(verifyEd25519(message, signature + "x", key));
    EXPECT_FALSE(verifyEd25519(message, signature, ""));
    EXPECT_FALSE(verifyEd25519(message, "", key));
}

} // namespace
} // namespace vantor::platform
