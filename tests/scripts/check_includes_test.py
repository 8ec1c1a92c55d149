#!/usr/bin/env python3
"""The layers' include check (scripts/check-includes) on small source trees: what it lets
through, what it refuses and the line it names."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")


def run(files):
    """check-includes on a tree of {path: text}; (exit status, stderr)."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "engine", "core"))
        os.makedirs(os.path.join(root, "game", "foundation"))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stderr


def inc(*headers):
    return "".join(f'#include "{h}"\n' for h in headers)


class CheckIncludesTest(unittest.TestCase):
    def test_layered_trees_pass(self):
        cases = {
            "game uses engine, save uses foundation": {
                "game/save/A.cpp": inc("engine/core/Log.h", "game/foundation/B.h"),
                "game/foundation/B.h": inc("engine/core/Log.h"),
            },
            "the level's folders call one another": {
                "game/play/Mission.cpp": inc("game/hud/Timer.h", "game/opponents/Bot.h"),
                "game/hud/Timer.cpp": inc("game/play/Mission.h"),
                "game/opponents/Bot.cpp": inc("game/play/Mission.h", "game/popups/Win.h"),
                "game/popups/Win.cpp": inc("game/hud/Timer.h"),
            },
            "save pieces in a line": {
                "game/save/ZorvSave.cpp": inc("game/save/Models.h", "game/save/Record.h"),
                "game/save/Models.cpp": inc("game/save/Record.h"),
                "game/save/Record.cpp": inc("game/save/Record.h"),
            },
            "a commented-out include is no include": {
                "engine/core/A.cpp": '// #include "game/play/Mission.h"\n',
            },
        }
        for name, files in cases.items():
            with self.subTest(name):
                status, err = run(files)
                self.assertEqual(status, 0, err)

    def test_broken_rules_fail_and_name_the_line(self):
        cases = {
            "engine includes game": (
                {"engine/core/Scene.cpp": inc("engine/core/Log.h", "game/save/ZorvSave.h")},
                ['engine/core/Scene.cpp: engine/ includes game/: "game/save/ZorvSave.h"'],
            ),
            "two game libraries include each other": (
                {
                    "game/save/A.cpp": inc("game/foundation/B.h"),
                    "game/foundation/B.cpp": inc("game/save/A.h"),
                },
                [
                    "include cycle between game libraries foundation, save: foundation -> save -> foundation",
                    'game/foundation/B.cpp includes "game/save/A.h"',
                    'game/save/A.cpp includes "game/foundation/B.h"',
                ],
            ),
            "a ring through the level": (
                {
                    "game/hud/Timer.cpp": inc("game/meta/Menu.h"),
                    "game/meta/Menu.cpp": inc("game/play/Mission.h"),
                },
                ["include cycle between game libraries level, meta: level -> meta -> level"],
            ),
            "save pieces in a ring": (
                {
                    "game/save/ZorvSave.cpp": inc("game/save/Models.h"),
                    "game/save/Models.cpp": inc("game/save/Record.h"),
                    "game/save/Record.h": inc("game/save/ZorvSave.h"),
                },
                [
                    "include cycle inside game/save between Models, Record, ZorvSave: Models -> Record -> ZorvSave"
                    " -> Models"
                ],
            ),
        }
        for name, (files, lines) in cases.items():
            with self.subTest(name):
                status, err = run(files)
                self.assertEqual(status, 1, err)
                for line in lines:
                    self.assertIn(line, err)


if __name__ == "__main__":
    unittest.main()
