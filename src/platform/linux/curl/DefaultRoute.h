#pragma once

#include <string_view>

namespace talqo::DefaultRoute {

// Whether the kernel has a default route that is up, IPv4 or IPv6: a network
// interface leads out of the machine.
bool exists();

// The same question on the text of /proc/net/route and /proc/net/ipv6_route.
bool inTables(std::string_view ipv4Table, std::string_view ipv6Table);

} // namespace talqo::DefaultRoute
