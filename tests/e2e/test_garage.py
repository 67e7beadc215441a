"""The garage played through the driver with the keyboard: browsing, buying, the video for coins, going on."""

import os
import tempfile

import driver_session
from driver_session import DriverSession, SessionTest

GARAGE = "Canvas/GarageScreen"


class Garage(SessionTest):
    def setUp(self):
        self.session = DriverSession(self.binary, "--keep-log")

    def enter(self):
        self.ok("load", scene="VehicleSelection")
        self.ok("frames", n=2)

    def press(self, key):
        self.ok("key", key=key)
        self.ok("frames", n=3)

    def get(self, field):
        return self.ok("get", script="Carselection", field=field)["value"]

    def caption(self):
        return self.ok("find", path=GARAGE + "/SelectBtn/Label")["entity"]["text"]

    def shown(self, path):
        return self.ok("find", path=path)["entity"]["activeInHierarchy"]

    def coins(self):
        return self.ok("prefs.get", key="TotalCoins")["value"]

    def test_999_coins_are_not_enough_for_1000_and_1000_buy_the_vehicle(self):
        self.enter()
        self.ok("set", script="VehicleLockController", entity="Vehicles/Vehicle1", field="price", value=1000)
        self.press("Right")
        self.assertEqual(self.caption(), "1000")

        self.ok("prefs.set", key="TotalCoins", int=999)
        self.press("Return")
        self.assertTrue(self.shown("Canvas/NotEnoughCoinsDialog"))
        self.assertFalse(self.shown("Canvas/AreYouSureDialog"))
        self.press("Escape")
        self.assertFalse(self.shown("Canvas/NotEnoughCoinsDialog"))
        self.assertEqual(self.ok("state")["scene"], "VehicleSelection", "the back key closes the dialog, not the garage")

        self.ok("prefs.set", key="TotalCoins", int=1000)
        self.press("Return")
        self.assertTrue(self.shown("Canvas/AreYouSureDialog"))
        self.press("Return")
        self.assertFalse(self.shown("Canvas/AreYouSureDialog"))
        self.assertEqual(self.coins(), 0)
        self.assertEqual(self.ok("prefs.get", key="1Vehicle0")["value"], 1)
        self.assertEqual(self.caption(), "Select")
        self.assertEqual(self.ok("find", path=GARAGE + "/TopBar/CoinsButton/TotalCoins")["entity"]["text"], "0")
        self.assertFalse(self.shown(GARAGE + "/VehicleCard/VehicleLockIcon"))

        self.press("Return")
        self.assertEqual(self.ok("prefs.get", key="SelectedVehicle")["value"], 1)
        self.assertEqual(self.ok("prefs.get", key="SceneToLoad")["value"], "LevelSelection")
        self.assertEqual(self.ok("state")["scene"], "Loading")

    def test_browsing_wraps_both_ways(self):
        self.enter()
        for key, index in (("Left", 4), ("Left", 3), ("Right", 4), ("Right", 0), ("Right", 1)):
            self.press(key)
            self.assertEqual(self.get("vehicleIndex"), index)
            self.assertTrue(self.shown("Vehicles/Vehicle%d" % index))
        self.assertEqual(self.ok("click", path=GARAGE + "/PrevButton")["clicked"], True)
        self.assertEqual(self.get("vehicleIndex"), 0)
        self.assertEqual(self.ok("prefs.get", key="SelectedVehicle")["value"], 0, "browsing alone chooses nothing")

    def test_a_stored_vehicle_far_out_of_range_gives_a_usable_garage_and_an_error_line(self):
        self.ok("prefs.set", key="SelectedVehicle", int=999999)
        self.enter()
        errors = [line["text"] for line in self.ok("log")["lines"] if line["level"] == "error"]
        self.assertIn('Garage: the stored "SelectedVehicle" 999999 is no vehicle of the garage (0 to 4); showing vehicle 0', errors)
        self.assertEqual(self.get("vehicleIndex"), 0)
        self.assertEqual(self.ok("prefs.get", key="SelectedVehicle")["value"], 0)
        self.assertEqual(self.caption(), "Select")
        self.press("Right")
        self.assertEqual(self.caption(), "2000")
        self.press("Escape")
        self.assertEqual(self.ok("state")["scene"], "MainMenu")

    def test_a_watched_video_shows_500_more_coins_on_the_next_frame(self):
        self.ok("advance", seconds=9)  # the start-up loads of the ad networks
        if self.ok("ads")["showing"]:
            self.ok("ads.finish", outcome="closed")  # the main menu's app-open ad
        self.enter()
        self.ok("prefs.set", key="TotalCoins", int=250)
        self.press("V")
        self.assertEqual(self.ok("ads")["showing"]["format"], "rewarded")
        self.ok("ads.finish", outcome="completed", reward=True)
        self.ok("frames", n=1)
        self.assertEqual(self.coins(), 750)
        self.assertEqual(self.ok("find", path=GARAGE + "/TopBar/CoinsButton/TotalCoins")["entity"]["text"], "750")

    def test_the_focus_walks_from_the_select_button_to_the_view_and_back(self):
        self.enter()
        self.press("Up")
        self.press("Return")
        rig = {field: self.ok("get", script="GarageCameraMovement", field=field)["value"] for field in ("NextPosition", "MakeMovement")}
        self.assertEqual(rig, {"NextPosition": 2, "MakeMovement": True})
        self.assertEqual(self.ok("state")["scene"], "VehicleSelection")
        self.press("Down")
        self.press("Return")
        self.assertEqual(self.ok("state")["scene"], "Loading")

    def test_free_mode_goes_straight_to_the_drive(self):
        self.ok("prefs.set", key="FreeMode", int=1)
        self.enter()
        self.press("Right")
        self.press("Right")
        self.press("Left")
        self.press("Left")
        self.press("Return")
        self.assertEqual(self.ok("prefs.get", key="SceneToLoad")["value"], "GamePlay")
        self.assertEqual(self.ok("prefs.get", key="SelectedVehicle")["value"], 0)


    def relaunch(self, *flags):
        self.session.close()
        self.session = DriverSession(self.binary, *flags)

    def test_a_purchase_outlives_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            prefs = os.path.join(folder, "prefs.sqlite")
            self.relaunch("--prefs", prefs)
            self.ok("prefs.set", key="TotalCoins", int=5000)
            self.enter()
            self.press("Right")
            self.press("Return")
            self.press("Return")
            self.assertEqual(self.coins(), 3000)
            self.relaunch("--prefs", prefs)
            self.enter()
            self.press("Right")
            self.assertEqual(self.caption(), "Select")
            self.assertEqual(self.coins(), 3000)
            self.session.close()

if __name__ == "__main__":
    driver_session.main()
