/*
 * Judges a peer by its address alone, whatever its port.
 */
#include "zolte/loopback_filter.h"

namespace zolte {

bool isLoopbackPeer(const asio::ip::tcp::endpoint& peer) {
    const auto address = peer.address();
    if (address.is_v4())
        return address.to_v4().is_loopback();
    const auto v6 = address.to_v6();
    return v6.is_loopback() ||
           (v6.is_v4_mapped() && asio::ip::make_address_v4(asio::ip::v4_mapped, v6).is_loopback());
}

} // namespace zolte
