#!/usr/bin/env python3
"""Evaluates a script in the page a Qt WebEngine view shows, through its DevTools port.

    devtools_eval.py PORT EXPRESSION [OUTPUT]

The program runs with QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:PORT; the page is the first one the
port lists. The expression's value (a string) goes to OUTPUT, else to standard output. Exit
status 1 when the port does not answer or the script fails.
"""

import base64
import json
import os
import socket
import struct
import sys
import urllib.parse
import urllib.request


def page_socket_url(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=10) as answer:
        targets = json.load(answer)
    pages = [target for target in targets if target.get("type") == "page"]
    if not pages:
        raise RuntimeError("no page is shown")
    return pages[0]["webSocketDebuggerUrl"]


class WebSocket:
    """Just enough of RFC 6455 for DevTools: one text message out, text messages in."""

    def __init__(self, url):
        address = urllib.parse.urlparse(url)
        self.connection = socket.create_connection((address.hostname, address.port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.connection.sendall(
            f"GET {address.path} HTTP/1.1\r\nHost: {address.netloc}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n".encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.receive_exactly(1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise RuntimeError("the DevTools port refused the connection")

    def receive_exactly(self, count):
        data = b""
        while len(data) < count:
            piece = self.connection.recv(count - len(data))
            if not piece:
                raise RuntimeError("the DevTools port closed the connection")
            data += piece
        return data

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        length = len(payload)
        if length < 126:
            header = struct.pack("!BB", 0x81, 0x80 | length)
        elif length < 65536:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, length)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, length)
        masked = bytes(byte ^ mask[index % 4] for index, byte in enumerate(payload))
        self.connection.sendall(header + mask + masked)

    def receive(self):
        message = b""
        while True:
            first, second = self.receive_exactly(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self.receive_exactly(2))[0]
            elif length == 127:
                length = struct.unpack("!Q", self.receive_exactly(8))[0]
            message += self.receive_exactly(length)
            if first & 0x80:
                return message.decode()


def evaluate(port, expression):
    socket_ = WebSocket(page_socket_url(port))
    socket_.send(json.dumps({"id": 1, "method": "Runtime.evaluate",
                             "params": {"expression": expression, "returnByValue": True}}))
    while True:
        answer = json.loads(socket_.receive())
        if answer.get("id") == 1:
            result = answer.get("result", {})
            if "exceptionDetails" in result or "error" in answer:
                raise RuntimeError(f"the script failed: {answer}")
            return result["result"].get("value")


def main(arguments):
    if len(arguments) not in (2, 3):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        value = evaluate(int(arguments[0]), arguments[1])
    except (OSError, RuntimeError) as failure:
        print(f"devtools_eval.py: {failure}", file=sys.stderr)
        return 1
    text = value if isinstance(value, str) else json.dumps(value)
    if len(arguments) == 3:
        with open(arguments[2], "w", encoding="utf-8") as output:
            output.write(text)
    else:
        print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
