"""Playing through the start scene as a player would, and the ways a session ends."""

import driver_session
from driver_session import DriverSession, SessionTest


class SceneFlow(SessionTest):
    def test_play_goes_to_hello_and_back_returns_to_start(self):
        self.assertEqual(self.ok("state")["scene"], "Start")
        self.assertEqual(self.ok("find", path="Canvas/Title")["entity"]["text"], "Mudtrack")
        self.assertIs(self.ok("click", path="Canvas/PlayButton")["clicked"], True)
        wait = self.ok("until", scene="Hello", max_seconds=2)
        self.assertIs(wait["met"], True)
        self.assertAlmostEqual(wait["elapsed"], 1 / 60)
        self.assertEqual(self.ok("find", path="Canvas/Title")["entity"]["text"], "Hello")

        self.ok("key", key="Escape")
        self.assertIs(self.ok("until", scene="Start", max_seconds=1)["met"], True)
        state = self.ok("state")
        self.assertEqual(state["sceneLoads"], 3)
        self.assertEqual(state["scenes"], ["Start", "DontDestroyOnLoad"])

    def test_an_inactive_button_cannot_be_clicked(self):
        self.ok("call", script="StartScreen", op="Next")
        self.ok("frames", n=1)
        self.assertEqual(self.ok("find", path="Canvas/PlayButton")["found"], False)
        self.assertIs(self.ok("until", active="Canvas/BackButton", max_seconds=1)["met"], True)

    def test_the_quit_button_ends_the_session_after_its_reply(self):
        self.assertIs(self.ok("click", path="Canvas/QuitButton")["clicked"], True)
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
