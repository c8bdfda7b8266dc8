"""A mail server on loopback for the feedback tests: STARTTLS is required before a login, which takes one user, and
every mail received is written to a folder; with REFUSED, that many mails are first turned away. Prints its port, then
serves until its standard input closes.

    smtp_server.py CERT KEY FOLDER USER PASSWORD [REFUSED]
"""

import socket
import ssl
import sys
from pathlib import Path

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder, refused):
        self.folder = Path(folder)
        self.count = 0
        self.refused = refused

    async def handle_DATA(self, server, session, envelope):
        if self.refused > 0:
            self.refused -= 1
            return "554 Transaction failed"
        self.count += 1
        (self.folder / f"mail{self.count}.eml").write_bytes(envelope.original_content or envelope.content)
        (self.folder / f"mail{self.count}.to").write_text("\n".join(envelope.rcpt_tos), encoding="utf-8")
        return "250 OK"


def main():
    cert, key, folder, user, password = sys.argv[1:6]
    refused = int(sys.argv[6]) if len(sys.argv) > 6 else 0
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)

    def authenticate(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login.decode() == user and data.password.decode() == password
        return AuthResult(success=ok)

    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    controller = Controller(Keeper(folder, refused), hostname="127.0.0.1", port=port, tls_context=context,
                            require_starttls=True, authenticator=authenticate, auth_require_tls=True)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
