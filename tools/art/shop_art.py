#!/usr/bin/env python3
"""Writes the SVG sources of the shop: its wall and counter, the four customers in parts, the
speech boxes, the till drawer and its coins, the tray, the register, the tip and the counter props.

    python3 tools/art/shop_art.py            # rewrites every file it owns
    python3 tools/art/shop_art.py --check    # exit 1 when a committed file differs from what it writes

It owns these names (sizes in reference pixels; docs/art.md, The shop, says how they fit):

    bg_shop               1440 x 2520  the shop's wall, window and shelves (the 1080 x 1920 room at
                                       (180, 300), bleeding to fill windows from 3:4 to 9:21)
    shop_counter          1080 x  560  the counter front, drawn over the customers' legs (bg_shop
                                       carries its foot on down to the edge)
    shop_head_<k>          240 x  260  customer k's head without a face (0, 1 ordinary; 2, 3 VIP, crowned)
    shop_body_<k>          300 x  280  customer k's torso and arms
    shop_leg_<k>            80 x  190  one leg of customer k, hip at (40, 14)
    shop_face_happy        160 x  100  the happy face, laid on a head at (120, 150)
    shop_face_sad          160 x  100  the sad face
    shop_speech_customer   620 x  300  the customer's speech box, tail down at the left
    shop_speech_player     620 x  300  the player's speech box, tail down at the right
    shop_drawer_closed     760 x  300  the till drawer shut
    shop_drawer_open       760 x  420  the drawer pulled out: three wells for the slots
    shop_coin_10, _50, _100 128 x  128  copper, silver and gold coins; the game writes the value
    shop_coin_flat_<v>      96 x   40  a coin seen edge-on, stacked in a slot
    shop_tray              520 x  320  the tray the pouch is handed over on
    shop_register          520 x  340  the register; its display x 70..450, y 60..170
    shop_tip               240 x  240  the tip: a glowing stack of gold coins
    shop_machine           320 x  340  the counter's pouch press, a prop that slides in
    shop_phone             220 x  340  the order tablet, the other prop

Standard library only. Colours come from the palette of docs/art.md (copper and silver are for
coins only).
"""
import pathlib
import sys

ART = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"

sys.dont_write_bytecode = True  # leave no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from order_art import (  # noqa: E402
    BISCUIT, BLUSH, BUTTER, CHEEK, CREAM, GOLD, GOLD_DEEP, GOLD_LIGHT, INK, LAVENDER, LILAC, LILAC_LIGHT,
    MINT, MINT_DEEP, MINT_LIGHT, MINT_MILK, MINT_MIST, PETAL, PINK, PINK_DEEP, PINK_LIGHT, ROSE, SKIN, SKY,
    SKY_LIGHT, SKY_MILK, WHITE, gradient, sparkle, write_outputs, write_svg)

# Coins only: copper and silver beside the palette's gold.
COPPER, COPPER_LIGHT, COPPER_DEEP = "#E0955A", "#F2B98A", "#B86A36"
SILVER, SILVER_LIGHT, SILVER_DEEP = "#CBD3DE", "#F1F4F8", "#9AA6B6"
COINS = {"10": (COPPER_LIGHT, COPPER, COPPER_DEEP), "50": (SILVER_LIGHT, SILVER, SILVER_DEEP),
         "100": (GOLD_LIGHT, GOLD, GOLD_DEEP)}

OUT = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
SOFT = f'stroke="{INK}" stroke-width="6" stroke-opacity="0.45" stroke-linejoin="round" stroke-linecap="round"'


def shadow_filter(w, h, dev=10):
    return (f'<filter id="soft" filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">\n'
            f'  <feGaussianBlur stdDeviation="{dev}"/>\n</filter>')


# --- the shop

def background(files):
    defs = "\n".join([gradient("wall", BLUSH, PETAL), gradient("panel", MINT_MIST, MINT_MILK),
                      gradient("sky", SKY_MILK, WHITE)])
    stripes = "\n".join(f'<rect x="{x}" y="-300" width="60" height="1540" fill="{WHITE}" opacity="0.35"/>'
                        for x in range(30 - 240, 1080 + 180, 120))
    shelf_goods = []
    for i, (x, colour) in enumerate(zip(range(690, 1020, 80), [PINK_LIGHT, MINT_LIGHT, LILAC_LIGHT, GOLD_LIGHT])):
        shelf_goods.append(f'<rect x="{x}" y="{470 - 70 - (i % 2) * 20}" width="60" height="{70 + (i % 2) * 20}" rx="16" '
                           f'fill="{colour}" {SOFT}/>')
        shelf_goods.append(f'<path d="M{x + 12},{470 - 48 - (i % 2) * 20} h36" {SOFT} fill="none"/>')
    bunting = []
    for i, x in enumerate(range(40 - 200, 1080 + 180, 100)):
        colour = [PINK_LIGHT, MINT_LIGHT, GOLD_LIGHT, LILAC_LIGHT][i % 4]
        bunting.append(f'<path d="M{x},96 L{x + 80},96 L{x + 40},166 Z" fill="{colour}" {SOFT}/>')
    body = f"""
<g transform="translate(180 300)">
<rect x="-180" y="-300" width="1440" height="2520" fill="url(#wall)"/>
{stripes}
<path d="M-180,75 Q540,171 1260,75" fill="none" {SOFT}/>
{chr(10).join(bunting)}
<!-- the shop window, left -->
<rect x="70" y="250" width="460" height="420" rx="40" fill="url(#sky)" {SOFT}/>
<path d="M300,250 V670 M70,460 H530" {SOFT} fill="none"/>
<path d="M110,300 Q160,270 210,300" stroke="{WHITE}" stroke-width="14" stroke-linecap="round" fill="none" opacity="0.7"/>
<path d="M40,250 Q100,330 70,420 M560,250 Q500,330 530,420" stroke="{PINK_LIGHT}" stroke-width="26" stroke-linecap="round" fill="none"/>
<!-- the shelf, right -->
<rect x="660" y="470" width="380" height="26" rx="12" fill="{BISCUIT}" {SOFT}/>
{chr(10).join(shelf_goods)}
<circle cx="850" cy="330" r="70" fill="{CREAM}" {SOFT}/>
<path d="M850,330 V285 M850,330 L880,350" {SOFT} fill="none"/>
<!-- lower panelling behind the counter -->
<rect x="-180" y="1240" width="1440" height="980" fill="url(#panel)"/>
<path d="M-180,1240 H1260" stroke="{INK}" stroke-width="6" stroke-opacity="0.45"/>
<!-- the counter's foot, under shop_counter (drawn from y 1070 to 1630), on down to the edge -->
<rect x="20" y="1600" width="1040" height="640" fill="{BISCUIT}"/>
<path d="M20,1600 V2240 M1060,1600 V2240" {OUT} fill="none"/>
{sparkle(620, 230, 26, GOLD, width=0)}
{sparkle(1000, 640, 16, WHITE, width=0)}
</g>
"""
    write_svg(files, "bg_shop", 1440, 2520,
              "The shop: a blush striped wall with bunting, the window at the left, a shelf and a clock at the "
              "right, mint panelling from y 1240 down and the counter's foot below shop_counter (in the room's "
              "1080 x 1920, drawn at (180, 300) of the picture; the wall, bunting, panelling and the counter run "
              "on to its edges). The middle stays calm for the customer and the speech boxes.",
              body, defs)

    # The front's shading ends at the picture's foot, in the biscuit that bg_shop carries on below.
    front = ('<linearGradient id="front" gradientUnits="userSpaceOnUse" x1="0" y1="84" x2="0" y2="560">\n'
             f'  <stop offset="0" stop-color="{CREAM}"/>\n  <stop offset="1" stop-color="{BISCUIT}"/>\n'
             '</linearGradient>')
    defs = "\n".join([front, gradient("top", GOLD_LIGHT, GOLD), shadow_filter(1080, 560)])
    body = f"""
<rect x="-20" y="34" width="1120" height="60" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="-10" y="20" width="1100" height="64" rx="30" fill="url(#top)" {OUT}/>
<path d="M40,38 H600" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>
<rect x="20" y="84" width="1040" height="540" rx="36" fill="url(#front)" {OUT}/>
<rect x="80" y="140" width="420" height="300" rx="36" fill="{BLUSH}" {OUT}/>
<rect x="580" y="140" width="420" height="300" rx="36" fill="{BLUSH}" {OUT}/>
<rect x="110" y="170" width="360" height="240" rx="24" fill="none" stroke="{ROSE}" stroke-width="5" stroke-dasharray="18 14"/>
<rect x="610" y="170" width="360" height="240" rx="24" fill="none" stroke="{ROSE}" stroke-width="5" stroke-dasharray="18 14"/>
<path d="M290,270 C270,255 255,242 255,226 C255,212 266,204 277,204 C284,204 289,208 290,214 C291,208 296,204 303,204 C314,204 325,212 325,226 C325,242 310,255 290,270 Z" fill="{PINK}" {OUT}/>
{sparkle(790, 290, 34, GOLD)}
"""
    write_svg(files, "shop_counter", 1080, 560,
              "The counter's front, drawn over the customers' legs: a gold top rail (y 20..84) and a cream front "
              "with two stitched blush panels, a heart and a sparkle. The front runs off the picture's foot, "
              "where bg_shop carries it on (the picture's top lies at y 1070 of the room).",
              body, defs)


# --- the customers

# skin, hair, shirt (light, base), trousers, VIP
CUSTOMERS = [
    (SKIN, "#8A5A44", (SKY_LIGHT, SKY), "#6C7FB8", False),
    ("#DDA27A", "#4A3040", (MINT_LIGHT, MINT), LILAC, False),
    ("#F5C3A0", "#E8B04A", (GOLD_LIGHT, GOLD), PINK_DEEP, True),
    ("#B37850", "#4A3040", (GOLD_LIGHT, GOLD), "#5B4A8A", True),
]


def head(k):
    skin, hair, _, _, vip = CUSTOMERS[k]
    parts = [f'<ellipse cx="120" cy="248" rx="60" ry="10" fill="{INK}" opacity="0"/>']
    if k == 0:  # a bob with a fringe
        back = f'<path d="M34,150 Q24,60 120,46 Q216,60 206,150 L206,206 Q180,214 170,196 L70,196 Q60,214 34,206 Z" fill="{hair}" {OUT}/>'
        front = f'<path d="M44,128 Q60,70 120,66 Q186,70 198,128 Q160,100 120,112 Q80,100 44,128 Z" fill="{hair}" {OUT}/>'
    elif k == 1:  # short curls
        back = f'<path d="M40,140 Q30,70 120,52 Q210,70 200,140 Z" fill="{hair}" {OUT}/>'
        front = "\n".join(f'<circle cx="{x}" cy="{y}" r="24" fill="{hair}" {OUT}/>'
                          for x, y in [(62, 96), (96, 74), (140, 72), (178, 96)])
    elif k == 2:  # long golden waves
        back = f'<path d="M28,150 Q20,52 120,42 Q220,52 212,150 Q226,210 200,240 Q180,226 180,200 L60,200 Q60,226 40,240 Q14,210 28,150 Z" fill="{hair}" {OUT}/>'
        front = f'<path d="M40,132 Q70,64 150,72 Q196,84 202,132 Q170,104 128,104 Q86,108 40,132 Z" fill="{hair}" {OUT}/>'
    else:  # a neat short cut and a beard line
        back = f'<path d="M42,132 Q34,60 120,50 Q206,60 198,132 Z" fill="{hair}" {OUT}/>'
        front = f'<path d="M48,112 Q70,62 124,62 Q182,66 194,112 Q150,90 100,96 Q70,100 48,112 Z" fill="{hair}" {OUT}/>'
    parts.append(back)
    parts.append(f'<circle cx="120" cy="146" r="80" fill="{skin}" {OUT}/>')
    parts.append(f'<ellipse cx="40" cy="150" rx="14" ry="20" fill="{skin}" {OUT}/>')
    parts.append(f'<ellipse cx="200" cy="150" rx="14" ry="20" fill="{skin}" {OUT}/>')
    if k == 3:
        parts.append(f'<path d="M58,176 Q120,250 182,176 Q170,214 120,222 Q70,214 58,176 Z" fill="{hair}" {OUT}/>')
    parts.append(front)
    if vip:  # the crown
        parts.append(f'<path d="M66,64 L60,10 L92,38 L120,4 L148,38 L180,10 L174,64 Z" fill="{GOLD}" {OUT}/>')
        parts.append(f'<path d="M66,64 H174" {OUT} fill="none"/>')
        parts.append(f'<circle cx="120" cy="44" r="9" fill="{PINK}" stroke="{INK}" stroke-width="4"/>')
        parts.append(f'<path d="M78,28 L84,46" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
        parts.append(sparkle(206, 28, 16, GOLD))
    parts.append(f'<path d="M70,96 Q84,80 104,76" stroke="{WHITE}" stroke-width="8" stroke-linecap="round" fill="none" opacity="0.4"/>')
    kind = "VIP, crowned" if vip else "ordinary"
    voice = "male voice" if k == 3 else "female voice"
    write_svg(FILES, f"shop_head_{k}", 240, 260,
              f"Customer {k}'s head ({kind}, {voice}) without a face: the face goes on at (120, 150); the head's "
              f"centre is (120, 146), its neck at (120, 226).", "\n".join(parts))


def body(k):
    skin, _, (light, base), _, vip = CUSTOMERS[k]
    defs = gradient("shirt", light, base)
    trim = GOLD if vip else WHITE
    parts = [
        # arms behind the torso, hands at the sides
        f'<path d="M70,62 Q34,130 46,206" stroke="{INK}" stroke-width="48" stroke-linecap="round" fill="none"/>',
        f'<path d="M70,62 Q34,130 46,206" stroke="{base}" stroke-width="36" stroke-linecap="round" fill="none"/>',
        f'<path d="M230,62 Q266,130 254,206" stroke="{INK}" stroke-width="48" stroke-linecap="round" fill="none"/>',
        f'<path d="M230,62 Q266,130 254,206" stroke="{base}" stroke-width="36" stroke-linecap="round" fill="none"/>',
        f'<circle cx="46" cy="220" r="22" fill="{skin}" {OUT}/>',
        f'<circle cx="254" cy="220" r="22" fill="{skin}" {OUT}/>',
        f'<path d="M70,40 Q150,10 230,40 L250,250 Q150,272 50,250 Z" fill="url(#shirt)" {OUT}/>',
        f'<path d="M118,22 Q150,52 182,22" fill="{skin}" {OUT}/>',
        f'<path d="M90,60 Q100,120 92,180" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" fill="none" opacity="0.45"/>',
        f'<path d="M56,222 Q150,244 244,222" stroke="{trim}" stroke-width="14" stroke-linecap="round" fill="none"/>',
    ]
    if vip:
        parts.append(f'<path d="M120,34 L150,120 L180,34" fill="none" stroke="{GOLD_DEEP}" stroke-width="10" stroke-linecap="round"/>')
        parts.append(f'<circle cx="150" cy="150" r="16" fill="{PINK}" {OUT}/>')
        parts.append(sparkle(210, 90, 18, WHITE, width=0))
    else:
        parts.append(f'<rect x="110" y="120" width="80" height="70" rx="14" fill="{CREAM}" {OUT}/>')
        parts.append(f'<path d="M122,140 H178" stroke="{ROSE}" stroke-width="5" stroke-dasharray="18 14"/>')
    write_svg(FILES, f"shop_body_{k}", 300, 280,
              f"Customer {k}'s torso and arms ({'gold-trimmed VIP' if vip else 'ordinary'}): the neck at (150, 24), "
              "the hips along y 250; the legs hang from (110, 250) and (190, 250).", "\n".join(parts), defs)


def leg(k):
    _, _, _, trousers, _ = CUSTOMERS[k]
    body = f"""
<path d="M40,14 V150" stroke="{INK}" stroke-width="58" stroke-linecap="round"/>
<path d="M40,14 V150" stroke="{trousers}" stroke-width="46" stroke-linecap="round"/>
<path d="M14,168 Q14,146 40,146 Q72,146 72,170 Q72,184 56,184 H26 Q14,184 14,168 Z" fill="{INK}" opacity="0.9" {OUT}/>
<path d="M30,30 V110" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.35"/>
"""
    write_svg(FILES, f"shop_leg_{k}", 80, 190, f"One leg of customer {k}: the hip (its turning point) at (40, 14), "
              "the shoe at the foot.", body)


def faces(files):
    happy = f"""
<circle cx="46" cy="30" r="10" fill="{INK}"/>
<circle cx="114" cy="30" r="10" fill="{INK}"/>
<circle cx="42" cy="26" r="3" fill="{WHITE}"/>
<circle cx="110" cy="26" r="3" fill="{WHITE}"/>
<ellipse cx="24" cy="60" rx="16" ry="10" fill="{CHEEK}" opacity="0.7"/>
<ellipse cx="136" cy="60" rx="16" ry="10" fill="{CHEEK}" opacity="0.7"/>
<path d="M58,58 Q80,86 102,58 Z" fill="{PINK_DEEP}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
"""
    write_svg(files, "shop_face_happy", 160, 100, "A customer's happy face: dot eyes, two cheeks and an open smile. "
              "Centre (80, 50) goes on the head at (120, 150).", happy)
    sad = f"""
<path d="M34,22 L58,30 M126,22 L102,30" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
<circle cx="46" cy="40" r="9" fill="{INK}"/>
<circle cx="114" cy="40" r="9" fill="{INK}"/>
<ellipse cx="24" cy="62" rx="16" ry="10" fill="{CHEEK}" opacity="0.7"/>
<ellipse cx="136" cy="62" rx="16" ry="10" fill="{CHEEK}" opacity="0.7"/>
<path d="M58,80 Q80,62 102,80" stroke="{INK}" stroke-width="4" stroke-linecap="round" fill="none"/>
<path d="M128,50 Q136,64 128,70 Q120,64 128,50 Z" fill="{SKY_LIGHT}" stroke="{INK}" stroke-width="3"/>
"""
    write_svg(files, "shop_face_sad", 160, 100, "A customer's sad face: worried brows, a wobbly frown and a tear.", sad)


def speech(files):
    for who, tail, colour in (("customer", "M110,228 L70,292 L190,232", CREAM), ("player", "M510,228 L550,292 L430,232", WHITE)):
        defs = shadow_filter(620, 300, 8)
        body = f"""
<rect x="16" y="26" width="588" height="210" rx="56" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<path d="{tail} Z" fill="{colour}" {OUT}/>
<rect x="10" y="10" width="600" height="220" rx="56" fill="{colour}" {OUT}/>
<path d="{tail}" fill="{colour}" stroke="none"/>
<rect x="34" y="34" width="552" height="172" rx="40" fill="none" stroke="{ROSE}" stroke-width="5" stroke-dasharray="18 14"/>
"""
        side = "left, towards the customer" if who == "customer" else "right, towards the player's icon"
        write_svg(files, f"shop_speech_{who}", 620, 300, f"The {who}'s speech box: words between x 60 and 560, "
                  f"y 50 and 190; the tail points down at the {side}.", body, defs)


# --- the till

def coin_face(cx, cy, r, value, lip=10):
    light, base, deep = COINS[value]
    return f"""
<circle cx="{cx}" cy="{cy + lip}" r="{r}" fill="{deep}" {OUT}/>
<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#coin{value})" {OUT}/>
<circle cx="{cx}" cy="{cy}" r="{r - 14}" fill="none" stroke="{deep}" stroke-width="5" opacity="0.6"/>
<path d="M{cx - r + 18},{cy - 20} Q{cx - r + 26},{cy - r + 22} {cx - 14},{cy - r + 14}" stroke="{WHITE}" stroke-width="8" stroke-linecap="round" fill="none" opacity="0.6"/>"""


def coins(files):
    names = {"10": "copper", "50": "silver", "100": "gold"}
    for value, (light, base, deep) in COINS.items():
        defs = gradient(f"coin{value}", light, base)
        write_svg(files, f"shop_coin_{value}", 128, 128,
                  f"The {names[value]} coin worth {value}: face centre (64, 58), radius 50, its lip 10 px lower. The game "
                  "writes the value on the face (bold, white with an Ink outline).",
                  coin_face(64, 58, 50, value) + "\n" + sparkle(100, 24, 12, WHITE, width=0), defs)
        body = f"""
<rect x="6" y="14" width="84" height="20" rx="10" fill="{deep}" {OUT}/>
<rect x="6" y="6" width="84" height="20" rx="10" fill="{base}" {OUT}/>
<path d="M18,12 H54" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.6"/>"""
        write_svg(files, f"shop_coin_flat_{value}", 96, 40, f"A {names[value]} coin lying flat in its slot; they stack "
                  "16 px apart.", body)


def drawer(files):
    defs = "\n".join([gradient("wood", CREAM, BISCUIT), gradient("well", BLUSH, PETAL), shadow_filter(760, 420)])
    closed = f"""
<rect x="30" y="60" width="700" height="220" rx="40" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="20" y="30" width="720" height="230" rx="40" fill="url(#wood)" {OUT}/>
<rect x="60" y="66" width="640" height="160" rx="30" fill="none" stroke="{ROSE}" stroke-width="5" stroke-dasharray="18 14"/>
<rect x="290" y="120" width="180" height="50" rx="25" fill="{GOLD}" {OUT}/>
<path d="M310,134 H390" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>
<path d="M50,52 H420" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>
"""
    write_svg(files, "shop_drawer_closed", 760, 300, "The till drawer shut: a cream front with rose stitching and a "
              "gold handle at (380, 145).", closed, defs)
    wells = "\n".join(f'<rect x="{x}" y="60" width="200" height="210" rx="36" fill="url(#well)" {OUT}/>'
                      for x in (50, 280, 510))
    open_ = f"""
<rect x="30" y="60" width="700" height="340" rx="40" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="20" y="20" width="720" height="280" rx="40" fill="{BISCUIT}" {OUT}/>
{wells}
<rect x="20" y="280" width="720" height="120" rx="36" fill="url(#wood)" {OUT}/>
<rect x="290" y="318" width="180" height="46" rx="23" fill="{GOLD}" {OUT}/>
<path d="M50,300 H420" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>
"""
    write_svg(files, "shop_drawer_open", 760, 420, "The till drawer pulled out: three blush wells, centres (150, 165), "
              "(380, 165) and (610, 165), 200 x 210 each, for the 10, 50 and 100 slots; the front and its handle below.",
              open_, defs)


def tray(files):
    defs = "\n".join([gradient("tray", SKY_LIGHT, SKY), shadow_filter(520, 320)])
    body = f"""
<ellipse cx="260" cy="270" rx="230" ry="30" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<path d="M30,120 Q30,90 60,90 H460 Q490,90 490,120 L470,250 Q466,272 444,272 H76 Q54,272 50,250 Z" fill="url(#tray)" {OUT}/>
<path d="M70,116 Q260,140 450,116 L438,236 Q260,256 82,236 Z" fill="{SKY_MILK}" {OUT}/>
<path d="M70,104 H250" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.55"/>
{sparkle(468, 60, 20, GOLD)}
"""
    write_svg(files, "shop_tray", 520, 320, "The tray the pouch is handed over on: a sky-blue tray with a pale well; the "
              "pouch centres on (260, 170).", body, defs)


def register(files):
    defs = "\n".join([gradient("body", LILAC_LIGHT, LILAC), gradient("screen", MINT_MIST, MINT_MILK), shadow_filter(520, 340)])
    body = f"""
<rect x="30" y="60" width="460" height="270" rx="40" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="20" y="30" width="480" height="290" rx="40" fill="url(#body)" {OUT}/>
<rect x="70" y="60" width="380" height="110" rx="26" fill="url(#screen)" {OUT}/>
{"".join(f'<rect x="{80 + 66 * i}" y="214" width="52" height="40" rx="12" fill="{CREAM}" {OUT}/>' for i in range(6))}
{"".join(f'<rect x="{80 + 66 * i}" y="264" width="52" height="32" rx="12" fill="{[PINK_LIGHT, MINT_LIGHT, GOLD_LIGHT][i % 3]}" {OUT}/>' for i in range(6))}
<path d="M50,50 H250" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>
{sparkle(470, 40, 18, GOLD)}
"""
    write_svg(files, "shop_register", 520, 340, "The register: a lilac body with cream and candy keys; the game writes the "
              "counted sum on its mint display (x 70..450, y 60..170).", body, defs)


def tip(files):
    defs = "\n".join([gradient("coin100", GOLD_LIGHT, GOLD),
                      '<radialGradient id="glow"><stop offset="0" stop-color="#FFE37A" stop-opacity="0.9"/>'
                      '<stop offset="1" stop-color="#FFE37A" stop-opacity="0"/></radialGradient>'])
    body = f"""
<circle cx="120" cy="120" r="118" fill="url(#glow)"/>
<rect x="62" y="150" width="116" height="28" rx="14" fill="{GOLD_DEEP}" {OUT}/>
<rect x="62" y="132" width="116" height="28" rx="14" fill="{GOLD}" {OUT}/>
<rect x="62" y="114" width="116" height="28" rx="14" fill="{GOLD_DEEP}" {OUT}/>
{coin_face(120, 80, 44, "100", 8)}
<path d="M120,62 C110,55 104,50 104,44 C104,39 108,36 112,36 C115,36 118,38 120,41 C122,38 125,36 128,36 C132,36 136,39 136,44 C136,50 130,55 120,62 Z" fill="{WHITE}" opacity="0.8" transform="translate(0 22)"/>
{sparkle(196, 50, 20, WHITE, width=0)}
{sparkle(44, 70, 12, WHITE, width=0)}
"""
    write_svg(files, "shop_tip", 240, 240, "The tip: a stack of gold coins in a warm glow, a heart on the top coin and "
              "two white sparkles.", body, defs)


def props(files):
    defs = "\n".join([gradient("machine", PINK_LIGHT, PINK), shadow_filter(320, 340)])
    body = f"""
<rect x="30" y="300" width="260" height="30" rx="15" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="40" y="230" width="240" height="80" rx="24" fill="{CREAM}" {OUT}/>
<path d="M90,230 V110 Q90,60 140,60 H250 Q280,60 280,92 V150 Q280,176 252,176 H160 V230" fill="url(#machine)" {OUT}/>
<rect x="168" y="176" width="40" height="38" rx="10" fill="{GOLD}" {OUT}/>
<circle cx="226" cy="110" r="22" fill="{MINT}" {OUT}/>
<path d="M106,100 Q112,78 134,74" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" fill="none" opacity="0.5"/>
<rect x="120" y="256" width="130" height="26" rx="13" fill="{LILAC_LIGHT}" {OUT}/>
{sparkle(296, 40, 18, GOLD)}
"""
    write_svg(files, "shop_machine", 320, 340, "The counter's pouch press: a pink arm over a cream base with a lilac "
              "pouch mould, a gold press head and a mint knob.", body, defs)
    defs = "\n".join([gradient("phone", SKY_LIGHT, SKY), gradient("screen", WHITE, SKY_MILK), shadow_filter(220, 340)])
    body = f"""
<rect x="30" y="300" width="160" height="28" rx="14" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="30" y="20" width="160" height="290" rx="34" fill="url(#phone)" {OUT}/>
<rect x="48" y="52" width="124" height="210" rx="18" fill="url(#screen)" {OUT}/>
<circle cx="110" cy="286" r="12" fill="{CREAM}" {OUT}/>
<rect x="66" y="76" width="88" height="64" rx="14" fill="{LILAC_LIGHT}" {OUT}/>
<path d="M66,168 H154 M66,196 H134 M66,224 H144" stroke="{ROSE}" stroke-width="10" stroke-linecap="round"/>
{sparkle(180, 30, 16, GOLD)}
"""
    write_svg(files, "shop_phone", 220, 340, "The order tablet: a sky-blue tablet showing a pouch and the order's lines.",
              body, defs)


FILES = {}


def main():
    background(FILES)
    for k in range(4):
        head(k)
        body(k)
        leg(k)
    faces(FILES)
    speech(FILES)
    coins(FILES)
    drawer(FILES)
    tray(FILES)
    register(FILES)
    tip(FILES)
    props(FILES)
    return write_outputs({ART / f"{name}.svg": text for name, text in FILES.items()}, "shop_art.py",
                         f"wrote {len(FILES)} pictures to {ART}")


if __name__ == "__main__":
    sys.exit(main())
