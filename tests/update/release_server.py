#!/usr/bin/env python3
"""A stand-in release site for the update tests: listens on 127.0.0.1 only and serves the files
below --root by their path (the query is ignored), recording every request byte for byte as
<record>/NNNN.http. Prints its port on the first line of standard output once it listens. With
--cert and --key it speaks HTTPS.

The first path segment may pick a behaviour for the rest of the path:
  /slow/...     waits --delay seconds, then answers as usual
  /silent/...   reads the request and never answers
  /close/...    announces the whole file, sends half of it and closes
  /missing/...  answers 404
  /empty/...    answers 200 with an empty body
"""

import argparse
import os
import socket
import ssl
import sys
import threading
import time

MODES = ("slow", "silent", "close", "missing", "empty")


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            break
        data += chunk
    return data


class Site:
    def __init__(self, args):
        self.root = args.root
        self.record = args.record
        self.delay = args.delay
        self.count = 0
        self.lock = threading.Lock()

    def save(self, request):
        with self.lock:
            self.count += 1
            path = os.path.join(self.record, "%04d.http" % self.count)
        with open(path + ".tmp", "wb") as out:
            out.write(request)
        os.rename(path + ".tmp", path)

    def answer(self, conn, request):
        line = request.split(b"\r\n", 1)[0].decode("latin-1")
        parts = line.split(" ")
        target = parts[1] if len(parts) > 1 else "/"
        path = target.split("?", 1)[0]
        segments = path.lstrip("/").split("/", 1)
        mode = segments[0] if segments[0] in MODES else ""
        if mode:
            path = "/" + (segments[1] if len(segments) > 1 else "")
        if mode == "silent":
            time.sleep(60)
            return
        if mode == "slow":
            time.sleep(self.delay)
        if mode == "missing":
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                         b"Connection: close\r\n\r\n")
            return
        if mode == "empty":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        file = os.path.normpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(os.path.normpath(self.root)) or not os.path.isfile(file):
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                         b"Connection: close\r\n\r\n")
            return
        with open(file, "rb") as source:
            body = source.read()
        head = ("HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n"
                % len(body)).encode()
        if mode == "close":
            conn.sendall(head + body[: len(body) // 2])
            return
        conn.sendall(head + body)

    def serve(self, conn, context):
        try:
            conn.settimeout(70)
            if context is not None:
                conn = context.wrap_socket(conn, server_side=True)
            request = read_head(conn)
            if request:
                self.save(request)
                self.answer(conn, request)
        except (OSError, ssl.SSLError):
            pass  # a client that gave up or refused our certificate
        finally:
            conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--record", required=True)
    parser.add_argument("--delay", type=float, default=1.0)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)

    site = Site(args)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=site.serve, args=(conn, context), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
