// The device identifiers over a real key-store file: stable across runs even when the adapter
// changes, a tampered check value makes the fresh value go out and leaves the store as it was, a
// deleted network-address key is written again under the same key, and a machine without an
// adapter or a machine identifier sends the agreed fallbacks.
#include "engine/platform/UserKeyStore.h"
#include "engine/util/HashUtils.h"
#include "engine/util/MD5.h"
#include "platform/system/FixedMachineInfo.h"
#include "source/session/DeviceIdentifiers.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string ExpectedHashText(const std::string& text)
{
    const std::string bytes = text + "bq";
    return std::to_string(static_cast<int32_t>(HashString(bytes.data(), static_cast<int32_t>(bytes.size()))));
}

// The default machine's network with another hardware address on "eth0"; without a name server no
// adapter is primary.
platform::NetworkFacts Network(const std::array<uint8_t, 6>& mac, const std::string& nameserver)
{
    platform::NetworkFacts network = platform::FixedMachineInfo::DefaultNetwork();
    network.interfaces[0].mac = mac;
    network.nameserver = nameserver;
    return network;
}

class DeviceIdentifiersTest : public testsupport::HeadlessTest {
protected:
    platform::FixedMachineInfo& Machine() { return m_system.Machine(); }
    std::string StoreFile() const { return UserKeyStore().GetFilePath(); }
};

TEST_F(DeviceIdentifiersTest, ValuesAreComputedOnceAndRememberedAcrossRuns)
{
    const std::string serial = std::to_string(platform::FixedMachineInfo::kDefaultSerial);
    const std::string hash = GetDeviceHashText();
    EXPECT_EQ(hash, ExpectedHashText(serial));
    EXPECT_EQ(GetNetworkAddressText(hash), "0a:1b:2c:3d:4e:5f");
    EXPECT_EQ(GetMachineKeyText(), MD5HexOfText(platform::FixedMachineInfo::kDefaultMachineGuid));
    EXPECT_EQ(GetAdapterHash(), static_cast<uint32_t>(std::stoll(ExpectedHashText("0a:1b:2c:3d:4e:5f"))));

    // The next run finds another adapter, serial and identifier: the remembered texts still go out.
    Machine().SetNetwork(Network({1, 2, 3, 4, 5, 6}, "10.0.0.1"));
    Machine().SetMachineSerial(99);
    Machine().SetMachineGuid("another-machine");
    EXPECT_EQ(GetDeviceHashText(), hash);
    EXPECT_EQ(GetNetworkAddressText(hash), "0a:1b:2c:3d:4e:5f");
    EXPECT_EQ(GetMachineKeyText(), MD5HexOfText(platform::FixedMachineInfo::kDefaultMachineGuid));
    // The store keeps them scrambled, never in the clear, in a file only its owner may read.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(StoreFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(StoreFile());
    const std::string file(bytes.begin(), bytes.end());
    EXPECT_EQ(file.find("0a:1b:2c:3d:4e:5f"), std::string::npos);
    EXPECT_EQ(file.find(hash), std::string::npos);
}

TEST_F(DeviceIdentifiersTest, ATamperedCheckValueSendsTheFreshValueAndLeavesTheStore)
{
    const std::string hash = GetDeviceHashText();
    GetNetworkAddressText(hash);
    const std::string keyPath = GetNetworkAddressKeyPath(hash);
    const std::string valueName = GetNetworkAddressValueName(hash);
    const std::string check = "12345";
    ASSERT_TRUE(WriteUserRegistryValues(keyPath, {{valueName + "c", std::vector<uint8_t>(check.begin(), check.end())}}));
    const std::vector<uint8_t> before = testsupport::ReadBytes(StoreFile());

    Machine().SetNetwork(Network({1, 2, 3, 4, 5, 6}, "10.0.0.1"));
    EXPECT_EQ(GetNetworkAddressText(hash), "01:02:03:04:05:06");
    EXPECT_EQ(testsupport::ReadBytes(StoreFile()), before);
}

TEST_F(DeviceIdentifiersTest, ADeletedNetworkAddressKeyIsWrittenAgainUnderTheSameKey)
{
    const std::string hash = GetDeviceHashText();
    GetNetworkAddressText(hash);
    ASSERT_TRUE(UserKeyStore().DeleteKey(GetNetworkAddressKeyPath(hash)));
    Machine().SetNetwork(Network({1, 2, 3, 4, 5, 6}, "10.0.0.1"));
    EXPECT_EQ(GetNetworkAddressText(hash), "01:02:03:04:05:06");
    std::vector<uint8_t> stored;
    EXPECT_TRUE(ReadUserRegistryValue(GetNetworkAddressKeyPath(hash), GetNetworkAddressValueName(hash), &stored));
    Machine().SetNetwork({});
    EXPECT_EQ(GetNetworkAddressText(hash), "01:02:03:04:05:06");
}

// A store damaged after its values (a field cut short) still gives what lies before the damage, and
// the next write keeps the damaged file aside and those values in the new store: the identifiers stay
// the machine's, whatever its hardware answers now.
TEST_F(DeviceIdentifiersTest, ADamagedStoreIsKeptAsideAndWhatItHeldBeforeTheDamageStays)
{
    const std::string hash = GetDeviceHashText();
    const std::string machineKey = GetMachineKeyText();
    std::vector<uint8_t> damaged = testsupport::ReadBytes(StoreFile());
    for (const uint8_t byte : {uint8_t{5}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{'a'}, uint8_t{'b'}})
        damaged.push_back(byte);
    testsupport::WriteBytes(StoreFile(), damaged);
    Machine().SetMachineSerial(99);
    Machine().SetMachineGuid("another-machine");
    Machine().SetNetwork(Network({1, 2, 3, 4, 5, 6}, "10.0.0.1"));

    EXPECT_EQ(GetDeviceHashText(), hash);
    EXPECT_EQ(GetNetworkAddressText(hash), "01:02:03:04:05:06") << "remembered by a write of the store";
    EXPECT_TRUE(Logged("is damaged: it is kept as user_keys.dat.damaged"));
    EXPECT_EQ(testsupport::ReadBytes(StoreFile() + ".damaged"), damaged);
    EXPECT_EQ(GetDeviceHashText(), hash);
    EXPECT_EQ(GetMachineKeyText(), machineKey);
    EXPECT_EQ(GetNetworkAddressText(hash), "01:02:03:04:05:06");
}

TEST_F(DeviceIdentifiersTest, MissingAdapterAndMachineIdentifierGiveTheFallbacks)
{
    // Adapters without a DNS server are never primary.
    Machine().SetNetwork(Network({1, 2, 3, 4, 5, 6}, ""));
    EXPECT_EQ(GetAdapterHash(), 0u);
    EXPECT_TRUE(Logged("No Primary Adapter Found!"));
    EXPECT_EQ(GetNetworkAddressText(GetDeviceHashText()), "WINNONE");

    Machine().SetMachineGuid(std::nullopt);
    EXPECT_EQ(GetMachineKeyText(), "NONE1");
    Machine().SetMachineGuid(std::string());
    EXPECT_EQ(GetMachineKeyText(), "NONE2");
    // Neither fallback was remembered: a readable identifier is used at once.
    Machine().SetMachineGuid("abc");
    EXPECT_EQ(GetMachineKeyText(), MD5HexOfText("abc"));
}

TEST_F(DeviceIdentifiersTest, StoredFormAndStoreKeysFollowTheCpuNumber)
{
    uint32_t written = 0;
    const std::vector<uint8_t> scrambled = ScrambleDeviceText("AB", &written);
    EXPECT_EQ(scrambled, (std::vector<uint8_t>{'A' + 0x5B, 'B' + 1 + 0x5B}));
    EXPECT_EQ(written, static_cast<uint32_t>(('A' + 0x5B) + 0x5B + ('B' + 1 + 0x5B) + 0x5B + 1));
    std::vector<uint8_t> stored = scrambled;
    stored.push_back(0);
    uint32_t read = 0;
    EXPECT_EQ(UnscrambleDeviceText(stored, &read), "AB");
    EXPECT_EQ(read, written);

    // Leaf 0 words 0x0000000D, "Genu", "ntel", "ineI": their sum with their upper halves, low 16 bits.
    const uint32_t n = GetCpuIdNumber() + 1;
    EXPECT_EQ(GetDeviceStoreKeyPath(), "Software\\Bramblia\\Store" + std::to_string(n));
    EXPECT_EQ(GetDeviceStoreValueName(), std::to_string(n / 2));
    EXPECT_EQ(GetNetworkAddressKeyPath("-100"), "33");
    EXPECT_EQ(GetNetworkAddressValueName("-100"), "25");
}

}  // namespace
