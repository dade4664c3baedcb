#!/usr/bin/env python3
"""Writes every sprite of the game as an SVG file into content/art/.

One palette and one set of shape helpers draw everything, so the dessert look stays the same across
bricks, monsters and the interface, and a palette change is one edit. Output is deterministic: the
same script always writes the same bytes (no clocks, no unseeded randomness, stable ordering).

The SVGs are rasterised by SDL2_image (nanosvg), so only its subset is used: paths, basic shapes,
fills, strokes, opacity, linear and radial gradients, transforms and groups. No text, filters,
masks, clip paths, <use>, <style> or patterns.

Usage: artgen.py [--check] [OUTPUT_DIR]   (default: content/art of this repository)
  --check compares OUTPUT_DIR with a fresh run instead of writing, and exits 1 on any difference.
"""

import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ET

# ----------------------------------------------------------------------------------------------
# Palette: the dessert world. Everything below picks its colours from here.

INK = "#5a3626"  # chocolate outline on every shape
INK_SOFT = "#8a5a44"
WHITE = "#ffffff"
CREAM = "#fff4dc"
CREAM_DEEP = "#f6ddb0"
STRAWBERRY = "#f0707f"
STRAWBERRY_LIGHT = "#ffb0bd"
MINT = "#5fcfa4"
MINT_LIGHT = "#b4f0d8"
LEMON = "#ffd146"
LEMON_LIGHT = "#fff0a0"
CHOCOLATE = "#9a6445"
CHOCOLATE_DARK = "#6b4030"
BLUEBERRY = "#7b8ff0"
BLUEBERRY_LIGHT = "#bcc6ff"
ORANGE = "#ff9d45"
ORANGE_LIGHT = "#ffd0a0"
GRAPE = "#b07ae8"
GRAPE_LIGHT = "#dcc2ff"
CHERRY = "#e0405a"
GOLD = "#ffc230"
GOLD_DEEP = "#e89a10"
SKY = "#cdeefa"
GREY = "#b9b1ab"

OUTLINE = 3.0  # stroke width of the outline at a sprite's natural size, in its own units

# The six colours of the monster series, in `Monster` order within a series.
MONSTER_COLOURS = [
    ("Blue", BLUEBERRY, BLUEBERRY_LIGHT),
    ("Egg", "#fbeecb", WHITE),
    ("Lemon", LEMON, LEMON_LIGHT),
    ("Orange", ORANGE, ORANGE_LIGHT),
    ("Pink", STRAWBERRY_LIGHT, "#ffe0e6"),
    ("Choco", CHOCOLATE, "#c99a7a"),
]
MONSTER_SERIES = ["normal", "hip", "gang"]
MONSTER_POSES = ["Idle", "Throw", "Cheer"]


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    ra, ga, ba = hex_rgb(a)
    rb, gb, bb = hex_rgb(b)
    return rgb_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    return mix(c, "#3a2018", t)


def grey_of(c):
    r, g, b = hex_rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    y = 70 + y * 0.62  # flatter and a little darker, as a switched-off figure
    return rgb_hex(y, y, y)


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def pct(v):
    # nanosvg reads a bare "1" in a bounding-box gradient as one user unit, so fractions go out as percentages.
    return fmt(float(v) * 100) + "%"


# ----------------------------------------------------------------------------------------------
# The document: collects elements and gradients, maps every colour through its tone (grey versions).


class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw = vw if vw is not None else w
        self.vh = vh if vh is not None else h
        self.vx, self.vy = 0, 0
        self.defs = []
        self.body = []
        self.ngrad = 0
        self.gray = False

    def c(self, colour):
        if colour in (None, "none"):
            return "none"
        return grey_of(colour) if self.gray else colour

    def add(self, s):
        self.body.append(s)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Vertical by default; stops are (offset, colour[, opacity]), offsets and ends as fractions."""
        self.ngrad += 1
        gid = "g%d" % self.ngrad
        parts = ['<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">' % (gid, pct(x1), pct(y1), pct(x2), pct(y2))]
        for st in stops:
            op = "" if len(st) < 3 else ' stop-opacity="%s"' % fmt(st[2])
            parts.append('<stop offset="%s" stop-color="%s"%s/>' % (pct(st[0]), self.c(st[1]), op))
        parts.append("</linearGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        self.ngrad += 1
        gid = "g%d" % self.ngrad
        fxy = "" if fx is None else ' fx="%s" fy="%s"' % (pct(fx), pct(fy))
        parts = ['<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>' % (gid, pct(cx), pct(cy), pct(r), fxy)]
        for st in stops:
            op = "" if len(st) < 3 else ' stop-opacity="%s"' % fmt(st[2])
            parts.append('<stop offset="%s" stop-color="%s"%s/>' % (pct(st[0]), self.c(st[1]), op))
        parts.append("</radialGradient>")
        self.defs.append("".join(parts))
        return "url(#%s)" % gid

    def soft(self, base, top_light=0.45, bottom_dark=0.12):
        """The standard candy fill: lighter at the top, slightly deeper at the bottom."""
        return self.linear([(0, lighten(base, top_light)), (0.55, base), (1, darken(base, bottom_dark))])

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">' % (
            fmt(self.w), fmt(self.h), fmt(self.vx), fmt(self.vy), fmt(self.vw), fmt(self.vh))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


def attrs(d, fill=None, stroke=None, sw=None, extra=""):
    out = []
    out.append('fill="%s"' % (d.c(fill) if fill and not fill.startswith("url(") else (fill or "none")))
    if stroke:
        out.append('stroke="%s"' % d.c(stroke))
        out.append('stroke-width="%s"' % fmt(sw if sw is not None else OUTLINE))
        out.append('stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        out.append(extra)
    return " ".join(out)


def op(o):
    return "" if o is None or o >= 1 else 'opacity="%s"' % fmt(o)


def rect(d, x, y, w, h, r=0, fill=None, stroke=None, sw=None, o=None, tf=""):
    t = ' transform="%s"' % tf if tf else ""
    d.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), attrs(d, fill, stroke, sw, op(o)), t))


def circle(d, cx, cy, r, fill=None, stroke=None, sw=None, o=None):
    d.add('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), attrs(d, fill, stroke, sw, op(o))))


def ellipse(d, cx, cy, rx, ry, fill=None, stroke=None, sw=None, o=None, tf=""):
    t = ' transform="%s"' % tf if tf else ""
    d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), attrs(d, fill, stroke, sw, op(o)), t))


def path(d, p, fill=None, stroke=None, sw=None, o=None, tf=""):
    t = ' transform="%s"' % tf if tf else ""
    d.add('<path d="%s" %s%s/>' % (p, attrs(d, fill, stroke, sw, op(o)), t))


def poly(d, pts, fill=None, stroke=None, sw=None, o=None, closed=True):
    tag = "polygon" if closed else "polyline"
    s = " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)
    d.add('<%s points="%s" %s/>' % (tag, s, attrs(d, fill if closed else (fill or None), stroke, sw, op(o))))


def halo_circle(d, cx, cy, r0, r1, colour, peak, steps=8):
    """A soft ring fading out on both sides between radii r0 and r1 (peak opacity in the middle)."""
    for i in range(steps):
        t = (i + 0.5) / steps
        o = peak * (1 - abs(2 * t - 1)) * 2 / steps * 1.6
        circle(d, cx, cy, r0 + (r1 - r0) * t, None, colour, (r1 - r0) / steps + 0.6, o=min(1, o))


def glow_disc(d, cx, cy, r, colour, peak=0.9, steps=7):
    """A disc that fades to nothing at its edge: stacked translucent discs."""
    for i in range(steps):
        circle(d, cx, cy, r * (1 - i / steps), colour, o=peak / steps * 1.4)


def group(d, tf):
    d.add('<g transform="%s">' % tf)


def end(d):
    d.add("</g>")


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(pts, r):
    """A closed polygon with every corner rounded by radius r (quadratic corners)."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        k = min(r, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * k, p1[1] + v1[1] / l1 * k)
        b = (p1[0] + v2[0] / l2 * k, p1[1] + v2[1] / l2 * k)
        out.append(("M" if i == 0 else "L") + "%s %s" % (fmt(a[0]), fmt(a[1])))
        out.append("Q%s %s %s %s" % (fmt(float(p1[0])), fmt(float(p1[1])), fmt(b[0]), fmt(b[1])))
    return " ".join(out) + " Z"


def star(d, cx, cy, ro, fill=GOLD, stroke=INK, sw=None, ri=None, round_=None):
    pts = star_pts(cx, cy, ro, ri if ri else ro * 0.5)
    path(d, rounded_poly_path(pts, round_ if round_ else ro * 0.14), fill, stroke, sw)


def shine(d, cx, cy, rx, ry, o=0.75, rot=-25):
    ellipse(d, cx, cy, rx, ry, WHITE, o=o, tf="rotate(%s %s %s)" % (rot, fmt(cx), fmt(cy)))


def sparkle(d, cx, cy, r, fill=WHITE, o=1.0):
    p = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx), fmt(cy - r), fmt(cx + r * 0.18), fmt(cy - r * 0.18), fmt(cx + r), fmt(cy),
        fmt(cx + r * 0.18), fmt(cy + r * 0.18), fmt(cx), fmt(cy + r),
        fmt(cx - r * 0.18), fmt(cy + r * 0.18), fmt(cx - r), fmt(cy),
        fmt(cx - r * 0.18), fmt(cy - r * 0.18), fmt(cx), fmt(cy - r))
    path(d, p, fill, o=o)


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        fmt(v) for v in (
            cx, cy + s * 0.9,
            cx - s * 0.2, cy + s * 0.7, cx - s, cy + s * 0.25, cx - s, cy - s * 0.25,
            cx - s, cy - s * 0.8, cx - s * 0.25, cy - s * 0.95, cx, cy - s * 0.45,
            cx + s * 0.25, cy - s * 0.95, cx + s, cy - s * 0.8, cx + s, cy - s * 0.25,
            cx + s, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.9)))


def sprinkles(d, cx, cy, rx, ry, n, seed, size=1.0, colours=None):
    rng = random.Random(seed)
    colours = colours or [STRAWBERRY, MINT, LEMON, BLUEBERRY, WHITE, ORANGE]
    for i in range(n):
        a = rng.uniform(0, 2 * math.pi)
        rr = math.sqrt(rng.uniform(0.05, 1))
        x, y = cx + math.cos(a) * rx * rr, cy + math.sin(a) * ry * rr
        rot = rng.uniform(0, 180)
        rect(d, x - 3 * size, y - 1.1 * size, 6 * size, 2.2 * size, 1.1 * size, colours[i % len(colours)],
             tf="rotate(%s %s %s)" % (fmt(rot), fmt(x), fmt(y)))


# ----------------------------------------------------------------------------------------------
# Digits drawn as rounded strokes (pin-ball counters): no text in the art.

DIGIT_STROKES = {
    "0": "M0 0 L2 0 L2 4 L0 4 Z",
    "1": "M0.6 0.7 L1.3 0 L1.3 4",
    "2": "M0 0.5 Q0 0 1 0 Q2 0 2 1 Q2 1.8 0 4 L2 4",
    "3": "M0 0 L2 0 L1 1.7 Q2 1.8 2 2.9 Q2 4 1 4 Q0 4 0 3.5",
    "4": "M1.6 4 L1.6 0 L0 2.8 L2.2 2.8",
    "5": "M2 0 L0.2 0 L0 1.8 Q2 1.4 2 2.9 Q2 4 1 4 Q0 4 0 3.5",
    "6": "M1.8 0 Q0 0.6 0 2.9 Q0 4 1 4 Q2 4 2 3 Q2 2 1 2 Q0 2 0 2.9",
    "7": "M0 0 L2 0 L0.8 4",
    "8": "M1 0 Q0 0 0 1 Q0 1.9 1 1.9 Q2 1.9 2 1 Q2 0 1 0 M1 1.9 Q0 1.9 0 3 Q0 4 1 4 Q2 4 2 3 Q2 1.9 1 1.9",
    "9": "M0.2 4 Q2 3.4 2 1.1 Q2 0 1 0 Q0 0 0 1 Q0 2 1 2 Q2 2 2 1.1",
}


def digit(d, ch, x, y, scale, colour=WHITE, outline=INK):
    tf = "translate(%s %s) scale(%s)" % (fmt(x), fmt(y), fmt(scale))
    sw_out = 1.25
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" transform="%s"/>'
          % (DIGIT_STROKES[ch], d.c(outline), fmt(sw_out), tf))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" transform="%s"/>'
          % (DIGIT_STROKES[ch], d.c(colour), fmt(0.6), tf))


# ----------------------------------------------------------------------------------------------
# Faces: one set of eyes and mouths for monsters, bosses and balls.


def eye(d, x, y, r, look=0.0):
    ellipse(d, x, y, r * 0.8, r, INK)
    circle(d, x - r * 0.28 + look, y - r * 0.38, r * 0.34, WHITE)
    circle(d, x + r * 0.25 + look, y + r * 0.35, r * 0.14, WHITE, o=0.8)


def happy_eye(d, x, y, r, sw):
    path(d, "M%s %s Q%s %s %s %s" % (fmt(x - r), fmt(y + r * 0.35), fmt(x), fmt(y - r * 1.1), fmt(x + r), fmt(y + r * 0.35)),
         None, INK, sw)


def squeeze_eye(d, x, y, r, sw, left):
    s = 1 if left else -1
    path(d, "M%s %s L%s %s L%s %s" % (fmt(x - r * s), fmt(y - r * 0.8), fmt(x + r * 0.8 * s), fmt(y),
                                       fmt(x - r * s), fmt(y + r * 0.8)), None, INK, sw)


def cheeks(d, x1, x2, y, r, o=0.55):
    ellipse(d, x1, y, r, r * 0.62, STRAWBERRY, o=o)
    ellipse(d, x2, y, r, r * 0.62, STRAWBERRY, o=o)


def face(d, cx, cy, s, mood, variant=0):
    """A friendly face centred at (cx, cy); s is the eye spacing. Moods: idle, throw, cheer, angry, hurt.
    `variant` picks one of a few mouths and eyes for the angry and hurt moods, so bosses differ."""
    sw = max(1.6, s * 0.13)
    er = s * 0.26
    lx, rx = cx - s * 0.5, cx + s * 0.5
    if mood == "idle":
        eye(d, lx, cy, er)
        eye(d, rx, cy, er)
        path(d, "M%s %s Q%s %s %s %s" % (fmt(cx - s * 0.2), fmt(cy + s * 0.42), fmt(cx), fmt(cy + s * 0.62),
                                         fmt(cx + s * 0.2), fmt(cy + s * 0.42)), None, INK, sw)
    elif mood == "throw":
        eye(d, lx, cy, er, look=er * 0.15)
        happy_eye(d, rx, cy + er * 0.1, er * 0.9, sw)  # a wink while taking aim
        ellipse(d, cx, cy + s * 0.5, s * 0.14, s * 0.12, CHOCOLATE_DARK, INK, sw * 0.7)
    elif mood == "cheer":
        happy_eye(d, lx, cy, er, sw)
        happy_eye(d, rx, cy, er, sw)
        path(d, "M%s %s Q%s %s %s %s Z" % (fmt(cx - s * 0.3), fmt(cy + s * 0.36), fmt(cx), fmt(cy + s * 0.95),
                                           fmt(cx + s * 0.3), fmt(cy + s * 0.36)), CHERRY, INK, sw * 0.8)
        ellipse(d, cx, cy + s * 0.62, s * 0.12, s * 0.07, STRAWBERRY_LIGHT)
    elif mood == "angry":
        eye(d, lx, cy, er * 1.1)
        eye(d, rx, cy, er * 1.1)
        path(d, "M%s %s L%s %s M%s %s L%s %s" % (
            fmt(lx - er * 1.2), fmt(cy - er * 1.9), fmt(lx + er * 1.1), fmt(cy - er * 1.1),
            fmt(rx + er * 1.2), fmt(cy - er * 1.9), fmt(rx - er * 1.1), fmt(cy - er * 1.1)), None, INK, sw * 1.2)
        v = variant % 3
        if v == 0:  # a cheeky grin with two little fangs
            path(d, "M%s %s Q%s %s %s %s Z" % (fmt(cx - s * 0.36), fmt(cy + s * 0.42), fmt(cx), fmt(cy + s * 0.82),
                                               fmt(cx + s * 0.36), fmt(cy + s * 0.42)), CHOCOLATE_DARK, INK, sw * 0.8)
            poly(d, [(cx - s * 0.25, cy + s * 0.44), (cx - s * 0.16, cy + s * 0.6), (cx - s * 0.08, cy + s * 0.45)], WHITE)
            poly(d, [(cx + s * 0.25, cy + s * 0.44), (cx + s * 0.16, cy + s * 0.6), (cx + s * 0.08, cy + s * 0.45)], WHITE)
        elif v == 1:  # a wide toothy grin
            rect(d, cx - s * 0.38, cy + s * 0.4, s * 0.76, s * 0.3, s * 0.15, WHITE, INK, sw * 0.8)
            pts = [(cx - s * 0.34 + i * s * 0.085, cy + s * (0.55 + (0.07 if i % 2 else -0.07))) for i in range(9)]
            poly(d, pts, None, INK, sw * 0.6, closed=False)
        else:  # a roar with a strawberry tongue
            ellipse(d, cx, cy + s * 0.6, s * 0.26, s * 0.22, CHOCOLATE_DARK, INK, sw * 0.8)
            ellipse(d, cx, cy + s * 0.7, s * 0.14, s * 0.09, STRAWBERRY)
            poly(d, [(cx - s * 0.16, cy + s * 0.42), (cx - s * 0.1, cy + s * 0.54), (cx - s * 0.04, cy + s * 0.4)], WHITE)
    elif mood == "hurt" and variant % 2 == 1:
        # dizzy swirls and a small round "oof"
        for x, turn in ((lx, 1), (rx, -1)):
            pts = []
            for i in range(41):
                t = i / 40.0
                a = turn * t * 2.25 * 2 * math.pi
                pts.append((x + er * 1.15 * t * math.cos(a), cy + er * 1.15 * t * math.sin(a)))
            poly(d, pts, None, INK, sw * 0.5, closed=False)
        ellipse(d, cx, cy + s * 0.58, s * 0.12, s * 0.14, CHOCOLATE_DARK, INK, sw * 0.7)
        for k in range(3):
            a = math.radians(-90 + (k - 1) * 50)
            star(d, cx + s * 0.9 * math.cos(a), cy - s * 0.75 + s * 0.35 * math.sin(a) + s * 0.3, s * 0.13, LEMON, INK, sw * 0.22)
    elif mood == "hurt":
        squeeze_eye(d, lx, cy, er, sw * 1.1, True)
        squeeze_eye(d, rx, cy, er, sw * 1.1, False)
        pts = []
        for i in range(7):
            pts.append((cx - s * 0.3 + i * s * 0.1, cy + s * 0.55 + (s * 0.06 if i % 2 else -s * 0.06)))
        poly(d, pts, None, INK, sw, closed=False)
        # a sweat drop
        path(d, "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(rx + er * 2.0), fmt(cy - er * 2.2), fmt(rx + er * 2.9), fmt(cy - er * 0.6), fmt(rx + er * 2.0), fmt(cy - er * 0.4),
            fmt(rx + er * 1.1), fmt(cy - er * 0.6), fmt(rx + er * 2.0), fmt(cy - er * 2.2)), SKY, INK, sw * 0.6)
    cheeks(d, lx - er * 0.5, rx + er * 0.5, cy + er * 1.6, er * 0.9)


# ----------------------------------------------------------------------------------------------
# Output registry: every sprite goes through here, so the README and the slices stay complete.

SPRITES = {}  # name -> (svg text, description)
SLICES = {}  # name -> [left, bottom, right, top]


# What nanosvg does not draw, or what the game's rasteriser must never meet.
FORBIDDEN = ("<text", "<tspan", "<filter", "<mask", "<clipPath", "clip-path", "<use", "<symbol", "<style", "class=",
             "<pattern", "<image", "href=")


def emit(name, d, desc, slices=None):
    if name in SPRITES:
        raise SystemExit("sprite drawn twice: " + name)
    text = d.text()
    for bad in FORBIDDEN:
        if bad in text:
            raise SystemExit("%s uses %s, which the rasteriser does not support" % (name, bad))
    try:
        ET.fromstring(text)
    except ET.ParseError as e:
        raise SystemExit("%s is not well-formed: %s" % (name, e))
    ids = re.findall(r'id="([^"]+)"', text)
    missing = set(re.findall(r"url\(#([^)]+)\)", text)) - set(ids)
    if missing or len(ids) != len(set(ids)):
        raise SystemExit("%s: gradient ids missing %s or repeated" % (name, sorted(missing)))
    SPRITES[name] = (text, desc)
    if slices:
        SLICES[name] = list(slices)


# ----------------------------------------------------------------------------------------------
# Bricks. Bodies and outlines are drawn light so the game's colour table tints them (a multiply),
# with the chocolate edge kept dark under any tint.

CELL = 74


def brick_body(name, desc):
    d = Svg(CELL, CELL)
    rect(d, 2, 2, 70, 70, 16, d.linear([(0, WHITE), (0.6, "#f4f4f4"), (1, "#d2d2d2")]))
    # a soft inner glaze: lighter crown, slightly deeper foot, one glint
    rect(d, 9, 8, 56, 22, 10, WHITE, o=0.55)
    shine(d, 17, 15, 6, 3.2, 0.9)
    emit(name, d, desc, [20, 20, 20, 20])


def brick_outline(name, desc):
    d = Svg(CELL, CELL)
    # ring: a white band the table colour tints, inside a dark chocolate rim that stays dark
    d.add('<path fill-rule="evenodd" d="M18 1.5 H56 A16.5 16.5 0 0 1 72.5 18 V56 A16.5 16.5 0 0 1 56 72.5 H18 '
          'A16.5 16.5 0 0 1 1.5 56 V18 A16.5 16.5 0 0 1 18 1.5 Z M19 8 A11 11 0 0 0 8 19 V55 A11 11 0 0 0 19 66 '
          'H55 A11 11 0 0 0 66 55 V19 A11 11 0 0 0 55 8 Z" fill="%s"/>' % d.c("#f0f0f0"))
    rect(d, 2.5, 2.5, 69, 69, 15.5, None, INK, 3)
    rect(d, 8, 8, 58, 58, 11, None, INK, 1.2, o=0.35)
    emit(name, d, desc, [22, 22, 22, 22])


TRI = [(4, 4), (70, 70), (4, 70)]  # right angle at the bottom-left; the game rotates it per orientation


def tri_body(name, desc):
    d = Svg(CELL, CELL)
    path(d, rounded_poly_path(TRI, 12), d.linear([(0, WHITE), (0.6, "#f4f4f4"), (1, "#d2d2d2")]))
    shine(d, 14, 40, 3.2, 7, 0.85, rot=0)
    emit(name, d, desc)


def tri_outline(name, desc):
    d = Svg(CELL, CELL)
    inner = [(10, 20), (54, 64), (10, 64)]
    d.add('<path fill-rule="evenodd" d="%s %s" fill="%s"/>' % (
        rounded_poly_path(TRI, 12), rounded_poly_path(inner, 7), d.c("#f0f0f0")))
    path(d, rounded_poly_path(TRI, 12), None, INK, 3)
    path(d, rounded_poly_path(inner, 7), None, INK, 1.2, o=0.35)
    emit(name, d, desc)


def bouncer(name, desc, outline_only=False):
    """Rotating, unbreakable candy-star bouncer."""
    d = Svg(CELL, CELL)
    pts = star_pts(37, 37, 33, 17, n=4, rot=-90)
    if outline_only:
        path(d, rounded_poly_path(pts, 5), None, WHITE, 4)
        emit(name, d, desc)
        return
    path(d, rounded_poly_path(pts, 5), d.radial([(0, WHITE), (0.5, MINT_LIGHT), (1, MINT)]), INK, OUTLINE)
    circle(d, 37, 37, 10, d.soft(STRAWBERRY), INK, 2.5)
    shine(d, 34, 33, 3.5, 2, 0.9)
    for k in range(4):
        a = math.radians(-90 + 90 * k)
        circle(d, 37 + 20 * math.cos(a), 37 + 20 * math.sin(a), 2.2, WHITE, o=0.9)
    emit(name, d, desc)


def growing_brick(name, desc):
    """Shown untinted: a cream brick with a sprouting mint leaf and an up arrow."""
    d = Svg(CELL, CELL)
    rect(d, 2.5, 2.5, 69, 69, 15.5, d.soft(MINT, 0.35), INK, 3)
    rect(d, 9, 8, 56, 20, 10, WHITE, o=0.45)
    # a small up arrow in the corner: the hit count in the middle must stay readable
    path(d, "M59 6 L69 18 H63.5 V27 H54.5 V18 H49 Z", d.soft(LEMON, 0.3), INK, 2.2)
    path(d, "M12 64 Q10 54 18 50 Q20 60 12 64 Z", d.soft(lighten(MINT, 0.3)), INK, 1.8)
    sparkle(d, 16, 18, 4.5)
    emit(name, d, desc, [20, 20, 20, 20])


def flash_sprite(name, desc):
    d = Svg(CELL, CELL)
    rect(d, 2, 2, 70, 70, 16, WHITE)
    emit(name, d, desc, [20, 20, 20, 20])


def bomb_brick(name, desc, kind):
    """Strawberry-jam bomb bricks: a dark candy bomb with the blast pattern in lemon arrows."""
    d = Svg(CELL, CELL)
    rect(d, 2.5, 2.5, 69, 69, 15.5, d.soft(STRAWBERRY, 0.3), INK, 3)
    rect(d, 9, 8, 56, 18, 9, WHITE, o=0.35)
    ar = LEMON

    def arrow(angle):
        # diagonals reach into the corners, which lie further from the centre
        tip = 60 if angle % 90 == 0 else 66
        p = "M37 37 L%d 37 M%d 31 L%d 37 L%d 43" % (tip - 2, tip - 8, tip, tip - 8)
        group(d, "rotate(%s 37 37)" % angle)
        path(d, p, None, INK, 7.5)
        path(d, p, None, ar, 3.8)
        end(d)

    if kind == "Hor":
        arrow(0), arrow(180)
    elif kind == "Ver":
        arrow(90), arrow(270)
    elif kind == "Cross":
        for a in (0, 90, 180, 270):
            arrow(a)
    elif kind == "XCross":
        for a in (45, 135, 225, 315):
            arrow(a)
    elif kind == "3x3":
        for i in range(3):
            for j in range(3):
                if i == 1 and j == 1:
                    continue
                rect(d, 14 + i * 17, 14 + j * 17, 12, 12, 4, ar, INK, 2.2)
    # the bomb in the middle: a chocolate truffle with a lit fuse
    # big enough to sit under the white hit count
    circle(d, 37, 39, 15, d.radial([(0, "#8a6050"), (1, CHOCOLATE_DARK)], 0.4, 0.35, 0.7), INK, 2.6)
    path(d, "M46 28 Q50 21 56 22", None, INK, 2.2)
    sparkle(d, 57, 21, 5.5, LEMON)
    shine(d, 31, 32, 3.4, 2, 0.7)
    emit(name, d, desc)


def dynamite(name, desc):
    """2 x 2 dynamite: a bundle of three candy sticks with a fuse."""
    d = Svg(CELL * 2, CELL * 2)
    rect(d, 3, 3, 142, 142, 24, d.soft(CREAM_DEEP, 0.3), INK, 3.5)
    rect(d, 12, 11, 124, 30, 14, WHITE, o=0.4)
    for i, x in enumerate((34, 60, 86)):
        rect(d, x, 44, 28, 78, 10, d.linear([(0, lighten(CHERRY, 0.2)), (0.5, STRAWBERRY), (1, CHERRY)], 0, 0, 1, 0), INK, 3)
        for yy in (58, 84, 108):
            rect(d, x + 2, yy - 3, 24, 6, 3, CREAM, o=0.9)
    rect(d, 28, 76, 92, 14, 6, d.soft(CHOCOLATE), INK, 3)
    path(d, "M74 44 Q76 28 92 26 Q104 24 108 16", None, INK, 4)
    path(d, "M74 44 Q76 28 92 26 Q104 24 108 16", None, CREAM_DEEP, 1.6)
    sparkle(d, 110, 15, 10, LEMON)
    sparkle(d, 110, 15, 4.5, WHITE)
    emit(name, d, desc, [36, 36, 36, 36])


def dynamite_glow(name, desc):
    d = Svg(CELL * 2, CELL * 2)
    for i in range(7):
        k = 2 + i * 3.2
        rect(d, k, k, 148 - 2 * k, 148 - 2 * k, max(8, 28 - i * 2), None, [ORANGE, LEMON][i % 2], 3.6, o=0.9 - i * 0.12)
    rect(d, 5, 5, 138, 138, 24, None, LEMON_LIGHT, 3, o=0.9)
    emit(name, d, desc, [40, 40, 40, 40])


def speaker_icon(name, desc):
    d = Svg(CELL, CELL)
    # kept to the top band of the cell so the centred hit count stays clear
    path(d, "M22 10 H28 L36 4 V24 L28 18 H22 Z", d.soft(CREAM, 0.2), INK, 2.4)
    for r, o in ((5.5, 1.0), (10, 0.85)):
        p = "M%s %s A%s %s 0 0 1 %s %s" % (fmt(40), fmt(14 - r), r, r, fmt(40), fmt(14 + r))
        path(d, p, None, INK, 5, o=o)
        path(d, p, None, LEMON, 2.2, o=o)
    for x in (12, 62):
        circle(d, x, 62, 3, LEMON, INK, 1.6)
    emit(name, d, desc)


def fixed_icon(name, desc):
    """Fixed block: a chocolate-bar plate with four bolts, drawn 94 x 94 so it overhangs the cell."""
    d = Svg(94, 94)
    rect(d, 4, 4, 86, 86, 20, d.soft(CHOCOLATE, 0.25), INK, 3.5)
    for i in range(2):
        for j in range(2):
            rect(d, 14 + i * 35, 14 + j * 35, 31, 31, 7, d.soft(lighten(CHOCOLATE, 0.15), 0.3), INK, 2)
            shine(d, 22 + i * 35, 21 + j * 35, 4, 2, 0.45)
    for (x, y) in ((10, 10), (84, 10), (10, 84), (84, 84)):
        circle(d, x, y, 5, d.soft(GREY, 0.5), INK, 2)
    emit(name, d, desc)


def draw_bricks():
    brick_body("Sprite_Brick_Bg", "Square brick body, 74 x 74, light so the colour table tints it; nine-sliced for big blocks.")
    brick_outline("Sprite_Brick_Line", "Outline of the square brick: tinted ring inside a fixed chocolate rim; nine-sliced.")
    tri_body("Sprite_Tri_Bg", "Triangle brick body, right angle bottom-left; the brick rotates it per orientation.")
    tri_outline("Sprite_Tri_Line", "Outline of the triangle brick.")
    bouncer("Sprite_TriBounce", "Rotating bouncer (unbreakable): mint candy star with a strawberry hub.")
    bouncer("Sprite_TriBounce_Line", "Outline of the rotating bouncer (white, tinted by the game).", outline_only=True)
    growing_brick("Sprite_Brick_Rrecovery", "Growing brick, shown untinted: mint brick with a lemon up arrow.")
    growing_brick("Sprite_Brick07", "Growing brick restored from a saved game (same look as Sprite_Brick_Rrecovery).")
    flash_sprite("Sprite_Brickbg", "Plain white rounded cell: the hit flash of big blocks; nine-sliced.")
    flash_sprite("Sprite_Brick_Flash", "Plain white rounded cell: the hit flash laid over any square brick; nine-sliced.")
    for suffix, kind, what in (("Hor", "Hor", "its row"), ("Ver", "Ver", "its column"),
                               ("XCross", "XCross", "both diagonals"), ("Cross", "Cross", "row and column"),
                               ("3x3", "3x3", "the 3 x 3 cells around it")):
        bomb_brick("Sprite_Bomb_" + suffix, "Bomb brick that blasts %s: truffle bomb with lemon arrows." % what, kind)
    dynamite("Sprite_Dynamite", "2 x 2 dynamite brick (148 x 148): three candy sticks and a lit fuse; nine-sliced.")
    dynamite_glow("Sprite_Dynamite_Glow", "Blinking glow laid over the dynamite brick; nine-sliced.")
    speaker_icon("Sprite_Speaker", "Speaker icon over a speaker brick (74 x 74).")
    fixed_icon("Sprite_FixBrick", "Fixed block icon, 94 x 94: bolted chocolate-bar plate.")


# ----------------------------------------------------------------------------------------------
# Field items: round candy tokens, 64 x 64, centred in a cell.

ITEM = 64


def token(d, fill, ring=WHITE):
    circle(d, 32, 32, 27, d.soft(fill, 0.35), INK, OUTLINE)
    circle(d, 32, 32, 21, None, ring, 2.2, o=0.55)


def laser_item(name, desc, angles, colour):
    d = Svg(ITEM, ITEM)
    token(d, colour)
    for a in angles:
        group(d, "rotate(%s 32 32)" % a)
        path(d, "M14 32 H50 M44 26 L51 32 L44 38 M20 26 L13 32 L20 38", None, INK, 7)
        path(d, "M14 32 H50 M44 26 L51 32 L44 38 M20 26 L13 32 L20 38", None, WHITE, 3.2)
        end(d)
    shine(d, 22, 17, 6, 3, 0.6)
    emit(name, d, desc)


def ball_plus_item(name, desc):
    d = Svg(ITEM, ITEM)
    circle(d, 32, 32, 27, None, WHITE, 6, o=0.9)
    circle(d, 32, 32, 27, None, INK, 2.2)
    circle(d, 32, 32, 14, d.soft(CREAM, 0.2), INK, OUTLINE)
    shine(d, 27, 27, 4, 2.2, 0.9)
    circle(d, 49, 15, 10, d.soft(MINT, 0.3), INK, 2.5)
    path(d, "M49 9.5 V20.5 M43.5 15 H54.5", None, WHITE, 3.2)
    emit(name, d, desc)


def bounce_item(name, desc):
    d = Svg(ITEM, ITEM)
    token(d, GRAPE)
    path(d, "M18 42 Q24 24 32 42 Q40 24 46 42", None, INK, 7)
    path(d, "M18 42 Q24 24 32 42 Q40 24 46 42", None, WHITE, 3.2)
    circle(d, 32, 19, 5, d.soft(LEMON), INK, 2)
    shine(d, 22, 17, 6, 3, 0.6)
    emit(name, d, desc)


def gem(name, desc, colour=STRAWBERRY):
    d = Svg(ITEM, ITEM)
    pts = [(18, 14), (46, 14), (56, 27), (32, 55), (8, 27)]
    path(d, rounded_poly_path(pts, 3), d.linear([(0, lighten(colour, 0.5)), (1, colour)]), INK, OUTLINE)
    poly(d, [(8, 27), (56, 27)], None, INK, 1.6, closed=False)
    poly(d, [(18, 14), (24, 27), (32, 55), (40, 27), (46, 14)], None, INK, 1.4, closed=False)
    poly(d, [(20, 17), (24, 25), (14, 25)], WHITE, o=0.7)
    sparkle(d, 48, 12, 6)
    emit(name, d, desc)


def coin(d, cx, cy, r, star_=False):
    circle(d, cx, cy, r, d.linear([(0, LEMON_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), INK, max(2, r * 0.11))
    circle(d, cx, cy, r * 0.72, None, GOLD_DEEP, max(1.4, r * 0.08))
    if star_:
        star(d, cx, cy + r * 0.04, r * 0.5, LEMON_LIGHT, GOLD_DEEP, max(1.2, r * 0.06))
    else:
        rect(d, cx - r * 0.13, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.13, LEMON_LIGHT, GOLD_DEEP, max(1, r * 0.05))
    shine(d, cx - r * 0.42, cy - r * 0.45, r * 0.22, r * 0.12, 0.85)


def coin_item(name, desc, star_):
    d = Svg(ITEM, ITEM)
    coin(d, 32, 32, 24, star_)
    sparkle(d, 52, 12, 6)
    emit(name, d, desc)


def hole(name, desc, dark):
    d = Svg(ITEM, ITEM)
    base = CHOCOLATE_DARK if dark else CREAM
    edge = CHOCOLATE if dark else STRAWBERRY_LIGHT
    circle(d, 32, 32, 28, d.radial([(0, darken(base, 0.5) if dark else WHITE), (0.7, base), (1, edge)]), INK, OUTLINE)
    for k in range(3):
        a0 = k * 120
        group(d, "rotate(%s 32 32)" % a0)
        path(d, "M32 32 Q44 20 32 9", None, lighten(edge, 0.4) if dark else edge, 3.2, o=0.85)
        end(d)
    circle(d, 32, 32, 5, darken(base, 0.6) if dark else WHITE, None)
    emit(name, d, desc)


def pin_balls():
    for n in range(10):
        d = Svg(ITEM, ITEM)
        circle(d, 32, 32, 27, d.soft(BLUEBERRY, 0.3), INK, OUTLINE)
        shine(d, 22, 18, 6, 3, 0.6)
        digit(d, str(n), 24.5, 17, 7.5)
        emit("Ball_%d" % n, d, "Pin-ball counter showing %d (drawn digit on a blueberry token)." % n)


def pink_shield(name, desc):
    """The pink monster's shield: a strawberry-jelly slab across three cells, its hit points a label."""
    d = Svg(CELL * 3, CELL)
    rect(d, 3, 8, 216, 62, 24, darken(STRAWBERRY, 0.3), INK, OUTLINE)
    rect(d, 3, 4, 216, 62, 24, d.soft(STRAWBERRY, 0.35), INK, OUTLINE)
    rect(d, 18, 10, 186, 12, 6, WHITE, o=0.5)
    for x in (30, 192):
        path(d, heart_path(x, 37, 12), d.soft(CHERRY, 0.3), INK, 2.4)
    emit(name, d, desc, [40, 24, 40, 24])


def draw_items():
    pink_shield("Sprite_PinkShield", "Pink monster's shield brick, 222 x 74 (3 cells): jelly slab with hearts; hp is a label; nine-sliced.")
    ball_plus_item("Sprite_Ball+1", "Item: one more ball (cream ball in a white ring with a mint plus).")
    laser_item("Sprite_Hor", "Item: horizontal laser (lemon token, double arrow).", [0], LEMON)
    laser_item("Sprite_Ver", "Item: vertical laser (lemon token, double arrow).", [90], LEMON)
    laser_item("Sprite_Cross", "Item: cross laser (orange token, four arrows).", [0, 90], ORANGE)
    laser_item("Sprite_XCross", "Item: diagonal-cross laser (orange token, diagonal arrows).", [45, 135], ORANGE)
    bounce_item("Sprite_Bounce", "Item: bounce (grape token with a spring line).")
    gem("Sprite_Gem", "Item: coin as a strawberry gem (generated rows).")
    coin_item("Sprite_Coin", "Item: gold coin (stage maps).", False)
    coin_item("Sprite_ShootingCoin", "Shooting-mode money item: gold coin with a star.", True)
    hole("Sprite_BlackHole", "Item: entry hole, chocolate swirl.", True)
    hole("Sprite_WhiteHole", "Item: exit hole, cream swirl.", False)
    pin_balls()


# ----------------------------------------------------------------------------------------------
# Ball skins: 25 looks, natural size 24 x 24 (drawn on a 48 grid).

BALL = 24


def ball_base(d, fill, light=None):
    circle(d, 24, 24, 21, d.radial([(0, light or lighten(fill, 0.55)), (0.6, fill), (1, darken(fill, 0.15))], 0.4, 0.35, 0.7),
           INK, 3.2)


def ball_shine(d):
    shine(d, 17, 15, 6, 3.4, 0.85)


def draw_balls():
    skins = []

    def solid(colour, extra=None, light=None):
        def f(d):
            ball_base(d, colour, light)
            if extra:
                extra(d)
            ball_shine(d)
        return f

    def seeds(d):
        for (x, y) in ((18, 26), (28, 22), (24, 33), (32, 31), (15, 33), (30, 13)):
            ellipse(d, x, y, 1.4, 2.1, LEMON_LIGHT)
        path(d, "M18 5 Q24 10 30 5 Q27 11 24 9 Q21 11 18 5 Z", MINT, INK, 1.6)

    def chips(d):
        for (x, y) in ((16, 28), (28, 20), (30, 33), (20, 37), (35, 25)):
            rect(d, x - 2.4, y - 2, 4.8, 4, 1.4, CHOCOLATE_DARK)

    def segments(colour):
        def f(d):
            circle(d, 24, 24, 14, None, WHITE, 1.8, o=0.9)
            for k in range(6):
                a = math.radians(k * 60)
                poly(d, [(24, 24), (24 + 14 * math.cos(a), 24 + 14 * math.sin(a))], None, WHITE, 1.6, closed=False)
        return f

    def crown(d):
        star(d, 24, 26, 8, BLUEBERRY_LIGHT, None, ri=4)

    def drizzle(d):
        path(d, "M8 20 Q14 26 19 19 Q24 27 29 19 Q34 26 40 19", None, "#c99a7a", 2.6)

    def sprinkle_ball(d):
        sprinkles(d, 24, 26, 13, 12, 8, 11, 0.8)

    def melon(d):
        circle(d, 24, 24, 21, None, MINT, 4)
        for (x, y) in ((18, 22), (28, 20), (24, 30), (31, 29), (16, 31)):
            ellipse(d, x, y, 1.3, 2, INK)

    def kiwi(d):
        circle(d, 24, 24, 13, "#c8ee90")
        circle(d, 24, 24, 5, CREAM)
        for k in range(10):
            a = math.radians(k * 36)
            ellipse(d, 24 + 9 * math.cos(a), 24 + 9 * math.sin(a), 1.1, 1.1, INK)

    def cookie(d):
        for (x, y) in ((17, 20), (29, 17), (30, 30), (19, 32), (24, 25)):
            circle(d, x, y, 2.6, CHOCOLATE_DARK)

    def macaron(d):
        rect(d, 3, 20, 42, 8, 4, CREAM, INK, 1.6)

    def swirl(d):
        for k in range(4):
            group(d, "rotate(%s 24 24)" % (k * 90))
            path(d, "M24 24 Q36 18 30 6", None, STRAWBERRY, 3.6)
            end(d)

    def stripes(d):
        # chords of the ball, so nothing reaches past its rim
        r, ang = 19.0, math.radians(60)
        ux, uy = math.cos(ang), -math.sin(ang)
        nx, ny = -uy, ux
        for off in (-10, 0, 10):
            half = math.sqrt(r * r - off * off)
            x0, y0 = 24 + nx * off - ux * half, 24 + ny * off - uy * half
            x1, y1 = 24 + nx * off + ux * half, 24 + ny * off + uy * half
            path(d, "M%s %s L%s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), None, STRAWBERRY, 4.5, o=0.95)

    def dots(d):
        for (x, y, c) in ((16, 20, LEMON), (30, 16, WHITE), (31, 31, MINT), (18, 33, BLUEBERRY_LIGHT), (24, 25, STRAWBERRY)):
            circle(d, x, y, 3.4, c, INK, 1.1)

    def jelly(d):
        circle(d, 24, 24, 14, WHITE, o=0.25)
        circle(d, 29, 30, 4, WHITE, o=0.35)

    def star_candy(d):
        star(d, 24, 25, 11, LEMON_LIGHT, INK, 1.6)

    def glitter(d):
        for (x, y, r) in ((16, 28, 4), (31, 19, 3), (29, 33, 3.5)):
            sparkle(d, x, y, r)
        circle(d, 24, 24, 17, None, LEMON_LIGHT, 1.6, o=0.8)

    def rainbow(d):
        for i, c in enumerate((STRAWBERRY, ORANGE, LEMON, MINT, BLUEBERRY, GRAPE)):
            path(d, "M%s 36 A%s %s 0 0 1 %s 36" % (fmt(6 + i * 2.6), fmt(18 - i * 2.6), fmt(18 - i * 2.6), fmt(42 - i * 2.6)),
                 None, c, 2.8)

    def galaxy(d):
        for (x, y, r) in ((16, 20, 2.6), (30, 15, 1.8), (31, 30, 3), (19, 33, 1.6), (25, 24, 1.2)):
            sparkle(d, x, y, r * 1.5)

    def snow(d):
        for k in range(3):
            group(d, "rotate(%s 24 24)" % (k * 60))
            path(d, "M24 12 V36", None, BLUEBERRY_LIGHT, 2)
            end(d)

    def cherry(d):
        path(d, "M24 5 Q28 0 34 2", None, MINT, 2.4)
        ellipse(d, 29, 3, 4, 2, MINT, INK, 1)

    def bubble(d):
        circle(d, 24, 24, 15, None, WHITE, 1.6, o=0.6)
        circle(d, 31, 31, 3, WHITE, o=0.5)

    def heart(d):
        path(d, heart_path(24, 25, 10), STRAWBERRY_LIGHT, INK, 1.6)

    skins = [
        ("Cream", solid(CREAM, light=WHITE)),
        ("Strawberry", solid(STRAWBERRY, seeds)),
        ("Mint chip", solid(MINT, chips)),
        ("Lemon slice", solid(LEMON, segments(LEMON))),
        ("Blueberry", solid(BLUEBERRY, crown)),
        ("Orange slice", solid(ORANGE, segments(ORANGE))),
        ("Grape", solid(GRAPE)),
        ("Choco drizzle", solid(CHOCOLATE, drizzle)),
        ("Sprinkle", solid(STRAWBERRY_LIGHT, sprinkle_ball)),
        ("Watermelon", solid(STRAWBERRY, melon)),
        ("Kiwi", solid("#9ab85a", kiwi)),
        ("Cookie", solid("#e0b070", cookie)),
        ("Macaron", solid(BLUEBERRY_LIGHT, macaron)),
        ("Lollipop swirl", solid(WHITE, swirl, light=WHITE)),
        ("Candy stripe", solid(WHITE, stripes, light=WHITE)),
        ("Gumball", solid(MINT_LIGHT, dots)),
        ("Jelly", solid("#ff9fd0", jelly)),
        ("Star candy", solid(ORANGE, star_candy)),
        ("Golden", solid(GOLD, glitter, light=LEMON_LIGHT)),
        ("Rainbow", solid(CREAM, rainbow, light=WHITE)),
        ("Galaxy", solid("#5a5ab0", galaxy)),
        ("Snowball", solid("#eef6ff", snow, light=WHITE)),
        ("Cherry", solid(CHERRY, cherry)),
        ("Bubblegum", solid("#ff9fc4", bubble)),
        ("Heart candy", solid("#ffd6e0", heart)),
    ]
    for i, (what, draw) in enumerate(skins):
        d = Svg(BALL, BALL, 48, 48)
        draw(d)
        emit("Ball_Skin_%02d" % i, d, "Ball skin %d: %s." % (i, what.lower()))


# ----------------------------------------------------------------------------------------------
# Monsters: 18 characters, three series of six colours, each idle, throwing and cheering.
# normal = jelly pudding, hip = cupcake with headphones, gang = ice-cream scoop with sunglasses.


def arm(d, x, y, angle, colour, length=22, width=12):
    group(d, "rotate(%s %s %s)" % (fmt(angle), fmt(x), fmt(y)))
    rect(d, x - width / 2, y - width / 2, width, length, width / 2, d.soft(colour, 0.3), INK, OUTLINE)
    end(d)


def topping(d, flavour, x, y):
    """The little mark on each monster's head that says which of the six flavours it is."""
    if flavour == "Blue":  # a blueberry with its crown
        circle(d, x, y, 7, d.soft(darken(BLUEBERRY, 0.15), 0.35), INK, 2.2)
        star(d, x, y - 4.5, 3.2, CHOCOLATE_DARK, None, ri=1.5)
        shine(d, x - 3, y - 1, 2, 1.2, 0.8)
    elif flavour == "Egg":  # a swirl of whipped cream
        for (dy, rx) in ((2, 9), (-3, 6.5), (-7.5, 3.8)):
            ellipse(d, x, y + dy, rx, 3.6, d.soft(WHITE, 0.0, 0.1), INK, 2)
    elif flavour in ("Lemon", "Orange"):  # a citrus slice standing up
        base = LEMON if flavour == "Lemon" else ORANGE
        path(d, "M%s %s A9 9 0 0 1 %s %s Z" % (fmt(x - 9), fmt(y + 3), fmt(x + 9), fmt(y + 3)), d.soft(base, 0.3), INK, 2.2)
        path(d, "M%s %s A6 6 0 0 1 %s %s" % (fmt(x - 6), fmt(y + 3), fmt(x + 6), fmt(y + 3)), None, WHITE, 1.4, o=0.9)
        for a in (-50, 0, 50):
            t = math.radians(a - 90)
            poly(d, [(x, y + 3), (x + 6 * math.cos(t), y + 3 + 6 * math.sin(t))], None, WHITE, 1.2, closed=False)
    elif flavour == "Pink":  # a strawberry
        path(d, heart_path(x, y + 1, 7.5), d.soft(CHERRY, 0.3), INK, 2.2, tf="rotate(180 %s %s)" % (fmt(x), fmt(y + 1)))
        ellipse(d, x, y - 6, 5, 2.4, MINT, INK, 1.6)
        for (dx, dy) in ((-2.5, 0), (2.5, 1), (0, 4)):
            ellipse(d, x + dx, y + dy + 1, 0.8, 1.2, LEMON_LIGHT)
    else:  # Choco: a wafer stick and a chip
        rect(d, x - 2.5, y - 12, 5, 18, 2.5, d.soft("#e8b060", 0.2), INK, 1.8, tf="rotate(20 %s %s)" % (fmt(x), fmt(y)))
        path(d, "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (fmt(x - 7), fmt(y + 5), fmt(x - 2), fmt(y - 6), fmt(x + 1), fmt(y - 6),
                                                      fmt(x + 4), fmt(y - 6), fmt(x + 7), fmt(y + 5)), d.soft(CHOCOLATE_DARK, 0.2), INK, 2)


def monster(series, colour, light, pose):
    flavour = next(name for name, c, _ in MONSTER_COLOURS if c == colour)
    d = Svg(128, 128)
    ellipse(d, 64, 119, 38, 6, INK, o=0.18)
    held = pose == "Throw"
    # shoulders sit on the body's edge; lowered arms go behind the body, raised ones in front of it
    sy = {"normal": 84, "hip": 80, "gang": 74}[series]
    sx = {"normal": 30, "hip": 28, "gang": 24}[series]
    down_l, down_r, up_l, up_r = (sx, sy, 35), (128 - sx, sy, -35), (sx + 2, sy - 6, 150), (126 - sx, sy - 6, -150)
    if pose == "Idle" and series == "normal":
        # the pudding's wide foot would hide lowered arms, so they rest in front of it
        behind, front = [], [(sx + 4, sy - 4, 28), (124 - sx, sy - 4, -28)]
    elif pose == "Idle":
        behind, front = [down_l, down_r], []
    elif pose == "Throw":
        behind, front = [down_l], [(126 - sx, sy - 6, -168)]
    else:
        behind, front = [], [up_l, up_r]
    for (x, y, a) in behind:
        arm(d, x, y, a, colour, length=24)
    face_y = 76
    if series == "normal":
        # jelly pudding: a wobbly dome on a saucer, with a cream drip on top
        ellipse(d, 64, 113, 44, 8, d.soft(CREAM, 0.1), INK, OUTLINE)
        path(d, "M24 108 C20 80 30 44 64 42 C98 44 108 80 104 108 Q84 114 64 112 Q44 114 24 108 Z", d.soft(colour, 0.45), INK, OUTLINE)
        path(d, "M36 56 C44 42 84 42 92 56 C94 62 88 64 86 60 C84 68 76 68 76 60 C72 66 62 66 62 58 C58 66 48 66 48 58 "
                "C44 64 36 62 36 56 Z", d.soft(CREAM, 0.2), INK, 2.4)
        topping(d, flavour, 64, 37)
        shine(d, 38, 76, 4, 9, 0.5, rot=10)
    elif series == "hip":
        # cupcake: striped wrapper, frosting body in the monster's colour, headphones
        path(d, "M30 84 H98 L90 112 Q64 116 38 112 Z", d.soft(CREAM_DEEP, 0.2), INK, OUTLINE)
        for x in (44, 56, 68, 80):
            path(d, "M%s 87 L%s 111" % (x, x + (x - 62) * 0.15), None, INK_SOFT, 2, o=0.5)
        path(d, "M26 86 C18 80 22 64 32 64 C28 48 44 38 54 44 C58 30 72 30 76 42 C88 38 100 50 96 64 C108 66 108 82 100 86 "
                "Q64 94 26 86 Z", d.soft(colour, 0.45), INK, OUTLINE)
        sprinkles(d, 64, 52, 20, 8, 6, int(colour[1:], 16) % 97, 0.9)
        path(d, "M30 62 C30 34 98 34 98 62", None, INK, 7)
        path(d, "M30 62 C30 34 98 34 98 62", None, MINT, 3.5)
        rect(d, 20, 56, 14, 22, 7, d.soft(MINT, 0.3), INK, 2.6)
        rect(d, 94, 56, 14, 22, 7, d.soft(MINT, 0.3), INK, 2.6)
        shine(d, 42, 56, 6, 3, 0.6)
        topping(d, flavour, 64, 31)
        face_y = 70
    else:
        # ice-cream scoop on a waffle cone, cool shades pushed up on the head
        path(d, "M42 80 L64 118 L86 80 Z", d.soft("#e8b060", 0.2), INK, OUTLINE)
        for k in range(3):
            path(d, "M%s 82 L%s 104" % (48 + k * 12, 60 + k * 6), None, INK_SOFT, 1.6, o=0.6)
            path(d, "M%s 82 L%s 104" % (80 - k * 12, 68 - k * 6), None, INK_SOFT, 1.6, o=0.6)
        path(d, "M26 82 C14 76 18 40 64 36 C110 40 114 76 102 82 C96 88 90 80 84 86 C78 92 72 84 64 88 C56 84 50 92 44 86 "
                "C38 80 32 88 26 82 Z", d.soft(colour, 0.45), INK, OUTLINE)
        shine(d, 42, 52, 7, 3.5, 0.6)
        face_y = 66
    fmood = {"Idle": "idle", "Throw": "throw", "Cheer": "cheer"}[pose]
    face(d, 64, face_y, 28, fmood)
    if series == "gang":
        # sunglasses resting on the forehead
        for x in (50, 78):
            rect(d, x - 11, face_y - 26, 22, 11, 5, CHOCOLATE_DARK, INK, 2.2)
            path(d, "M%s %s L%s %s" % (x - 6, face_y - 23, x - 2, face_y - 19), None, WHITE, 1.6, o=0.8)
        poly(d, [(61, face_y - 21), (67, face_y - 21)], None, INK, 2.4, closed=False)
        topping(d, flavour, 64, 32)
    for (x, y, a) in front:
        arm(d, x, y, a, colour, length=26)
    if held:
        x, y, a = front[0]
        t = math.radians(a)
        hx, hy = x - 22 * math.sin(t), y + 22 * math.cos(t)
        circle(d, hx, hy - 6, 9, d.soft(CREAM, 0.2), INK, 2.6)
        shine(d, hx - 3, hy - 9, 2.6, 1.5, 0.9)
    if pose == "Cheer":
        sparkle(d, 16, 30, 7, LEMON)
        sparkle(d, 112, 28, 6, LEMON)
        sparkle(d, 104, 50, 4, WHITE)
    return d


def draw_monsters():
    for s_idx, series in enumerate(MONSTER_SERIES):
        for c_idx, (cname, colour, light) in enumerate(MONSTER_COLOURS):
            mname = series + cname
            for pose in MONSTER_POSES:
                d = monster(series, colour, light, pose)
                what = {"normal": "jelly pudding", "hip": "cupcake with headphones", "gang": "ice-cream cone with shades"}[series]
                emit("Monster_%s_%s" % (mname, pose), d,
                     "Monster %d %s (%s), %s pose." % (s_idx * 6 + c_idx, mname, what, pose.lower()))


# ----------------------------------------------------------------------------------------------
# Bosses: the 12 monster bricks. Each canvas is the boss's footprint on the board in cells
# (BOSS_CELLS, the same sizes the stage maps are built with), so a boss fills the cells it stands on.
# Each has a body, a grey body, a normal face _00 and a hurt face _01 on one canvas.

BOSS_KINDS = ["bluemon", "pinkmon", "chocomon", "lemon", "orangemon", "chocoballmon", "eggmon", "popmon_P", "popmon_W",
              "popmon_Y", "cakemon", "cookiemon"]
BOSS_WHAT = {"bluemon": "blueberry jelly", "pinkmon": "strawberry", "chocomon": "chocolate bar", "lemon": "lemon",
             "orangemon": "mandarin", "chocoballmon": "sprinkled chocolate bonbon", "eggmon": "fried egg",
             "popmon_P": "strawberry popcorn", "popmon_W": "salted popcorn", "popmon_Y": "caramel popcorn",
             "cakemon": "strawberry layer cake", "cookiemon": "chocolate-chip cookie"}
# width x height in cells: the little popcorn 2 x 1, cake and cookie 4 x 3, the others 3 x 2
BOSS_CELLS = {k: (3, 2) for k in BOSS_KINDS}
BOSS_CELLS.update({"popmon_P": (2, 1), "popmon_W": (2, 1), "popmon_Y": (2, 1), "cakemon": (4, 3), "cookiemon": (4, 3)})


def smooth_closed(pts):
    """A smooth closed path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(pts)
    out = ["M%s %s" % (fmt(float(pts[0][0])), fmt(float(pts[0][1])))]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        out.append("C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(float(p2[0])), fmt(float(p2[1]))))
    return " ".join(out) + " Z"


def blob(cx, cy, rx, ry, n=16, bump=0.0, phase=0.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = 1 + (bump if i % 2 == 0 else -bump)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(pts)


def boss_body_shape(d, kind):
    """Draws the boss figure on its footprint canvas; returns (face centre x, y, eye spacing)."""
    cw, ch = BOSS_CELLS[kind]
    W, H = CELL * cw, CELL * ch
    cx = W / 2.0
    sw = 4 if ch > 1 else 3
    ellipse(d, cx, H - 5, W * 0.38, 5, INK, o=0.18)
    if kind == "bluemon":
        path(d, "M12 %s C8 70 40 14 111 12 C182 14 214 70 210 %s Q190 %s 170 %s Q150 %s 130 %s Q111 %s 92 %s Q72 %s 52 %s Q32 %s 12 %s Z" % (
            H - 12, H - 12, H - 2, H - 12, H - 2, H - 12, H - 2, H - 12, H - 2, H - 12, H - 2, H - 12),
            d.soft(BLUEBERRY, 0.45), INK, sw)
        ellipse(d, 111, 14, 10, 6, d.soft(MINT), INK, 3, tf="rotate(-25 111 14)")
        shine(d, 52, 54, 8, 16, 0.45, rot=30)
        return cx, 82, 48
    if kind == "pinkmon":
        path(d, "M111 %s C60 %s 10 110 12 70 C14 30 60 24 111 32 C162 24 208 30 210 70 C212 110 162 %s 111 %s Z" % (
            H - 6, H - 10, H - 10, H - 6), d.soft(STRAWBERRY, 0.35), INK, sw)
        for (x, y) in ((44, 60), (178, 60), (60, 104), (162, 104), (111, 126), (30, 86), (192, 86), (84, 52), (138, 52)):
            ellipse(d, x, y, 2.6, 4.2, LEMON_LIGHT, INK, 1.1)
        for a in (-50, -18, 18, 50):
            ellipse(d, 111 + a * 0.7, 22, 8, 18, d.soft(MINT), INK, 3, tf="rotate(%s %s 30)" % (a, fmt(111 + a * 0.7)))
        shine(d, 48, 46, 12, 5, 0.5)
        return cx, 80, 50
    if kind == "chocomon":
        rect(d, 6, 8, W - 12, H - 16, 22, d.soft(CHOCOLATE, 0.3), INK, sw)
        for i in range(4):
            for j in range(3):
                rect(d, 16 + i * 49, 18 + j * 39, 43, 33, 9, lighten(CHOCOLATE, 0.12), INK_SOFT, 1.6, o=0.6)
        shine(d, 34, 26, 10, 4, 0.4)
        return cx, 76, 54
    if kind == "lemon":
        path(d, "M14 %s C34 10 188 10 208 %s C188 %s 34 %s 14 %s Z" % (H / 2, H / 2, H - 6, H - 6, H / 2),
             d.soft(LEMON, 0.4), INK, sw)
        ellipse(d, 10, H / 2, 8, 6, d.soft(LEMON), INK, 3)
        ellipse(d, W - 10, H / 2, 8, 6, d.soft(LEMON), INK, 3)
        ellipse(d, 126, 20, 7, 15, d.soft(MINT), INK, 3, tf="rotate(60 126 20)")
        shine(d, 56, 42, 14, 6, 0.55)
        return cx, 80, 56
    if kind == "orangemon":
        path(d, blob(cx, H / 2 + 6, 100, 64, 24, 0.012), d.soft(ORANGE, 0.4), INK, sw)
        for (x, y) in ((50, 90), (170, 94), (80, 124), (140, 126), (186, 70), (36, 66)):
            circle(d, x, y, 2.2, darken(ORANGE, 0.2), o=0.5)
        path(d, "M111 12 Q104 0 112 -2", None, INK, 3)
        ellipse(d, 128, 10, 16, 7, d.soft(MINT), INK, 3, tf="rotate(-15 128 10)")
        shine(d, 56, 40, 14, 7, 0.5)
        return cx, 82, 54
    if kind == "chocoballmon":
        path(d, blob(cx, H / 2 + 2, 104, 66, 20, 0.0), d.radial([(0, "#a87058"), (0.7, CHOCOLATE), (1, CHOCOLATE_DARK)], 0.4, 0.35, 0.7),
             INK, sw)
        sprinkles(d, cx, H / 2, 92, 56, 26, 7, 2.2)
        shine(d, 50, 38, 14, 7, 0.45)
        return cx, 80, 52
    if kind == "eggmon":
        path(d, blob(cx, H / 2 + 4, 104, 64, 14, 0.08, 0.3), d.soft(WHITE, 0.0, 0.06), INK, sw)
        circle(d, cx, H / 2 + 4, 52, d.radial([(0, LEMON_LIGHT), (0.6, LEMON), (1, ORANGE)], 0.4, 0.35, 0.7), INK, sw)
        shine(d, cx - 24, H / 2 - 26, 12, 6, 0.7)
        return cx, H / 2 + 4, 44
    if kind.startswith("popmon_"):
        colour = {"P": STRAWBERRY_LIGHT, "W": CREAM, "Y": "#f2b45a"}[kind[-1]]
        # a puffy kernel: overlapping puffs, outlined together (all rims first, then all fills)
        puffs = [(24, 42, 20), (50, 26, 22), (80, 22, 21), (108, 28, 22), (126, 46, 18), (100, 52, 20), (66, 52, 22),
                 (38, 54, 16)]
        for (x, y, r) in puffs:
            circle(d, x, y, r, INK, INK, sw * 2)
        fill = d.soft(colour, 0.45)
        for (x, y, r) in puffs:
            circle(d, x, y, r, fill)
        for (x, y, r) in ((44, 18, 6), (80, 13, 6), (112, 20, 5)):
            ellipse(d, x, y, r * 1.4, r * 0.7, WHITE, o=0.6)
        return cx, H / 2 + 4, 30
    if kind == "cakemon":
        rect(d, 14, 88, W - 28, H - 100, 34, d.soft(CREAM, 0.4), INK, sw)
        rect(d, 16, 140, W - 32, 18, 9, STRAWBERRY_LIGHT, None)
        rect(d, 16, 176, W - 32, 10, 5, STRAWBERRY_LIGHT, None, o=0.8)
        drip = ["M14 110 C14 70 %s 70 %s 110" % (W - 14, W - 14)]
        xs = [W - 14 - i * (W - 28) / 8.0 for i in range(9)]
        for i in range(8):
            x0, x1 = xs[i], xs[i + 1]
            drip.append("Q%s %s %s %s" % (fmt((x0 + x1) / 2), fmt(140 if i % 2 else 124), fmt(x1), fmt(110)))
        path(d, " ".join(drip) + " Z", d.soft(STRAWBERRY, 0.35), INK, sw)
        for x in (70, 148, 226):
            path(d, heart_path(x, 56, 17), d.soft(CHERRY, 0.3), INK, 3)
            path(d, "M%s 42 Q%s 30 %s 28" % (x, x + 4, x + 14), None, MINT, 3)
        shine(d, 40, 96, 10, 4, 0.5)
        return cx, 168, 60
    if kind == "cookiemon":
        rng = random.Random(12)
        pts = []
        for i in range(22):
            a = 2 * math.pi * i / 22
            k = 1 + rng.uniform(-0.035, 0.035)
            pts.append((cx + 138 * k * math.cos(a), H / 2 + 100 * k * math.sin(a)))
        path(d, smooth_closed(pts), d.soft("#e4b272", 0.35), INK, sw)
        for (x, y, r) in ((60, 70, 10), (236, 62, 9), (250, 150, 11), (70, 160, 9), (150, 196, 7), (34, 116, 6), (180, 30, 6)):
            circle(d, x, y, r, CHOCOLATE_DARK)
        shine(d, 74, 44, 16, 6, 0.45)
        return cx, 112, 64
    raise ValueError(kind)


def draw_bosses():
    for n, kind in enumerate(BOSS_KINDS):
        what = BOSS_WHAT[kind]
        cw, ch = BOSS_CELLS[kind]
        W, H = CELL * cw, CELL * ch
        size = "%d x %d (%d x %d cells)" % (W, H, cw, ch)
        d = Svg(W, H)
        fx, fy, fs = boss_body_shape(d, kind)
        emit("Boss_%s_Body" % kind, d, "Boss %d (brick kind %d) %s: coloured figure, %s." % (n, n + 32, what, size))
        g = Svg(W, H)
        g.gray = True
        boss_body_shape(g, kind)
        emit("Boss_%s_Gray" % kind, g, "Boss %d %s: grey figure for the ended game, %s." % (n, what, size))
        for suffix, mood, label in (("00", "angry", "normal"), ("01", "hurt", "hurt")):
            f = Svg(W, H)
            face(f, fx, fy, fs, mood, n)
            emit("Boss_%s_%s" % (kind, suffix), f, "Boss %d %s: %s face, laid over the figure on the same canvas." % (n, what, label))


# ----------------------------------------------------------------------------------------------
# Interface pieces.


def button(name, colour, pressed, desc, w=200, h=80):
    d = Svg(w, h)
    drop = 0 if pressed else 7
    top = 7 if pressed else 0
    rect(d, 3, 3 + top + 4, w - 6, h - 10 - top, 26, darken(colour, 0.3), INK, OUTLINE)
    rect(d, 3, 3 + top, w - 6, h - 10 - drop + (0 if pressed else 0) - (0 if not pressed else 0), 26,
         d.soft(colour, 0.4 if not pressed else 0.2), INK, OUTLINE)
    rect(d, 16, 9 + top, w - 32, 16, 8, WHITE, o=0.38 if not pressed else 0.22)
    shine(d, 24, 16 + top, 6, 3.2, 0.8)
    emit(name, d, desc, [34, 34, 34, 34])


def round_button(name, colour, icon, desc, pressed=False):
    d = Svg(96, 96)
    dy = 5 if pressed else 0
    circle(d, 48, 52, 42, darken(colour, 0.3), INK, OUTLINE)
    circle(d, 48, 46 + dy, 42, d.soft(colour, 0.4), INK, OUTLINE)
    shine(d, 32, 26 + dy, 10, 5, 0.55)
    group(d, "translate(0 %s)" % dy)
    icon(d, 48, 46, 40)
    end(d)
    emit(name, d, desc)


def icon_sprite(name, icon, desc, size=64, bg=None):
    d = Svg(size, size, 64, 64)
    if bg:
        circle(d, 32, 32, 29, d.soft(bg, 0.35), INK, OUTLINE)
    icon(d, 32, 32, 50 if not bg else 32)
    emit(name, d, desc)


# Icons: each draws centred at (cx, cy) inside a box of size s.

def ic_play(d, cx, cy, s):
    path(d, rounded_poly_path([(cx - s * 0.3, cy - s * 0.4), (cx + s * 0.45, cy), (cx - s * 0.3, cy + s * 0.4)], s * 0.1), WHITE, INK, 3)


def ic_pause(d, cx, cy, s):
    for dx in (-0.22, 0.22):
        rect(d, cx + s * dx - s * 0.11, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.08, WHITE, INK, 3)


def ic_home(d, cx, cy, s):
    path(d, rounded_poly_path([(cx, cy - s * 0.45), (cx + s * 0.48, cy), (cx + s * 0.34, cy), (cx + s * 0.34, cy + s * 0.42),
                               (cx - s * 0.34, cy + s * 0.42), (cx - s * 0.34, cy), (cx - s * 0.48, cy)], s * 0.06), WHITE, INK, 3)
    rect(d, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.06, CHOCOLATE, INK, 2)


def ic_retry(d, cx, cy, s):
    r = s * 0.34
    p = "M%s %s A%s %s 0 1 1 %s %s" % (fmt(cx + r), fmt(cy), fmt(r), fmt(r), fmt(cx), fmt(cy - r))
    path(d, p, None, INK, s * 0.26)
    path(d, p, None, WHITE, s * 0.14)
    path(d, rounded_poly_path([(cx - s * 0.12, cy - r - s * 0.2), (cx + s * 0.14, cy - r), (cx - s * 0.12, cy - r + s * 0.2)], 2), WHITE, INK, 2.5)


def ic_close(d, cx, cy, s):
    k = s * 0.3
    p = "M%s %s L%s %s M%s %s L%s %s" % (fmt(cx - k), fmt(cy - k), fmt(cx + k), fmt(cy + k), fmt(cx + k), fmt(cy - k), fmt(cx - k), fmt(cy + k))
    path(d, p, None, INK, s * 0.3)
    path(d, p, None, WHITE, s * 0.16)


def ic_back(d, cx, cy, s):
    p = "M%s %s L%s %s L%s %s M%s %s H%s" % (fmt(cx), fmt(cy - s * 0.3), fmt(cx - s * 0.3), fmt(cy), fmt(cx), fmt(cy + s * 0.3),
                                          fmt(cx - s * 0.28), fmt(cy), fmt(cx + s * 0.34))
    path(d, p, None, INK, s * 0.28)
    path(d, p, None, WHITE, s * 0.14)


def ic_gear(d, cx, cy, s):
    pts = []
    for i in range(16):
        r = s * (0.46 if i % 2 == 0 else 0.34)
        a = math.radians(i * 22.5)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    path(d, rounded_poly_path(pts, s * 0.05), WHITE, INK, 3)
    circle(d, cx, cy, s * 0.14, CHOCOLATE, INK, 2)


def ic_speaker(on):
    def f(d, cx, cy, s):
        path(d, rounded_poly_path([(cx - s * 0.4, cy - s * 0.14), (cx - s * 0.2, cy - s * 0.14), (cx + s * 0.05, cy - s * 0.38),
                                   (cx + s * 0.05, cy + s * 0.38), (cx - s * 0.2, cy + s * 0.14), (cx - s * 0.4, cy + s * 0.14)], 2), WHITE, INK, 3)
        if on:
            for r in (0.2, 0.36):
                p = "M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx + s * 0.12), fmt(cy - s * r), fmt(s * r), fmt(s * r), fmt(cx + s * 0.12), fmt(cy + s * r))
                path(d, p, None, INK, s * 0.16)
                path(d, p, None, WHITE, s * 0.07)
        else:
            k = s * 0.13
            x0 = cx + s * 0.3
            p = "M%s %s L%s %s M%s %s L%s %s" % (fmt(x0 - k), fmt(cy - k), fmt(x0 + k), fmt(cy + k), fmt(x0 + k), fmt(cy - k), fmt(x0 - k), fmt(cy + k))
            path(d, p, None, INK, s * 0.16)
            path(d, p, None, WHITE, s * 0.07)
    return f


def ic_note(on):
    def f(d, cx, cy, s):
        p = "M%s %s V%s L%s %s V%s" % (fmt(cx - s * 0.12), fmt(cy + s * 0.26), fmt(cy - s * 0.36), fmt(cx + s * 0.3),
                                      fmt(cy - s * 0.44), fmt(cy + s * 0.18))
        path(d, p, None, INK, s * 0.16)
        path(d, p, None, WHITE, s * 0.07)
        ellipse(d, cx - s * 0.22, cy + s * 0.28, s * 0.13, s * 0.1, WHITE, INK, 2.5)
        ellipse(d, cx + s * 0.2, cy + s * 0.2, s * 0.13, s * 0.1, WHITE, INK, 2.5)
        if not on:
            p2 = "M%s %s L%s %s" % (fmt(cx - s * 0.42), fmt(cy - s * 0.42), fmt(cx + s * 0.42), fmt(cy + s * 0.42))
            path(d, p2, None, INK, s * 0.18)
            path(d, p2, None, CHERRY, s * 0.09)
    return f


def ic_star(d, cx, cy, s):
    star(d, cx, cy + s * 0.04, s * 0.48, GOLD, INK, 3)
    shine(d, cx - s * 0.12, cy - s * 0.12, s * 0.08, s * 0.05, 0.9)


def ic_lock(d, cx, cy, s):
    path(d, "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (fmt(cx - s * 0.2), fmt(cy), fmt(cy - s * 0.16), fmt(s * 0.2), fmt(s * 0.2),
                                                   fmt(cx + s * 0.2), fmt(cy - s * 0.16), fmt(cy)), None, INK, s * 0.18)
    path(d, "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (fmt(cx - s * 0.2), fmt(cy), fmt(cy - s * 0.16), fmt(s * 0.2), fmt(s * 0.2),
                                                   fmt(cx + s * 0.2), fmt(cy - s * 0.16), fmt(cy)), None, GREY, s * 0.08)
    rect(d, cx - s * 0.34, cy - s * 0.06, s * 0.68, s * 0.5, s * 0.1, d.soft(LEMON, 0.3), INK, 3)
    circle(d, cx, cy + s * 0.16, s * 0.06, CHOCOLATE_DARK)


def ic_check(d, cx, cy, s):
    p = "M%s %s L%s %s L%s %s" % (fmt(cx - s * 0.32), fmt(cy), fmt(cx - s * 0.08), fmt(cy + s * 0.26), fmt(cx + s * 0.36), fmt(cy - s * 0.28))
    path(d, p, None, INK, s * 0.3)
    path(d, p, None, WHITE, s * 0.16)


def ic_plus(d, cx, cy, s):
    p = "M%s %s V%s M%s %s H%s" % (fmt(cx), fmt(cy - s * 0.34), fmt(cy + s * 0.34), fmt(cx - s * 0.34), fmt(cy), fmt(cx + s * 0.34))
    path(d, p, None, INK, s * 0.3)
    path(d, p, None, WHITE, s * 0.16)


def ic_coin(d, cx, cy, s):
    coin(d, cx, cy, s * 0.44)


def ic_gem(d, cx, cy, s):
    k = s / 64.0 * 1.4
    group(d, "translate(%s %s) scale(%s) translate(-32 -34)" % (fmt(cx), fmt(cy), fmt(k)))
    pts = [(18, 14), (46, 14), (56, 27), (32, 55), (8, 27)]
    path(d, rounded_poly_path(pts, 3), d.linear([(0, lighten(STRAWBERRY, 0.5)), (1, STRAWBERRY)]), INK, OUTLINE)
    poly(d, [(20, 17), (24, 25), (14, 25)], WHITE, o=0.7)
    end(d)


def ic_gift(d, cx, cy, s):
    rect(d, cx - s * 0.38, cy - s * 0.1, s * 0.76, s * 0.5, s * 0.06, d.soft(STRAWBERRY, 0.3), INK, 3)
    rect(d, cx - s * 0.44, cy - s * 0.26, s * 0.88, s * 0.2, s * 0.06, d.soft(STRAWBERRY, 0.4), INK, 3)
    rect(d, cx - s * 0.08, cy - s * 0.26, s * 0.16, s * 0.66, 2, LEMON, INK, 2)
    for sx in (-1, 1):
        ellipse(d, cx + sx * s * 0.15, cy - s * 0.36, s * 0.15, s * 0.09, LEMON, INK, 2.5,
                tf="rotate(%s %s %s)" % (sx * 30, fmt(cx + sx * s * 0.15), fmt(cy - s * 0.36)))
    circle(d, cx, cy - s * 0.3, s * 0.07, LEMON, INK, 2)


def ic_puzzle(d, cx, cy, s):
    k = s * 0.36
    p = ("M%s %s H%s Q%s %s %s %s Q%s %s %s %s H%s V%s Q%s %s %s %s Q%s %s %s %s V%s H%s Z" % tuple(fmt(v) for v in (
        cx - k, cy - k, cx - k * 0.3, cx - k * 0.5, cy - k * 1.5, cx, cy - k * 1.5, cx + k * 0.5, cy - k * 1.5, cx + k * 0.3, cy - k,
        cx + k, cy - k * 0.3, cx + k * 1.5, cy - k * 0.5, cx + k * 1.5, cy, cx + k * 1.5, cy + k * 0.5, cx + k, cy + k * 0.3,
        cy + k, cx - k)))
    path(d, p, d.soft(MINT, 0.3), INK, 3)


def ic_trophy(d, cx, cy, s):
    path(d, "M%s %s H%s Q%s %s %s %s Q%s %s %s %s Z" % (fmt(cx - s * 0.3), fmt(cy - s * 0.4), fmt(cx + s * 0.3), fmt(cx + s * 0.3),
                                                        fmt(cy + s * 0.12), fmt(cx), fmt(cy + s * 0.14), fmt(cx - s * 0.3), fmt(cy + s * 0.12),
                                                        fmt(cx - s * 0.3), fmt(cy - s * 0.4)), d.soft(GOLD, 0.3), INK, 3)
    rect(d, cx - s * 0.06, cy + s * 0.12, s * 0.12, s * 0.16, 1, GOLD_DEEP, INK, 2)
    rect(d, cx - s * 0.24, cy + s * 0.26, s * 0.48, s * 0.14, s * 0.05, d.soft(CHOCOLATE), INK, 2.5)
    path(d, "M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
        fmt(cx - s * 0.3), fmt(cy - s * 0.3), fmt(cx - s * 0.5), fmt(cy - s * 0.3), fmt(cx - s * 0.24), fmt(cy - s * 0.02),
        fmt(cx + s * 0.3), fmt(cy - s * 0.3), fmt(cx + s * 0.5), fmt(cy - s * 0.3), fmt(cx + s * 0.24), fmt(cy - s * 0.02)), None, INK, 3)


def ic_medal(d, cx, cy, s):
    poly(d, [(cx - s * 0.28, cy - s * 0.46), (cx - s * 0.08, cy - s * 0.46), (cx + s * 0.06, cy - s * 0.1), (cx - s * 0.14, cy - s * 0.1)], BLUEBERRY, INK, 2.5)
    poly(d, [(cx + s * 0.28, cy - s * 0.46), (cx + s * 0.08, cy - s * 0.46), (cx - s * 0.06, cy - s * 0.1), (cx + s * 0.14, cy - s * 0.1)], STRAWBERRY, INK, 2.5)
    circle(d, cx, cy + s * 0.14, s * 0.28, d.soft(GOLD, 0.3), INK, 3)
    star(d, cx, cy + s * 0.15, s * 0.15, LEMON_LIGHT, GOLD_DEEP, 1.5)


def ic_cart(d, cx, cy, s):
    path(d, "M%s %s H%s L%s %s H%s L%s %s H%s" % (fmt(cx - s * 0.46), fmt(cy - s * 0.34), fmt(cx - s * 0.32), fmt(cx - s * 0.2),
                                               fmt(cy + s * 0.16), fmt(cx + s * 0.32), fmt(cx + s * 0.42), fmt(cy - s * 0.2),
                                               fmt(cx - s * 0.26)), None, INK, s * 0.14)
    path(d, "M%s %s H%s L%s %s H%s Z" % (fmt(cx - s * 0.26), fmt(cy - s * 0.2), fmt(cx + s * 0.42), fmt(cx + s * 0.32),
                                          fmt(cy + s * 0.16), fmt(cx - s * 0.2)), WHITE, INK, 2.5)
    circle(d, cx - s * 0.14, cy + s * 0.32, s * 0.08, WHITE, INK, 2.5)
    circle(d, cx + s * 0.26, cy + s * 0.32, s * 0.08, WHITE, INK, 2.5)


def ic_video(d, cx, cy, s):
    rect(d, cx - s * 0.44, cy - s * 0.3, s * 0.88, s * 0.6, s * 0.14, d.soft(STRAWBERRY, 0.3), INK, 3)
    path(d, rounded_poly_path([(cx - s * 0.12, cy - s * 0.16), (cx + s * 0.18, cy), (cx - s * 0.12, cy + s * 0.16)], 2), WHITE, INK, 2)


def ic_speed(d, cx, cy, s):
    for dx in (-0.2, 0.12):
        path(d, rounded_poly_path([(cx + s * (dx - 0.14), cy - s * 0.3), (cx + s * (dx + 0.2), cy), (cx + s * (dx - 0.14), cy + s * 0.3)], 2),
             WHITE, INK, 3)


def ic_down(d, cx, cy, s):
    p = "M%s %s V%s M%s %s L%s %s L%s %s" % (fmt(cx), fmt(cy - s * 0.36), fmt(cy + s * 0.3), fmt(cx - s * 0.26), fmt(cy + s * 0.06),
                                          fmt(cx), fmt(cy + s * 0.34), fmt(cx + s * 0.26), fmt(cy + s * 0.06))
    path(d, p, None, INK, s * 0.28)
    path(d, p, None, WHITE, s * 0.14)


def ic_info(d, cx, cy, s):
    circle(d, cx, cy - s * 0.28, s * 0.08, WHITE, INK, 2.5)
    rect(d, cx - s * 0.08, cy - s * 0.12, s * 0.16, s * 0.46, s * 0.08, WHITE, INK, 2.5)


def ic_ball(skin_colour):
    def f(d, cx, cy, s):
        circle(d, cx, cy, s * 0.3, d.soft(skin_colour, 0.4), INK, 3)
        shine(d, cx - s * 0.1, cy - s * 0.1, s * 0.08, s * 0.05, 0.9)
    return f


def ic_double_ball(d, cx, cy, s):
    ic_ball(CREAM)(d, cx - s * 0.12, cy + s * 0.08, s * 0.85)
    ic_ball(STRAWBERRY_LIGHT)(d, cx + s * 0.14, cy - s * 0.1, s * 0.85)
    circle(d, cx + s * 0.34, cy + s * 0.28, s * 0.16, MINT, INK, 2)
    path(d, "M%s %s V%s M%s %s H%s" % (fmt(cx + s * 0.34), fmt(cy + s * 0.2), fmt(cy + s * 0.36), fmt(cx + s * 0.26), fmt(cy + s * 0.28),
                                      fmt(cx + s * 0.42)), None, WHITE, 2.2)


def ic_all_damage(d, cx, cy, s):
    for i in range(3):
        rect(d, cx - s * 0.42 + i * s * 0.29, cy + s * 0.02, s * 0.25, s * 0.25, s * 0.07, d.soft([STRAWBERRY, MINT, BLUEBERRY][i]), INK, 2)
    path(d, rounded_poly_path([(cx + s * 0.05, cy - s * 0.5), (cx - s * 0.16, cy - s * 0.08), (cx + s * 0.0, cy - s * 0.08),
                               (cx - s * 0.08, cy + s * 0.2), (cx + s * 0.2, cy - s * 0.2), (cx + s * 0.04, cy - s * 0.2),
                               (cx + s * 0.16, cy - s * 0.5)], 1.5), LEMON, INK, 2.5)


def ic_undo(d, cx, cy, s):
    p = "M%s %s H%s A%s %s 0 0 1 %s %s H%s" % (fmt(cx - s * 0.26), fmt(cy - s * 0.12), fmt(cx + s * 0.1), fmt(s * 0.22), fmt(s * 0.22),
                                             fmt(cx + s * 0.1), fmt(cy + s * 0.32), fmt(cx - s * 0.12))
    path(d, p, None, INK, s * 0.24)
    path(d, p, None, WHITE, s * 0.12)
    path(d, rounded_poly_path([(cx - s * 0.4, cy - s * 0.12), (cx - s * 0.16, cy - s * 0.34), (cx - s * 0.16, cy + s * 0.1)], 2), WHITE, INK, 2.5)


def ic_aim(d, cx, cy, s):
    for a in (-30, -10, 10, 30):
        group(d, "rotate(%s %s %s)" % (a, fmt(cx), fmt(cy + s * 0.36)))
        for k in range(4):
            circle(d, cx, cy + s * 0.2 - k * s * 0.18, s * 0.05, WHITE, INK, 1.2)
        end(d)
    circle(d, cx, cy + s * 0.36, s * 0.12, CREAM, INK, 2)


def ic_cannon_up(kind):
    def f(d, cx, cy, s):
        if kind == "PlusBall":
            ic_ball(CREAM)(d, cx - s * 0.06, cy + s * 0.04, s)
            circle(d, cx + s * 0.28, cy - s * 0.26, s * 0.16, MINT, INK, 2)
            path(d, "M%s %s V%s M%s %s H%s" % (fmt(cx + s * 0.28), fmt(cy - s * 0.34), fmt(cy - s * 0.18), fmt(cx + s * 0.2), fmt(cy - s * 0.26),
                                              fmt(cx + s * 0.36)), None, WHITE, 2.2)
        elif kind == "AttackUp":
            path(d, rounded_poly_path(star_pts(cx, cy, s * 0.44, s * 0.2, n=8), 2), d.soft(ORANGE), INK, 2.5)
            circle(d, cx, cy, s * 0.14, LEMON, INK, 2)
        elif kind == "FireUp":
            path(d, "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
                cx, cy - s * 0.46, cx + s * 0.5, cy - s * 0.05, cx + s * 0.3, cy + s * 0.42, cx, cy + s * 0.42,
                cx - s * 0.3, cy + s * 0.42, cx - s * 0.5, cy - s * 0.05, cx, cy - s * 0.46)), d.soft(ORANGE, 0.3), INK, 3)
            path(d, "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
                cx, cy - s * 0.1, cx + s * 0.22, cy + s * 0.1, cx + s * 0.14, cy + s * 0.34, cx, cy + s * 0.34,
                cx - s * 0.14, cy + s * 0.34, cx - s * 0.22, cy + s * 0.1, cx, cy - s * 0.1)), LEMON)
        else:  # ProjUp: a ball with speed lines
            ic_ball(CREAM)(d, cx + s * 0.12, cy, s)
            for k, dy in enumerate((-0.14, 0, 0.14)):
                p = "M%s %s H%s" % (fmt(cx - s * 0.46), fmt(cy + s * dy), fmt(cx - s * (0.16 + 0.04 * (k % 2))))
                path(d, p, None, INK, 5)
                path(d, p, None, WHITE, 2.2)
    return f


def ic_cloud(d, cx, cy, s):
    p = ("M%s %s H%s A%s %s 0 0 0 %s %s A%s %s 0 0 0 %s %s A%s %s 0 0 0 %s %s A%s %s 0 0 0 %s %s Z" % tuple(fmt(v) for v in (
        cx - s * 0.3, cy + s * 0.26, cx + s * 0.3, s * 0.18, s * 0.18, cx + s * 0.32, cy - s * 0.08,
        s * 0.22, s * 0.22, cx - s * 0.02, cy - s * 0.22, s * 0.16, s * 0.16, cx - s * 0.3, cy - s * 0.04,
        s * 0.15, s * 0.15, cx - s * 0.3, cy + s * 0.26)))
    path(d, p, WHITE, INK, 3)
    ic_up = "M%s %s V%s M%s %s L%s %s L%s %s" % (fmt(cx), fmt(cy + s * 0.16), fmt(cy - s * 0.06), fmt(cx - s * 0.1),
                                               fmt(cy + s * 0.02), fmt(cx), fmt(cy - s * 0.08), fmt(cx + s * 0.1), fmt(cy + s * 0.02))
    path(d, ic_up, None, BLUEBERRY, 3)


def ic_globe(d, cx, cy, s):
    r = s * 0.4
    circle(d, cx, cy, r, d.soft(SKY, 0.3), INK, 3)
    ellipse(d, cx, cy, r * 0.45, r, None, INK, 2)
    poly(d, [(cx - r, cy), (cx + r, cy)], None, INK, 2, closed=False)
    path(d, "M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.9), fmt(cy - r * 0.45), fmt(cx), fmt(cy - r * 0.6), fmt(cx + r * 0.9),
                                     fmt(cy - r * 0.45)), None, INK, 2)
    path(d, "M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.9), fmt(cy + r * 0.45), fmt(cx), fmt(cy + r * 0.6), fmt(cx + r * 0.9),
                                     fmt(cy + r * 0.45)), None, INK, 2)


def ic_controller(d, cx, cy, s):
    rect(d, cx - s * 0.44, cy - s * 0.2, s * 0.88, s * 0.44, s * 0.2, d.soft(GRAPE_LIGHT, 0.3), INK, 3)
    path(d, "M%s %s H%s M%s %s V%s" % (fmt(cx - s * 0.3), fmt(cy + s * 0.02), fmt(cx - s * 0.1), fmt(cx - s * 0.2),
                                      fmt(cy - s * 0.08), fmt(cy + s * 0.12)), None, INK, 3.2)
    circle(d, cx + s * 0.18, cy - s * 0.04, s * 0.05, STRAWBERRY, INK, 1.4)
    circle(d, cx + s * 0.3, cy + s * 0.08, s * 0.05, MINT, INK, 1.4)


def ic_question(d, cx, cy, s):
    p = "M%s %s Q%s %s %s %s Q%s %s %s %s V%s" % (fmt(cx - s * 0.18), fmt(cy - s * 0.18), fmt(cx - s * 0.16), fmt(cy - s * 0.4),
                                               fmt(cx + s * 0.02), fmt(cy - s * 0.4), fmt(cx + s * 0.24), fmt(cy - s * 0.36),
                                               fmt(cx), fmt(cy - s * 0.04), fmt(cy + s * 0.1))
    path(d, p, None, INK, s * 0.24)
    path(d, p, None, WHITE, s * 0.12)
    circle(d, cx, cy + s * 0.32, s * 0.08, WHITE, INK, 2.5)


def ic_crown(d, cx, cy, s):
    pts = [(cx - s * 0.42, cy + s * 0.28), (cx - s * 0.46, cy - s * 0.24), (cx - s * 0.2, cy), (cx, cy - s * 0.4),
           (cx + s * 0.2, cy), (cx + s * 0.46, cy - s * 0.24), (cx + s * 0.42, cy + s * 0.28)]
    path(d, rounded_poly_path(pts, s * 0.05), d.soft(GOLD, 0.35), INK, 3)
    for x in (-0.2, 0, 0.2):
        circle(d, cx + s * x, cy + s * 0.14, s * 0.05, STRAWBERRY, INK, 1.2)


def ic_hand(d, cx, cy, s):
    """A round cartoon glove pointing up: the tutorials' finger."""
    k = s / 40.0
    group(d, "translate(%s %s) scale(%s)" % (fmt(cx - 20 * k), fmt(cy - 22 * k), fmt(k)))
    path(d, "M16 4 Q22 4 22 10 V20 Q28 18 31 22 Q37 21 38 27 V34 Q38 44 28 44 H18 Q8 44 7 34 L5 26 Q5 21 10 22 V10 Q10 4 16 4 Z",
         d.soft(WHITE, 0.0, 0.12), INK, 2.6)
    path(d, "M22 20 V28 M31 22 V29", None, INK, 1.6, o=0.6)
    rect(d, 12, 40, 22, 6, 3, STRAWBERRY_LIGHT, INK, 2)
    end(d)


ICONS = {
    "Play": ic_play, "Pause": ic_pause, "Home": ic_home, "Retry": ic_retry, "Close": ic_close, "Back": ic_back,
    "Settings": ic_gear, "SoundOn": ic_speaker(True), "SoundOff": ic_speaker(False), "MusicOn": ic_note(True),
    "MusicOff": ic_note(False), "Star": ic_star, "Lock": ic_lock, "Check": ic_check, "Plus": ic_plus, "Coin": ic_coin,
    "Gem": ic_gem, "Gift": ic_gift, "Puzzle": ic_puzzle, "Leaderboard": ic_trophy, "Achievement": ic_medal, "Shop": ic_cart,
    "Video": ic_video, "Speed": ic_speed, "DownBall": ic_down, "Info": ic_info, "Ball": ic_ball(CREAM),
    "Cloud": ic_cloud, "Language": ic_globe, "GameServices": ic_controller, "Help": ic_question, "Crown": ic_crown,
    "Hand": ic_hand, "Undo": ic_undo, "AllBlockDamage": ic_all_damage, "DoubleBall": ic_double_ball,
}


def panel(name, fill, desc, w=160, h=160, r=36, border=INK, inset=44):
    d = Svg(w, h)
    rect(d, 3, 7, w - 6, h - 10, r, darken(fill, 0.25), border, OUTLINE)
    rect(d, 3, 3, w - 6, h - 10, r, d.soft(fill, 0.3, 0.05), border, OUTLINE)
    rect(d, 12, 12, w - 24, h - 30, r - 10, None, WHITE, 3, o=0.6)
    emit(name, d, desc, [inset, inset, inset, inset])


def draw_ui():
    colours = [("Green", MINT), ("Pink", STRAWBERRY), ("Yellow", LEMON), ("Blue", BLUEBERRY), ("Orange", ORANGE),
               ("Purple", GRAPE)]
    for cname, col in colours:
        button("UI_Button_" + cname, col, False, "Wide %s candy button, 200 x 80, raised; nine-sliced, label by the game." % cname.lower())
        button("UI_Button_%s_Pressed" % cname, col, True, "Wide %s button pressed down; nine-sliced." % cname.lower())
    button("UI_Button_Disabled", GREY, True, "Wide button, disabled (grey, flat); nine-sliced.")
    round_specs = [("Pause", LEMON), ("Play", MINT), ("Home", BLUEBERRY), ("Retry", MINT), ("Close", STRAWBERRY), ("Back", BLUEBERRY),
                   ("Settings", GRAPE), ("SoundOn", MINT), ("SoundOff", GREY), ("MusicOn", MINT), ("MusicOff", GREY),
                   ("Gift", LEMON), ("Puzzle", ORANGE), ("Leaderboard", BLUEBERRY), ("Achievement", GRAPE), ("Shop", STRAWBERRY),
                   ("Video", LEMON), ("Speed", ORANGE), ("DownBall", BLUEBERRY), ("Info", BLUEBERRY), ("Plus", MINT),
                   ("Cloud", BLUEBERRY), ("Language", MINT), ("GameServices", GRAPE), ("Help", ORANGE)]
    for iname, col in round_specs:
        round_button("UI_RoundButton_" + iname, col, ICONS[iname], "Round %s button, 96 x 96." % iname)
        round_button("UI_RoundButton_%s_Pressed" % iname, col, ICONS[iname], "Round %s button pressed." % iname, pressed=True)
    for iname in ("Star", "Lock", "Check", "Plus", "Coin", "Gem", "Gift", "Puzzle", "Leaderboard", "Achievement", "Shop", "Video",
                  "Speed", "DownBall", "Info", "Ball", "Home", "Settings", "Close", "Cloud", "Language", "GameServices",
                  "Help", "Crown", "Hand", "Undo", "AllBlockDamage", "DoubleBall"):
        icon_sprite("UI_Icon_" + iname, ICONS[iname], "Bare %s icon, 64 x 64, for labels and badges." % iname)

    panel("UI_Panel", CREAM, "Main popup panel, cream with a chocolate rim; nine-sliced (insets 44).")
    panel("UI_Panel_Pink", STRAWBERRY_LIGHT, "Strawberry panel for headers and highlights; nine-sliced.")
    panel("UI_Panel_Mint", MINT_LIGHT, "Mint panel for lists; nine-sliced.")
    panel("UI_Panel_Inner", CREAM_DEEP, "Inset slot inside panels; nine-sliced.", w=120, h=120, r=24, inset=30)
    d = Svg(120, 120)
    rect(d, 0, 0, 120, 120, 0, "#3a2018", o=0.55)
    emit("UI_Dim", d, "Translucent chocolate screen dimmer behind popups; stretch to the screen.", [4, 4, 4, 4])
    # ribbon header: a strawberry banner with folded tails, room for the title label
    d = Svg(420, 100)
    for sx in (1, -1):
        x0 = 10 if sx == 1 else 410
        poly(d, [(x0, 30), (x0 + sx * 60, 30), (x0 + sx * 60, 88), (x0, 88), (x0 + sx * 22, 59)], darken(STRAWBERRY, 0.2), INK, OUTLINE)
    rect(d, 40, 10, 340, 70, 22, d.soft(STRAWBERRY, 0.35), INK, OUTLINE)
    rect(d, 54, 18, 312, 14, 7, WHITE, o=0.35)
    emit("UI_Ribbon", d, "Title ribbon for popup headers, 420 x 100; the title is a label.", [80, 30, 80, 30])
    d = Svg(720, 120)
    rect(d, -10, -10, 740, 124, 30, d.soft(CHOCOLATE, 0.25), INK, 4)
    rect(d, 10, 8, 700, 18, 9, WHITE, o=0.2)
    emit("UI_TopBar", d, "Heads-up bar at the top of the play screen, chocolate; nine-sliced.", [40, 40, 40, 40])
    d = Svg(720, 160)
    rect(d, -10, 4, 740, 170, 30, d.soft(CREAM_DEEP, 0.2), INK, 4)
    rect(d, 10, 16, 700, 16, 8, WHITE, o=0.4)
    emit("UI_BottomBar", d, "Item bar at the bottom of the play screen, cream wafer; nine-sliced.", [40, 40, 40, 40])

    for name, filled, desc in (("UI_Star", True, "Score star, filled gold, 64 x 64."),
                               ("UI_Star_Empty", False, "Empty star slot, 64 x 64.")):
        d = Svg(64, 64)
        if filled:
            star(d, 32, 34, 29, d.soft(GOLD, 0.45), INK, OUTLINE)
            shine(d, 24, 24, 4, 2.5, 0.9)
        else:
            star(d, 32, 34, 29, CHOCOLATE_DARK, INK, OUTLINE)
            star(d, 32, 35, 19, darken(CHOCOLATE_DARK, 0.3), None)
        emit(name, d, desc)
    d = Svg(160, 160)
    for k in range(12):
        group(d, "rotate(%s 80 82)" % (k * 30))
        poly(d, [(80, 82), (74, 6), (86, 6)], LEMON_LIGHT, o=0.45)
        end(d)
    star(d, 80, 84, 62, d.soft(GOLD, 0.45), INK, 4)
    shine(d, 62, 62, 9, 5, 0.9)
    emit("UI_Star_Big", d, "Big result star with rays, 160 x 160.")

    # badges
    d = Svg(40, 40)
    circle(d, 20, 20, 16, d.soft(CHERRY, 0.3), INK, 2.6)
    shine(d, 15, 14, 4, 2, 0.8)
    emit("UI_Badge_New", d, "Red notice dot for new things, 40 x 40.")
    d = Svg(56, 40)
    rect(d, 2, 2, 52, 36, 18, d.soft(CHERRY, 0.3), INK, 2.6)
    emit("UI_Badge_Count", d, "Red pill for a stock count label, 56 x 40; nine-sliced.", [18, 18, 18, 18])
    d = Svg(64, 48)
    rect(d, 2, 2, 60, 44, 14, d.soft(LEMON, 0.3), INK, 2.6)
    ic_video(d, 32, 24, 34)
    emit("UI_Badge_Ad", d, "Watch-to-try marker (lemon tag with a video icon), 64 x 48.")
    d = Svg(120, 48)
    rect(d, 2, 2, 116, 44, 22, d.soft(CHOCOLATE_DARK, 0.2), INK, 2.6)
    coin(d, 24, 24, 15)
    emit("UI_Badge_Price", d, "Coin price tag with room for the price label, 120 x 48; nine-sliced.", [44, 20, 22, 20])

    # progress bar and slider
    d = Svg(300, 40)
    rect(d, 2, 2, 296, 36, 18, CHOCOLATE_DARK, INK, OUTLINE)
    rect(d, 8, 8, 284, 8, 4, "#000000", o=0.18)
    emit("UI_Progress_Bg", d, "Progress bar trough, 300 x 40; nine-sliced.", [20, 18, 20, 18])
    for cname, col in (("Fill", MINT), ("Fill_Pink", STRAWBERRY), ("Fill_Gold", GOLD)):
        d = Svg(300, 40)
        rect(d, 5, 5, 290, 30, 15, d.soft(col, 0.4), INK, 2)
        rect(d, 14, 9, 272, 8, 4, WHITE, o=0.5)
        emit("UI_Progress_" + cname, d, "Progress bar fill (%s), sized by the game; nine-sliced." % cname.lower(), [18, 15, 18, 15])
    d = Svg(400, 30)
    rect(d, 2, 5, 396, 20, 10, CHOCOLATE_DARK, INK, 2.6)
    emit("UI_Slider_Track", d, "Slider track, 400 x 30; nine-sliced.", [14, 10, 14, 10])
    d = Svg(400, 30)
    rect(d, 4, 8, 392, 14, 7, d.soft(STRAWBERRY, 0.4))
    emit("UI_Slider_Fill", d, "Slider filled part; nine-sliced.", [10, 8, 10, 8])
    d = Svg(56, 56)
    circle(d, 28, 30, 24, darken(CREAM_DEEP, 0.2), INK, OUTLINE)
    circle(d, 28, 27, 24, d.soft(CREAM, 0.2), INK, OUTLINE)
    circle(d, 28, 27, 10, STRAWBERRY_LIGHT, INK, 2)
    shine(d, 20, 17, 5, 3, 0.8)
    emit("UI_Slider_Thumb", d, "Slider knob, 56 x 56.")

    # tabs and toggles
    for state, col, dy in (("On", CREAM, 0), ("Off", CREAM_DEEP, 8)):
        d = Svg(180, 80)
        path(d, "M4 80 V%s Q4 %s 30 %s H150 Q176 %s 176 %s V80" % (30 + dy, 6 + dy, 6 + dy, 6 + dy, 30 + dy),
             d.soft(col, 0.2 if state == "On" else 0.05), INK, OUTLINE)
        if state == "On":
            rect(d, 22, 14, 136, 12, 6, WHITE, o=0.5)
        emit("UI_Tab_" + state, d, "Tab head, %s, 180 x 80; nine-sliced." % state.lower(), [34, 10, 34, 34])
    for state in ("On", "Off"):
        d = Svg(120, 64)
        col = MINT if state == "On" else GREY
        rect(d, 3, 6, 114, 52, 26, d.soft(col, 0.25), INK, OUTLINE)
        kx = 86 if state == "On" else 34
        circle(d, kx, 32, 22, d.soft(CREAM, 0.2), INK, OUTLINE)
        shine(d, kx - 7, 23, 5, 3, 0.9)
        if state == "On":
            ic_check(d, 36, 32, 26)
        emit("UI_Toggle_" + state, d, "Toggle switch, %s, 120 x 64." % state.lower())
    d = Svg(48, 48)
    rect(d, 3, 3, 42, 42, 12, d.soft(CREAM, 0.2), INK, OUTLINE)
    emit("UI_Checkbox_Off", d, "Check box, empty, 48 x 48.")
    d = Svg(48, 48)
    rect(d, 3, 3, 42, 42, 12, d.soft(MINT, 0.3), INK, OUTLINE)
    ic_check(d, 24, 24, 34)
    emit("UI_Checkbox_On", d, "Check box, ticked, 48 x 48.")

    # aiming pieces
    d = Svg(60, 140)
    for i in range(7):
        y0 = 60 + i * 10.6
        rect(d, 20, y0, 20, 10.6, 0, WHITE, o=0.85 - i * 0.11)
    path(d, "M30 6 L54 44 H40 V60 H20 V44 H6 Z", WHITE, INK, 2.6)
    emit("UI_AimArrow", d, "Aim arrow above the launch point, pointing up (the game rotates it), 60 x 140.")
    d = Svg(96, 96)
    halo_circle(d, 48, 48, 20, 44, STRAWBERRY_LIGHT, 0.8)
    circle(d, 48, 48, 40, None, WHITE, 4, o=0.9)
    circle(d, 48, 48, 12, STRAWBERRY_LIGHT, WHITE, 3, o=0.9)
    emit("UI_TouchMarker", d, "Marker under the finger while aiming, 96 x 96, translucent.")
    d = Svg(16, 16)
    circle(d, 8, 8, 6.5, WHITE, INK, 1.8, o=0.95)
    emit("UI_GuideDot", d, "Default dot of the dotted aim guide, 16 x 16 (the game may use the ball skin instead).")

    # warnings and notices
    d = Svg(720, 60)
    for i in range(10):
        t = (i + 0.5) / 10
        rect(d, 0, i * 6, 720, 6, 0, CHERRY, o=0.6 * (1 - abs(2 * t - 1)) + 0.05)
    for x in range(-40, 760, 60):
        poly(d, [(x, 60), (x + 30, 60), (x + 60, 0), (x + 30, 0)], LEMON, o=0.35)
    emit("UI_Warning", d, "Danger warning band over the bottom line, 720 x 60, translucent stripes.")
    d = Svg(240, 200)
    path(d, rounded_poly_path([(120, 12), (228, 188), (12, 188)], 22), d.soft(LEMON, 0.3), INK, 5)
    rect(d, 110, 62, 20, 74, 10, CHOCOLATE_DARK)
    circle(d, 120, 158, 12, CHOCOLATE_DARK)
    emit("UI_WarningSign", d, "Boss warning sign, 240 x 200: lemon triangle with an exclamation mark.")
    d = Svg(260, 110)
    rect(d, 4, 8, 252, 94, 44, d.soft(ORANGE, 0.35), INK, 4)
    ic_speed(d, 70, 55, 70)
    emit("UI_SpeedNotice", d, "Speed-up notice plate with a fast-forward mark, 260 x 110; the factor is a label.")
    d = Svg(300, 300)
    for k in range(16):
        group(d, "rotate(%s 150 150)" % (k * 22.5))
        poly(d, [(150, 150), (140, 10), (160, 10)], [LEMON, STRAWBERRY_LIGHT][k % 2], o=0.8)
        end(d)
    circle(d, 150, 150, 70, d.radial([(0, WHITE), (1, LEMON_LIGHT)]), INK, 4)
    emit("UI_ComboBurst", d, "Combo burst behind the combo label, 300 x 300.")

    # item bar buttons (in-game one-shot items)
    for iname, col, ic in (("DoubleBall", MINT, ic_double_ball), ("AllBlockDamage", ORANGE, ic_all_damage),
                           ("Undo", BLUEBERRY, ic_undo), ("AdBall", LEMON, ic_video), ("AimGuide", GRAPE, ic_aim)):
        for state, c in (("", col), ("_Off", GREY)):
            d = Svg(112, 112)
            rect(d, 4, 10, 104, 98, 28, darken(c, 0.3), INK, OUTLINE)
            rect(d, 4, 4, 104, 98, 28, d.soft(c, 0.4), INK, OUTLINE)
            rect(d, 16, 10, 80, 14, 7, WHITE, o=0.4)
            d.gray = bool(state)  # the not-available look greys its icon too
            ic(d, 56, 54, 64)
            d.gray = False
            emit("UI_Item_" + iname + state, d, "Item bar button %s%s, 112 x 112." % (iname, " (not available, grey)" if state else ""))

    # daily reward pictures, one per step of the cycle
    def coins_pile(n):
        def f(d):
            pos = [(48, 70), (32, 60), (64, 58), (48, 46), (30, 40), (66, 38)][:n]
            for (x, y) in pos:
                coin(d, x, y, 18)
        return f

    def item_pic(ic, col):
        def f(d):
            rect(d, 12, 14, 72, 72, 22, d.soft(col, 0.35), INK, OUTLINE)
            ic(d, 48, 50, 52)
        return f

    daily = [("AllBlockDamage item", item_pic(ic_all_damage, ORANGE)), ("50 coins", coins_pile(2)),
             ("Undo item", item_pic(ic_undo, BLUEBERRY)), ("100 coins", coins_pile(4)),
             ("DoubleBall item", item_pic(ic_double_ball, MINT)), ("150 coins", coins_pile(6))]
    for i, (what, draw) in enumerate(daily):
        d = Svg(96, 96)
        draw(d)
        sparkle(d, 80, 16, 7, LEMON)
        emit("Daily_Reward_%d" % i, d, "Daily reward step %d picture: %s, 96 x 96." % (i, what))

    # shooting mode
    d = Svg(140, 100)
    path(d, "M14 96 V60 Q14 24 70 24 Q126 24 126 60 V96 Z", d.soft(BLUEBERRY, 0.4), INK, 4)
    for x in (40, 70, 100):
        circle(d, x, 82, 6, d.soft(GREY, 0.5), INK, 2)
    shine(d, 44, 40, 12, 5, 0.5)
    emit("Shooting_CannonBase", d, "Shooting-mode cannon base, 140 x 100, blueberry dome.")
    d = Svg(70, 130)
    rect(d, 14, 16, 42, 104, 18, d.linear([(0, lighten(STRAWBERRY, 0.2)), (0.45, lighten(STRAWBERRY, 0.55)), (1, STRAWBERRY)], 0, 0, 1, 0), INK, 4)
    rect(d, 8, 6, 54, 24, 12, d.soft(CREAM, 0.2), INK, 4)
    for y in (54, 84):
        rect(d, 14, y, 42, 10, 4, CREAM, INK, 2)
    emit("Shooting_Cannon", d, "Shooting-mode cannon barrel, pointing up, pivot near the bottom, 70 x 130.")
    d = Svg(90, 170)
    path(d, "M45 6 C70 24 76 60 72 110 H18 C14 60 20 24 45 6 Z", d.soft(CREAM, 0.3), INK, 4)
    path(d, "M45 6 C58 16 64 28 66 40 H24 C26 28 32 16 45 6 Z", d.soft(STRAWBERRY, 0.3), INK, 3)
    circle(d, 45, 66, 13, d.soft(SKY, 0.3), INK, 3)
    shine(d, 41, 62, 4, 2.5, 0.9)
    for sx in (-1, 1):
        x0 = 45 + sx * 26
        poly(d, [(x0, 84), (x0 + sx * 18, 118), (x0, 110)], d.soft(MINT, 0.3), INK, 3)
    path(d, "M26 110 Q45 168 64 110 Z", ORANGE, o=0.85)
    path(d, "M30 110 Q45 156 60 110 Z", LEMON)
    path(d, "M34 110 Q45 142 56 110 Z", WHITE, o=0.8)
    emit("Shooting_Rocket", d, "Rocket decoration of shooting mode, 90 x 170, with its flame.")
    for kind, col in (("PlusBall", MINT), ("AttackUp", STRAWBERRY), ("FireUp", ORANGE), ("ProjUp", BLUEBERRY)):
        d = Svg(96, 96)
        rect(d, 4, 8, 88, 84, 24, darken(col, 0.3), INK, OUTLINE)
        rect(d, 4, 4, 88, 82, 24, d.soft(col, 0.4), INK, OUTLINE)
        ic_cannon_up(kind)(d, 48, 46, 58)
        emit("Shooting_Up_" + kind, d, "Shooting-mode upgrade button %s, 96 x 96; level and price are labels." % kind)

    # stage map
    for kind, col in (("Level", MINT), ("Boss", STRAWBERRY)):
        w = 120
        for idx, (state, c, what) in enumerate((("00", GREY, "locked"), ("01", col, "open"), ("03", lighten(col, 0.15), "current"))):
            d = Svg(w, w)
            if kind == "Boss":
                pts = [(60 + 54 * math.cos(math.radians(a)), 62 + 54 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
                path(d, rounded_poly_path([(x, y + 5) for x, y in pts], 14), darken(c, 0.3), INK, OUTLINE)
                path(d, rounded_poly_path(pts, 14), d.soft(c, 0.4), INK, OUTLINE)
                # little horns: this is a boss stage
                for sx in (-1, 1):
                    poly(d, [(60 + sx * 22, 20), (60 + sx * 34, 2), (60 + sx * 38, 26)], d.soft(LEMON), INK, 2.5)
                face_c = (60, 66)
                if state != "00":
                    face(d, face_c[0], face_c[1], 30, "angry")
            else:
                circle(d, 60, 64, 52, darken(c, 0.3), INK, OUTLINE)
                circle(d, 60, 58, 52, d.soft(c, 0.4), INK, OUTLINE)
                circle(d, 60, 58, 40, None, WHITE, 3, o=0.45)
            shine(d, 38, 30, 10, 5, 0.6)
            if state == "03":  # the stage to play next wears a sparkle and a lemon rim
                circle(d, 60, 60, 57, None, LEMON, 3.5, o=0.9)
                sparkle(d, 98, 20, 10, LEMON)
                sparkle(d, 98, 20, 4, WHITE)
            emit("Buttion_%s_%s" % (kind, state), d, "Stage-map %s button face, %s, 120 x 120; the number is a label." % (kind.lower(), what))
        d = Svg(160, 160)
        halo_circle(d, 80, 80, 44, 78, LEMON, 0.95, steps=10)
        circle(d, 80, 80, 58, None, LEMON_LIGHT, 3, o=0.8)
        emit("Buttion_%s_02" % kind, d, "Pulsing glow behind the current %s stage button, 160 x 160." % kind.lower())
        d = Svg(64, 64)
        ic_lock(d, 32, 34, 50 if kind == "Level" else 56)
        emit("Buttion_%s_Lock" % kind, d, "Lock over a locked %s stage button, 64 x 64." % kind.lower())
    for idx, (col, what) in enumerate(((GREY, "locked"), (CREAM, "collecting stars"), (LEMON_LIGHT, "reward ready or taken"))):
        d = Svg(200, 160)
        rect(d, 3, 8, 194, 148, 34, darken(col, 0.25), INK, OUTLINE)
        rect(d, 3, 3, 194, 148, 34, d.soft(col, 0.3, 0.05), INK, OUTLINE)
        rect(d, 14, 12, 172, 16, 8, WHITE, o=0.45)
        if idx == 2:
            for (x, y) in ((22, 130), (178, 30), (170, 128)):
                sparkle(d, x, y, 7, WHITE)
        emit("Btn_StageReward_%02d" % idx, d, "Chapter panel background, %s; nine-sliced (insets 44)." % what, [44, 44, 44, 44])


def draw_lobby():
    """Mode tiles of the lobby, collection cards, the loading spinner and the house-ad creatives."""

    def place_monster(d, series, ci, pose, x, y, k):
        m = monster(series, MONSTER_COLOURS[ci][1], MONSTER_COLOURS[ci][2], pose)
        d.add('<g transform="translate(%s %s) scale(%s)">' % (fmt(x), fmt(y), fmt(k)))
        d.body.extend(_rebase_gradients(m, d))
        d.add("</g>")

    def mini_brick(d, x, y, size, colour):
        rect(d, x, y, size, size, size * 0.22, d.soft(colour, 0.3), INK, 2.6)
        rect(d, x + size * 0.12, y + size * 0.1, size * 0.76, size * 0.24, size * 0.12, WHITE, o=0.4)

    tiles = [("Stage", MINT, "stage mode: chapters of bricks and a star"),
             ("Classic", STRAWBERRY, "classic mode: endless rows"),
             ("Ball100", LEMON, "hundred-ball mode: a shower of balls"),
             ("Shooting", BLUEBERRY, "shooting mode: the cannon")]
    for name, col, what in tiles:
        d = Svg(300, 260)
        rect(d, 4, 12, 292, 244, 44, darken(col, 0.3), INK, OUTLINE + 1)
        rect(d, 4, 4, 292, 240, 44, d.soft(col, 0.35), INK, OUTLINE + 1)
        rect(d, 24, 14, 252, 22, 11, WHITE, o=0.4)
        if name == "Stage":
            for i, c in enumerate((STRAWBERRY, LEMON, BLUEBERRY)):
                mini_brick(d, 40 + i * 62, 96, 54, c)
            star(d, 210, 70, 36, d.soft(GOLD, 0.4), INK, 3)
            place_monster(d, "normal", 2, "Cheer", 4, 86, 0.8)
        elif name == "Classic":
            for j in range(2):
                for i in range(4):
                    if (i + j) % 3 != 2:
                        mini_brick(d, 30 + i * 60, 36 + j * 58, 50, [GRAPE, MINT, ORANGE, BLUEBERRY][(i + j) % 4])
            place_monster(d, "hip", 4, "Throw", 176, 86, 0.8)
        elif name == "Ball100":
            rng = random.Random(100)
            for k in range(26):
                x, y = rng.uniform(30, 270), rng.uniform(40, 120)
                circle(d, x, y, 9, d.soft([CREAM, STRAWBERRY_LIGHT, MINT_LIGHT, LEMON_LIGHT][k % 4], 0.3), INK, 2)
            place_monster(d, "gang", 0, "Cheer", 99, 86, 0.8)
        else:
            rect(d, 134, 76, 36, 80, 14, d.soft(STRAWBERRY, 0.3), INK, 3)
            path(d, "M90 186 V160 Q90 130 152 130 Q214 130 214 160 V186 Z", d.soft(BLUEBERRY_LIGHT, 0.3), INK, 3)
            for k in range(3):
                circle(d, 152, 60 - k * 16, 8, d.soft(CREAM, 0.2), INK, 2)
            for x in (40, 232):
                mini_brick(d, x, 40, 50, [ORANGE, MINT][x > 100])
            shine(d, 120, 142, 10, 4, 0.6)
        # a chocolate band at the foot carries the mode's name label
        rect(d, 22, 186, 256, 48, 24, CHOCOLATE_DARK, INK, 3, o=0.92)
        emit("Lobby_Mode_" + name, d, "Lobby tile for %s, 300 x 260; the mode name is a label." % what)

    for name, col, edge, what in (("UI_Card", CREAM, INK, "Collection card for a monster or a ball"),
                                  ("UI_Card_Selected", LEMON_LIGHT, INK, "Collection card, selected (lemon with a glow)")):
        d = Svg(160, 200)
        if name.endswith("Selected"):
            rect(d, 1, 1, 158, 198, 34, None, LEMON, 6, o=0.8)
        rect(d, 5, 11, 150, 184, 28, darken(col, 0.25), edge, OUTLINE)
        rect(d, 5, 5, 150, 184, 28, d.soft(col, 0.3, 0.05), edge, OUTLINE)
        rect(d, 16, 14, 128, 14, 7, WHITE, o=0.55)
        emit(name, d, what + ", 160 x 200; nine-sliced.", [40, 40, 40, 40])
    d = Svg(72, 72)
    circle(d, 36, 36, 30, WHITE, o=0.35)
    circle(d, 36, 36, 22, WHITE, o=0.45)
    emit("UI_BallOverlay", d, "White disc laid over a ball picture in the collection and tinted by the ball table's colour.")
    d = Svg(120, 120)
    circle(d, 60, 60, 46, None, INK, 24)
    circle(d, 60, 60, 46, None, d.linear([(0, STRAWBERRY_LIGHT), (1, STRAWBERRY)]), 17)
    for k in range(12):
        a = math.radians(k * 30 + 10)
        x, y = 60 + 46 * math.cos(a), 60 + 46 * math.sin(a)
        rect(d, x - 4, y - 1.5, 8, 3, 1.5, [WHITE, LEMON, MINT, BLUEBERRY][k % 4], tf="rotate(%s %s %s)" % (k * 47 % 180, fmt(x), fmt(y)))
    circle(d, 60, 60, 34, None, INK, 3)
    circle(d, 60, 60, 58, None, INK, 3)
    emit("UI_Loading", d, "Loading spinner, 120 x 120: a sprinkled donut the game turns.")
    d = Svg(160, 160)
    halo_circle(d, 80, 80, 40, 78, LEMON_LIGHT, 1.0, steps=10)
    emit("UI_Slot_Glow", d, "Pulsing glow behind the due daily-reward slot, 160 x 160.")

    # house-ad creatives: our own promotions, full screen; the headline and the button text are labels
    promos = [(MINT_LIGHT, "normal", 4, "Cheer", "collect every monster"),
              (LEMON_LIGHT, "gang", 5, "Throw", "classic mode challenge"),
              (BLUEBERRY_LIGHT, "hip", 2, "Cheer", "shooting mode")]
    for i, (sky, series, ci, pose, what) in enumerate(promos):
        d = Svg(720, 1280)
        rect(d, 0, 0, 720, 1280, 0, d.linear([(0, sky), (1, CREAM)]))
        for k in range(14):
            group(d, "rotate(%s 360 620)" % (k * 25.7))
            poly(d, [(360, 620), (330, -300), (390, -300)], WHITE, o=0.35)
            end(d)
        rect(d, 80, 120, 560, 200, 60, darken(STRAWBERRY, 0.3), INK, 6)
        rect(d, 80, 110, 560, 200, 60, d.soft(STRAWBERRY, 0.35), INK, 6)
        rect(d, 110, 126, 500, 34, 17, WHITE, o=0.4)
        rng = random.Random(50 + i)
        for k in range(12):
            x, y = rng.uniform(60, 660), rng.uniform(380, 560)
            mini_brick(d, x - 30, y - 30, 60, [STRAWBERRY, MINT, LEMON, BLUEBERRY, ORANGE, GRAPE][k % 6])
        place_monster(d, series, ci, pose, 140, 560, 3.4)
        rect(d, 160, 1070, 400, 130, 50, darken(MINT, 0.3), INK, 6)
        rect(d, 160, 1060, 400, 124, 50, d.soft(MINT, 0.35), INK, 6)
        rect(d, 190, 1074, 340, 26, 13, WHITE, o=0.4)
        for (x, y) in ((70, 90), (650, 340), (90, 1000), (640, 1010)):
            sparkle(d, x, y, 22, LEMON)
        emit("HouseAd_%02d" % i, d, "House advertisement %d (%s), 720 x 1280: headline plate and button left for labels." % (i, what))


# ----------------------------------------------------------------------------------------------
# Capsule machine.


def capsule(d, cx, cy, r, top, rot=0):
    group(d, "rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy)))
    circle(d, cx, cy, r, d.soft(CREAM, 0.2), INK, max(2, r * 0.1))
    path(d, "M%s %s A%s %s 0 0 1 %s %s Z" % (fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy)), d.soft(top, 0.35), INK, max(2, r * 0.1))
    poly(d, [(cx - r, cy), (cx + r, cy)], None, INK, max(1.6, r * 0.08), closed=False)
    shine(d, cx - r * 0.4, cy - r * 0.5, r * 0.25, r * 0.13, 0.85)
    end(d)


CAPSULES = [("Normal", MINT), ("Unique", GRAPE), ("Legend", GOLD)]


def draw_gacha():
    d = Svg(400, 560)
    # stand and body
    rect(d, 60, 300, 280, 240, 40, d.soft(STRAWBERRY, 0.35), INK, 4)
    rect(d, 76, 310, 248, 20, 10, WHITE, o=0.35)
    rect(d, 40, 520, 320, 34, 16, d.soft(CHOCOLATE, 0.25), INK, 4)
    # exit slot with a flap
    rect(d, 150, 430, 100, 70, 24, CHOCOLATE_DARK, INK, 4)
    rect(d, 160, 440, 80, 20, 10, "#000000", o=0.25)
    # handle socket (the handle sprite turns on top)
    circle(d, 270, 372, 34, d.soft(CREAM, 0.2), INK, 4)
    # coin slot
    rect(d, 110, 352, 48, 40, 12, d.soft(LEMON, 0.3), INK, 3)
    rect(d, 130, 358, 8, 28, 4, CHOCOLATE_DARK)
    # glass bowl
    circle(d, 200, 170, 150, SKY, o=0.55)
    circle(d, 185, 150, 110, WHITE, o=0.25)
    circle(d, 200, 170, 146, None, BLUEBERRY_LIGHT, 8, o=0.7)
    circle(d, 200, 170, 150, None, INK, 4)
    path(d, "M90 90 Q120 46 170 36", None, WHITE, 10, o=0.75)
    rect(d, 90, 290, 220, 28, 14, d.soft(CREAM_DEEP, 0.2), INK, 4)
    rect(d, 160, 4, 80, 30, 15, d.soft(STRAWBERRY, 0.35), INK, 4)
    emit("Gacha_Machine", d, "Capsule machine, 400 x 560: glass bowl (the capsules are bodies inside), exit at the bottom.")
    d = Svg(100, 100)
    circle(d, 50, 50, 40, d.soft(LEMON, 0.35), INK, 4)
    rect(d, 14, 40, 72, 20, 10, d.soft(CREAM, 0.2), INK, 3.5)
    shine(d, 36, 30, 9, 4, 0.7)
    emit("Gacha_Handle", d, "Handle of the capsule machine, 100 x 100; rotated by the game.")
    for cname, col in CAPSULES:
        d = Svg(64, 64)
        capsule(d, 32, 32, 28, col)
        emit("Gacha_Capsule_" + cname, d, "%s capsule in the bowl, 64 x 64 (tag GaChaNM/UQ/LD)." % cname)
    for name, col, what in (("Normal_Ball", MINT, "normal"), ("Legend_Ball", GOLD, "unique or legend")):
        d = Svg(96, 96)
        capsule(d, 48, 48, 40, col, rot=-20)
        if col == GOLD:
            sparkle(d, 80, 18, 9)
            sparkle(d, 16, 74, 6)
        emit(name, d, "Capsule dropping out of the machine (%s draw), 96 x 96." % what)
    for cname, col in CAPSULES + [("Title_Money", STRAWBERRY)]:
        d = Svg(360, 110)
        for sx in (1, -1):
            x0 = 8 if sx == 1 else 352
            poly(d, [(x0, 34), (x0 + sx * 56, 34), (x0 + sx * 56, 96), (x0, 96), (x0 + sx * 20, 65)], darken(col, 0.22), INK, OUTLINE)
        rect(d, 36, 12, 288, 74, 26, d.soft(col, 0.35), INK, OUTLINE)
        rect(d, 50, 20, 260, 14, 7, WHITE, o=0.35)
        n = {"Normal": 1, "Unique": 2, "Legend": 3}.get(cname, 0)
        for k in range(n):
            star(d, 180 + (k - (n - 1) / 2) * 46, 52, 20, d.soft(GOLD if cname != "Legend" else LEMON_LIGHT, 0.3), INK, 3)
        if n == 0:
            coin(d, 150, 50, 24)
            ic_close(d, 210, 50, 40)
        name = cname
        desc = ("Rarity title ribbon %s: %d star(s); the word is a label." % (cname, n)) if n else \
            "Not-enough-coins title ribbon: a coin and a cross; the text is a label."
        emit(name, d, desc)


# ----------------------------------------------------------------------------------------------
# Puzzle pictures: ten scenes of 500 x 200, each cut into ten 100 x 100 pieces (5 x 2). A piece is
# the whole picture seen through a smaller view box, so no clipping is needed.

PUZZLE_W, PUZZLE_H, PIECE = 500, 200, 100


def puzzle_scene(d, n, view=None):
    """Draws puzzle n. With view = (x0, x1), things wholly outside that strip are left out: a piece
    then parses and rasterises only what it shows. Random draws happen either way, so every piece
    matches the whole picture."""
    rng = random.Random(1000 + n)

    def seen(x0, x1):
        return view is None or (x1 >= view[0] - 4 and x0 <= view[1] + 4)

    skies = [(SKY, WHITE), (STRAWBERRY_LIGHT, CREAM), (MINT_LIGHT, CREAM), (LEMON_LIGHT, WHITE), (GRAPE_LIGHT, CREAM),
             (ORANGE_LIGHT, CREAM), (BLUEBERRY_LIGHT, WHITE), ("#ffe0e6", WHITE), ("#d8f4ea", LEMON_LIGHT), ("#3c3a78", GRAPE)]
    top, bottom = skies[n]
    rect(d, 0, 0, PUZZLE_W, PUZZLE_H, 0, d.linear([(0, top), (1, bottom)]))
    if n == 9:  # night sky with stars
        for _ in range(24):
            x, y, r = rng.uniform(10, 490), rng.uniform(8, 110), rng.uniform(3, 7)
            if seen(x - r, x + r):
                sparkle(d, x, y, r, LEMON_LIGHT)
        circle(d, 420, 50, 26, LEMON_LIGHT, INK, 3)
    else:
        for _ in range(3):
            x, y = rng.uniform(40, 460), rng.uniform(20, 70)
            if seen(x - 38, x + 39):
                for dx, r in ((-22, 16), (0, 22), (24, 15)):
                    circle(d, x + dx, y, r, WHITE, o=0.85)
    # rolling cream hills
    hill = [CREAM_DEEP, MINT, STRAWBERRY_LIGHT, LEMON, GRAPE_LIGHT, ORANGE, BLUEBERRY_LIGHT, STRAWBERRY, MINT_LIGHT, BLUEBERRY][n]
    path(d, "M0 150 Q125 %d 250 150 T500 150 V200 H0 Z" % (110 + (n % 3) * 10), d.soft(hill, 0.2), INK, 3)
    path(d, "M0 175 Q125 160 250 178 T500 172 V200 H0 Z", d.soft(CREAM, 0.1), INK, 3)
    # floating sweets in the sky
    cols = [STRAWBERRY, MINT, LEMON, BLUEBERRY, ORANGE, GRAPE]
    for k in range(5):
        x = 30 + k * 105 + rng.uniform(-12, 12)
        y = rng.uniform(10, 34)
        kind = (n + k) % 4
        c = cols[(n + k) % 6]
        if not seen(x - 16, x + 16):
            continue
        if kind == 0:
            rect(d, x - 13, y - 13, 26, 26, 7, d.soft(c, 0.3), INK, 2.5)
        elif kind == 1:
            star(d, x, y, 13, d.soft(GOLD, 0.4), INK, 2.5)
        elif kind == 2:
            path(d, heart_path(x, y, 12), d.soft(STRAWBERRY, 0.3), INK, 2.5)
        else:
            circle(d, x, y, 10, d.soft(c, 0.3), INK, 2.5)
            shine(d, x - 3, y - 4, 3, 1.8, 0.8)
    # the cast: three monsters standing on the hills, different per puzzle
    casts = [
        [("normal", 0, "Cheer"), ("normal", 4, "Idle"), ("normal", 2, "Throw")],
        [("hip", 4, "Idle"), ("hip", 1, "Cheer"), ("hip", 5, "Throw")],
        [("gang", 2, "Throw"), ("gang", 3, "Cheer"), ("gang", 0, "Idle")],
        [("normal", 3, "Idle"), ("hip", 3, "Throw"), ("gang", 3, "Cheer")],
        [("gang", 5, "Cheer"), ("normal", 5, "Throw"), ("hip", 5, "Idle")],
        [("hip", 1, "Throw"), ("gang", 1, "Idle"), ("normal", 1, "Cheer")],
        [("normal", 0, "Throw"), ("gang", 0, "Cheer"), ("hip", 0, "Idle")],
        [("hip", 4, "Cheer"), ("normal", 4, "Idle"), ("gang", 4, "Throw")],
        [("gang", 2, "Idle"), ("hip", 2, "Cheer"), ("normal", 2, "Throw")],
        [("gang", 5, "Idle"), ("normal", 1, "Cheer"), ("hip", 0, "Throw")],
    ]
    for slot, (series, ci, pose) in enumerate(casts[n]):
        cname, colour, light = MONSTER_COLOURS[ci]
        tx = 85 + slot * 165 - 64 * 1.7
        if not seen(tx + 8, tx + 120 * 1.7):
            continue
        m = monster(series, colour, light, pose)
        d.add('<g transform="translate(%s -16) scale(1.7)">' % fmt(tx))
        d.body.extend(_rebase_gradients(m, d))
        d.add("</g>")


def _rebase_gradients(src, dst):
    """Moves src's gradients into dst under fresh ids; returns src's body rewritten to use them."""
    body = "\n".join(src.body)
    defs = "".join(src.defs)
    dst.ngrad += 1
    prefix = "n%d_" % dst.ngrad
    for i in range(1, src.ngrad + 1):
        body = body.replace("url(#g%d)" % i, "url(#%sg%d)" % (prefix, i))
        defs = defs.replace('id="g%d"' % i, 'id="%sg%d"' % (prefix, i))
    dst.defs.append(defs)
    return [body]


def draw_puzzles():
    for n in range(10):
        d = Svg(PUZZLE_W, PUZZLE_H)
        puzzle_scene(d, n)
        rect(d, 2, 2, PUZZLE_W - 4, PUZZLE_H - 4, 18, None, INK, 4)
        emit("Sprite_Puzzle%02d" % n, d, "Puzzle %d: the finished picture, 500 x 200." % (n + 1))
        for p in range(10):
            px, py = (p % 5) * PIECE, (p // 5) * PIECE
            q = Svg(PIECE, PIECE)
            q.vx, q.vy, q.vw, q.vh = px, py, PIECE, PIECE
            puzzle_scene(q, n, (px, px + PIECE))
            rect(q, px + 2, py + 2, PIECE - 4, PIECE - 4, 14, None, INK, 4)
            rect(q, px + 7, py + 7, PIECE - 14, PIECE - 14, 10, None, WHITE, 2, o=0.6)
            emit("Sprite_Puzzle%02d_%02d" % (n, p), q,
                 "Puzzle %d piece %d (column %d, row %d of the 5 x 2 cut), 100 x 100." % (n + 1, p + 1, p % 5 + 1, p // 5 + 1))
    d = Svg(PIECE, PIECE)
    rect(d, 3, 3, PIECE - 6, PIECE - 6, 14, d.soft(CREAM_DEEP, 0.2), INK, 3)
    ic_puzzle(d, 50, 54, 40)
    emit("Puzzle_Cover", d, "Cover over a puzzle piece not yet collected, 100 x 100.")


# ----------------------------------------------------------------------------------------------
# Backgrounds and title. Virtual screen 720 x 1280; the field's walls sit at x = 360 +- 333.


def draw_backgrounds():
    W, H = 720, 1280
    d = Svg(W, H)
    rect(d, 0, 0, W, H, 0, d.linear([(0, "#fde6ea"), (0.5, CREAM), (1, "#e3f6ee")]))
    rng = random.Random(7)
    for row in range(14):
        for col in range(8):
            x = 45 + col * 90 + (45 if row % 2 else 0)
            y = 40 + row * 92
            circle(d, x, y, 7 + (row * col) % 3, WHITE, o=0.55)
    for _ in range(30):
        x, y = rng.uniform(40, 680), rng.uniform(60, 1240)
        rect(d, x - 7, y - 2.5, 14, 5, 2.5, [STRAWBERRY_LIGHT, MINT_LIGHT, LEMON_LIGHT, BLUEBERRY_LIGHT][_ % 4], o=0.6,
             tf="rotate(%s %s %s)" % (fmt(rng.uniform(0, 180)), fmt(x), fmt(y)))
    # wafer walls
    for x in (0, 693):
        rect(d, x, 0, 27, H, 0, d.linear([(0, "#e8b878"), (0.5, "#f4cf90"), (1, "#d9a060")], 0, 0, 1, 0))
        for y in range(0, H, 40):
            poly(d, [(x, y), (x + 27, y)], None, "#c88a50", 2, o=0.7, closed=False)
    poly(d, [(27, 0), (27, H)], None, INK, 3, closed=False)
    poly(d, [(693, 0), (693, H)], None, INK, 3, closed=False)
    emit("Field_Bg", d, "Play field background, 720 x 1280: strawberry-to-mint cream with dots, wafer walls at x 27 and 693.")
    d = Svg(720, 24)
    rect(d, 0, 4, 720, 16, 8, d.soft(CHOCOLATE, 0.25), INK, 2.5)
    for x in range(10, 720, 36):
        circle(d, x, 12, 2.5, CREAM, o=0.6)
    emit("Field_BottomLine", d, "Bottom line of the field where balls land, 720 x 24; nine-sliced.", [20, 8, 20, 8])
    d = Svg(W, H)
    rect(d, 0, 0, W, H, 0, d.linear([(0, SKY), (0.55, "#e8f8ff"), (1, "#fff1f4")]))
    for (x, y, s) in ((120, 170, 1.2), (560, 260, 1.0), (300, 420, 0.8), (620, 560, 0.9), (90, 620, 0.7)):
        for dx, r in ((-40, 30), (0, 42), (44, 28)):
            circle(d, x + dx * s, y, r * s, WHITE, o=0.9)
    path(d, "M0 980 Q180 860 360 960 T720 930 V1280 H0 Z", d.soft(MINT, 0.25), INK, 4)
    path(d, "M0 1080 Q200 1000 420 1090 T720 1060 V1280 H0 Z", d.soft(STRAWBERRY_LIGHT, 0.2), INK, 4)
    path(d, "M0 1180 Q240 1120 460 1190 T720 1170 V1280 H0 Z", d.soft(CREAM, 0.1), INK, 4)
    sprinkles(d, 360, 1120, 330, 60, 40, 3, 1.6)
    emit("Lobby_Bg", d, "Lobby background, 720 x 1280: sky with cream clouds and candy hills.")
    # title screen: the cast on a strawberry sky, bricks stacked, a ribbon left for the logo label
    d = Svg(W, H)
    rect(d, 0, 0, W, H, 0, d.linear([(0, "#ffd6de"), (0.6, CREAM), (1, "#d8f4ea")]))
    for k in range(18):
        group(d, "rotate(%s 360 420)" % (k * 20))
        poly(d, [(360, 420), (330, -500), (390, -500)], WHITE, o=0.28)
        end(d)
    cols = [STRAWBERRY, MINT, LEMON, BLUEBERRY, ORANGE, GRAPE]
    for i in range(9):
        for j in range(3):
            if (i + j) % 4 == 3:
                continue
            x, y = 27 + i * 74, 760 + j * 74
            c = cols[(i + 2 * j) % 6]
            rect(d, x + 2, y + 2, 70, 70, 16, d.soft(c, 0.3), INK, 3)
            rect(d, x + 9, y + 8, 56, 18, 9, WHITE, o=0.35)
    for (x, y, c) in ((120, 700, CREAM), (250, 640, STRAWBERRY_LIGHT), (520, 690, MINT), (600, 600, LEMON)):
        circle(d, x, y, 16, d.soft(c, 0.3), INK, 3)
        shine(d, x - 5, y - 6, 4, 2.5, 0.9)
    path(d, "M0 1160 Q180 1090 360 1150 T720 1130 V1280 H0 Z", d.soft(CREAM, 0.1), INK, 4)
    sprinkles(d, 360, 1210, 330, 40, 30, 5, 1.6)
    for (x, series, ci, pose) in ((0, "normal", 0, "Cheer"), (168, "hip", 4, "Throw"), (336, "gang", 2, "Cheer"), (504, "normal", 5, "Idle")):
        m = monster(series, MONSTER_COLOURS[ci][1], MONSTER_COLOURS[ci][2], pose)
        d.add('<g transform="translate(%s 960) scale(1.7)">' % x)
        d.body.extend(_rebase_gradients(m, d))
        d.add("</g>")
    # logo plate: the game's name is drawn by a label on top
    rect(d, 70, 230, 580, 240, 70, darken(STRAWBERRY, 0.3), INK, 6)
    rect(d, 70, 218, 580, 240, 70, d.soft(STRAWBERRY, 0.35), INK, 6)
    # cream icing running over the plate's top edge
    drip = ["M140 221 H580 Q640 221 644 270"]
    xs = [644 - i * 56 for i in range(11)]
    for i in range(10):
        x0, x1 = xs[i], xs[i + 1]
        depth = 300 + (18 if i % 3 == 1 else 0)
        drip.append("Q%s %s %s %s" % (fmt((x0 + x1) / 2), fmt(depth + 30), fmt(x1), fmt(270)))
    drip.append("Q80 221 140 221 Z")
    path(d, " ".join(drip), d.soft(CREAM, 0.1), INK, 4)
    rect(d, 150, 232, 420, 14, 7, WHITE, o=0.7)
    for (x, y) in ((110, 210), (620, 200), (640, 470), (90, 480)):
        sparkle(d, x, y, 18, LEMON)
    emit("Title_Screen", d, "Title screen, 720 x 1280: monsters under bricks, strawberry plate for the logo label.")
    d = Svg(480, 200)
    rect(d, 10, 24, 460, 166, 60, darken(STRAWBERRY, 0.3), INK, 5)
    rect(d, 10, 14, 460, 166, 60, d.soft(STRAWBERRY, 0.35), INK, 5)
    rect(d, 40, 26, 400, 30, 15, WHITE, o=0.4)
    emit("Title_Logo_Plate", d, "Logo plate of the title screen, 480 x 200; the name is a label; nine-sliced.", [70, 70, 70, 70])


# ----------------------------------------------------------------------------------------------
# Effect sprites for particles and break effects.


def draw_fx():
    d = Svg(32, 32)
    glow_disc(d, 16, 16, 15, WHITE, 1.0)
    emit("FX_Glow", d, "Soft white glow particle, 32 x 32 (tinted by the effect).")
    d = Svg(32, 32)
    sparkle(d, 16, 16, 15)
    emit("FX_Sparkle", d, "Four-point sparkle particle, 32 x 32.")
    d = Svg(32, 32)
    star(d, 16, 17, 14, WHITE, INK, 1.6)
    emit("FX_Star", d, "Star particle, 32 x 32, white to take the effect's tint.")
    d = Svg(32, 32)
    path(d, heart_path(16, 16, 13), WHITE, INK, 1.6)
    emit("FX_Heart", d, "Heart particle, 32 x 32.")
    d = Svg(24, 24)
    path(d, rounded_poly_path([(4, 8), (14, 3), (21, 10), (17, 20), (6, 19)], 3), WHITE, INK, 1.6)
    emit("FX_Crumb", d, "Cake crumb particle for brick breaks, 24 x 24, white to tint.")
    d = Svg(24, 24)
    rect(d, 3, 9, 18, 6, 3, WHITE)
    emit("FX_Sprinkle", d, "Sprinkle particle, 24 x 24, white to tint.")
    d = Svg(128, 128)
    circle(d, 64, 64, 58, None, WHITE, 8, o=0.9)
    circle(d, 64, 64, 52, None, WHITE, 3, o=0.5)
    emit("FX_Ring", d, "Expanding ring for hits and shock waves, 128 x 128.")
    d = Svg(128, 128)
    for k in range(10):
        group(d, "rotate(%s 64 64)" % (k * 36))
        path(d, "M64 64 Q74 30 64 6 Q54 30 64 64 Z", [LEMON, ORANGE][k % 2])
        end(d)
    circle(d, 64, 64, 30, d.radial([(0, WHITE), (1, LEMON)]), None)
    emit("FX_Explosion", d, "Candy blast for bombs, 128 x 128.")
    d = Svg(128, 128)
    for k in range(8):
        group(d, "rotate(%s 64 64)" % (k * 45))
        path(d, "M64 64 Q78 34 64 6 Q50 34 64 64 Z", [STRAWBERRY_LIGHT, LEMON, MINT_LIGHT, BLUEBERRY_LIGHT][k % 4], INK, 2)
        end(d)
    path(d, heart_path(64, 64, 22), d.soft(STRAWBERRY, 0.35), INK, 3)
    emit("FX_SkillBurst", d, "Monster skill strike: pastel rays around a heart, 128 x 128.")
    d = Svg(96, 96)
    for (x, y, r) in ((36, 54, 26), (60, 48, 24), (48, 34, 20)):
        circle(d, x, y, r, WHITE, o=0.75)
    emit("FX_Smoke", d, "Puff of smoke (boss movement), 96 x 96, white to tint.")
    for name, w, h in (("FX_Laser_Hor", 720, 40), ("FX_Laser_Ver", 40, 1280)):
        d = Svg(w, h)
        across = min(w, h)
        for i, (k, col, o) in enumerate(((1.0, LEMON, 0.3), (0.75, LEMON, 0.5), (0.5, LEMON_LIGHT, 0.9), (0.25, WHITE, 1.0))):
            t = across * k
            if w > h:
                rect(d, 0, (h - t) / 2, w, t, t / 2, col, o=o)
            else:
                rect(d, (w - t) / 2, 0, t, h, t / 2, col, o=o)
        emit(name, d, "Laser beam, %d x %d (stretched and rotated by the effect)." % (w, h), [20, 10, 20, 10] if w > h else [10, 20, 10, 20])


def draw_all():
    draw_bricks()
    draw_items()
    draw_balls()
    draw_monsters()
    draw_bosses()
    draw_ui()
    draw_lobby()
    draw_gacha()
    draw_puzzles()
    draw_backgrounds()
    draw_fx()


def expected_files():
    """Every file the generator owns in the art folder: name -> text."""
    files = {name + ".svg": SPRITES[name][0] for name in SPRITES}
    files["slices.json"] = "{\n" + ",\n".join('  "%s": [%s]' % (k, ", ".join(str(v) for v in SLICES[k]))
                                               for k in sorted(SLICES)) + "\n}\n"
    files["README.md"] = readme_text()
    return files


def check_all(out_dir):
    """Compares the committed art with a fresh run; returns the number of differences."""
    draw_all()
    want = expected_files()
    have = set(f for f in os.listdir(out_dir) if f.endswith(".svg")) if os.path.isdir(out_dir) else set()
    problems = 0
    for name in sorted(want):
        p = os.path.join(out_dir, name)
        try:
            with open(p, encoding="utf-8", newline="") as f:
                same = f.read() == want[name]
        except OSError:
            same = False
        if not same:
            print("stale or missing: %s" % name)
            problems += 1
    for name in sorted(have - set(want)):
        print("not written by the generator: %s" % name)
        problems += 1
    return problems


def write_all(out_dir):
    draw_all()
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".svg") and old[:-4] not in SPRITES:
            os.remove(os.path.join(out_dir, old))
    for name, text in sorted(expected_files().items()):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return len(SPRITES)


README_HEAD = """# Sprites

Every file here is written by `tools/artgen/artgen.py` (`python3 tools/artgen/artgen.py`); edit the
generator, not the SVGs. `artgen.py --check` (CTest `art.generated`) fails when the committed files are
not its current output. One SVG per sprite, named exactly as the game looks it up. `width`/`height` are
the sprite's natural size in virtual-screen units (screen 720 x 1280, brick cell 74 x 74).
`slices.json` holds nine-slice insets `[left, bottom, right, top]` for the sprites that stretch.

Rasteriser notes (SDL2_image 2.6, nanosvg): only paths, basic shapes, fills, strokes, opacity,
gradients, transforms and groups are used; the generator refuses text, filters, masks, clip paths,
`<use>`, `<style>`, classes, patterns and images. Gradient coordinates are written as percentages:
nanosvg reads a bare `1` in a bounding-box gradient as one user unit and the gradient collapses.

Tinting: brick bodies and outlines (`Sprite_Brick_Bg`, `Sprite_Brick_Line`, `Sprite_Tri_Bg`,
`Sprite_Tri_Line`, `Sprite_TriBounce_Line`, `Sprite_Brickbg`) are light on purpose: the game
multiplies them by the brick colour table, so the table's inner colours should be mid-tones that
carry a white hit count (outer colours a shade darker). Their chocolate rim stays dark under any
tint. Particles (`FX_*`) are white to take the effect's colour.

Text is never baked in: numbers, titles and the game's name are labels drawn over the art.

## Names chosen here (where the game's tables and scenes must use them)

- Ball skins (ball table `bImg`, capsule catalogue `bName`): `Ball_Skin_00` ... `Ball_Skin_24`.
- Pin-ball counter ("Ball_" + number): `Ball_0` ... `Ball_9`.
- Monsters (`Monster` names): `Monster_<name>_Idle`, `_Throw`, `_Cheer`, e.g. `Monster_hipPink_Throw`.
- Bosses (monster-brick `BlockTypes` names 32..43): `Boss_<name>_Body` (coloured figure, `boss_[0]`),
  `Boss_<name>_Gray` (`boss_[1]`), faces `Boss_<name>_00` (normal) and `Boss_<name>_01` (hurt). All four
  share one canvas, the boss's footprint on the board (3 x 2 cells = 222 x 148; the popcorn `popmon_*`
  2 x 1; `cakemon` and `cookiemon` 4 x 3, as `BossSize.txt`), so a face laid over its body lines up.
- Brick outlines (`sprites_[3..5]`): `Sprite_Brick_Line`, `Sprite_Tri_Line`, `Sprite_TriBounce_Line`;
  the bouncer body `Sprite_TriBounce`.
- Stage buttons (`bgSprTxts`): `Buttion_Level_00` locked, `_01` open, `_03` current; `Buttion_Boss_00`,
  `_01`, `_03`; glows `Buttion_Level_02`, `Buttion_Boss_02`; locks (`lockSprTxts`) `Buttion_Level_Lock`,
  `Buttion_Boss_Lock`.
- Daily reward pictures (`myImgArrr`): `Daily_Reward_0` ... `Daily_Reward_5`, one per step.
- Puzzle pictures (`PuzzleImg`): `Sprite_Puzzle00` ... `Sprite_Puzzle09`, 500 x 200, cut into ten
  100 x 100 pieces `Sprite_PuzzleNN_MM` (piece MM: column MM mod 5, row MM div 5); `Puzzle_Cover`.
- Capsule machine: `Gacha_Machine`, `Gacha_Handle`, `Gacha_Capsule_Normal`/`_Unique`/`_Legend`.
- Interface: `UI_*`; lobby tiles `Lobby_Mode_*`; house advertisements `HouseAd_00` ... `_02`.

Contact sheet: `art_sheet OUTPUT_DIR` (tools/art_sheet, CTest `art.sheet`) renders every sprite with
its name and size, and `field_mock.png`, a 720 x 1280 play field built from these sprites.

| Sprite | What it is |
|---|---|
"""


def readme_text():
    lines = [README_HEAD]
    for name in sorted(SPRITES):
        lines.append("| `%s` | %s |\n" % (name, SPRITES[name][1]))
    return "".join(lines)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    target = os.path.normpath(args[0] if args else os.path.join(here, "..", "..", "content", "art"))
    if check:
        bad = check_all(target)
        print("%s: %d sprites, %d differences" % (target, len(SPRITES), bad))
        sys.exit(1 if bad else 0)
    n = write_all(target)
    print("wrote %d sprites to %s" % (n, target))
