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

for name, data in seeds.items():
    (out / name).write_bytes(data)
print(f"wrote {len(seeds)} seeds to {out}")
