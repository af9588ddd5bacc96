// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontlist.h"

#include <algorithm>

namespace
{

// The family of a name as QFontDatabase::families() writes it: the family,
// then " [foundry]" where the family has more than one foundry. This reads it
// as Qt itself reads a font's family, up to the first "[" that a "]" follows,
// so whatever is left is the family Qt finds under that name.
QString familyOf(const QString &listed)
{
    const qsizetype open = listed.indexOf(u'[');
    if (open <= 0 || listed.lastIndexOf(u']') < open)
        return listed;
    return listed.left(listed.at(open - 1) == u' ' ? open - 1 : open);
}

} // namespace

QStringList FontListOf(const QStringList &families)
{
    QStringList list{QStringLiteral("Default")};
    // The font database keeps a family's foundries together, so the names of
    // one family are neighbours here once their foundries are gone.
    for (const QString &listed : families) {
        const QString family = familyOf(listed);
        if (list.constLast().compare(family, Qt::CaseInsensitive) != 0)
            list.append(family);
    }
    // Stable, so names equal but for case keep the order they came in.
    std::stable_sort(list.begin(), list.end(), [](const QString &left, const QString &right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    return list;
}
