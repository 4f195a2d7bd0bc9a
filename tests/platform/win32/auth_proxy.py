#!/usr/bin/env python3
"""An HTTP proxy on 127.0.0.1 that demands credentials, for the Windows credentials test.

Usage: auth_proxy.py FOLDER BODY USER PASSWORD. Answers every request with 407 and a
Basic challenge until one carries USER:PASSWORD, which gets BODY (a file). Nothing is
forwarded anywhere. Writes its port to FOLDER/proxy-port and one line per answer ("407"
or "200", never what the client sent) to FOLDER/proxy-answers. Stops after ten minutes.
"""
import base64
import os
import socket
import sys
import threading

folder, body_path, user, password = sys.argv[1:5]
with open(body_path, "rb") as f:
    body = f.read()
expected = "Basic " + base64.b64encode(("%s:%s" % (user, password)).encode()).decode()
challenge = b"denied"
answers = open(os.path.join(folder, "proxy-answers"), "a", buffering=1)


def answer(client):
    with client:
        client.settimeout(10)
        request = b""
        while b"\r\n\r\n" not in request:
            piece = client.recv(4096)
            if not piece:
                return
            request += piece
        headers = request.split(b"\r\n\r\n")[0].decode("latin-1").split("\r\n")[1:]
        given = [h.split(":", 1)[1].strip() for h in headers
                 if h.lower().startswith("proxy-authorization:")]
        if given == [expected]:
            answers.write("200\n")
            client.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
        else:
            answers.write("407\n")
            client.sendall(b"HTTP/1.0 407 Proxy Authentication Required\r\n"
                           b"Proxy-Authenticate: Basic realm=\"ORX test proxy\"\r\n"
                           b"Content-Length: %d\r\n\r\n" % len(challenge) + challenge)


listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
with open(os.path.join(folder, "proxy-port.tmp"), "w") as f:
    f.write("%d\n" % listener.getsockname()[1])
os.rename(os.path.join(folder, "proxy-port.tmp"), os.path.join(folder, "proxy-port"))
threading.Timer(600, lambda: os._exit(0)).start()
while True:
    connection, _ = listener.accept()
    threading.Thread(target=answer, args=(connection,), daemon=True).start()
