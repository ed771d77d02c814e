#!/usr/bin/python3
"""The browser build in headless Chromium, beside the Linux build's tool.

usage: web_tests.py SOURCE_DIR BUILD_DIR WEB_BUILD_DIR [CASE...]

Serves WEB_BUILD_DIR/site with the test worlds and scripts, plays the page
and compares what it shows and prints with BUILD_DIR/vellamor-tool: the
first frame, replay rows, maze worlds. Screenshots are kept in
BUILD_DIR/e2e-artifacts/web/. Prints 'N passed, N failed' last.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

SOURCE, BUILD, WEB = (os.path.abspath(a) for a in sys.argv[1:4])
ONLY = sys.argv[4:]
TOOL = os.path.join(BUILD, "vellamor-tool")
ART = os.path.join(BUILD, "e2e-artifacts", "web")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "replays")
SEEDS = [7, 3, 31337]

KEYS = {  # code, key, virtual key
    "N": ("KeyN", "n", 78), "Y": ("KeyY", "y", 89), "F": ("KeyF", "f", 70),
    "F1": ("F1", "F1", 112), "ESC": ("Escape", "Escape", 27), "RETURN": ("Enter", "Enter", 13),
    "TAB": ("Tab", "Tab", 9), "UP": ("ArrowUp", "ArrowUp", 38), "O": ("KeyO", "o", 79),
}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def tool(*args, cwd=None):
    r = subprocess.run([TOOL] + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       cwd=cwd)
    if r.returncode != 0:
        raise Failure("vellamor-tool %s: %s" % (" ".join(args), r.stderr.decode()))
    return r.stdout.decode()


class Session:
    def __init__(self, root):
        self.root = root
        self.server = Server(root)
        self.browser = Browser()

    def close(self):
        self.browser.close()
        self.server.close()

    def open(self, query=""):
        b = self.browser
        b.navigate(self.server.url("index.html" + query))
        return b.wait_for("window.vellamorBox", timeout=30)

    def key(self, name, kind="both"):
        self.browser.key(*KEYS[name], kind=kind)

    def hold(self, name, seconds=0.3):
        """Holds a key across frames: a press within one frame is never seen."""
        self.key(name, "down")
        self.browser.pump(seconds)
        self.key(name, "up")

    def box_button(self, label):
        """The centre of the open box's button, in page pixels."""
        return self.browser.evaluate(
            "(function(){var b=[].slice.call(document.querySelectorAll('#boxLayer button'))"
            ".find(function(e){return e.textContent===%r});if(!b)return null;"
            "var r=b.getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()" % label)

    def answer_no(self):
        self.key("N")
        return self.browser.wait_for("window.vellamorFrames >= 1", timeout=20)

    def shot(self, name):
        os.makedirs(ART, exist_ok=True)
        path = os.path.join(ART, name + ".png")
        self.browser.screenshot(path)
        return path

    def canvas_png(self, path):
        import base64
        data = self.browser.evaluate("document.getElementById('canvas').toDataURL('image/png')")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data.split(",", 1)[1]))


def differing_pixels(a, b):
    """Pixels of two same-sized pictures that differ by more than 10%."""
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a, b, "null:"],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode not in (0, 1):
        raise Failure("compare: " + r.stderr.decode())
    return int(float(r.stderr.decode().split()[0]))


# ------------------------------------------------------------------ cases
def case_start_box_no_by_click(s):
    box = s.open()
    check(box["caption"] == "Start FullScreen?" and box["text"] == "Schermo intero?",
          "start box: %r" % box)
    check(box["type"] == 0x24, "start box type %r (MB_YESNO | MB_ICONQUESTION)" % box["type"])
    s.shot("start-box")
    x, y = s.box_button("No")
    s.browser.click(x, y)
    s.browser.wait_for("window.vellamorFrames >= 1", timeout=20)
    check(not s.browser.evaluate("!!document.fullscreenElement"), "No went full screen")


def case_start_box_no_by_key_first_frame(s):
    """The first frame beside the Linux game's, the pointer at home."""
    s.open()
    start = time.time()
    s.answer_no()
    first = time.time() - start
    s.browser.pump(0.5)
    web = os.path.join(ART, "first-frame-web.png")
    os.makedirs(ART, exist_ok=True)
    s.canvas_png(web)
    linux = os.path.join(ART, "first-frame-linux.png")
    tool("shot", SOURCE, linux)
    s.shot("first-frame-page")
    differ = differing_pixels(web, linux)
    print("  first frame %.2f s after No; %d of 786432 pixels differ by more than 10%%"
          % (first, differ))
    check(differ < 786432 // 1000, "%d pixels differ by more than 10%%" % differ)
    check(first < 1.0, "the first frame came %.2f s after No" % first)


def case_start_box_yes_full_screen(s):
    s.open()
    x, y = s.box_button("Yes")
    s.browser.click(x, y)
    s.browser.wait_for("window.vellamorFrames >= 1", timeout=20)
    check(s.browser.evaluate("document.fullscreenElement && document.fullscreenElement.id") == "game",
          "Yes did not put the game element full screen")
    s.shot("full-screen")


def replay_in_page(s, query, expected, name):
    s.open(query)
    s.answer_no()
    text = s.browser.wait_for("window.vellamorReplayText", timeout=120)
    rows = s.browser.evaluate("window.vellamorReplayRows.length")
    with open(os.path.join(ART, name + ".web.csv"), "w") as f:
        f.write(text)
    check(rows == expected.count("\n") - 1, "%s: %d rows, the tool printed %d"
          % (name, rows, expected.count("\n") - 1))
    check(any(text.strip() == line.strip() for line in s.browser.console if line.startswith("frame,")),
          "%s: the rows were not written to the console" % name)
    if text != expected:
        got, want = text.splitlines(), expected.splitlines()
        for i, (g, w) in enumerate(zip(got, want)):
            if g != w:
                raise Failure("%s: row %d differs:\n  web   %s\n  tool  %s" % (name, i, g, w))
        raise Failure("%s: %d lines, the tool's %d" % (name, len(got), len(want)))
    return text


def case_replay_fixtures(s):
    for script in sorted(os.listdir(os.path.join(s.root, "scripts"))):
        name = script[:-len(".script")]
        world = name.split("-")[0]
        expected = tool("replay", os.path.join(s.root, "worlds", world),
                        os.path.join(s.root, "scripts", script))
        replay_in_page(s, "?world=worlds/%s/&replay=scripts/%s" % (world, script), expected, name)
        print("  %s: %d rows identical" % (name, expected.count("\n") - 1))


def case_replay_finish_route(s):
    route = os.path.join(SOURCE, "tools", "routes", "finish.replay")
    expected = tool("replay", SOURCE, route)
    text = replay_in_page(s, "?replay=routes/finish.replay", expected, "finish")
    check(text.splitlines()[-1].endswith(",1"), "the finish route did not reach the finish")
    ended = s.browser.wait_for("window.vellamorEnded", timeout=20)
    check(ended["finished"], "the end page does not tell the finish: %r" % ended)
    check("finish" in s.browser.evaluate("document.getElementById('endText').textContent"),
          "the end page does not say the finish was reached")
    s.shot("finish-end-page")
    print("  %d rows identical, ends on the finish" % (expected.count("\n") - 1))


def maze_world(s, seed, size, stairs):
    """The tool's maze folder, and whether the page made the same world.txt."""
    folder = os.path.join(s.root, "mazes", "%d-%s-%d" % (seed, size, stairs))
    tool("maze", folder, "--seed", str(seed), "--size", size, "--stairs", str(stairs))
    with open(os.path.join(folder, "data", "world.txt"), encoding="latin1") as f:
        expected = f.read()
    query = "?seed=%d&size=%s&stairs=%d" % (seed, size, stairs)
    s.open(query)
    world = s.browser.evaluate("window.vellamorWorldText")
    check(world == expected, "seed %d %s: world.txt differs from the tool's" % (seed, size))
    return folder, query


def case_seeds(s):
    for seed in SEEDS:
        # The default maze (12x12, two stairs) byte for byte; its route would
        # take minutes at 60 frames a second, so a small maze of the same seed
        # is walked to the finish.
        s.open("?seed=%d" % seed)
        world = s.browser.evaluate("window.vellamorWorldText")
        folder = os.path.join(s.root, "mazes", str(seed))
        tool("maze", folder, "--seed", str(seed))
        with open(os.path.join(folder, "data", "world.txt"), encoding="latin1") as f:
            check(world == f.read(), "seed %d: world.txt differs from the tool's" % seed)
        folder, query = maze_world(s, seed, "4x4", 1)
        expected = tool("replay", folder, os.path.join(folder, "route.replay"))
        route = os.path.relpath(os.path.join(folder, "route.replay"), s.root)
        text = replay_in_page(s, query + "&replay=" + route, expected, "seed-%d" % seed)
        check(text.splitlines()[-1].endswith(",1"), "seed %d: the route did not finish" % seed)
        print("  seed %d: world.txt identical (12x12 and 4x4); the 4x4 route's %d rows identical, "
              "finished" % (seed, expected.count("\n") - 1))
    s.open("?seed=7")
    s.answer_no()
    s.browser.evaluate("document.getElementById('copyLink').click()")
    link = s.browser.evaluate("document.getElementById('link').textContent")
    check("seed=7" in link, "the copied link %r does not give the seed" % link)


CASES = [
    case_start_box_no_by_click,
    case_start_box_no_by_key_first_frame,
    case_start_box_yes_full_screen,
    case_replay_fixtures,
    case_replay_finish_route,
    case_seeds,
]


def served_root():
    """The site with the test worlds, scripts and routes beside it."""
    root = tempfile.mkdtemp(prefix="vellamor-web-")
    for name in os.listdir(os.path.join(WEB, "site")):
        shutil.copy(os.path.join(WEB, "site", name), root)
    for world in os.listdir(os.path.join(FIXTURES, "worlds")):
        d = os.path.join(root, "worlds", world[:-len(".txt")], "data")
        os.makedirs(os.path.join(d, "textures"))
        shutil.copy(os.path.join(FIXTURES, "worlds", world), os.path.join(d, "world.txt"))
        for t in os.listdir(os.path.join(FIXTURES, "textures")):
            shutil.copy(os.path.join(FIXTURES, "textures", t), os.path.join(d, "textures"))
    shutil.copytree(os.path.join(FIXTURES, "scripts"), os.path.join(root, "scripts"))
    shutil.copytree(os.path.join(SOURCE, "tools", "routes"), os.path.join(root, "routes"))
    return root


def main():
    os.makedirs(ART, exist_ok=True)
    root = served_root()
    passed = failed = 0
    session = Session(root)
    try:
        for case in CASES:
            name = case.__name__[len("case_"):]
            if ONLY and name not in ONLY:
                continue
            start = time.time()
            try:
                case(session)
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.time() - start), flush=True)
            except Exception as e:  # noqa: BLE001 - every failure is reported alike
                failed += 1
                print("FAIL %s: %s" % (name, e), flush=True)
                if not isinstance(e, Failure):
                    traceback.print_exc()
                try:
                    session.shot("failed-" + name)
                except Exception:  # noqa: BLE001
                    pass
                # A page stuck mid-game gets a fresh browser.
                session.close()
                session = Session(root)
    finally:
        session.close()
        shutil.rmtree(root, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
