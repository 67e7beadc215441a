"""The cabin's buttons through the driver: the drive-mode cycle and what the car really drives with, the
rear-view mirror of the selected vehicle only, the siren's light bar blinking and stopping, and getting in
from on foot in a level and in free drive. And the cinematics around them: the intro tour's screens, the
screen fades, and the outro set with its stand-in of the vehicle driven."""

from driver_session import DriverSession, SessionTest

CABIN = "VehicleControls/Buttons"
ON_FOOT_LEVEL = 1  # the shared records' second level starts on foot, with 120 s on the clock
FOUR_POINT_TOUR_LEVEL = 4  # its tour has four camera points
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


class Cinematics(Cabin):
    def blackness(self):
        return self.entity("Fade/BlackoutImage")["color"][3]

    def run_to(self, checks, state):
        """Advances to each (seconds, expected...) of `checks` in turn and compares state() there."""
        elapsed = 0
        for at, *expected in checks:
            self.ok("advance", seconds=at - elapsed)
            elapsed = at
            self.assertEqual(list(state()), expected, "at %s s" % at)

    def test_a_four_point_tour_brings_the_objective_up_at_15_s_and_the_on_foot_card_a_second_later(self):
        self.enter(SelectedLevel=FOUR_POINT_TOUR_LEVEL)
        screens = ("TourCamera", "Screens/ObjectiveScreen", "Screens/CharacterControllerScreen")
        self.run_to([(13.8, True, False, False), (14.2, False, False, False), (14.8, False, False, False),
                     (15.2, False, True, False), (15.8, False, True, False), (16.2, False, True, True)],
                    lambda: map(self.active, screens))
        # Return closes the objective in front first, then the card.
        for shown in ([False, True], [False, False]):
            self.ok("key", key="Return")
            self.ok("frames", n=2)
            self.assertEqual(list(map(self.active, screens[1:])), shown)

    def test_a_fade_reaches_black_in_a_second_and_clears_a_second_after_the_snap_back(self):
        self.enter(FreeMode=1)  # no tour fading on its own

        def overlay():
            on = self.active("Fade/BlackoutImage")
            return on, round(self.blackness(), 1) if on else None

        self.ok("call", script="GameController", op="FadeInFunction")
        self.run_to([(0.5, True, 0.5), (1.05, True, 1.0)], overlay)
        self.ok("call", script="GameController", op="FadeoutFunction")
        # black again a tenth of a second after the call, clearing over a second, the overlay gone at 2 s
        self.run_to([(0.12, True, 1.0), (0.6, True, 0.5), (1.2, True, 0.0), (1.95, True, 0.0), (2.05, False, None)],
                    overlay)

    def test_the_outro_set_with_vehicle_2_shows_its_turning_stand_in_and_removes_the_car_and_its_controls(self):
        self.enter(SelectedVehicle=2)
        car = self.vehicle()["path"]
        self.ok("call", script="GameController", op="RunCinematics")
        self.ok("frames", n=1)
        shown = [v for v in range(VEHICLES) if self.active("OutroSet/Turntable/DummyCar%d" % v)]
        self.assertEqual(shown, [2])
        self.assertIn("Model", self.entity("OutroSet/Turntable/DummyCar2")["children"])
        self.assertFalse(self.active(car))
        for path in ("VehicleControls", "FollowCamera"):
            self.assertFalse(self.active(path), path)
        self.assertTrue(self.active("OutroSet/OutroCamera"))
        before = self.entity("OutroSet/Turntable")["euler"][1]
        self.ok("advance", seconds=1)
        turned = (self.entity("OutroSet/Turntable")["euler"][1] - before) % 360
        self.assertAlmostEqual(turned, 24, delta=0.5)
        self.ok("advance", seconds=2.9)
        self.assertFalse(self.active("Screens/LevelCompleteScreen"))
        self.ok("advance", seconds=0.15)
        self.assertTrue(self.active("Screens/LevelCompleteScreen"))


if __name__ == "__main__":
    import driver_session

    driver_session.main()
