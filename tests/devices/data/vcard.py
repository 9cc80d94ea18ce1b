#!/usr/bin/python3
# A contactless card for the virtual reader: connects to the reader driver's
# port and answers the reader's messages (2-byte big-endian length + payload).
# One-byte payloads are power off (0), power on (1), reset (2) and ATR request
# (4); anything else is a command APDU. GET DATA of the UID (FF CA 00 00 00)
# answers the UID given on the command line.
#   vcard.py HOST PORT UID_HEX
import socket
import struct
import sys

ATR = bytes.fromhex("3B8F8001804F0CA000000306030001000000006A")


def main():
    host, port, uid = sys.argv[1], int(sys.argv[2]), bytes.fromhex(sys.argv[3])
    s = socket.create_connection((host, port))
    print("CONNECTED", flush=True)
    while True:
        head = b""
        while len(head) < 2:
            part = s.recv(2 - len(head))
            if not part:
                return
            head += part
        (n,) = struct.unpack(">H", head)
        data = b""
        while len(data) < n:
            part = s.recv(n - len(data))
            if not part:
                return
            data += part
        if len(data) == 1:
            if data[0] in (2, 4):
                s.sendall(struct.pack(">H", len(ATR)) + ATR)
            continue
        if data[:2] == b"\xff\xca":
            answer = uid + b"\x90\x00"
        else:
            answer = b"\x6a\x81"
        s.sendall(struct.pack(">H", len(answer)) + answer)


if __name__ == "__main__":
    main()
