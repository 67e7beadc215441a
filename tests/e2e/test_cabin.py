"""The cabin's buttons through the driver: the drive-mode cycle and what the car really drives with, the
rear-view mirror of the selected vehicle only, the siren's light bar blinking and stopping, and getting in
from on foot in a level and in free drive. And the cinematics around them: the intro tour's screens, the
screen fades, and the outro set with its stand-in of the vehicle driven."""

from driver_session import DriverSession, SessionTest

CABIN = "VehicleControls/Buttons"
ON_FOOT_LEVEL = 1  # the shared records' second level starts on foot, with 120 s on the clock
ON_FOOT_BY_VEHICLE_LEVEL = 3  # starts on foot by the parked vehicle, with 160 s on the clock
FOUR_POINT_TOUR_LEVEL = 4  # its tour has four camera points
VEHICLES = 5


class Cabin(SessionTest):
    def setUp(self):
        self.session = DriverSession(self.binary)
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)  # the menu's first frame, which resets the mode, before the tests choose one

    def enter(self, **prefs):
        if "SelectedVehicle" in prefs:  # bought, as the garage records it
            self.ok("prefs.set", key="%dVehicle0" % prefs["SelectedVehicle"], int=1)
        for key, value in prefs.items():
            self.ok("prefs.set", key=key, int=value)
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.assertIs(self.ok("until", scene="GamePlay", max_seconds=14)["met"], True)
        self.ok("frames", n=2)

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
        self.enter(SelectedLevel=ON_FOOT_BY_VEHICLE_LEVEL)
        self.take_over()
        self.ok("advance", seconds=5)
        self.assertIs(self.get("Timer", "isRunning"), False, "the walk to the vehicle is not timed")
        self.ok("call", script="GameController", op="SitInCarButtonPressed")
        self.ok("advance", seconds=1.7)
        self.assertTrue(self.active("Character"))
        self.ok("advance", seconds=0.2)
        self.assertFalse(self.active("Character"))
        self.assertTrue(self.active("VehicleControls"))
        self.assertTrue(self.active("FollowCamera"))
        self.assertIs(self.get("Timer", "isRunning"), True)
        self.assertAlmostEqual(self.get("Timer", "CurrentTime"), 160, delta=0.5)

    def test_getting_in_during_free_drive_moves_nothing_and_starts_no_countdown(self):
        self.enter(SelectedLevel=ON_FOOT_LEVEL, FreeMode=1)
        before = self.vehicle()["position"]
        self.ok("call", script="GameController", op="SitInCarButtonPressed")
        self.ok("advance", seconds=2.5)
        self.assertTrue(self.active("FollowCamera"))
        self.assertIs(self.get("Timer", "isRunning"), False)
        after = self.vehicle()["position"]
        self.assertLess(sum((a - b) ** 2 for a, b in zip(after, before)) ** 0.5, 1.0)


class OnFoot(Cabin):
    def distance(self, a, b):
        return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5

    def test_on_every_level_that_starts_by_the_vehicle_it_waits_under_its_arrow_while_the_player_walks(self):
        keys = ["SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"]
        played = 0
        for level_set, key in enumerate(keys):
            for level in range(10):
                self.enter(EnvironmentType=level_set, GameplayRateUsCount=0, **{key: level})
                if not self.get("GameController", "levelInfo")[level]["IsCharStartheGame"]:
                    continue
                if not self.ok("find", tag="GetIn")["found"]:
                    continue  # a walk to a flag, with no vehicle to get into
                with self.subTest(level_set=level_set, level=level):
                    played += 1
                    self.take_over()
                    self.ok("advance", seconds=1)  # the parked vehicle settles on its springs
                    parked = self.vehicle()["position"]
                    walker = self.entity("Character")["position"]
                    arrow = "Levels/Level%d/Markers/GetInArrow" % level
                    self.assertTrue(self.active(arrow), "the arrow shows the way to the vehicle")
                    over = self.entity(arrow)["position"]
                    self.assertLess(self.distance(over[::2], parked[::2]), 0.5)
                    self.assertGreater(over[1], parked[1] + 1.5)

                    self.ok("axis", name="Vertical", value=1)
                    self.ok("advance", seconds=3)
                    self.ok("axis", name="Vertical", value=0)
                    self.assertGreater(self.distance(self.entity("Character")["position"], walker), 5, "the player walks")
                    self.assertLess(self.distance(self.vehicle()["position"], parked), 0.05, "nobody drives it")

                    self.ok("call", script="GameController", op="SitInCarButtonPressed")
                    self.ok("advance", seconds=2.5)
                    self.assertFalse(self.active("Character"))
                    self.assertFalse(self.active(arrow), "the arrow goes once the player is in")
                    start = self.vehicle()["position"]
                    self.ok("axis", name="Vertical", value=1)
                    self.ok("advance", seconds=3)
                    self.ok("axis", name="Vertical", value=0)
                    self.assertGreater(self.distance(self.vehicle()["position"], start), 2, "and the same keys drive it")
        self.assertEqual(played, 6)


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

    def test_a_four_point_tour_opens_on_its_first_point_and_brings_the_objective_up_at_17_s(self):
        self.enter(SelectedLevel=FOUR_POINT_TOUR_LEVEL)
        first = self.entity("Poses/Level%d/Tour0" % FOUR_POINT_TOUR_LEVEL)
        camera = self.entity("TourCamera")
        for got, wanted in zip(camera["position"] + camera["euler"], first["position"] + first["euler"]):
            self.assertAlmostEqual(got, wanted, places=2)
        screens = ("TourCamera", "Screens/ObjectiveScreen", "Screens/CharacterControllerScreen")
        self.run_to([(15.8, True, False, False), (16.2, False, False, False), (16.8, False, False, False),
                     (17.2, False, True, False), (17.8, False, True, False), (18.2, False, True, False)],
                    lambda: map(self.active, screens))
        # Return closes the objective; a level that starts in the vehicle has no card of the walking controls.
        self.ok("key", key="Return")
        self.ok("frames", n=2)
        self.assertEqual(list(map(self.active, screens[1:])), [False, False])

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
