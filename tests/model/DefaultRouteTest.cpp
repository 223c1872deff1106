#include "platform/linux/curl/DefaultRoute.h"

#include <gtest/gtest.h>

using talqo::DefaultRoute::inTables;

namespace {

const std::string kIpv4Heading
    = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const std::string kIpv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string kIpv4Local = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kIpv6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                 "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// The kernel's own "unreachable" default on the loopback interface.
const std::string kIpv6Unreachable = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                     "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

TEST(DefaultRouteTest, ADefaultRouteThatIsUpLeadsOut)
{
    const struct {
        const char* label;
        std::string ipv4;
        std::string ipv6;
        bool route;
    } rows[] = {
        { "IPv4 default route", kIpv4Heading + kIpv4Local + kIpv4Default, kIpv6Unreachable, true },
        { "IPv6 default route only", kIpv4Heading, kIpv6Default + kIpv6Unreachable, true },
        { "only a local network", kIpv4Heading + kIpv4Local, kIpv6Unreachable, false },
        { "default route that is down", kIpv4Heading + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
            "", false },
        { "no tables", "", "", false },
        { "garbage", kIpv4Heading + "eth0 00000000 x zz\n", "0 0 0 0 0 0 0 0 nothex eth0\n", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(inTables(row.ipv4, row.ipv6), row.route) << row.label;
}

} // namespace
