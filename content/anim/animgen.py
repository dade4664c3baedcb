#!/usr/bin/env python3
"""Writes the animation controllers (content/anim/*.json) and the particle recipes
(content/particles/*.json). Edit this file, not its output: `python3 content/anim/animgen.py`.
`--check` exits 1 when the committed files differ from what it would write.

Every track addresses a child that rests at local (0, 0), scale 1, rotation 0 under an object the
scene builder places, so a clip never fights the game moving the object itself (the character walking
to the launch point, the boss descending on its tweener). The trees each controller expects are in
README.md.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# Monster value -> sprite family, entrance trigger, cheer trigger (the game's trigger tables).
MONSTERS = [
    ("normalBlue", "New_Blue", "ComboNewBlue"),
    ("normalEgg", "New_Egg", "ComboNewEgg"),
    ("normalLemon", "New_Lemon", "ComboNewLemon"),
    ("normalOrange", "New_Orange", "ComboNewOrange"),
    ("normalPink", "New_Pink", "ComboNewPink"),
    ("normalChoco", "New_Choco", "ComboNewChoco"),
    ("hipBlue", "Blue", "ComboBlue"),
    ("hipEgg", "Egg", "ComboEgg"),
    ("hipLemon", "LeMon", "ComboLeMon"),
    ("hipOrange", "Orange", "ComboOrange"),
    ("hipPink", "Pink", "ComboPink"),
    ("hipChoco", "Choco", "ComboChoco"),
    ("gangBlue", "Blue_Gang", "Bluemon_Gang"),
    ("gangEgg", "Egg_Gang", "EggMon_Gang"),
    # The lemon gang's entrance and cheer share one trigger: the source state tells them apart.
    ("gangLemon", "LeMon_Gang", "LeMon_Gang"),
    ("gangOrange", "Orange_Gang", "OrangeMon_Gang"),
    ("gangPink", "Pink_Gang", "PinkMon_Gang"),
    ("gangChoco", "Choco_Gang", "ChocoMon_Gang"),
]


def r(x):
    return round(x, 3)


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[r(t), v if isinstance(v, str) else r(v)] for t, v in keys]}


def trig(name):
    return {"name": name, "type": "trigger"}


def blend_transitions(src, trigger, param, targets):
    """One transition per variant: [trigger, param < i + 0.5] for all but the last, which takes the
    trigger alone, so any blend value plays something and no trigger is left pending for ever."""
    out = []
    for i, to in enumerate(targets):
        conds = [{"param": trigger}]
        if i < len(targets) - 1:
            conds.append({"param": param, "mode": "less", "value": i + 0.5})
        out.append({"from": src, "to": to, "conditions": conds, "hasExitTime": False})
    return out


def exit_to(src, dst):
    return {"from": src, "to": dst, "hasExitTime": True, "exitTime": 1}


# ---------------------------------------------------------------------------------------------------
# The in-play character.


def entrance_clip(name, variant, skill_events):
    idle, throw = "Monster_%s_Idle" % name, "Monster_%s_Throw" % name
    # Variant 0 pops up in place, 1 drops in from above, 2 hops in from the left.
    if variant == 0:
        body = [
            track("Body", "alpha", [(0, 0), (0.15, 1)]),
            track("Body", "scaleX", [(0, 0.2), (0.25, 1.15), (0.4, 0.95), (0.5, 1)]),
            track("Body", "scaleY", [(0, 0.2), (0.25, 1.2), (0.4, 0.92), (0.5, 1)]),
            track("Body", "posY", [(0, 0)]),
            track("Body", "posX", [(0, 0)]),
        ]
    elif variant == 1:
        body = [
            track("Body", "alpha", [(0, 1)]),
            track("Body", "posY", [(0, 420), (0.3, 0), (0.4, 26), (0.5, 0)]),
            track("Body", "posX", [(0, 0)]),
            track("Body", "scaleX", [(0, 0.9), (0.3, 1.2), (0.4, 0.95), (0.5, 1)]),
            track("Body", "scaleY", [(0, 1.1), (0.3, 0.8), (0.4, 1.06), (0.5, 1)]),
        ]
    else:
        body = [
            track("Body", "alpha", [(0, 1)]),
            track("Body", "posX", [(0, -260), (0.17, -170), (0.34, -85), (0.5, 0)]),
            track("Body", "posY", [(0, 0), (0.08, 40), (0.17, 0), (0.25, 40), (0.34, 0), (0.42, 40), (0.5, 0)]),
            track("Body", "scaleX", [(0, 1)]),
            track("Body", "scaleY", [(0, 1), (0.5, 0.9), (0.58, 1)]),
        ]
    # Then every variant makes the ball over its head and throws it down to the launch point.
    length = 1.3 if not skill_events else 1.6
    tracks = body + [
        track("Body", "rotation", [(0, 0), (0.7, -8), (0.9, 10), (1.1, 0)]),
        track("Body", "sprite", [(0, idle), (0.8, throw), (1.1, idle)]),
        track("Body/Ball", "active", [(0, 0), (0.55, 1), (0.9, 0)]),
        track("Body/Ball", "posY", [(0.55, 60), (0.8, 96), (0.9, 20)]),
        track("Body/Ball", "scaleX", [(0.55, 0.2), (0.75, 1.1), (0.85, 1)]),
        track("Body/Ball", "scaleY", [(0.55, 0.2), (0.75, 1.1), (0.85, 1)]),
        track("Stars", "active", [(0, 0)]),
    ]
    events = [{"time": 0.9, "function": "CallTrueBall"}] + skill_events
    return {"length": length, "loop": False, "tracks": tracks, "events": events}


def cheer_clip(name, variant):
    idle, cheer = "Monster_%s_Idle" % name, "Monster_%s_Cheer" % name
    # Bigger combos cheer harder: one hop, two hops, a high jump with a wiggle and stars.
    if variant == 0:
        length = 0.8
        tracks = [
            track("Body", "posY", [(0, 0), (0.2, 50), (0.4, 0)]),
            track("Body", "scaleY", [(0, 1), (0.05, 0.85), (0.2, 1.1), (0.4, 0.9), (0.5, 1)]),
            track("Body", "rotation", [(0, 0)]),
        ]
    elif variant == 1:
        length = 1.1
        tracks = [
            track("Body", "posY", [(0, 0), (0.2, 60), (0.4, 0), (0.6, 80), (0.8, 0)]),
            track("Body", "scaleY", [(0, 1), (0.05, 0.85), (0.2, 1.1), (0.4, 0.88), (0.6, 1.12), (0.8, 0.9),
                                     (0.9, 1)]),
            track("Body", "rotation", [(0, 0), (0.2, -10), (0.4, 0), (0.6, 10), (0.8, 0)]),
        ]
    else:
        length = 1.4
        tracks = [
            track("Body", "posY", [(0, 0), (0.3, 110), (0.6, 0), (0.75, 24), (0.9, 0)]),
            track("Body", "scaleY", [(0, 1), (0.08, 0.8), (0.3, 1.15), (0.6, 0.85), (0.75, 1.05), (0.9, 1)]),
            track("Body", "rotation", [(0, 0), (0.15, -12), (0.3, 12), (0.45, -8), (0.6, 0)]),
        ]
    tracks += [
        track("Body", "sprite", [(0, cheer), (length - 0.15, idle)]),
        track("Body", "scaleX", [(0, 1)]),
        track("Body", "alpha", [(0, 1)]),
        track("Body/Ball", "active", [(0, 0)]),
        track("Stars", "active", [(0, 1 if variant == 2 else 0), (length, 0)]),
        track("Stars", "scaleX", [(0, 0.4), (0.4, 1.0), (length, 1.15)]),
        track("Stars", "scaleY", [(0, 0.4), (0.4, 1.0), (length, 1.15)]),
        track("Stars", "alpha", [(0, 1), (length * 0.6, 1), (length, 0)]),
    ]
    if variant == 2:
        tracks.append(track("Stars", "rotation", [(0, 0), (length, 90)]))
    return {"length": length, "loop": False, "tracks": tracks}


def monster_controller():
    params = [{"name": "CharBlend", "type": "float", "default": 0}]
    seen = set()
    for _, enter, cheer in MONSTERS:
        for t in (enter, cheer):
            if t not in seen:
                seen.add(t)
                params.append(trig(t))
    clips = {
        "wait": {"length": 1, "loop": True, "tracks": [
            track("Body", "alpha", [(0, 0)]), track("Body/Ball", "active", [(0, 0)]),
            track("Stars", "active", [(0, 0)])]},
        "idle": {"length": 2, "loop": True, "tracks": [
            track("Body", "scaleX", [(0, 1), (1, 1.03), (2, 1)]),
            track("Body", "scaleY", [(0, 1), (1, 0.96), (2, 1)]),
            track("Body", "posY", [(0, 0)]), track("Body", "rotation", [(0, 0)]),
            track("Body", "alpha", [(0, 1)])]},
    }
    states = [{"name": "Wait", "clip": "wait"}, {"name": "Idle", "clip": "idle"}]
    transitions = []
    for mid, (name, enter, cheer) in enumerate(MONSTERS):
        skill = []
        if name == "hipPink":
            skill = [{"time": 1.2, "function": "PinkState", "number": 1}]
        elif name == "gangPink":
            skill = [{"time": 1.35, "function": "GangPinkSecondBomb"}]
        entries, cheers = [], []
        for v in range(3):
            e = "Enter_%s_%d" % (name, v)
            clips[e.lower()] = entrance_clip(name, v, skill)
            states.append({"name": e, "clip": e.lower()})
            transitions.append(exit_to(e, "Idle"))
            entries.append(e)
            c = "Cheer_%s_%d" % (name, v)
            clips[c.lower()] = cheer_clip(name, v)
            states.append({"name": c, "clip": c.lower()})
            transitions.append(exit_to(c, "Idle"))
            cheers.append(c)
        transitions += blend_transitions("Wait", enter, "CharBlend", entries)
        transitions += blend_transitions("Idle", cheer, "CharBlend", cheers)
    return {"parameters": params, "defaultState": "Wait", "states": states, "transitions": transitions,
            "clips": clips}


# ---------------------------------------------------------------------------------------------------
# Combo banners: one controller for both (odd and even), "ComboBlend" picks the swing direction.


def combo_controller():
    params = [{"name": "ComboBlend", "type": "float", "default": 0}] + [trig("%dCombo" % n) for n in range(1, 10)]
    clips = {"hidden": {"length": 1, "loop": True, "tracks": [track("", "alpha", [(0, 0)])] +
                        [track("Count/%d" % n, "active", [(0, 0)]) for n in range(1, 10)]}}
    states = [{"name": "Hidden", "clip": "hidden"}]
    transitions = []
    for n in range(1, 10):
        grow = 1 + 0.06 * (n - 1)  # the banner grows with the combo
        targets = []
        for v in range(2):
            side = -1 if v == 0 else 1
            name = "Combo%d_%d" % (n, v)
            tracks = [
                track("", "alpha", [(0, 0), (0.08, 1), (0.75, 1), (1.0, 0)]),
                track("Ribbon", "scaleX", [(0, 0.3), (0.12, 1.2 * grow), (0.22, grow), (1.0, grow)]),
                track("Ribbon", "scaleY", [(0, 0.3), (0.12, 1.2 * grow), (0.22, grow), (1.0, grow)]),
                track("Ribbon", "rotation", [(0, 14 * side), (0.22, -4 * side), (0.35, 0)]),
                track("Ribbon", "posX", [(0, 120 * side), (0.22, 0)]),
                track("Ribbon", "posY", [(0, 0), (0.75, 0), (1.0, 40)]),
                track("Burst", "scaleX", [(0, 0.2), (0.3, 1.4 * grow), (1.0, 1.6 * grow)]),
                track("Burst", "scaleY", [(0, 0.2), (0.3, 1.4 * grow), (1.0, 1.6 * grow)]),
                track("Burst", "rotation", [(0, 0), (1.0, 40 * side)]),
                track("Burst", "alpha", [(0, 1), (0.5, 0.8), (1.0, 0)]),
            ] + [track("Count/%d" % k, "active", [(0, 1 if k == n else 0)]) for k in range(1, 10)]
            clips[name.lower()] = {"length": 1.0, "loop": False, "tracks": tracks}
            states.append({"name": name, "clip": name.lower()})
            transitions.append(exit_to(name, "Hidden"))
            targets.append(name)
        # From any state: a quick second combo restarts the banner.
        transitions += blend_transitions("Any", "%dCombo" % n, "ComboBlend", targets)
    return {"parameters": params, "defaultState": "Hidden", "states": states, "transitions": transitions,
            "clips": clips}


# ---------------------------------------------------------------------------------------------------
# Bosses.


def boss_controller():
    params = [trig("Move"), trig("Hit"), {"name": "Warning", "type": "bool", "default": False}]
    fig = "Figure"
    clips = {
        # Pops onto the board, smoke puff at the end (End_TS).
        "appear": {"length": 0.6, "tracks": [
            track(fig, "scaleX", [(0, 0.2), (0.3, 1.15), (0.45, 0.95), (0.6, 1)]),
            track(fig, "scaleY", [(0, 0.2), (0.3, 1.2), (0.45, 0.92), (0.6, 1)]),
            track(fig, "posY", [(0, 0)]), track(fig, "rotation", [(0, 0)])],
            "events": [{"time": 0.6, "function": "End_TS"}]},
        "idle": {"length": 2.4, "loop": True, "tracks": [
            track(fig, "scaleX", [(0, 1), (1.2, 1.03), (2.4, 1)]),
            track(fig, "scaleY", [(0, 1), (1.2, 0.97), (2.4, 1)]),
            track(fig, "posY", [(0, 0), (1.2, 3), (2.4, 0)]), track(fig, "rotation", [(0, 0)])]},
        # A heavy hop for the row step; the scale tweeners and the smoke land with it.
        "move": {"length": 0.7, "tracks": [
            track(fig, "posY", [(0, 0), (0.25, 34), (0.45, 0), (0.55, 6), (0.7, 0)]),
            track(fig, "scaleX", [(0, 1), (0.08, 1.12), (0.25, 0.92), (0.45, 1.14), (0.6, 1)]),
            track(fig, "scaleY", [(0, 1), (0.08, 0.86), (0.25, 1.1), (0.45, 0.84), (0.6, 1)]),
            track(fig, "rotation", [(0, 0)])],
            "events": [{"time": 0, "function": "MoveBossFX"}, {"time": 0.45, "function": "Playfx_BossSmoke"}]},
        "hit": {"length": 0.25, "tracks": [
            track(fig, "scaleX", [(0, 1), (0.06, 1.08), (0.25, 1)]),
            track(fig, "scaleY", [(0, 1), (0.06, 0.9), (0.25, 1)]),
            track(fig, "rotation", [(0, 0), (0.06, -3), (0.14, 3), (0.25, 0)])]},
        # At the bottom: a nervous shake until it leaves the warning position or falls.
        "warning": {"length": 0.6, "loop": True, "tracks": [
            track(fig, "rotation", [(0, 0), (0.1, -4), (0.2, 4), (0.3, -4), (0.4, 4), (0.5, 0), (0.6, 0)]),
            track(fig, "scaleX", [(0, 1), (0.3, 1.04), (0.6, 1)]),
            track(fig, "scaleY", [(0, 1), (0.3, 1.04), (0.6, 1)]),
            track(fig, "posY", [(0, 0)])]},
    }
    states = [{"name": n.capitalize(), "clip": n} for n in ("appear", "idle", "move", "hit", "warning")]
    transitions = [
        exit_to("Appear", "Idle"),
        {"from": "Any", "to": "Move", "conditions": [{"param": "Move"}]},
        {"from": "Idle", "to": "Hit", "conditions": [{"param": "Hit"}]},
        {"from": "Warning", "to": "Hit", "conditions": [{"param": "Hit"}]},
        {"from": "Idle", "to": "Warning", "conditions": [{"param": "Warning", "mode": "true"}]},
        {"from": "Warning", "to": "Idle", "conditions": [{"param": "Warning", "mode": "false"}]},
        exit_to("Move", "Idle"),
        exit_to("Hit", "Idle"),
    ]
    return {"parameters": params, "defaultState": "Appear", "states": states, "transitions": transitions,
            "clips": clips}


def warning_controller():
    return {"parameters": [], "defaultState": "Blink", "states": [{"name": "Blink", "clip": "blink"}],
            "clips": {"blink": {"length": 0.8, "loop": True, "tracks": [
                track("", "alpha", [(0, 1), (0.4, 0.35), (0.8, 1)]),
                track("Sign", "scaleX", [(0, 1), (0.4, 1.15), (0.8, 1)]),
                track("Sign", "scaleY", [(0, 1), (0.4, 1.15), (0.8, 1)])]}}}


# ---------------------------------------------------------------------------------------------------
# Title, opening and the small screen pieces.


def title_controller():
    return {
        "parameters": [], "defaultState": "Intro",
        "states": [{"name": "Intro", "clip": "intro"}, {"name": "Idle", "clip": "idle"}],
        "transitions": [exit_to("Intro", "Idle")],
        "clips": {
            "intro": {"length": 2.0, "tracks": [
                track("Logo", "posY", [(0, 700), (0.5, 0), (0.62, 30), (0.74, 0)]),
                track("Logo", "scaleX", [(0, 0.9), (0.5, 1.12), (0.62, 0.96), (0.74, 1)]),
                track("Logo", "scaleY", [(0, 1.1), (0.5, 0.86), (0.62, 1.05), (0.74, 1)]),
                track("Logo", "rotation", [(0, -6), (0.5, 3), (0.74, 0)]),
                track("Money", "alpha", [(0, 0), (0.8, 0), (1.1, 1)]),
                track("Money", "scaleX", [(0.8, 0.3), (1.05, 1.2), (1.2, 1)]),
                track("Money", "scaleY", [(0.8, 0.3), (1.05, 1.2), (1.2, 1)]),
                track("Shine", "alpha", [(0, 0), (1.1, 0), (1.4, 1), (2.0, 0)]),
                track("Shine", "rotation", [(1.1, 0), (2.0, 45)])],
                # The start-up goes on when the logo has landed and shone once.
                "events": [{"time": 2.0, "function": "NextStep"}]},
            "idle": {"length": 3.0, "loop": True, "tracks": [
                track("Logo", "posY", [(0, 0), (1.5, 10), (3.0, 0)]),
                track("Logo", "rotation", [(0, 0)]),
                track("Money", "rotation", [(0, -6), (1.5, 6), (3.0, -6)]),
                track("Shine", "alpha", [(0, 0)])]},
        }}


def opening_controller():
    return {
        "parameters": [trig("On")], "defaultState": "Off",
        "states": [{"name": "Off", "clip": "off"}, {"name": "Open", "clip": "open"},
                   {"name": "Done", "clip": "off"}],
        "transitions": [{"from": "Off", "to": "Open", "conditions": [{"param": "On"}]}, exit_to("Open", "Done")],
        "clips": {
            "off": {"length": 1, "loop": True, "tracks": [track("Ready", "alpha", [(0, 0)]),
                                                          track("Go", "alpha", [(0, 0)])]},
            "open": {"length": 1.6, "tracks": [
                track("Ready", "alpha", [(0, 0), (0.1, 1), (0.7, 1), (0.85, 0)]),
                track("Ready", "scaleX", [(0, 2.2), (0.25, 0.95), (0.35, 1)]),
                track("Ready", "scaleY", [(0, 2.2), (0.25, 0.95), (0.35, 1)]),
                track("Go", "alpha", [(0, 0), (0.85, 0), (0.95, 1), (1.45, 1), (1.6, 0)]),
                track("Go", "scaleX", [(0.85, 0.2), (1.05, 1.25), (1.2, 1), (1.6, 1.3)]),
                track("Go", "scaleY", [(0.85, 0.2), (1.05, 1.25), (1.2, 1), (1.6, 1.3)])],
                "events": [{"time": 1.6, "function": "SetEndAnim"}]},
        }}


def cannon_controller():
    return {
        "parameters": [trig("Shoot"), trig("Stop")], "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Shoot", "clip": "shoot"},
                   {"name": "Stop", "clip": "stop"}],
        "transitions": [{"from": "Any", "to": "Shoot", "conditions": [{"param": "Shoot"}]},
                        {"from": "Any", "to": "Stop", "conditions": [{"param": "Stop"}]},
                        exit_to("Shoot", "Idle")],
        "clips": {
            "idle": {"length": 1.6, "loop": True, "tracks": [
                track("Barrel", "posY", [(0, 0)]),
                track("Barrel", "scaleY", [(0, 1), (0.8, 1.02), (1.6, 1)]),
                track("Flash", "alpha", [(0, 0)])]},
            "shoot": {"length": 0.08, "tracks": [
                track("Barrel", "posY", [(0, -10), (0.08, 0)]),
                track("Barrel", "scaleY", [(0, 0.92), (0.08, 1)]),
                track("Flash", "alpha", [(0, 1), (0.08, 0)])]},
            "stop": {"length": 0.3, "tracks": [
                track("Barrel", "posY", [(0, 0)]),
                track("Barrel", "scaleY", [(0, 1.06), (0.3, 1)]),
                track("Flash", "alpha", [(0, 0)])]},
        }}


def rocket_controller():
    return {
        "parameters": [{"name": "On", "type": "bool", "default": False}], "defaultState": "Rest",
        "states": [{"name": "Rest", "clip": "rest"}, {"name": "Fly", "clip": "fly"}],
        "transitions": [{"from": "Rest", "to": "Fly", "conditions": [{"param": "On", "mode": "true"}]},
                        {"from": "Fly", "to": "Rest", "conditions": [{"param": "On", "mode": "false"}]}],
        "clips": {
            "rest": {"length": 1, "loop": True, "tracks": [track("Body", "posY", [(0, 0)]),
                                                           track("Flame", "alpha", [(0, 0)])]},
            "fly": {"length": 0.9, "loop": True, "tracks": [
                track("Body", "posY", [(0, 0), (0.45, 8), (0.9, 0)]),
                track("Flame", "alpha", [(0, 1)]),
                track("Flame", "scaleY", [(0, 1), (0.15, 1.3), (0.3, 0.9), (0.45, 1.25), (0.6, 0.95), (0.9, 1)])]},
        }}


def shooting_tuto_controller():
    pages = ["Next_00", "Next_01"]
    clips = {"page0": {"length": 1, "loop": True, "tracks": [
        track("Page0", "active", [(0, 1)]), track("Page1", "active", [(0, 0)]),
        track("Page2", "active", [(0, 0)]), track("Hand", "posY", [(0, 0), (0.5, -20), (1, 0)])]}}
    states = [{"name": "Page0", "clip": "page0"}]
    transitions = []
    for i, t in enumerate(pages):
        n = i + 1
        clips["page%d" % n] = {"length": 1, "loop": True, "tracks": [
            track("Page%d" % k, "active", [(0, 1 if k == n else 0)]) for k in range(3)] + [
            track("Hand", "posY", [(0, 0), (0.5, -20), (1, 0)])]}
        states.append({"name": "Page%d" % n, "clip": "page%d" % n})
        transitions.append({"from": "Page%d" % i, "to": "Page%d" % n, "conditions": [{"param": t}]})
    return {"parameters": [trig(t) for t in pages], "defaultState": "Page0", "states": states,
            "transitions": transitions, "clips": clips}


def panel_controller():
    """Lobby and in-game panels with an animator: "On" pops the panel in, "Off" folds it away."""
    return {
        "parameters": [trig("On"), trig("Off")], "defaultState": "Shown",
        "states": [{"name": "Shown", "clip": "shown"}, {"name": "In", "clip": "in"},
                   {"name": "Out", "clip": "out"}, {"name": "Hidden", "clip": "hidden"}],
        "transitions": [{"from": "Any", "to": "In", "conditions": [{"param": "On"}]},
                        {"from": "Any", "to": "Out", "conditions": [{"param": "Off"}]},
                        exit_to("In", "Shown"), exit_to("Out", "Hidden")],
        "clips": {
            "shown": {"length": 1, "loop": True, "tracks": [track("Body", "scaleX", [(0, 1)]),
                                                            track("Body", "scaleY", [(0, 1)]),
                                                            track("Body", "active", [(0, 1)])]},
            "in": {"length": 0.3, "tracks": [track("Body", "active", [(0, 1)]),
                                             track("Body", "scaleX", [(0, 0.6), (0.18, 1.06), (0.3, 1)]),
                                             track("Body", "scaleY", [(0, 0.6), (0.18, 1.06), (0.3, 1)]),
                                             track("Body", "alpha", [(0, 0), (0.12, 1)])]},
            "out": {"length": 0.2, "tracks": [track("Body", "scaleX", [(0, 1), (0.2, 0.7)]),
                                              track("Body", "scaleY", [(0, 1), (0.2, 0.7)]),
                                              track("Body", "alpha", [(0, 1), (0.2, 0)]),
                                              track("Body", "active", [(0, 1), (0.2, 0)])]},
            "hidden": {"length": 1, "loop": True, "tracks": [track("Body", "active", [(0, 0)])]},
        }}


def reward_controller(with_end, event):
    """The puzzle and stage-reward pictures: "Start" shows the picture; `event` fires when it has
    landed (the sound of a finished puzzle, or the end of the stage reward)."""
    params = [trig("Start")] + ([trig("End")] if with_end else [])
    states = [{"name": "Idle", "clip": "idle"}, {"name": "Show", "clip": "show"}, {"name": "Held", "clip": "held"}]
    transitions = [{"from": "Any", "to": "Show", "conditions": [{"param": "Start"}]}, exit_to("Show", "Held")]
    clips = {
        "idle": {"length": 1, "loop": True, "tracks": [track("Picture", "alpha", [(0, 0)]),
                                                       track("Glow", "alpha", [(0, 0)])]},
        "show": {"length": 1.2, "tracks": [
            track("Picture", "alpha", [(0, 0), (0.15, 1)]),
            track("Picture", "scaleX", [(0, 0.2), (0.35, 1.15), (0.5, 0.95), (0.6, 1)]),
            track("Picture", "scaleY", [(0, 0.2), (0.35, 1.15), (0.5, 0.95), (0.6, 1)]),
            track("Picture", "rotation", [(0, -20), (0.35, 4), (0.6, 0)]),
            track("Glow", "alpha", [(0, 0), (0.5, 1), (1.2, 0.8)]),
            track("Glow", "rotation", [(0, 0), (1.2, 60)])],
            "events": [{"time": 0.6 if with_end else 1.2, "function": event}]},
        "held": {"length": 4, "loop": True, "tracks": [
            track("Picture", "alpha", [(0, 1)]), track("Glow", "alpha", [(0, 0.8)]),
            track("Glow", "rotation", [(0, 60), (4, 420)])]},
    }
    if with_end:
        states.append({"name": "Gone", "clip": "idle"})
        transitions.append({"from": "Any", "to": "Gone", "conditions": [{"param": "End"}]})
    return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions,
            "clips": clips}


CONTROLLERS = {
    "Monster": monster_controller,
    "ComboBanner": combo_controller,
    "Boss": boss_controller,
    "BossWarning": warning_controller,
    "Title": title_controller,
    "Opening": opening_controller,
    "Cannon": cannon_controller,
    "Rocket": rocket_controller,
    "ShootingTuto": shooting_tuto_controller,
    "Panel": panel_controller,
    "PuzzleReward": lambda: reward_controller(True, "PuzzleSfx"),
    "StageReward": lambda: reward_controller(False, "RewardFinished"),
}

# ---------------------------------------------------------------------------------------------------
# Particle recipes.

# Ball skin -> the colours its bricks crumble in (main, accent).
SKIN_COLOURS = [
    ("FFF4DC", "F7D9A8"), ("F0707F", "FFC2CB"), ("5FCFA4", "4A3428"), ("FFE066", "FFF7C2"),
    ("5B7FD6", "A9C1F5"), ("FF9F43", "FFD2A1"), ("9B6BD6", "D7C2F5"), ("7A4A32", "F2C6A0"),
    ("FF8FB8", "8FD8FF"), ("F0707F", "5FCFA4"), ("8CCB5E", "4A3428"), ("D9A066", "6B4226"),
    ("F7A8C8", "BFE6D0"), ("FF6F91", "FFE066"), ("FF5A5A", "FFFFFF"), ("6BCBFF", "FF8FB8"),
    ("B8F0E0", "FF9FD0"), ("FFE066", "FFB0D0"), ("FFD24A", "FFF3B0"), ("FF7A7A", "7AC8FF"),
    ("4B3C8C", "C9B8FF"), ("F4FAFF", "BFDFFF"), ("D9304A", "5FCFA4"), ("FF9FD0", "FFD6EC"),
    ("FF5C8A", "FFC2D4"),
]
# Skins with a sprinkle or star look throw those instead of crumbs.
SKIN_SPRITE = {8: "FX_Sprinkle", 13: "FX_Sprinkle", 17: "FX_Star", 19: "FX_Star", 20: "FX_Star",
               21: "FX_Sparkle", 24: "FX_Heart"}


def burst(sprite, count, colour, end, speed, life, size, gravity=-900.0, spread=360, direction=90,
          radius=10, depth=20, comment=""):
    out = {}
    if comment:
        out["comment"] = comment
    out.update({"sprite": sprite, "maxParticles": max(16, count * 2), "playOnAwake": False, "loop": False,
                "duration": round(life[1] + 0.05, 3), "rate": 0, "bursts": [{"time": 0, "count": count}],
                "lifetime": list(life), "speed": list(speed), "direction": direction, "spread": spread,
                "spawnRadius": radius, "gravity": [0, gravity], "size": list(size), "startColor": colour,
                "endColor": end, "worldSpace": True, "depth": depth})
    return out


def particle_recipes():
    out = {}
    for i, (main, accent) in enumerate(SKIN_COLOURS):
        out["Break_%02d" % i] = burst(SKIN_SPRITE.get(i, "FX_Crumb"), 14, "#" + main, "#" + accent + "00",
                                      (140, 360), (0.35, 0.7), (22, 8),
                                      comment="brick break with ball skin %d" % i)
    out["ComboBurst"] = burst("FX_Star", 24, "#FFE066", "#FF8FB800", (220, 520), (0.5, 0.9), (30, 10),
                              gravity=-300, comment="a row cleared: stars thrown out of the row")
    out["ComboSparkle"] = burst("FX_Sparkle", 12, "#FFFFFF", "#FFE06600", (60, 160), (0.4, 0.8), (26, 4),
                                gravity=0, radius=40, comment="glints over the combo banner")
    # Lasers: sparks raced along the beam from the item outwards; the scene puts two emitters back to
    # back (the second rotated by 180 degrees) for the two halves of the row or column.
    out["Laser_Hor"] = burst("FX_Sparkle", 36, "#FFFFFF", "#8FD8FF00", (300, 1400), (0.3, 0.45), (26, 6),
                             gravity=0, spread=6, direction=0, radius=4, comment="horizontal laser")
    out["Laser_Ver"] = burst("FX_Sparkle", 36, "#FFFFFF", "#8FD8FF00", (300, 1400), (0.3, 0.45), (26, 6),
                             gravity=0, spread=6, direction=90, radius=4, comment="vertical laser")
    for kind, colour in (("Hor", "#FF9F43"), ("Ver", "#FF9F43"), ("Cross", "#FF6F91"),
                         ("XCross", "#FF6F91"), ("3x3", "#FF5A5A")):
        out["Bomb_" + kind] = burst("FX_Explosion", 10, colour, "#FFE06600", (80, 240), (0.3, 0.6),
                                    (90 if kind == "3x3" else 60, 20), gravity=0, radius=16,
                                    comment="bomb brick %s going off" % kind)
    out["Bomb_Smoke"] = burst("FX_Smoke", 8, "#E8DCD0", "#B8A89800", (30, 90), (0.6, 1.1), (50, 110),
                              gravity=60, radius=30, comment="smoke after a bomb")
    out["Dynamite"] = burst("FX_Explosion", 18, "#FF5A5A", "#FFE06600", (200, 520), (0.4, 0.8), (120, 30),
                            gravity=0, radius=20, comment="dynamite: the big blast")
    out["BossHit"] = burst("FX_Star", 10, "#FFFFFF", "#FFE06600", (120, 260), (0.3, 0.5), (24, 6),
                           gravity=-400, comment="a boss hit effect (ps_)")
    out["BossHitHeart"] = burst("FX_Heart", 6, "#FF8FB8", "#FFC2CB00", (80, 200), (0.4, 0.7), (26, 10),
                                gravity=-200, comment="the other boss hit effect (ps_)")
    out["BossSmoke"] = burst("FX_Smoke", 10, "#F4EDE6", "#D8CCC000", (40, 140), (0.5, 0.9), (40, 90),
                             gravity=40, spread=120, direction=90, radius=60,
                             comment="dust when a boss lands (fx_BossSmoke)")
    out["BossBoom"] = burst("FX_Explosion", 24, "#FFE066", "#FF6F9100", (200, 600), (0.5, 1.0), (140, 40),
                            gravity=0, radius=40, comment="a boss defeated (boomEffect)")
    out["ItemPickup"] = burst("FX_Sparkle", 10, "#FFFFFF", "#FFE06600", (80, 180), (0.3, 0.5), (20, 4),
                              gravity=0, comment="a field item taken")
    out["Title"] = {"comment": "slow sparkles over the title screen", "sprite": "FX_Sparkle",
                    "maxParticles": 64, "playOnAwake": True, "loop": True, "duration": 2, "rate": 10,
                    "lifetime": [1.2, 2.2], "speed": [10, 40], "direction": 90, "spread": 360,
                    "spawnRadius": 300, "gravity": [0, 10], "size": [28, 2], "startColor": "#FFFFFF",
                    "endColor": "#FFE06600", "worldSpace": False, "depth": 5}
    return out


def render_all():
    files = {}
    for name, make in CONTROLLERS.items():
        files[os.path.join(HERE, name + ".json")] = make()
    for name, recipe in particle_recipes().items():
        files[os.path.join(CONTENT, "particles", name + ".json")] = recipe
    # Written compact: these are generated, the generator is what people read.
    return {path: json.dumps(obj, separators=(",", ":")) + "\n" for path, obj in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    files = render_all()
    # A file the generator no longer writes would still be loaded by the game.
    for folder in (HERE, os.path.join(CONTENT, "particles")):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if name.endswith(".json") and path not in files:
                if check:
                    stale.append(os.path.relpath(path, CONTENT) + " (not generated)")
                else:
                    os.remove(path)
    for path, text in sorted(files.items()):
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(path, CONTENT))
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print("out of date (run content/anim/animgen.py):", " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
