// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology meets beyond Qt's own widget interfaces: roles
// for the window's own widget classes, the panes' text interface (see
// accessiblememo.h), and spoken notifications of what a command produced.
// Qt would expose the window and the chart, both plain
// QWidgets underneath, as nameless-looking fillers; a screen reader should
// meet a window and an image. Names, texts, values and actions stay as Qt's
// widgets provide them: buttons and labels speak their captions, the rest
// their accessible names.
#pragma once

#include <QString>

class QWidget;

// Safe to call more than once; only the first call installs anything.
void InstallAccessibleRoles();

// Has a screen reader say `sentence` once, as a notification that appears in
// `window`; nothing is drawn and no widget is added. The sentence stays the
// notification's name until the next one.
void Announce(QWidget &window, const QString &sentence);

// The text of the window's current notification; empty before the first.
QString LastAnnouncement(const QWidget &window);
