#!/usr/bin/env python3
"""Splits the built assets for the browser: what the first frame needs, and packs fetched later.

    pack.py ASSETS STAGE PACKS [--wav2ogg TOOL]

STAGE receives the files that load before the game starts (packed by emscripten's
file_packager into quillmere.data): configuration, interface art, sounds, the Latin fonts and
every level's .level file (the game reads their headers at start to know its levels). PACKS
receives one pack per level (its pictures, fetched when that level's scene is built) and one for
the CJK font (fetched when a language needs it), each NAME.data with its files end to end, and
index.json, which names every pack's files and where they lie in it. With --wav2ogg, the music
tracks become Ogg Vorbis (a tenth of their WAV size) and sounds.xml names the new files; the
short effects stay WAV, which plays without decoding.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

SKIPPED = re.compile(r"(^|/)(CMakeFiles(/|$)|Makefile$|cmake_install\.cmake$)")
CJK_FONTS = re.compile(r"^fonts/wqy-")


def pack_of(rel):
    """The pack a file of the assets goes in, or None for the first download."""
    parts = rel.split("/")
    if len(parts) == 3 and parts[0] == "levels" and not parts[2].endswith(".level"):
        return parts[1]
    if CJK_FONTS.match(rel):
        return "fonts-cjk"
    return None


def music_to_ogg(stage, wav2ogg):
    table = os.path.join(stage, "sound", "sounds.xml")
    with open(table, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"<BackgroundAudioClips>(.*?)</BackgroundAudioClips>", text, re.S)
    if not block:
        return
    names = re.findall(r"<string>([^<]+\.wav)</string>", block.group(1))
    for name in names:
        wav = os.path.join(stage, "sound", name)
        ogg = wav[: -len(".wav")] + ".ogg"
        subprocess.run([wav2ogg, wav, ogg], check=True)
        os.remove(wav)
    new_block = re.sub(r"<string>([^<]+)\.wav</string>", r"<string>\1.ogg</string>", block.group(0))
    with open(table, "w", encoding="utf-8") as f:
        f.write(text.replace(block.group(0), new_block))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("assets")
    ap.add_argument("stage")
    ap.add_argument("packs")
    ap.add_argument("--wav2ogg")
    args = ap.parse_args()

    for out in (args.stage, args.packs):
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
    packs = {}
    for dirpath, dirnames, filenames in os.walk(args.assets):
        dirnames.sort()
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, args.assets).replace(os.sep, "/")
            if SKIPPED.search(rel):
                continue
            pack = pack_of(rel)
            if pack is None:
                dest = os.path.join(args.stage, rel)
                os.makedirs(os.path.dirname(dest), exist_ok=True)
                shutil.copyfile(path, dest)
            else:
                packs.setdefault(pack, []).append((rel, path))
    if args.wav2ogg:
        music_to_ogg(args.stage, args.wav2ogg)

    index = {}
    for pack, files in sorted(packs.items()):
        entries = []
        at = 0
        with open(os.path.join(args.packs, pack + ".data"), "wb") as out:
            for rel, path in files:
                with open(path, "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append(["/assets/" + rel, at, at + len(data)])
                at += len(data)
        index[pack] = {"data": "packs/" + pack + ".data", "bytes": at, "files": entries}
    with open(os.path.join(args.packs, "index.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"), sort_keys=True)
    print(f"pack: {len(index)} packs in {args.packs}", file=sys.stderr)


if __name__ == "__main__":
    main()
