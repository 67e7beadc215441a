"""Reminder notifications across two launches that share one preferences file."""

import os
import tempfile

import driver_session
from driver_session import DriverSession, SessionTest

FIRST = ("New Vehicles Have Been Added! Go Check Out!", 86400)
SECOND = ("Did You check out the New Levels!", 172800)


class Reminders(SessionTest):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = os.path.join(self.folder.name, "prefs.sqlite3")
        self.session = None

    def tearDown(self):
        if self.session:
            self.session.close()
        self.folder.cleanup()

    def launch(self):
        if self.session:
            self.assertEqual(self.session.finish()[0], 0)
            self.session.close()
        self.session = DriverSession(self.binary, "--prefs", self.prefs)

    def pending(self):
        return self.ok("notifications")["pending"]

    def assert_reminder(self, reminder, message_and_delay, due):
        colour = reminder.pop("color")
        for got, wanted in zip(colour, [0, 0.6, 1, 1]):
            self.assertAlmostEqual(got, wanted, places=6)
        self.assertEqual(reminder, {"delaySeconds": message_and_delay[1], "due": due, "title": "Mudtrack",
                                    "message": message_and_delay[0], "smallIcon": 5, "largeIcon": "app_icon"})

    def test_each_pause_and_resume_adds_two_and_the_next_launch_cancels_them(self):
        self.launch()
        self.ok("frames", n=1)
        self.assertEqual(self.pending(), [])

        self.ok("pause", paused=True)
        pending = self.pending()
        self.assertEqual(len(pending), 2)
        self.assert_reminder(pending[0], FIRST, "2026-01-02T12:00:00")
        self.assert_reminder(pending[1], SECOND, "2026-01-03T12:00:00")
        self.ok("clock", advance_hours=2)
        self.ok("pause", paused=False)
        pending = self.pending()
        self.assertEqual([(p["message"], p["due"]) for p in pending[2:]],
                         [(FIRST[0], "2026-01-02T14:00:00"), (SECOND[0], "2026-01-03T14:00:00")])

        self.launch()
        self.assertEqual(len(self.pending()), 4, "still pending while the game was closed")
        self.ok("frames", n=1)
        self.assertEqual(self.pending(), [], "the launch cancels them")
        self.launch()
        self.assertEqual(self.pending(), [])


if __name__ == "__main__":
    driver_session.main()
