#pragma once

// A responder that keeps every reply a handler submits, with the payload as it would travel, so
// handler tests can look at replies without a connection.

#include "usbferry/handler.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace usbferry_test {

struct CapturedSubmit {
    std::uint32_t seqnum = 0;
    std::int32_t status = 0;
    std::uint32_t actual_length = 0;
    std::uint32_t number_of_packets = 0;
    std::vector<std::uint8_t> data; // the transfer's data up to actual_length (whole buffer for iso)
    std::vector<usbferry::UsbIpIsoPacketDescriptor> iso;
    bool has_transfer = false;
};

class CaptureResponder final : public usbferry::TransferResponder {
public:
    void submit_ret_submit(usbferry::UsbIpResponse::UsbIpRetSubmit&& reply) override {
        CapturedSubmit c;
        c.seqnum = reply.header.seqnum;
        c.status = reply.status;
        c.actual_length = reply.actual_length;
        c.number_of_packets = reply.number_of_packets;
        if (reply.transfer) {
            c.has_transfer = true;
            const auto* r = usbferry::GenericTransferOperator::record(reply.transfer.get());
            c.iso = r->iso;
            if (r->iso.empty())
                c.data.assign(r->data.begin(),
                              r->data.begin() + std::min<std::size_t>(reply.actual_length, r->data.size()));
            else
                c.data = r->data;
        }
        {
            std::lock_guard lock(mutex);
            submits.push_back(std::move(c));
        }
        changed.notify_all();
    }
    void submit_ret_unlink(usbferry::UsbIpResponse::UsbIpRetUnlink&& reply) override {
        {
            std::lock_guard lock(mutex);
            unlinks.emplace_back(reply.header.seqnum, reply.status);
        }
        changed.notify_all();
    }
    void enqueue_ret_submit(usbferry::UsbIpResponse::UsbIpRetSubmit&& reply) override {
        submit_ret_submit(std::move(reply));
    }
    void enqueue_ret_unlink(usbferry::UsbIpResponse::UsbIpRetUnlink&& reply) override {
        submit_ret_unlink(std::move(reply));
    }
    void wakeup_sender() override {}
    void immediately_stop() override { ++stops; }

    // The one reply captured since the last call; fails the test when there is not exactly one.
    std::optional<CapturedSubmit> take() {
        std::lock_guard lock(mutex);
        if (submits.size() != 1)
            return std::nullopt;
        auto c = std::move(submits.front());
        submits.clear();
        return c;
    }

    // Waits until `count` submits are captured (replies a handler sends later, from its own thread).
    bool wait_for_submits(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return submits.size() >= count; });
    }

    // Every reply captured since the last call, in order.
    std::vector<CapturedSubmit> take_all() {
        std::lock_guard lock(mutex);
        return std::exchange(submits, {});
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<CapturedSubmit> submits;
    std::vector<std::pair<std::uint32_t, std::int32_t>> unlinks;
    int stops = 0;
};

} // namespace usbferry_test
