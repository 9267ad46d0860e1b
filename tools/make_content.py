#!/usr/bin/env python3
"""Writes the game's content pack under assets/: formation masks (tiny PNGs), formations,
wave sequences, levels, level lists, worlds, spawner-group descriptions and boss portraits.

The pack is authored here as tables, so the whole difficulty curve reads on one screen.
Counts (estimatedCount, totalEnemyCount) are computed the way the game bakes them; run
`holdline_content --check` afterwards, it bakes everything again and compares.

    python3 tools/make_content.py [assets-dir]
"""
import json
import os
import random
import struct
import sys
import zlib

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
THRESHOLD = 0.5


# [SECTION] files
def write_json(path, value):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y counted from the bottom as the game reads it."""
    rows = b""
    for top_row in range(height):
        y = height - 1 - top_row
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    full = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


# [SECTION] formations
ON = (255, 255, 255, 255)
OFF = (0, 0, 0, 0)

# name: (width, height, filled(x, y)); the box equals the size, one cell per pixel.
MASKS = {
    "Line50x2": (50, 2, lambda x, y: True),
    "Line50x4": (50, 4, lambda x, y: True),
    "Block20x10": (20, 10, lambda x, y: True),
    "Block30x10": (30, 10, lambda x, y: True),
    "Block40x10": (40, 10, lambda x, y: True),
    "Block50x12": (50, 12, lambda x, y: True),
    "Block50x16": (50, 16, lambda x, y: True),
    "Block50x20": (50, 20, lambda x, y: True),
    # An arrow whose tip (bottom row) leads the charge.
    "Wedge40x16": (40, 16, lambda x, y: abs(x - 19.5) <= 2 + y * 1.2),
    "Checker40x10": (40, 10, lambda x, y: (x + y) % 2 == 0),
    "Columns48x12": (48, 12, lambda x, y: x % 6 < 3),
    "Sparse50x10": (50, 10, lambda x, y: x % 3 == 1 and y % 3 == 1),
    "Ring24": (24, 24, lambda x, y: 7.5 <= ((x - 11.5) ** 2 + (y - 11.5) ** 2) ** 0.5 <= 11.5),
    # One pixel every five: big bodies need room.
    "Guards50x10": (50, 10, lambda x, y: x % 5 == 2 and y % 5 == 2),
    "Guards25x5": (25, 5, lambda x, y: x % 5 == 2 and y == 2),
}


def mask_count(name):
    w, h, filled = MASKS[name]
    return sum(1 for y in range(h) for x in range(w) if filled(x, y))


def write_masks():
    for name, (w, h, filled) in MASKS.items():
        write_png("Formations/Masks/" + name, w, h, lambda x, y, f=filled: ON if f(x, y) else OFF)
    # Red and green shift members along x and z; a fixed seed keeps the file stable.
    rng = random.Random(4)
    noise = [[(rng.randrange(256), rng.randrange(256), 128, 255) for _ in range(16)] for _ in range(16)]
    write_png("Formations/Masks/Noise16", 16, 16, lambda x, y: noise[y][x])


FORMATIONS = {}  # name -> enemy count


def texture_wave(name, mask, noise=None, random_noise=False, amplitude=0.0):
    w, h, _ = MASKS[mask]
    count = mask_count(mask)
    asset = {
        "kind": "TextureWave",
        "inputTexture": "Formations/Masks/" + mask,
        "xTreshold": THRESHOLD,
        "spawnBoxSize": {"x": w, "y": 0, "z": h},
        "addNoise": noise is not None or random_noise,
        "randomNoise": random_noise,
        "inputNoiseTexture": "Formations/Masks/" + noise if noise else "",
        "noiseAmplitude": amplitude,
        "estimatedCount": count,
    }
    write_json("Formations/" + name, asset)
    FORMATIONS[name] = count


def random_wave(name, count, x, z):
    write_json("Formations/" + name, {"kind": "RandomWave", "count": count, "spawnBoxSize": {"x": x, "y": 0, "z": z}})
    FORMATIONS[name] = count


def write_formations():
    write_masks()
    for mask in MASKS:
        texture_wave(mask, mask)
    texture_wave("Block40x10Loose", "Block40x10", noise="Noise16", amplitude=0.8)
    texture_wave("Block50x16Scattered", "Block50x16", random_noise=True, amplitude=0.4)
    random_wave("Swarm40", 40, 40, 10)
    random_wave("Swarm80", 80, 50, 12)
    random_wave("Swarm150", 150, 50, 14)
    random_wave("Riders8", 8, 30, 6)
    random_wave("Riders15", 15, 40, 8)
    random_wave("Riders25", 25, 50, 10)
    random_wave("Siege2", 2, 30, 0)
    random_wave("Siege4", 4, 40, 4)
    random_wave("Boss1", 1, 0, 0)
    random_wave("Boss2", 2, 24, 0)
    # The allies' troops, stood around the ally origin.
    random_wave("Knights20", 20, 24, 4)
    random_wave("Archers12", 12, 24, 3)
    random_wave("Giant1", 1, 0, 0)


# [SECTION] waves
# Horde formations by size, for filling a group's budget of ordinary enemies.
HORDE = ["Line50x2", "Sparse50x10", "Checker40x10", "Line50x4", "Block20x10", "Columns48x12", "Ring24",
         "Block30x10", "Wedge40x16", "Block40x10", "Block40x10Loose", "Block50x12", "Block50x16",
         "Block50x16Scattered", "Block50x20"]
MEDIUM = ["Line50x2", "Sparse50x10", "Checker40x10", "Line50x4", "Block20x10", "Columns48x12"]

WORLDS = [
    {
        "key": "World01", "theme": "Meadow", "color": {"r": 0.85, "g": 0.22, "b": 0.18, "a": 1},
        "types": ["Basic", "Medium", "HalfBoss", "Boss", "Kamikaze", "Shieldman"],
        "enemies": [240, 380, 520, 700, 880, 1100, 1350, 1600],
        "win": [30, 35, 40, 45, 50, 55, 60, 75],
    },
    {
        "key": "World02", "theme": "Canyon", "color": {"r": 0.58, "g": 0.27, "b": 0.78, "a": 1},
        "types": ["Basic", "Medium", "HalfBoss", "Boss", "Kamikaze", "Flying", "Horseman", "Shieldman"],
        "enemies": [700, 950, 1200, 1500, 1800, 2150, 2500, 3000],
        "win": [35, 40, 45, 50, 55, 60, 65, 80],
    },
    {
        "key": "World03", "theme": "Glacier", "color": {"r": 0.2, "g": 0.42, "b": 0.72, "a": 1},
        "types": ["Basic", "Medium", "HalfBoss", "Boss", "Kamikaze", "Flying", "Horseman", "Shieldman", "Catapult"],
        "enemies": [1400, 1800, 2200, 2700, 3200, 3800, 4400, 5200],
        "win": [40, 45, 50, 55, 60, 70, 75, 90],
    },
]

FINALE = ["Wedge40x16", "Block50x16Scattered", "Block50x20"]
KEY_LEVELS = {2, 5, 7}     # level indices whose enemies may carry chest-room keys
CHEST_LEVELS = {3, 6}      # a flying chest crosses these
GROUP_SPACING = 8.0        # seconds between groups; the last group starts well before the win time


def closest(budget, choices):
    """The formation of choices whose count is nearest to budget."""
    return min(choices, key=lambda n: (abs(FORMATIONS[n] - budget), FORMATIONS[n]))


def specials_for(types, stage, level, g, n_groups):
    """The non-horde clips of group g: a few big bodies, swarms, lines of shields."""
    specials = {}
    if "Kamikaze" in types and stage >= 1 and g % 3 == 1:
        specials["Kamikaze"] = "Swarm40" if stage < 16 else "Swarm80"
    if "Shieldman" in types and stage >= 2 and g % 2 == 0 and g > 0:
        specials["Shieldman"] = "Sparse50x10" if stage < 12 else "Line50x2"
    if "Flying" in types and g % 2 == 1:
        specials["Flying"] = "Swarm40" if stage < 12 else ("Swarm80" if level < 7 else "Swarm150")
    if "Horseman" in types and g % 3 == 2:
        specials["Horseman"] = "Riders8" if stage < 12 else ("Riders15" if stage < 19 else "Riders25")
    if "HalfBoss" in types and stage >= 3 and g == n_groups // 2:
        specials["HalfBoss"] = "Guards25x5" if stage < 14 else "Guards50x10"
    if "Catapult" in types and g % 4 == 3:
        specials["Catapult"] = "Siege2" if stage < 20 else "Siege4"
    # Key levels need a carrier early on (HalfBoss, Kamikaze or Shieldman spawners).
    if level in KEY_LEVELS and g == 1 and not any(t in specials for t in ("HalfBoss", "Kamikaze", "Shieldman")):
        specials["Shieldman"] = "Sparse50x10"
    return specials


def sequence_for(world, w, level):
    """Groups every GROUP_SPACING seconds until 8 s before the win time; each a horde of
    Basic (and Medium from the second level on) plus the world's specials. A group whose
    horde budget exceeds one formation gets a second line 1.5 s behind it."""
    types = world["types"]
    win = world["win"][level]
    target = world["enemies"][level]
    stage = w * 8 + level  # 0..23 over the whole pack
    n_groups = int((win - 8) // GROUP_SPACING) + 1
    plan = [specials_for(types, stage, level, g, n_groups) for g in range(n_groups)]
    if level == 7:
        plan[-1]["Boss"] = "Boss1" if w < 2 else "Boss2"
    special_total = sum(FORMATIONS[f] for clips in plan for f in clips.values())
    horde_total = max(60 * n_groups, target - special_total)
    weights = [0.6 + 0.8 * g / max(1, n_groups - 1) for g in range(n_groups)]  # later groups hit harder
    groups = []
    for g, clips in enumerate(plan):
        budget = horde_total * weights[g] / sum(weights)
        with_medium = "Medium" in types and stage >= 1
        basic = closest(budget * (0.7 if with_medium else 1.0), HORDE)
        clips["Basic"] = basic
        left = budget - FORMATIONS[basic]
        if with_medium and left > 30:
            clips["Medium"] = closest(left, HORDE)
            left -= FORMATIONS[clips["Medium"]]
        if left > 150:
            groups.append((1.5, clips))
            groups.append((GROUP_SPACING - 1.5, {"Basic": closest(left, HORDE)}))
        else:
            groups.append((GROUP_SPACING, clips))
    if level == 7:
        groups[-1][1]["Basic"] = FINALE[w]  # the boss walks in behind the world's largest horde
    sequence = {"winTime": win, "announceDelay": 5, "groups": [
        {"waveDuration": duration, "clips": [{"type": t, "wave": "Formations/" + f} for t, f in clips.items()]}
        for duration, clips in groups]}
    count = sum(FORMATIONS[f] for _, clips in groups for f in clips.values())
    return sequence, count


# [SECTION] worlds
def write_portrait(path, color, seed):
    rng = random.Random(seed)
    r, g, b = (int(color[k] * 255) for k in ("r", "g", "b"))
    horns = rng.randrange(2, 5)

    def pixel(x, y):
        head = (x - 7.5) ** 2 + (y - 6.5) ** 2 <= 30
        horn = y >= 11 and (abs(x - 7.5 + horns) <= 1 or abs(x - 7.5 - horns) <= 1)
        eye = y == 7 and x in (5, 10)
        if eye:
            return (255, 240, 80, 255)
        if head or horn:
            return (r, g, b, 255)
        return (0, 0, 0, 0)

    write_png(path, 16, 16, pixel)


def write_worlds():
    world_items = []
    stage = 0
    for w, world in enumerate(WORLDS):
        key = world["key"]
        spawner_group = "SpawnerGroup_" + world["theme"]
        write_json("SpawnerGroups/" + spawner_group, {"spawners": world["types"], "spawnDuration": 1})
        level_items = []
        level_paths = []
        for level in range(8):
            number = "%03d" % (level + 1)
            seq_path = "Waves/%s/WS_%s" % (key, number)
            level_path = "Levels/%s/LD_%s" % (key, number)
            sequence, count = sequence_for(world, w, level)
            write_json(seq_path, sequence)
            money = round(100 * (1 + 0.05 * stage)) * (2 if level == 7 else 1)
            write_json(level_path, {
                "waveSequence": seq_path,
                "earnedMoney": money,
                "bonusChoice": level % 2 == 1,
                "keyOnBossCount": 1 if level in KEY_LEVELS else 0,
                "spawnFlyingChest": level in CHEST_LEVELS,
                "totalEnemyCount": count,
            })
            level_items.append({"index": level + 1, "assetPath": level_path})
            level_paths.append(level_path)
            stage += 1
        list_path = "Worlds/%s_Levels" % key
        write_json(list_path, {
            "AssetPath": "Levels/" + key, "FileNamePrefix": "LD_", "IndexFormat": "000",
            "AssetExtension": ".json", "reoderList": False, "_assetCount": 8, "UseTestAsset": False,
            "TestPath": "LEVELS/Tests/LD_Test", "items": level_items,
        })
        builder_path = "Worlds/%s_Builder" % key
        write_json(builder_path, {
            "levelDataList": level_paths, "progressionData": "", "bonusStartLevel": 1, "bonusEachLevel": 2,
            "baseMoneyEarned": 100, "moneyLevelMultiplier": 0.05,
        })
        portrait = "Portraits/Boss_" + world["theme"]
        write_portrait(portrait, world["color"], w)
        world_path = "Worlds/" + key
        write_json(world_path, {
            "worldLevelDesign": "LevelDesign_" + world["theme"],
            "levelList": list_path,
            "enemySpawnerGroup": spawner_group,
            "builder": builder_path,
            "bossRewardGenerator": "",
            "bossPortrait": portrait,
            "mainEnemyColor": world["color"],
        })
        world_items.append({"index": w + 1, "assetPath": world_path})
    write_json("Worlds/WorldList", {
        "AssetPath": "Worlds", "FileNamePrefix": "World", "IndexFormat": "00", "AssetExtension": ".json",
        "reoderList": False, "_assetCount": len(world_items), "UseTestAsset": False,
        "TestPath": "LEVELS/Tests/LD_Test", "items": world_items,
    })


# [SECTION] world map
# One spline per world, the worlds one after another up the map; the game lays each world's
# eight level nodes along its spline and a territory around each node.
def write_world_map():
    bends = [(-16, 0), (14, 20), (-12, 42), (16, 62), (-4, 84)]
    worlds = []
    for w in range(len(WORLDS)):
        flip = -1 if w % 2 else 1
        worlds.append({
            "cameraTarget": w + 1,
            "spline": [{"x": flip * x, "y": 0, "z": w * 100 + z} for x, z in bends],
        })
    write_json("WorldMap/WorldMap", {"nodesPerWorld": 8, "territoryWidth": 18, "worlds": worlds})


if __name__ == "__main__":
    write_formations()
    write_worlds()
    write_world_map()
