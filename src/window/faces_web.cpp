// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the window is drawn with in a browser page, which offers none of
// the system's.
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace
{

// A browser offers no system faces, and Qt brings only sans ones: without
// these the captions come out wider and the panes lose their fixed pitch.
// The faces are the metric-compatible ones the desktop falls back to, and the
// names the window asks for are mapped onto them as there.
void addFaces()
{
    for (const char *face :
         {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationMono-Regular"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(face)));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

} // namespace

// Runs inside the application's constructor, once the platform is up and
// before the window is made.
Q_COREAPP_STARTUP_FUNCTION(addFaces)
