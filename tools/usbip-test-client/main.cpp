// Command-line front of the test client for scripts:
//   usbip-test-client hold-import <port> <busid>            imports, prints "import status N", holds until
//   stdin ends usbip-test-client stream-camera <port> <busid> <frames> enumerates a UVC camera, negotiates,
//   streams frames
#include "usbip_test/camera.h"
#include "usbip_test/client.h"

#include <iostream>
#include <string>

namespace {

std::uint16_t port_of(const char* text) {
    return static_cast<std::uint16_t>(std::stoul(text));
}

int hold_import(const std::string& host, std::uint16_t port, const std::string& busid) {
    usbip_test::Connection c(host, port);
    const auto reply = c.import_device(busid);
    std::cout << "import status " << reply.status << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

int stream_camera(const std::string& host, std::uint16_t port, const std::string& busid, std::size_t frames) {
    usbip_test::Connection c(host, port);
    if (c.import_device(busid).status != 0) {
        std::cerr << "import refused\n";
        return 1;
    }
    const auto camera = usbip_test::enumerate_camera(c);
    std::cout << "camera " << camera.width << "x" << camera.height << " interval " << camera.default_interval
              << std::endl;
    usbip_test::probe_and_commit(c, camera);
    usbip_test::set_interface(c, camera.streaming_interface, 1);
    // One URB in flight: every reply then travels in segments of its own. With several in flight the
    // replies coalesce, and tshark 4.0's USB/IP dissector flags some that straddle a segment boundary
    // as malformed although the stream is intact (the test client reassembles it byte for byte).
    const auto result = usbip_test::stream_frames(c, camera, frames, 8, 1);
    bool ok = result.stalled_urbs == 0;
    for (std::size_t i = 0; i < result.frames.size(); ++i) {
        const auto& f = result.frames[i];
        const bool whole = f.bytes.size() == camera.frame_size && f.header_ok;
        ok = ok && whole;
        std::cout << "frame " << i << " bytes " << f.bytes.size() << " fid " << f.fid
                  << (whole ? " ok" : " BAD") << std::endl;
    }
    usbip_test::set_interface(c, camera.streaming_interface, 0);
    usbip_test::Submit status;
    status.in = true;
    status.ep = camera.status_endpoint & 0x7F;
    status.transfer_buffer_length = 16;
    const auto unlinked = c.wait_unlink(c.unlink(c.submit(status)));
    std::cout << "unlink status " << unlinked.status << std::endl;
    std::cout << (ok ? "stream ok" : "stream FAILED") << std::endl;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: usbip-test-client hold-import <host> <port> <busid>\n"
                              "       usbip-test-client stream-camera <host> <port> <busid> <frames>";
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "hold-import" && argc == 5)
            return hold_import(argv[2], port_of(argv[3]), argv[4]);
        if (command == "stream-camera" && argc == 6)
            return stream_camera(argv[2], port_of(argv[3]), argv[4], std::stoul(argv[5]));
    } catch (const std::exception& e) {
        std::cerr << command << " failed: " << e.what() << "\n";
        return 1;
    }
    std::cerr << usage << "\n";
    return 2;
}
