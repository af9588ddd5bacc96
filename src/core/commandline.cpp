// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QStringList>

// Departures: docs/behaviour.md, "--help and --version" and "Unexpected arguments".
namespace
{

struct OptionHelp {
    QStringList names;
    QString valueName;
    const char *description;
};

// Qt's options that QGuiApplication, QApplication and the X11 platform take.
// Those with a value must be known here, or their value would read as a
// stray argument.
const OptionHelp QtOptions[] = {
    {{"platform"}, "name", "Qt platform plugin to use: xcb, wayland, offscreen..."},
    {{"platformpluginpath"}, "path", "Further folder to look for platform plugins in"},
    {{"platformtheme"}, "name", "Platform theme to use"},
    {{"plugin"}, "name", "Further input plugin to load"},
    {{"style"}, "name", "Widget style to use, e.g. Fusion"},
    {{"stylesheet"}, "file", "Qt style sheet to apply"},
    {{"reverse"}, {}, "Lay the window out from right to left"},
    {{"qwindowgeometry"}, "geometry", "Window size and position, e.g. 800x600+0+0"},
    {{"qwindowtitle"}, "title", "Window title"},
    {{"qwindowicon"}, "file", "Window icon"},
    {{"session"}, "id", "Session to restore"},
    {{"widgetcount"}, {}, "Print how many widgets were left at exit"},
    {{"display"}, "name", "X display to open (X11 only)"},
    {{"geometry"}, "geometry", "Window size and position (X11 only)"},
    {{"title"}, "title", "Window title (X11 only)"},
    {{"icon"}, "file", "Window icon (X11 only)"},
    {{"name"}, "name", "Application name for the window class (X11 only)"},
};

const OptionHelp OwnOptions[] = {
    {{"h", "help"}, {}, "Print this help and exit"},
    {{"v", "version"}, {}, "Print the version and exit"},
};

// The first line stays "matice <version>" for scripts that read it.
constexpr char versionText[] =
    "matice " MATICE_VERSION "\n"
    "Copyright (C) 2026 The Matice developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

QCommandLineOption toOption(const OptionHelp &help)
{
    return QCommandLineOption(help.names, QString::fromLatin1(help.description), help.valueName);
}

// Qt writes its options with one dash, as the toolkit's own manual does.
QString helpLine(const OptionHelp &help, const QString &dash)
{
    QStringList spelled;
    for (const QString &name : help.names)
        spelled << (name.size() == 1 ? QStringLiteral("-") : dash) + name;
    QString left = QStringLiteral("  ") + spelled.join(QStringLiteral(", "));
    if (!help.valueName.isEmpty())
        left += QStringLiteral(" <%1>").arg(help.valueName);
    return left.leftJustified(32) + u' ' + QString::fromLatin1(help.description) + u'\n';
}

QString helpText()
{
    QString text = QStringLiteral("Usage: matice [options]\n"
                                  "Practise transposing, adding and multiplying square matrices"
                                  " in a window in Czech.\n\nOptions:\n");
    for (const OptionHelp &help : OwnOptions)
        text += helpLine(help, QStringLiteral("--"));
    text += QStringLiteral("\nQt's standard options (also with two dashes):\n");
    for (const OptionHelp &help : QtOptions)
        text += helpLine(help, QStringLiteral("-"));
    return text;
}

// The option as it was typed, dashes and all, for the line that names it.
QString typed(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

// One line, however much the command line holds that the program does not
// take: it names one thing (an unknown option before a stray argument), and
// the window then opens without any of them. The parser's own messages are
// sentences; here they begin the line.
TCommandLineAnswer ignored(QString what)
{
    if (what.endsWith(u'.'))
        what.chop(1);
    what[0] = what[0].toLower();
    return {TCommandLineAnswer::TStream::Error,
            QStringLiteral("matice: %1, ignored; see 'matice --help'\n").arg(what), std::nullopt};
}

TCommandLineAnswer printed(const QString &text)
{
    return {TCommandLineAnswer::TStream::Output, text, 0};
}

} // namespace

std::optional<TCommandLineAnswer> ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // -platform is one option, not -p -l -a ...; --platform works as well.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionHelp &help : OwnOptions)
        parser.addOption(toOption(help));
    for (const OptionHelp &help : QtOptions)
        parser.addOption(toOption(help));

    // The parser reads on past what it does not know, so help and version
    // are answered whatever else the line holds: the program ends after them
    // and has nothing to ignore.
    const bool understood = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return printed(helpText());
    if (parser.isSet(QStringLiteral("version")))
        return printed(QString::fromUtf8(versionText));
    if (!understood) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return ignored(
                QStringLiteral("unknown option '%1'").arg(typed(arguments, unknown.constFirst())));
        return ignored(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return ignored(QStringLiteral("unexpected argument '%1'")
                           .arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
}
