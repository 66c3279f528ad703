// The local host's own network addresses.
#pragma once

#include <string>
#include <vector>

// The IPv4 addresses the local host name resolves to, in dotted form and in
// resolver order; empty when the name is unknown or does not resolve.
// Never throws.
std::vector<std::string> HostIpv4Addresses();
