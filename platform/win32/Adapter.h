// Hardware addresses of the network adapters, for the game-server greeting:
// the non-loopback interfaces listed under /sys/class/net, in name order.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {

using AdapterAddress = std::array<unsigned char, 6>;

// Interfaces that are loopback (flag 0x8), or whose address is missing, not
// six bytes or all zero, are left out.
std::vector<AdapterAddress> EnumAdapterAddresses();

// Tests point the enumeration at a folder laid out like /sys/class/net;
// an empty root restores the real one.
void SetAdapterRoot(const std::string& root);

}  // namespace platform
