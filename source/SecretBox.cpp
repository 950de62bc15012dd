// AES-256-GCM sealing with the per-user key file.
#include "source/SecretBox.h"

#include "engine/core/Log.h"
#include "engine/util/EntrySetAside.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// The set-aside names tried (SecretBox::kSetAsideName and its numbered ones): a bound on the files a
// key damaged again and again leaves behind.
constexpr int kSetAsideNames = 100;

enum class KeyFileState {
    kRead,
    kMissing,
    // Moved aside: its place is free for a new key.
    kSetAside,
    // There, but neither usable nor movable.
    kUnusable,
};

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


// The key folder, opened through links (the configuration folder may be a link the user made) and
// made the owner's alone; made first when `create` says so. -1 when it is missing, cannot be
// opened or tightened, or is another user's (who could swap the key under us).
int OpenKeyFolder(const std::string& path, bool create)
{
    bool made = false;
    if (create) {
        std::error_code error;
        made = std::filesystem::create_directories(path, error);
    }
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno != ENOENT)
            LogMessage("Cannot open the folder of the secret key %s: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid()) {
        LogMessage("The folder of the secret key %s is not yours: its key is not used", path.c_str());
        ::close(folder);
        return -1;
    }
    const mode_t bits = info.st_mode & 07777;
    if ((bits & 077) == 0)
        return folder;
    if (::fchmod(folder, bits & 0700) != 0) {
        LogMessage("Cannot make the folder of the secret key %s its owner's alone: %s", path.c_str(),
                   std::strerror(errno));
        ::close(folder);
        return -1;
    }
    if (!made)
        LogMessage("The folder of the secret key %s was open to others (mode %03o); it is now %03o", path.c_str(),
                   static_cast<unsigned>(bits), static_cast<unsigned>(bits & 0700));
    return folder;
}

// Moves the key file out of the way under the first free set-aside name; kUnusable when it cannot go.
KeyFileState SetKeyFileAside(int folder, const std::string& path, const std::string& fault)
{
    if (const std::optional<std::string> name =
            SetEntryAside(folder, SecretBox::kKeyFileName, SecretBox::kSetAsideName, kSetAsideNames)) {
        LogMessage("The secret key file %s %s: it is moved to %s and a new key made; what was sealed under it "
                   "cannot be opened",
                   path.c_str(), fault.c_str(), name->c_str());
        return KeyFileState::kSetAside;
    }
    LogMessage("The secret key file %s %s, and it cannot be moved aside: %s", path.c_str(), fault.c_str(),
               std::strerror(errno));
    return KeyFileState::kUnusable;
}

// Opens the key file in `folder` without following a link. The user's own key file that its owner
// may not read (a backup restored it 0000 or 0200) is made 0600 first: it is still the key the saved
// password was sealed under. The folder is the user's alone, so nobody swaps the file in between.
int OpenKeyFile(int folder, const std::string& path)
{
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const int fd = ::openat(folder, SecretBox::kKeyFileName, kFlags);
    if (fd >= 0 || errno != EACCES)
        return fd;
    struct stat info {};
    if (::fstatat(folder, SecretBox::kKeyFileName, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || ::fchmodat(folder, SecretBox::kKeyFileName, 0600, 0) != 0) {
        errno = EACCES;
        return -1;
    }
    LogMessage("The secret key file %s had mode %03o; it is now 600", path.c_str(),
               static_cast<unsigned>(info.st_mode & 07777));
    return ::openat(folder, SecretBox::kKeyFileName, kFlags);
}

// Reads the key file in `folder` without following a link, and makes it 0600.
KeyFileState ReadKeyFile(int folder, const std::string& path, std::string* key)
{
    const int fd = OpenKeyFile(folder, path);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return KeyFileState::kMissing;
        if (error == ELOOP)
            return SetKeyFileAside(folder, path, "is a link");
        if (error == EACCES || error == EPERM)
            return SetKeyFileAside(folder, path, "cannot be read");
        // Out of descriptors or memory, an input error: nothing says the key itself is bad.
        LogMessage("Cannot open the secret key file %s: %s", path.c_str(), std::strerror(error));
        return KeyFileState::kUnusable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        LogMessage("Cannot read the secret key file %s: %s", path.c_str(), std::strerror(errno));
        ::close(fd);
        return KeyFileState::kUnusable;
    }
    std::string fault;
    if (!S_ISREG(info.st_mode))
        fault = "is not a file";
    else if (info.st_uid != ::geteuid())
        fault = "is not yours";
    else if (info.st_size != static_cast<off_t>(kKeySize))
        fault = "is damaged (" + std::to_string(info.st_size) + " bytes, not " + std::to_string(kKeySize) + ")";
    if (!fault.empty()) {
        ::close(fd);
        return SetKeyFileAside(folder, path, fault);
    }
    const mode_t bits = info.st_mode & 07777;
    if (bits != 0600) {
        if (::fchmod(fd, 0600) != 0) {
            LogMessage("Cannot make the secret key file %s its owner's alone: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return KeyFileState::kUnusable;
        }
        LogMessage("The secret key file %s had mode %03o; it is now 600", path.c_str(), static_cast<unsigned>(bits));
    }
    key->assign(kKeySize, '\0');
    const ssize_t got = ::read(fd, key->data(), kKeySize);
    ::close(fd);
    if (got != static_cast<ssize_t>(kKeySize)) {
        LogMessage("Cannot read the secret key file %s", path.c_str());
        return KeyFileState::kUnusable;
    }
    return KeyFileState::kRead;
}

// A new random key in the key file's free place, made exclusively: two writers never mix their keys.
std::optional<std::string> MakeKeyFile(int folder, const std::string& path)
{
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(kKeySize)) != 1)
        return std::nullopt;
    const int fd =
        ::openat(folder, SecretBox::kKeyFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        LogMessage("Cannot create the secret key file %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    const bool written = ::write(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        LogMessage("Cannot write the secret key file %s", path.c_str());
        ::unlinkat(folder, SecretBox::kKeyFileName, 0);
        return std::nullopt;
    }
    return key;
}

}  // namespace

SecretBox::SecretBox(std::string folder) : m_folder(std::move(folder)) {}

bool SecretBox::IsSealed(const std::string& text) { return text.rfind(kSealedPrefix, 0) == 0; }

void SecretBox::CheckKeyFile() const { LoadKey(false); }

std::optional<std::string> SecretBox::LoadKey(bool create) const
{
    if (m_folder.empty())
        return std::nullopt;
    const int folder = OpenKeyFolder(m_folder, create);
    if (folder < 0)
        return std::nullopt;
    const std::string path = m_folder + kKeyFileName;
    std::string key;
    std::optional<std::string> result;
    switch (ReadKeyFile(folder, path, &key)) {
    case KeyFileState::kRead:
        result = std::move(key);
        break;
    case KeyFileState::kMissing:
        if (create)
            result = MakeKeyFile(folder, path);
        break;
    // Its place is free again, and a key that could not be used is replaced at once.
    case KeyFileState::kSetAside:
        result = MakeKeyFile(folder, path);
        break;
    case KeyFileState::kUnusable:
        break;
    }
    ::close(folder);
    return result;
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
