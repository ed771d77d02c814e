#!/usr/bin/python3
"""The browser build in headless Chromium, beside the Linux build's tool.

usage: web_tests.py SOURCE_DIR BUILD_DIR [CASE...]
with VELLAMOR_WEB_BUILD naming the browser build's folder (scripts/build-web.sh);
without it, or without the site in it, the run is skipped (exit 77).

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

SOURCE, BUILD = (os.path.abspath(a) for a in sys.argv[1:3])
WEB = os.environ.get("VELLAMOR_WEB_BUILD", "")
ONLY = sys.argv[3:]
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
    # The page plays a frame a display refresh; the guard allows five frames
    # a second, which only a hung page falls below.
    text = s.browser.wait_for("window.vellamorReplayText", timeout=60 + expected.count("\n") // 5)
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


def same_maze_files(s, folder, name):
    """Whether the page made the tool's world.txt and route.replay."""
    for page, file in (("window.vellamorWorldText", "data/world.txt"),
                       ("window.vellamorRoute", "route.replay")):
        with open(os.path.join(folder, file), encoding="latin1") as f:
            check(s.browser.evaluate(page) == f.read(), "%s: %s differs from the tool's" % (name, file))


def maze_world(s, seed, size, stairs):
    """The tool's maze folder, and whether the page made the same files."""
    folder = os.path.join(s.root, "mazes", "%d-%s-%d" % (seed, size, stairs))
    tool("maze", folder, "--seed", str(seed), "--size", size, "--stairs", str(stairs))
    query = "?seed=%d&size=%s&stairs=%d" % (seed, size, stairs)
    s.open(query)
    same_maze_files(s, folder, "seed %d %s" % (seed, size))
    return folder, query


def case_seeds(s):
    for seed in SEEDS:
        # The default maze (12x12, two stairs) and its route byte for byte;
        # walking it would take minutes at 60 frames a second, so a small maze
        # of the same seed is walked to the finish.
        s.open("?seed=%d" % seed)
        folder = os.path.join(s.root, "mazes", str(seed))
        tool("maze", folder, "--seed", str(seed))
        same_maze_files(s, folder, "seed %d" % seed)
        folder, query = maze_world(s, seed, "4x4", 1)
        expected = tool("replay", folder, os.path.join(folder, "route.replay"))
        route = os.path.relpath(os.path.join(folder, "route.replay"), s.root)
        text = replay_in_page(s, query + "&replay=" + route, expected, "seed-%d" % seed)
        check(text.splitlines()[-1].endswith(",1"), "seed %d: the route did not finish" % seed)
        print("  seed %d: world.txt and route.replay identical (12x12 and 4x4); the 4x4 route's %d "
              "rows identical, finished" % (seed, expected.count("\n") - 1))
    s.open("?seed=7")
    s.answer_no()
    s.browser.evaluate("document.getElementById('copyLink').click()")
    link = s.browser.evaluate("document.getElementById('link').textContent")
    check("seed=7" in link, "the copied link %r does not give the seed" % link)


def canvas_changed(s, before, after):
    s.canvas_png(after)
    return differing_pixels(before, after)


def case_keys_overlay_full_screen_and_end(s):
    """F shows the rate overlay, F1 goes full screen and back, Esc ends the game."""
    s.open()
    s.answer_no()
    s.browser.pump(0.5)
    plain = os.path.join(ART, "keys-plain.png")
    s.canvas_png(plain)
    s.hold("F")
    s.browser.pump(0.3)
    changed = canvas_changed(s, plain, os.path.join(ART, "keys-overlay.png"))
    s.shot("keys-overlay-page")
    check(changed > 200, "F drew no overlay (%d pixels changed)" % changed)
    s.hold("F")
    s.browser.pump(0.3)
    check(canvas_changed(s, plain, os.path.join(ART, "keys-overlay-off.png")) < 100,
          "a second F left the overlay on")
    s.hold("F1")
    s.browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'game'",
                       timeout=10)
    frames = s.browser.evaluate("window.vellamorFrames")
    s.browser.wait_for("window.vellamorFrames > %d" % (frames + 10), timeout=10)
    s.shot("keys-f1-full-screen")
    s.hold("F1")
    s.browser.wait_for("!document.fullscreenElement", timeout=10)
    frames = s.browser.evaluate("window.vellamorFrames")
    s.browser.wait_for("window.vellamorFrames > %d" % (frames + 10), timeout=10)
    s.shot("keys-f1-windowed")
    # The browser leaving full screen by itself (its own Esc) is the desktop's
    # mode reset under the game: its next F1 goes to windowed as it would
    # there, and the one after that back in.
    s.hold("F1")
    s.browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'game'",
                       timeout=10)
    s.browser.evaluate("document.exitFullscreen()", await_promise=True)
    s.browser.pump(0.3)
    for _ in range(2):
        frames = s.browser.evaluate("window.vellamorFrames")
        s.hold("F1")
        s.browser.wait_for("window.vellamorFrames > %d" % (frames + 10), timeout=10)
    s.browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'game'",
                       timeout=10)
    s.hold("F1")
    s.browser.wait_for("!document.fullscreenElement", timeout=10)
    s.hold("ESC")
    ended = s.browser.wait_for("window.vellamorEnded", timeout=10)
    check(not ended["finished"], "Esc counted as the finish")
    check(s.browser.evaluate("document.getElementById('endText').textContent") ==
          "The game has ended.", "the end page after Esc")
    s.shot("keys-esc-end-page")
    s.browser.evaluate("document.getElementById('again').click()")
    s.browser.wait_for("window.vellamorBox", timeout=20)


def write_broken_world(folder):
    """The desktop's texture-box world: a JPEG floor, a wall named in
    another case, a PNG named .BMP."""
    textures = os.path.join(folder, "data", "textures")
    os.makedirs(textures)
    subprocess.run(["convert", os.path.join(SOURCE, "data", "textures", "GRASS.BMP"),
                    "-quality", "90", os.path.join(textures, "GRASS.JPG")], check=True)
    shutil.copy(os.path.join(SOURCE, "data", "textures", "BRICK.BMP"),
                os.path.join(textures, "WALL.BMP"))
    subprocess.run(["convert", "-size", "16x16", "xc:blue",
                    "png:" + os.path.join(textures, "BROKEN.BMP")], check=True)
    corners = [("-6 0 -10 0 4", "6 0 -10 4 4", "6 0 5 4 0", "GRASS.JPG"),
               ("-6 0 -10 0 4", "6 0 5 4 0", "-6 0 5 0 0", "GRASS.JPG"),
               ("2 0 -4 0 0", "0 0 -4 1 0", "0 2 -4 1 1", "wall.bmp"),
               ("2 0 -4 0 0", "0 2 -4 1 1", "2 2 -4 0 1", "wall.bmp"),
               ("0 0 -4 0 0", "-2 0 -4 1 0", "-2 2 -4 1 1", "BROKEN.BMP"),
               ("0 0 -4 0 0", "-2 2 -4 1 1", "0 2 -4 0 1", "BROKEN.BMP")]
    with open(os.path.join(folder, "data", "world.txt"), "w") as f:
        f.write("NUMPOLLIES %d\n" % len(corners))
        for a, b, c, texture in corners:
            f.write("%s\n%s\n%s\n#%s\n" % (a, b, c, texture))


def desktop_boxes(folder):
    """The boxes the Linux build shows for `folder`'s world, as the tool
    prints them; libjpeg's own complaint goes to the console in both builds
    and is no box."""
    r = subprocess.run([TOOL, "world", folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return [line for line in r.stderr.decode().splitlines()
            if line.split(": ", 1)[0] in ("Error", "ERROR")]


def boxes_in_page(s, query, count, first_shot):
    """Opens the page on `query`, answers the start box No and each of the
    next `count` boxes (by O and Return in turn); the boxes as shown."""
    s.open(query)
    s.key("N")
    shown = []
    for i in range(count):
        box = s.browser.wait_for("window.vellamorBox && window.vellamorBoxLog.length > %d && "
                                 "window.vellamorBox" % (i + 1), timeout=20)
        shown.append("%s: %s" % (box["caption"], box["text"]))
        if i == 0:
            s.shot(first_shot)
        s.key("RETURN" if i % 2 else "O")
        s.browser.pump(0.1)
    return shown


def case_broken_textures_give_the_desktops_boxes(s):
    folder = os.path.join(s.root, "broken")
    write_broken_world(folder)
    expected = desktop_boxes(folder)
    check(len(expected) >= 3, "the tool showed %r" % expected)
    shown = boxes_in_page(s, "?world=broken/", len(expected), "broken-texture-first-box")
    s.browser.wait_for("window.vellamorFrames >= 1", timeout=20)
    s.browser.pump(0.3)
    s.shot("broken-texture-world")
    check(shown == expected, "boxes %r, the desktop's %r" % (shown, expected))
    # The broken wall (right of the middle) is drawn untextured: plain white.
    pixel = s.browser.evaluate(
        "(function(){var c=document.getElementById('canvas'),t=document.createElement('canvas');"
        "t.width=c.width;t.height=c.height;var g=t.getContext('2d');g.drawImage(c,0,0);"
        "return Array.prototype.slice.call(g.getImageData(700,200,1,1).data)})()")
    check(min(pixel[:3]) > 200, "the broken wall is %r, not plain white" % pixel)
    print("  %d boxes as on the desktop" % len(shown))


def case_unreadable_worlds_give_the_desktops_boxes(s):
    """A world that cannot be read through ?world=URL: the desktop's boxes,
    then the game goes on with nothing to draw, as on the desktop."""
    cases = [  # folder, its world.txt (None: no file at all)
        ("missing", None),
        ("headless", b"no header here\n0 0 0 0 0\n"),
    ]
    for name, text in cases:
        folder = os.path.join(s.root, "unreadable", name)
        os.makedirs(os.path.join(folder, "data"))
        if text is not None:
            with open(os.path.join(folder, "data", "world.txt"), "wb") as f:
                f.write(text)
        expected = desktop_boxes(folder)
        check(expected, "%s: the tool showed no box" % name)
        # The missing one is not on the server at all: every fetch fails.
        query = "?world=unreadable/%s/" % name if text is not None else "?world=nowhere/"
        shown = boxes_in_page(s, query, len(expected), "unreadable-%s-box" % name)
        s.browser.wait_for("window.vellamorFrames >= 1", timeout=20)
        check(shown == expected, "%s: boxes %r, the desktop's %r" % (name, shown, expected))
        check(len(s.browser.evaluate("window.vellamorBoxLog")) == len(expected) + 1,
              "%s: more boxes than the desktop's: %r" % (name, s.browser.evaluate("window.vellamorBoxLog")))
        print("  %s: %r as on the desktop" % (name, shown))


def case_no_webgl_takes_the_games_failure_path(s):
    """A browser without WebGL: the game's own box for the failed window,
    then the end page says so."""
    browser = Browser(extra_args=["--disable-webgl"])
    try:
        browser.navigate(s.server.url("index.html"))
        browser.wait_for("window.vellamorBox", timeout=30)
        browser.key(*KEYS["N"])
        box = browser.wait_for("window.vellamorBox && window.vellamorBoxLog.length > 1 && "
                               "window.vellamorBox", timeout=20)
        os.makedirs(ART, exist_ok=True)
        browser.screenshot(os.path.join(ART, "no-webgl-box.png"))
        check(box["caption"] == "ERROR" and box["type"] == 0x30, "the failure box: %r" % box)
        browser.key(*KEYS["RETURN"])
        ended = browser.wait_for("window.vellamorEnded", timeout=20)
        shown = ["%s: %s" % (b["caption"], b["text"]) for b in browser.evaluate("window.vellamorBoxLog")[1:]]
        browser.screenshot(os.path.join(ART, "no-webgl-end-page.png"))
        check(ended["noWindow"] and not ended["finished"], "the end: %r" % ended)
        check(browser.evaluate("window.vellamorFrames") == 0, "frames were drawn without WebGL")
        text = browser.evaluate("document.getElementById('endText').textContent")
        check(text == "The game could not open its window.", "the end page says %r" % text)
        print("  boxes %r; the end page: %s" % (shown, text))
    finally:
        browser.close()


def case_mouse_look_turns_as_on_the_desktop(s):
    """Synthetic Pointer Lock movements turn the view as the desktop does."""
    s.open()
    s.answer_no()
    s.browser.pump(0.3)
    # The page drops movements for a moment after its lock event, which a
    # busy page may run well after the lock shows: wait on the event itself.
    s.browser.evaluate("window.testLockedAt = 0; document.addEventListener('pointerlockchange', "
                       "() => { window.testLockedAt = performance.now(); })")
    s.browser.click(640, 400)
    s.browser.wait_for("document.pointerLockElement && document.pointerLockElement.id === 'canvas'",
                       timeout=10)
    s.browser.wait_for("window.testLockedAt > 0 && performance.now() - window.testLockedAt > 300",
                       timeout=10)
    frames = s.browser.evaluate("window.vellamorFrames")
    s.browser.evaluate("document.dispatchEvent(new MouseEvent('mousemove', "
                       "{movementX: 40, movementY: -12, bubbles: true}))")
    # The turn is the next frame's; a few more show it settled. Headless
    # Chromium draws slowly while the pointer is locked on few cores.
    s.browser.wait_for("window.vellamorFrames > %d" % (frames + 3), timeout=30)
    web = os.path.join(ART, "mouse-look-web.png")
    s.canvas_png(web)
    s.browser.evaluate("document.exitPointerLock()")
    script = os.path.join(s.root, "look.replay")
    with open(script, "w") as f:
        f.write("1 - 40 -12\n1 - 0 0\n")
    linux = os.path.join(ART, "mouse-look-linux.png")
    tool("shot", SOURCE, linux, "--script", script)
    s.shot("mouse-look-page")
    differ = differing_pixels(web, linux)
    print("  %d of 786432 pixels differ by more than 10%% from the desktop's turned view" % differ)
    check(differ < 786432 // 1000, "the view turned otherwise: %d pixels differ" % differ)


def case_own_world_from_a_picked_folder(s):
    """A folder picked while a game runs: the page starts over on it."""
    s.open()
    s.answer_no()
    folder = os.path.join(s.root, "worlds", "room")
    s.browser.evaluate("window.vellamorBox = null")
    s.browser.set_files("#folder", [folder])
    box = s.browser.wait_for("window.vellamorBox", timeout=20)
    check(box["caption"] == "Start FullScreen?", "the picked world did not start: %r" % box)
    s.browser.evaluate("window.vellamorFrames = 0")
    s.answer_no()
    s.browser.pump(0.5)
    web = os.path.join(ART, "own-world-web.png")
    s.canvas_png(web)
    linux = os.path.join(ART, "own-world-linux.png")
    tool("shot", folder, linux)
    s.shot("own-world-page")
    differ = differing_pixels(web, linux)
    print("  the picked room: %d of 786432 pixels differ by more than 10%%" % differ)
    check(differ < 786432 // 1000, "the picked world's first frame: %d pixels differ" % differ)


def case_zip_holds_the_site_within_its_size(s):
    import glob
    import gzip
    import zipfile
    zips = glob.glob(os.path.join(WEB, "vellamor-*-web.zip"))
    check(len(zips) == 1, "zips in the browser build: %r" % zips)
    with zipfile.ZipFile(zips[0]) as z:
        names = sorted(z.namelist())
        check(names == sorted(os.listdir(os.path.join(WEB, "site"))), "the zip holds %r" % names)
        packed = sum(len(gzip.compress(z.read(n), 9)) for n in
                     ("vellamor.js", "vellamor.wasm", "vellamor.data"))
    print("  wasm, js and data: %d bytes gzipped" % packed)
    check(packed < 1500 * 1000, "%d bytes gzipped, over 1.5 MB" % packed)


CASES = [
    case_zip_holds_the_site_within_its_size,
    case_start_box_no_by_click,
    case_start_box_no_by_key_first_frame,
    case_start_box_yes_full_screen,
    case_replay_fixtures,
    case_replay_finish_route,
    case_seeds,
    case_keys_overlay_full_screen_and_end,
    case_broken_textures_give_the_desktops_boxes,
    case_unreadable_worlds_give_the_desktops_boxes,
    case_no_webgl_takes_the_games_failure_path,
    case_mouse_look_turns_as_on_the_desktop,
    case_own_world_from_a_picked_folder,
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
    if not WEB or not os.path.exists(os.path.join(WEB, "site", "vellamor.wasm")):
        print("no browser build (VELLAMOR_WEB_BUILD): skipped")
        return 77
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
