"""Each world wears the stored season and weather: its materials, snowfall and trees, its sky, rain, dust
storm and fog; a weather or level set nothing stands for falls back without stopping the game."""

import driver_session
from driver_session import DriverSession, SessionTest

SKIES = ["OpenCountrySky", "DirtTrackSky", "MountainSky"]
# The plain lines the world writes as it is dressed: a tree per marker, the weather's number, the sky, rain.
WORLD_TRACE = {"trees", "Weather val", *SKIES}
CLEAR_TINT = [128 / 255] * 4
DARK = [77 / 255] * 3 + [128 / 255]


class SeasonAndWeather(SessionTest):
    def setUp(self):
        # The ad facade switches the log off on its first frame; the world's trace is read from it.
        self.session = DriverSession(self.binary, "--keep-log")
        self.ok("until", scene="MainMenu", max_seconds=3)

    # --- helpers -------------------------------------------------------------------------------------

    def play(self, **prefs):
        """Free drive (unless FreeMode says otherwise) with these stored choices; returns the error lines
        from the scene's start and the path of the world played."""
        for key, value in {"FreeMode": 1, **prefs}.items():
            self.ok("prefs.set", key=key, int=value)
        self.ok("prefs.set", key="SceneToLoad", string="GamePlay")
        self.ok("load", scene="Loading")
        self.assertIs(self.ok("until", scene="GamePlay", max_seconds=14)["met"], True)
        mark = self.ok("log")["next"]
        self.ok("frames", n=3)
        lines = self.ok("log", since=mark)["lines"]
        self.faults = [line["text"] for line in lines if line["level"] != "info"]
        trace = [line["text"] for line in lines if line["text"] in WORLD_TRACE or line["text"].lstrip("-").isdigit()]
        worlds = self.ok("scripts", type="EnvironmentSetting")["entities"]
        return trace, worlds[0]["path"] if worlds else None

    def find(self, path):
        return self.ok("find", path=path)

    def entity(self, path):
        found = self.find(path)
        self.assertIs(found["found"], True, path)
        return found["entity"]

    def material(self, path):
        return self.entity(path)["material"]["name"]

    def assert_colour(self, actual, expected):
        for a, e in zip(actual, expected):
            self.assertAlmostEqual(a, e, places=5)

    # --- season ----------------------------------------------------------------------------------------

    def test_each_world_in_each_season_wears_its_materials_snowfall_and_trees(self):
        for level_set in range(3):
            for season, name in ((0, "Snow"), (2, "Desert")):
                with self.subTest(world=level_set, season=season):
                    errors, world = self.play(EnvironmentType=level_set, SelectedSeason=season)
                    self.assertNotIn(True, ["failed" in e for e in errors], errors)
                    self.assertEqual(self.material(world + "/Terrain"), "Ground" + name)
                    self.assertEqual(self.material(world + "/Road"), "Road" + name)
                    self.assertEqual(self.material(world + "/GarageGround"), "GarageGround" + name)
                    for field, kind in (("rocks", "Rock"), ("houses", "House")):
                        dressed = self.ok("get", script="EnvironmentSetting", field=field)["value"]
                        self.assertEqual({e["material"]["name"] for e in dressed}, {kind + name} if dressed else set())
                    self.assertGreater(len(self.ok("get", script="EnvironmentSetting", field="houses")["value"]), 0)
                    snow = self.find(world + "/Weather/SnowParticles")
                    trees = self.entity(world + "/Props/Trees")
                    if season == 0:
                        self.assertIs(snow["entity"]["activeInHierarchy"], True)
                        self.assertEqual(snow["entity"]["particles"]["kind"], "snow")
                        self.assertIs(trees["activeInHierarchy"], True)
                    else:
                        self.assertIs(snow["found"], False, "the snowfall is destroyed, not hidden")
                        self.assertIs(trees["active"], False)
                    markers = len(self.entity(world + "/TreeMarkers")["children"])
                    self.assertGreater(markers, 0)
                    self.assertEqual(errors.count("trees"), markers)
                    self.assertEqual(len(self.ok("scripts", type="TreeSetting")["entities"]), 1)

    # --- weather ---------------------------------------------------------------------------------------

    def test_a_fresh_install_gets_winter_the_first_sky_and_the_dust_storm(self):
        errors, world = self.play()
        self.assertEqual(self.material(world + "/Terrain"), "GroundSnow")
        state = self.ok("state")
        self.assertEqual(state["sky"]["name"], SKIES[0])
        self.assert_colour(state["sky"]["colors"]["_Tint"], CLEAR_TINT)
        self.assertIs(state["fog"], False)
        self.assertIs(self.entity(world + "/Weather/Duststrom")["active"], True)
        self.assertIs(self.entity(world + "/Weather/RainingParticles")["active"], False)
        self.assertEqual([e for e in errors if e != "trees"][-2:], ["0", SKIES[0]])

    def test_each_weather_sets_its_effects_fog_and_sky_on_the_sky_of_its_world(self):
        # One run: each scene's sky starts again from its world's own, whatever the scene before wrote.
        cases = [
            # level set, weather, rain, dust, fog, the log after the trees
            (1, 2, False, False, True, ["2"]),
            (1, 0, False, True, False, ["0", SKIES[1]]),
            (2, 1, True, False, False, ["1", "Weather val"]),
            (0, 3, False, False, True, ["3"]),
            (0, -1, False, False, True, ["-1"]),
        ]
        for level_set, weather, rain, dust, fog, log in cases:
            with self.subTest(level_set=level_set, weather=weather):
                errors, world = self.play(EnvironmentType=level_set, WeatherType=weather)
                self.assertEqual([e for e in errors if e != "trees"], log)
                self.assertEqual(self.faults, [], "the world's trace is plain lines, no fault")
                state = self.ok("state")
                self.assertEqual(state["sky"]["name"], SKIES[level_set])
                self.assertIs(state["fog"], fog)
                rain_entity = self.entity(world + "/Weather/RainingParticles")
                self.assertIs(rain_entity["active"], rain)
                self.assertEqual(rain_entity["particles"]["kind"], "rain")
                self.assertIs(self.entity(world + "/Weather/Duststrom")["active"], dust)
                colours = state["sky"]["colors"]
                if level_set == 1 and weather == 0:
                    self.assert_colour(colours["_Tint"], CLEAR_TINT)
                    # The world's own blue, not the grey weather 2 wrote in the scene before.
                    self.assertGreater(colours["_Color"][2] - DARK[2], 0.4)
                if weather == 1:
                    self.assert_colour(colours["_Tint"], DARK)
                if weather in (3, -1):
                    self.assert_colour(colours["_Tint"], [0.5, 0.5, 0.5, 1])  # never written this run
                    self.assertGreater(colours["_Color"][2] - DARK[2], 0.4)

    def test_a_foggy_level_leaves_every_later_level_its_own_worlds_sky(self):
        def sky_and_fog():
            state = self.ok("state")
            return state["sky"], state["fog"]

        for level_set in range(3):
            with self.subTest(level_set=level_set):
                self.play(FreeMode=0, EnvironmentType=level_set, WeatherType=0)
                clear = sky_and_fog()
                self.play(FreeMode=0, EnvironmentType=level_set, WeatherType=2)
                foggy_sky, foggy = sky_and_fog()
                self.assert_colour(foggy_sky["colors"]["_Color"], DARK)
                self.assertIs(foggy, True)
                self.play(FreeMode=0, EnvironmentType=(level_set + 1) % 3, WeatherType=0)
                self.play(FreeMode=0, EnvironmentType=level_set, WeatherType=0)
                self.assertEqual(sky_and_fog(), clear)

    def test_a_level_set_nothing_stands_for_dresses_no_world_and_the_game_goes_on(self):
        _, world = self.play(EnvironmentType=4, WeatherType=1)
        self.assertIsNone(world)
        self.assertEqual(len(self.faults), 1, self.faults)
        self.assertIn("the stored level set 4 is not one of 0, 1 and 2", self.faults[0])
        self.assertNotIn(self.ok("state")["sky"]["name"], SKIES)
        self.ok("frames", n=10)
        self.assertEqual(self.ok("state")["scene"], "GamePlay")


if __name__ == "__main__":
    driver_session.main()
