// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

#include "Unit1.h"
#include "accessibility.h"

namespace
{

QString paneSentence(const TMemo &pane)
{
    return PaneSentence(pane.lines());
}

} // namespace

QString PaneSentence(const QStringList &lines)
{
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

QString ChartDescription(const TMatrix &matrix, int n)
{
    QStringList values;
    for (int k = 0; k < n * n; ++k)
        values << DecimalText(matrix(k % n + 1, k / n + 1));
    return QStringLiteral("Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: ") +
           values.join(QStringLiteral(", "));
}

void AnnounceFill(TForm1 &form)
{
    form.Image1->setAccessibleDescription(QString());
    Announce(form, form.Memo1->toPlainText());
}

void AnnounceShow(TForm1 &form)
{
    Announce(form, paneSentence(*form.Memo1));
}

void AnnounceOperations(TForm1 &form)
{
    Announce(form, paneSentence(*form.Memo2) + QStringLiteral(". ") + paneSentence(*form.Memo3) +
                       QStringLiteral(". ") + paneSentence(*form.Memo4));
}

void AnnounceChart(TForm1 &form)
{
    form.Image1->setAccessibleDescription(ChartDescription(ResultMatrix, MatrixSize));
    QStringList statistics;
    for (const TLabel *label : {form.Label1, form.Label2, form.Label3, form.Label4})
        statistics << label->text();
    Announce(form, statistics.join(QStringLiteral("; ")));
}

void AnnounceSize(TForm1 &form)
{
    // Orca 43 says a slider's new value as a plain number: it would take a
    // "valuetext" object attribute instead, but Qt 6.4's AT-SPI bridge gives no
    // object attributes. A changed description or name of the focused slider
    // does not help either: the bridge sends the object instead of the new
    // text with the change, and Orca's handler fails on it. So the caption is
    // announced like a command's outcome, after the number.
    Announce(form, form.Label5->text());
}
