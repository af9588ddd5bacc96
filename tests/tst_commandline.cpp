// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line without a process: what each command line is answered
// with (text, stream, exit status), and which ones open the window with Qt's
// options left for the toolkit.
#include "commandline.h"

#include <QTest>

namespace
{

using TStream = TCommandLineAnswer::TStream;

// The version rows compare against this text character for character, final newline included.
// MATICE_VERSION has to be a string literal set by the build, since the preprocessor joins it to
// its neighbours.
const QString VersionText = QStringLiteral(
    "matice " MATICE_VERSION "\n"
    "Copyright (C) 2026 The Matice developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

// Wraps a complaint in the fixed frame of a command line mistake: "unknown option '-x'" becomes
// "matice: unknown option '-x'; see 'matice --help'" and a newline. The text is read as Latin-1.
QString mistake(const char *what)
{
    return QStringLiteral("matice: %1; see 'matice --help'\n").arg(QLatin1String(what));
}

} // namespace

// Qt Test runs answers, help and windowOpens once for each row of the slot of the same name ending
// in _data. The rows share no state, so their order does not matter.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void help_data();
    void help();
    void windowOpens_data();
    void windowOpens();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // empty: the version on standard output
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QString();
    // Fusion is the value of -style, so it must not be reported as an unexpected argument, and
    // reading must go on to the option behind it.
    QTest::newRow("version among Qt's options")
        << QStringList{"-style", "Fusion", "--version"} << 0 << QString();
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << 2 << mistake("unknown option '--bogus'");
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 2 << mistake("unknown option '-x'");
    // The complaint names the option alone: "=1" is cut from --frob=1.
    QTest::newRow("unknown option after a Qt option with its value")
        << QStringList{"-style=Fusion", "--frob=1"} << 2 << mistake("unknown option '--frob'");
    QTest::newRow("an argument") << QStringList{"matrix.txt"} << 2
                                 << mistake("unexpected argument 'matrix.txt'");
    // -reverse takes no value, so it does not swallow the "--". After that mark a leading dash
    // means nothing, and -x is reported as an argument, not as an option.
    QTest::newRow("an option after -- is an argument")
        << QStringList{"-reverse", "--", "-x"} << 2 << mistake("unexpected argument '-x'");
    QTest::newRow("a Qt option without its value")
        << QStringList{"-platform"} << 2 << mistake("missing value after '-platform'");
    // --help stands first and still loses, so an answer can be chosen only once the whole line has
    // been read.
    QTest::newRow("a mistake wins over help")
        << QStringList{"--help", "--bogus"} << 2 << mistake("unknown option '--bogus'");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, error);
    // An empty error marks a version row, which expects the version text with status 0; the row's
    // own status is used only for mistakes.
    const TCommandLineAnswer expected = error.isEmpty()
                                            ? TCommandLineAnswer{TStream::Output, VersionText, 0}
                                            : TCommandLineAnswer{TStream::Error, error, status};
    // The program's name goes first, as in argv, so the arguments under test start at index 1.
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    // QVERIFY leaves the function when it fails, so the comparisons below never read an empty
    // answer.
    QVERIFY(answer.has_value());
    QCOMPARE(answer->stream, expected.stream);
    QCOMPARE(answer->text, expected.text);
    QCOMPARE(answer->status, expected.status);
}

void TestCommandLine::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    // The version is asked for first here, so help wins by rank and not by position.
    QTest::newRow("help wins over version") << QStringList{"--version", "-h"};
}

void TestCommandLine::help()
{
    QFETCH(QStringList, arguments);
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->stream, TStream::Output);
    QCOMPARE(answer->status, 0);
    // The wording in between is left free: just the usage line, the final newline and the option
    // column are fixed.
    QVERIFY2(answer->text.startsWith(QLatin1String("Usage: matice [options]\n")),
             qPrintable(answer->text));
    QVERIFY(answer->text.endsWith(u'\n'));
    // Each option on a line of its own, its names and value in the left
    // column: own options with two dashes, Qt's with one.
    QStringList options;
    // An option line is indented by two spaces, and the 30 characters after them are taken as its
    // left column. The longest entry sought, "-qwindowgeometry <geometry>", has 27, so it fits; a
    // longer one than 30 would be cut and not match.
    for (const QString &line : answer->text.split(u'\n'))
        if (line.startsWith(QLatin1String("  -")))
            options << line.mid(2, 30).trimmed();
    // The match is on the whole entry, so "-reverse" is not found inside some longer name. Further
    // options in the help do no harm.
    for (const char *option :
         {"-h, --help", "-v, --version", "-platform <name>", "-style <name>", "-reverse",
          "-display <name>", "-qwindowgeometry <geometry>", "-stylesheet <file>"})
        QVERIFY2(options.contains(QLatin1String(option)), option);
}

void TestCommandLine::windowOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("Qt's options with one dash") << QStringList{"-platform", "xcb", "-reverse"};
    // Qt's options may also be written with two dashes, their value following as the next argument
    // or joined by "=".
    QTest::newRow("Qt's options with two dashes")
        << QStringList{"--platform", "xcb", "--style=Fusion"};
    QTest::newRow("a value joined by =") << QStringList{"-qwindowtitle=Matice Qt"};
    QTest::newRow("X11's own options") << QStringList{"-display", ":5", "-name", "m"};
    QTest::newRow("an empty --") << QStringList{"--"};
}

void TestCommandLine::windowOpens()
{
    QFETCH(QStringList, arguments);
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    // No answer means that the window is to open. The condition in the message keeps an empty
    // answer from being read; an unexpected one shows its text.
    QVERIFY2(!answer.has_value(), answer ? qPrintable(answer->text) : "");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
