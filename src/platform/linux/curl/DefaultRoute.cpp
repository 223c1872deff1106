#include "platform/linux/curl/DefaultRoute.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace talqo::DefaultRoute {
namespace {

constexpr unsigned long kRouteUp = 0x1;
constexpr unsigned long kRouteReject = 0x200;

std::vector<std::string> fields(const std::string& line)
{
    std::istringstream in(line);
    return { std::istream_iterator<std::string>(in), std::istream_iterator<std::string>() };
}

bool isUsable(const std::string& flags, const std::string& interface)
{
    const unsigned long bits = std::stoul(flags, nullptr, 16);
    return (bits & kRouteUp) && !(bits & kRouteReject) && interface != "lo";
}

std::string readFile(const char* path)
{
    std::ifstream in(path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

bool exists()
{
    return inTables(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"));
}

bool inTables(std::string_view ipv4Table, std::string_view ipv6Table)
{
    try {
        // Iface Destination Gateway Flags ..., after a heading line.
        std::istringstream ipv4 { std::string(ipv4Table) };
        std::string line;
        std::getline(ipv4, line);
        while (std::getline(ipv4, line)) {
            const auto row = fields(line);
            if (row.size() >= 4 && row[1] == "00000000" && isUsable(row[3], row[0]))
                return true;
        }
        // Destination, prefix length, source, prefix length, next hop, metric, users, uses, flags, interface.
        std::istringstream ipv6 { std::string(ipv6Table) };
        while (std::getline(ipv6, line)) {
            const auto row = fields(line);
            if (row.size() >= 10 && row[0] == std::string(32, '0') && row[1] == "00" && isUsable(row[8], row[9]))
                return true;
        }
    } catch (const std::logic_error&) {
        // A table the kernel never writes: no route can be read from it.
    }
    return false;
}

} // namespace talqo::DefaultRoute
