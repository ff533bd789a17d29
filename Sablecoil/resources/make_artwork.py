#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the application's pictures (SVG, one file per picture name) into
artwork/. One palette and one set of shapes for all of them: dark graphite
with one accent colour. Run it again after a change and commit the result:
  python3 Sablecoil/resources/make_artwork.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "artwork")

ACCENT = "#ff6a1a"
ACCENT_LIGHT = "#ffa066"
ACCENT_DEEP = "#c9470a"
EDGE = "#07080a"
INK = "#d9dde3"
DIM = "#8a919c"


def svg(name, w, h, body, defs="", out=OUT):
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>\n{COMMON_DEFS}{defs}</defs>\n{body}</svg>\n')
    with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


COMMON_DEFS = f"""<linearGradient id="graphite" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#30343b"/><stop offset="0.5" stop-color="#23262b"/>
  <stop offset="1" stop-color="#17191c"/></linearGradient>
<linearGradient id="well" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#121417"/><stop offset="1" stop-color="#1c1f23"/></linearGradient>
<linearGradient id="accentV" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{ACCENT_LIGHT}"/><stop offset="1" stop-color="{ACCENT_DEEP}"/></linearGradient>
<linearGradient id="accentH" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="{ACCENT_DEEP}" stop-opacity="0.35"/><stop offset="1" stop-color="{ACCENT_LIGHT}"/></linearGradient>
<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#c9ced6"/><stop offset="0.45" stop-color="#8d949e"/>
  <stop offset="1" stop-color="#5a6069"/></linearGradient>
"""


def well(x, y, w, h, r=8):
    """A recessed panel: dark fill, dark top edge, light bottom edge."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#well)" '
            f'stroke="{EDGE}" stroke-width="1"/>\n'
            f'<path d="M{x + r},{y + h + 0.5} H{x + w - r}" stroke="#ffffff" stroke-opacity="0.07"/>\n')


def rim(x, y, w, h, r):
    """A hairline highlight just inside a rounded rectangle."""
    return (f'<rect x="{x + 1}" y="{y + 1}" width="{w - 2}" height="{h - 2}" rx="{r - 1}" '
            f'fill="none" stroke="#ffffff" stroke-opacity="0.07"/>\n')


def screw(cx, cy):
    return (f'<circle cx="{cx}" cy="{cy}" r="3.2" fill="url(#metal)" stroke="{EDGE}" stroke-width="0.8"/>\n'
            f'<path d="M{cx - 1.8},{cy + 1.2} L{cx + 1.8},{cy - 1.2}" stroke="#2a2d33" stroke-width="0.9"/>\n')


# ---- main window body -------------------------------------------------------

def background():
    w, h = 640, 420
    defs = f"""<radialGradient id="spot" cx="320" cy="212" r="170" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.16"/>
  <stop offset="0.55" stop-color="{ACCENT}" stop-opacity="0.04"/>
  <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>
<linearGradient id="header" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#383c44"/><stop offset="1" stop-color="#25282d"/></linearGradient>
<linearGradient id="footer" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#15171a"/><stop offset="1" stop-color="#1d2024"/></linearGradient>
"""
    b = f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="18" fill="url(#graphite)" stroke="{EDGE}"/>\n'
    b += rim(0.5, 0.5, w - 1, h - 1, 18)
    # header
    b += f'<rect x="8" y="8" width="{w - 16}" height="42" rx="11" fill="url(#header)" stroke="{EDGE}"/>\n'
    b += f'<path d="M20,8.9 H{w - 20}" stroke="#ffffff" stroke-opacity="0.12"/>\n'
    # wordmark: an accent blade and the name
    b += f'<path d="M24,40 L34,16 L42,16 L32,40 Z" fill="url(#accentV)"/>\n'
    b += f'<path d="M36,40 L42,26 L47,26 L41,40 Z" fill="{ACCENT}" fill-opacity="0.55"/>\n'
    b += (f'<text x="54" y="35" font-family="DejaVu Sans" font-weight="bold" font-size="19" '
          f'fill="#eef1f4">SABLECOIL</text>\n')
    b += (f'<text x="182" y="35" font-family="DejaVu Sans" font-size="9" fill="{DIM}">'
          f'PRECISION CONTROL</text>\n')
    # columns
    b += well(12, 58, 140, 308, 10)
    b += well(488, 58, 140, 308, 10)
    # centre stage: a spotlight and rings behind the mouse
    b += f'<rect x="160" y="58" width="320" height="308" rx="10" fill="#15171a" stroke="{EDGE}"/>\n'
    b += f'<rect x="160" y="58" width="320" height="308" rx="10" fill="url(#spot)"/>\n'
    for r, o in ((58, 0.16), (96, 0.11), (134, 0.07)):
        b += (f'<circle cx="320" cy="212" r="{r}" fill="none" stroke="{ACCENT}" '
              f'stroke-opacity="{o}" stroke-width="1"/>\n')
    for a in range(0, 360, 30):
        x1 = 320 + 138 * math.cos(math.radians(a))
        y1 = 212 + 138 * math.sin(math.radians(a))
        x2 = 320 + 146 * math.cos(math.radians(a))
        y2 = 212 + 146 * math.sin(math.radians(a))
        if 62 < y1 < 362 and 62 < y2 < 362:
            b += (f'<path d="M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}" stroke="{ACCENT}" '
                  f'stroke-opacity="0.35" stroke-width="1.2"/>\n')
    b += f'<path d="M170,212 H200 M440,212 H470" stroke="{ACCENT}" stroke-opacity="0.22"/>\n'
    # footer
    b += f'<rect x="8" y="372" width="{w - 16}" height="42" rx="11" fill="url(#footer)" stroke="{EDGE}"/>\n'
    b += f'<path d="M20,414.5 H{w - 20}" stroke="#ffffff" stroke-opacity="0.06"/>\n'
    b += f'<path d="M232,380 V406 M394,380 V406" stroke="#000000" stroke-opacity="0.5"/>\n'
    b += f'<path d="M233,380 V406 M395,380 V406" stroke="#ffffff" stroke-opacity="0.05"/>\n'
    # side vents at the drawer edges
    for y in range(150, 280, 10):
        b += f'<rect x="3" y="{y}" width="5" height="3" rx="1.5" fill="#0b0c0e"/>\n'
        b += f'<rect x="{w - 8}" y="{y}" width="5" height="3" rx="1.5" fill="#0b0c0e"/>\n'
    svg("SablecoilBackGround", w, h, b, defs)


# ---- drawers ------------------------------------------------------------------

def left_pane_shape(w, h, r=14):
    return (f'M{w},0.5 H{r + 0.5} A{r},{r} 0 0 0 0.5,{r + 0.5} V{h - r - 0.5} '
            f'A{r},{r} 0 0 0 {r + 0.5},{h - 0.5} H{w} Z')


def right_pane_shape(w, h, r=14):
    return (f'M0,0.5 H{w - r - 0.5} A{r},{r} 0 0 1 {w - 0.5},{r + 0.5} V{h - r - 0.5} '
            f'A{r},{r} 0 0 1 {w - r - 0.5},{h - 0.5} H0 Z')


def drawer_defs(name, w, towards_right):
    x1, x2 = ("0", "1") if towards_right else ("1", "0")
    return f"""<linearGradient id="{name}" x1="{x1}" y1="0" x2="{x2}" y2="0">
  <stop offset="0" stop-color="#2c3036"/><stop offset="0.8" stop-color="#1f2226"/>
  <stop offset="1" stop-color="#0e0f11"/></linearGradient>
"""


def grip(x, y0, y1, lit):
    """The handle strip on a drawer's outer edge."""
    g = f'<rect x="{x}" y="{y0}" width="12" height="{y1 - y0}" rx="6" fill="#131518" stroke="{EDGE}"/>\n'
    colour, opacity = (ACCENT, 0.95) if lit else ("#5a6069", 0.8)
    g += (f'<rect x="{x + 5}" y="{y0 + 14}" width="2" height="{y1 - y0 - 28}" rx="1" '
          f'fill="{colour}" fill-opacity="{opacity}"/>\n')
    return g


def control_pane(name, lit):
    w, h = 160, 406
    b = f'<path d="{left_pane_shape(w, h)}" fill="url(#pane)" stroke="{EDGE}"/>\n'
    b += f'<path d="M14,1.5 H{w}" stroke="#ffffff" stroke-opacity="0.08"/>\n'
    b += grip(4, 40, h - 40, lit)
    b += well(24, 8, 130, 390, 9)
    # slider beds
    for y in (50, 102):
        b += f'<rect x="28" y="{y}" width="124" height="34" rx="6" fill="#000000" fill-opacity="0.18"/>\n'
    # the movie's screen
    b += f'<rect x="27.5" y="232.5" width="125" height="91" rx="7" fill="#0a0b0d" stroke="{ACCENT}" stroke-opacity="0.35"/>\n'
    svg(name, w, h, b, drawer_defs("pane", w, True))


def adv_settings_pane():
    w, h = 300, 406
    b = f'<path d="{left_pane_shape(w, h)}" fill="url(#pane)" stroke="{EDGE}"/>\n'
    b += f'<path d="M14,1.5 H{w}" stroke="#ffffff" stroke-opacity="0.08"/>\n'
    b += grip(4, 40, h - 40, True)
    b += well(20, 8, 118, 390, 9)
    b += f'<rect x="40" y="132" width="64" height="120" rx="8" fill="#000000" fill-opacity="0.18"/>\n'
    b += f'<path d="M30,258.5 H130" stroke="#000000" stroke-opacity="0.6"/>\n'
    b += f'<path d="M30,259.5 H130" stroke="#ffffff" stroke-opacity="0.05"/>\n'
    svg("SablecoilAdvSetPane", w, h, b, drawer_defs("pane", w, True))


def adv_func_pane():
    w, h = 200, 399
    b = f'<path d="{right_pane_shape(w, h)}" fill="url(#pane)" stroke="{EDGE}"/>\n'
    b += f'<path d="M0,1.5 H{w - 14}" stroke="#ffffff" stroke-opacity="0.08"/>\n'
    b += well(6, 6, 182, 387, 9)
    # the lit outer edge, all that shows while the drawer is closed
    b += f'<rect x="{w - 5}" y="30" width="2.5" height="{h - 60}" rx="1.2" fill="{ACCENT}"/>\n'
    b += f'<rect x="{w - 5.5}" y="30" width="3.5" height="{h - 60}" rx="1.7" fill="{ACCENT}" fill-opacity="0.3"/>\n'
    svg("SablecoilAdvFuncPane", w, h, b, drawer_defs("pane", w, False).replace(
        'x1="1" y1="0" x2="0"', 'x1="1" y1="0" x2="0"'))


# ---- dialogs --------------------------------------------------------------------

def dialog(name, w, h, emblem):
    defs = f"""<linearGradient id="band" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="{ACCENT}"/><stop offset="0.6" stop-color="{ACCENT}" stop-opacity="0.25"/>
  <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></linearGradient>
"""
    b = f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="14" fill="url(#graphite)" stroke="{EDGE}"/>\n'
    b += rim(0.5, 0.5, w - 1, h - 1, 14)
    b += f'<rect x="0.5" y="0.5" width="{w - 1}" height="40" rx="14" fill="#ffffff" fill-opacity="0.035"/>\n'
    b += f'<rect x="20" y="36" width="{w - 40}" height="2" fill="url(#band)"/>\n'
    b += f'<rect x="8" y="{h - 56}" width="{w - 16}" height="48" rx="10" fill="#000000" fill-opacity="0.22"/>\n'
    b += emblem
    svg(name, w, h, b, defs)


def emblem_unplugged(x, y):
    e = f'<g transform="translate({x},{y})">\n'
    e += f'<circle cx="32" cy="32" r="31" fill="#15171a" stroke="{EDGE}"/>\n'
    e += f'<circle cx="32" cy="32" r="27" fill="none" stroke="{ACCENT}" stroke-opacity="0.3"/>\n'
    e += (f'<path d="M32,16 C41,16 45,22 45,30 V40 C45,48 39,52 32,52 C25,52 19,48 19,40 V30 '
          f'C19,22 23,16 32,16 Z" fill="url(#metal)" stroke="{EDGE}"/>\n')
    e += f'<path d="M32,16 V30 M19.5,30 H44.5" stroke="#2a2d33" stroke-width="1.2"/>\n'
    e += f'<rect x="30" y="20" width="4" height="7" rx="2" fill="{ACCENT}"/>\n'
    e += f'<path d="M32,16 C32,10 36,8 40,8" fill="none" stroke="{DIM}" stroke-width="1.6"/>\n'
    e += f'<path d="M44,6 L50,12 M50,6 L44,12" stroke="{ACCENT}" stroke-width="2" stroke-linecap="round"/>\n'
    return e + '</g>\n'


def emblem_question(x, y):
    e = f'<g transform="translate({x},{y})">\n'
    e += f'<circle cx="30" cy="30" r="29" fill="#15171a" stroke="{EDGE}"/>\n'
    e += f'<circle cx="30" cy="30" r="24" fill="none" stroke="{ACCENT}" stroke-width="3" stroke-opacity="0.9"/>\n'
    e += (f'<path d="M22,24 C22,18 26,15 30.5,15 C35,15 38.5,18 38.5,22.5 C38.5,28 31,28.5 31,35" '
          f'fill="none" stroke="{INK}" stroke-width="3.6" stroke-linecap="round"/>\n')
    e += f'<circle cx="31" cy="43" r="2.4" fill="{INK}"/>\n'
    return e + '</g>\n'


def emblem_warning(x, y):
    e = f'<g transform="translate({x},{y})">\n'
    e += (f'<path d="M30,4 L57,52 C58.5,55 56.5,57 53.5,57 H6.5 C3.5,57 1.5,55 3,52 Z" '
          f'fill="url(#accentV)" stroke="#5a2003" stroke-width="1"/>\n')
    e += f'<path d="M30,10 L52,50 H8 Z" fill="#1b1d21"/>\n'
    e += f'<rect x="27.6" y="22" width="4.8" height="17" rx="2.4" fill="{ACCENT}"/>\n'
    e += f'<circle cx="30" cy="44.5" r="2.7" fill="{ACCENT}"/>\n'
    return e + '</g>\n'


def watermark_gear(cx, cy, r):
    teeth = []
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        teeth.append(f'L{cx + (r + 9) * math.cos(a0):.1f},{cy + (r + 9) * math.sin(a0):.1f} '
                     f'L{cx + (r + 9) * math.cos(a1):.1f},{cy + (r + 9) * math.sin(a1):.1f} '
                     f'L{cx + r * math.cos(a1 + 0.12):.1f},{cy + r * math.sin(a1 + 0.12):.1f}')
    start = f'M{cx + r * math.cos(math.radians(-7) - 0.12):.1f},{cy + r * math.sin(math.radians(-7) - 0.12):.1f}'
    d = start + " " + " ".join(teeth) + " Z"
    return (f'<path d="{d}" fill="none" stroke="{ACCENT}" stroke-opacity="0.13" stroke-width="3"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.45:.1f}" fill="none" stroke="{ACCENT}" '
            f'stroke-opacity="0.13" stroke-width="3"/>\n')


def watermark_reticle(cx, cy, r):
    e = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{ACCENT}" stroke-opacity="0.14" stroke-width="2"/>\n'
    e += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="none" stroke="{ACCENT}" stroke-opacity="0.1" stroke-width="1.5"/>\n'
    e += (f'<path d="M{cx - r - 10},{cy} H{cx - 8} M{cx + 8},{cy} H{cx + r + 10} '
          f'M{cx},{cy - r - 10} V{cy - 8} M{cx},{cy + 8} V{cy + r + 10}" '
          f'stroke="{ACCENT}" stroke-opacity="0.16" stroke-width="2"/>\n')
    return e


def watermark_layers(cx, cy):
    e = ""
    for i, o in enumerate((0.08, 0.12, 0.16)):
        y = cy + 16 - i * 16
        e += (f'<path d="M{cx - 44},{y} L{cx},{y - 20} L{cx + 44},{y} L{cx},{y + 20} Z" '
              f'fill="{ACCENT}" fill-opacity="{o * 0.5:.2f}" stroke="{ACCENT}" stroke-opacity="{o + 0.04:.2f}" stroke-width="1.5"/>\n')
    return e


def dialogs():
    dialog("SablecoilStartup", 380, 190, emblem_unplugged(24, 52))
    dialog("SablecoilConfig", 400, 260, watermark_gear(352, 92, 36))
    dialog("SablecoilSettings", 380, 216, watermark_reticle(340, 52, 26))
    dialog("SablecoilSwitch", 380, 216, watermark_layers(326, 40))
    dialog("SablecoilConfirm", 360, 180, emblem_question(22, 50))
    dialog("SablecoilClickWarning", 360, 180, emblem_warning(20, 48))


# ---- slider artwork ---------------------------------------------------------------

def ticks(x0, x1, y, n, tall_every=None):
    t = ""
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        tall = tall_every is not None and i % tall_every == 0
        t += (f'<path d="M{x:.1f},{y} V{y + (4 if tall else 2.5)}" stroke="{DIM}" '
              f'stroke-opacity="{0.9 if tall else 0.55}" stroke-width="1"/>\n')
    return t


def slider_bars():
    # Sensitivity: a straight wedge that grows with the value.
    w, h = 124, 26
    b = f'<path d="M8,14 L116,7 L116,14 Z" fill="url(#accentH)" fill-opacity="0.9"/>\n'
    b += f'<rect x="7.5" y="13.5" width="109" height="4" rx="2" fill="#0b0c0e" stroke="#000000"/>\n'
    b += f'<path d="M9,18.5 H115" stroke="#ffffff" stroke-opacity="0.08"/>\n'
    b += ticks(8, 116, 20.5, 9, 3)
    svg("SliderBarSensitivity", w, h, b)
    # Acceleration: a curve that rises faster and faster.
    pts = " ".join(f"L{8 + 108 * t:.1f},{14 - 8 * t ** 2.2:.2f}" for t in [i / 20 for i in range(21)])
    b = f'<path d="M8,14 {pts} L116,14 Z" fill="url(#accentH)" fill-opacity="0.9"/>\n'
    b += f'<rect x="7.5" y="13.5" width="109" height="4" rx="2" fill="#0b0c0e" stroke="#000000"/>\n'
    b += f'<path d="M9,18.5 H115" stroke="#ffffff" stroke-opacity="0.08"/>\n'
    b += ticks(8, 116, 20.5, 6, 2)
    svg("SliderBarMasterAccel", w, h, b)
    # X: a thin track with an arrow along it.
    w, h = 112, 20
    b = f'<rect x="5.5" y="10.5" width="101" height="3" rx="1.5" fill="#0b0c0e" stroke="#000000"/>\n'
    b += f'<rect x="6" y="11" width="100" height="2" rx="1" fill="url(#accentH)" fill-opacity="0.6"/>\n'
    b += ticks(6, 106, 15.5, 9, 9)
    svg("SliderBarMasterSensX", w, h, b)
    # Y: the same, upright.
    w, h = 24, 112
    b = f'<rect x="6.5" y="5.5" width="3" height="101" rx="1.5" fill="#0b0c0e" stroke="#000000"/>\n'
    b += f'<rect x="7" y="6" width="2" height="100" rx="1" fill="{ACCENT}" fill-opacity="0.45"/>\n'
    for i in range(10):
        y = 6 + 100 * i / 9
        tall = i in (0, 9)
        b += (f'<path d="M11.5,{y:.1f} H{16 if tall else 14}" stroke="{DIM}" '
              f'stroke-opacity="{0.9 if tall else 0.55}"/>\n')
    svg("SliderBarMasterSensY", w, h, b)


def knobs():
    # The main knob: a machined cap with an accent index, pointing down.
    w, h = 16, 26
    defs = """<linearGradient id="cap" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#5d646e"/><stop offset="0.35" stop-color="#c3c9d1"/>
  <stop offset="0.6" stop-color="#9aa1ab"/><stop offset="1" stop-color="#4a5058"/></linearGradient>
"""
    b = (f'<path d="M3,1.5 H13 C14.2,1.5 14.5,2.3 14.5,3.5 V17 L8,24.5 L1.5,17 V3.5 C1.5,2.3 1.8,1.5 3,1.5 Z" '
         f'fill="url(#cap)" stroke="{EDGE}"/>\n')
    b += f'<rect x="7" y="4" width="2" height="12" rx="1" fill="{ACCENT}"/>\n'
    b += f'<path d="M3,2.5 H13" stroke="#ffffff" stroke-opacity="0.5"/>\n'
    svg("Knob", w, h, b, defs)
    # The small knob: the same, smaller, pointing down.
    w, h = 12, 18
    b = (f'<path d="M2.5,1.5 H9.5 C10.3,1.5 10.5,2 10.5,3 V11 L6,16.5 L1.5,11 V3 C1.5,2 1.7,1.5 2.5,1.5 Z" '
         f'fill="url(#cap)" stroke="{EDGE}"/>\n')
    b += f'<rect x="5.2" y="3.5" width="1.6" height="7" rx="0.8" fill="{ACCENT}"/>\n'
    svg("smallKnob", w, h, b, defs)
    # The small knob pointing left (for the upright Y slider).
    defs_v = defs.replace('x1="0" y1="0" x2="1" y2="0"', 'x1="0" y1="0" x2="0" y2="1"')
    w, h = 18, 12
    b = (f'<path d="M16.5,2.5 V9.5 C16.5,10.3 16,10.5 15,10.5 H7 L1.5,6 L7,1.5 H15 C16,1.5 16.5,1.7 16.5,2.5 Z" '
         f'fill="url(#cap)" stroke="{EDGE}"/>\n')
    b += f'<rect x="7.5" y="5.2" width="7" height="1.6" rx="0.8" fill="{ACCENT}"/>\n'
    svg("smallKnobPointsLeft", w, h, b, defs_v)


def level_bars():
    w, h = 120, 14
    n = 15
    seg = w / n
    full = ""
    empty = ""
    for i in range(n):
        x = i * seg + 1
        full += (f'<rect x="{x:.2f}" y="1.5" width="{seg - 2:.2f}" height="11" rx="1.5" '
                 f'fill="url(#accentV)" fill-opacity="{0.55 + 0.45 * i / (n - 1):.2f}"/>\n')
        full += f'<rect x="{x + 0.8:.2f}" y="2.2" width="{seg - 3.6:.2f}" height="2" rx="1" fill="#ffffff" fill-opacity="0.35"/>\n'
        empty += (f'<rect x="{x:.2f}" y="1.5" width="{seg - 2:.2f}" height="11" rx="1.5" '
                  f'fill="#15171a" stroke="#050607" stroke-width="0.8"/>\n')
        empty += f'<rect x="{x + 0.8:.2f}" y="10.6" width="{seg - 3.6:.2f}" height="1" fill="#ffffff" fill-opacity="0.06"/>\n'
    svg("HorizontalFull", w, h, full)
    svg("HorizontalEmpty", w, h, empty)


# ---- the mouse ---------------------------------------------------------------------

def mouse(name, mirrored):
    w, h = 140, 264
    defs = f"""<radialGradient id="shell" cx="52" cy="70" r="190" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#4a5059"/><stop offset="0.45" stop-color="#2a2e34"/>
  <stop offset="1" stop-color="#111316"/></radialGradient>
<linearGradient id="wheel" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#1a1c20"/><stop offset="0.5" stop-color="#4a5059"/>
  <stop offset="1" stop-color="#1a1c20"/></linearGradient>
<radialGradient id="glow" cx="70" cy="204" r="34" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.55"/>
  <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>
<radialGradient id="wheelGlow" cx="70" cy="52" r="22" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.6"/>
  <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>
"""
    outline = ("M70,14 C102,14 121,30 124,64 C127,100 126,140 122,172 C118,208 110,240 90,252 "
               "C79,258 61,258 50,252 C34,243 27,224 24,204 C22,190 12,182 12,164 "
               "C12,146 20,134 21,116 C22,88 20,64 26,44 C32,24 48,14 70,14 Z")
    b = '<g transform="translate(140,0) scale(-1,1)">\n' if mirrored else "<g>\n"
    # cable
    b += f'<path d="M70,14 C70,8 74,4 80,2" fill="none" stroke="#0b0c0e" stroke-width="4" stroke-linecap="round"/>\n'
    b += f'<path d="M70,14 C70,8 74,4 80,2" fill="none" stroke="#3a3f47" stroke-width="1.4" stroke-linecap="round"/>\n'
    # shadow and shell
    b += f'<path d="{outline}" transform="translate(3,5)" fill="#000000" fill-opacity="0.45"/>\n'
    b += f'<path d="{outline}" fill="url(#shell)" stroke="{EDGE}" stroke-width="1.5"/>\n'
    # the two main buttons and their split
    b += f'<path d="M70,16 V106" stroke="{EDGE}" stroke-width="1.6"/>\n'
    b += f'<path d="M71.2,18 V104" stroke="#ffffff" stroke-opacity="0.07"/>\n'
    b += f'<path d="M22,112 C44,121 96,121 123.5,106" fill="none" stroke="{EDGE}" stroke-width="1.6"/>\n'
    b += f'<path d="M22.5,113.5 C44,122.5 96,122.5 123.5,107.5" fill="none" stroke="#ffffff" stroke-opacity="0.06"/>\n'
    # side accents
    b += f'<path d="M121,70 C123,100 123,130 119,160" fill="none" stroke="{ACCENT}" stroke-width="2.2" stroke-opacity="0.85" stroke-linecap="round"/>\n'
    b += f'<path d="M26,60 C23,80 23,96 24,106" fill="none" stroke="{ACCENT}" stroke-width="1.6" stroke-opacity="0.5" stroke-linecap="round"/>\n'
    # wheel with its light
    b += f'<circle cx="70" cy="52" r="22" fill="url(#wheelGlow)"/>\n'
    b += f'<rect x="62.5" y="32.5" width="15" height="40" rx="7.5" fill="#0b0c0e"/>\n'
    b += f'<rect x="64.5" y="35" width="11" height="35" rx="5.5" fill="url(#wheel)"/>\n'
    for y in range(38, 68, 4):
        b += f'<path d="M65.5,{y} H74.5" stroke="#0b0c0e" stroke-width="1.2"/>\n'
    b += f'<rect x="68.8" y="36" width="2.4" height="33" rx="1.2" fill="{ACCENT}" fill-opacity="0.7"/>\n'
    # resolution button behind the wheel
    b += f'<rect x="65" y="80" width="10" height="14" rx="3" fill="#16181b" stroke="{EDGE}"/>\n'
    b += f'<rect x="68.5" y="83" width="3" height="8" rx="1.5" fill="{DIM}"/>\n'
    # thumb buttons 4 and 5
    b += f'<path d="M15,128 C13,136 13,144 14,150 L21,150 C20,143 20,136 22,128 Z" fill="#3a3f47" stroke="{EDGE}"/>\n'
    b += f'<path d="M14,156 C13,163 14,170 16,176 L23,175 C21,169 20,163 21,156 Z" fill="#3a3f47" stroke="{EDGE}"/>\n'
    # palm logo with its glow
    b += f'<circle cx="70" cy="204" r="34" fill="url(#glow)"/>\n'
    b += f'<path d="M60,214 L70,188 L76,188 L66,214 Z" fill="url(#accentV)"/>\n'
    b += f'<path d="M69,214 L75,200 L80,200 L74,214 Z" fill="{ACCENT}" fill-opacity="0.6"/>\n'
    # highlight
    b += f'<path d="M34,40 C42,26 56,19 70,18" fill="none" stroke="#ffffff" stroke-opacity="0.16" stroke-width="2" stroke-linecap="round"/>\n'
    b += "</g>\n"
    svg(name, w, h, b, defs)


# ---- icons ---------------------------------------------------------------------------

def hand(name, mirrored):
    w = h = 28
    b = '<g transform="translate(28,0) scale(-1,1)">\n' if mirrored else "<g>\n"
    # a right hand seen from the back: thumb to the left
    for x, top in ((9.2, 4.5), (12.6, 2.8), (16.0, 3.6), (19.4, 6.2)):
        b += f'<rect x="{x}" y="{top}" width="3.1" height="{16 - top}" rx="1.55" fill="{INK}"/>\n'
    b += f'<path d="M9.2,13 H22.5 V19 C22.5,23 19.5,25.5 15.5,25.5 C11.5,25.5 9.2,23 9.2,19 Z" fill="{INK}"/>\n'
    b += (f'<path d="M10,18.5 L5.2,13.6 C4.3,12.7 4.6,11.3 5.7,10.9 C6.5,10.6 7.3,10.9 7.8,11.6 L11,16 Z" '
          f'fill="{INK}"/>\n')
    b += f'<path d="M11.8,22.5 C13.5,23.6 17,23.6 19.5,22" fill="none" stroke="{ACCENT}" stroke-width="1.3" stroke-linecap="round"/>\n'
    b += "</g>\n"
    svg(name, w, h, b)


def rays(cx, cy, r0, r1, n, start=0):
    r = ""
    for i in range(n):
        a = math.radians(start + i * 360 / n)
        r += (f'<path d="M{cx + r0 * math.cos(a):.1f},{cy + r0 * math.sin(a):.1f} '
              f'L{cx + r1 * math.cos(a):.1f},{cy + r1 * math.sin(a):.1f}" stroke="{ACCENT}" '
              f'stroke-width="1.6" stroke-linecap="round"/>\n')
    return r


def light_icons():
    b = f'<rect x="10.5" y="7" width="7" height="14" rx="3.5" fill="none" stroke="{INK}" stroke-width="1.6"/>\n'
    b += f'<path d="M14,9.5 V18.5" stroke="{ACCENT}" stroke-width="1.8" stroke-linecap="round"/>\n'
    b += rays(14, 14, 9.5, 12.5, 8, 22.5)
    svg("LightWheel", 28, 28, b)
    b = f'<path d="M8.5,21 L14,7 L17.5,7 L12,21 Z" fill="{INK}"/>\n'
    b += f'<path d="M14,21 L17,14 L19.8,14 L16.8,21 Z" fill="{ACCENT}"/>\n'
    b += rays(14, 14, 10.5, 13, 8, 0)
    svg("LightLogo", 28, 28, b)


# The application's icon for the desktop (installed as the hicolor scalable
# app icon, not part of the program's resources): the light logo on a
# graphite tile, so that it reads on light and dark panels alike.
ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")


def app_icon():
    b = ('<rect x="4" y="4" width="120" height="120" rx="26" fill="url(#graphite)" '
         f'stroke="{ACCENT_DEEP}" stroke-width="3"/>\n')
    b += '<g transform="translate(22,22) scale(3)">\n'
    b += f'<path d="M8.5,21 L14,7 L17.5,7 L12,21 Z" fill="{INK}"/>\n'
    b += f'<path d="M14,21 L17,14 L19.8,14 L16.8,21 Z" fill="{ACCENT}"/>\n'
    b += rays(14, 14, 10.5, 13, 8, 0)
    b += '</g>\n'
    os.makedirs(ICONS, exist_ok=True)
    svg("com.orvix.Sablecoil", 128, 128, b, out=ICONS)


def arrows():
    svg("ArrowLeft", 10, 10, f'<path d="M6.5,1.5 L3,5 L6.5,8.5" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    svg("ArrowRight", 10, 10, f'<path d="M3.5,1.5 L7,5 L3.5,8.5" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    svg("ArrowDown", 10, 10, f'<path d="M1.5,3.5 L5,7 L8.5,3.5" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>\n')
    svg("CheckMark", 12, 12, '<path d="M2.5,6.5 L5,9 L9.5,3" fill="none" stroke="#170b04" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>\n')


def scroller():
    """The styled scroller, 15 wide: the slot (a recessed groove, opaque so
    that the knob's cap can be drawn over it), the knob (accent, with grip
    lines) and the two arrow buttons. The scroller draws every picture upside
    down, so ScrollerArrowUp, drawn into the scroll-down button, points down
    on screen."""
    w = 15
    b = f'<rect x="0" y="0" width="{w}" height="60" fill="#121417"/>\n'
    b += f'<rect x="3" y="0" width="9" height="60" rx="4" fill="url(#well)" stroke="{EDGE}"/>\n'
    b += '<path d="M0.5,0 V60 M14.5,0 V60" stroke="#ffffff" stroke-opacity="0.06"/>\n'
    svg("ScrollerSlot", w, 60, b)
    b = f'<rect x="0" y="0" width="{w}" height="40" fill="{ACCENT_DEEP}"/>\n'
    b += f'<rect x="1.5" y="0.5" width="12" height="39" rx="5" fill="url(#accentV)" stroke="{EDGE}"/>\n'
    b += ''.join(f'<path d="M5,{y} H10" stroke="#170b04" stroke-opacity="0.6"/>\n' for y in (17.5, 20, 22.5))
    svg("ScrollerKnob", w, 40, b)
    for name, path in (("ScrollerArrowUp", "M4,9.5 L7.5,5.5 L11,9.5"),
                       ("ScrollerArrowDown", "M4,5.5 L7.5,9.5 L11,5.5")):
        b = f'<rect x="0" y="0" width="{w}" height="{w}" fill="url(#graphite)"/>\n'
        b += f'<rect x="0.5" y="0.5" width="14" height="14" fill="none" stroke="{EDGE}"/>\n'
        b += (f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="1.6" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n')
        svg(name, w, w, b)


def main():
    os.makedirs(OUT, exist_ok=True)
    background()
    control_pane("SablecoilControlPane", False)
    control_pane("SablecoilControlPane1", True)
    adv_settings_pane()
    adv_func_pane()
    dialogs()
    slider_bars()
    knobs()
    level_bars()
    mouse("RightMouse", False)
    mouse("LeftMouse", True)
    hand("HandRight", False)
    hand("HandLeft", True)
    light_icons()
    app_icon()
    arrows()
    scroller()


if __name__ == "__main__":
    main()
