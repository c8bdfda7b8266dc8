"""A tapper who knows nothing of the game: it taps, holds and drags what it sees and where nothing is, presses Escape,
puts the phone away, cuts the network or makes it slow, all from one seeded dice. When a tap quits the game it opens
it again. Every so often it checks that a player could still go on: Escape, a wait or a tap in the middle (as on a talk
that goes on with a tap anywhere) lead somewhere that takes a tap or shows something else."""

import random

# The kinds of move, and how often each comes.
MOVES = {"tap": 55, "tap anywhere": 10, "hold": 5, "drag": 8, "escape": 10, "wait": 6, "away": 2, "network": 4}
WIDTH, HEIGHT = 540, 960
CHECK_EVERY = 100
REPORT_EVERY = 1000
ESCAPES_HOME = 8
# How late a slow link's answers come, in seconds.
LAGS = (1, 4, 12)


def centre(thing):
    x, y, w, h = thing["rect"]
    return x + w // 2, y + h // 2


class Stuck(AssertionError):
    pass


class Tapper:
    def __init__(self, start, seed, kinds=MOVES):
        """`start` opens the game on the tapper's save and answers the running game. `kinds` weighs the moves."""
        self.start = start
        self.kinds = kinds
        self.game = start()
        self.dice = random.Random(seed)
        self.link = "on"
        self.moves = []
        self.restarts = 0

    def ask(self, command):
        if self.game.process.poll() is not None:
            self.reopen()
        try:
            answer = self.game.ask(command)
        except AssertionError:
            answer = ""
        if not answer:
            # The move itself quit the game, as the quit prompt does.
            self.reopen()
            return "quit"
        return answer

    def reopen(self):
        self.game.close()
        self.restarts += 1
        self.link = "on"
        self.game = self.start()

    def tappable(self):
        if self.ask("dump dump.json") != "ok":
            return []
        return [thing for thing in self.game.dump() if thing["tappable"]]

    def point(self):
        return self.dice.randrange(WIDTH), self.dice.randrange(HEIGHT)

    def move(self):
        kind = self.dice.choices(list(self.kinds), weights=list(self.kinds.values()))[0]
        things = self.tappable() if kind in ("tap", "hold") else []
        if kind in ("tap", "hold") and not things:
            kind = "tap anywhere"
        if kind == "tap":
            command = "tap {} {}".format(*centre(self.dice.choice(things)))
        elif kind == "hold":
            command = "hold {} {} {:.1f}".format(*centre(self.dice.choice(things)), self.dice.uniform(0.5, 2))
        elif kind == "tap anywhere":
            command = "tap {} {}".format(*self.point())
        elif kind == "drag":
            command = "drag {} {} {} {}".format(*self.point(), *self.point())
        elif kind == "escape":
            command = "key Escape"
        elif kind == "wait":
            command = f"wait {self.dice.choice((0.2, 1, 3))}"
        elif kind == "away":
            command = f"away {self.dice.choice((30, 600, 7200, 90000))}"
        else:
            self.link = self.dice.choice([link for link in ("on", "off", "slow") if link != self.link])
            command = f"network slow {self.dice.choice(LAGS)}" if self.link == "slow" else f"network {self.link}"
        # A move that finds its target covered or locked is a move all the same.
        self.moves.append((command, self.ask(command)))
        self.ask("wait 0.1")

    def screen(self):
        if self.ask("dump dump.json") != "ok":
            return set()
        return {(thing["path"], thing["text"]) for thing in self.game.dump()}

    def check_way_on(self):
        """With the network back, Escape a few times, or tap the middle, and wait: something must then take a tap, or
        the screen must move on, as a film does by itself and a talk with a tap anywhere."""
        if self.link != "on":
            self.link = "on"
            self.ask("network on")
        before = self.screen()
        for attempt in range(ESCAPES_HOME):
            if self.tappable() or self.screen() != before:
                return
            self.ask("key Escape" if attempt % 2 == 0 else "tap {} {}".format(WIDTH // 2, HEIGHT // 2))
            self.ask("wait 2")
        if not self.tappable() and self.screen() == before:
            raise Stuck(f"nothing takes a tap after {len(self.moves)} moves; last {self.moves[-10:]}")

    def play(self, moves):
        for number in range(1, moves + 1):
            self.move()
            if number % CHECK_EVERY == 0:
                self.check_way_on()
            if number % REPORT_EVERY == 0:
                print(f"{number} moves, {self.restarts} restarts", flush=True)
        self.check_way_on()
        self.game.close()
