"""The player's vehicle through the driver: the vehicle command on the proving ground and off it, the
summary's vehicle field, the steering-wheel setting, and a drive by the axes through the gate."""

import driver_session
from driver_session import DriverSession


class VehicleTest(driver_session.SessionTest):
    def setUp(self):
        # The game may switch its log off at the splash; the errors are what this test reads.
        self.session = DriverSession(self.binary, "--keep-log")

    def test_off_the_proving_ground_there_is_no_vehicle_and_the_arrows_show(self):
        self.assertEqual(self.ok("vehicle"), {"ok": True, "found": False})
        self.assertIs(self.ok("state")["steeringWheel"], False)

    def test_on_the_proving_ground_the_vehicle_reports_itself_and_drives_through_the_gate(self):
        self.ok("prefs.set", key="SelectedVehicle", int=3)
        self.ok("load", scene="ProvingGround")
        self.ok("advance", seconds=1)
        car = self.ok("vehicle")
        self.assertIs(car["found"], True)
        self.assertEqual(car["driveMode"], "front")
        self.assertEqual(car["gear"], 1)
        self.assertLess(car["speedKmh"], 1)
        self.assertEqual(car["speedValue"], 175)  # the SUV's top speed
        self.assertEqual([w["contact"] for w in car["wheels"]], [True] * 4)
        self.assertEqual({w["surface"] for w in car["wheels"]}, {"dirt"})
        self.assertEqual(len(car["position"]), 3)
        self.assertEqual(len(car["euler"]), 3)
        summary = self.ok("find", tag="PlayerCar")["entity"]
        self.assertEqual(summary["vehicle"]["driveMode"], "front")

        self.ok("call", script="CarController", op="setDriveMode", args=[2])
        self.ok("axis", name="Vertical", value=0.7)
        self.ok("advance", seconds=12, dt=0.02)
        car = self.ok("vehicle")
        self.assertEqual(car["driveMode"], "all")
        self.assertGreater(car["speedKmh"], 40)
        self.assertGreater(car["rpm"], 1000)
        self.assertGreater(car["position"][2], 90, "past the gate")
        self.assertAlmostEqual(self.ok("find", tag="PlayerCar")["entity"]["vehicle"]["speed"], car["speedKmh"], delta=0.01)
        for side, other in (("Gate", "PlayerCar"), ("PlayerCar", "Gate")):
            counts = [self.ok("get", script="TriggerCounter", entity=side, field=f)["value"] for f in ("enters", "exits", "lastOther")]
            self.assertEqual(counts, [1, 1, other], side)

    def test_a_speed_value_that_is_not_a_number_is_an_error_in_the_log_and_the_cap_stays(self):
        self.ok("load", scene="ProvingGround")
        self.ok("frames", n=2)
        self.ok("call", script="CarController", op="setSpeedValue", args=[-5])
        lines = [line["text"] for line in self.ok("log")["lines"] if line["level"] == "error"]
        self.assertTrue(any("the speed value must be 0 or more km/h, got -5" in line for line in lines), lines)
        self.assertEqual(self.ok("vehicle")["speedValue"], 160)


if __name__ == "__main__":
    driver_session.main()
