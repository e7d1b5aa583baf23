"""Reads the game's window through AT-SPI, as a screen reader does.

Usage: accessibility_check.py STEP
  board   the window is named for the game; its description names the
          target's face and the score; a tile item per standing tile
  focus   an item with the focus names a face and can be taken (after the
          Up key: the apex, whose face the first target always is)
  take WINDOW  presses Space in the X window: a notification showing says
          the new score, and so does the board's description
  language ja|en  the buttons are named, and the target's face said, in
          that language
Prints what it read; exits 1 with the reason when the tree says otherwise.
Run with Debian's python3, which has pyatspi.
"""
import subprocess
import sys
import time

import pyatspi

# The faces' names the game says in Japanese, its own language.
FACES = ["ねこ", "いぬ", "うさぎ", "かえる", "パンダ", "ひよこ", "ライオン"]

# What a player of each language hears the buttons called, in their focus
# order, and the faces' names there.
LANGUAGES = {
    "ja": (["リセット", "エンド", "ホームページ"], FACES),
    "en": (["Reset", "Quit", "Homepage"], ["cat", "dog", "rabbit", "frog", "panda", "chick", "lion"]),
}


def fail(why):
    print("accessibility check: " + why, file=sys.stderr)
    sys.exit(1)


def game_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "pilora":
                return window
    return None


def within(seconds, find):
    """The first answer of find() that is not None, tried until the time is up."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # the tree moves while it is read
            found = None
        if found is not None or time.monotonic() > end:
            return found
        time.sleep(0.2)


def items(window):
    return [window.getChildAtIndex(i) for i in range(window.childCount)]


def names_a_face(text):
    return any(face in text for face in FACES)


def board():
    window = within(20, game_window)
    if window is None:
        fail("no window named pilora in the AT-SPI tree")
    described = within(10, lambda: window.description or None) or ""
    print("board: %s (%s): %r" % (window.name, window.getRoleName(), described))
    if not any("目標：" + face in described for face in FACES):
        fail("the board's description names no target face: %r" % described)
    if "獲得ポイント：0" not in described:
        fail("the board's description has no score: %r" % described)
    children = items(window)
    tiles = [c for c in children if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and names_a_face(c.name)]
    buttons = [c for c in children if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c not in tiles]
    print("%d tile items, buttons %s" % (len(tiles), [b.name for b in buttons]))
    if len(tiles) != 36:
        fail("%d tile items, not 36" % len(tiles))
    if len(buttons) != 3:
        fail("%d buttons beside the tiles, not 3" % len(buttons))
    extents = tiles[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        fail("the first tile has no box on the screen")
    said = [c for c in children if c.getRole() == pyatspi.ROLE_NOTIFICATION]
    if len(said) != 1:
        fail("%d notifications, not 1" % len(said))
    print("notification: %r" % said[0].name)


def focus():
    window = within(20, game_window)
    if window is None:
        fail("no window named pilora in the AT-SPI tree")

    def focused_tile():
        for child in items(window):
            if child.getState().contains(pyatspi.STATE_FOCUSED) and names_a_face(child.name):
                return child
        return None

    tile = within(10, focused_tile)
    if tile is None:
        fail("no focused item names a face after the Up key")
    print("focused: %r" % tile.name)
    if not tile.getState().contains(pyatspi.STATE_SENSITIVE):
        fail("the apex under the cursor is unavailable, though its face is the target's")


def take(wid):
    """Presses Space in the window `wid` and listens as Orca does: a
    notification that starts showing is what it speaks."""
    window = within(20, game_window)
    if window is None:
        fail("no window named pilora in the AT-SPI tree")
    from gi.repository import GLib

    heard = []

    def on_showing(event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
                if "獲得ポイント：1" in event.source.name:
                    pyatspi.Registry.stop()
        except Exception:
            pass

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    # The game hears of the new listener on its own time: the key waits a little.
    GLib.timeout_add(1500, lambda: subprocess.call(["xdotool", "key", "--window", wid, "space"]) and False)
    GLib.timeout_add_seconds(15, give_up)
    pyatspi.Registry.start()
    print("said: %r" % heard)
    if not any("獲得ポイント：1" in words for words in heard):
        fail("no notification showed the score of 1 after Space took the apex")
    if "獲得ポイント：1" not in window.description:
        fail("the board's description has no new score: %r" % window.description)


def language(code):
    expected, faces = LANGUAGES[code]
    window = within(20, game_window)
    if window is None:
        fail("no window named pilora in the AT-SPI tree")

    def button_names():
        names = [c.name for c in items(window)
                 if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and not any(f in c.name for f in faces)]
        return names if len(names) == 3 else None

    names = within(10, button_names)
    print("%s: buttons %s" % (code, names))
    if names is None or sorted(names) != sorted(expected):
        fail("the buttons are %s, not %s" % (names, expected))
    described = within(10, lambda: window.description or None) or ""
    if not any(face in described for face in faces):
        fail("the board's description names no face in %s: %r" % (code, described))


if __name__ == "__main__":
    {"board": board, "focus": focus, "take": take, "language": language}[sys.argv[1]](*sys.argv[2:])
