"""The cabin's buttons through the driver: the drive-mode cycle and what the car really drives with, the
rear-view mirror of the selected vehicle only, the siren's light bar blinking and stopping, and getting in
from on foot in a level and in free drive."""

from driver_session import DriverSession, SessionTest

CABIN = "VehicleControls/Buttons"
ON_FOOT_LEVEL = 1  # the shared records' second level starts on foot, with 120 s on the clock
VEHICLES = 5


class Cabin(SessionTest):
    def setUp(self):
        self.session = DriverSession(self.binary)
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)  # the menu's first frame, which resets the mode, before the tests choose one

    def enter(self, **prefs):
        for key, value in prefs.items():
            self.ok("prefs.set", key=key, int=value)
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.assertIs(self.ok("until", scene="GamePlay", max_seconds=14)["met"], True)
        self.ok("frames", n=2)

    def entity(self, path):
        found = self.ok("find", path=path)
        self.assertIs(found["found"], True, path)
        return found["entity"]

    def active(self, path):
        return self.entity(path)["activeInHierarchy"]

    def get(self, script, field):
        return self.ok("get", script=script, field=field)["value"]

    def vehicle(self):
        return self.get("GameController", "currentVehicle")

    def indicators(self):
        return [self.active(CABIN + "/DriveMode/%s/Lit" % mode) for mode in ("FWD", "RWD", "AWD")]

    def test_the_drive_mode_key_cycles_rear_all_front_with_one_indicator_lit(self):
        self.enter()
        self.assertEqual(self.vehicle()["vehicle"]["driveMode"], "front")
        self.assertEqual(self.indicators(), [True, False, False])
        for mode, lit in [("rear", [False, True, False]), ("all", [False, False, True]),
                          ("front", [True, False, False])]:
            self.ok("key", key="M")
            self.ok("frames", n=2)
            self.assertEqual(self.vehicle()["vehicle"]["driveMode"], mode)
            self.assertEqual(self.indicators(), lit)

    def test_the_mirror_shows_the_selected_vehicles_rear_camera_only(self):
        self.enter(SelectedVehicle=2)
        self.assertIs(self.ok("click", handler="GameController.ToggleRearCamera")["clicked"], True)
        self.ok("frames", n=1)
        on = [v for v in range(VEHICLES) if self.active("CabinViews/RearCamera%d" % v)]
        planes = [v for v in range(VEHICLES) if self.active("VehicleControls/RearViewPlane%d" % v)]
        self.assertEqual(on, [2])
        self.assertEqual(planes, [2])
        self.assertEqual(self.entity("VehicleControls/RearViewPlane2/View")["sprite"], "RearView2")
        self.ok("key", key="V")
        self.ok("frames", n=2)
        self.assertFalse(self.active("CabinViews/RearCamera2"))
        self.assertFalse(self.active("VehicleControls/RearViewPlane2"))

    def test_the_siren_blinks_every_fifth_of_a_second_and_stops_at_once(self):
        self.enter(SelectedVehicle=3)
        light = self.vehicle()["path"] + "/LightBar/LightRed"

        def lit():
            colors = self.entity(light)["material"]["colors"]
            return colors["_EmissionColor"] == colors["_Color"]

        self.assertFalse(lit())
        self.ok("key", key="L")
        self.ok("frames", n=1)
        self.assertIs(self.get("GameController", "isSirenLight"), True)
        self.assertIs(self.entity("GameController/SirenSound")["sound"]["playing"], True)
        seen = []
        for _ in range(4):
            self.ok("advance", seconds=0.2)
            seen.append(lit())
        self.assertIn(seen, ([True, False, True, False], [False, True, False, True]))
        while not lit():
            self.ok("frames", n=1)
        self.ok("key", key="L")
        self.ok("frames", n=1)
        self.assertFalse(lit())
        self.assertIs(self.entity("GameController/SirenSound")["sound"]["playing"], False)
        self.ok("advance", seconds=1)
        self.assertFalse(lit())

    def test_getting_in_starts_the_countdown_with_the_full_time_then(self):
        self.enter(SelectedLevel=ON_FOOT_LEVEL)
        self.assertIs(self.get("Timer", "isRunning"), False)
        self.ok("advance", seconds=5)
        self.ok("call", script="GameController", op="SitInCarButtonPressed")
        self.ok("advance", seconds=1.7)
        self.assertTrue(self.active("Character"))
        self.ok("advance", seconds=0.2)
        self.assertFalse(self.active("Character"))
        self.assertTrue(self.active("VehicleControls"))
        self.assertTrue(self.active("FollowCamera"))
        self.assertIs(self.get("Timer", "isRunning"), True)
        self.assertAlmostEqual(self.get("Timer", "CurrentTime"), 120, delta=0.5)

    def test_getting_in_during_free_drive_moves_nothing_and_starts_no_countdown(self):
        self.enter(SelectedLevel=ON_FOOT_LEVEL, FreeMode=1)
        before = self.vehicle()["position"]
        self.ok("call", script="GameController", op="SitInCarButtonPressed")
        self.ok("advance", seconds=2.5)
        self.assertTrue(self.active("FollowCamera"))
        self.assertIs(self.get("Timer", "isRunning"), False)
        after = self.vehicle()["position"]
        self.assertLess(sum((a - b) ** 2 for a, b in zip(after, before)) ** 0.5, 1.0)


if __name__ == "__main__":
    import driver_session

    driver_session.main()
