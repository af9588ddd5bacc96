// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

QString PaneSentence(const QStringList &lines)
{
    // Returns early because first() needs a non-empty list.
    if (lines.isEmpty())
        return {};
    QString heading = lines.first().trimmed();
    if (heading.endsWith(u':'))
        heading.chop(1);
    QStringList rows;
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << lines[i].simplified();
    return rows.isEmpty() ? heading
                          : heading + QStringLiteral(": ") + rows.join(QStringLiteral(", "));
}

QString PanesSentence(const QList<QStringList> &panes)
{
    QStringList sentences;
    for (const QStringList &lines : panes)
        sentences << PaneSentence(lines);
    return sentences.join(QStringLiteral(". "));
}

QString StatisticsSentence(const QStringList &labels)
{
    return labels.join(QStringLiteral("; "));
}

QString ChartDescription(const TMatrix &matrix, int n)
{
    QStringList values;
    // Walks down each column before moving right: with n = 2, k = 1 reads cell (2, 1) and k = 2
    // reads cell (1, 2).
    for (int k = 0; k < n * n; ++k)
        values << DecimalText(matrix(k % n + 1, k / n + 1));
    return QStringLiteral("Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: ") +
           values.join(QStringLiteral(", "));
}
