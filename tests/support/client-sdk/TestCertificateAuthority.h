// A certificate authority made at run time for the TLS tests: a self-signed root and an intermediate under it (EC
// P-256 keys, SHA-256 signatures, valid from an hour ago for a day), which issue server certificates for given
// names and addresses. Everything is written as PEM into a folder the caller gives; nothing is checked in and
// nothing expires in the repository. The pins are SHA-256 digests of a certificate's DER SubjectPublicKeyInfo.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace cstest {

using Pin = std::array<unsigned char, 32>;

// A server's certificate: its PEM file holds the certificate followed by the intermediate, as servers present it.
struct TestCertificate {
    std::string certificateFile;
    std::string keyFile;
    Pin pin;
};

struct LeafSpec {
    std::vector<std::string> dnsNames;
    std::vector<std::string> ipAddresses;
    // Valid from two days ago until yesterday.
    bool expired = false;
};

class TestCertificateAuthority {
public:
    // `name` goes into the subjects ("<name>-root", "<name>-intermediate") and the file names.
    TestCertificateAuthority(const std::string& folder, const std::string& name);
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The PEM file of the root: the one trust anchor a client needs.
    const std::string& rootFile() const { return m_rootFile; }
    const Pin& rootPin() const { return m_rootPin; }
    const Pin& intermediatePin() const { return m_intermediatePin; }

    TestCertificate issue(const std::string& name, const LeafSpec& spec) const;

private:
    struct Issued;

    std::string m_folder;
    std::string m_name;
    std::unique_ptr<Issued> m_root;
    std::unique_ptr<Issued> m_intermediate;
    std::string m_rootFile;
    std::string m_intermediateFile;
    Pin m_rootPin;
    Pin m_intermediatePin;
};

// The pin of a key that signs nothing the servers present.
Pin unrelatedPin();

}  // namespace cstest
