#!/usr/bin/env python3
"""Writes the play script of one level played in a given tap order at one tap every SECONDS, for
scripts/quick_tap_sweep.sh:

    quick_tap_script.py LEVEL_NUMBER LEVEL_FILE SECONDS TILE...

The taps are those of `level_tool solve`, whose order holds when every take has resolved before
the next. A lesson is met as a player meets it on a fresh data folder: the lesson's own tiles are
tapped and their triple left to go, a notice is closed, the undo and take-back lessons are
answered with the highlighted button and the tiles they bring back are tapped again. A joker
lands by the tray as the taps before it left it and copies its neighbour 0.45 s after its tap,
taking a board tile with it; an order made without time counts on both, so the script lets the
tray settle before a joker's tap and the joker resolve before the next one. A level
whose lesson shuffles the board is refused (exit 1): no order fixed beforehand holds after it.
"""
import json
import sys

# Seconds from a joker's tap to the end of its resolution: its grow, the copy, the triple scan.
JOKER_SECONDS = 0.8
# Long enough for a lesson's triple (or merge) to leave the tray and for a popup to settle.
LESSON_SECONDS = 1.0
CLOSE_NOTICE = "press TutorialManager/Popup/Lesson/Panel/Close"

# Lessons of Normal levels by level number (src/board/tutorial_state.hpp): what the script does.
NOTICES = {9: "level9", 53: "master", 70: "mystery", 102: "empty"}
TILE_STEPS = {1, 16}
UNDO_LESSON = 7     # after the first take: the undo button, which brings that tile back
HINT_LESSON = 19    # when the tray first holds three: the take-back button, which brings them back
SHUFFLE_LESSON = 14


def main():
    level, path, seconds, taps = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
    if level == SHUFFLE_LESSON:
        sys.exit("its lesson shuffles the board, so no tap order made beforehand holds")
    with open(path) as file:
        lesson_taps = sum(len(step["tutorialItems"])
                          for step in (json.load(file).get("TutorialItems") or {}).get("tutorialSteps", []))
    kinds = {}
    with open(path) as file:
        for tile in json.load(file)["tiles"]:
            kinds[tile["name"]] = tile["TileType"]

    lines = ["wait 4", "expect-state Playing"]
    if level in NOTICES:
        lines += [f"wait-lesson {NOTICES[level]}", CLOSE_NOTICE, "wait 0.3"]

    def tap(name, pause=seconds):
        joker = kinds.get(name) == "magic"
        if joker:
            lines.append(f"wait {JOKER_SECONDS}")
        lines.append(f"tap {name}")
        lines.append(f"wait {JOKER_SECONDS if joker else pause}")

    start = 0
    if level in TILE_STEPS:
        for name in taps[:lesson_taps]:
            tap(name)
        lines.append(f"wait {LESSON_SECONDS}")
        start = lesson_taps
    elif level == UNDO_LESSON:
        tap(taps[0], LESSON_SECONDS)
        lines += ["wait-lesson BoosterUndo", "press CanvasButtons/Boosters/UndoButton/LessonPress",
                  f"wait {LESSON_SECONDS}"]
    elif level == HINT_LESSON:
        for name in taps[:3]:
            tap(name, LESSON_SECONDS)
        lines += ["wait-lesson BoosterHint", "press CanvasButtons/Boosters/HintButton/LessonPress",
                  f"wait {LESSON_SECONDS}"]
    for name in taps[start:]:
        tap(name)
    lines += ["wait 2", "expect-state Win"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
