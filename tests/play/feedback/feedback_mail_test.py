"""A player's message reaches support as a mail over TLS, with its attachments; a bad address and a server whose
certificate is not trusted end in the error shown on the form."""

import email
import email.policy
import email.utils
import importlib.util
import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

HERE = Path(__file__).resolve().parent
USER, PASSWORD = "support-bot", "letter-box-7"
OPEN_FORM = ("wait-for HUD 60", "wait 2", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1",
             'tap "Write to us"', "wait-for ScreenUserFeedback 10", "wait 1")


def python_with_mail_server():
    """This interpreter, or the system's, which has the package when this one was built apart."""
    if importlib.util.find_spec("aiosmtpd"):
        return sys.executable
    return shutil.which("python3", path=os.defpath)


def openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, capture_output=True)


def make_certificates():
    """A CA and a server certificate that it signed for 127.0.0.1, and a stranger's certificate for the same."""
    key = ("-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes")
    openssl("req", "-x509", *key, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test Mail CA")
    openssl("req", *key, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    Path("san.ext").write_text("subjectAltName=IP:127.0.0.1\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
            "server.pem", "-days", "2", "-extfile", "san.ext")
    openssl("req", "-x509", *key, "-keyout", "stranger.key", "-out", "stranger.pem", "-days", "2", "-subj",
            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1")


class MailServer:
    def __init__(self, cert, key, refused=0):
        Path("inbox").mkdir(exist_ok=True)
        self.process = subprocess.Popen([python_with_mail_server(), str(HERE / "smtp_server.py"), cert, key, "inbox",
                                         USER, PASSWORD, str(refused)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline())

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.stdin.close()
        self.process.wait(10)

    @staticmethod
    def mails():
        return sorted(Path("inbox").glob("*.eml"))


def write_settings(port):
    Path("data").mkdir(exist_ok=True)
    Path("data/settings.ini").write_text(f"""[feedback]
sender_host = 127.0.0.1
sender_port = {port}
sender_user_name = {USER}
sender_password = {PASSWORD}
recipient_email = help@example.com
ca_file = {Path('ca.pem').resolve()}
""", encoding="utf-8")


def fill(game, address, subject, message):
    game.do("tap Email/Field", f'type "{address}"', "tap Subject/Field", f'type "{subject}"', "tap Body/Field",
            f'type "{message}"', "wait 0.5")


@unittest.skipUnless(python_with_mail_server() and shutil.which("openssl"), "needs aiosmtpd and openssl")
class FeedbackMail(driver.PlayTest):
    def setUp(self):
        super().setUp()
        make_certificates()

    def test_a_message_arrives_with_its_report_and_the_players_text_escaped(self):
        with MailServer("server.pem", "server.key") as server:
            write_settings(server.port)
            with driver.Game("--size", "540x960") as game:
                game.onboard()
                game.do(*OPEN_FORM)
                fill(game, "ada@example.org", "Trucks <b>stuck</b>", "My trucks stop at the bridge & wait.")
                game.do("screenshot form.png", "tap Send", "wait 0.2", "screenshot sending.png")
                # The settings come back once the form has gone.
                game.do("wait-gone ScreenUserFeedback 60", "wait 0.5", "screenshot closed.png")
                self.assertIn("Write to us", [thing["text"] for thing in game.dump()])
            mails = server.mails()
            self.assertEqual(len(mails), 1)
            mail = email.message_from_bytes(mails[0].read_bytes(), policy=email.policy.default)
            self.assertIn("Trucks <b>stuck</b>", mail["Subject"])
            self.assertIn("::ADA ||", mail["Subject"])
            html = mail.get_body(("html",)).get_content()
            self.assertIn("My trucks stop at the bridge &amp; wait.", html)
            self.assertIn("Device Model: ", html)
            attachments = {part.get_filename(): part.get_content() for part in mail.iter_attachments()}
            # The status report, the game's data and the network log, in that order, each with something in it.
            self.assertEqual(list(attachments)[:3], ["OstrikData.html", "GameData.html", "Ostrik.Network.txt"])
            self.assertTrue(all(attachments[name] for name in list(attachments)[:3]))
            self.assertTrue(any(name.startswith("ABVariables") for name in attachments), list(attachments))
            # Each attachment has one disposition, and it tells when its file was made, written and read.
            for part in mail.iter_attachments():
                self.assertEqual(len(part.get_all("Content-Disposition")), 1, part.get_filename())
                for key in ("creation-date", "modification-date", "read-date"):
                    date = email.utils.parsedate_to_datetime(part.get_param(key, header="content-disposition"))
                    self.assertLess(abs(time.time() - date.timestamp()), 3600, (part.get_filename(), key))
            for part in [mail.get_body(("html",)), *mail.iter_attachments()]:
                self.assertNotIn(PASSWORD.encode(), part.get_payload(decode=True), part.get_filename())
            self.assertEqual(Path("inbox/mail1.to").read_text().split(), ["help@example.com"])

    def test_a_bad_address_and_an_untrusted_server_end_in_the_error(self):
        with MailServer("stranger.pem", "stranger.key") as server:
            write_settings(server.port)
            with driver.Game("--size", "540x960", allowed_errors=[r"UserFeedback: send_completed_callback", r"^error: SendFailed$"]) as game:
                game.onboard()
                game.do(*OPEN_FORM)
                fill(game, "not an address", "Hello", "Anyone there?")
                game.do("tap Send", "wait-for PopupGenericMessage 5", "wait 1", "screenshot bad_address.png")
                self.assertIn("e-mail address", " ".join(thing["text"] for thing in game.dump()))
                game.do("tap PopupGenericMessage/Frame/Close/Default", "wait 3")
                game.do("tap Email/Field", "key End", *["key Backspace"] * 30, 'type "ada@example.org"', "tap Send",
                        "wait 0.5")
                game.do('wait-for "Your message could not be sent. Please try again later." 60',
                        "screenshot untrusted.png", "wait-gone ScreenUserFeedback 10")
            self.assertEqual(server.mails(), [])

    def test_a_send_after_a_refused_one_goes_out_and_reports_no_old_error(self):
        with MailServer("server.pem", "server.key", refused=1) as server:
            write_settings(server.port)
            with driver.Game("--size", "540x960", allowed_errors=[r"UserFeedback: send_completed_callback",
                                                                  r"^error: SendFailed$"]) as game:
                game.onboard()
                game.do(*OPEN_FORM)
                fill(game, "ada@example.org", "Hello", "First try.")
                game.do("tap Send", 'wait-for "Your message could not be sent. Please try again later." 60',
                        "wait-gone ScreenUserFeedback 10", "wait 2", "screenshot after_failure.png",
                        'tap "Write to us"', "wait-for ScreenUserFeedback 10",
                        "wait 1")
                fill(game, "ada@example.org", "Hello again", "Second try.")
                game.do("tap Send", 'wait-for "Thank you! Your message is on its way." 60', "wait 0.2",
                        "screenshot sent.png", "wait-gone ScreenUserFeedback 10")
                # Only the refused mail's failure is reported; the one that went out repeats nothing.
                self.assertEqual(game.log.count("error: SendFailed"), 1)
            mails = server.mails()
            self.assertEqual(len(mails), 1)
            self.assertIn("Hello again", email.message_from_bytes(mails[0].read_bytes(),
                                                                  policy=email.policy.default)["Subject"])


if __name__ == "__main__":
    unittest.main()
