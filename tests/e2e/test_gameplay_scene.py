"""The driving scene itself, entered through the loading scene as the menus enter it: the level that an
empty store plays, free drive in each world, pause, the result screens and their ways out, and stored
choices that name nothing."""

import driver_session
from driver_session import DriverSession, SessionTest

FRAME = 1 / 60
SETS = ["OpenCountry", "DirtTrack", "Mountain"]
SELECTED_LEVEL_KEYS = ["SelectedLevel", "SelectedLevelNew", "SelectedLevelNew2"]


class GameplayScene(SessionTest):
    def setUp(self):
        # The ad facade switches the log off on its first frame; the scene's error lines are read from it.
        self.session = DriverSession(self.binary, "--keep-log")
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)  # the menu's first frame, which resets the mode, before the tests choose one

    # --- helpers -------------------------------------------------------------------------------------

    def enter(self, **prefs):
        """Stores the menus' choices and goes through loading as a menu button does; returns the seconds
        the loading scene took."""
        for key, value in prefs.items():
            self.ok("prefs.set", key=key, int=value)
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        return self.arrive()

    def arrive(self):
        wait = self.ok("until", scene="GamePlay", max_seconds=14)
        self.assertIs(wait["met"], True)
        # The level is set up in the scene's first frame, and its course arms itself in the next.
        self.ok("frames", n=2)
        return wait["elapsed"]

    def text(self, path):
        return self.entity(path)["text"]

    def get(self, script, field):
        return self.ok("get", script=script, field=field)["value"]

    def assert_time_scale(self, scale):
        self.assertAlmostEqual(self.ok("state")["timeScale"], scale, places=6)

    def dismiss_ad(self):
        """Closes the full-screen ad that pause and the result screens ask for, when one came up."""
        if self.ok("ads")["showing"] is not None:
            self.ok("ads.finish", outcome="closed")
            self.ok("frames", n=1)  # the card leaves the screen with the next frame

    def log_mark(self):
        return self.ok("log")["next"]

    def errors_since(self, mark):
        return [line["text"] for line in self.ok("log", since=mark)["lines"] if line["level"] == "error"]

    def vehicle(self):
        return self.get("GameController", "currentVehicle")

    def assert_near(self, actual, expected, places=2):
        for a, e in zip(actual, expected):
            self.assertAlmostEqual(a, e, places=places)

    def active_links(self):
        links = self.ok("scripts", type="checkPoint")["entities"]
        return [link["path"] for link in links if link["activeInHierarchy"]]

    # --- the level an empty store plays --------------------------------------------------------------

    def test_an_empty_store_plays_the_first_level_of_the_open_country_in_the_first_vehicle_with_the_arrows(self):
        self.ok("call", script="MainMenuButtonHandler", op="startButtonPressed", args=["GamePlay"])
        self.assertGreater(self.arrive(), 12)
        self.assertEqual(self.get("GameController", "currentLevelNo"), 0)
        car = self.vehicle()
        self.assertEqual((car["name"], car["tag"]), ("Vehicle0", "PlayerCar"))
        start = self.entity("Poses/OpenCountry/Start0")
        self.assert_near([car["position"][0], car["position"][2]], [start["position"][0], start["position"][2]])

        # Driven by keys, the on-screen controls stay away until the pointer is used.
        self.assertIs(self.active("VehicleControls/SteerArrows"), False)
        self.assertIs(self.active("VehicleControls/Pedals"), False)
        self.ok("pointer", path="HUD/Speedometer", event="down")
        self.ok("pointer", path="HUD/Speedometer", event="up")
        self.ok("frames", n=1)
        self.assertIs(self.active("VehicleControls/SteerArrows"), True)
        self.assertIs(self.active("VehicleControls/Pedals"), True)
        self.assertIs(self.active("VehicleControls/SteeringWheel"), False)
        self.assertEqual(self.ok("prefs.get", key="CarControls")["value"], 0)
        self.assertIs(self.active("FollowCamera"), True)
        self.assertIs(self.active("Character"), False)

        self.assertIs(self.active("Levels/Level0/OpenCountry"), True)
        for other in ["Levels/Level1", "Levels/Level0/DirtTrack0", "Levels/Level0/Mountain0"]:
            self.assertIs(self.active(other), False, other)
        objective = self.get("GameController", "levelInfo")[0]["ObjectiveText"]
        self.assertEqual(self.text("Screens/ObjectiveScreen/Panel/ObjectiveText"), objective)

        self.assertIs(self.active("HUD/Speedometer"), True)
        self.assertEqual(self.text("HUD/Speedometer/Gear/GearText"), "1")  # a car at rest waits in first gear
        for dot in ["Player", "Heading", "Target"]:
            self.assertIs(self.active("HUD/Map/Face/" + dot), True, dot)

        # The countdown stands at its full time through the tour and the objective, and runs from there.
        self.ok("advance", seconds=3)
        self.assertIs(self.active("HUD/TimerPanel"), False)
        self.assertEqual(self.get("Timer", "CurrentTime"), 120)
        self.assertIs(self.active("HUD/ControlsCard"), False)  # the opening screens come one at a time
        # Space skips the tour to the objective, which waits for its own key: the same press does not start.
        self.ok("key", key="Space")
        self.ok("frames", n=2)
        self.assertIs(self.active("Screens/ObjectiveScreen"), True)
        self.assertEqual(self.get("Timer", "CurrentTime"), 120)
        self.ok("key", key="Return")
        self.ok("frames", n=2)
        self.assertIs(self.active("HUD/TimerPanel"), True)
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "02:00")
        self.ok("advance", seconds=1)
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "01:59")

        # The first level teaches the controls once the objective is put away, on a card that its button
        # or Return closes.
        self.assertIs(self.active("HUD/ControlsCard"), True)
        self.ok("key", key="Return")
        self.ok("frames", n=1)
        self.assertIs(self.active("HUD/ControlsCard"), False)

    def test_free_drive_starts_each_world_at_its_own_pose_with_no_level_and_no_countdown(self):
        for level_set, name in enumerate(SETS):
            with self.subTest(world=name):
                self.enter(FreeMode=1, EnvironmentType=level_set)
                self.assertIs(self.get("GameController", "isFreeMode"), True)
                car = self.vehicle()
                pose = self.entity("Poses/%s/FreeDrive" % name)
                self.assert_near([car["position"][0], car["position"][2]], [pose["position"][0], pose["position"][2]])
                turn = (car["euler"][1] - pose["euler"][1] + 180) % 360 - 180
                self.assertAlmostEqual(turn, 0, places=1)
                self.assertEqual(self.ok("find", path="Levels")["entity"]["activeInHierarchy"], True)
                for root in self.entity("Levels")["childPaths"]:
                    self.assertIs(self.active(root), False, root)
                self.assertIs(self.get("Timer", "isRunning"), False)
                self.ok("advance", seconds=2)
                self.assertIs(self.active("HUD/TimerPanel"), False)
                self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "")
                self.assertIs(self.active("HUD/Map/Face/Target"), False, "nothing to drive for")

    def test_the_open_country_courses_show_only_in_the_open_country(self):
        self.enter(EnvironmentType=1, SelectedLevelNew=0)
        self.assertIs(self.active("Levels/Level0"), True, "the shared record's root is up in every world")
        self.assertIs(self.active("Levels/Level0/OpenCountry"), False)
        self.assertIs(self.active("Levels/Level0/DirtTrack0"), True)
        self.assertIs(self.active("Levels/Level0/Mountain0"), False)
        self.assertTrue(self.active_links())
        self.assertTrue(all(link.startswith("Levels/Level0/DirtTrack0/") for link in self.active_links()))

    # --- pause -----------------------------------------------------------------------------------------

    def test_escape_pauses_the_level_to_a_crawl_and_resumes_it(self):
        self.enter()
        self.take_over()
        self.ok("key", key="Escape")
        self.ok("frames", n=2)
        self.assertIs(self.active("Screens/PauseScreen"), True)
        self.assert_time_scale(0.001)
        self.dismiss_ad()
        before = self.get("Timer", "CurrentTime")
        self.ok("advance", seconds=30)
        self.assertEqual(self.get("Timer", "CurrentTime"), before, "30 s paused is 0.03 s of the countdown")
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "02:00")

        self.ok("key", key="Escape")
        self.ok("frames", n=2)
        self.assertIs(self.active("Screens/PauseScreen"), False)
        self.assert_time_scale(1)
        self.ok("advance", seconds=1)
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "01:59")

        self.assertIs(self.ok("click", path="HUD/PauseButton")["clicked"], True)
        self.assert_time_scale(0.001)
        self.dismiss_ad()
        self.assertIs(self.ok("click", path="Screens/PauseScreen/Panel/ResumeButton")["clicked"], True)
        self.assert_time_scale(1)

    def test_the_app_going_to_the_background_mid_level_comes_back_to_it_paused(self):
        self.enter()
        self.take_over()
        self.ok("advance", seconds=1)
        before = self.get("Timer", "CurrentTime")
        self.ok("pause", paused=True)
        self.ok("advance", seconds=11)
        self.ok("pause", paused=False)
        self.ok("frames", n=2)
        self.assertIs(self.active("Screens/PauseScreen"), True)
        self.assert_time_scale(0.001)
        self.dismiss_ad()
        self.assertAlmostEqual(self.get("Timer", "CurrentTime"), before, delta=0.02, msg="the countdown stood")
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "01:59")
        self.assertIs(self.ok("click", path="Screens/PauseScreen/Panel/ResumeButton")["clicked"], True)
        self.assert_time_scale(1)

    # --- outcomes and the ways out ---------------------------------------------------------------------

    def test_a_completed_chain_pays_500_plays_the_outro_and_then_shows_the_completion_screen_behind_a_slowed_clock(self):
        self.enter()
        car = self.vehicle()["path"]
        passed = []
        while self.active_links():
            link = self.active_links()[0]
            self.ok("trigger", entity=link, other=car, event="enter")
            self.ok("frames", n=1)
            passed.append(link)
        self.assertEqual(len(passed), 3)
        # The last link completes the level a second after it is passed; a second of black later the outro
        # set is up, and the screen follows 4 s after that.
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["exists"], False)
        self.ok("advance", seconds=1.05)
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], 500)
        self.assertIs(self.active("OutroSet"), False)
        self.ok("advance", seconds=1.0)
        self.assertIs(self.active("OutroSet"), True)
        self.ok("advance", seconds=3.85)
        self.assertIs(self.active("Screens/LevelCompleteScreen"), False)
        self.ok("advance", seconds=0.15)
        self.assertIs(self.active("Screens/LevelCompleteScreen"), True)
        self.assert_time_scale(0.01)
        self.assertIsNone(self.vehicle())
        self.dismiss_ad()

        panel = "Screens/LevelCompleteScreen/Panel/"
        run_ms = self.get("GameController", "levelRunTimeMs")
        self.assertGreater(run_ms, 0)
        shown = "%d:%02d.%02d" % (run_ms // 60000, run_ms // 1000 % 60, run_ms // 10 % 100)
        self.assertEqual(self.text(panel + "RunTime/Value"), shown)
        self.assertEqual(self.text(panel + "BestTime/Value"), shown)
        self.assertIs(self.active(panel + "NewBest"), True)
        self.assertEqual(self.text(panel + "Coins"), "+500 coins  \u2022  500 in all")
        self.assertIs(self.active("HUD/Speedometer"), False)
        self.assertIs(self.ok("click", path="HUD/PauseButton")["clicked"], False, "the result screen has the ways out")

        self.assertIs(self.ok("click", path=panel + "NextLevelButton")["clicked"], True)
        self.assert_time_scale(1)
        self.assertEqual(self.ok("prefs.get", key="SelectedLevel")["value"], 1)
        self.ok("frames", n=1)
        self.assertEqual(self.ok("state")["scene"], "Loading")
        self.assertGreater(self.arrive(), 12)
        self.assertEqual(self.get("GameController", "currentLevelNo"), 1)
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], 500)

    def test_a_failure_shows_its_screen_at_once_and_restart_replays_the_level_through_loading(self):
        self.enter(SelectedLevel=4)
        self.ok("call", script="GameController", op="levelFailed")
        self.assertIs(self.active("Screens/LevelFailedScreen"), True)
        self.assert_time_scale(0.01)
        self.dismiss_ad()
        self.ok("frames", n=1)
        self.assertIsNone(self.vehicle())
        self.assertIs(self.ok("click", path="Screens/LevelFailedScreen/Panel/RestartButton")["clicked"], True)
        self.assert_time_scale(1)
        self.ok("frames", n=1)
        self.assertEqual(self.ok("state")["scene"], "Loading")
        self.assertGreater(self.arrive(), 12)
        self.assertEqual(self.get("GameController", "currentLevelNo"), 4)
        self.assertIs(self.active("Screens/LevelFailedScreen"), False)
        full = int(self.get("GameController", "levelInfo")[4]["levelTime"])
        self.assertEqual(self.text("HUD/TimerPanel/TimerText"), "%02d:%02d" % divmod(full, 60), "the countdown starts afresh")

    def test_home_from_the_pause_screen_goes_to_the_main_menu_through_loading(self):
        self.enter()
        self.ok("click", path="HUD/PauseButton")
        self.dismiss_ad()
        self.assertIs(self.ok("click", path="Screens/PauseScreen/Panel/HomeButton")["clicked"], True)
        self.ok("frames", n=1)
        self.assertEqual(self.ok("state")["scene"], "Loading")
        self.assert_time_scale(1)  # the pause screen held the clock until it went with the level
        wait = self.ok("until", scene="MainMenu", max_seconds=9)
        self.assertIs(wait["met"], True)
        self.assertGreater(wait["elapsed"], 8)

    # --- stored choices that name nothing --------------------------------------------------------------

    def test_a_stored_index_out_of_range_ends_start_up_with_an_error_and_the_pause_screen_still_leads_home(self):
        cases = [
            ("SelectedLevel", 12, "index 12 is outside a list of 10"),
            ("EnvironmentType", 5, "the stored level set 5 is not one of 0, 1 and 2"),
        ]
        for key, value, error in cases:
            with self.subTest(key=key):
                self.ok("prefs.set", key=key, int=value)
                self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
                self.ok("load", scene="Loading")
                self.ok("until", scene="GamePlay", max_seconds=14)
                mark = self.log_mark()
                self.ok("frames", n=2)
                # The world's own trace (its trees planted, its weather and sky) is plain lines, no fault.
                errors = self.errors_since(mark)
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(error, errors[0])
                self.assertIs(self.get("Timer", "isRunning"), False)

                self.ok("key", key="Escape")
                self.ok("frames", n=2)
                self.assertIs(self.active("Screens/PauseScreen"), True)
                self.dismiss_ad()
                self.assertIs(self.ok("click", path="Screens/PauseScreen/Panel/HomeButton")["clicked"], True)
                self.assertIs(self.ok("until", scene="MainMenu", max_seconds=9)["met"], True)
                self.ok("prefs.set", key=key, int=0)


if __name__ == "__main__":
    driver_session.main()
