// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window ought to show after any sequence of user actions, worked
// out on its own rather than by calling the program: its own copy of the
// random generator, its own transpose, sum and product, its own average in
// whole hundredths by integer arithmetic, its own model of typing into a text
// field. The random-use tests compare the real window with it after every
// step. It knows no widgets and drives nothing.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// Cells [1..5][1..5]; index 0 is unused so that the numbers read as in the
// program's texts.
struct ModelMatrix {
    std::array<std::array<std::int32_t, 6>, 6> cell{};
    bool operator==(const ModelMatrix &) const = default;
};

enum class Picture { None, Cleared, Chart };

// A key the user presses in a text field: a character, Return or Backspace.
struct TypedKey {
    enum class Kind { Character, Return, Backspace };
    Kind kind = Kind::Character;
    QString text; // the character, for Kind::Character
};

struct TextField {
    QString text;
    int selectionStart = 0; // the cursor when nothing is selected
    int selectionEnd = 0;
};

// The field after the keys, as a plain editor behaves: a character or Return
// replaces the selection (Return makes a new line only where `multiline`),
// Backspace removes the selection or else the character before the cursor.
QString TypedText(TextField field, const QList<TypedKey> &keys, bool multiline);

// Hundredths of sum / size / size, halves to the even neighbour: 2 / 16
// gives 12 (0.125 is 12.5 hundredths), 6 / 16 gives 38.
std::int64_t AverageHundredthsOf(std::int64_t sum, std::int64_t size);
// "0,12", "13", "0,4": whole hundredths written with the separator.
QString HundredthsText(std::int64_t hundredths, const QString &separator);

struct ExpectedWindow {
    int size = 4;
    ModelMatrix work;
    ModelMatrix saved;
    ModelMatrix result;
    std::uint32_t seed = 0;

    // Memo1..Memo4 as the plain text of each pane.
    std::array<QString, 4> panes{QString(), QString(), QStringLiteral("Memo1"),
                                 QStringLiteral("Memo1")};
    QString edit = QStringLiteral("4");
    QString sizeCaption = QStringLiteral("Matice 4x4");

    bool statisticsShown = false;
    std::array<QString, 4> statistics{QStringLiteral("Label1"), QStringLiteral("Label2"),
                                      QStringLiteral("Label3"), QStringLiteral("Label4")};
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t sum = 0;
    std::int64_t averageHundredths = 0;
    QString decimalSeparator = QStringLiteral(".");

    Picture picture = Picture::None;
    int chartSize = 0;
    ModelMatrix charted;

    int creditsPos = 0;
    int creditsPasses = 0; // completed wraps, each of which drew a new red
    int creditsRed = -1;   // -1 while the first pass still uses the text colour

    std::int32_t randomBelow(std::int32_t range);

    void fill();
    void show();
    void operate();
    void chart();
    // The slider moved to `position`; nothing happens if it was there already.
    void slideTo(int position);
    void tick();
};
