"""Options, exit statuses, signals and the real window."""

import os
import signal
import struct
import subprocess
import time
import unittest
from pathlib import Path

import driver

PADS = ("--scene", "Stage/Pads")


def run(*options, env=None, text_in="", **how):
    command = driver.command_line(*PADS, *options, program="stage", **how)
    return subprocess.run(command, input=text_in, capture_output=True, text=True, env=env)


def stage(*options, **how):
    return driver.Game(*PADS, *options, program="stage", **how)


def script(text):
    Path("script.txt").write_text(text)
    return "--script", "script.txt"


def png_size(file):
    return struct.unpack(">II", Path(file).read_bytes()[16:24])


def screen_pixels(screen_file, left, top, width, height):
    """The same of a part of Xvfb's screen, read from its XWD file of 32 bits a pixel, blue first."""
    data = Path(screen_file).read_bytes()
    header, line, colours = (struct.unpack(">I", data[at:at + 4])[0] for at in (0, 48, 76))
    first = header + 12 * colours
    pixel = lambda x, y: tuple(data[first + y * line + 4 * x:first + y * line + 4 * x + 3][::-1])
    return [[pixel(x, y) for x in range(left, left + width)] for y in range(top, top + height)]


class Program(driver.PlayTest):
    def assert_refused(self, result, status, reason):
        self.assertEqual((result.returncode, result.stdout), (status, ""))
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn(reason, result.stderr)

    def await_log(self, game, text):
        deadline = time.monotonic() + 60
        while text not in game.log:
            self.assertLess(time.monotonic(), deadline, f"never logged: {text}")
            time.sleep(0.02)

    def test_bad_options_are_refused_before_anything_starts(self):
        for options in (["--wat"], ["stray"], ["--size", "540"], ["--size", "0x960"], ["--platform", "toaster"],
                        ["--now", "soon"], ["--seed", "1.5"], ["--locale", "?"], ["--server", "here"], ["--script"],
                        ["--script", "absent.txt"], ["--self-test", "--check-content"]):
            with self.subTest(options):
                self.assert_refused(run(*options), 2, "")
        self.assert_refused(run(*script("wait 1\n\njump\n")), 2, "script.txt:3: unknown command 'jump'")
        self.assert_refused(run("--script", "/dev/zero"), 2, "/dev/zero:1: the line is longer than 4096 bytes")
        self.assert_refused(run("--now", "9999-12-31T23:59:59Z"), 2, "of the years 1970 to 8999")
        # An error repeats only the start of a long argument, and says how long it was.
        long = "é" * 10 + "x" * 99990
        for options in ([long], ["--platform", long], [f"--size={long}"], [f"--{long}"], ["--script", long]):
            with self.subTest(options[0][:12]):
                result = run(*options)
                self.assert_refused(result, 2, "é" * 10 + "x" * 40)
                self.assertRegex(result.stderr, r"x… \(10000[02] characters\)")
                self.assertLess(len(result.stderr), 300, result.stderr)
        self.assertFalse(Path("data").exists())

    def test_a_file_stops_at_its_first_failure_and_still_quits(self):
        result = run(*script("tap Plain # fine\ntap Covered\ntap Plain\n"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "ok\nfail: Covered cannot be tapped: a tap there reaches Stage/Curtain\n")
        self.assertIn("quit at", result.stderr)

        result = run(*script("tap Leave\nwait 1\n"))
        self.assertEqual((result.returncode, result.stdout), (1, "ok\nfail: the game has quit\n"))
        result = run(*script("quit\ntap Missing\n"))
        self.assertEqual((result.returncode, result.stdout), (0, "ok\n"))

    def test_standard_input_goes_on(self):
        for text, status in (("tap Missing\n\nwait 0", 0), ("jump\nwait 0\n", 2), ("dump /dev/null/x\nquit\n", 0)):
            result = run("--script", "-", text_in=text)
            self.assertEqual(result.returncode, status)
            self.assertRegex(result.stdout, r"\Afail: .+\nok\n\Z")
        # A line beyond the limit is refused as it comes, and what follows it is read.
        result = run("--script", "-", text_in="type " + "x" * 9000 + "\nwait 0\n")
        self.assertEqual((result.returncode, result.stdout), (2, "fail: the line is longer than 4096 bytes\nok\n"))

    def test_dump_and_screenshot_follow_the_size(self):
        with stage("--size", "270x480") as game:
            self.assertEqual(game.find("Plain"),
                             [{"path": "Stage/Plain", "text": "", "rect": [85, 20, 100, 40], "tappable": True,
                               "letters": 0}])
            self.assertEqual([thing["path"] for thing in game.dump() if not thing["tappable"]],
                             ["Stage/Locked", "Stage/Covered"])
            game.do("screenshot pads.png")
        self.assertEqual(png_size("pads.png"), (270, 480))

    def test_the_seed_decides_the_rolls(self):
        rolls = [run("--seed", seed, *script("")).stderr.split("roll ")[1].split()[0] for seed in (7, 7, 8)]
        self.assertEqual(rolls[0], rolls[1])
        self.assertNotEqual(rolls[0], rolls[2])

    def test_a_data_folder_serves_one_process_and_signals_quit(self):
        for number, sign in enumerate((signal.SIGTERM, signal.SIGINT), 1):
            with stage() as game:
                game.do("wait 0")
                self.assert_refused(run(*script("")), 1, "another process is using the data folder")
                # The lock is the running process's, not the file's.
                Path("data/.lock").unlink()
                self.assert_refused(run(*script("")), 1, "another process is using the data folder")
                # A signal quits though the game would keep a quit of the player's waiting.
                game.do("tap Stay")
                game.process.send_signal(sign)
                game.process.wait(60)
            self.assertIn(f"run {number} ", game.log)
            self.assertIn("quit at", game.log)

    def test_the_transfer_library_waits_for_the_first_request(self):
        # It brings dozens of libraries of its own, which a start that sends nothing does not load.
        mapped = lambda game: Path(f"/proc/{game.process.pid}/maps").read_text()
        with stage() as game:
            game.do("wait 1")
            self.assertNotIn("libcurl", mapped(game))
        with driver.Game() as game:
            game.do("wait 5")
            self.assertIn("libcurl", mapped(game))

    def test_the_image_library_is_loaded_by_the_program_itself(self):
        # It brings the JPEG, TIFF and WebP libraries, which the launch would otherwise map and link first.
        launched = subprocess.run(["ldd", driver.BUILD / "stage"], capture_output=True, text=True, check=True).stdout
        self.assertIn("libSDL2-2.0", launched)
        self.assertNotIn("libSDL2_image", launched)
        with stage() as game:
            game.do("wait 1", "screenshot pads.png")
            self.assertIn("libSDL2_image", Path(f"/proc/{game.process.pid}/maps").read_text())
        self.assertEqual(png_size("pads.png"), (540, 960))

    def test_no_display_is_reported(self):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.assert_refused(run(headless=False, env={**env, "XDG_RUNTIME_DIR": str(Path.cwd())}), 1, "--headless")

    def test_a_real_window_takes_scripts_the_mouse_and_keys(self):
        os.mkdir("screen")
        with driver.virtual_display("screen") as env, stage("--size", "540x960", headless=False, env=env) as game:
            def xdotool(*arguments):
                return subprocess.run(["xdotool", *arguments], env=env, check=True, capture_output=True, text=True).stdout

            game.do("tap Plain", "screenshot window.png")
            self.assertIn("Plain touched", game.log)
            self.assertEqual(png_size("window.png"), (540, 960))

            window = xdotool("search", "--sync", "--name", "Vorsk Zuvo").split()[0]
            # The window shows on the screen what the screenshot holds, give or take the card's smoothing.
            place = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
            shown = screen_pixels(Path("screen") / "Xvfb_screen0", int(place["X"]), int(place["Y"]), 540, 960)
            taken = driver.png_pixels("window.png")
            differences = [sum(abs(a - b) for a, b in zip(shown[y][x], taken[y][x])) / 3
                           for y in range(0, 960, 8) for x in range(0, 540, 8)]
            self.assertLess(sum(differences) / len(differences), 4)
            self.assertGreater(len({taken[y][x] for y in range(0, 960, 8) for x in range(0, 540, 8)}), 2)
            xdotool("windowfocus", "--sync", window, "mousemove", "--window", window, "270", "380", "click", "1")
            game.do("wait-for TextPrompt")
            xdotool("type", " there")
            xdotool("key", "Return")
            self.await_log(game, "prompt Done 'Hi there'")
            xdotool("key", "Control_R", "click", "4")
            self.await_log(game, "wheel 1")
            self.await_log(game, "key RightControl")

            # Only leaving the screen pauses; losing the focus does not.
            xdotool("windowfocus", xdotool("search", "--maxdepth", "0", "").split()[0])
            game.do("wait 0.5")
            self.assertNotIn("paused", game.log)
            xdotool("windowunmap", window)
            self.await_log(game, "paused at")
            xdotool("windowmap", window)
            self.await_log(game, "resumed at")

            game.process.terminate()
            game.process.wait()
        self.assertIn("quit at", game.log)


unittest.main()
