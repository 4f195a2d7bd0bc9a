#!/usr/bin/env python3
"""HTTPS servers on 127.0.0.1 for the Windows download test, one port per certificate.

Usage: tls_servers.py FOLDER BODY NAME...  Serves BODY (a file) over TLS with
FOLDER/NAME.pem and FOLDER/NAME.key on a port of its own for each NAME, writes
"NAME PORT" lines to FOLDER/ports once all listen, and stops after ten minutes or
when killed. Handshakes that the client refuses are expected and ignored.
"""
import socket
import ssl
import sys
import threading
import os

folder, body_path, names = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(body_path, "rb") as f:
    body = f.read()
answer = b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body


def serve(listener, context):
    while True:
        client, _ = listener.accept()
        try:
            with context.wrap_socket(client, server_side=True) as tls:
                tls.settimeout(10)
                request = b""
                while b"\r\n\r\n" not in request:
                    piece = tls.recv(4096)
                    if not piece:
                        break
                    request += piece
                tls.sendall(answer)
        except (OSError, ssl.SSLError):
            pass


lines = []
for name in names:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key"))
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    lines.append("%s %d\n" % (name, listener.getsockname()[1]))
    threading.Thread(target=serve, args=(listener, context), daemon=True).start()
with open(os.path.join(folder, "ports.tmp"), "w") as f:
    f.writelines(lines)
os.rename(os.path.join(folder, "ports.tmp"), os.path.join(folder, "ports"))
threading.Event().wait(600)
