#!/usr/bin/env python3
"""A stand-in relay for the diagnostic ping tests: listens on 127.0.0.1 only, answers every
request with 200 and records each one, byte for byte, as <record>/NNNN.http (request line,
headers, blank line, body). Prints its port on the first line of standard output once it
listens. With --cert and --key it speaks HTTPS."""

import argparse
import os
import socket
import ssl
import sys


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--port", type=int, default=0)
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
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)

    count = 0
    while True:
        conn, _ = listener.accept()
        try:
            conn.settimeout(10)
            if context is not None:
                conn = context.wrap_socket(conn, server_side=True)
            request = read_request(conn)
            if request:
                count += 1
                path = os.path.join(args.record, "%04d.http" % count)
                with open(path + ".tmp", "wb") as out:
                    out.write(request)
                os.rename(path + ".tmp", path)
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                             b"Connection: close\r\n\r\n{}")
        except (OSError, ssl.SSLError):
            pass  # a client that gave up or refused our certificate
        finally:
            conn.close()


if __name__ == "__main__":
    sys.exit(main())
