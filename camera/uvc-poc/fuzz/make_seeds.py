#!/usr/bin/env python3
"""Writes the seed corpus of the session fuzz target: one client conversation per file."""
import pathlib
import struct
import sys

out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "corpus")
out.mkdir(parents=True, exist_ok=True)


def op(code, status=0, version=0x0111):
    return struct.pack(">HHI", version, code, status)


def import_(busid=b"1-1"):
    return op(0x8003) + busid.ljust(32, b"\0")[:32]


def submit(seq, ep, direction, length, setup=b"\0" * 8, packets=0, payload=b"", iso=()):
    head = struct.pack(">IIIIIIIIII", 1, seq, 0, direction, ep, 0, length, 0, packets, 0) + setup
    return head + payload + b"".join(struct.pack(">IIII", *d) for d in iso)


def unlink(seq, target):
    return struct.pack(">IIIIII", 2, seq, 0, 0, 0, target) + b"\0" * 24


def setup(rt, req, value, index, length):
    return struct.pack("<BBHHH", rt, req, value, index, length)


seeds = {
    "devlist": op(0x8005),
    "devlist-version0": op(0x8005, version=0),
    "bad-version": op(0x8005, version=0x0110),
    "bad-op": op(0x8002),
    "import-unknown": import_(b"9-9"),
    "import-long-busid": import_(b"a" * 32),
    "enumerate": import_()
    + submit(1, 0, 1, 18, setup(0x80, 6, 0x0100, 0, 18))
    + submit(2, 0, 1, 255, setup(0x80, 6, 0x0200, 0, 255))
    + submit(3, 0, 1, 255, setup(0x80, 6, 0x0300, 0, 255))
    + submit(4, 0, 0, 0, setup(0x00, 9, 1, 0, 0)),
    "bulk-echo": import_() + submit(1, 2, 0, 5, payload=b"hello") + submit(2, 1, 1, 64),
    "iso-in": import_() + submit(1, 4, 1, 3072, packets=3, iso=[(0, 1024, 0, 0), (1024, 1024, 0, 0), (2048, 1024, 0, 0)]),
    "iso-out-of-buffer": import_() + submit(1, 4, 1, 1024, packets=1, iso=[(512, 1024, 0, 0)]),
    "iso-on-bulk": import_() + submit(1, 1, 1, 32, packets=2, iso=[(0, 16, 0, 0), (16, 16, 0, 0)])
    + submit(2, 0, 1, 18, setup(0x80, 6, 0x0100, 0, 18)),
    "no-packets-word": import_() + submit(1, 1, 1, 64, packets=0xFFFFFFFF),
    "unlink": import_() + submit(1, 3, 1, 8) + unlink(2, 1) + unlink(3, 77),
    "unknown-endpoint": import_() + submit(1, 5, 0, 4, payload=b"abcd") + submit(2, 1, 1, 8),
    "unknown-command": import_() + struct.pack(">I", 9) + b"\0" * 44,
    "truncated-submit": import_() + submit(1, 1, 1, 8)[:30],
}

def camera(*urbs):
    return import_(b"2-1") + b"".join(urbs)


def class_req(seq, request, selector, interface, length, payload=b""):
    direction = 1 if request & 0x80 else 0
    rt = 0xA1 if direction else 0x21
    return submit(seq, 0, direction, length, setup(rt, request, selector << 8, interface, length), payload=payload)


def iso_in(seq, packets=8, size=3072):
    return submit(seq, 1, 1, packets * size, packets=packets, iso=[(i * size, size, 0, 0) for i in range(packets)])


probe = struct.pack("<HBBIHHHHHII", 1, 1, 1, 333333, 0, 0, 0, 0, 0, 1843200, 3072) + struct.pack("<IBBBB", 27000000, 3, 1, 1, 1) + b"\0" * 14
stream = (class_req(1, 0x81, 1, 1, 48) + class_req(2, 0x01, 1, 1, 48, probe) + class_req(3, 0x01, 2, 1, 48, probe)
          + submit(4, 0, 0, 0, setup(0x01, 11, 1, 1, 0)))
seeds.update({
    "camera-enumerate": camera(
        submit(1, 0, 1, 18, setup(0x80, 6, 0x0100, 0, 18)),
        submit(2, 0, 1, 512, setup(0x80, 6, 0x0200, 0, 512)),
        submit(3, 0, 1, 10, setup(0x80, 6, 0x0600, 0, 10)),
        submit(4, 0, 1, 12, setup(0x80, 6, 0x0F00, 0, 12)),
        submit(5, 0, 1, 255, setup(0x80, 6, 0x0301, 0x0409, 255)),
        submit(6, 0, 0, 0, setup(0x00, 9, 1, 0, 0))),
    "camera-stream": camera(stream, iso_in(5), iso_in(6), iso_in(7, 2, 1024)),
    "camera-iso-out-of-buffer": camera(stream, submit(5, 1, 1, 4096, packets=2, iso=[(0, 3072, 0, 0), (3072, 3072, 0, 0)])),
    "camera-vc-requests": camera(
        submit(1, 0, 1, 2, setup(0xA1, 0x82, 0x0600, 0x0200, 2)),
        submit(2, 0, 0, 1, setup(0x21, 0x01, 0x0100, 0x0000, 1), payload=b"\0"),
        submit(3, 0, 1, 53, setup(0xA1, 6, 0x2400, 0, 53)),
        submit(4, 0, 1, 1, setup(0xA1, 0x86, 0x0500, 0x0200, 1))),
    "camera-short-probe": camera(class_req(1, 0x01, 1, 1, 20, b"\x11" * 20), class_req(2, 0x81, 1, 1, 48)),
    "camera-status-unlink": camera(submit(1, 3, 1, 16), unlink(2, 1), unlink(3, 1)),
    "camera-endpoint-requests": camera(submit(1, 0, 0, 0, setup(0x02, 1, 0, 0x80, 0)), submit(2, 0, 1, 2, setup(0x82, 0, 0, 0x83, 2))),
})

for name, data in seeds.items():
    (out / name).write_bytes(data)
print(f"wrote {len(seeds)} seeds to {out}")
