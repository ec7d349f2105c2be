#include "platform/signature_check.h"
#include "update_fixture.h"

namespace vantor::platform {
namespace {

// A signature made now, the way a release is signed, verifies under its key and no other.
class SignatureCheck : public test::UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs openssl";
        }
        writeFile(scratch() / "message", message);
        ASSERT_TRUE(test::signFile(signingKey(), scratch() / "message", scratch() / "sig"));
        signature = readFile(scratch() / "sig");
        ASSERT_EQ(signature.size(), kP256SignatureBytes);
    }
    std::string message = std::string(3000, 'x') + "#!/bin/sh\nexit 0\n";
    std::string signature;
};

TEST_F(SignatureCheck, AcceptsOnlyTheSignedBytesUnderTheSignersKey) {
    const std::string& key = signingKey().publicKey;
    ASSERT_EQ(key.size(), kP256PublicKeyBytes);
    EXPECT_TRUE(verifyP256Signature(message, signature, key));

    std::string tampered = message;
    tampered[100] ^= 0x01;
    EXPECT_FALSE(verifyP256Signature(tampered, signature, key));
    EXPECT_FALSE(verifyP256Signature(message + "\n", signature, key));

    std::string badSignature = signature;
    badSignature[63] ^= 0x01;
    EXPECT_FALSE(verifyP256Signature(message, badSignature, key));
}

TEST_F(SignatureCheck, WrongSizesAreRefused) {
    const std::string& key = signingKey().publicKey;
    EXPECT_FALSE(verifyP256Signature(message, signature.substr(0, 63), key));
    EXPECT_FALSE(verifyP256Signature(message, signature + "x", key));
    EXPECT_FALSE(verifyP256Signature(message, signature, ""));
    EXPECT_FALSE(verifyP256Signature(message, signature, key.substr(1)));
    EXPECT_FALSE(verifyP256Signature(message, "", key));
}

} // namespace
} // namespace vantor::platform
