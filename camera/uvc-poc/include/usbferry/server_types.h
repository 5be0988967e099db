#pragma once

// Configuration, enumerations and the observer interface of the USB/IP server.

#include "usbferry/export.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace usbferry {

// Applied to every accepted connection.
struct ServerNetworkConfig {
    std::size_t recv_buffer_size = 0x20000; // 0 leaves the system default
    std::size_t send_buffer_size = 0x20000; // 0 leaves the system default
    bool no_delay = true;
    // A connection must finish its operation request, and every command record once its first bytes
    // are in, within this time, or it is closed. An imported connection may stay idle between records.
    std::chrono::milliseconds request_deadline{10000};
};

enum class AddDeviceStatus : int { added = 0, already_available = 1, in_use = 2 };

enum class DeviceReleaseReason : int {
    returned = 0,       // put back among the exportable devices while the server runs
    gone = 1,           // dropped: removed by its handler, or detached
    server_stopped = 2, // put back after stop began
};

enum class ThreadPurpose : int { network = 0, session = 1, sender = 2 };

// Server events, each called on the thread of the event without any server lock held.
class USBFERRY_EXPORT ServerObserver {
public:
    virtual ~ServerObserver();
    virtual void on_session_started(std::uint64_t session_id, const std::string& peer);
    virtual void on_session_ended(std::uint64_t session_id);
    virtual void on_device_added(const std::string& busid);
    virtual void on_device_attached(const std::string& busid);
    virtual void on_device_released(const std::string& busid, DeviceReleaseReason reason);
};

} // namespace usbferry
