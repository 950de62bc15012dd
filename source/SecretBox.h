// Sealing of the secrets the game keeps in its saved settings (the account password): AES-256-GCM
// under a per-user key that lives outside "save.dat", in a key file in the user's configuration
// folder readable by the owner only. A sealed text is "enc1:" and the hexadecimal nonce, cipher text
// and tag; a copied "save.dat" without the key file opens nothing.
#pragma once

#include <optional>
#include <string>

class SecretBox {
public:
    static constexpr const char* kSealedPrefix = "enc1:";
    static constexpr const char* kKeyFileName = "secret.key";

    // The key file "<folder>secret.key"; it is made (with a new random key) on the first Seal.
    explicit SecretBox(std::string folder);

    // None when the key file cannot be read or made.
    std::optional<std::string> Seal(const std::string& text) const;
    // None for a text that is not sealed, was altered, or was sealed under another key.
    std::optional<std::string> Open(const std::string& sealed) const;
    static bool IsSealed(const std::string& text);

private:
    std::optional<std::string> LoadKey(bool create) const;

    std::string m_folder;
};
