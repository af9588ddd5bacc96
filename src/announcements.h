// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen-reader user learns from each command, the chart and the size
// selector, built only from the texts the window shows, so that a listener
// learns what a sighted user reads. Nothing here changes what is drawn.
#pragma once

#include "workspace.h"

#include <QStringList>

class TForm1;

// One call at the end of each handler: the fill says Memo1's announcement and
// clears the chart's description with the chart; the show says Memo1's
// heading and rows; the operations what Memo2 to Memo4 now hold; the chart
// its four statistics as the labels read, and describes its bars.
void AnnounceFill(TForm1 &form);
void AnnounceShow(TForm1 &form);
void AnnounceOperations(TForm1 &form);
void AnnounceChart(TForm1 &form);

// Says the new size caption when the size selector moves (see the definition).
void AnnounceSize(TForm1 &form);

// A pane's lines as one sentence: the heading, then the rows with their runs
// of blanks reduced to one, separated by commas ("Součet matic: 2 5, 5 8").
QString PaneSentence(const QStringList &lines);

// What the chart shows and its bar values from left to right, the order they
// are drawn in (bar k = n * c + r shows cell [r + 1][c + 1]).
QString ChartDescription(const TMatrix &matrix, int n);
