#pragma once

namespace platform {

/// True when a non-loopback network interface is up with an IPv4 or IPv6 address. Nothing is sent.
bool HasActiveNetworkInterface();

}  // namespace platform
