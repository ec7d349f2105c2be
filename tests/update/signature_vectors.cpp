#include "signature_vectors.h"

#include <fstream>
#include <map>
#include <sstream>

namespace vantor::test {

namespace {

// Hex digits as bytes ("-" for none); false for anything else.
bool decodeHex(const std::string& hex, std::string& bytes) {
    bytes.clear();
    if (hex == "-") {
        return true;
    }
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        std::size_t used = 0;
        const int value = std::stoi(hex.substr(at, 2), &used, 16);
        if (used != 2) {
            return false;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

} // namespace

std::vector<SignatureVector> readSignatureVectors(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    std::vector<SignatureVector> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "key") {
            std::string name;
            std::string hex;
            words >> name >> hex;
            if (!decodeHex(hex, keys[name])) {
                return {};
            }
        } else if (kind == "case") {
            SignatureVector vector;
            std::string verdict;
            std::string keyName;
            std::string messageHex;
            std::string signatureHex;
            words >> vector.name >> verdict >> keyName >> messageHex >> signatureHex;
            if (keys.count(keyName) == 0 || (verdict != "accept" && verdict != "refuse") ||
                !decodeHex(messageHex, vector.message) ||
                !decodeHex(signatureHex, vector.signature)) {
                return {};
            }
            vector.valid = verdict == "accept";
            vector.publicKey = keys[keyName];
            cases.push_back(std::move(vector));
        }
    }
    return cases;
}

} // namespace vantor::test
