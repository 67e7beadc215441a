"""Every menu screen answers the pointer soon after it comes up, whatever the arrival brings: the rate-us
dialog due or not, an app-open ad loaded, on its way or not coming at all, banners or none. An ad that
comes is closed as a player would close it (the pad's B), and nothing of the game lies under the banner."""

import driver_session
from driver_session import DriverSession, SessionTest

DT = 0.05
# Real seconds within which each screen must answer a press, from the moment it is up.
REACH_SECONDS = 2.0

MAIN = "Canvas/MainMenuScreen/"
MODE = "Canvas/ModeSelectionScreen/ModePanel/"
WHERE = "Canvas/EnvironmentSelectionScreen/EnvironmentPanel/"
SETTINGS = "Canvas/SettingDialogueBox/Panel/"
GARAGE = "Canvas/GarageScreen/"
GRID = "Canvas/Panels/LevelSelectionPanel/"

ARRIVALS = [
    # (what, command-line flags, whether the rate-us dialog is due on arrival)
    ("app-open ad loaded, rate-us due", ["--ad-latency", "0.2"], True),
    ("app-open ad loaded, rate-us not due", ["--ad-latency", "0.2"], False),
    ("app-open ad still on its way, rate-us due", ["--ad-latency", "1.5"], True),
    ("no ads at all, rate-us due", ["--ad-fill", "none"], True),
    ("no ads at all, rate-us not due", ["--ad-fill", "none"], False),
]


class MenuReach(SessionTest):
    def setUp(self):
        pass  # each arrival starts its own session

    def tearDown(self):
        if getattr(self, "session", None):
            self.session.close()

    def realtime(self):
        return self.ok("state")["realtime"]

    def close_any_ad(self):
        if self.ok("ads")["showing"]:
            self.ok("key", key="PadB")
            self.ok("frames", n=1, dt=DT)

    def shown(self, path):
        reply = self.ok("find", path=path)
        return reply["found"] and reply["entity"]["activeInHierarchy"]

    def reach(self, path, since=None):
        """Presses `path` with the pointer, frame after frame, until the press lands on it; returns the real
        seconds it took from `since` (default now)."""
        start = self.realtime() if since is None else since
        while True:
            self.close_any_ad()
            if self.shown(path):
                down = self.ok("pointer", path=path, event="down")
                up = self.ok("pointer", path=path, event="up")
                self.assertIsNone(down["ad"], "%s lies under an ad" % path)
                if up["clicked"]:
                    break
            elapsed = self.realtime() - start
            self.assertLess(elapsed, REACH_SECONDS, "%s took the pointer no sooner than %.2f s" % (path, elapsed))
            self.ok("frames", n=1, dt=DT)
        self.ok("frames", n=2, dt=DT)
        return self.realtime() - start

    def arrive(self, scene):
        """The scene is up once its first frame has run; returns the real time then."""
        self.assertIs(self.ok("until", scene=scene, max_seconds=30, dt=DT)["met"], True, scene)
        self.ok("frames", n=1, dt=DT)
        return self.realtime()

    def round_of_the_menus(self, rate_us_due):
        arrived = self.arrive("MainMenu")
        if rate_us_due:
            self.reach("RateUsDialog/Panel/NoButton", since=arrived)
            self.ok("frames", n=1, dt=DT)
            self.assertAlmostEqual(self.ok("state")["timeScale"], 1)
        else:
            self.assertFalse(self.ok("find", path="RateUsDialog")["found"])
        self.reach(MAIN + "SettingsButton", since=arrived if not rate_us_due else None)
        self.reach(SETTINGS + "CloseButton")
        self.ok("key", key="Escape")
        self.ok("frames", n=1, dt=DT)
        self.reach("ExitDialog/Panel/NoButton")
        self.reach(MAIN + "PlayButton")
        self.reach(MODE + "LevelsButton")
        self.reach(WHERE + "ContinueButton")
        self.reach(GARAGE + "SelectBtn", since=self.arrive("VehicleSelection"))
        self.reach(GRID + "Levels/Level1", since=self.arrive("LevelSelection"))

    def test_every_menu_screen_takes_the_pointer_soon_after_any_arrival(self):
        for what, flags, rate_us_due in ARRIVALS:
            with self.subTest(what):
                self.session = DriverSession(self.binary, *flags)
                self.ok("prefs.set", key="MainmenuRateusCount", int=2 if rate_us_due else 0)
                self.round_of_the_menus(rate_us_due)
                self.session.close()
                self.session = None

    def test_the_app_open_ad_comes_over_the_rate_us_dialog_and_closes_back_to_it(self):
        self.session = DriverSession(self.binary, "--ad-latency", "0.2")
        self.ok("prefs.set", key="MainmenuRateusCount", int=2)
        arrived = self.arrive("MainMenu")
        self.assertIs(self.shown("AdsHandler/AppopenAdDialog"), True, "the ad is announced")
        self.assertAlmostEqual(self.ok("state")["timeScale"], 0.001, msg="the rate-us dialog holds game time")
        self.ok("advance", seconds=1, dt=DT)
        self.assertIs(self.shown("AdsHandler/AppopenAdDialog"), False, "a moment of real time later it hands over")
        self.assertEqual(self.ok("ads")["showing"]["format"], "appOpen")
        self.ok("key", key="PadB")
        self.ok("frames", n=1, dt=DT)
        self.assertIsNone(self.ok("ads")["showing"], "the pad's B closes the ad")
        self.assertLess(self.reach("RateUsDialog/Panel/NoButton", since=arrived), REACH_SECONDS)


class InterstitialCap(SessionTest):
    """The networks refuse a second interstitial within a minute of real time of the first; the game asks
    as ever, and rewarded videos are never refused."""

    def setUp(self):
        super().setUp()
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("advance", seconds=10, dt=DT)  # every start-up load answered

    def test_one_interstitial_a_minute_and_rewarded_videos_whenever(self):
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        ads = self.ok("ads")
        self.assertEqual(ads["showing"]["format"], "interstitial")
        self.assertEqual(ads["interstitialCap"], {"seconds": 60, "remaining": 60})
        self.ok("ads.finish", outcome="completed")
        self.ok("advance", seconds=30, dt=DT)
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        ads = self.ok("ads")
        self.assertIsNone(ads["showing"], "both networks refuse within the minute")
        self.assertAlmostEqual(ads["interstitialCap"]["remaining"], 30, delta=0.1)
        self.ok("call", script="AdsHandler", op="ShowRewardedVideo")
        self.assertEqual(self.ok("ads")["showing"]["format"], "rewarded")
        self.ok("ads.finish", outcome="completed", reward=True)
        self.ok("advance", seconds=31, dt=DT)
        self.assertEqual(self.ok("ads")["interstitialCap"]["remaining"], 0)
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        self.assertEqual(self.ok("ads")["showing"]["format"], "interstitial")


if __name__ == "__main__":
    driver_session.main()
