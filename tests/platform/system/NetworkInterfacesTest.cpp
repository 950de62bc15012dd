// The network facts Linux gives: interfaces, default-route interfaces, the first IPv4 name server,
// and the system's random source.
#include "platform/system/NetworkInterfaces.h"
#include "platform/system/SystemRandom.h"
#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so a reader called next sees the whole text.
    std::ofstream(path) << text;
}

}  // namespace

TEST(NetworkInterfacesTest, TheLoopbackInterfaceIsListedWithItsAddressAndNoHardwareAddress)
{
    const std::vector<platform::NetworkInterface> interfaces = platform::ReadNetworkInterfaces();
    const auto lo = std::find_if(interfaces.begin(), interfaces.end(),
                                 [](const platform::NetworkInterface& i) { return i.name == "lo"; });
    // A fatal check, because the lines below dereference the iterator.
    ASSERT_NE(lo, interfaces.end());
    EXPECT_TRUE(lo->hasIPv4);
    EXPECT_EQ(lo->ipv4, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(lo->macLength, 0u);
}

TEST(NetworkInterfacesTest, TheDefaultRouteAndNameServerAreReadFromTheirFiles)
{
    testsupport::TempDir dir;
    // Only rows whose destination is 00000000 name a default route: the 0002A8C0 and 0000FEA9 rows
    // add nothing, so eth0 and wlan0 each come out once.
    WriteText(dir.File("route"),
              "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
              "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n"
              "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n"
              "wlan0\t0000FEA9\t00000000\t0001\t0\t0\t1000\t0000FFFF\n"
              "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\n");
    EXPECT_EQ(platform::ReadDefaultRouteInterfaces(dir.File("route")), (std::vector<std::string>{"eth0", "wlan0"}));
    EXPECT_TRUE(platform::ReadDefaultRouteInterfaces(dir.File("missing")).empty());

    // The scoped IPv6 address and the malformed one are passed over without ending the search, and
    // the first valid IPv4 entry wins over 8.8.8.8.
    WriteText(dir.File("resolv.conf"),
              "# generated\nsearch example.test\nnameserver fe80::1%eth0\nnameserver not-an-address\n"
              "nameserver 192.168.2.1\nnameserver 8.8.8.8\n");
    EXPECT_EQ(platform::ReadFirstIPv4Nameserver(dir.File("resolv.conf")), "192.168.2.1");
    WriteText(dir.File("v6only.conf"), "nameserver ::1\n");
    EXPECT_EQ(platform::ReadFirstIPv4Nameserver(dir.File("v6only.conf")), "");
    EXPECT_EQ(platform::ReadFirstIPv4Nameserver(dir.File("missing")), "");
}

TEST(SystemRandomTest, FillsBuffersThatDifferFromCallToCall)
{
    uint8_t first[32] = {};
    uint8_t second[32] = {};
    ASSERT_TRUE(platform::FillSystemRandom(first, sizeof(first)));
    ASSERT_TRUE(platform::FillSystemRandom(second, sizeof(second)));
    // Both buffers start as zeros, so a call that reported success without writing would leave
    // them equal and fail here.
    EXPECT_FALSE(std::equal(std::begin(first), std::end(first), std::begin(second)));
    EXPECT_TRUE(platform::FillSystemRandom(nullptr, 0));
}
