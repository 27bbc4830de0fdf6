"""The Python package, installed, against what backstory-lab says of the same seeds.

    BACKSTORY_LAB=build/backstory-lab BACKSTORY_LIBRARY=build/libbackstory.so.1 \\
        python -m unittest discover -s tests/python

(without BACKSTORY_LIBRARY, the library is the system's).
"""

import doctest
import importlib.metadata
import json
import os
import re
import subprocess
import sys
import unittest
from typing import List, Optional

import backstory

LAB = os.environ.get("BACKSTORY_LAB", "")
if not LAB:
    raise SystemExit("set BACKSTORY_LAB to the backstory-lab to compare with")


def lab(*args: str) -> subprocess.CompletedProcess:
    return subprocess.run([LAB, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def lab_finds(where: List[str], match: List[str], start: int, within: int) -> Optional[int]:
    """The first seed that the lab finds for the same conditions and patterns, or None."""
    args = [a for w in where for a in ("--where", w)] + [a for m in match for a in ("--match", m)]
    run = lab(*args, "--seed", str(start), "--within", str(within), "--count", "1", "--format", "jsonl")
    if run.returncode == 1:
        return None
    if run.returncode != 0:
        raise AssertionError(run.stderr.decode())
    return json.loads(run.stdout)["seed"]


# Each search as the package is asked for it, and as the lab is: the
# conditions, the package's words, the lab's patterns, the start and the
# seeds to look at.
SEARCHES = [
    (["race=dwarf", "sex=female"], 'married "filthy rich"', ["married", "filthy rich"], 4294967000, 2**32),
    ("race=elf", None, [], 5000, 2**32),
    (["race=dwarf"], "/lawfull (good|evil)/", ["lawfull (good|evil)"], 0, 2**32),
    (["trade=thief", "married", "gold>1000"], None, [], 0, 2**32),
    ([], '"born to be a unicorn"', ["born to be a unicorn"], 0, 3000),
]


class Telling(unittest.TestCase):
    SEEDS = (0, 39, 132, 2822, 4294967295)

    def test_stories_and_characters_are_the_labs(self) -> None:
        for seed in self.SEEDS:
            with self.subTest(seed=seed):
                story = backstory.tell(seed)
                self.assertIsInstance(story, str)
                self.assertEqual(story.encode("ascii"), lab("--seed", str(seed)).stdout)
                line = json.loads(lab("--seed", str(seed), "--format", "jsonl").stdout)
                self.assertEqual(backstory.character(seed), line["character"])

    def test_the_version_is_the_labs_and_the_packages(self) -> None:
        self.assertEqual(lab("--version").stdout.decode().split()[1], backstory.version())
        self.assertEqual(importlib.metadata.version("backstory"), backstory.version())


class Finding(unittest.TestCase):
    def check_searches(self) -> None:
        for where, words, match, start, within in SEARCHES:
            expected = lab_finds([where] if isinstance(where, str) else where, match, start, within)
            for threads in (1, 3):
                with self.subTest(where=where, words=words, start=start, within=within, threads=threads):
                    found = backstory.find(where=where, words=words, start=start, within=within, threads=threads)
                    self.assertEqual(found, expected)
        # Up to the seed found, and one short of it.
        first = lab_finds(["race=elf"], [], 4294967200, 2**32)
        within = (first - 4294967200) % 2**32 + 1
        self.assertEqual(backstory.find("race=elf", start=4294967200, within=within), first)
        self.assertIsNone(backstory.find("race=elf", start=4294967200, within=within - 1))

    def test_finds_what_the_lab_finds(self) -> None:
        self.check_searches()

    def test_none_when_no_story_can_match_and_why_none_says_why(self) -> None:
        letters = "no story can say that: stories are made of letters, digits, spaces and ',-./ only"
        for where, words, why in [
            ("gold>40000", None, "no character can be gold>40000: gold is from 25 to 33900"),
            (("race=dwarf", "race=elf"), None, "no character can be race=dwarf and race=elf"),
            (["married", "married=no"], None, "no character can be married=yes and married=no"),
            ((), "~", letters),
            ("race=dwarf", "elf \u00e9", letters),
        ]:
            with self.subTest(where=where, words=words):
                self.assertIsNone(backstory.find(where=where, words=words, threads=2))
                self.assertEqual(backstory.why_none(where=where, words=words), why)
                if words is None:  # as the lab says it
                    run = lab(*[a for w in ([where] if isinstance(where, str) else where) for a in ("--where", w)])
                    self.assertEqual(run.stderr.decode().strip(), f"backstory-lab: {why}")
        self.assertIsNone(backstory.why_none(where="race=dwarf", words="married"))

    def test_facts_are_the_librarys_and_the_labs(self) -> None:
        listed = backstory.facts()
        race = next(fact for fact in listed if fact["key"] == "race")
        self.assertEqual(race["values"], lab("--list", "race").stdout.decode().split("\n")[:-1])
        keys = [fact["key"] for fact in listed]
        for seed in (0, 39, 132):
            hero = backstory.character(seed)
            # In the order of a character's keys.
            self.assertEqual([k for k in keys if k in hero], [k for k in hero if k in keys], seed)
        gold = next(fact for fact in listed if fact["key"] == "gold")
        self.assertEqual((gold["kind"], gold["least"], gold["most"]), ("number", 25, 33900))


class Interrupting(unittest.TestCase):
    def test_a_ctrl_c_stops_every_thread_of_a_search(self) -> None:
        # A search over every seed, interrupted while its threads look.
        code = (
            "import os, signal, threading, backstory\n"
            "timer = threading.Timer(0.5, lambda: os.kill(os.getpid(), signal.SIGINT))\n"
            "timer.start()\n"
            "try:\n"
            "    backstory.find(words='\"born to be a unicorn\"', threads=4)\n"
            "except KeyboardInterrupt:\n"
            "    for thread in threading.enumerate():\n"
            "        if thread is not threading.main_thread():\n"
            "            thread.join(30)\n"
            "    print('interrupted', threading.active_count())\n"
        )
        run = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(run.stdout.decode(), "interrupted 1\n", run.stderr.decode())


class BadArguments(unittest.TestCase):
    def test_the_librarys_refusals_raise_with_its_message(self) -> None:
        for kwargs, says in [
            ({"where": ["race=dwarff"]}, "no race 'dwarff'; did you mean 'dwarf'? (facts() gives its values)"),
            ({"where": "rase=dwarf"}, "no fact 'rase'; did you mean 'race'? (facts() names them)"),
            ({"where": "age>old"}, "age is a number: 'old' is not one"),
            ({"where": ["married", "age"]}, "age needs a value, such as age>=10 (facts() gives its values)"),
            ({"words": '"unclosed'}, 'the quote at character 1 is never closed: end the phrase with another "'),
            ({"words": "/a(/"}, "that regular expression does not work: the group opened at character 2 is never closed"),
        ]:
            with self.subTest(**kwargs):
                for call in (backstory.find, backstory.why_none):
                    with self.assertRaises(backstory.BackstoryError) as raised:
                        call(**kwargs)
                    self.assertEqual(str(raised.exception), says)
                    self.assertEqual(raised.exception.message, says)
                    self.assertEqual(raised.exception.status, 2)

    def test_every_argument_up_to_its_bounds_and_past_them(self) -> None:
        for call, error, says in [
            (lambda: backstory.tell(-1), ValueError, "a seed is a whole number from 0 to 4294967295, not -1"),
            (lambda: backstory.tell(2**32), ValueError, "a seed is a whole number from 0 to 4294967295, not 4294967296"),
            (lambda: backstory.character(2**40), ValueError,
             "a seed is a whole number from 0 to 4294967295, not 1099511627776"),
            (lambda: backstory.tell("132"), TypeError, "a seed is a whole number from 0 to 4294967295, not '132'"),
            (lambda: backstory.tell(1.5), TypeError, "a seed is a whole number from 0 to 4294967295, not 1.5"),
            (lambda: backstory.tell(True), TypeError, "a seed is a whole number from 0 to 4294967295, not True"),
            (lambda: backstory.find(start=False), TypeError, "start is a whole number from 0 to 4294967295, not False"),
            (lambda: backstory.find(start=-1), ValueError, "start is a whole number from 0 to 4294967295, not -1"),
            (lambda: backstory.find(start=2**32), ValueError,
             "start is a whole number from 0 to 4294967295, not 4294967296"),
            (lambda: backstory.find(within=2**32 + 1), ValueError,
             "within is a whole number from 0 to 4294967296, not 4294967297"),
            (lambda: backstory.find(threads=0), ValueError, "threads is a whole number from 1 to 256, not 0"),
            (lambda: backstory.find(threads=257), ValueError, "threads is a whole number from 1 to 256, not 257"),
            (lambda: backstory.find(where=[3]), TypeError, "a condition is a str such as 'race=dwarf', not 3"),
            (lambda: backstory.find(where=b"race=dwarf"), TypeError,
             "where is a condition such as 'race=dwarf', or a list of them, not b'race=dwarf'"),
            (lambda: backstory.find(where=5), TypeError,
             "where is a condition such as 'race=dwarf', or a list of them, not 5"),
            (lambda: backstory.find(words=5), TypeError, "words is a str such as '\"filthy rich\"', not 5"),
            (lambda: backstory.find(words="elf\0dwarf"), ValueError, "words holds a NUL character, which no story has"),
            (lambda: backstory.why_none(where="race=dwarf\0"), ValueError,
             "a condition holds a NUL character, which no story has"),
        ]:
            with self.subTest(says=says):
                with self.assertRaises(error) as raised:
                    call()
                self.assertEqual(str(raised.exception), says)
        # Each bound itself is taken; empty words are no words.
        self.assertEqual(backstory.tell(2**32 - 1).encode("ascii"), lab("--seed", "4294967295").stdout)
        self.assertEqual(backstory.find(start=2**32 - 1, within=2**32), 2**32 - 1)
        self.assertEqual(backstory.find(words="", start=5, within=1, threads=256), 5)
        self.assertIsNone(backstory.find(start=5, within=0))

class Loading(unittest.TestCase):
    def test_a_missing_library_says_where_it_was_looked_for(self) -> None:
        hide = "import ctypes.util; ctypes.util.find_library = lambda name: None; "
        for environment, code, says in [
            ({"BACKSTORY_LIBRARY": "/nowhere/libbackstory.so.1"}, "", "/nowhere/libbackstory.so.1"),
            ({}, hide, "BACKSTORY_LIBRARY is not set"),
            ({"BACKSTORY_LIBRARY": ""}, hide, "BACKSTORY_LIBRARY is empty"),
        ]:
            with self.subTest(environment=environment):
                env = {k: v for k, v in os.environ.items() if k != "BACKSTORY_LIBRARY"} | environment
                run = subprocess.run(
                    [sys.executable, "-c", code + "import backstory; backstory.tell(1)"],
                    env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
                )
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("backstory.LibraryNotFoundError", run.stderr.decode())
                self.assertIn(says, run.stderr.decode())
        # A seed out of range is said as such, library or none.
        run = subprocess.run(
            [sys.executable, "-c", hide + "import backstory; backstory.tell(-1)"],
            env={k: v for k, v in os.environ.items() if k != "BACKSTORY_LIBRARY"},
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
        )
        self.assertIn("ValueError: a seed is a whole number from 0 to 4294967295, not -1", run.stderr.decode())


TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DOCUMENTS = [os.path.join(TOP, "README.md"), os.path.join(TOP, "docs", "library.md")]


def load_tests(loader: unittest.TestLoader, tests: unittest.TestSuite, pattern: Optional[str]) -> unittest.TestSuite:
    # The examples of the package's documentation, of the README and of the
    # libraries' documentation are tests too.
    tests.addTests(doctest.DocTestSuite(backstory))
    parser = doctest.DocTestParser()
    for document in DOCUMENTS:
        with open(document, encoding="utf-8") as text:
            examples = re.findall(r"^```pycon\n(.*?)^```$", text.read(), re.MULTILINE | re.DOTALL)
        if not examples:
            raise AssertionError(f"{document} shows no Python example")
        name = os.path.relpath(document, TOP)
        for number, example in enumerate(examples):
            test = parser.get_doctest(example, {}, f"{name} Python example {number + 1}", document, 0)
            tests.addTest(doctest.DocTestCase(test))
    return tests


if __name__ == "__main__":
    unittest.main()
