#!/usr/bin/env python3
"""The layer check over small source trees: each forbidden include is found, allowed ones are not."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")

# (file under src/, its include line, the words the finding must hold)
FORBIDDEN = [
    ("engine/core/Scene.cpp", '#include "gameplay/Player.h"', "engine must not include gameplay"),
    ("engine/ui/Text.h", '#include "framework/Facade.h"', "engine must not include framework"),
    ("engine/audio/Mixer.cpp", '#include "platform/desktop/SdlAudio.h"', "engine must not include platform"),
    ("engine/render/Mesh.cpp", "#include <GL/gl.h>", "only src/platform may include"),
    ("screens/UIWin.cpp", "#include <SDL.h>", "only src/platform may include"),
    ("services/Web.cpp", "#include <emscripten/html5.h>", "only src/platform may include"),
    ("framework/View.cpp", '#include "screens/UIManager.h"', "framework must not include screens"),
    ("level/LevelReader.cpp", '#include "app/App.h"', "level must not include app"),
    ("services/Config.h", '#  include "gameplay/GameManager.h"', "services must not include gameplay"),
    ("screens/UIGame.h", '#include "gameplay/CoinData.h"', "screens must not include gameplay"),
    ("screens/UIGame.cpp", '#include "../gameplay/CoinData.h"', "screens must not include gameplay"),
    ("gameplay/Player.cpp", '#include "app/bot/PlayerBot.h"', "gameplay must not include app"),
]

ALLOWED = [
    ("engine/core/Scene.cpp", '#include "engine/core/Log.h"'),
    ("engine/physics/World.cpp", "#include <btBulletDynamicsCommon.h>"),
    ("platform/desktop/Window.cpp", "#include <SDL.h>"),
    ("platform/web/Main.cpp", "#include <emscripten.h>"),
    ("gameplay/GameManager.cpp", '#include "screens/UIManager.h"'),
    ("screens/UIGame.cpp", '#include "services/CoinData.h"'),
    ("services/audio/AudioManager.cpp", '#include "framework/GameConstants.h"'),
    ("app/App.cpp", '#include "gameplay/GameManager.h"'),
]


def write_tree(root, files):
    for rel, line in files:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as f:
            f.write(f"#pragma once\n{line}\n")
    # Headers a relative include can resolve to.
    os.makedirs(os.path.join(root, "gameplay"), exist_ok=True)
    open(os.path.join(root, "gameplay", "CoinData.h"), "w").close()


def run(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class LayerCheckTest(unittest.TestCase):
    def test_each_forbidden_include_is_reported_with_its_file_and_line(self):
        for rel, line, words in FORBIDDEN:
            with self.subTest(rel=rel, line=line), tempfile.TemporaryDirectory() as root:
                write_tree(root, [(rel, line)] + ALLOWED)
                result = run(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                findings = result.stdout.splitlines()
                self.assertEqual(len(findings), 1, result.stdout)
                self.assertTrue(findings[0].startswith(f"{rel}:2: "), findings[0])
                self.assertIn(words, findings[0])

    def test_a_tree_of_allowed_includes_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, ALLOWED)
            result = run(root)
            self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_a_missing_folder_is_an_error_naming_it(self):
        result = run("/nonexistent/src")
        self.assertEqual(result.returncode, 2)
        self.assertIn("/nonexistent/src", result.stderr)


if __name__ == "__main__":
    unittest.main()
