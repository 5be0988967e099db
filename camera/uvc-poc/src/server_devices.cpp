/*
 * Tracks which devices can be imported and which are in use, as a list and a map keyed by busid
 * under one shared mutex. A device enters through add_device(), moves to the map in claim_device()
 * and comes back, or disappears, in release_device(). Each move happens under one exclusive lock,
 * so other lock holders don't see a device in both places or in neither. Observers are told after
 * the lock is released.
 */
#include "detail/log.h"
#include "usbferry/handler.h"
#include "usbferry/server.h"

#include <algorithm>
#include <iostream>

namespace usbferry {

namespace {

// The predicate keeps a reference to busid, so it must not outlive the string passed in.
auto same_busid(const std::string& busid) {
    return [&busid](const std::shared_ptr<UsbDevice>& device) { return device->busid == busid; };
}

} // namespace

AddDeviceStatus Server::add_device(const std::shared_ptr<UsbDevice>& device) {
    const std::string busid = device->busid;
    {
        // Both checks and the insertion share one lock, so two threads adding the same busid
        // cannot both succeed.
        std::unique_lock lock(devices_mutex);
        if (std::any_of(available_devices.begin(), available_devices.end(), same_busid(busid)))
            return AddDeviceStatus::already_available;
        if (using_devices.contains(busid))
            return AddDeviceStatus::in_use;
        available_devices.push_back(device);
    }
    notify_each([&](ServerObserver& o) { o.on_device_added(busid); });
    return AddDeviceStatus::added;
}

// Takes only an available device; one in use gives nullptr, just like an unknown busid. On success
// observers hear that it is gone, and the caller gets the list's pointer.
std::shared_ptr<UsbDevice> Server::detach_available_device(const std::string& busid) {
    std::shared_ptr<UsbDevice> detached;
    {
        std::unique_lock lock(devices_mutex);
        const auto it = std::find_if(available_devices.begin(), available_devices.end(), same_busid(busid));
        if (it == available_devices.end())
            return nullptr;
        detached = *it;
        available_devices.erase(it);
    }
    notify_device_gone(busid);
    return detached;
}

bool Server::has_bound_device(const std::string& busid) {
    std::shared_lock lock(devices_mutex);
    return has_bound_device_locked(busid);
}

// The caller must already hold devices_mutex, shared or exclusive. has_bound_device() takes the
// lock itself and must not be called with it held.
bool Server::has_bound_device_locked(const std::string& busid) const {
    return using_devices.contains(busid) ||
           std::any_of(available_devices.begin(), available_devices.end(), same_busid(busid));
}

// Returns the live list without locking, so hold get_devices_mutex() for as long as the reference
// is used; the same goes for get_using_devices().
std::vector<std::shared_ptr<UsbDevice>>& Server::get_available_devices() {
    return available_devices;
}

std::map<std::string, std::shared_ptr<UsbDevice>>& Server::get_using_devices() {
    return using_devices;
}

std::shared_mutex& Server::get_devices_mutex() {
    return devices_mutex;
}

bool Server::is_device_using(const std::string& busid) {
    std::shared_lock lock(devices_mutex);
    return using_devices.contains(busid);
}

std::shared_ptr<UsbDevice> Server::try_moving_device_to_using(const std::string& busid) {
    bool in_use = false;
    return claim_device(busid, in_use);
}

std::shared_ptr<UsbDevice> Server::claim_device(const std::string& busid, bool& in_use) {
    std::unique_lock lock(devices_mutex);
    // Set on every path, so a null result with in_use true means busy and with false means not
    // found.
    in_use = using_devices.contains(busid);
    if (in_use)
        return nullptr;
    const auto it = std::find_if(available_devices.begin(), available_devices.end(), same_busid(busid));
    if (it == available_devices.end()) {
        UF_WARN("找不到busid为{}的设备", busid);
        return nullptr;
    }
    UF_INFO("将{}放入正在使用的设备中", busid);
    // Copied before erase(), which destroys the list's own pointer.
    auto device = *it;
    using_devices[busid] = device;
    available_devices.erase(it);
    return device;
}

void Server::release_device(const std::string& busid) {
    // Has to come before the exclusive lock below, because print_devices() takes the same mutex
    // itself.
    print_devices();
    UF_DEBUG("释放设备{}", busid);
    DeviceReleaseReason reason = DeviceReleaseReason::returned;
    {
        std::unique_lock lock(devices_mutex);
        const auto it = using_devices.find(busid);
        if (it == using_devices.end()) {
            UF_WARN("找不到busid为{}的设备", busid);
            // Leaving without an event means a repeated release of the same busid is not reported
            // twice.
            return;
        }
        auto device = it->second;
        // A device without a handler counts as still present and goes back to the list.
        if (device->handler && device->handler->is_device_removed()) {
            UF_INFO("设备{}已被物理移除，不再移回可用设备", busid);
            reason = DeviceReleaseReason::gone;
        } else {
            UF_INFO("成功将{}转移到可用设备中", busid);
            available_devices.push_back(device);
            // Either way the device is available again; the reason only tells observers whether
            // the server was still running.
            reason = running ? DeviceReleaseReason::returned : DeviceReleaseReason::server_stopped;
        }
        using_devices.erase(it);
    }
    notify_each([&](ServerObserver& o) { o.on_device_released(busid, reason); });
}

void Server::print_bound_devices() {
    std::shared_lock lock(devices_mutex);
    std::cout << "available devices:\n";
    std::size_t n = 1;
    for (const auto& device : available_devices)
        std::cout << "\tNo." << n++ << " device " << device->busid << "\n";
    std::cout << "\nusing devices:\n";
    n = 1;
    for (const auto& [busid, device] : using_devices)
        std::cout << "\tNo." << n++ << " device " << busid << "\n";
    std::cout << std::endl;
}

void Server::print_devices() {
    std::shared_lock lock(devices_mutex);
    UF_INFO("有{}个可用设备", available_devices.size());
    UF_INFO("有{}个正在使用的设备，分别为", using_devices.size());
    for (const auto& [busid, device] : using_devices)
        UF_INFO("{}", busid);
}

} // namespace usbferry
