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

#include <chrono>

class QWidget;

// Safe to call more than once; only the first call installs anything.
void InstallAccessibleRoles();

// How long a sentence waits for a newer one before it is said.
inline constexpr std::chrono::milliseconds AnnouncementDelay{150};

// Has a screen reader say `sentence` once, as a notification that appears in
// `window` when no newer sentence has been asked for within AnnouncementDelay;
// nothing is drawn and no widget is added. The sentence said stays the
// notification's name until the next one is said.
void Announce(QWidget &window, const QString &sentence);

// Says the sentence waiting in `window` at once, as the end of the delay
// would; nothing if none waits. Tests call it as they call the ticker's
// handler, instead of waiting for the timer.
void SayWaitingAnnouncement(QWidget &window);

// The sentence said last in `window`, the notification's name; empty before
// the first was said.
QString LastAnnouncement(const QWidget &window);
