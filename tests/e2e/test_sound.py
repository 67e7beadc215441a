"""The music and effects controller of the boot scene, seen from the main menu."""

import driver_session
from driver_session import SessionTest

ROOT = "SoundAndMusicController"


class Sound(SessionTest):
    def setUp(self):
        super().setUp()
        self.ok("until", scene="MainMenu", max_seconds=3)

    def sound(self, source):
        return self.ok("find", path=ROOT + "/" + source, scene="DontDestroyOnLoad")["entity"]["sound"]

    def test_the_copy_in_the_main_menu_removes_itself_and_the_menu_track_plays_on(self):
        self.assertEqual(len(self.ok("scripts", type="SoundAndMusicController")["entities"]), 2)
        self.ok("frames", n=1)
        controllers = self.ok("scripts", type="SoundAndMusicController")["entities"]
        self.assertEqual([(c["scene"], c["path"]) for c in controllers], [("DontDestroyOnLoad", ROOT)])
        music = self.sound("Music")
        self.assertIn(music["clip"], ["music_menu", "music_calm"])
        self.assertEqual((music["playing"], music["plays"]), (True, 1))
        self.ok("advance", seconds=3)
        self.assertEqual(self.sound("Music")["plays"], 1, "not restarted")

    def test_sound_zero_silences_effects_but_not_music_and_two_presses_overlap(self):
        self.ok("frames", n=1)
        self.ok("prefs.set", key="Sound", int=0)
        self.ok("call", script="SoundAndMusicController", op="PlayButtonPressedSound")
        self.ok("call", script="SoundAndMusicController", op="PlayKeyHitSound")
        self.ok("call", script="SoundAndMusicController", op="PlayMusic")
        self.assertEqual(self.sound("ButtonClick")["plays"], 0)
        self.assertEqual(self.sound("KeyHit")["plays"], 0)
        self.assertEqual(self.sound("Music")["plays"], 2)
        self.assertIs(self.sound("Music")["playing"], True)

        self.ok("prefs.set", key="Sound", int=1)
        self.ok("call", script="SoundAndMusicController", op="PlayButtonPressedSound")
        self.ok("frames", n=1)
        self.ok("call", script="SoundAndMusicController", op="PlayButtonPressedSound")
        self.assertEqual(self.sound("ButtonClick")["plays"], 2)


if __name__ == "__main__":
    driver_session.main()
