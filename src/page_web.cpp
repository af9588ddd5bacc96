// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What differs when the program runs in a browser page (see web/index.html):
// the faces it is drawn with and where the announcements go. The seed is
// seed_web.cpp's.
#include "systemannouncement.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <emscripten.h>

// Sets the text of the page element with the given id, if the page has one.
// A screen reader reads a live region's text only when it changes, so a
// sentence that repeats the one shown is shown with a no-break space added.
// clang-format off
EM_JS(void, matice_set_page_text, (const char16_t *id, const char16_t *text), {
    const element = document.getElementById(UTF16ToString(id));
    if (!element)
        return;
    let wanted = UTF16ToString(text);
    if (wanted.length > 0 && element.textContent === wanted)
        wanted += String.fromCharCode(160);
    element.textContent = wanted;
});
// clang-format on

namespace
{

void setPageText(const QString &id, const QString &text)
{
    matice_set_page_text(reinterpret_cast<const char16_t *>(id.utf16()),
                         reinterpret_cast<const char16_t *>(text.utf16()));
}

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

// A browser has no bridge to a screen reader: the page's live region is the
// channel, with the descriptions the window's components carry (the chart's
// values).
void SayThroughSystem(QWidget &window, const QString &sentence)
{
    // The descriptions are shown only when they change, so that a screen
    // reader does not read the chart's values again at every sentence.
    static QString shownDescriptions;
    QStringList descriptions;
    for (const QWidget *widget : window.findChildren<QWidget *>())
        if (!widget->accessibleDescription().isEmpty())
            descriptions << widget->accessibleDescription();
    if (descriptions.join(u' ') != shownDescriptions) {
        shownDescriptions = descriptions.join(u' ');
        setPageText(QStringLiteral("description"), shownDescriptions);
    }
    setPageText(QStringLiteral("announcement"), sentence);
}
