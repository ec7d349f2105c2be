// trust_test_authority add|remove <ca.pem>
// Puts a test run's certificate authority into the current user's "Root" store, or takes it
// out again, so that the HTTPS cases check the client with verification on against that
// authority alone. Test code only: the plug-in trusts whatever the user's stores already hold
// and links no crypt32. Run as a process of its own before the suite, since Wine's certificate
// chain engine reads the stores once per process.
// Exit status: 0 done (for remove, also when the authority was not there), 1 failed, 2 misuse.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>
// After windows.h, whose types it builds on.
#include <wincrypt.h>

namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

// The DER bytes of the first certificate of a PEM file; empty when there is none.
std::vector<BYTE> derOf(const char* pemFile) {
    std::ifstream in(pemFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string pem = text.str();
    DWORD size = 0;
    if (pem.empty() ||
        ::CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()),
                               CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr) == 0) {
        return {};
    }
    std::vector<BYTE> der(size);
    if (::CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()),
                               CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                               nullptr) == 0) {
        return {};
    }
    der.resize(size);
    return der;
}

bool add(HCERTSTORE store, const std::vector<BYTE>& der) {
    return ::CertAddEncodedCertificateToStore(store, kEncoding, der.data(),
                                              static_cast<DWORD>(der.size()),
                                              CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != 0;
}

bool remove(HCERTSTORE store, const std::vector<BYTE>& der) {
    PCCERT_CONTEXT wanted =
        ::CertCreateCertificateContext(kEncoding, der.data(), static_cast<DWORD>(der.size()));
    if (wanted == nullptr) {
        return false;
    }
    PCCERT_CONTEXT found =
        ::CertFindCertificateInStore(store, kEncoding, 0, CERT_FIND_EXISTING, wanted, nullptr);
    ::CertFreeCertificateContext(wanted);
    if (found == nullptr) {
        return true;
    }
    // The delete frees the context it is given, whatever its outcome. Wine (8.0) keeps a
    // deletion in memory until the store is committed, and closing it does not commit.
    return ::CertDeleteCertificateFromStore(found) != 0 &&
           ::CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 ||
        (std::string_view(argv[1]) != "add" && std::string_view(argv[1]) != "remove")) {
        std::fprintf(stderr, "usage: trust_test_authority add|remove <ca.pem>\n");
        return 2;
    }
    const std::vector<BYTE> der = derOf(argv[2]);
    if (der.empty()) {
        std::fprintf(stderr, "trust_test_authority: no certificate in %s\n", argv[2]);
        return 1;
    }
    HCERTSTORE store =
        ::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (store == nullptr) {
        std::fprintf(stderr, "trust_test_authority: the Root store did not open (%lu)\n",
                     ::GetLastError());
        return 1;
    }
    const bool done = std::string_view(argv[1]) == "add" ? add(store, der) : remove(store, der);
    if (!done) {
        std::fprintf(stderr, "trust_test_authority: %s failed (%lu)\n", argv[1], ::GetLastError());
    }
    ::CertCloseStore(store, 0);
    return done ? 0 : 1;
}
