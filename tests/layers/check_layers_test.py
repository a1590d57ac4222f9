"""The include-layering check (scripts/check-layers) on a tiny source tree, fixture/src, whose
every folder breaks or keeps the layers in one way."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE.parent.parent / "scripts" / "check-layers"
FIXTURE = HERE / "fixture" / "src"


def run_checker(*args):
    return subprocess.run([sys.executable, str(CHECKER), *map(str, args)], capture_output=True, text=True, check=False)


def fault_lines(output):
    return [line for line in output.splitlines() if not line.startswith("check-layers:")]


class BrokenTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = run_checker(FIXTURE)
        cls.faults = fault_lines(cls.result.stdout)

    def test_fails(self):
        self.assertEqual(self.result.returncode, 1, self.result.stdout + self.result.stderr)

    def test_names_file_line_and_rule_of_each_broken_include(self):
        # Exactly these: the fixture's includes downwards, within a folder, of the headless host
        # by the automated player, of a library's header in quotes and in a comment pass.
        cases = [
            # an include upwards
            ('src/combat/fight.cpp:6: #include "prestige/ability.h": combat may include only combat, data, '
             "core, platform (prestige stands above combat)"),
            # an include of a folder beside one's own, written with spaces around the #
            ('src/equipment/shop.h:3: #include "bosses/boss.h": equipment may include only equipment, prestige, '
             "combat, data, core, platform (bosses stands beside equipment)"),
            # above the automated player's one allowance in the host
            ('src/autoplay/player.cpp:2: #include "host/web_host.h": autoplay may include only autoplay, shell, '
             "ads, transfer, equipment, bosses, prestige, combat, data, core, platform (host stands above autoplay)"),
            # a folder that has no layer, as the includer and as the included
            "src/extra/thing.h: extra/ has no layer: give it one in scripts/check-layers",
            'src/host/web_host.h:3: #include "extra/thing.h": extra/ has no layer: give it one in scripts/check-layers',
        ]
        self.assertEqual(sorted(self.faults), sorted(cases))

    def test_sums_up_with_the_count_and_the_order(self):
        self.assertIn("check-layers: 5 fault(s) against the layers platform ← core ← data ← combat", self.result.stdout)


class MendedTree(unittest.TestCase):
    def test_passes_once_every_fault_is_mended(self):
        with tempfile.TemporaryDirectory() as temp:
            root = Path(temp) / "src"
            shutil.copytree(FIXTURE, root)
            shutil.rmtree(root / "extra")
            for path, broken in [("combat/fight.cpp", "prestige/ability.h"), ("equipment/shop.h", "bosses/boss.h"),
                                 ("autoplay/player.cpp", "host/web_host.h"), ("host/web_host.h", "extra/thing.h")]:
                file = root / path
                file.write_text("".join(line for line in file.read_text().splitlines(keepends=True) if broken not in line))
            result = run_checker(root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(fault_lines(result.stdout), [])


class Usage(unittest.TestCase):
    def test_a_missing_root_is_an_error_not_a_pass(self):
        result = run_checker(FIXTURE / "no-such-folder")
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a folder", result.stderr)

    def test_prints_the_order(self):
        result = run_checker("--order")
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith("platform ← core ← data ← combat ← prestige ← equipment, bosses"))


if __name__ == "__main__":
    unittest.main()
