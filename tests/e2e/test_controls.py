"""The controls screen through the driver: a key rebound there drives the car and the old one no longer
does; a key shared by two controls is marked on both and named; the defaults come back; the bindings and
the machine settings are kept across a restart; a bad stored binding gives its default and an error line;
and a first start drawn by the software renderer starts at the lowest graphics quality."""

import os
import signal
import subprocess
import tempfile

import driver_session
from driver_session import DriverSession, SessionTest

SCREEN = "Canvas/ControlsScreen/Panel/"
DRIVING, CABIN = SCREEN + "DrivingRows/", SCREEN + "CabinRows/"


class ControlsSession(SessionTest):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = os.path.join(self.folder.name, "prefs.sqlite")
        self.start()

    def tearDown(self):
        if hasattr(self, "session"):  # a windowed check may end before any driver session started
            self.session.close()
        self.folder.cleanup()

    def start(self):
        self.session = DriverSession(self.binary, "--prefs", self.prefs, "--keep-log")
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)

    def restart(self):
        self.session.finish()
        self.session.close()
        self.start()

    def open_controls(self):
        self.assertIs(self.ok("click", handler="MainMenuButtonHandler.SettingsBtnPressed")["clicked"], True)
        self.assertIs(self.ok("click", handler="MainmenuSettingsHandler.OpenControls")["clicked"], True)
        self.ok("frames", n=1)

    def text(self, path):
        return self.entity(path)["text"]

    def rebind(self, row, slot, key):
        self.assertIs(self.ok("click", path=row + "/" + slot)["clicked"], True)
        self.ok("key", key=key)
        self.ok("frames", n=2)

    def marked(self):
        rows = [DRIVING + a for a in ("Throttle", "Brake", "SteerLeft", "SteerRight", "Handbrake", "LookBack",
                                      "RightTheCar")]
        rows += [CABIN + a for a in ("DriveMode", "RearView", "Siren", "Horn", "Camera", "GetIn")]
        return [row.split("/")[-1] for row in rows if self.entity(row + "/Conflict")["activeInHierarchy"]]

    def errors(self):
        return [line["text"] for line in self.ok("log")["lines"] if line["level"] == "error"]

    def drive(self):
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.assertIs(self.ok("until", scene="GamePlay", max_seconds=14)["met"], True)
        self.ok("frames", n=3)
        self.take_over()

    def speed_holding(self, key, seconds=1.5):
        self.ok("key", key=key, down=True)
        self.ok("advance", seconds=seconds)
        speed = self.ok("vehicle")["speedKmh"]
        self.ok("key", key=key, down=False)
        self.ok("advance", seconds=0.1)
        return speed


class Controls(ControlsSession):
    def test_a_rebound_throttle_key_drives_the_car_and_the_old_key_no_longer_does(self):
        self.open_controls()
        self.rebind(DRIVING + "Throttle", "Key", "I")
        self.assertEqual(self.text(DRIVING + "Throttle/Key/Label"), "I")
        self.assertEqual(self.ok("prefs.get", key="Binding.Throttle.Key")["value"], "I")
        self.drive()
        self.assertIn("I accelerate", self.text("HUD/ControlsCard/Driving"))
        self.assertLess(self.speed_holding("Up"), 1)
        self.assertGreater(self.speed_holding("I"), 5)
        self.ok("key", key="K")  # the camera view, on its default key
        self.ok("frames", n=2)
        self.assertIs(self.ok("get", script="CameraViewSwitch", field="close")["value"], True)
        self.assertEqual([e for e in self.errors() if "Binding" in e or "control" in e], [])

    def test_the_key_that_starts_the_wait_is_not_bound_and_the_back_key_ends_the_wait_then_the_screen(self):
        self.open_controls()
        self.assertIs(self.ok("click", path=CABIN + "Siren/Key")["clicked"], True)
        self.assertIs(self.ok("click", path=SCREEN + "DoneButton")["clicked"], False, "every button waits too")
        self.ok("key", key="Escape")
        self.ok("frames", n=2)
        self.assertEqual(self.ok("get", script="ControlsScreen", field="waitingFor")["value"], "")
        self.assertEqual(self.text(CABIN + "Siren/Key/Label"), "L")
        self.assertIs(self.entity("Canvas/ControlsScreen")["active"], True, "the first back only ends the wait")
        self.ok("key", key="Escape")
        self.ok("frames", n=2)
        self.assertIs(self.entity("Canvas/ControlsScreen")["active"], False)
        self.assertIs(self.entity("Canvas/SettingDialogueBox")["active"], True, "the settings are one step back")

    def test_keys_alone_rebind_a_row_and_keep_its_focus_and_the_confirm_key_is_not_bound(self):
        self.open_controls()
        # The pointer passing over the row's button puts the focus there; a release alone clicks nothing.
        self.assertIs(self.ok("pointer", path=DRIVING + "LookBack/Key", event="up")["clicked"], False)
        self.assertEqual(self.ok("get", script="ControlsScreen", field="waitingFor")["value"], "")
        self.ok("key", key="Return")
        self.ok("frames", n=3)
        self.assertEqual(self.ok("get", script="ControlsScreen", field="waitingFor")["value"], "LookBack")
        self.assertEqual(self.text(DRIVING + "LookBack/Key/Label"), "...")
        self.ok("key", key="Q")
        self.ok("frames", n=2)
        self.assertEqual(self.text(DRIVING + "LookBack/Key/Label"), "Q")
        self.ok("key", key="Return")  # the same row again, without the pointer
        self.ok("frames", n=2)
        self.assertEqual(self.ok("get", script="ControlsScreen", field="waitingFor")["value"], "LookBack")
        self.ok("key", key="Escape")
        self.ok("frames", n=2)
        self.assertEqual(self.text(DRIVING + "LookBack/Key/Label"), "Q")

    def test_a_key_shared_by_two_controls_is_marked_on_both_and_named_until_the_defaults_come_back(self):
        self.open_controls()
        self.assertEqual(self.marked(), [])
        self.rebind(CABIN + "Siren", "Key", "H")
        self.assertEqual(self.marked(), ["Siren", "Horn"])
        self.assertIn("Siren and Horn", self.text(SCREEN + "Status"))
        self.rebind(DRIVING + "Handbrake", "Pad", "PadB")
        self.assertEqual(self.marked(), ["Handbrake", "Siren", "Horn"])
        self.assertIs(self.ok("click", path=SCREEN + "ResetButton")["clicked"], True)
        self.ok("frames", n=1)
        self.assertEqual(self.marked(), [])
        self.assertEqual(self.text(CABIN + "Siren/Key/Label"), "L")
        self.assertEqual(self.text(DRIVING + "Handbrake/Pad/Label"), "DPad Down")
        self.assertEqual(self.ok("prefs.get", key="Binding.Siren.Key")["value"], "L")

    def test_bindings_and_settings_are_kept_across_a_restart(self):
        self.open_controls()
        self.rebind(CABIN + "GetIn", "Pad", "PadStart")
        for button in ("SteeringMore", "SteeringMore", "VolumeLess", "ScreenButton", "MusicLess", "EffectsLess",
                       "EffectsLess", "OnScreenButton", "OnScreenButton"):
            self.assertIs(self.ok("click", path=SCREEN + button)["clicked"], True, button)
        self.ok("frames", n=1)
        self.assertEqual(self.text(SCREEN + "SteeringValue"), "120%")
        self.restart()
        state = self.ok("state")
        self.assertAlmostEqual(state["steeringSensitivity"], 1.2, places=5)
        self.assertAlmostEqual(state["masterVolume"], 0.9, places=5)
        self.assertIs(state["fullscreen"], True)
        self.open_controls()
        self.assertEqual(self.text(CABIN + "GetIn/Pad/Label"), "Start")
        self.assertEqual(self.text(SCREEN + "VolumeValue"), "90%")
        self.assertEqual(self.text(SCREEN + "ScreenButton/Label"), "Full screen")
        self.assertEqual(self.text(SCREEN + "MusicValue"), "90%")
        self.assertEqual(self.text(SCREEN + "EffectsValue"), "80%")
        self.assertEqual(self.text(SCREEN + "OnScreenButton/Label"), "Never")
        self.assertEqual(self.ok("prefs.get", key="OnScreenControls")["value"], 2)

    def test_a_bad_stored_binding_gives_its_default_and_an_error_line_and_the_good_ones_stay(self):
        self.ok("prefs.set", key="Binding.Horn.Key", string="Banana")
        self.ok("prefs.set", key="Binding.Siren.Key", string="J")
        self.ok("prefs.set", key="SteeringSensitivity", int=9000)
        self.restart()
        errors = self.errors()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn('preference "Binding.Horn.Key" holds "Banana", which is no key', errors[0])
        self.assertIn('preference "SteeringSensitivity" holds 9000', errors[1])
        self.open_controls()
        self.assertEqual(self.text(CABIN + "Horn/Key/Label"), "H")
        self.assertEqual(self.text(CABIN + "Siren/Key/Label"), "J")
        self.assertEqual(self.text(SCREEN + "SteeringValue"), "100%")
        self.drive()
        self.assertEqual(self.text("VehicleControls/Buttons/Horn/Button/Key/Label"), "H")
        self.assertEqual(self.text("VehicleControls/Buttons/Siren/Key/Label"), "J")
        self.ok("key", key="J")
        self.ok("frames", n=2)
        self.assertIs(self.ok("get", script="GameController", field="isSirenLight")["value"], True)


# A window on the software renderer through EGL, with no display server, and sound to nowhere.
WINDOWED = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


class SoftwareRendererFirstStart(ControlsSession):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = os.path.join(self.folder.name, "prefs.sqlite")

    def play_windowed(self):
        game = subprocess.Popen([self.binary, "--prefs", self.prefs], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=WINDOWED)
        try:
            if not driver_session.wait_for_main_menu(game, self.prefs):
                if b"no display" in game.stderr.read():
                    self.skipTest("the window cannot open here")
                self.fail("the game did not reach the main menu")
            game.send_signal(signal.SIGTERM)
            game.communicate(timeout=10)
        finally:
            if game.poll() is None:
                game.kill()
            game.wait()
            game.stdout.close()
            game.stderr.close()

    def test_starts_at_the_lowest_quality_and_later_keeps_the_players_choice(self):
        self.play_windowed()
        self.start()
        self.assertEqual(self.ok("prefs.get", key="QualitySetting")["value"], 3)
        self.assertEqual(self.ok("state")["qualityLevel"], 0)
        self.ok("prefs.set", key="QualitySetting", int=1)  # the player's choice in the settings
        self.session.close()
        self.play_windowed()
        self.start()
        self.assertEqual(self.ok("prefs.get", key="QualitySetting")["value"], 1)
        self.assertEqual(self.ok("state")["qualityLevel"], 2)


if __name__ == "__main__":
    driver_session.main()
