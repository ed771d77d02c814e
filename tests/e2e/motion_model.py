#!/usr/bin/env python3
"""A second, separate reading of the player's motion rules.

Reads a world as `vellamor-tool world DIR` prints it and a replay script, and
prints the CSV that `vellamor-tool replay DIR SCRIPT` should print. Values the
game keeps as 32-bit floats are rounded to float32 after every store; Python's
own floats are doubles, which is what the game computes in.

usage: motion_model.py WORLD_DUMP SCRIPT
"""
import math
import struct
import sys


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


DEG = f32(0.017453292)
MARGIN = f32(0.12)
BAND = f32(0.1)
STEP_TOP = 0.5
GRAVITY = 6
FALL_LIMIT = 1000  # 0.1 a frame: half the ground band
TIME_SCALE = f32(25.0)
MAX_SPEED = 10
HOME_X = 1024 >> 1
HOME_Y = 768 >> 1

KEYS = {"UP", "DOWN", "LEFT", "RIGHT", "W", "S", "A", "D", "SPACE", "PGUP", "PGDN", "F2", "ESC"}


def read_world(path):
    finish = None
    triangles = []
    with open(path) as dump:
        for line in dump:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "finish":
                finish = int(fields[1])
            elif fields[0] == "triangle":
                texture = int(fields[2])
                numbers = [f32(float(x)) for x in fields[3:]]
                corners = [numbers[i * 5:i * 5 + 3] for i in range(3)]
                triangles.append((corners, texture))
    if finish is None:
        raise SystemExit("motion_model: no 'finish' line in " + path)
    return triangles, finish


def read_script(path):
    frames = []
    with open(path) as script:
        for number, line in enumerate(script, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            count, keys, dx, dy = fields
            held = set() if keys == "-" else set(keys.split("+"))
            if not held <= KEYS:
                raise SystemExit("motion_model: %s:%d: bad keys" % (path, number))
            frames.append((int(count), held, int(dx), int(dy)))
    return frames


class Player:
    def __init__(self, triangles, finish):
        self.triangles = triangles
        self.finish_texture = finish
        self.x = self.y = self.z = 0.0
        self.heading = self.pitch = 0.0
        self.bob_angle = self.bob_offset = 0.0
        self.speed = 0
        self.vertical = 0
        self.on_ground = 0
        self.bounce = 0
        self.finished = 0

    def look(self, px, py):
        yaw_step = f32((HOME_X - px) / 1000)
        pitch_step = f32((HOME_Y - py) / 1000)
        candidate = self.pitch - pitch_step * 100
        if -40 < candidate < 40:
            self.pitch = f32(candidate)
        self.heading = f32(self.heading + yaw_step * 100)

    @staticmethod
    def meets(values, low, high):
        # The extent [min, max] touches the closed interval [low, high].
        return min(values) <= high and max(values) >= low

    def collide(self, held):
        if self.vertical < -1:
            self.vertical = -1
        self.bounce = 1
        self.on_ground = 0
        walking = bool(held & {"UP", "DOWN", "S", "W"})
        for corners, texture in self.triangles:
            if not self.meets([c[0] - self.x for c in corners], -MARGIN, MARGIN):
                continue
            if not self.meets([c[2] - self.z for c in corners], -MARGIN, MARGIN):
                continue
            heights = [c[1] - self.y for c in corners]
            if self.meets(heights, 0.0, BAND):
                self.bounce = -1
            if self.meets(heights, -BAND, BAND):
                self.on_ground = 1
                if max(heights) <= STEP_TOP and walking:
                    self.vertical = -20
                else:
                    self.vertical = -GRAVITY
                if texture == self.finish_texture:
                    self.finished = 1
        self.vertical = min(self.vertical + GRAVITY, FALL_LIMIT)

    def fall(self):
        self.y = f32(self.y - self.vertical / 10000)

    def step(self, held):
        """Returns 1 when the frame ends the run."""
        if "ESC" in held:
            return 1
        if "PGDN" in held:
            h = f32(self.heading * DEG)
            self.x = f32(self.x - math.sin(h) * 0.05 / TIME_SCALE)
        if held & {"UP", "W"} and self.vertical < 20:
            self.speed += 2
        if held & {"DOWN", "S"} and self.vertical < 20:
            self.speed -= 2
        turn = f32(25 / TIME_SCALE)
        if held & {"LEFT", "A"}:
            self.heading = f32(turn + self.heading)
        if held & {"RIGHT", "D"}:
            self.heading = f32(self.heading - turn)
        if "SPACE" in held and self.on_ground:
            self.vertical = -2000
            self.fall()
        if "PGUP" in held:
            self.pitch = f32(self.pitch - 1)
        if "PGDN" in held:
            self.pitch = f32(self.pitch + 1)
        if "F2" in held:
            self.y = f32(self.y + 5)
        self.speed *= self.bounce
        if self.bounce == 1:
            if self.speed > 0:
                self.speed -= 1
            elif self.speed < 0:
                self.speed += 1
        self.speed = max(-MAX_SPEED, min(MAX_SPEED, self.speed))
        if self.speed == 0:
            return 0
        h = f32(self.heading * DEG)
        s = self.speed * 0.08
        self.x = f32(self.x - math.sin(h) * s / TIME_SCALE)
        self.z = f32(self.z - math.cos(h) * s / TIME_SCALE)
        if self.speed > 0:
            self.bob_angle = f32(self.bob_angle + 0.5) if self.bob_angle < 359 else 0.0
        else:
            self.bob_angle = f32(self.bob_angle - 0.5) if self.bob_angle > 1 else 359.0
        self.bob_offset = f32(math.sin(f32(self.bob_angle * DEG)) / 20)
        return 0

    def row(self, frame):
        floats = (self.x, self.y, self.z, self.heading, self.pitch)
        tail = (self.bob_angle, self.bob_offset)
        return ",".join([str(frame)] + ["%.9g" % v for v in floats] +
                        ["%d" % self.speed, "%d" % self.vertical] +
                        ["%.9g" % v for v in tail] +
                        ["%d" % self.on_ground, "%d" % self.bounce, "%d" % self.finished])


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    triangles, finish = read_world(sys.argv[1])
    player = Player(triangles, finish)
    out = ["frame,posX,posY,posZ,heading,pitch,speed,verticalSpeed,bobAngle,bobOffset,"
           "onGround,bounce,finished"]
    frame = 0
    for count, held, dx, dy in read_script(sys.argv[2]):
        for _ in range(count):
            player.look(HOME_X + dx, HOME_Y + dy)
            player.collide(held)
            player.fall()
            ended = player.step(held)
            frame += 1
            out.append(player.row(frame))
            if ended or player.finished:
                print("\n".join(out))
                return
    print("\n".join(out))


if __name__ == "__main__":
    main()
