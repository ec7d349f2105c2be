#!/usr/bin/env python3
"""A stand-in HTTP/HTTPS server for the network tests (the diagnostic relay and dashboard, the
release site): listens on 127.0.0.1 only and records every request, byte for byte, as
<record>/NNNN.http (request line, headers, blank line, body). Prints its port on the first line
of standard output once it listens, or "busy" when --port is taken. With --cert and --key it
speaks HTTPS.

With --root it serves the files below that folder by their path (the query is ignored);
without, it answers every request with 200 and the body {}. The first path segment may pick a
behaviour for the rest of the path:
  /slow/...     waits --delay seconds, then answers as usual
  /silent/...   reads the request and never answers
  /close/...    announces the whole file, sends half of it and closes
  /missing/...  answers 404
  /empty/...    answers 200 with an empty body
  /moved/...    answers 302 with the rest of the path as its Location (a client that follows it
                asks for that file)
The hostile modes stand in for a release site that means harm; they serve no file:
  /drip/...        announces 1 MiB, then sends one byte every half second (2 bytes a second)
  /endless/...     announces no length and sends 256 MiB (more than any cap), then closes
  /huge/...        announces 6 GiB, then sends like /endless/
  /slowheaders/... sends the status line, then its headers one byte every half second
"""

import argparse
import os
import socket
import ssl
import sys
import threading
import time

MODES = ("slow", "silent", "close", "missing", "empty", "moved", "drip", "endless", "huge",
         "slowheaders")
DRIP_SECONDS = 0.5
FLOOD_BYTES = 256 * 1024 * 1024
FLOOD_CHUNK = b"\0" * 65536


def flood(conn, head):
    conn.sendall(head)
    sent = 0
    while sent < FLOOD_BYTES:
        conn.sendall(FLOOD_CHUNK)
        sent += len(FLOOD_CHUNK)


def drip(conn, head, body_bytes, limit_seconds=60):
    """Sends head, then one byte of the body per DRIP_SECONDS; a client that gives up ends it."""
    conn.sendall(head)
    end = time.monotonic() + limit_seconds
    for _ in range(body_bytes):
        if time.monotonic() > end:
            return
        time.sleep(DRIP_SECONDS)
        conn.sendall(b"0")
NOT_FOUND = b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
    return head + b"\r\n\r\n" + body


class Server:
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
        if mode == "drip":
            drip(conn, b"HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\n", 1048576)
            return
        if mode == "endless":
            flood(conn, b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
            return
        if mode == "huge":
            flood(conn, b"HTTP/1.1 200 OK\r\nContent-Length: 6442450944\r\nConnection: close\r\n\r\n")
            return
        if mode == "slowheaders":
            conn.sendall(b"HTTP/1.1 200 OK\r\n")
            for byte in b"X-Padding: " + b"0" * 200:
                time.sleep(DRIP_SECONDS)
                conn.sendall(bytes([byte]))
            return
        if mode == "slow":
            time.sleep(self.delay)
        if mode == "missing":
            conn.sendall(NOT_FOUND)
            return
        if mode == "moved":
            conn.sendall(("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n" % path).encode())
            return
        if mode == "empty":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        if self.root is None:
            body = b"{}"
        else:
            file = os.path.normpath(os.path.join(self.root, path.lstrip("/")))
            if not file.startswith(os.path.normpath(self.root)) or not os.path.isfile(file):
                conn.sendall(NOT_FOUND)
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
            request = read_request(conn)
            if request:
                self.save(request)
                self.answer(conn, request)
        except (OSError, ssl.SSLError):
            pass  # a client that gave up or refused our certificate
        finally:
            conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--root")
    parser.add_argument("--port", type=int, default=0)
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
    try:
        listener.bind(("127.0.0.1", args.port))
    except OSError:
        print("busy", flush=True)
        return 1
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)

    server = Server(args)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=server.serve, args=(conn, context), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
