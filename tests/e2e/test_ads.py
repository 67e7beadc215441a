"""The ads as the game's flow uses them: start-up staggering, network order, and the reward."""

import driver_session
from driver_session import SessionTest

DT = 0.01
# Real seconds from one interstitial on show until the networks let the next one show.
CAP_SECONDS = 60


class Ads(SessionTest):
    def setUp(self):
        super().setUp()
        self.without_app_open_ads()

    def ads(self):
        return self.ok("ads")

    def requests(self, format):
        return self.ads()["primary"][format]["requests"]

    def advance(self, seconds):
        self.ok("advance", seconds=seconds, dt=DT)

    def wait_for_all_loads(self):
        self.advance(10)
        state = self.ads()
        self.assertTrue(state["secondary"]["isAdLoaded"])
        self.assertTrue(state["primary"]["interstitial"]["canShow"])
        self.assertTrue(state["primary"]["rewarded"]["canShow"])

    def test_start_up_requests_are_staggered(self):
        for _ in range(200):
            if self.requests("appOpen"):
                break
            self.ok("frames", n=1, dt=DT)
        self.assertEqual(self.requests("appOpen"), 1)
        self.assertEqual((self.requests("banner"), self.requests("interstitial")), (0, 0))
        self.advance(0.15)
        self.assertEqual((self.requests("banner"), self.requests("interstitial")), (0, 0))
        self.advance(0.1)
        self.assertEqual((self.requests("banner"), self.requests("interstitial"), self.requests("rewarded")), (1, 1, 0))
        self.advance(6.35)
        self.assertEqual(self.requests("rewarded"), 0)
        self.advance(0.2)
        self.assertEqual(self.requests("rewarded"), 1)
        self.assertEqual(self.requests("appOpen"), 1, "the app-open ad is asked for once a run")

    def test_interstitials_come_from_the_secondary_network_first(self):
        self.wait_for_all_loads()
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        showing = self.ads()["showing"]
        self.assertEqual((showing["network"], showing["format"]), ("secondary", "interstitial"))
        self.ok("ads.fill", network="secondary", format="interstitial", result="error")
        self.ok("ads.finish", outcome="completed")
        self.advance(CAP_SECONDS)  # past the networks' cap; the reload that follows a completed show fails
        self.assertFalse(self.ads()["secondary"]["isAdLoaded"])
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        showing = self.ads()["showing"]
        self.assertEqual((showing["network"], showing["format"]), ("primary", "interstitial"))

    def test_after_a_skipped_secondary_interstitial_the_next_comes_from_the_primary(self):
        self.wait_for_all_loads()
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        self.ok("ads.finish", outcome="skipped")
        self.advance(CAP_SECONDS)
        self.assertTrue(self.ads()["secondary"]["isAdLoaded"], "a skipped show reloads nothing")
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        showing = self.ads()["showing"]
        self.assertIsNotNone(showing, "the secondary had nothing to show, and the primary was not asked")
        self.assertEqual((showing["network"], showing["format"]), ("primary", "interstitial"))

    def test_a_completed_rewarded_video_adds_five_hundred_coins_once(self):
        self.wait_for_all_loads()
        self.ok("call", script="AdsHandler", op="ShowRewardedVideo")
        self.assertEqual(self.ads()["showing"]["format"], "rewarded")
        self.ok("ads.finish", outcome="completed", reward=True)
        self.advance(3)
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], 500)
        self.assertEqual(self.requests("rewarded"), 2, "the next rewarded video is asked for after the grant")
        self.assertIsNone(self.ads()["showing"])
        reply = self.session.send("ads.finish", outcome="completed")
        self.assertIs(reply["ok"], False)
        self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], 500)

    def test_a_rewarded_video_closed_early_pays_nothing_and_the_next_one_comes(self):
        self.wait_for_all_loads()
        self.ok("call", script="AdsHandler", op="ShowRewardedVideo")
        self.ok("ads.finish", outcome="closed", reward=False)
        self.advance(3)
        self.assertFalse(self.ok("prefs.get", key="TotalCoins")["exists"])
        self.assertEqual(self.requests("rewarded"), 2, "a new rewarded video is asked for after the early close")
        self.ok("call", script="AdsHandler", op="ShowRewardedVideo")
        self.assertEqual(self.ads()["showing"]["format"], "rewarded", "the watch-video button works again")


class InputUnderAnAd(SessionTest):
    """The driver's hands meet the ads on screen as the player's do: a full-screen ad takes them first."""

    def setUp(self):
        super().setUp()
        self.ok("until", scene="MainMenu", max_seconds=2)
        self.ok("advance", seconds=10, dt=DT)  # every start-up load answered
        self.ok("load", scene="GoogleUmpScene")
        self.loads = self.ok("state")["sceneLoads"]
        self.ok("call", script="AdsHandler", op="VelmoInterstitial")
        self.ok("frames", n=1)  # the card is drawn: now the player can see it

    def assertStillHere(self):
        self.ok("frames", n=3)
        state = self.ok("state")
        self.assertEqual((state["scene"], state["sceneLoads"]), ("GoogleUmpScene", self.loads))

    def test_the_back_key_closes_the_ad_and_not_the_scene_under_it(self):
        self.ok("key", key="Escape")
        ads = self.ok("ads")
        self.assertIsNone(ads["showing"])
        self.assertEqual(ads["shown"][-1]["outcome"], "completed")
        self.assertStillHere()

        self.ok("key", key="Escape")
        self.assertIs(self.ok("until", scene="MainMenu", max_seconds=9)["met"], True, "with the ad gone the key is the game's")

    def test_no_click_or_press_reaches_the_ui_under_the_card(self):
        self.assertIs(self.ok("click", path="Canvas/BackButton")["clicked"], False)
        self.assertIs(self.ok("click", handler="ConsentScreen.BackToMainMenu")["clicked"], False)
        reply = self.ok("pointer", path="Canvas/BackButton", event="down")
        self.assertEqual((reply["ad"], reply["pressed"]), ("card", None))
        self.assertIs(self.ok("pointer", path="Canvas/BackButton", event="up")["clicked"], False)
        self.assertIsNotNone(self.ok("ads")["showing"], "a tap on the card is no close")
        self.assertStillHere()

        self.ok("ads.finish", outcome="completed")
        self.ok("frames", n=1)
        self.assertIs(self.ok("click", path="Canvas/BackButton")["clicked"], True)


if __name__ == "__main__":
    driver_session.main()
