"""A fresh run from the splash scene to the main menu, and the timed loading scene between scenes."""

import driver_session
from driver_session import DriverSession, SessionTest

FRAME = 1 / 60
BAR = "LoadingScreen/LoadingBar/LoadingLine"


class BootAndLoading(SessionTest):
    def go_through_loading(self, target):
        """Writes the target as a menu button would and loads the loading scene; returns at its first frame."""
        self.ok("prefs.set", key="SceneToLoad", string=target)
        self.assertEqual(self.ok("load", scene="Loading")["scene"], "Loading")

    def assert_took(self, wait, seconds):
        self.assertIs(wait["met"], True, wait)
        # Counted from the frame before the scene's first one, so the switch comes a frame or two later.
        self.assertGreater(wait["elapsed"], seconds)
        self.assertLessEqual(wait["elapsed"], seconds + 2.5 * FRAME)

    def test_a_fresh_run_reaches_the_main_menu_one_second_in_and_starts_it_once(self):
        self.assertEqual(self.ok("state")["scene"], "Splash")
        self.assert_took(self.ok("until", scene="MainMenu", max_seconds=3), 1)
        self.assertEqual(self.ok("prefs.get", key="AppOpen")["value"], 1)
        self.ok("advance", seconds=4)
        state = self.ok("state")
        self.assertEqual(state["scene"], "MainMenu")
        self.assertEqual(state["sceneLoads"], 2, "the splash, then the main menu once")

    def test_the_loading_bar_takes_eight_seconds_into_a_menu_and_starts_empty_every_time(self):
        self.ok("until", scene="MainMenu", max_seconds=3)
        for visit in range(2):
            with self.subTest(visit=visit):
                self.go_through_loading("MainMenu")
                self.assertEqual(self.ok("find", path=BAR)["entity"]["fill"], 0)
                self.ok("advance", seconds=4)
                self.assertAlmostEqual(self.ok("find", path=BAR)["entity"]["fill"], 0.5, delta=0.01)
                self.assert_took(self.ok("until", scene="MainMenu", max_seconds=10), 4)

    def test_an_empty_store_loads_the_driving_scene_after_twelve_seconds(self):
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.assertEqual(self.ok("load", scene="Loading")["scene"], "Loading")
        wait = self.ok("until", scene="GamePlay", max_seconds=14)
        self.assert_took(wait, 12)
        self.assertIs(self.ok("find", path="GameController")["found"], True)

    def test_a_button_in_the_main_menu_goes_through_loading(self):
        self.ok("until", scene="MainMenu", max_seconds=3)
        for button in ["Canvas/MainMenuScreen/PlayButton", "Canvas/ModeSelectionScreen/ModePanel/LevelsButton",
                       "Canvas/EnvironmentSelectionScreen/EnvironmentPanel/ContinueButton"]:
            self.assertIs(self.ok("click", path=button)["clicked"], True, button)
        self.assertIs(self.ok("until", scene="Loading", max_seconds=1)["met"], True)
        self.assert_took(self.ok("until", scene="VehicleSelection", max_seconds=10), 8)


class UnknownSceneToLoad(SessionTest):
    def setUp(self):
        # The ad facade switches the game's log off on its first frame; the fallback is shown by the log.
        self.session = DriverSession(self.binary, "--keep-log")

    def test_an_unknown_name_goes_to_the_main_menu_with_an_error_instead_of_stranding_the_player(self):
        self.ok("until", scene="MainMenu", max_seconds=3)
        since = self.ok("log")["next"]
        self.ok("prefs.set", key="SceneToLoad", string="Nowhere")
        self.ok("load", scene="Loading")
        wait = self.ok("until", scene="MainMenu", max_seconds=10)
        self.assertIs(wait["met"], True)
        self.assertGreater(wait["elapsed"], 8)
        lines = [(line["level"], line["text"]) for line in self.ok("log", since=since)["lines"]
                 if line["text"].startswith(("wHAT IS", "Loading:"))]
        self.assertEqual(lines, [("info", "wHAT IS scene name Nowhere"),
                                     ("error", 'Loading: there is no scene "Nowhere" to load; going to "MainMenu" instead')])


if __name__ == "__main__":
    driver_session.main()
