#!/usr/bin/python3
"""Stand-in for the maker's web service, for the network tests.

    web_service_stand_in.py start <folder>   makes a CA and a certificate for 127.0.0.1 with the openssl CLI,
                                             starts the servers in the background and writes <folder>/ports.json
    web_service_stand_in.py stop <folder>    ends the servers started for <folder>

Three listeners on 127.0.0.1, each on a port of the system's choosing:
  "https"      HTTPS with a certificate signed by <folder>/ca.pem
  "untrusted"  HTTPS with a self-signed certificate nobody trusts
  "plain"      plain HTTP

Requests are POSTs to /<case>/<tag>/connect_2022/v1.py in the service's envelope, or GETs of
/<case>/<tag>/<what>. The case picks the scripted answer; the tag only names the test. Every request that
arrives whole is appended to <folder>/requests.log as one JSON line: listener, case, tag, action and parameters.
"""

import base64
import hashlib
import http.server
import json
import os
import signal
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib

LOG_LOCK = threading.Lock()


def b64url(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode("ascii")


def unb64url(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def envelope(payload, digest_suffix=""):
    data = payload.encode("utf-8") if isinstance(payload, str) else payload
    return ("x" + b64url(zlib.compress(data, 9)) + "\n" + b64url(hashlib.md5(data).digest()) + digest_suffix).encode("ascii")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def log(self, case, tag, action, params):
        entry = {"listener": self.server.name, "case": case, "tag": tag, "action": action, "params": params}
        with LOG_LOCK, open(os.path.join(self.server.folder, "requests.log"), "a") as f:
            f.write(json.dumps(entry) + "\n")

    def split_path(self):
        parts = urllib.parse.urlparse(self.path).path.split("/")
        parts += [""] * (4 - len(parts))
        return parts[1], parts[2], "/".join(parts[3:])

    def send(self, status, body, headers=None, length=True):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        case, tag, what = self.split_path()
        self.log(case, tag, "GET", {"path": what})
        if case == "file":
            # /file/<tag>/<size>: that many bytes with their length announced
            self.send(200, b"w" * int(what))
        elif case == "nolength":
            self.send(200, b"w" * int(what), length=False)
        elif case == "missing":
            self.send(404, b"not here")
        elif case == "failing":
            self.send(500, b"e" * 20000)
        elif case == "redirect":
            port = self.server.ports["plain"]
            self.send(302, b"", {"Location": "http://127.0.0.1:%d/plain/%s/%s" % (port, tag, what)})
        else:
            self.send(404, b"")

    def do_POST(self):
        case, tag, _ = self.split_path()
        length = int(self.headers.get("Content-Length", "0"))
        form = urllib.parse.parse_qs(self.rfile.read(length).decode("ascii"))
        try:
            packed = unb64url(form["data2"][0])
            text = zlib.decompress(packed)
            if not text.endswith(b"\0"):
                raise ValueError("no terminating zero")
            text = text[:-1]
            if unb64url(form["crc1"][0]) != hashlib.md5(text).digest():
                raise ValueError("digest")
            request = json.loads(text.decode("ascii"))
        except Exception as error:  # a malformed request is answered as the service would: an error
            self.log(case, tag, "malformed", {"error": str(error)})
            self.send(200, envelope("Error\nmalformed request"))
            return
        action = request.pop("action")
        self.log(case, tag, action, request)
        self.answer(case, tag, action, request, text.decode("ascii"))

    def answer(self, case, tag, action, params, json_text):
        if case == "echo":  # the JSON text as received
            self.send(200, envelope("OK\n" + json_text))
        elif case == "okbare":
            self.send(200, envelope("OK"))
        elif case == "utf8":
            self.send(200, envelope("OK\nGr\u00fc\u00dfe \u2603"))
        elif case == "error":
            self.send(200, envelope("Error\nm"))
        elif case == "errorbody":  # an error whose body is the request's parameter "body", whatever it holds
            self.send(200, envelope("Error\n" + params.get("body", "")))
        elif case == "soundfile":  # every "get_file" names a file of 12000 bytes on this server
            if action == "get_file":
                port = self.server.ports["https"]
                self.send(200, envelope("OK\nhttps://127.0.0.1:%d/file/%s/12000" % (port, tag)))
            else:
                self.send(200, envelope("OK\n"))
        elif case == "hold":
            if action == "get_request":
                self.send(200, envelope("OK\nheld " + params.get("request_id", "")))
            else:
                self.send(200, envelope("HOLD\nid"))
        elif case == "endlesshold":
            self.send(200, envelope("HOLD\nagain"))
        elif case == "empty":
            self.send(200, b"")
        elif case == "digest17":
            self.send(200, envelope("OK\nx", "\n"))
        elif case == "oversize":
            self.send(200, b"x" + b"A" * (8 * 1024 * 1024))
        elif case == "bomb":
            self.send(200, bomb())
        elif case == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x")
            self.wfile.flush()
            time.sleep(20)
        elif case == "library":  # a whole sync: user name, queue, a library of two presets and their files
            lines = {hashlib.md5(line.encode("ascii")).hexdigest(): line for line in LIBRARY_FILE_LINES}
            if action == "get_username":
                self.send(200, envelope("OK\nRain"))
            elif action == "get_db":
                rows = "".join("\n%s#Stand-in %d#71#0" % (name, i) for i, name in enumerate(lines))
                self.send(200, envelope("OK\n#table:presets#hash#name#version#liked" + rows + "\n#table:packs#name\n#table:pack_positions#preset"))
            elif action == "get_files":
                wanted = params.get("file_hashes", "").split(",")
                self.send(200, envelope("OK\n" + "\n".join(lines.get(name, "") for name in wanted)))
            else:
                self.send(200, envelope("OK\n"))
        elif case == "redirect":
            port = self.server.ports["plain"]
            self.send(307, b"", {"Location": "http://127.0.0.1:%d/plain/x/connect_2022/v1.py" % port})
        else:
            self.send(200, envelope("OK\n"))


LIBRARY_FILE_LINES = [b64url(b"stand-in preset %d" % i) for i in range(2)]

BOMB = []


def bomb():
    """A small answer whose payload inflates to 80 MB of zeros, beyond every payload cap (its digest is
    never reached)."""
    with LOG_LOCK:
        if not BOMB:
            packer = zlib.compressobj(1)
            chunk = b"\0" * (1024 * 1024)
            packed = b"".join(packer.compress(chunk) for _ in range(80)) + packer.flush()
            BOMB.append(("x" + b64url(packed) + "\n" + b64url(b"0" * 16)).encode("ascii"))
        return BOMB[0]


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a TLS handshake a client refused, a connection closed early: nothing to report


def openssl(*args):
    subprocess.run(["openssl"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    path = lambda name: os.path.join(folder, name)
    ext = path("san.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Stand-in test CA",
            "-keyout", path("ca.key"), "-out", path("ca.pem"))
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
            "-keyout", path("server.key"), "-out", path("server.csr"))
    openssl("x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
            "-CAcreateserial", "-days", "2", "-extfile", ext, "-out", path("server.pem"))
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", path("untrusted.key"), "-out", path("untrusted.pem"))


def serve(folder):
    make_certificates(folder)
    ports = {}
    servers = []
    for name, cert in (("https", "server"), ("untrusted", "untrusted"), ("plain", None)):
        server = Server(("127.0.0.1", 0), Handler)
        server.name, server.folder, server.ports = name, folder, ports
        if cert:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(os.path.join(folder, cert + ".pem"), os.path.join(folder, cert + ".key"))
            server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=True)
        ports[name] = server.server_address[1]
        servers.append(server)
        threading.Thread(target=server.serve_forever, daemon=True).start()

    with open(os.path.join(folder, "ports.tmp"), "w") as f:
        json.dump(ports, f)
    os.rename(os.path.join(folder, "ports.tmp"), os.path.join(folder, "ports.json"))
    signal.sigwait([signal.SIGTERM, signal.SIGINT])


def server_pid(pid_file, folder):
    """The process server.pid names, if it is still this folder's server (a pid the system has given to another
    process since is not ours to end)."""
    try:
        with open(pid_file) as f:
            pid = int(f.read())
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
    except (OSError, ValueError):
        return None
    if b"serve" in args and os.fsencode(folder) in args and os.fsencode(os.path.abspath(__file__)) in args:
        return pid
    return None


def stop(pid_file, folder):
    """Ends the folder's server and waits until it is gone, so that neither a later start nor the end of the
    run finds it still there."""
    pid = server_pid(pid_file, folder)
    if pid is not None:
        try:
            os.kill(pid, signal.SIGTERM)
        except OSError:
            pass
        for _ in range(100):
            if server_pid(pid_file, folder) is None:
                break
            time.sleep(0.05)
        else:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
    if os.path.exists(pid_file):
        os.remove(pid_file)


def main():
    command, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    pid_file = os.path.join(folder, "server.pid")
    if command == "stop":
        stop(pid_file, folder)
        return 0

    if command == "start":
        # A start repeated (ctest --repeat runs the fixture's set-up as often as the tests) replaces the server
        # that runs instead of leaving it behind.
        stop(pid_file, folder)
    os.makedirs(folder, exist_ok=True)
    for name in ("ports.json", "requests.log"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    if command == "serve":
        signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM, signal.SIGINT])
        serve(folder)
        return 0

    # start: run the servers in a detached child and wait until they listen
    log = open(os.path.join(folder, "server.err"), "w")
    child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", folder],
                             stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    with open(pid_file, "w") as f:
        f.write(str(child.pid))
    for _ in range(600):
        if os.path.exists(os.path.join(folder, "ports.json")):
            return 0
        if child.poll() is not None:
            break
        time.sleep(0.1)
    stop(pid_file, folder)  # a server that never said it listens is not left running
    print("the stand-in server did not start; see " + os.path.join(folder, "server.err"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
