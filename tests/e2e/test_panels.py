"""The driving scene's panels under the player's keys and pointer, through the driver: a panel up holds the
clock and keeps the keys from what lies under it, Enter presses the button the focus ring is on, and the horn
sounds for as long as its button is held."""

from driver_session import DriverSession, SessionTest

PAUSE = "Screens/PauseScreen"
HORN = "VehicleControls/Buttons/Horn"


class Panels(SessionTest):
    def setUp(self):
        self.session = DriverSession(self.binary)
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)

    def enter(self, **prefs):
        for key, value in prefs.items():
            self.ok("prefs.set", key=key, int=value)
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.assertIs(self.ok("until", scene="GamePlay", max_seconds=14)["met"], True)
        self.ok("frames", n=2)

    def key(self, name):
        self.ok("key", key=name)
        self.ok("frames", n=2)

    def time_scale(self):
        return self.ok("state")["timeScale"]

    def dismiss_ad(self):
        if self.ok("ads")["showing"] is not None:
            self.ok("ads.finish", outcome="closed")
            self.ok("frames", n=1)

    def test_escape_on_the_rate_us_dialog_closes_it_and_leaves_the_level_unpaused(self):
        self.enter(GameplayRateUsCount=3)
        self.assertIs(self.ok("find", path="RateUsDialog")["found"], True)
        self.assertAlmostEqual(self.time_scale(), 0.001)
        self.key("Escape")
        self.assertIs(self.ok("find", path="RateUsDialog")["found"], False, "the back key is the dialog's Later")
        self.assertIs(self.active(PAUSE), False, "the back key does not reach the pause button under the dialog")
        self.assertAlmostEqual(self.time_scale(), 1)
        self.key("Escape")
        self.dismiss_ad()
        self.assertIs(self.active(PAUSE), True)
        self.assertAlmostEqual(self.time_scale(), 0.001, places=6)
        self.key("Escape")
        self.assertIs(self.active(PAUSE), False, "Escape resumes")
        self.assertAlmostEqual(self.time_scale(), 1)

    def test_enter_on_the_result_and_pause_screens_presses_the_button_the_ring_is_on(self):
        cases = [
            ("levelFailed", "Screens/LevelFailedScreen/Panel", ["Left"]),
            ("LevelCompletedScreen", "Screens/LevelCompleteScreen/Panel", ["Left", "Left"]),
            (None, PAUSE + "/Panel", ["Down", "Down"]),
        ]
        for op, panel, moves in cases:
            with self.subTest(screen=panel):
                self.enter()
                if op:
                    self.ok("call", script="GameController", op=op)
                else:
                    self.key("Escape")
                self.dismiss_ad()
                for move in moves:
                    self.key(move)
                self.assertEqual(self.ok("prefs.get", key="SceneToLoad")["value"], "GamePlay")
                self.key("Return")
                self.assertEqual(self.ok("prefs.get", key="SceneToLoad")["value"], "MainMenu",
                                 "the ring was on Main menu")
                self.assertEqual(self.ok("state")["scene"], "Loading")
                self.assertIs(self.ok("until", scene="MainMenu", max_seconds=10)["met"], True)

    def test_the_horn_button_sounds_while_the_pointer_holds_it_and_stops_on_release(self):
        self.enter()
        self.assertEqual(self.ok("pointer", path=HORN + "/Button", event="down")["pressed"], HORN + "/Button")
        self.ok("frames", n=1)
        self.assertIs(self.entity(HORN)["sound"]["playing"], True, "the press sounds it")
        self.ok("advance", seconds=2)
        self.assertIs(self.entity(HORN)["sound"]["playing"], True, "for as long as it is held")
        self.ok("pointer", path=HORN + "/Button", event="up")
        self.ok("frames", n=1)
        self.assertIs(self.entity(HORN)["sound"]["playing"], False)
        self.assertEqual(self.entity(HORN)["sound"]["plays"], 1)

        self.ok("key", key="H", down=True)
        self.ok("advance", seconds=2)
        self.assertIs(self.entity(HORN)["sound"]["playing"], True, "its key holds it the same way")
        self.ok("key", key="H", down=False)
        self.ok("frames", n=1)
        self.assertIs(self.entity(HORN)["sound"]["playing"], False)


if __name__ == "__main__":
    import driver_session

    driver_session.main()
