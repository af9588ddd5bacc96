# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a person should see in the window, checked on screenshots
(harness.Shot, in designed client coordinates): the chart inside Image1 and
the statistics labels. Each check returns the differences it found, so that
a failure names the pixels that are wrong."""

import harness

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)

IMAGE_LEFT, IMAGE_TOP, IMAGE_WIDTH, IMAGE_HEIGHT = harness.IMAGE1
# Image-surface coordinates of the chart: the origin of the axes, one pixel
# upwards per unit of value, bars 8 pixels wide at a pitch of 9.
ORIGIN_X, ORIGIN_Y = 20, 180
BAR_PITCH, BAR_WIDTH = 9, 8
# A point of the window that nothing covers: between Memo1 and the buttons.
BACKGROUND_AT = (250, 280)


def image_pixels(shot):
    """The 249 x 217 picture of Image1 as read from the screenshot."""
    return [[shot.at(IMAGE_LEFT + x, IMAGE_TOP + y) for x in range(IMAGE_WIDTH)]
            for y in range(IMAGE_HEIGHT)]


def bars(product):
    """(left column, value) of every bar: bar k = n * column + row."""
    n = len(product)
    return sorted((ORIGIN_X + BAR_PITCH * (n * c + r), product[r][c])
                  for r in range(n) for c in range(n))


def blank_picture_problems(shot):
    """The fill's picture: white inside a one-pixel black frame."""
    pixels = image_pixels(shot)
    problems = []
    for y in range(IMAGE_HEIGHT):
        for x in range(IMAGE_WIDTH):
            edge = x in (0, IMAGE_WIDTH - 1) or y in (0, IMAGE_HEIGHT - 1)
            expected = BLACK if edge else WHITE
            if pixels[y][x] != expected:
                problems.append(f"image ({x},{y}) is {pixels[y][x]}, expected {expected}")
    return problems[:20]


def chart_problems(shot, product):
    """The chart of `product` (rows of the charted cells), pixel by pixel
    wherever the picture is fixed: frame, axes, each bar's outline and fill,
    and no blue anywhere but inside the bars."""
    pixels = image_pixels(shot)
    problems = []

    def expect(x, y, colour, what):
        if pixels[y][x] != colour:
            problems.append(f"{what}: image ({x},{y}) is {pixels[y][x]}, expected {colour}")

    # Bars of 180 or more reach the top edge and cover the frame there.
    covered_top = {x for left, value in bars(product) if value >= ORIGIN_Y
                   for x in range(left, left + BAR_WIDTH)}
    for x in range(IMAGE_WIDTH):
        if x not in covered_top:
            expect(x, 0, BLACK, "frame, top")
        expect(x, IMAGE_HEIGHT - 1, BLACK, "frame, bottom")
    for y in range(IMAGE_HEIGHT):
        expect(0, y, BLACK, "frame, left")
        expect(IMAGE_WIDTH - 1, y, BLACK, "frame, right")
    # The axes where neither the captions "100" and "0" nor the title, drawn
    # on white boxes after them, can lie on them.
    for x in range(ORIGIN_X, 240):
        expect(x, ORIGIN_Y, BLACK, "horizontal axis")
    for y in list(range(31, 60)) + list(range(100, 160)):
        expect(ORIGIN_X, y, BLACK, "vertical axis")

    inside = set()
    for left, value in bars(product):
        right, top = left + BAR_WIDTH - 1, ORIGIN_Y - value
        for y in range(max(top, 0), ORIGIN_Y + 1):
            expect(left, y, BLACK, f"left edge of the bar for {value}")
            expect(right, y, BLACK, f"right edge of the bar for {value}")
        for x in range(left + 1, right):
            if top >= 0:
                expect(x, top, BLACK, f"top of the bar for {value}")
            for y in range(max(top + 1, 0), ORIGIN_Y):
                expect(x, y, BLUE, f"inside of the bar for {value}")
                inside.add((x, y))
    for y in range(IMAGE_HEIGHT):
        for x in range(IMAGE_WIDTH):
            if pixels[y][x] == BLUE and (x, y) not in inside:
                problems.append(f"blue outside the bars at image ({x},{y})")
    return problems[:20]


def statistics_problems(shot, drawn=True):
    """Label1 to Label4 each drawn (or each not drawn, with drawn False)."""
    return [f"Label{i + 1} is {'not drawn' if drawn else 'still drawn'}"
            for i, ink in enumerate(statistics_ink(shot)) if ink != drawn]


def charted_problems(shot, product, outer=None, credits=True):
    """What the chart command leaves on screen: the chart of `product`, the
    four statistics and, unless credits is False, the whole credits line at
    the outer size `outer` (see credits_slots)."""
    return (chart_problems(shot, product) + statistics_problems(shot)
            + (credits_problems(shot, outer) if credits else []))


def first_paint_problems(shot):
    return [] if shot.ink((*harness.LABEL5_AT, 40, 13), background(shot)) \
        else ["Label5 is not drawn yet"]


def background(shot):
    return shot.at(*BACKGROUND_AT)


def statistics_ink(shot):
    """For Label1 to Label4, whether anything is drawn where its caption
    begins ("Min = ", "Max = ", "Suma = ", "Pruměr = ")."""
    paper = background(shot)
    return [len(shot.ink((x, y, 30, 13), paper)) > 0 for x, y in harness.STATISTICS_AT]


# The credits line: character k (1 to 32) of this text is drawn with its
# top-left corner at x = outer width div 2 - 230 + 13 k, y = outer height - 50.
CREDITS = "Cvičení s maticemi: součet, graf"
CREDITS_PITCH = 13
# The panes and the image end 45 pixels above the bottom and lie over the
# top rows of the characters; the rows below them show every character's
# lower half, the baseline included.
CREDITS_SEEN_FROM, CREDITS_SEEN_TO = 44, 36


def credits_slots(shot, size=None):
    """The designed client rectangle, for each character of the credits line,
    where it shows, in a window of the outer `size` (the window's own unless
    given). With no window manager the outer size is the client size."""
    width, height = size or (round(shot.window.width / shot.window.scale),
                             round(shot.window.height / shot.window.scale))
    return [(width // 2 - 230 + CREDITS_PITCH * k, height - CREDITS_SEEN_FROM,
             CREDITS_PITCH - 1, CREDITS_SEEN_FROM - CREDITS_SEEN_TO)
            for k in range(1, len(CREDITS) + 1)]


def credits_inked(shot, size=None):
    """For each character of the credits line, whether anything is drawn in its place."""
    paper = background(shot)
    return [bool(shot.ink(slot, paper)) for slot in credits_slots(shot, size)]


def credits_pixels(shot, size=None):
    """Every pixel of the credits line's slots: they change with each tick."""
    return [shot.at(x, y) for left, top, width, height in credits_slots(shot, size)
            for y in range(top, top + height) for x in range(left, left + width)]


def credits_problems(shot, size=None):
    """The whole line drawn: ink where a character is, none where a blank is."""
    return [f"character {k + 1} ({char!r}) is {'missing' if char != ' ' else 'drawn'}"
            for k, (char, inked) in enumerate(zip(CREDITS, credits_inked(shot, size)))
            if inked != (char != " ")]
