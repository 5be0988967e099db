#!/usr/bin/env bash
# The colour-bar camera against real peers: the Linux usbip tool lists its interface association and
# video interfaces; the test client enumerates it, negotiates and streams two frames while tshark
# captures, and tshark decodes the UVC descriptors and class requests without a malformed packet.
# usage: camera_peer_check.sh <demo-server> <test-client>   (EMULATOR=wine-run for the Windows build)
server_exe=$1
client_exe=$2
server_address=127.0.32.48
source "$(dirname "$0")/peer_lib.sh"

start_server camera
usbip_list || fail "list failed: $out"
contains "$out" "1-1: "
contains "$out" "(1234:5683)"
contains "$out" ": /usbferry/1-1"
contains "$out" ": Miscellaneous Device / ? / Interface Association (ef/02/01)"
contains "$out" ":  0 - Video / Video Control / unknown protocol (0e/01/00)"
contains "$out" ":  1 - Video / Video Streaming / unknown protocol (0e/02/00)"
pass "list shows the interface association and the video control and streaming interfaces"

start_capture
out=$($emulator "$client_exe" stream-camera "$server_address" "$server_port" 1-1 2 2>"$work/client.err") || fail "streaming failed: $out"
out=${out//$'\r'/}
contains "$out" "camera 1280x720 interval 333333"
contains "$out" "frame 0 bytes 1843200 fid 1 ok"
contains "$out" "frame 1 bytes 1843200 fid 0 ok"
contains "$out" "unlink status -104"
pass "the test client enumerated, committed and streamed two whole frames; the parked status URB unlinked"
wait_line 8 'released 1-1 0' >/dev/null || fail "the camera did not come back after the client left"
stop_capture

rows=$(decoded_fields 'usbvideo.format.guid' usbvideo.format.guid usbvideo.format.bitsPerPixel \
    usbvideo.frame.width usbvideo.frame.height usbvideo.frame.interval.default usbvideo.bcdUVC)
has_line "$rows" '32595559-0000-0010-8000-00aa00389b71|16|1280|720|333333|0x0150' ||
    fail "UVC descriptors not decoded as YUY2 1280x720: $rows"
pass "tshark decodes the UVC descriptors: YUY2, 1280 x 720, 333333 x 100 ns, UVC 1.50"

requests=$(decoded_fields 'usbvideo.setup.bRequest' usbvideo.setup.bRequest usbvideo.control.selector \
    usbvideo.control.interface)
for expected in '0x81|0x01|0x01' '0x01|0x01|0x01' '0x01|0x02|0x01' '0x81|0x02|0x01'; do
    has_line "$requests" "$expected" || fail "class request $expected not decoded: $requests"
done
probe=$(decoded_fields 'usbvideo.probe.maxVideoFrameSize' usbvideo.probe.maxVideoFrameSize usbvideo.frame.interval)
has_line "$probe" '1843200|333333' || fail "probe/commit fields not decoded: $probe"
pass "tshark decodes the probe and commit class requests and their fields"

iso=$(decoded_fields 'usbip.iso.num_of_packets > 0 && usbip.actual_length > 0' usbip.iso.num_of_packets | sed -n 1p)
[[ $iso == 8 ]] || fail "no isochronous completions with data decoded: $iso"
pass "tshark decodes isochronous completions with their packet descriptors"
expect_no_malformed
