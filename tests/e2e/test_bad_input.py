"""Every kind of bad line gets ok:false with a message, changes nothing, and the next good line still works."""

import driver_session
from driver_session import SessionTest

BAD_LINES = [
    (b"this is not json", "not JSON"),
    (b'{"cmd":"state"', "not JSON"),
    (b"", "not JSON"),
    (b"\xff\xfe", "not JSON"),
    (b"[1,2,3]", "expected a JSON object"),
    (b'"state"', "expected a JSON object"),
    (b"{}", "missing field 'cmd'"),
    (b'{"cmd":7}', "'cmd' must be a string"),
    (b'{"cmd":"fly"}', "unknown command 'fly'"),
    (b'{"cmd":"state","extra":1}', "unknown field 'extra'"),
    (b'{"cmd":"frames"}', "missing field 'n'"),
    (b'{"cmd":"frames","n":"3"}', "'n' must be an integer"),
    (b'{"cmd":"frames","n":-1}', "'n' must be an integer from 0 to 1000000"),
    (b'{"cmd":"frames","n":1000001}', "from 0 to 1000000"),
    (b'{"cmd":"frames","n":1.5}', "'n' must be an integer"),
    (b'{"cmd":"frames","n":99999999999999999999999}', "'n' must be an integer"),
    (b'{"cmd":"frames","n":1e400}', "not JSON"),
    (b'{"cmd":"frames","n":1,"dt":-0.1}', "'dt'"),
    (b'{"cmd":"advance","seconds":1e12}', "'seconds'"),
    (b'{"cmd":"until","max_seconds":1}', "exactly one of"),
    (b'{"cmd":"load","scene":"Nowhere"}', "no 'Nowhere'"),
    (b'{"cmd":"load","scene":"Main\\u0000Menu"}', "no 'Main\\u0000Menu' (scenes: "),
    (b'{"cmd":"advance","seconds":1,"dt":5e-324}', "needs more than 1.7976931348623157e+308 frames"),
    (b'{"cmd":"find"}', "exactly one of"),
    (b'{"cmd":"find","path":3}', "'path' must be a string"),
    (b'{"cmd":"click","path":"Canvas/Nowhere"}', "nothing at 'Canvas/Nowhere'"),
    (b'{"cmd":"click","handler":"NoDot"}', "Script.Operation"),
    (b'{"cmd":"get","script":"Ghost","field":"x"}', "no Ghost"),
    (b'{"cmd":"get","script":"GameSettings","field":"ghost"}', "no field 'ghost'"),
    (b'{"cmd":"get","script":"GameSettings","field":"homeSceneName","entity":"Canvas/Title"}', "has no GameSettings"),
    (b'{"cmd":"set","script":"GameSettings","field":"homeSceneName","value":42}', "expected a string"),
    (b'{"cmd":"call","script":"GameSettings","op":"Fly"}', "no operation 'Fly'"),
    (b'{"cmd":"call","script":"SplashHandler","op":"LoadScene","args":[1]}', "takes 0 argument(s)"),
    (b'{"cmd":"toggle","path":"Canvas/PlayButton"}', "missing field 'on'"),
    (b'{"cmd":"pointer","path":"Canvas/PlayButton","event":"wiggle"}', "'event'"),
    (b'{"cmd":"axis","name":"Sideways","value":0}', "'name'"),
    (b'{"cmd":"axis","name":"Horizontal","value":2}', "'value' must be a number from -1 to 1"),
    (b'{"cmd":"trigger","entity":"Canvas","other":"Nobody","event":"enter"}', "nothing at 'Nobody'"),
    (b'{"cmd":"pause","paused":"yes"}', "true or false"),
    (b'{"cmd":"clock","set":"2026-02-30T10:00:00"}', "'set'"),
    (b'{"cmd":"clock","advance_hours":1e300}', "'advance_hours'"),
    (b'{"cmd":"screen","width":0,"height":600}', "'width'"),
    (b'{"cmd":"prefs.set","key":"coins"}', "exactly one of"),
    (b'{"cmd":"prefs.set","key":"coins","int":2147483648}', "'int'"),
    (b'{"cmd":"prefs.get"}', "missing field 'key'"),
    (b'{"cmd":"log","since":-1}', "'since'"),
    (b'{"cmd":"ads.fill","network":"tertiary","format":"banner","result":"ad"}', "unknown"),
    (b'{"cmd":"ads.finish","outcome":"completed"}', "no full-screen ad is on show"),
    (b'{"cmd":"screenshot","file":"/tmp/x.png"}', "screenshots need the window"),
    (b"[" * 1000 + b"]" * 1000, "nested deeper"),
]


class BadInput(SessionTest):
    def test_each_bad_line_is_refused_and_the_game_goes_on(self):
        before = self.ok("state")
        for line, mentions in BAD_LINES:
            with self.subTest(line=line[:80]):
                reply = self.session.send_raw(line)
                self.assertIs(reply.get("ok"), False, reply)
                self.assertIn(mentions, reply.get("error", ""))
        self.assertEqual(self.ok("state"), before, "refused commands change nothing")
        self.assertEqual(self.ok("get", script="GameSettings", field="homeSceneName")["value"], "MainMenu")
        self.assertEqual(self.ok("prefs.all")["values"], {})

    def test_a_line_over_a_mebibyte_is_skipped_without_losing_the_next(self):
        huge = b'{"cmd":"state","pad":"' + b"x" * (2 << 20) + b'"}'
        reply = self.session.send_raw(huge)
        self.assertIs(reply["ok"], False)
        self.assertIn("line too long", reply["error"])
        self.assertEqual(self.ok("frames", n=1)["frame"], 1)


if __name__ == "__main__":
    driver_session.main()
