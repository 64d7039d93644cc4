#!/usr/bin/env python3
"""Writes the SVG sources of the player pictures, the flags and the profile popup's pieces into assets/art/.

    python3 tools/art/profile_art.py            # rewrites every file it owns
    python3 tools/art/profile_art.py --check    # exit 1 when a committed file differs from what it writes

The files it writes are the committed sources (the build rasterises them like any other picture);
run it again after changing it and commit both. avatar_0 and flag_0 are drawn by hand and set the
look the rest follow. It owns these names:

    avatar_<n>   (n = 1..11)  160 x 160  player pictures in a ring of radius 68, centre (80, 80)
    flag_<n>     (n = 1..17)  120 x  84  made-up banners, a radius-14 cloth on x 6..114, y 6..78
    choice_ring               184 x 184  the gold glow behind the chosen picture, centre (92, 92)
    choice_tile               136 x 104  the gold glow behind the chosen flag, centre (68, 52)
    name_field                600 x 120  the name box; text between x 40 and 520, the pencil at (556, 60)
    name_field_focus          600 x 120  the ring laid over the box while it has the keyboard

Standard library only. Colours come from the palette of docs/art.md.
"""
import pathlib
import sys

ART = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"

sys.dont_write_bytecode = True  # leave no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# The palette of docs/art.md, kept in one place.
from order_art import (  # noqa: E402
    BISCUIT, BLUSH, BUTTER, CHEEK, CHERRY, CREAM, GOLD, GOLD_DEEP, GOLD_LIGHT, INK, LAVENDER, LILAC,
    LILAC_LIGHT, MINT, MINT_DEEP, MINT_LIGHT, MINT_MILK, MINT_MIST, PETAL, PINK, PINK_DEEP, PINK_LIGHT,
    SKY, SKY_LIGHT, SKY_MILK, WHITE, write_outputs)
from order_art import svg as order_svg  # noqa: E402

# Faces and hair of the portraits (docs/art.md, Portraits).
SKINS = ["#FFD9C2", "#F5C3A0", "#DDA27A", "#B37850", "#86573A"]
HAIRS = {"brown": "#8A5A44", "dark": "#4A3040", "golden": "#E8B04A", "auburn": "#C4683F", "lilac": LILAC,
         "pink": PINK_LIGHT, "mint": MINT}


def svg(width, height, comment, body, defs=""):
    """The order art's SVG writer, with a one-line comment."""
    return order_svg(width, height, [comment], body, defs)


def outlined(shape, fill, width=6):
    return shape.replace("/>", f' fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>')


def sparkle(x, y, r, fill=WHITE, stroke=None):
    k = 0.22 * r
    d = (f"M{x},{y - r} Q{x + k},{y - k} {x + r},{y} Q{x + k},{y + k} {x},{y + r} "
         f"Q{x - k},{y + k} {x - r},{y} Q{x - k},{y - k} {x},{y - r} Z")
    line = f' stroke="{stroke}" stroke-width="3" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{line}/>'


# --- player pictures

# What sits behind the head (long hair, tails, a puff), drawn first.
HAIR_BACK = {
    "long": '<path d="M42,82 Q36,38 80,36 Q124,38 118,82 L124,134 Q102,142 80,134 Q58,142 36,134 Z"/>',
    "bob": '<path d="M40,86 Q34,36 80,34 Q126,36 120,86 Q122,108 108,112 L52,112 Q38,108 40,86 Z"/>',
    "pigtails": '<circle cx="38" cy="88" r="16"/>\n<circle cx="122" cy="88" r="16"/>',
    "puff": '<circle cx="80" cy="34" r="26"/>',
    "ponytail": '<path d="M110,56 Q140,62 136,104 Q134,124 122,130 Q126,100 108,78 Z"/>',
    "curly": ('<circle cx="46" cy="72" r="14"/>\n<circle cx="114" cy="72" r="14"/>\n'
              '<circle cx="44" cy="96" r="12"/>\n<circle cx="116" cy="96" r="12"/>'),
}

# The fringe over the forehead, drawn after the face.
HAIR_FRONT = {
    "long": '<path d="M44,76 Q46,42 80,40 Q114,42 116,76 Q104,56 84,58 Q70,68 44,76 Z"/>',
    "bob": '<path d="M44,70 Q46,40 80,38 Q114,40 116,70 Q112,62 98,62 L62,62 Q48,62 44,70 Z"/>',
    "pigtails": '<path d="M44,74 Q46,42 80,40 Q114,42 116,74 Q100,58 80,60 Q60,58 44,74 Z"/>',
    "puff": '<path d="M46,70 Q50,46 80,44 Q110,46 114,70 Q98,58 80,58 Q62,58 46,70 Z"/>',
    "ponytail": '<path d="M44,74 Q46,42 80,40 Q114,42 116,74 Q96,64 70,54 Q58,62 44,74 Z"/>',
    "crop": '<path d="M46,70 Q48,40 80,38 Q112,40 114,70 Q104,56 80,56 Q56,56 46,70 Z"/>',
    "spiky": ('<path d="M44,72 L46,46 L58,52 L62,32 L74,46 L82,28 L90,46 L100,32 L104,52 L114,46 L116,72 '
              'Q100,58 80,58 Q60,58 44,72 Z"/>'),
    "curly": ('<path d="M44,74 Q38,56 52,48 Q54,34 70,36 Q80,26 92,36 Q108,34 110,48 Q122,56 116,74 '
              'Q104,62 96,64 Q88,56 80,62 Q70,56 62,64 Q54,62 44,74 Z"/>'),
    "sidepart": '<path d="M44,76 Q42,40 80,38 Q118,40 116,76 Q112,56 94,52 Q72,64 44,76 Z"/>',
}


def hat(kind, colour):
    if kind == "beanie":
        return (outlined('<path d="M42,70 Q42,30 80,30 Q118,30 118,70 Z"/>', colour) + "\n" +
                outlined('<rect x="38" y="60" width="84" height="16" rx="8"/>', CREAM) + "\n" +
                outlined('<circle cx="80" cy="26" r="9"/>', CREAM, 5))
    if kind == "cap":
        return (outlined('<path d="M46,62 Q46,30 80,30 Q114,30 114,62 Z"/>', colour) + "\n" +
                outlined('<path d="M76,62 L128,58 Q134,66 122,70 L76,68 Z"/>', colour) + "\n" +
                f'<circle cx="80" cy="32" r="4" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>')
    return ""


def accessory(kind, colour):
    if kind == "bow":
        return ('<path d="M96,40 L112,30 L112,50 Z M96,40 L82,28 L80,48 Z" fill="' + colour +
                f'" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                f'<circle cx="96" cy="40" r="5" fill="{colour}" stroke="{INK}" stroke-width="3"/>')
    if kind == "headband":
        return f'<path d="M46,62 Q80,36 114,62" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>\n' \
               f'<path d="M46,62 Q80,36 114,62" fill="none" stroke="{colour}" stroke-width="6" stroke-linecap="round"/>'
    if kind == "flower":
        petals = "\n".join(outlined(f'<circle cx="{x}" cy="{y}" r="7"/>', colour, 3)
                           for x, y in [(104, 38), (114, 44), (112, 56), (100, 56), (96, 45)])
        return petals + f'\n<circle cx="105" cy="48" r="5" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
    if kind == "bands":
        return "\n".join(outlined(f'<rect x="{x}" y="78" width="10" height="18" rx="4"/>', colour, 3)
                         for x in (48, 102))
    if kind == "earrings":
        return "\n".join(f'<circle cx="{x}" cy="100" r="5" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
                         for x in (44, 116))
    return ""


def face(eyes, mouth, glasses, beard, hair, freckles):
    parts = []
    if beard:
        parts.append(outlined('<path d="M46,86 Q48,120 80,122 Q112,120 114,86 Q104,100 96,100 Q88,94 80,96 '
                              'Q72,94 64,100 Q56,100 46,86 Z"/>', hair))
    if eyes == "happy":
        parts.append(f'<path d="M61,82 Q67,74 73,82 M87,82 Q93,74 99,82" fill="none" stroke="{INK}" '
                     'stroke-width="4" stroke-linecap="round"/>')
    else:
        parts.append(f'<circle cx="67" cy="80" r="5" fill="{INK}"/><circle cx="93" cy="80" r="5" fill="{INK}"/>')
        parts.append(f'<circle cx="69" cy="78" r="1.6" fill="{WHITE}"/><circle cx="95" cy="78" r="1.6" fill="{WHITE}"/>')
    if glasses:
        parts.append(f'<circle cx="67" cy="80" r="11" fill="{WHITE}" fill-opacity="0.25" stroke="{INK}" stroke-width="4"/>'
                     f'<circle cx="93" cy="80" r="11" fill="{WHITE}" fill-opacity="0.25" stroke="{INK}" stroke-width="4"/>')
        parts.append(f'<path d="M78,80 L82,80" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    if mouth == "open":
        parts.append(f'<path d="M70,94 Q80,96 90,94 Q88,106 80,106 Q72,106 70,94 Z" fill="{INK}" stroke="{INK}" '
                     'stroke-width="3" stroke-linejoin="round"/>')
        parts.append(f'<path d="M74,102 Q80,98 86,102 Q84,106 80,106 Q76,106 74,102 Z" fill="{CHEEK}"/>')
    elif mouth == "grin":
        parts.append(f'<path d="M68,94 Q80,104 92,94" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        parts.append(f'<path d="M66,92 L70,96 M94,92 L90,96" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    else:
        parts.append(f'<path d="M70,94 Q80,102 90,94" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    parts.append(f'<ellipse cx="56" cy="92" rx="7" ry="5" fill="{CHEEK}" opacity="0.7"/>'
                 f'<ellipse cx="104" cy="92" rx="7" ry="5" fill="{CHEEK}" opacity="0.7"/>')
    if freckles:
        parts.append("".join(f'<circle cx="{x}" cy="{y}" r="1.5" fill="{INK}" opacity="0.5"/>'
                             for x, y in [(52, 86), (57, 84), (60, 88), (100, 88), (103, 84), (108, 86)]))
    return "\n".join(parts)


# Index, voice (female / male, the voice table of the profile), the ring's two tones, shirt, skin,
# hair colour and style, hat, accessory and its colour, eyes, mouth, glasses, beard, freckles.
AVATARS = [
    (1, "female", (MINT_MIST, MINT_LIGHT), LILAC_LIGHT, 1, "golden", "long", "", "headband", PINK, "dots", "smile", False, False, False),
    (2, "male", (BUTTER, GOLD_LIGHT), SKY_LIGHT, 0, "brown", "crop", "", "", "", "dots", "grin", False, False, True),
    (3, "male", (LAVENDER, LILAC_LIGHT), MINT_LIGHT, 3, "dark", "spiky", "", "", "", "happy", "open", False, False, False),
    (4, "male", (SKY_MILK, SKY_LIGHT), PINK_LIGHT, 2, "dark", "", "beanie", "", "", "dots", "smile", False, False, False),
    (5, "male", (BLUSH, PETAL), GOLD_LIGHT, 4, "dark", "curly", "", "", "", "dots", "smile", True, False, False),
    (6, "female", (BUTTER, GOLD_LIGHT), MINT_LIGHT, 2, "auburn", "pigtails", "", "bands", SKY, "happy", "open", False, False, True),
    (7, "female", (LAVENDER, LILAC_LIGHT), SKY_LIGHT, 0, "dark", "bob", "", "", "", "dots", "smile", True, False, False),
    (8, "female", (MINT_MIST, MINT_LIGHT), PINK_LIGHT, 4, "dark", "puff", "", "flower", PINK_LIGHT, "dots", "grin", False, False, False),
    (9, "male", (SKY_MILK, SKY_LIGHT), GOLD_LIGHT, 1, "auburn", "sidepart", "", "", "", "happy", "smile", False, True, False),
    (10, "male", (MINT_MIST, MINT_LIGHT), PINK_LIGHT, 3, "brown", "crop", "cap", "", "", "dots", "open", False, False, False),
    (11, "female", (BLUSH, PETAL), LILAC_LIGHT, 1, "lilac", "ponytail", "", "earrings", "", "happy", "smile", False, False, False),
]


def avatar(entry):
    (n, voice, ring, shirt, skin, hair_name, style, hat_kind, extra, extra_colour, eyes, mouth, glasses,
     beard, freckles) = entry
    hair = HAIRS[hair_name]
    defs = (f'<linearGradient id="ring" x1="0" y1="0" x2="0" y2="1">\n'
            f'  <stop offset="0" stop-color="{ring[0]}"/>\n  <stop offset="1" stop-color="{ring[1]}"/>\n'
            f'</linearGradient>\n<clipPath id="disc">\n  <circle cx="80" cy="80" r="68"/>\n</clipPath>')
    inner = [outlined('<path d="M28,160 Q30,118 80,116 Q130,118 132,160 Z"/>', shirt),
             f'<path d="M62,120 Q80,132 98,120" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>']
    if style in HAIR_BACK:
        inner.append(f'<g fill="{hair}" stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
                     + HAIR_BACK[style] + "\n</g>")
    inner.append(outlined('<circle cx="80" cy="78" r="36"/>', SKINS[skin]))
    inner.append(face(eyes, mouth, glasses, beard, hair, freckles))
    if style in HAIR_FRONT and not hat_kind == "beanie":
        inner.append(outlined(HAIR_FRONT[style], hair))
    if hat_kind:
        inner.append(hat(hat_kind, PINK if hat_kind == "beanie" else SKY))
    if extra:
        inner.append(accessory(extra, extra_colour))
    body = (f'<circle cx="80" cy="80" r="68" fill="url(#ring)"/>\n<g clip-path="url(#disc)">\n'
            + "\n".join("  " + line for part in inner for line in part.split("\n")) + "\n</g>\n"
            f'<circle cx="80" cy="80" r="68" fill="none" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M34,58 A50,50 0 0 1 62,24" fill="none" stroke="{WHITE}" stroke-width="6" '
            'stroke-linecap="round" opacity="0.5"/>')
    return svg(160, 160, f"Player picture {n}, a {voice} voice: {style or hat_kind} hair"
               f"{', ' + extra if extra else ''}{', glasses' if glasses else ''}{', a beard' if beard else ''}. "
               "160 x 160, the ring of radius 68 centred on (80, 80).", body, defs)


# --- flags

def heart(x, y, s, fill):
    d = (f"M{x},{y + 13 * s} C{x - 10 * s},{y + 7 * s} {x - 16 * s},{y + 2 * s} {x - 16 * s},{y - 5 * s} "
         f"C{x - 16 * s},{y - 10 * s} {x - 12 * s},{y - 13 * s} {x - 8 * s},{y - 13 * s} "
         f"C{x - 5 * s},{y - 13 * s} {x - 2 * s},{y - 11 * s} {x},{y - 8 * s} "
         f"C{x + 2 * s},{y - 11 * s} {x + 5 * s},{y - 13 * s} {x + 8 * s},{y - 13 * s} "
         f"C{x + 12 * s},{y - 13 * s} {x + 16 * s},{y - 10 * s} {x + 16 * s},{y - 5 * s} "
         f"C{x + 16 * s},{y + 2 * s} {x + 10 * s},{y + 7 * s} {x},{y + 13 * s} Z")
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'


def star(x, y, r, fill):
    import math
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        points.append(f"{round(x + rr * math.cos(a), 1)},{round(y + rr * math.sin(a), 1)}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'


def flower(x, y, fill):
    petals = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="7" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
                     for dx, dy in [(0, -9), (9, -3), (6, 8), (-6, 8), (-9, -3)])
    return petals + f'<circle cx="{x}" cy="{y}" r="5" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'


def moon(x, y, fill):
    return (f'<path d="M{x + 4},{y - 16} A17,17 0 1 0 {x + 4},{y + 16} A13,13 0 1 1 {x + 4},{y - 16} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def gem(x, y, fill):
    return (f'<path d="M{x - 14},{y - 6} L{x - 7},{y - 14} L{x + 7},{y - 14} L{x + 14},{y - 6} L{x},{y + 15} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x - 14},{y - 6} L{x + 14},{y - 6} M{x - 4},{y - 14} L{x},{y - 6} L{x + 4},{y - 14}" '
            f'fill="none" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')


def cloud(x, y, fill):
    return (f'<path d="M{x - 18},{y + 8} Q{x - 24},{y + 8} {x - 22},{y} Q{x - 20},{y - 7} {x - 12},{y - 6} '
            f'Q{x - 8},{y - 15} {x + 2},{y - 13} Q{x + 10},{y - 14} {x + 13},{y - 5} Q{x + 22},{y - 5} {x + 22},{y + 2} '
            f'Q{x + 22},{y + 8} {x + 16},{y + 8} Z" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def leaf(x, y, fill):
    return (f'<path d="M{x - 14},{y + 12} Q{x - 16},{y - 12} {x + 14},{y - 14} Q{x + 14},{y + 12} {x - 14},{y + 12} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x - 12},{y + 10} L{x + 6},{y - 6}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')


def note(x, y, fill):
    return (f'<path d="M{x - 4},{y + 10} L{x - 4},{y - 14} L{x + 12},{y - 10} L{x + 12},{y + 6}" fill="none" '
            f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="{x - 9}" cy="{y + 11}" rx="7" ry="5.5" fill="{fill}" stroke="{INK}" stroke-width="3.5"/>'
            f'<ellipse cx="{x + 7}" cy="{y + 7}" rx="7" ry="5.5" fill="{fill}" stroke="{INK}" stroke-width="3.5"/>')


def sun(x, y, fill):
    rays = "".join(f'<path d="M{x},{y} L{x + dx},{y + dy}" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                   for dx, dy in [(0, -20), (14, -14), (20, 0), (14, 14), (0, 20), (-14, 14), (-20, 0), (-14, -14)])
    return rays + f'<circle cx="{x}" cy="{y}" r="12" fill="{fill}" stroke="{INK}" stroke-width="4"/>'


def pouch(x, y, fill):
    return (f'<path d="M{x - 18},{y - 8} Q{x - 18},{y - 14} {x - 12},{y - 14} L{x + 12},{y - 14} '
            f'Q{x + 18},{y - 14} {x + 18},{y - 8} L{x + 16},{y + 10} Q{x + 15},{y + 15} {x + 10},{y + 15} '
            f'L{x - 10},{y + 15} Q{x - 15},{y + 15} {x - 16},{y + 10} Z" fill="{fill}" stroke="{INK}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x - 14},{y - 6} L{x + 14},{y - 6}" stroke="{INK}" stroke-width="3" stroke-dasharray="3 3"/>'
            f'<circle cx="{x + 8}" cy="{y}" r="3" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>')


def bands(colours, vertical=False):
    n = len(colours)
    out = []
    for i, c in enumerate(colours):
        if vertical:
            out.append(f'<rect x="{i * 120 / n:.1f}" y="0" width="{120 / n + 0.5:.1f}" height="84" fill="{c}"/>')
        else:
            out.append(f'<rect x="0" y="{i * 84 / n:.1f}" width="120" height="{84 / n + 0.5:.1f}" fill="{c}"/>')
    return "\n".join(out)


# Index: what the cloth shows (a background in the clip) and the emblem on top, with a line saying
# what it is.
FLAGS = {
    1: ("sky over cream with a gold star", bands([SKY_LIGHT, CREAM]), star(60, 42, 18, GOLD)),
    2: ("a butter field split by a mint slant, a pink heart", f'<rect width="120" height="84" fill="{BUTTER}"/>\n'
        f'<path d="M0,84 L120,0 L120,84 Z" fill="{MINT_LIGHT}"/>', heart(60, 42, 1.1, PINK_LIGHT)),
    3: ("sky with a cream wave and a cloud", f'<rect width="120" height="84" fill="{SKY_LIGHT}"/>\n'
        f'<path d="M0,60 Q30,48 60,60 Q90,72 120,60 L120,84 L0,84 Z" fill="{CREAM}"/>', cloud(60, 34, WHITE)),
    4: ("lavender with a gold sun", f'<rect width="120" height="84" fill="{LAVENDER}"/>', sun(60, 42, GOLD)),
    5: ("lilac with a cream moon and a star", f'<rect width="120" height="84" fill="{LILAC_LIGHT}"/>',
        moon(52, 42, CREAM) + "\n" + sparkle(80, 32, 9, GOLD_LIGHT, INK)),
    6: ("candy stripes, pink and cream, with a mint pouch", bands([PINK_LIGHT, CREAM] * 3 + [PINK_LIGHT]),
        pouch(60, 42, MINT_LIGHT)),
    7: ("three upright bands of mint, butter and mint with a pink flower", bands([MINT_LIGHT, BUTTER, MINT_LIGHT], True),
        flower(60, 43, PINK_LIGHT)),
    8: ("petal with a cream border stripe and a mint leaf", f'<rect width="120" height="84" fill="{PETAL}"/>\n'
        f'<rect x="0" y="64" width="120" height="20" fill="{CREAM}"/>', leaf(60, 38, MINT)),
    9: ("sky and petal quarters with a cream gem", f'<rect width="120" height="84" fill="{SKY_MILK}"/>\n'
        f'<rect width="60" height="42" fill="{PETAL}"/>\n<rect x="60" y="42" width="60" height="42" fill="{PETAL}"/>',
        gem(60, 42, CREAM)),
    10: ("a mint point from the hoist on butter, a white sparkle", f'<rect width="120" height="84" fill="{BUTTER}"/>\n'
         f'<path d="M0,0 L56,42 L0,84 Z" fill="{MINT}"/>', sparkle(22, 42, 12, WHITE, INK) + "\n" + heart(84, 42, 0.9, PINK)),
    11: ("lavender with a gold gem", f'<rect width="120" height="84" fill="{LAVENDER}"/>\n'
         f'<rect x="0" y="0" width="120" height="14" fill="{LILAC_LIGHT}"/>\n'
         f'<rect x="0" y="70" width="120" height="14" fill="{LILAC_LIGHT}"/>', gem(60, 42, GOLD_LIGHT)),
    12: ("cream with pink polka dots and a mint heart", f'<rect width="120" height="84" fill="{CREAM}"/>\n' +
         "\n".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{PETAL}"/>'
                   for x, y in [(16, 16), (44, 22), (100, 14), (20, 64), (104, 62), (78, 72), (36, 44), (90, 40)]),
         heart(60, 44, 1.0, MINT_LIGHT)),
    13: ("butter over sky with a lilac note", bands([BUTTER, SKY_LIGHT]), note(60, 42, LILAC_LIGHT)),
    14: ("mint with a cream ring and a gold star", f'<rect width="120" height="84" fill="{MINT_LIGHT}"/>\n'
         f'<circle cx="60" cy="42" r="26" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>', star(60, 42, 16, GOLD)),
    15: ("pink slant stripes on blush with a cream cloud", f'<rect width="120" height="84" fill="{BLUSH}"/>\n' +
         "\n".join(f'<path d="M{x},84 L{x + 28},0 L{x + 44},0 L{x + 16},84 Z" fill="{PETAL}"/>' for x in (-20, 20, 60, 100)),
         cloud(60, 44, CREAM)),
    16: ("sky with a gold sparkle and two small ones", f'<rect width="120" height="84" fill="{SKY}"/>\n'
         f'<rect x="0" y="60" width="120" height="24" fill="{SKY_LIGHT}"/>',
         sparkle(60, 40, 22, GOLD, INK) + "\n" + sparkle(30, 24, 7, WHITE) + "\n" + sparkle(92, 58, 6, WHITE)),
    17: ("three bands of petal, lavender and mint with a white flower", bands([PETAL, LAVENDER, MINT_MILK]),
         flower(60, 43, WHITE)),
}


def flag(n, what, cloth, emblem):
    defs = '<clipPath id="cloth">\n  <rect x="6" y="6" width="108" height="72" rx="14"/>\n</clipPath>'
    body = (f'<g clip-path="url(#cloth)">\n' + "\n".join("  " + line for line in cloth.split("\n")) + "\n</g>\n"
            + emblem + "\n"
            f'<rect x="6" y="6" width="108" height="72" rx="14" fill="none" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M18,16 H50" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    return svg(120, 84, f"Player flag {n}, a made-up banner: {what}. 120 x 84.", body, defs)


# --- the profile popup's pieces

def glow(name, w, h, shape, comment):
    defs = (f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">\n'
            f'  <stop offset="0.55" stop-color="{GOLD_LIGHT}"/>\n  <stop offset="1" stop-color="{GOLD}"/>\n'
            f'</radialGradient>\n'
            f'<filter id="soft" filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">\n'
            f'  <feGaussianBlur stdDeviation="4"/>\n</filter>')
    body = (shape.replace("/>", f' fill="{GOLD}" opacity="0.5" filter="url(#soft)"/>') + "\n" +
            shape.replace("/>", f' fill="url(#glow)" stroke="{INK}" stroke-width="6"/>') + "\n" +
            sparkle(w - 22, 22, 12, WHITE, INK) + "\n" + sparkle(20, h - 20, 7, WHITE, INK))
    return svg(w, h, comment, body, defs)


def name_field():
    body = (f'<rect x="10" y="18" width="580" height="92" rx="46" fill="{INK}" opacity="0.22"/>\n'
            f'<rect x="10" y="10" width="580" height="92" rx="46" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="22" y="22" width="556" height="68" rx="34" fill="none" stroke="{BISCUIT}" stroke-width="4"/>\n'
            f'<g transform="translate(556,58) rotate(-45)">\n'
            f'  <rect x="-22" y="-8" width="36" height="16" rx="3" fill="{GOLD}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M14,-8 L26,0 L14,8 Z" fill="{CREAM}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <rect x="-30" y="-8" width="9" height="16" rx="3" fill="{PINK_LIGHT}" stroke="{INK}" stroke-width="4"/>\n'
            f'</g>')
    return svg(600, 120, "The name box of the profile: a white pill with a biscuit groove and a pencil at (556, 60); "
               "the text goes between x 40 and 520. 600 x 120.", body)


def name_field_focus():
    body = (f'<rect x="6" y="6" width="588" height="100" rx="50" fill="none" stroke="{PINK}" stroke-width="8"/>\n'
            f'<rect x="6" y="6" width="588" height="100" rx="50" fill="none" stroke="{WHITE}" stroke-width="2" opacity="0.6"/>')
    return svg(600, 120, "The ring over the name box while it has the keyboard: Bubblegum, on the box's outline. "
               "600 x 120, laid exactly over name_field.", body)


def main():
    files = {}
    for entry in AVATARS:
        files[f"avatar_{entry[0]}"] = avatar(entry)
    for n, (what, cloth, emblem) in FLAGS.items():
        files[f"flag_{n}"] = flag(n, what, cloth, emblem)
    files["choice_ring"] = glow("choice_ring", 184, 184, '<circle cx="92" cy="92" r="82"/>',
                                "The glow behind the chosen picture: a gold disc with two sparkles. 184 x 184, centre (92, 92).")
    files["choice_tile"] = glow("choice_tile", 136, 104, '<rect x="6" y="6" width="124" height="92" rx="18"/>',
                                "The glow behind the chosen flag: a gold tile with two sparkles. 136 x 104, centre (68, 52).")
    files["name_field"] = name_field()
    files["name_field_focus"] = name_field_focus()
    return write_outputs({ART / f"{name}.svg": text for name, text in files.items()}, "profile_art.py",
                         f"wrote {len(files)} pictures to {ART}")


if __name__ == "__main__":
    sys.exit(main())
