"""Serves remote-value answers, good and bad, on 127.0.0.1 for the remote values tests.

Writes its port to the file named by its first argument, and stops when its standard input
closes (the test ends) or after two minutes at the latest.
"""
import http.server
import json
import sys
import threading
import time

GOOD = json.dumps({"Ad_show_frequency": "3", "Ads_start_at": "12"})

ANSWERS = {
    "/good": (200, GOOD, 0),
    "/numbers": (200, json.dumps({"Ad_show_frequency": 4, "Ads_start_at": 9}), 0),
    "/letters": (200, json.dumps({"Ad_show_frequency": "4", "Ads_start_at": "abc"}), 0),
    "/missing": (200, json.dumps({"Ads_start_at": "20"}), 0),
    "/notjson": (200, "<html>" + "x" * 500 + "</html>", 0),
    "/array": (200, json.dumps([1, 2, 3]), 0),
    "/deep": (200, "[" * 200 + "]" * 200, 0),
    "/error": (500, "server error", 0),
    "/slow": (200, GOOD, 3),
    "/huge": (200, json.dumps({"Ad_show_frequency": "3", "padding": "y" * 200000}), 0),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        status, body, delay = ANSWERS.get(self.path, (404, "not here", 0))
        time.sleep(delay)
        data = body.encode()
        try:
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(sys.argv[1], "w") as out:
        out.write(str(server.server_address[1]))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    deadline = threading.Timer(120, server.shutdown)
    deadline.daemon = True
    deadline.start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
