"""The menus through the driver: what arriving in the main menu resets, the choices it stores, the level
grid, free drive's lock, the settings, the rate-us and exit dialogs, and a whole round from the main menu
to a level and back with the keys alone."""

import driver_session
from driver_session import SessionTest

MAIN = "Canvas/MainMenuScreen/"
MODE = "Canvas/ModeSelectionScreen/ModePanel/"
WHERE = "Canvas/EnvironmentSelectionScreen/EnvironmentPanel/"
SETTINGS = "Canvas/SettingDialogueBox/Panel/"
GRID = "Canvas/Panels/LevelSelectionPanel/"


class Menus(SessionTest):
    def setUp(self):
        super().setUp()
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)

    def click(self, path):
        self.assertIs(self.ok("click", path=path)["clicked"], True, path)
        self.ok("frames", n=1)

    def key(self, name):
        self.ok("key", key=name)
        self.ok("frames", n=2)

    def pref(self, key):
        return self.ok("prefs.get", key=key)["value"]

    def found(self, path):
        return self.ok("find", path=path)["found"]

    def close_ad(self):
        """The back key closes a full-screen ad, as the player would."""
        if self.ok("ads")["showing"]:
            self.key("Escape")

    def arrive(self, scene, seconds):
        self.assertIs(self.ok("until", scene=scene, max_seconds=seconds)["met"], True, scene)
        self.close_ad()

    def enter(self, scene):
        """Straight into a menu scene, as the loading scene lets one in."""
        self.ok("load", scene=scene)
        self.ok("frames", n=1)

    # --- the main menu ---------------------------------------------------------------------------------

    def test_arrival_forgets_free_drive_and_the_choices_are_stored_as_chosen(self):
        self.ok("prefs.set", key="FreeMode", int=1)
        self.ok("prefs.set", key="UnlockedLevelsCount", int=5)  # free drive is open
        self.enter("MainMenu")
        self.assertEqual(self.pref("FreeMode"), 0)
        self.click(MAIN + "PlayButton")
        self.click(MODE + "FreeDriveButton")
        self.assertEqual(self.pref("FreeMode"), 1)
        for button in ["World1", "Weather2", "Season1"]:
            self.click(WHERE + button)
        self.assertEqual([self.pref(k) for k in ["EnvironmentType", "WeatherType", "SelectedSeason"]], [1, 2, 1])
        self.assertEqual(self.entity(WHERE + "World1")["color"], self.entity(WHERE + "Weather2")["color"], "both lit")
        self.assertNotEqual(self.entity(WHERE + "World0")["color"], self.entity(WHERE + "World1")["color"])
        self.click(WHERE + "ContinueButton")
        self.assertEqual(self.ok("state")["scene"], "Loading")
        self.assertEqual(self.pref("SceneToLoad"), "VehicleSelection")

    def test_the_quality_cycle_and_the_sound_switch_of_the_settings(self):
        self.click(MAIN + "SettingsButton")
        levels = []
        for _ in range(4):
            self.click(SETTINGS + "QualityButton")
            levels.append((self.ok("state")["qualityLevel"], self.pref("QualitySetting")))
        self.assertEqual(levels, [(2, 1), (1, 2), (0, 3), (2, 1)])

        self.click(SETTINGS + "SoundButton")
        self.assertEqual((self.ok("state")["listenerVolume"], self.pref("AudioState")), (0, 0))
        self.click(SETTINGS + "CloseButton")
        self.assertIs(self.entity("Canvas/SettingDialogueBox")["activeInHierarchy"], False)

        # The level starts muted, and the pause screen's switch brings the sound back.
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.arrive("GamePlay", 14)
        self.ok("frames", n=2)
        self.assertEqual(self.ok("state")["listenerVolume"], 0)
        self.key("Escape")
        self.close_ad()
        self.assertIs(self.entity("Screens/PauseScreen/Panel/SoundButton/Muted")["activeInHierarchy"], True)
        self.click("Screens/PauseScreen/Panel/SoundButton")
        self.assertEqual((self.ok("state")["listenerVolume"], self.pref("AudioState")), (1, 1))
        self.assertIs(self.entity("Screens/PauseScreen/Panel/SoundButton/Loud")["activeInHierarchy"], True)

    def test_the_ghost_switch_of_the_settings_is_stored_and_shown_again_on_return(self):
        self.click(MAIN + "SettingsButton")
        self.ok("toggle", path=SETTINGS + "GhostToggle", on=True)
        self.assertEqual(self.pref("GhostCar"), 1)
        self.assertIs(self.ok("ghost")["on"], True, "the race reads the same switch")
        self.enter("MainMenu")
        self.close_ad()
        self.assertIs(self.entity(SETTINGS + "GhostToggle")["isOn"], True)
        self.click(MAIN + "SettingsButton")
        self.ok("toggle", path=SETTINGS + "GhostToggle", on=False)
        self.assertEqual(self.pref("GhostCar"), 0)

    def test_rate_us_comes_on_the_third_arrival_and_never_again_after_yes(self):
        shown = [self.found("RateUsDialog")]
        for _ in range(2):
            self.enter("MainMenu")
            shown.append(self.found("RateUsDialog"))
        self.assertEqual(shown, [False, False, True])
        self.assertAlmostEqual(self.ok("state")["timeScale"], 0.001)
        self.click("RateUsDialog/Panel/YesButton")
        self.assertEqual(self.ok("urls")["opened"][-1],
                         "https://play.mudtrack.example/store/apps/details?id=com.mudtrack.offroad")
        self.assertEqual((self.pref("MainmenuRateusCount"), self.pref("GameplayRateUsCount")), (5, 5))
        self.assertAlmostEqual(self.ok("state")["timeScale"], 0.001, msg="time stands while the dialog is up")
        self.click("RateUsDialog/Panel/NoButton")
        self.ok("frames", n=1)
        self.assertAlmostEqual(self.ok("state")["timeScale"], 1)
        for _ in range(6):
            self.enter("MainMenu")
            self.assertIs(self.found("RateUsDialog"), False)

    def test_the_back_key_opens_one_exit_dialog_closes_it_on_the_next_press_and_yes_quits(self):
        dialogs = lambda: len(self.ok("scripts", type="ExitDialogButtonHandler")["entities"])
        self.key("Escape")
        self.key("Escape")
        self.ok("frames", n=1)
        self.assertEqual(dialogs(), 0, "the second press closes the dialog the first opened")
        self.assertAlmostEqual(self.ok("state")["timeScale"], 1)
        self.key("Escape")
        self.assertEqual(dialogs(), 1)
        self.assertAlmostEqual(self.ok("state")["timeScale"], 0.001)
        self.assertIs(self.ok("click", path="ExitDialog/Panel/YesButton")["clicked"], True)
        self.assertEqual(self.session.read(), {"event": "quit"})

    # --- level selection --------------------------------------------------------------------------------

    def test_the_level_grid_writes_the_totals_opens_up_to_the_unlocked_index_and_resets_the_level(self):
        self.ok("prefs.set", key="UnlockedLevelsCount", int=3)
        self.ok("prefs.set", key="SelectedLevel", int=7)
        self.enter("LevelSelection")
        self.assertEqual([self.pref(k) for k in ["TotalLevels", "TotalLevelsNew", "TotalTerrainLevelsNew"]], [10, 10, 10])
        self.assertEqual(self.pref("SelectedLevel"), 0)
        levels = [self.entity(GRID + "Levels/Level%d" % n) for n in range(1, 11)]
        self.assertEqual([level["interactable"] for level in levels], [True] * 4 + [False] * 6)
        locks = [self.entity(GRID + "Levels/Level%d/Lock" % n)["activeInHierarchy"] for n in range(1, 11)]
        self.assertEqual(locks, [False] * 4 + [True] * 6)
        self.ok("toggle", path=GRID + "Levels/Level3", on=True)
        self.assertEqual(self.pref("SelectedLevel"), 2)

    def test_free_drive_needs_five_unlocked_levels_of_the_first_world_in_both_menus(self):
        self.ok("prefs.set", key="EnvironmentType", int=1)
        for unlocked, opens in [(3, False), (4, False), (5, True)]:
            with self.subTest(unlocked=unlocked):
                self.ok("prefs.set", key="UnlockedLevelsCount", int=unlocked)
                self.enter("MainMenu")
                self.click(MAIN + "PlayButton")
                self.assertIs(self.entity(MODE + "FreeDriveButton")["interactable"], opens)
                self.assertIs(self.entity(MODE + "FreeDriveButton/Lock")["activeInHierarchy"], not opens)
                self.enter("LevelSelection")
                self.click(GRID + "GameModeButton")
                self.click("Canvas/Panels/GameModePanel/FreeModeButton")
                self.assertEqual(self.ok("state")["scene"], "Loading" if opens else "LevelSelection")
                if not opens:
                    self.assertIs(self.entity("Canvas/NoticeScreen")["activeInHierarchy"], True)
                    self.key("Escape")
                    self.assertIs(self.entity("Canvas/NoticeScreen")["activeInHierarchy"], False)

    def test_free_drive_from_the_level_selection_drives_the_chosen_world_with_no_clock(self):
        self.ok("prefs.set", key="UnlockedLevelsCount", int=5)
        for world in range(3):
            with self.subTest(world=world):
                self.ok("prefs.set", key="EnvironmentType", int=world)
                self.enter("LevelSelection")
                self.click(GRID + "GameModeButton")
                self.click("Canvas/Panels/GameModePanel/FreeModeButton")
                self.arrive("GamePlay", 14)
                self.ok("frames", n=2)
                self.assertIs(self.ok("get", script="GameController", field="isFreeMode")["value"], True)
                self.assertIs(self.ok("get", script="Timer", field="isRunning")["value"], False)
                self.assertEqual(self.pref("EnvironmentType"), world)

    def test_bad_stored_values_give_usable_menus_and_an_error_line(self):
        self.session.close()
        self.session = driver_session.DriverSession(self.binary, "--keep-log")
        self.without_app_open_ads()
        for key, value in [("TotalCoins", -500), ("SelectedVehicle", 99), ("QualitySetting", 9),
                           ("UnlockedLevelsCount", -2), ("SelectedLevel", 4000)]:
            self.ok("prefs.set", key=key, int=value)
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("frames", n=1)
        errors = [line["text"] for line in self.ok("log")["lines"] if line["level"] == "error"]
        self.assertIn('the stored "QualitySetting" 9 is none of 1, 2 or 3; the quality stays High', errors)
        self.assertIn('the stored "SelectedVehicle" 99 is none of 0 to 4; vehicle 4 stands behind the menu', errors)
        self.assertIn('the stored "TotalCoins" is -500; the balance reads 0', errors)
        self.assertEqual(self.entity(MAIN + "Coins/Balance")["text"], "\uf1c0  0")
        self.assertEqual(self.pref("TotalCoins"), -500, "the store keeps what it had")
        self.click(MAIN + "SettingsButton")
        self.click(SETTINGS + "QualityButton")
        self.assertEqual(self.pref("QualitySetting"), 1)

        mark = self.ok("log")["next"]
        self.enter("LevelSelection")
        errors = [line["text"] for line in self.ok("log", since=mark)["lines"] if line["level"] == "error"]
        self.assertIn('the stored "UnlockedLevelsCount" is -2, below the first level; only the first level is open', errors)
        self.assertEqual(self.pref("SelectedLevel"), 0)
        self.assertIs(self.entity(GRID + "Levels/Level1")["interactable"], True)
        self.key("Escape")
        self.assertEqual(self.ok("state")["scene"], "Loading", "the back key leads home")

    # --- keys alone -------------------------------------------------------------------------------------

    def test_a_whole_round_from_the_main_menu_to_a_level_and_back_with_the_keys_alone(self):
        for name in ["Return", "Return", "Return"]:  # play, levels, choose vehicle
            self.key(name)
        self.arrive("VehicleSelection", 10)
        self.key("Return")  # on to the levels
        self.arrive("LevelSelection", 10)
        self.assertEqual(self.ok("find", path=GRID + "Levels/Level1")["entity"]["isOn"], True)
        for name in ["Down", "Right", "Right", "Right", "Return"]:  # down to the buttons, along to drive
            self.key(name)
        self.arrive("GamePlay", 14)
        self.assertEqual(self.ok("get", script="GameController", field="currentLevelNo")["value"], 0)
        self.key("Escape")
        self.close_ad()
        self.assertIs(self.entity("Screens/PauseScreen")["activeInHierarchy"], True)
        for name in ["Down", "Down", "Return"]:  # past restart to the main menu
            self.key(name)
        self.arrive("MainMenu", 10)
        self.assertEqual(self.ok("state")["sceneLoads"], 10)


if __name__ == "__main__":
    driver_session.main()
