// The adapter list and its primary adapter, from scripted interface facts and from this machine;
// and the random installation identifier.
#include "engine/platform/NetworkAdapterInfo.h"
#include "engine/platform/RandomID.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace {

// Turns scripted interface facts into an adapter list and checks which entry is primary, then does
// the same loosely with this machine's own interfaces. This helper fills one interface; a null
// address leaves it without IPv4, and an omitted hardware address gives length 0. Lists are arrays
// of pointers ended by a null pointer, which Count relies on, and each one built here is handed
// back to FreeNetworkAdapters. The last test checks the random identifier, which shares nothing
// with the lists.
platform::NetworkInterface Interface(const std::string& name, const char* ipv4, std::vector<uint8_t> mac = {})
{
    platform::NetworkInterface adapter;
    adapter.name = name;
    if (ipv4) {
        adapter.hasIPv4 = true;
        inet_pton(AF_INET, ipv4, &adapter.ipv4);
    }
    std::copy(mac.begin(), mac.end(), adapter.mac.begin());
    adapter.macLength = mac.size();
    return adapter;
}

size_t Count(NetworkAdapterInfo** list)
{
    size_t count = 0;
    while (list[count])
        ++count;
    return count;
}

}  // namespace

TEST(NetworkAdapterInfoTest, TheAdapterCarryingTheDefaultRouteIsPrimaryWithItsHardwareAddress)
{
    const std::vector<platform::NetworkInterface> interfaces = {
        Interface("lo", "127.0.0.1"),
        Interface("wg0", nullptr),
        Interface("eth0", "192.168.2.10", {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}),
        Interface(std::string(200, 'n'), "10.0.0.2", {1, 2, 3, 4, 5, 6}),
    };
    // Four interfaces give three entries because "wg0" has no IPv4 address. The entries after it
    // move up, so "eth0" is interfaces[2] but list[1].
    NetworkAdapterInfo** list = BuildNetworkAdapters(interfaces, {"eth0"}, "192.168.2.1");
    ASSERT_EQ(Count(list), 3u);
    EXPECT_STREQ(list[0]->friendlyName, "lo");
    EXPECT_STREQ(list[0]->macText, "");
    // The name server is given only to the adapter with the default route; "lo" has none although
    // one was passed in.
    EXPECT_STREQ(list[0]->dnsServerText, "");

    NetworkAdapterInfo* primary = GetPrimaryAdapter(list);
    ASSERT_EQ(primary, list[1]);
    EXPECT_STREQ(primary->friendlyName, "eth0");
    EXPECT_STREQ(primary->description, "eth0");
    EXPECT_STREQ(primary->ipAddressText, "192.168.2.10");
    EXPECT_EQ(primary->ipAddress, interfaces[2].ipv4);
    EXPECT_STREQ(primary->macText, "aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(primary->mac[5], 0xff);
    EXPECT_STREQ(primary->dnsServerText, "192.168.2.1");
    // The 200-character name is cut to 128 in friendlyName, while description holds it whole.
    EXPECT_EQ(std::strlen(list[2]->friendlyName), 128u);
    EXPECT_EQ(std::strlen(list[2]->description), 200u);
    EXPECT_EQ(FreeNetworkAdapters(list), 0);
}

TEST(NetworkAdapterInfoTest, WithoutADefaultRouteOrANameServerNoAdapterIsPrimary)
{
    const std::vector<platform::NetworkInterface> interfaces = {Interface("eth0", "192.168.2.10", {1, 2, 3, 4, 5, 6})};
    // Each case lacks one condition: no default route, no name server, or a route through "eth1",
    // which is not in the list. The adapter is still listed each time.
    for (const auto& [routes, nameserver] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "192.168.2.1"}, {{"eth0"}, ""}, {{"eth1"}, "192.168.2.1"}}) {
        NetworkAdapterInfo** list = BuildNetworkAdapters(interfaces, routes, nameserver);
        EXPECT_EQ(Count(list), 1u);
        EXPECT_EQ(GetPrimaryAdapter(list), nullptr);
        FreeNetworkAdapters(list);
    }
    // No interfaces still gives a list, holding just the ending null pointer, and freeing it
    // returns 0. Only a null list returns -1.
    NetworkAdapterInfo** empty = BuildNetworkAdapters({}, {"eth0"}, "1.1.1.1");
    EXPECT_EQ(Count(empty), 0u);
    EXPECT_EQ(GetPrimaryAdapter(empty), nullptr);
    EXPECT_EQ(FreeNetworkAdapters(empty), 0);
    EXPECT_EQ(GetPrimaryAdapter(nullptr), nullptr);
    EXPECT_EQ(FreeNetworkAdapters(nullptr), -1);
}

TEST(NetworkAdapterInfoTest, ThisMachinesListHoldsItsLoopbackAdapter)
{
    NetworkAdapterInfo** list = GetNetworkAdapters();
    bool loopback = false;
    // Real interfaces differ between machines, so the search is by the loopback address and not by
    // name or position.
    for (NetworkAdapterInfo** entry = list; *entry; ++entry)
        loopback = loopback || std::strcmp((*entry)->ipAddressText, "127.0.0.1") == 0;
    EXPECT_TRUE(loopback);
    EXPECT_EQ(FreeNetworkAdapters(list), 0);
}

TEST(RandomIDTest, IdentifiersAreThirtyTwoHexDigitsAndNeverRepeat)
{
    const std::regex form("[0-9A-F]{32}");
    const std::string first = GenerateRandomID();
    const std::string second = GenerateRandomID();
    // regex_match must cover the whole text, so a longer identifier fails too.
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}
