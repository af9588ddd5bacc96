// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The screen readers' channel in a browser page (see web/index.html): the
// page's live region.
#include "systemannouncement.h"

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

} // namespace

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
