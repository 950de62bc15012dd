// Sealing of the secrets the game keeps in its saved settings (the account password): AES-256-GCM
// under a per-user key that lives outside "save.dat", in a key file in the user's configuration
// folder readable by the owner only. A sealed text is "enc1:" and the hexadecimal nonce, cipher text
// and tag; a copied "save.dat" without the key file opens nothing.
//
// Every use of the key holds it to that: the folder must be the user's own and is made the owner's
// alone (0700 without group and others' bits), the key file is opened without following a link and
// made 0600, and a key file that is not the user's own 32-byte key (damaged, cut short, another
// user's, a link or a folder in its place) is moved aside, never deleted, and a new key made, since
// nothing sealed under it can be opened.
#pragma once

#include <optional>
#include <string>

class SecretBox {
public:
    static constexpr const char* kSealedPrefix = "enc1:";
    static constexpr const char* kKeyFileName = "secret.key";
    // Where an unusable key file goes: this name, or with ".1" to ".99" added once it is taken.
    static constexpr const char* kSetAsideName = "secret.key.unusable";

    // The key file "<folder>secret.key"; it is made (with a new random key) on the first Seal.
    explicit SecretBox(std::string folder);

    // For every start: holds an existing key file and its folder to the rules above (with a log line
    // for each change) without making a key where there is none.
    void CheckKeyFile() const;
    // None when the key file cannot be read or made.
    [[nodiscard]] std::optional<std::string> Seal(const std::string& text) const;
    // None for a text that is not sealed, was altered, or was sealed under another key.
    [[nodiscard]] std::optional<std::string> Open(const std::string& sealed) const;
    static bool IsSealed(const std::string& text);

private:
    std::optional<std::string> LoadKey(bool create) const;

    std::string m_folder;
};
