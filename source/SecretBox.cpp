// AES-256-GCM sealing with the per-user key file.
#include "source/SecretBox.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::vector<uint8_t>> FromHex(const std::string& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

}  // namespace

SecretBox::SecretBox(std::string folder) : m_folder(std::move(folder)) {}

bool SecretBox::IsSealed(const std::string& text) { return text.rfind(kSealedPrefix, 0) == 0; }

std::optional<std::string> SecretBox::LoadKey(bool create) const
{
    if (m_folder.empty())
        return std::nullopt;
    const std::string path = m_folder + kKeyFileName;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        std::string key(kKeySize, '\0');
        const ssize_t got = ::read(fd, key.data(), kKeySize);
        ::close(fd);
        if (got == static_cast<ssize_t>(kKeySize))
            return key;
        LogMessage("The secret key file %s is damaged", path.c_str());
        return std::nullopt;
    }
    if (!create)
        return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    ::chmod(m_folder.c_str(), 0700);
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(kKeySize)) != 1)
        return std::nullopt;
    // Exclusive creation: two writers never mix their keys.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        LogMessage("Cannot create the secret key file %s", path.c_str());
        return std::nullopt;
    }
    const bool written = ::write(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return key;
}

std::optional<std::string> SecretBox::Seal(const std::string& text) const
{
    const std::optional<std::string> key = LoadKey(true);
    if (!key)
        return std::nullopt;
    std::vector<uint8_t> out(kNonceSize + text.size() + kTagSize);
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1)
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key->data());
    const bool sealed =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, keyBytes, out.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), out.data() + kNonceSize, &length,
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), out.data() + kNonceSize + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out.data() + kNonceSize + text.size()) == 1;
    if (!sealed)
        return std::nullopt;
    return std::string(kSealedPrefix) + ToHex(out);
}

std::optional<std::string> SecretBox::Open(const std::string& sealedText) const
{
    if (!IsSealed(sealedText))
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = FromHex(sealedText.substr(std::string(kSealedPrefix).size()));
    if (!bytes || bytes->size() < kNonceSize + kTagSize)
        return std::nullopt;
    const std::optional<std::string> key = LoadKey(false);
    if (!key)
        return std::nullopt;
    const size_t textSize = bytes->size() - kNonceSize - kTagSize;
    std::string text(textSize, '\0');
    std::vector<uint8_t> tag(bytes->end() - kTagSize, bytes->end());
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key->data());
    const bool opened =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, keyBytes, bytes->data()) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(text.data()), &length,
                          bytes->data() + kNonceSize, static_cast<int>(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(text.data()) + length, &finalLength) == 1;
    if (!opened)
        return std::nullopt;
    return text;
}
