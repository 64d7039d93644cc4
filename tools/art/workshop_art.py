#!/usr/bin/env python3
"""Writes the workshop's per-shape art into assets/art/ and its layouts into src/content/workshop/.

    python3 tools/art/workshop_art.py            # rewrites every file it owns
    python3 tools/art/workshop_art.py --check    # exit 1 when a committed file differs from what it writes

The files it writes are committed (the build rasterises the SVGs like any other picture); run it
again after changing it and commit both. Every picture lies exactly over line_case_<k> (400 x 400,
the six case silhouettes of order_art.py) and is clipped to the silhouette. It owns these names:

    ws_dirt_<k>   (k = 0..5)  grime: smudges, specks and crumbs
    ws_dust_<k>               a greyish-beige dusty film, faded by the game as drops are wiped
    ws_wet_<k>                a wet sky-blue sheen with white streaks and droplets, faded as it dries
    ws_scrub_<k>              a coat of soap foam and bubbles, erased by the brush
    ws_coat_<k>               a chalky lavender primer in brush strokes, brushed off by the paint brush
    ws_pattern_<i> (i = 0..5) a pattern's motifs on transparency (400 x 400); the game cuts it to
                              each case's silhouette (MaskedPictures with line_case_<k> as mask)
    ws_icon_pattern_<i>       its item icon (128 x 128): the motifs in a round cream tile
    ws_glitter_<i> (i = 0..7) a glitter (128 x 128, tiles seamlessly): flakes and sparkles of one hue
    ws_glitter_brush          the glitter brush (160 x 240), bristle tip at (80, 232)
    src/content/workshop/case_layouts.h   the spots to spray, the patches the air gun dries and the
                                          dots of the fabric's cut line

The spots and patches are laid out by hand below, the cut line's dots follow the outline; the script checks them against the silhouettes
(clearance from the outline, spacing, patches inside, how much of the face they cover) and stops
naming the shape when one breaks a rule.

Standard library only. Colours come from the palette of docs/art.md.
"""
import math
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # leave no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import order_art as oa  # noqa: E402  the silhouettes, the palette and the SVG helpers

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art"
LAYOUTS = ROOT / "src" / "content" / "workshop" / "case_layouts.h"

fmt = oa.fmt
SHAPES = [p["body"] for p in oa.POUCHES]
MAUVE = "#C9B3C5"  # switched-off and inactive things; here the dust's grey
NAMES = ["classic", "heart", "round", "star", "cloud", "kitty"]

# --- the silhouettes as polygons -----------------------------------------------------------------


def flatten(d, steps=24):
    """The points of an absolute path (M L H V Q C A Z, circular arcs) as one closed polygon."""
    tokens = re.findall(r"[MLHVQCAZ]|-?\d+(?:\.\d+)?", d)
    pts, i, cmd, cur, start = [], 0, None, (0.0, 0.0), (0.0, 0.0)

    def take(n):
        nonlocal i
        vals = [float(t) for t in tokens[i:i + n]]
        i += n
        return vals

    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
        if cmd == "M":
            cur = start = tuple(take(2))
            pts.append(cur)
        elif cmd == "L":
            cur = tuple(take(2))
            pts.append(cur)
        elif cmd == "H":
            cur = (take(1)[0], cur[1])
            pts.append(cur)
        elif cmd == "V":
            cur = (cur[0], take(1)[0])
            pts.append(cur)
        elif cmd == "Q":
            cx, cy, ex, ey = take(4)
            for s in range(1, steps + 1):
                t, u = s / steps, 1 - s / steps
                pts.append((u * u * cur[0] + 2 * u * t * cx + t * t * ex, u * u * cur[1] + 2 * u * t * cy + t * t * ey))
            cur = (ex, ey)
        elif cmd == "C":
            ax, ay, bx, by, ex, ey = take(6)
            for s in range(1, steps + 1):
                t, u = s / steps, 1 - s / steps
                pts.append((u ** 3 * cur[0] + 3 * u * u * t * ax + 3 * u * t * t * bx + t ** 3 * ex,
                            u ** 3 * cur[1] + 3 * u * u * t * ay + 3 * u * t * t * by + t ** 3 * ey))
            cur = (ex, ey)
        elif cmd == "A":  # circular arcs without rotation are all the silhouettes use
            r, _, _, large, sweep, ex, ey = take(7)
            (x1, y1), (x2, y2) = cur, (ex, ey)
            mx, my = (x1 - x2) / 2, (y1 - y2) / 2
            d2 = mx * mx + my * my
            f = math.sqrt(max(0.0, (r * r - d2) / d2))
            if large == sweep:
                f = -f
            cx, cy = (x1 + x2) / 2 + f * my, (y1 + y2) / 2 - f * mx
            a1, a2 = math.atan2(y1 - cy, x1 - cx), math.atan2(y2 - cy, x2 - cx)
            da = a2 - a1
            if sweep and da < 0:
                da += 2 * math.pi
            if not sweep and da > 0:
                da -= 2 * math.pi
            n = steps * 6
            pts += [(cx + r * math.cos(a1 + da * s / n), cy + r * math.sin(a1 + da * s / n)) for s in range(1, n + 1)]
            cur = (ex, ey)
        elif cmd == "Z":
            cur = start
    return pts


def inside(poly, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly[-1:] + poly[:-1], poly):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def clearance(poly, x, y):
    """Distance from (x, y) to the outline."""
    best = math.inf
    for (x1, y1), (x2, y2) in zip(poly[-1:] + poly[:-1], poly):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


POLYS = [flatten(d) for d in SHAPES]


class Dice:
    """A small fixed random sequence (an LCG), so the pictures never change between runs."""

    def __init__(self, seed):
        self.state = seed * 2654435761 % 2 ** 32 or 1

    def unit(self):
        self.state = (1664525 * self.state + 1013904223) % 2 ** 32
        return self.state / 2 ** 32

    def between(self, a, b):
        return a + (b - a) * self.unit()


def scatter(k, dice, count, margin=0.0):
    """count points inside silhouette k (at least margin from the outline when margin > 0)."""
    poly = POLYS[k]
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    out = []
    while len(out) < count:
        x, y = dice.between(min(xs), max(xs)), dice.between(min(ys), max(ys))
        if inside(poly, x, y) and (margin <= 0 or clearance(poly, x, y) >= margin):
            out.append((x, y))
    return out


# --- the layouts ---------------------------------------------------------------------------------

# Seven spots per shape in spraying order, in the 400 x 400 picture's pixels (y down): rows from the
# top, snaking left to right, right to left, left to right, so the path runs from top-left to
# bottom-right. The star's middle is too small for seven spots 70 px apart that keep 40 px from its
# outline, so it keeps the clearance and lets its inner spots come closer.
SPOTS = [
    [(150, 174), (250, 174), (300, 228), (200, 228), (100, 228), (150, 282), (250, 282)],
    [(136, 140), (264, 140), (294, 204), (200, 196), (106, 204), (164, 260), (236, 260)],
    [(158, 131), (242, 131), (284, 203), (200, 203), (116, 203), (158, 276), (242, 276)],
    [(118, 204), (200, 130), (282, 204), (200, 190), (148, 282), (200, 252), (252, 282)],
    [(148, 176), (256, 146), (312, 206), (228, 230), (96, 264), (170, 284), (302, 284)],
    [(150, 166), (250, 166), (300, 226), (200, 226), (100, 226), (150, 284), (250, 284)],
]
SPOT_CLEARANCE = 40
SPOT_SPACING = [70, 70, 70, 60, 70, 70]

# The patches the air gun dries: boxes (centre x, centre y, width, height) inside the silhouette
# that do not overlap and together cover most of the face.
PATCHES = [
    [(132, 234, 136, 164), (268, 234, 136, 164)],
    [(134, 176, 116, 104), (266, 176, 116, 104), (200, 260, 144, 60)],
    [(200, 124, 168, 48), (200, 206, 240, 112), (200, 286, 160, 48)],
    [(200, 132, 56, 64), (200, 192, 248, 44), (200, 258, 176, 88)],
    [(230, 138, 108, 44), (220, 210, 224, 76), (202, 284, 244, 68)],
    [(200, 158, 200, 76), (132, 256, 136, 120), (268, 256, 136, 120)],
]
PATCH_COVER = 0.6


def check_layouts():
    """Stops naming the shape and the rule when a spot or patch is out of place."""
    for k, poly in enumerate(POLYS):
        where = f"shape {k} ({NAMES[k]})"
        spots = SPOTS[k]
        if len(spots) != 7:
            sys.exit(f"{where}: {len(spots)} spots, not 7")
        for n, (x, y) in enumerate(spots):
            if not inside(poly, x, y) or clearance(poly, x, y) < SPOT_CLEARANCE:
                sys.exit(f"{where}: spot {n} at ({x}, {y}) is closer than {SPOT_CLEARANCE} px to the outline")
        for a in range(7):
            for b in range(a + 1, 7):
                if math.dist(spots[a], spots[b]) < SPOT_SPACING[k]:
                    sys.exit(f"{where}: spots {a} and {b} are closer than {SPOT_SPACING[k]} px")
        boxes = PATCHES[k]
        if not 2 <= len(boxes) <= 3:
            sys.exit(f"{where}: {len(boxes)} patches, not 2 or 3")
        for n, (cx, cy, w, h) in enumerate(boxes):
            steps = [i / 4 for i in range(-4, 5)]
            edge = [(cx + w / 2 * t, cy + h / 2 * side) for t in steps for side in (-1, 1)]
            edge += [(cx + w / 2 * side, cy + h / 2 * t) for t in steps for side in (-1, 1)]
            if not all(inside(poly, x, y) for x, y in edge):
                sys.exit(f"{where}: patch {n} reaches outside the silhouette")
        for a in range(len(boxes)):
            for b in range(a + 1, len(boxes)):
                (ax, ay, aw, ah), (bx, by, bw, bh) = boxes[a], boxes[b]
                if abs(ax - bx) * 2 < aw + bw and abs(ay - by) * 2 < ah + bh:
                    sys.exit(f"{where}: patches {a} and {b} overlap")
        face = [(x, y) for x in range(0, 400, 6) for y in range(0, 400, 6) if inside(poly, x, y)]
        covered = sum(1 for x, y in face if any(abs(x - cx) * 2 <= w and abs(y - cy) * 2 <= h for cx, cy, w, h in boxes))
        if covered < PATCH_COVER * len(face):
            sys.exit(f"{where}: the patches cover {covered / len(face):.0%} of the face, less than {PATCH_COVER:.0%}")


# The fabric's cut line: DOT_COUNT dots spaced evenly along the outline moved DOT_INSET px inwards.
# At an inner corner the moved outline folds over itself; points there come closer than the inset to
# another stretch of the outline and are left out, so the line rounds the corner instead.
DOT_COUNT = 100
DOT_INSET = 24


def even_points(ring, n):
    """n points evenly spaced by arc length along a closed polyline, the first on its first point."""
    closed = ring + ring[:1]
    lengths = [0.0]
    for a, b in zip(closed, closed[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    out, j = [], 0
    for i in range(n):
        s = lengths[-1] * i / n
        while lengths[j + 1] < s:
            j += 1
        (ax, ay), (bx, by) = closed[j], closed[j + 1]
        t = (s - lengths[j]) / ((lengths[j + 1] - lengths[j]) or 1)
        out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    return out


def cut_line(k):
    poly = POLYS[k]
    ring = even_points(poly, 800)
    moved = []
    for i, (x, y) in enumerate(ring):
        (ax, ay), (bx, by) = ring[i - 1], ring[(i + 1) % len(ring)]
        length = math.hypot(bx - ax, by - ay) or 1
        nx, ny = -(by - ay) / length, (bx - ax) / length
        px, py = x + nx * DOT_INSET, y + ny * DOT_INSET
        if not inside(poly, px, py):
            px, py = x - nx * DOT_INSET, y - ny * DOT_INSET
        if clearance(poly, px, py) >= DOT_INSET - 0.5:
            moved.append((px, py))
    dots = [(round(x), round(y)) for x, y in even_points(moved, DOT_COUNT)]
    for n, (x, y) in enumerate(dots):
        if not inside(poly, x, y) or clearance(poly, x, y) < DOT_INSET - 4:
            sys.exit(f"shape {k} ({NAMES[k]}): dot {n} at ({x}, {y}) is off the inset of the outline")
    return dots


def num(v):
    return str(int(v)) if v == int(v) else f"{v}f"


def vec(x, y):
    """A point of the 400 x 400 picture (y down) about its centre, y up."""
    return f"{{{num(x - 200)}, {num(200 - y)}}}"


def layouts_header():
    spots = ",\n".join("    {" + ", ".join(vec(x, y) for x, y in s) + "}" for s in SPOTS)
    rows = []
    for boxes in PATCHES:
        cells = [f"{{{vec(cx, cy)}, {{{num(w)}, {num(h)}}}}}" for cx, cy, w, h in boxes]
        cells += ["{}"] * (3 - len(boxes))
        rows.append("    {" + ", ".join(cells) + "}")
    counts = ", ".join(str(len(b)) for b in PATCHES)
    def dot_rows(k):
        cells = [vec(x, y) for x, y in cut_line(k)]
        return ",\n     ".join(", ".join(cells[i:i + 8]) for i in range(0, len(cells), 8))
    dots = ",\n".join("    {" + dot_rows(k) + "}" for k in range(6))
    return f"""// Generated by tools/art/workshop_art.py: do not edit.
#pragma once
#include "platform/math.h"

namespace pp::workshop_layout {{

// Spots to spray, in spraying order, and the wet patches an air gun dries, per case shape, in pixels
// of the 400 x 400 case picture about its centre (x right, y up). Shapes by index: classic, heart,
// round, star, cloud, kitty.
inline constexpr Vec2 spots[6][7] = {{
{spots}}};

// A patch is a box: its centre and its full width and height.
struct Patch {{
    Vec2 centre;
    Vec2 size;
}};
inline constexpr int patchCount[6] = {{{counts}}};
inline constexpr Patch patches[6][3] = {{
{",".join(chr(10) + r for r in rows).lstrip(chr(10))}}};

// The fabric's cut line: dots evenly spaced along the outline {DOT_INSET} px inside it, in order round
// the shape; the cutter runs them from dot 2 round to dot 2 again.
inline constexpr int dotCount = {DOT_COUNT};
inline constexpr Vec2 dots[6][dotCount] = {{
{dots}}};

}} // namespace pp::workshop_layout
"""


# --- the pictures --------------------------------------------------------------------------------

def outline(k):
    """The inner half of the case's outline, drawn last inside the clip: the same ink the case
    shows there, so a film or foam never veils the edge."""
    return f'<use href="#body" fill="none" stroke="{oa.INK}" stroke-width="6" stroke-linejoin="round"/>'


def clip_defs(k, extra=""):
    return (f'<path id="body" d="{SHAPES[k]}"/>\n'
            f'<clipPath id="inside">\n  <use href="#body"/>\n</clipPath>') + (("\n" + extra) if extra else "")


def blur(fid, deviation):
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="0" y="0" width="400" height="400">\n'
            f'  <feGaussianBlur stdDeviation="{deviation}"/>\n</filter>')


def blob(dice, cx, cy, r, corners=6, wobble=0.3):
    """A soft irregular closed shape round (cx, cy): a loop of quadratic curves."""
    pts = []
    turn = dice.between(0, 2 * math.pi)
    for i in range(corners):
        a = turn + 2 * math.pi * i / corners
        rr = r * (1 + dice.between(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % corners][0]) / 2, (pts[i][1] + pts[(i + 1) % corners][1]) / 2) for i in range(corners)]
    d = f"M{fmt(mids[-1][0])},{fmt(mids[-1][1])}"
    for i in range(corners):
        d += f" Q{fmt(pts[i][0])},{fmt(pts[i][1])} {fmt(mids[i][0])},{fmt(mids[i][1])}"
    return d + " Z"


def dirt(k):
    dice = Dice(100 + k)
    smudges = "\n".join(
        f'  <ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(dice.between(34, 70))}" ry="{fmt(dice.between(20, 38))}" '
        f'transform="rotate({fmt(dice.between(-40, 40))} {fmt(x)} {fmt(y)})" opacity="{dice.between(0.14, 0.24):.2f}"/>'
        for x, y in scatter(k, dice, 7))
    smears = []
    for x, y in scatter(k, dice, 3, margin=30):
        a = math.radians(dice.between(-30, 30))
        ln = dice.between(50, 80)
        x1, y1 = x - ln * math.cos(a), y - ln * math.sin(a)
        x2, y2 = x + ln * math.cos(a), y + ln * math.sin(a)
        smears.append(f'  <path d="M{fmt(x1)},{fmt(y1)} Q{fmt(x)},{fmt(y - 18)} {fmt(x2)},{fmt(y2)}" fill="none" stroke="{oa.INK}" '
                      f'stroke-width="{fmt(dice.between(10, 16))}" stroke-linecap="round" opacity="0.13"/>')
    specks = "\n".join(f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(dice.between(1.6, 4.2))}" opacity="{dice.between(0.3, 0.55):.2f}"/>'
                       for x, y in scatter(k, dice, 46))
    crumbs = []
    for x, y in scatter(k, dice, 8, margin=14):
        r = dice.between(4.5, 8)
        crumbs.append(f'<path d="{blob(dice, x, y, r, 5, 0.35)}" fill="{oa.BISCUIT}" stroke="{oa.INK}" stroke-width="3" '
                      f'stroke-opacity="0.55" stroke-linejoin="round"/>\n'
                      f'<circle cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.3)}" r="1.6" fill="{oa.WHITE}" opacity="0.8"/>')
    body = f'''<g clip-path="url(#inside)">
  <!-- smudges and finger smears, soft -->
  <g fill="{oa.INK}" filter="url(#smudge)">
{smudges}
  </g>
  <g filter="url(#smear)">
{chr(10).join(smears)}
  </g>
  <!-- specks -->
  <g fill="{oa.INK}">
{specks}
  </g>
  <!-- crumbs -->
{chr(10).join("  " + line for c in crumbs for line in c.split(chr(10)))}
{outline(k)}
</g>'''
    return body, clip_defs(k, blur("smudge", 9) + "\n" + blur("smear", 3))


def dust(k):
    dice = Dice(200 + k)
    patches = "\n".join(f'  <path d="{blob(dice, x, y, dice.between(40, 80), 7, 0.25)}" fill="{fill}" opacity="{op}"/>'
                        for (x, y), fill, op in zip(scatter(k, dice, 10),
                                                   [oa.BISCUIT, oa.WHITE] * 5, ["0.45", "0.3"] * 5))
    lint = []
    for x, y in scatter(k, dice, 4, margin=20):
        # a fibre: one loose curl
        a = dice.between(0, 2 * math.pi)
        c, s = math.cos(a), math.sin(a)
        p = lambda u, v: f"{fmt(x + u * c - v * s)},{fmt(y + u * s + v * c)}"
        lint.append(f'  <path d="M{p(-16, 2)} Q{p(-6, -10)} {p(2, -2)} Q{p(8, 6)} {p(0, 8)} Q{p(-6, 6)} {p(4, -4)} Q{p(10, -10)} {p(17, -3)}" '
                    f'fill="none" stroke="{oa.INK}" stroke-width="2" stroke-linecap="round" opacity="0.28"/>')
    body = f'''<g clip-path="url(#inside)">
  <!-- the film: mauve and biscuit over the whole face, thicker at the edge where dust gathers -->
  <use href="#body" fill="{MAUVE}" opacity="0.3"/>
  <use href="#body" fill="none" stroke="{MAUVE}" stroke-width="40" opacity="0.35" filter="url(#soft)"/>
  <g filter="url(#soft)">
{patches}
  </g>
  <!-- fine grains and a few bits of lint -->
  <rect width="400" height="400" fill="url(#grain)"/>
{chr(10).join(lint)}
{outline(k)}
</g>'''
    grain = (f'<pattern id="grain" width="26" height="26" patternUnits="userSpaceOnUse">\n'
             f'  <circle cx="4" cy="6" r="1.4" fill="{oa.INK}" opacity="0.22"/>\n'
             f'  <circle cx="17" cy="3" r="1" fill="{oa.WHITE}" opacity="0.7"/>\n'
             f'  <circle cx="12" cy="15" r="1.2" fill="{oa.INK}" opacity="0.16"/>\n'
             f'  <circle cx="22" cy="20" r="1.5" fill="{oa.WHITE}" opacity="0.6"/>\n'
             f'  <circle cx="6" cy="22" r="1" fill="{oa.INK}" opacity="0.2"/>\n'
             f'</pattern>')
    return body, clip_defs(k, blur("soft", 8) + "\n" + grain)


def droplet(x, y, r):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{oa.SKY_LIGHT}" opacity="0.75" stroke="{oa.INK}" '
            f'stroke-width="3" stroke-opacity="0.4"/>\n'
            f'<circle cx="{fmt(x - r * 0.35)}" cy="{fmt(y - r * 0.35)}" r="{fmt(max(1.6, r * 0.3))}" fill="{oa.WHITE}"/>')


def wet(k):
    dice = Dice(300 + k)
    poly = POLYS[k]
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    top, bottom, left, right = min(ys), max(ys), min(xs), max(xs)
    streaks = []
    for i, w in enumerate([22, 9, 14]):
        x = left + (right - left) * (0.22 + 0.3 * i)
        streaks.append(f'  <path d="M{fmt(x - 60)},{fmt(bottom + 10)} L{fmt(x + 60)},{fmt(top - 10)}" stroke="{oa.WHITE}" '
                       f'stroke-width="{w}" stroke-linecap="round" opacity="0.55"/>')
    drops = [droplet(x, y, dice.between(4.5, 10)) for x, y in scatter(k, dice, 11, margin=14)]
    body = f'''<g clip-path="url(#inside)">
  <!-- the sheen: a sky film, a deeper wet rim along the edge, white light along the top -->
  <use href="#body" fill="url(#sheen)"/>
  <use href="#body" fill="none" stroke="{oa.SKY_LIGHT}" stroke-width="30" opacity="0.45" filter="url(#soft)"/>
  <use href="#body" fill="none" stroke="{oa.WHITE}" stroke-width="14" opacity="0.5" transform="translate(5 9)" filter="url(#soft)"/>
  <!-- streaks of light across the wet face -->
  <g filter="url(#streak)">
{chr(10).join(streaks)}
  </g>
  <!-- droplets -->
{chr(10).join("  " + line for d in drops for line in d.split(chr(10)))}
{outline(k)}
</g>'''
    sheen = (f'<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">\n'
             f'  <stop offset="0" stop-color="{oa.SKY_MILK}" stop-opacity="0.3"/>\n'
             f'  <stop offset="1" stop-color="{oa.SKY_LIGHT}" stop-opacity="0.42"/>\n'
             f'</linearGradient>')
    return body, clip_defs(k, blur("soft", 6) + "\n" + blur("streak", 2.5) + "\n" + sheen)


def scrub(k):
    dice = Dice(400 + k)
    # clumps of foam: a few overlapping round bits each, shaded lilac below, white on top
    bits = []
    for x, y in scatter(k, dice, 16):
        r = dice.between(20, 30)
        bits.append((x, y, r))
        for _ in range(3):
            a = dice.between(0, 2 * math.pi)
            bits.append((x + r * 0.9 * math.cos(a), y + r * 0.7 * math.sin(a), r * dice.between(0.55, 0.8)))
    shade = "\n".join(f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + 2)}"/>' for x, y, r in bits)
    foam = "\n".join(f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}"/>' for x, y, r in bits)
    bubbles = []
    for x, y in scatter(k, dice, 24):
        r = dice.between(5, 15)
        bubbles.append(f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{oa.WHITE}" fill-opacity="0.45" stroke="{oa.SKY_LIGHT}" stroke-width="2.5"/>\n'
                       f'  <path d="M{fmt(x - r * 0.6)},{fmt(y - r * 0.1)} Q{fmt(x - r * 0.55)},{fmt(y - r * 0.6)} {fmt(x - r * 0.05)},{fmt(y - r * 0.62)}" '
                       f'fill="none" stroke="{oa.WHITE}" stroke-width="{fmt(max(2.5, r * 0.22))}" stroke-linecap="round"/>')
    body = f'''<g clip-path="url(#inside)">
  <!-- a thin soapy film, then the clumps of foam: lilac shade below, white on top -->
  <use href="#body" fill="{oa.WHITE}" opacity="0.4"/>
  <g fill="{oa.LAVENDER}" opacity="0.75" transform="translate(3 7)">
{shade}
  </g>
  <g fill="{oa.WHITE}">
{foam}
  </g>
  <!-- bubbles -->
{chr(10).join(bubbles)}
  {oa.sparkle(*scatter(k, dice, 1, margin=30)[0], 11, oa.WHITE, stroke=oa.SKY_LIGHT)}
{outline(k)}
</g>'''
    return body, clip_defs(k)


def coat(k):
    dice = Dice(500 + k)
    # a chalky primer laid on in wide horizontal strokes, each a shade lighter or deeper, with the
    # ridges a brush leaves, a few drips at the bottom and chalky specks
    strokes, ridges = [], []
    y = 40.0
    while y < 380:
        h = dice.between(34, 48)
        tone = [oa.LAVENDER, "#E2D6F8", "#CDBDF2"][int(dice.between(0, 3)) % 3]
        lean = dice.between(-6, 6)
        strokes.append(f'  <path d="M-10,{fmt(y + lean)} Q200,{fmt(y - lean)} 410,{fmt(y + lean)} '
                       f'V{fmt(y + h + lean)} Q200,{fmt(y + h - lean)} -10,{fmt(y + h + lean)} Z" fill="{tone}"/>')
        for _ in range(2):
            ry = y + dice.between(6, h - 6)
            ridges.append(f'  <path d="M{fmt(dice.between(0, 120))},{fmt(ry)} Q200,{fmt(ry + dice.between(-4, 4))} '
                          f'{fmt(dice.between(280, 400))},{fmt(ry)}" fill="none" stroke="{oa.WHITE}" '
                          f'stroke-width="{fmt(dice.between(2.5, 4.5))}" stroke-linecap="round" opacity="0.45"/>')
        y += h - 6
    drips = []
    for x, yy in scatter(k, dice, 4, margin=40):
        length = dice.between(18, 34)
        drips.append(f'  <path d="M{fmt(x - 7)},{fmt(yy)} V{fmt(yy + length)} A7,7 0 0 0 {fmt(x + 7)},{fmt(yy + length)} '
                     f'V{fmt(yy)} Z" fill="#CDBDF2"/>')
    specks = "\n".join(f'  <circle cx="{fmt(x)}" cy="{fmt(yy)}" r="{fmt(dice.between(1.5, 3))}" fill="{oa.WHITE}" opacity="0.6"/>'
                       for x, yy in scatter(k, dice, 30))
    body = f'''<g clip-path="url(#inside)">
  <!-- the primer in wide strokes, the ridges the brush left, drips and chalky specks -->
{chr(10).join(strokes)}
{chr(10).join(ridges)}
{chr(10).join(drips)}
{specks}
{outline(k)}
</g>'''
    return body, clip_defs(k)


PICTURES = [
    ("ws_dirt", dirt, "grime over the raw case: soft smudges, finger smears, specks and a few crumbs"),
    ("ws_dust", dust, "a dusty haze: a greyish-beige film with fine grains and lint; the game fades it as drops are wiped"),
    ("ws_wet", wet, "a wet sheen: a sky-blue film with white streaks and droplets; the game fades it as it is blown dry"),
    ("ws_scrub", scrub, "a coat of soap foam and bubbles, which the brush erases"),
    ("ws_coat", coat, "a chalky lavender primer in wide brush strokes, which the paint brush brushes off"),
]


def reindent(body):
    """Indents each element two spaces per enclosing group (every element here is one line)."""
    out, depth = [], 0
    for line in body.split("\n"):
        line = line.strip()
        if not line:
            continue
        if line.startswith("</"):
            depth -= 1
        out.append("  " * depth + line)
        if line.startswith("<") and not line.startswith(("</", "<!--")) and not line.endswith("/>") and "</" not in line:
            depth += 1
    return "\n".join(out)


# --- the six patterns: motifs on transparency, cut to a case by the game ------------------------

PATTERN_NAMES = ["polka pop", "candy ribbons", "swirls", "heart rain", "daisies", "starlight"]


def pattern_dots(dice):
    out = []
    for row in range(5):
        for col in range(5):
            x, y = 40 + col * 80 + (40 if row % 2 else 0), 40 + row * 80
            colour = [oa.PINK, oa.MINT, oa.SKY, oa.GOLD][(row + col) % 4]
            out.append(f'<circle cx="{fmt(x % 400)}" cy="{fmt(y)}" r="17" fill="{colour}" stroke="{oa.INK}" stroke-width="4"/>')
            out.append(f'<circle cx="{fmt(x % 400 - 6)}" cy="{fmt(y - 6)}" r="5" fill="{oa.WHITE}" opacity="0.6"/>')
    return "\n".join(out)


def pattern_ribbons(dice):
    out = []
    for i, colour in zip(range(-5, 6), [oa.PINK, oa.MINT, oa.GOLD, oa.LILAC] * 3):
        x = i * 80
        out.append(f'<path d="M{fmt(x)},400 L{fmt(x + 400)},0" stroke="{oa.INK}" stroke-width="30" stroke-linecap="round" opacity="0.9"/>')
        out.append(f'<path d="M{fmt(x)},400 L{fmt(x + 400)},0" stroke="{colour}" stroke-width="22" stroke-linecap="round"/>')
        out.append(f'<path d="M{fmt(x - 4)},396 L{fmt(x + 396)},-4" stroke="{oa.WHITE}" stroke-width="4" stroke-linecap="round" stroke-dasharray="18 14" opacity="0.7"/>')
    return "\n".join(out)


def pattern_swirls(dice):
    out = []
    for row in range(4):
        for col in range(4):
            cx, cy = 50 + col * 100 + (25 if row % 2 else -25), 50 + row * 100
            colour = [oa.LILAC, oa.PINK, oa.SKY][(row * 4 + col) % 3]
            d = f"M{fmt(cx)},{fmt(cy)} q6,-12 16,-2 q10,14 -6,26 q-26,14 -36,-12 q-10,-30 22,-42 q36,-10 48,24"
            out.append(f'<path d="{d}" fill="none" stroke="{oa.INK}" stroke-width="14" stroke-linecap="round"/>')
            out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="8" stroke-linecap="round"/>')
    return "\n".join(out)


def pattern_hearts(dice):
    out = []
    for i in range(22):
        x, y = dice.between(10, 390), dice.between(10, 390)
        s = dice.between(12, 22)
        colour = [oa.PINK, oa.CHERRY, oa.PETAL][i % 3]
        out.append(f'<path d="{oa.heart_path(x, y, s)}" fill="{colour}" stroke="{oa.INK}" stroke-width="4" stroke-linejoin="round" '
                   f'transform="rotate({fmt(dice.between(-25, 25))} {fmt(x)} {fmt(y)})"/>')
    return "\n".join(out)


def pattern_daisies(dice):
    out = []
    for row in range(4):
        for col in range(4):
            cx, cy = 50 + col * 100 + (50 if row % 2 else 0), 50 + row * 100
            cx %= 400
            petal = [oa.WHITE, oa.PETAL, oa.LAVENDER, oa.MINT_MILK][(row + col) % 4]
            petals = "".join(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - 17)}" rx="9" ry="15" transform="rotate({a} {fmt(cx)} {fmt(cy)})"/>'
                             for a in range(0, 360, 60))
            out.append(f'<g fill="{petal}" stroke="{oa.INK}" stroke-width="4">{petals}</g>')
            out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="10" fill="{oa.GOLD}" stroke="{oa.INK}" stroke-width="4"/>')
    return "\n".join(out)


def pattern_stars(dice):
    out = []
    for i in range(16):
        x, y = dice.between(15, 385), dice.between(15, 385)
        r = dice.between(14, 24)
        out.append(f'<path d="{oa.star_path(x, y, r, r * 0.5)}" fill="{[oa.GOLD, oa.GOLD_LIGHT][i % 2]}" stroke="{oa.INK}" stroke-width="4" stroke-linejoin="round"/>')
    for i in range(14):
        out.append(oa.sparkle(dice.between(10, 390), dice.between(10, 390), dice.between(7, 12), oa.WHITE, stroke=oa.SKY_LIGHT))
    return "\n".join(out)


PATTERNS = [pattern_dots, pattern_ribbons, pattern_swirls, pattern_hearts, pattern_daisies, pattern_stars]


def pattern_files(files):
    for i, draw in enumerate(PATTERNS):
        motifs = reindent(draw(Dice(700 + i)))
        oa.write_svg(files, f"ws_pattern_{i}", 400, 400,
                     f"Workshop pattern {i} ({PATTERN_NAMES[i]}): motifs on transparency, cut by the game to a "
                     f"case's silhouette and laid over the case.", f"<g>\n{motifs}\n</g>")
        icon = (f'<circle cx="64" cy="68" r="52" fill="{oa.INK}" opacity="0.22"/>\n'
                f'<circle cx="64" cy="62" r="52" fill="{oa.CREAM}"/>\n'
                f'<g clip-path="url(#tile)">\n<g transform="translate(-16 -18) scale(0.4)">\n{motifs}\n</g>\n</g>\n'
                f'<circle cx="64" cy="62" r="52" fill="none" stroke="{oa.INK}" stroke-width="6"/>\n'
                f'<path d="M30,44 A40,40 0 0 1 52,22" fill="none" stroke="{oa.WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
        oa.write_svg(files, f"ws_icon_pattern_{i}", 128, 128,
                     f"Workshop item icon: pattern {i} ({PATTERN_NAMES[i]}), its motifs in a round cream tile.", icon,
                     '<clipPath id="tile">\n  <circle cx="64" cy="62" r="49"/>\n</clipPath>')


# --- glitter: eight tileable glitters and the brush that lays them ------------------------------

GLITTERS = [  # name, ground, flakes (light to deep)
    ("pink", oa.PETAL, [oa.WHITE, oa.PINK_LIGHT, oa.PINK, oa.PINK_DEEP]),
    ("gold", oa.BUTTER, [oa.WHITE, oa.GOLD_LIGHT, oa.GOLD, oa.GOLD_DEEP]),
    ("mint", oa.MINT_MILK, [oa.WHITE, oa.MINT_LIGHT, oa.MINT, oa.MINT_DEEP]),
    ("sky", oa.SKY_MILK, [oa.WHITE, oa.SKY_LIGHT, oa.SKY, "#3E98CF"]),
    ("lilac", oa.LAVENDER, [oa.WHITE, oa.LILAC_LIGHT, oa.LILAC, "#8568CF"]),
    ("cherry", "#FFC2C8", [oa.WHITE, "#FF8A94", oa.CHERRY, "#D9404E"]),
    ("silver", oa.CREAM, [oa.WHITE, "#E8E1EA", MAUVE, "#9C8A99"]),
    ("rainbow", oa.BLUSH, [oa.WHITE, oa.PINK, oa.GOLD, oa.MINT, oa.SKY, oa.LILAC]),
]


def glitter(i):
    name, ground, flakes = GLITTERS[i]
    dice = Dice(900 + i)
    out = [f'<rect width="128" height="128" fill="{ground}" opacity="0.55"/>']
    for n in range(70):
        x, y = dice.between(0, 128), dice.between(0, 128)
        r = dice.between(1.6, 4.2)
        colour = flakes[1 + n % (len(flakes) - 1)]
        turn = dice.between(0, 90)
        # every flake also at its wrapped places, so the tile repeats without a seam
        for dx in (-128, 0, 128):
            for dy in (-128, 0, 128):
                cx, cy = x + dx, y + dy
                if -6 < cx < 134 and -6 < cy < 134:
                    out.append(f'<rect x="{fmt(cx - r)}" y="{fmt(cy - r)}" width="{fmt(2 * r)}" height="{fmt(2 * r)}" rx="1" '
                               f'fill="{colour}" transform="rotate({fmt(turn)} {fmt(cx)} {fmt(cy)})"/>')
    for n in range(6):
        x, y = dice.between(10, 118), dice.between(10, 118)
        out.append(oa.sparkle(x, y, dice.between(5, 8), flakes[0], width=0))
    return "\n".join(out)


def glitter_brush():
    body = f"""<g stroke="{oa.INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
<rect x="62" y="8" width="36" height="112" rx="18" fill="{oa.LILAC}"/>
<path d="M56,118 H104 L108,150 H52 Z" fill="{oa.GOLD}"/>
<path d="M52,150 H108 C126,176 112,214 80,232 C48,214 34,176 52,150 Z" fill="{oa.PETAL}"/>
</g>
<path d="M70,20 V100" stroke="{oa.WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>
<path d="M60,134 H100" stroke="{oa.GOLD_DEEP}" stroke-width="4" stroke-linecap="round"/>
<g clip-path="url(#bristles)">
<g transform="translate(16 120)">
{glitter(0)}
</g>
</g>
<path d="M62,160 C58,180 64,200 76,216" fill="none" stroke="{oa.WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.55"/>
<path d="M52,150 H108 C126,176 112,214 80,232 C48,214 34,176 52,150 Z" fill="none" stroke="{oa.INK}" stroke-width="6" stroke-linejoin="round"/>
{oa.sparkle(126, 176, 11, oa.GOLD)}
{oa.sparkle(34, 206, 7, oa.GOLD)}"""
    defs = ('<clipPath id="bristles">\n  <path d="M52,150 H108 C126,176 112,214 80,232 C48,214 34,176 52,150 Z"/>\n</clipPath>')
    return body, defs


def glitter_files(files):
    for i, (name, _, _) in enumerate(GLITTERS):
        oa.write_svg(files, f"ws_glitter_{i}", 128, 128,
                     f"Workshop glitter {i} ({name}): flakes and sparkles on a soft ground; it tiles "
                     f"seamlessly, and the brush lays it on the case's paint layer.", reindent(glitter(i)))
    body, defs = glitter_brush()
    oa.write_svg(files, "ws_glitter_brush", 160, 240,
                 "Workshop glitter brush: a lilac handle, a gold ferrule and plump pink bristles dipped in "
                 "glitter; the bristle tip, where the glitter goes on, is at (80, 232).", reindent(body), defs)


def main():
    check_layouts()
    files = {}
    for name, draw, what in PICTURES:
        for k in range(6):
            body, defs = draw(k)
            body = reindent(body)
            oa.write_svg(files, f"{name}_{k}", 400, 400,
                         f"Workshop, case shape {k} ({NAMES[k]}): {what}. Clipped to the silhouette and "
                         f"lying exactly over line_case_{k} (same 400 x 400 canvas).", body, defs)
    pattern_files(files)
    glitter_files(files)
    outputs = {ART / f"{name}.svg": text for name, text in files.items()}
    outputs[LAYOUTS] = layouts_header()
    return oa.write_outputs(outputs, "workshop_art.py",
                            f"wrote {len(files)} pictures to {ART} and {LAYOUTS.relative_to(ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
