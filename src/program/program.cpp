// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: answer the command line, seed the random generator, then the
// application in Czech, the one window, and the event loop until the window
// closes or the session asks the program to end. Nothing is saved.
#include "Unit1.h"
#include "commandlineanswer.h"
#include "display.h"
#include "icons.h"
#include "terminationsignals.h"
#include "workspace.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace
{

// The window is Czech whatever the locale, so the toolkit's own texts (the
// panes' context menus, standard dialogs) are too. Without the file the
// toolkit keeps its English, which is no reason to complain.
// A departure: docs/behaviour.md, "Qt's own texts in Czech".
void InstallCzechTranslator(QApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_cs"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    SeedRandom();
    const auto application = OpenApplication(argc, argv);
    QuitOnTerminationSignals(*application);
    InstallCzechTranslator(*application);
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MATICE_APP_ID));
    TForm1 form;
    form.show();
    // Only once the window exists: X11 would otherwise give the new window the
    // application icon first, all five images of it, and replace it at once
    // with the window's own.
    application->setWindowIcon(ApplicationIcon());
    return application->exec();
}
