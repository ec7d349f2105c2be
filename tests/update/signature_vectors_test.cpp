// The committed verification cases, answered by this system's signature check. The Windows test
// set compiles this same file, so both systems' checks answer every case alike.
#include "platform/signature_check.h"
#include "signature_vectors.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

TEST(SignatureVectors, EveryCommittedCaseIsAnsweredAsWritten) {
    const std::vector<test::SignatureVector> cases =
        test::readSignatureVectors(VANTOR_SIGNATURE_VECTORS);
    ASSERT_FALSE(cases.empty()) << "cannot read " << VANTOR_SIGNATURE_VECTORS;
    for (const test::SignatureVector& row : cases) {
        EXPECT_EQ(verifyP256Signature(row.message, row.signature, row.publicKey), row.valid)
            << row.name;
    }
}

} // namespace
} // namespace vantor::platform
