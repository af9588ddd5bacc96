// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticker.h"

#include "canvas.h"
#include "workspace.h"

#include <QColor>
#include <QStringView>

#include <string_view>

namespace
{

constexpr std::u16string_view CreditsLine = u"Cvičení s maticemi: součet, graf";
constexpr std::int32_t CreditsLength = 32;
static_assert(CreditsLine.size() == CreditsLength);

// Character 1 sits at Width div 2 - 217, character 32 at Width div 2 + 186.
// Kept as designed: docs/behaviour.md, "The credits line follows the outer size".
constexpr int LineLeft = -230;
constexpr int CharacterPitch = 13;
constexpr int LineAboveBottom = 50;

} // namespace

QString CreditsText;
std::int32_t CreditsPos = 0;

void ResetCredits()
{
    CreditsText.clear();
    CreditsPos = 0;
}

void DrawNextCreditsCharacter(TCanvas &canvas, QSize outer)
{
    CreditsText = QStringView(CreditsLine).toString();
    canvas.Font.Name = QStringLiteral("Courier New");
    CreditsPos = CreditsPos + 1;
    if (CreditsPos > CreditsLength) {
        CreditsPos = 1;
        canvas.Font.Color = QColor(RandomBelow(256), 0, 0);
    }
    canvas.TextOut(outer.width() / 2 + LineLeft + CharacterPitch * CreditsPos,
                   outer.height() - LineAboveBottom, CreditsText.mid(CreditsPos - 1, 1));
}
