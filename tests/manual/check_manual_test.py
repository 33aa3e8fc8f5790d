#!/usr/bin/env python3
"""check_manual.py on small manuals and cases made here: a quote must be
the file as a reader sees it (a box on standard error in UTF-8, a result
file in Windows-1250), and text whose encoding was mangled is caught in a
quote, in the prose and in a further document."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_manual.py")

BOX = "[Error Message]\n>> Nem megfelelő a paraméterérték... (3) :\n[OK]\n"
# The same text after UTF-8 was read as Windows-1250 and written again.
MANGLED = BOX.encode("utf-8").decode("cp1250")
RESULT = "alma, körte\r\n"


def quote(path, text):
    return "<!-- file: %s -->\n```text\n%s```\n" % (path, text)


class CheckManual(unittest.TestCase):
    def run_checker(self, manual, others=()):
        with tempfile.TemporaryDirectory() as work:
            case = os.path.join(work, "cases", "manual_box")
            os.makedirs(os.path.join(case, "streams"))
            os.makedirs(os.path.join(case, "expected"))
            with open(os.path.join(case, "streams", "stderr"), "wb") as f:
                f.write(BOX.encode("utf-8"))
            with open(os.path.join(case, "expected", "r.res"), "wb") as f:
                f.write(RESULT.encode("cp1250"))
            manual_path = os.path.join(work, "manual.md")
            with open(manual_path, "w", encoding="utf-8") as f:
                f.write(manual)
            paths = []
            for i, text in enumerate(others):
                paths.append(os.path.join(work, "doc%d.md" % i))
                with open(paths[-1], "w", encoding="utf-8") as f:
                    f.write(text)
            proc = subprocess.run([sys.executable, CHECKER, manual_path,
                                   os.path.join(work, "cases")] + paths,
                                  capture_output=True, text=True)
            return proc.returncode, proc.stdout

    def test_quotes_as_the_reader_sees_them_pass(self):
        status, out = self.run_checker(
            quote("manual_box/streams/stderr", BOX) +
            quote("manual_box/expected/r.res", "alma, körte\n"))
        self.assertEqual(0, status, out)
        self.assertIn("2 quoted examples checked, 0 problems", out)

    def test_mangled_encoding_is_caught(self):
        cases = {
            "a quoted box": (quote("manual_box/streams/stderr", MANGLED), []),
            "the prose": (quote("manual_box/streams/stderr", BOX) +
                          "The box says megfelelĹ‘.\n", []),
            "another document": (quote("manual_box/streams/stderr", BOX),
                                 ["Nem megfelelĹ‘ a paramĂ©terĂ©rtĂ©k\n"]),
        }
        for where, (manual, others) in cases.items():
            with self.subTest(where):
                status, out = self.run_checker(manual, others)
                self.assertEqual(1, status, out)
                self.assertIn("mangled encoding: Ĺ‘ (UTF-8 ő read as Windows-1250)", out)

    def test_a_quote_that_differs_is_caught(self):
        status, out = self.run_checker(
            quote("manual_box/streams/stderr", BOX.replace("(3)", "(4)")))
        self.assertEqual(1, status, out)
        self.assertIn("the quote of manual_box/streams/stderr differs", out)

    def test_hungarian_text_is_not_taken_for_mangled(self):
        status, out = self.run_checker(
            quote("manual_box/streams/stderr", BOX) +
            "Árvíztűrő tükörfúrógép: ŐŰ őű öüó — „idézet”.\n")
        self.assertEqual(0, status, out)


if __name__ == "__main__":
    unittest.main()
