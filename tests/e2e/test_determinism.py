"""The same command file gives the same output, byte for byte."""

import driver_session
import unittest

COMMANDS = [
    b'{"cmd":"state"}',
    b'{"cmd":"frames","n":7}',
    b'{"cmd":"find","path":"Canvas/PlayButton"}',
    b'{"cmd":"pointer","path":"Canvas/PlayButton","event":"down"}',
    b'{"cmd":"pointer","path":"Canvas/PlayButton","event":"up"}',
    b'{"cmd":"until","scene":"Hello","max_seconds":1,"dt":0.03}',
    b'{"cmd":"scripts","type":"StartScreen"}',
    b'{"cmd":"call","script":"StartScreen","op":"Next"}',
    b'{"cmd":"advance","seconds":0.5}',
    b'{"cmd":"load","scene":"Hello"}',
    b'{"cmd":"set","script":"StartScreen","field":"nextScene","value":"Nowhere"}',
    b'{"cmd":"click","path":"Canvas/BackButton"}',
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
        first = driver_session.run_file(driver_session.SessionTest.binary, COMMANDS)
        second = driver_session.run_file(driver_session.SessionTest.binary, COMMANDS)
        self.assertEqual(first[0], 0)
        self.assertEqual(first[1].count(b"\n"), len(COMMANDS), "one reply per line")
        self.assertEqual(first, second)
        self.assertIn(b"Scene 'Nowhere' couldn't be loaded", first[1], "the game's own fault is in its log")


if __name__ == "__main__":
    driver_session.main()
