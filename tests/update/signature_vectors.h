#pragma once
// The committed verification cases of vectors/p256_signatures.txt, which every system's
// signature check must answer alike (vectors/make_p256_vectors.py wrote them).

#include <string>
#include <vector>

namespace vantor::test {

struct SignatureVector {
    std::string name;
    bool valid = false;
    std::string publicKey; // raw bytes
    std::string message;
    std::string signature;
};

// Every case of the file; empty when it cannot be read or a line does not parse.
std::vector<SignatureVector> readSignatureVectors(const std::string& path);

} // namespace vantor::test
