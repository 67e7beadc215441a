"""The real car in the driving scene, driven through the axes as a player's keys would drive it: it passes
a level's checkpoint chain and completes the level, and it fails a level by running into an animal."""

import math

import driver_session
from driver_session import DriverSession, SessionTest

STEP = 0.1  # seconds of play between looks at the road


def bearing(frm, to):
    """Degrees about the up axis from +z towards +x, the way a vehicle's yaw counts."""
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2]))


def turn_towards(yaw, wanted):
    return (wanted - yaw + 180) % 360 - 180


class Driving(SessionTest):
    def setUp(self):
        self.session = DriverSession(self.binary, "--keep-log")
        self.ok("until", scene="MainMenu", max_seconds=3)

    def play(self, level_set, level):
        self.ok("prefs.set", key="EnvironmentType", int=level_set)
        key = ["SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"][level_set]
        self.ok("prefs.set", key=key, int=level)
        self.ok("load", scene="GamePlay")
        self.ok("frames", n=3)
        self.take_over()

    def car(self):
        reply = self.ok("vehicle")
        self.assertIs(reply["found"], True)
        return reply

    def active_targets(self, script):
        entities = self.ok("scripts", type=script)["entities"]
        return [e for e in entities if e["activeInHierarchy"]]

    def drive_towards(self, target, throttle=0.8):
        car = self.car()
        turn = turn_towards(car["euler"][1], bearing(car["position"], target))
        self.ok("axis", name="Horizontal", value=max(-1.0, min(1.0, turn / 25)))
        self.ok("axis", name="Vertical", value=throttle if abs(turn) < 60 else 0.4)
        self.ok("advance", seconds=STEP)

    def result_screen(self):
        for screen in ["gameCompleteScreen", "gameFailedScreen"]:
            shown = self.ok("get", script="GameController", field=screen)["value"]
            if shown and shown["activeInHierarchy"]:
                return screen
        return None

    def test_the_car_drives_through_the_first_chain_and_completes_the_level(self):
        self.play(1, 0)  # the dirt track's first drive: three gates near the start
        coins = self.ok("prefs.get", key="TotalCoins")["value"] or 0
        for _ in range(int(90 / STEP)):
            if self.result_screen():
                break
            gates = self.active_targets("checkPoint")
            if gates:
                self.drive_towards(gates[0]["position"])
            else:  # the last gate is passed: the completion comes a moment later
                self.ok("axis", name="Vertical", value=0)
                self.ok("advance", seconds=STEP)
        self.assertEqual(self.result_screen(), "gameCompleteScreen")
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], coins + 500)

    def test_running_into_an_animal_fails_the_level(self):
        self.play(1, 6)  # the dirt track's sixth level has sheep crossing
        car = self.car()
        animal = self.active_targets("sheepScript")[0]["path"]
        # The sheep is walked across the road 25 m ahead of the car, so that the straight drive meets it.
        yaw = math.radians(car["euler"][1])
        ahead = [car["position"][0] + 25 * math.sin(yaw), car["position"][1], car["position"][2] + 25 * math.cos(yaw)]
        side = [4 * math.cos(yaw), 0, -4 * math.sin(yaw)]
        crossing = [[ahead[i] - side[i] for i in range(3)], [ahead[i] + side[i] for i in range(3)]]
        self.ok("set", script="WaypointPathFollower", field="waypoints", value=crossing, entity=animal)
        for _ in range(int(30 / STEP)):
            if self.result_screen():
                break
            position = self.ok("find", path=animal)["entity"]["position"]
            self.drive_towards(position, throttle=1.0)
        self.assertEqual(self.result_screen(), "gameFailedScreen")
        moving = self.ok("get", script="WaypointPathFollower", field="moving", entity=animal)
        self.assertIs(moving["value"], False)


if __name__ == "__main__":
    SessionTest.binary = driver_session.binary_from_argv()
    import unittest

    unittest.main()
