#!/usr/bin/env python3
"""Writes the game scene, its popups, the level contents and their prefabs under content/.

    python3 tools/levelgen/levelgen.py            # (re)write the documents
    python3 tools/levelgen/levelgen.py --check    # exit 1 when a committed document is out of date

The output is committed; the game and the simulator only read it. Standard library only.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the generator
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levels  # noqa: E402
import meta_spin_daily  # noqa: E402
import meta_shop  # noqa: E402
import home_menu  # noqa: E402
import meta_settings  # noqa: E402
import meta_zones  # noqa: E402
import popups  # noqa: E402
import pranks  # noqa: E402
import prefabs  # noqa: E402
import scene  # noqa: E402
import sounds  # noqa: E402
import zone_levels  # noqa: E402
import valentine  # noqa: E402
from docs import document_text  # noqa: E402


def documents(content_dir):
    game = meta_settings.add_to_scene(scene.game_scene(content_dir))
    docs = {"scenes/GameScene": sounds.with_sounds(home_menu.arrange(game))}
    docs.update(prefabs.all_prefabs())
    docs.update(popups.all_popups())
    docs.update(meta_spin_daily.all_popups())
    docs.update(meta_shop.prefabs(popups._with_click_sounds))
    docs.update(meta_settings.all_popups())
    docs.update(meta_zones.documents())
    for make in levels.LEVELS + zone_levels.LEVELS:
        layout = make()
        docs["levels/" + layout.name] = levels.level_document(layout)
    for make in pranks.PRANKS:
        prank = make()
        docs["levels/" + prank.name] = pranks.prank_document(prank)
    docs["levels/" + valentine.NAME] = valentine.valentine_document()
    return docs


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content-dir", default=os.path.normpath(os.path.join(here, "..", "..", "content")))
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()

    stale = []
    for path, doc in sorted(documents(args.content_dir).items()):
        file = os.path.join(args.content_dir, path + ".json")
        text = document_text(doc)
        if args.check:
            try:
                with open(file, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except OSError:
                pass
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote " + os.path.relpath(file, os.getcwd()))
    if stale:
        print("out of date (run tools/levelgen/levelgen.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
