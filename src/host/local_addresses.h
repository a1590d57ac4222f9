#pragma once
// The addresses of this machine's network interfaces, for the LAN opt-in: the Host headers the
// server answers to, and the address printed for a phone.
#include <string>
#include <vector>

namespace lunhui {

// The IPv4 addresses of the interfaces that are up, loopback excluded (IPv6 too when
// withIpv6), in the order the system lists them.
std::vector<std::string> lanAddresses(bool withIpv6);

// Whether an address to listen on reaches only this machine (127.0.0.0/8, ::1, "localhost").
bool isLoopbackAddress(const std::string& address);
// Whether it listens on every interface ("0.0.0.0", "::").
bool isWildcardAddress(const std::string& address);

}  // namespace lunhui
