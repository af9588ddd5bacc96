// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontlist.h"

#include <algorithm>

QStringList FontListOf(const QStringList &families)
{
    QStringList list{QStringLiteral("Default")};
    for (const QString &family : families) {
        if (list.constLast().compare(family, Qt::CaseInsensitive) != 0)
            list.append(family);
    }
    // Stable, so names equal but for case keep the order they came in.
    std::stable_sort(list.begin(), list.end(), [](const QString &left, const QString &right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    return list;
}
