// The values the login text identifies the machine with: the adapter hash ("hash2|"), the device
// hash ("hash|"), the network address text ("mac|") and the machine key ("wk|"). The last three
// are remembered in the current user's key store, scrambled and guarded by a check value, so they
// stay the same across runs even when the hardware answers differently; a remembered text whose
// check value does not match is ignored and left as it is. None of them is ever logged.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The processor identification number: the four words of leaf 0 and their upper halves, summed,
// low 16 bits.
uint32_t GetCpuIdNumber();
// HashString of the primary adapter's hardware address text and the two-letter suffix; 0 (with
// "No Primary Adapter Found!" in the log) without a primary adapter.
uint32_t GetAdapterHash();
// HashString of the volume serial text and the two-letter suffix.
uint32_t GetVolumeHash();

// The key store as the registry calls see it: false when the key or value is missing.
[[nodiscard]] bool ReadUserRegistryValue(const std::string& keyPath, const std::string& valueName, std::vector<uint8_t>* bytes);
// Writes each named text with a terminating 0 byte, all of them in one write of the store: every one
// is stored, or none.
[[nodiscard]] bool WriteUserRegistryValues(const std::string& keyPath,
                             const std::vector<std::pair<std::string, std::vector<uint8_t>>>& texts);
// Stores the machine key scrambled under `valueName` + "w" with its check value under `valueName` +
// "wc", the two together or neither.
void RememberMachineKey(const std::string& machineKey, const std::string& keyPath, const std::string& valueName);

// The final texts the login sends, remembered or computed (and then remembered when nothing was).
std::string GetDeviceHashText();
// Empty on every platform but 0; "WINNONE" there without a primary adapter.
std::string GetNetworkAddressText(const std::string& deviceHashText);
// The upper-case MD5 of the machine identifier; "NONE1" when the machine has no place for one and
// "NONE2" when it cannot be read (neither is remembered).
std::string GetMachineKeyText();

// The store's first key and its value name, from the CPU number N = GetCpuIdNumber() + 1.
std::string GetDeviceStoreKeyPath();
std::string GetDeviceStoreValueName();
// The key and value name of the remembered network address, from the device hash text.
std::string GetNetworkAddressKeyPath(const std::string& deviceHashText);
std::string GetNetworkAddressValueName(const std::string& deviceHashText);

// The stored form of a remembered text: each byte plus its position and the scramble key (the store
// adds a 0 byte); the check value is the sum of every scrambled byte, the key and its position.
std::vector<uint8_t> ScrambleDeviceText(const std::string& text, uint32_t* checkSum);
// Reverses ScrambleDeviceText on the bytes read (the last of which is the terminator's place).
std::string UnscrambleDeviceText(const std::vector<uint8_t>& stored, uint32_t* checkSum);
