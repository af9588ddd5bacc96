// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen-reader user learns from each command and the chart, built only
// from the texts the window shows, so that a listener learns what a sighted
// user reads. Pure functions of texts and a matrix: no widget, no display; the
// window's handlers hand in what their components show and say the result.
#pragma once

#include "workspace.h"

#include <QList>
#include <QStringList>

// A pane's lines as one sentence: the heading, then the rows with their runs
// of blanks reduced to one, separated by commas ("Součet matic: 2 5, 5 8").
QString PaneSentence(const QStringList &lines);

// Several panes one after another, each as PaneSentence says it, joined by
// ". " as the operations say Memo2, Memo3 and Memo4.
QString PanesSentence(const QList<QStringList> &panes);

// The chart's statistics as their labels read, joined by "; ".
QString StatisticsSentence(const QStringList &labels);

// What the chart shows and its bar values from left to right, the order they
// are drawn in (bar k = n * c + r shows cell [r + 1][c + 1]).
QString ChartDescription(const TMatrix &matrix, int n);
