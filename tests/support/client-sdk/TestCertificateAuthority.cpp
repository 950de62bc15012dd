// Keys, certificates and their extensions through OpenSSL's C API.
#include "tests/support/client-sdk/TestCertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace cstest {

namespace {

constexpr long kHour = 3600;
constexpr long kDay = 24 * kHour;

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("test certificate authority: ") + what);
}

EVP_PKEY* makeKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    require(key != nullptr, "no EC key");
    return key;
}

Pin pinOf(EVP_PKEY* key)
{
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    require(length > 0, "no SubjectPublicKeyInfo");
    Pin pin;
    SHA256(der, static_cast<std::size_t>(length), pin.data());
    OPENSSL_free(der);
    return pin;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    require(extension != nullptr, "bad extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, issued by `issuer` (itself when null); signed later.
X509* makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, long notBeforeOffset,
                      long notAfterOffset)
{
    X509* certificate = X509_new();
    require(certificate != nullptr, "no certificate");
    X509_set_version(certificate, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof(serial));
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate), notBeforeOffset);
    X509_gmtime_adj(X509_getm_notAfter(certificate), notAfterOffset);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    return certificate;
}

void sign(X509* certificate, EVP_PKEY* issuerKey)
{
    require(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "signing failed");
}

void writePem(const std::string& path, const std::vector<X509*>& certificates, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "w");
    require(file != nullptr, "cannot write a PEM file");
    for (X509* certificate : certificates)
        PEM_write_X509(file, certificate);
    if (key)
        PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
}

}  // namespace

struct TestCertificateAuthority::Issued {
    ~Issued()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& folder, const std::string& name)
    : m_folder(folder), m_name(name), m_root(std::make_unique<Issued>()), m_intermediate(std::make_unique<Issued>())
{
    m_root->key = makeKey();
    m_root->certificate = makeCertificate(m_root->key, name + "-root", nullptr, -kHour, kDay);
    addExtension(m_root->certificate, m_root->certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(m_root->certificate, m_root->certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(m_root->certificate, m_root->key);

    m_intermediate->key = makeKey();
    m_intermediate->certificate =
        makeCertificate(m_intermediate->key, name + "-intermediate", m_root->certificate, -kHour, kDay);
    addExtension(m_intermediate->certificate, m_root->certificate, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(m_intermediate->certificate, m_root->certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(m_intermediate->certificate, m_root->key);

    m_rootFile = folder + "/" + name + "-root.pem";
    m_intermediateFile = folder + "/" + name + "-intermediate.pem";
    writePem(m_rootFile, {m_root->certificate}, nullptr);
    writePem(m_intermediateFile, {m_intermediate->certificate}, nullptr);
    m_rootPin = pinOf(m_root->key);
    m_intermediatePin = pinOf(m_intermediate->key);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

TestCertificate TestCertificateAuthority::issue(const std::string& name, const LeafSpec& spec) const
{
    EVP_PKEY* key = makeKey();
    const long notBefore = spec.expired ? -2 * kDay : -kHour;
    const long notAfter = spec.expired ? -kDay : kDay;
    X509* certificate =
        makeCertificate(key, name, m_intermediate->certificate, notBefore, notAfter);
    std::string names;
    for (const std::string& dns : spec.dnsNames)
        names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string& ip : spec.ipAddresses)
        names += (names.empty() ? "IP:" : ",IP:") + ip;
    addExtension(certificate, m_intermediate->certificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, m_intermediate->certificate, NID_key_usage, "critical,digitalSignature");
    addExtension(certificate, m_intermediate->certificate, NID_ext_key_usage, "serverAuth");
    if (!names.empty())
        addExtension(certificate, m_intermediate->certificate, NID_subject_alt_name, names);
    sign(certificate, m_intermediate->key);

    TestCertificate issued;
    issued.certificateFile = m_folder + "/" + m_name + "-" + name + ".pem";
    issued.keyFile = m_folder + "/" + m_name + "-" + name + ".key";
    issued.pin = pinOf(key);
    writePem(issued.certificateFile, {certificate, m_intermediate->certificate}, nullptr);
    writePem(issued.keyFile, {}, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return issued;
}

Pin unrelatedPin()
{
    EVP_PKEY* key = makeKey();
    const Pin pin = pinOf(key);
    EVP_PKEY_free(key);
    return pin;
}

}  // namespace cstest
