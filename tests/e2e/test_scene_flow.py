"""Playing from the splash scene through the menus as a player would, and the ways a session ends."""

import driver_session
from driver_session import DriverSession, SessionTest


class SceneFlow(SessionTest):
    def test_a_button_goes_through_loading_and_the_back_key_returns_to_the_main_menu(self):
        self.without_app_open_ads()
        self.assertEqual(self.ok("state")["scene"], "Splash")
        self.assertEqual(self.ok("find", path="Canvas/Title")["entity"]["text"], "Mudtrack")
        self.assertIs(self.ok("until", scene="MainMenu", max_seconds=2)["met"], True)
        self.assertIs(self.ok("click", path="Canvas/MainMenuScreen/PlayButton")["clicked"], True)
        self.assertIs(self.ok("click", path="Canvas/ModeSelectionScreen/ModePanel/LevelsButton")["clicked"], True)
        self.assertIs(self.ok("click", path="Canvas/EnvironmentSelectionScreen/EnvironmentPanel/ContinueButton")["clicked"], True)
        wait = self.ok("until", scene="Loading", max_seconds=2)
        self.assertIs(wait["met"], True)
        self.assertAlmostEqual(wait["elapsed"], 1 / 60)
        self.assertIs(self.ok("until", scene="VehicleSelection", max_seconds=9)["met"], True)
        if self.ok("ads")["showing"]:  # the interstitial asked for on leaving the menu, if one had loaded
            self.ok("ads.finish", outcome="closed")
            self.ok("frames", n=1)  # the card leaves the screen with the next frame
        self.ok("key", key="Return")  # the garage's select button: the free pickup, on to the levels
        self.assertIs(self.ok("until", scene="LevelSelection", max_seconds=9)["met"], True)
        if self.ok("ads")["showing"]:  # the garage asks for one on the way out too
            self.ok("ads.finish", outcome="closed")
            self.ok("frames", n=1)  # the card leaves the screen with the next frame
        self.assertEqual(self.ok("find", path="Canvas/Panels/LevelSelectionPanel/Band/Title")["entity"]["text"],
                         "\uf024  Choose a level: Open country")

        self.ok("key", key="Escape")
        self.assertIs(self.ok("until", scene="MainMenu", max_seconds=9)["met"], True)
        state = self.ok("state")
        self.assertEqual(state["sceneLoads"], 8)
        self.assertEqual(state["scenes"], ["MainMenu", "DontDestroyOnLoad"])

    def test_an_inactive_button_cannot_be_clicked(self):
        self.ok("until", scene="MainMenu", max_seconds=2)
        self.assertIs(self.ok("click", path="Canvas/ModeSelectionScreen/ModePanel/LevelsButton")["clicked"], False)
        self.ok("call", script="MainMenuButtonHandler", op="startButtonPressed", args=["LevelSelection"])
        self.ok("frames", n=1)
        self.assertEqual(self.ok("find", path="Canvas/MainMenuScreen/PlayButton")["found"], False)
        self.assertIs(self.ok("until", active="Canvas/Panels/LevelSelectionPanel/PlayButton", max_seconds=9)["met"], True)

    def test_the_quit_button_ends_the_session_after_its_reply(self):
        self.ok("until", scene="MainMenu", max_seconds=2)
        self.assertIs(self.ok("click", path="Canvas/MainMenuScreen/QuitButton")["clicked"], True)
        self.ok("frames", n=1)
        self.assertIs(self.ok("click", path="ExitDialog/Panel/YesButton")["clicked"], True)
        self.assertEqual(self.session.read(), {"event": "quit"})
        status, rest = self.session.finish()
        self.assertEqual((status, rest), (0, b""))

    def test_the_quit_command_and_end_of_input_exit_with_status_0(self):
        self.ok("quit")
        self.assertEqual(self.session.finish(), (0, b""))
        other = DriverSession(self.binary)
        try:
            self.assertEqual(other.finish(), (0, b""))
        finally:
            other.close()


if __name__ == "__main__":
    driver_session.main()
