"""The same command file gives the same output, byte for byte."""

import driver_session
import unittest

COMMANDS = [
    b'{"cmd":"state"}',
    b'{"cmd":"frames","n":7}',
    b'{"cmd":"until","scene":"MainMenu","max_seconds":2,"dt":0.03}',
    b'{"cmd":"find","path":"Canvas/MainMenuScreen/PlayButton"}',
    b'{"cmd":"pointer","path":"Canvas/MainMenuScreen/PlayButton","event":"down"}',
    b'{"cmd":"pointer","path":"Canvas/MainMenuScreen/PlayButton","event":"up"}',
    b'{"cmd":"key","key":"Return"}',
    b'{"cmd":"frames","n":2}',
    b'{"cmd":"pointer","path":"Canvas/EnvironmentSelectionScreen/EnvironmentPanel/ContinueButton","event":"down"}',
    b'{"cmd":"pointer","path":"Canvas/EnvironmentSelectionScreen/EnvironmentPanel/ContinueButton","event":"up"}',
    b'{"cmd":"until","scene":"Loading","max_seconds":1,"dt":0.03}',
    b'{"cmd":"scripts","type":"LoadingManager"}',
    b'{"cmd":"advance","seconds":0.5}',
    b'{"cmd":"load","scene":"MainMenu"}',
    b'{"cmd":"set","script":"GameSettings","field":"homeSceneName","value":"Nowhere"}',
    b'{"cmd":"call","script":"MainMenuButtonHandler","op":"startButtonPressed","args":["Nowhere"]}',
    b'{"cmd":"frames","n":2}',
    b'{"cmd":"prefs.set","key":"coins","int":250}',
    b'{"cmd":"prefs.set","key":"name","string":"Rally"}',
    b'{"cmd":"prefs.all"}',
    b'{"cmd":"clock","advance_hours":30}',
    b'{"cmd":"screen","width":1280,"height":720}',
    b'{"cmd":"axis","name":"Vertical","value":0.5}',
    b'{"cmd":"pause","paused":true}',
    b'{"cmd":"pause","paused":false}',
    b'{"cmd":"network","reachable":false}',
    b'not json',
    b'{"cmd":"log"}',
    b'{"cmd":"urls"}',
    b'{"cmd":"state"}',
]


class Determinism(unittest.TestCase):
    def test_two_runs_of_one_command_file_are_byte_identical(self):
        # The ad facade switches the game's log off on its first frame; the fault below is read from it.
        first = driver_session.run_file(driver_session.SessionTest.binary, COMMANDS, "--keep-log")
        second = driver_session.run_file(driver_session.SessionTest.binary, COMMANDS, "--keep-log")
        self.assertEqual(first[0], 0)
        self.assertEqual(first[1].count(b"\n"), len(COMMANDS), "one reply per line")
        self.assertEqual(first, second)
        self.assertIn(b'there is no scene \\"Nowhere\\" to load', first[1], "the game's own fault is in its log")


if __name__ == "__main__":
    driver_session.main()
