#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes a machine with exactly N installed font families, for fontconfig.

Writes DIR/fonts/ with N small TrueType fonts, each a subset of DejaVu Sans
renamed to a family of its own, and for the first TWICE of those families
(none unless given) a second file from another foundry, as desktops have
where one family comes from two packages or formats (URW's fonts come as
OpenType from "UKWN" and "URW " and as Type 1 from "urw"); DIR/fonts.conf
that lists only that folder (FONTCONFIG_FILE=DIR/fonts.conf makes it the
whole font set of a process); and DIR/screenfonts.txt with the font list the
chart picks its fonts from, one name a line: "Default" and the families, each
once whatever its foundries, sorted ignoring case: with no fonts at all it
has 1 entry, and entry 13 first exists with 13 families. The toolkit's own
generic names are not installed families and not in the list.

usage: make_font_machine.py DIR N SOURCE_FONT [TWICE]
"""
import io
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Enough for every text the window and the chart draw, and the credits line.
CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F)) + "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"

# Words chosen so that the names fall on both sides of "Default" and differ in
# case, as on a real machine.
WORDS = ["Alder", "birch", "Cedar", "dogwood", "Elm", "Fir", "ginkgo", "Hazel",
         "Ivy", "Juniper", "kapok", "Larch", "Maple", "Nutmeg", "oak", "Pine",
         "Quince", "rowan", "Spruce", "Teak"]


def family_name(index):
    word = WORDS[index % len(WORDS)]
    return f"{word} Test {index // len(WORDS) + 1}"


def small_base(source):
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    return data.getvalue()


# The foundries of a family that comes twice: fontconfig gives the OS/2 vendor
# id as the foundry, trailing blank and all, and Qt then lists the family as
# "Alder Test 1 [PfEd]" and "Alder Test 1 [URW ]". The first is DejaVu's own.
FOUNDRIES = ["PfEd", "URW "]


def renamed(font, family):
    postscript = family.replace(" ", "")
    table = font["name"]
    for record in list(table.names):
        if record.nameID in (16, 17, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (2, "Book"), (3, f"{postscript};test"),
                          (4, family), (6, postscript)):
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    return font


def main():
    directory = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2])
    source = sys.argv[3]
    twice = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    fonts = directory / "fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for old in fonts.glob("*.ttf"):
        old.unlink()
    families = [family_name(i) for i in range(count)]
    base = small_base(source) if families else b""
    for index, family in enumerate(families):
        for foundry in FOUNDRIES[:2 if index < twice else 1]:
            font = renamed(TTFont(io.BytesIO(base)), family)
            font["OS/2"].achVendID = foundry
            font.save(fonts / f"family-{index:03d}-{foundry.strip()}.ttf")
    (directory / "cache").mkdir(exist_ok=True)
    (directory / "fonts.conf").write_text(
        '<?xml version="1.0"?>\n'
        '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
        "<fontconfig>\n"
        f"  <dir>{fonts.resolve()}</dir>\n"
        f"  <cachedir>{(directory / 'cache').resolve()}</cachedir>\n"
        "</fontconfig>\n", encoding="utf-8")
    screen_fonts = sorted(["Default"] + families, key=str.casefold)
    (directory / "screenfonts.txt").write_text(
        "".join(f"{name}\n" for name in screen_fonts), encoding="utf-8")


if __name__ == "__main__":
    main()
