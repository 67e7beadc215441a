"""Killing the game with SIGKILL at random moments while it completes levels, buys vehicles in the garage and
changes settings loses no write it acknowledged: after each kill the preferences file passes SQLite's integrity
check, the game opens it without moving it aside as damaged, and every value it had confirmed is there. Nor
does a kill leave half of an action: a purchase has either debited the coins and given the vehicle or done
neither, a completion has either paid, opened the next level and kept the best time or done none of them.

MUDTRACK_KILLS sets how many kills the run makes (200 by default); the counts are printed at the end."""

import os
import random
import shutil
import sqlite3
import sys
import tempfile
import threading
import unittest

from driver_session import DriverSession, binary_from_argv

BINARY = binary_from_argv()
KILLS = int(os.environ.get("MUDTRACK_KILLS", "200"))
PLAYERS = 4  # at once, each on a file of its own, to keep the run short

# The keys this test makes the game write; the game may write others of its own (counters at a scene's start).
SETTINGS = {"AudioState": (0, 1), "QualitySetting": (1, 2, 3), "WeatherType": (0, 1, 2), "CarControls": (0, 1)}
VEHICLES = 5  # in the garage, Vehicles/Vehicle0 .. 4, each owned under the key "<i>Vehicle0"
UNLOCKED = ("UnlockedLevelsCount", "UnlockedLevelsCountNew", "UnlockedLevelsTerrainCountNew")


def ours(key):
    return (key in SETTINGS or key in UNLOCKED or key == "TotalCoins" or key.startswith("BestTime_")
            or key in [owner(i) for i in range(VEHICLES)])


def owner(vehicle):
    return "%dVehicle0" % vehicle


ANY_TIME = "any time"  # a best time in flight may be any number the run took
NO_TIME = 2147483647  # a best time every run beats: the level as if never completed, in a key that exists


def allowed(value, may_hold):
    return value in may_hold or (ANY_TIME in may_hold and isinstance(value, int) and value >= 0)


def done_as(after, value):
    """Whether `value` is what an action's `after` says: ANY_TIME for a new best time, else the value itself."""
    return 0 <= value < NO_TIME if after == ANY_TIME and isinstance(value, int) else value == after


class Action:
    """A player action that changes several keys: `before` is what they held, `after` what it writes."""

    def __init__(self, name, before, after):
        self.name, self.before, self.after = name, before, after

    def state(self, stored):
        """"done", "undone", or what the keys hold when they are neither."""
        if all(done_as(self.after[key], stored.get(key)) for key in self.after):
            return "done"
        if all(stored.get(key) == value for key, value in self.before.items()):
            return "undone"
        return {key: stored.get(key) for key in self.after}


class Killed(Exception):
    pass


class Run:
    """One game process on the preferences file, killed by a timer at a random moment."""

    def __init__(self, prefs, rng):
        self.session = DriverSession(BINARY, "--prefs", prefs)
        self.rng = rng
        self.timer = None
        self.scene = None
        self.kill_at_completion = False  # the kill waits for the run's first completion, to land close to it

    def kill_within(self, seconds):
        self.timer = threading.Timer(self.rng.uniform(0, seconds), self.session.process.kill)
        self.timer.start()

    def send(self, cmd, **fields):
        try:
            reply = self.session.send(cmd, **fields)
        except (AssertionError, BrokenPipeError, ValueError):
            raise Killed()
        if not reply.get("ok"):
            raise AssertionError("%s %s -> %s" % (cmd, fields, reply))
        return reply

    def close(self):
        if self.timer:
            self.timer.cancel()
        process = self.session.process
        if process.poll() is None:
            process.kill()
        process.wait()
        for stream in (process.stdin, process.stdout):
            try:
                stream.close()
            except BrokenPipeError:
                pass  # a line half written when the kill came
        return process.returncode


class Player:
    """Plays on a preferences file of its own, killed again and again, and keeps what the game confirmed."""

    def __init__(self, folder, seed):
        self.folder = folder
        self.prefs = os.path.join(self.folder, "prefs.db")
        self.rng = random.Random(seed)
        self.acked = {}       # every key and value the game has confirmed
        self.in_flight = {}   # key -> values it may hold if the command in flight got through before the kill
        self.any_game_key = False  # a frame or load in flight may also have changed the game's own keys
        self.action = None    # the action sent and not yet confirmed, whose keys must change together
        self.acked_writes = 0
        self.lost = []
        self.kills = 0
        self.kills_mid_write = 0  # with a write sent and not yet confirmed
        self.mid_action = {}  # (action, "done" or "undone") -> kills with it in flight
        self.half_done = []

    # The checks after a kill.

    def check_file_is_sound(self):
        """SQLite's own integrity check on a copy, so that the game is the first to open the original."""
        copy = os.path.join(self.folder, "copy")
        shutil.rmtree(copy, ignore_errors=True)
        os.mkdir(copy)
        for name in os.listdir(self.folder):
            if name.startswith("prefs.db"):
                shutil.copy(os.path.join(self.folder, name), copy)
        if not os.path.exists(os.path.join(copy, "prefs.db")):
            return
        db = sqlite3.connect(os.path.join(copy, "prefs.db"))
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        finally:
            db.close()
        if verdict != "ok":
            self.lost.append("the file fails SQLite's integrity check after a kill: %s" % verdict)

    def check_acknowledged(self, stored):
        for key, value in self.acked.items():
            found = stored.get(key)
            if found == value or allowed(found, self.in_flight.get(key, ())) or (self.any_game_key and not ours(key)):
                continue
            self.lost.append("%s: confirmed %r, found %r" % (key, value, found))
        for key, found in stored.items():
            if key not in self.acked and ours(key) and not allowed(found, self.in_flight.get(key, ())):
                self.lost.append("%s: %r appeared without a write of it in flight" % (key, found))
        if any(".damaged-" in name for name in os.listdir(self.folder)):
            self.lost.append("the game moved the preferences file aside as damaged after a kill")
        self.check_whole(stored)

    def check_whole(self, stored):
        if not self.action:
            return
        state = self.action.state(stored)
        if isinstance(state, dict):
            self.half_done.append("%s half done: before %r, after %r, found %r"
                                  % (self.action.name, self.action.before, self.action.after, state))
            state = "half"
        key = (self.action.name, state)
        self.mid_action[key] = self.mid_action.get(key, 0) + 1
        self.action = None

    # What the player does.

    def write(self, run, cmd, may_change, done, action=None, **fields):
        """`may_change`: what each key may hold if the kill comes before the reply; `done`: what the reply
        confirms (the rest of what the command wrote is confirmed by the read that follows); `action`: the
        keys that must change together."""
        self.in_flight, self.action = may_change, action
        run.send(cmd, **fields)
        self.action = None
        self.acked_writes += 1
        self.acked = {**self.acked, **done}
        self.in_flight = {key: values for key, values in may_change.items() if key not in done}
        self.confirm(run)

    def confirm(self, run):
        stored = run.send("prefs.all")["values"]
        self.in_flight = {}
        self.acked = stored

    def complete_level(self, run):
        """The level's goal, as its trigger calls it: the run's first completion pays, a later one nothing."""
        coins = self.acked.get("TotalCoins", 0)
        first = run.send("get", script="GameController", field="levelRunTimeMs")["value"] < 0
        may = {"TotalCoins": (coins, coins + 500)}
        for key in UNLOCKED:
            old = self.acked.get(key)
            may[key] = (old, (old or 0) + 1)
        for key in [k for k in self.acked if k.startswith("BestTime_")] + ["BestTime_%d_0" % s for s in range(3)]:
            may[key] = (self.acked.get(key), ANY_TIME)
        action = None
        if first and run.kill_at_completion:
            run.kill_within(0.001)
        if first:
            # The run's level was set up as the next to open, with a best time any run beats.
            level, best = self.acked["SelectedLevel"], "BestTime_0_%d" % self.acked["SelectedLevel"]
            action = Action("completion", {"TotalCoins": coins, UNLOCKED[0]: level, best: NO_TIME},
                            {"TotalCoins": coins + 500, UNLOCKED[0]: level + 1, best: ANY_TIME})
        self.write(run, "call", may, {"TotalCoins": coins + 500 if first else coins}, action,
                   script="GameController", op="LevelCompleted")

    def prepare_level(self, run):
        """Before the driving scene loads: a level of the first set that its completion opens the next of."""
        level = self.rng.randrange(9)
        for key, value in (("EnvironmentType", 0), ("SelectedLevel", level), (UNLOCKED[0], level),
                           ("BestTime_0_%d" % level, NO_TIME)):
            self.set_pref(run, key, value)

    def buy_vehicle(self, run):
        """In the garage, as its purchase dialog's yes does: a vehicle for sale, with the coins for it. The
        player sells one back or finds coins first when they have to, so that purchases go on all run long."""
        vehicle = 1 + self.rng.randrange(VEHICLES - 1)  # the first is free
        lock = "Vehicles/Vehicle%d" % vehicle
        price = run.send("get", script="VehicleLockController", entity=lock, field="price")["value"]
        key = owner(vehicle)
        if self.acked.get(key) == 1:
            self.set_pref(run, key, 0)
        if self.acked.get("TotalCoins", 0) < price:
            self.set_pref(run, "TotalCoins", price + self.rng.randrange(3) * 500)
        coins = self.acked["TotalCoins"]
        self.write(run, "call", {"TotalCoins": (coins - price,), key: (1,)}, {"TotalCoins": coins - price, key: 1},
                   Action("purchase", {"TotalCoins": coins, key: self.acked.get(key)}, {"TotalCoins": coins - price, key: 1}),
                   script="VehicleLockController", entity=lock, op="Purchase")

    def change_setting(self, run):
        if run.scene == "GamePlay" and self.rng.random() < 0.3:
            value = self.rng.randrange(2)
            self.write(run, "call", {"CarControls": (value,)}, {"CarControls": value},
                       script="GameController", op="SelectCarControls", args=[value])
            return
        key = self.rng.choice(sorted(SETTINGS))
        self.set_pref(run, key, self.rng.choice(SETTINGS[key]))

    def set_pref(self, run, key, value):
        self.write(run, "prefs.set", {key: (value,)}, {key: value}, key=key, int=value)

    def play_frames(self, run):
        self.any_game_key = True
        run.send("frames", n=self.rng.randrange(1, 6))
        self.any_game_key = False
        self.confirm(run)

    def play(self, run):
        main = self.complete_level if run.scene == "GamePlay" else self.buy_vehicle
        actions = (main, main, self.change_setting, self.play_frames)
        while True:
            self.rng.choice(actions)(run)

    def one_run(self):
        """Starts the game, checks what survived the last kill, plays until killed; True if it was."""
        run = Run(self.prefs, self.rng)
        try:
            early = self.rng.random() < 0.1
            if early:
                run.kill_within(0.4)  # during start-up and the scene load
            stored = run.send("prefs.all")["values"]
            self.check_acknowledged(stored)
            self.acked, self.in_flight, self.any_game_key = stored, {}, False
            # Levels are completed in the driving scene, vehicles bought in the garage.
            run.scene = self.rng.choice(("GamePlay", "VehicleSelection"))
            if run.scene == "GamePlay":
                self.prepare_level(run)
            self.any_game_key = True
            run.send("load", scene=run.scene)
            run.send("frames", n=2)
            self.any_game_key = False
            self.confirm(run)
            # A completion is one command a run, so half the driving runs aim their kill at it.
            run.kill_at_completion = not early and run.scene == "GamePlay" and self.rng.random() < 0.5
            if not early and not run.kill_at_completion:
                run.kill_within(0.3)
            self.play(run)
        except Killed:
            pass
        finally:
            status = run.close()
        self.check_file_is_sound()
        killed = status == -9
        self.kills_mid_write += killed and bool(self.in_flight)
        return killed

    def play_until_killed(self, kills):
        try:
            self.write_levels_totals()
            for _ in range(3 * kills):
                if self.kills == kills:
                    break
                self.kills += self.one_run()
            self.one_run_to_check()
        except Exception as e:  # noqa: BLE001 - the test thread reports it
            self.lost.append("the player stopped: %r" % e)

    def write_levels_totals(self):
        """As after the level selection, so that completions unlock levels too."""
        run = Run(self.prefs, self.rng)
        try:
            for key in ("TotalLevels", "TotalLevelsNew", "TotalTerrainLevelsNew"):
                run.send("prefs.set", key=key, int=10)
            self.confirm(run)
        finally:
            run.close()

    def one_run_to_check(self):
        run = Run(self.prefs, self.rng)
        try:
            self.check_acknowledged(run.send("prefs.all")["values"])
        finally:
            run.close()


class KillSafetyTest(unittest.TestCase):
    def test_no_acknowledged_write_is_lost_to_a_kill(self):
        folder = tempfile.mkdtemp(prefix="mudtrack-kill-")
        self.addCleanup(shutil.rmtree, folder, True)
        seed = int(os.environ.get("MUDTRACK_KILL_SEED", "15"))
        players = []
        for i in range(PLAYERS):
            os.mkdir(os.path.join(folder, str(i)))
            players.append(Player(os.path.join(folder, str(i)), seed + i))
        share = [KILLS // PLAYERS + (i < KILLS % PLAYERS) for i in range(PLAYERS)]
        threads = [threading.Thread(target=p.play_until_killed, args=(n,)) for p, n in zip(players, share)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        kills = sum(p.kills for p in players)
        lost = [line for p in players for line in p.lost]
        half_done = [line for p in players for line in p.half_done]
        mid = {}
        for p in players:
            for key, n in p.mid_action.items():
                mid[key] = mid.get(key, 0) + n
        actions = ", ".join("%d mid-%s (%d done, %d undone)" % (
            sum(n for (name, _), n in mid.items() if name == kind), kind, mid.get((kind, "done"), 0),
            mid.get((kind, "undone"), 0)) for kind in ("purchase", "completion"))
        print("kill test: %d kills (%d with a write unconfirmed; %s), %d confirmed writes, %d lost, %d half done"
              % (kills, sum(p.kills_mid_write for p in players), actions, sum(p.acked_writes for p in players),
                 len(lost), len(half_done)), file=sys.stderr)
        self.assertEqual(lost, [])
        self.assertEqual(half_done, [])
        self.assertEqual(kills, KILLS)


if __name__ == "__main__":
    unittest.main()
