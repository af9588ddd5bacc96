// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line without a process: what each command line is answered
// with (text, stream, exit status), which ones open the window with Qt's
// options left for the toolkit, and which open it after a line that names
// what the program ignores.
#include "commandline.h"

#include <QTest>

namespace
{

using TStream = TCommandLineAnswer::TStream;

// MATICE_VERSION has to be a macro for a string literal, because it is joined to its neighbours at
// compile time. The text is compared whole, so line order and the final newline count.
const QString VersionText = QStringLiteral(
    "matice " MATICE_VERSION "\n"
    "Copyright (C) 2026 The Matice developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

// Builds the full expected line, newline included: "unknown option '-x'" becomes "matice: unknown
// option '-x', ignored; see 'matice --help'". Keep to one arg() call: a second one chained on
// would take the %20 inside the launcher's URL for a place marker.
QString ignored(const char *what)
{
    return QStringLiteral("matice: %1, ignored; see 'matice --help'\n")
        .arg(QString::fromUtf8(what));
}

} // namespace

// The slots tell three results apart: an answer with an exit status ends the program, an answer
// without one is a message printed before the window opens, and no answer at all opens the window
// silently. A _data slot feeds the slot of the same name, which runs once per row.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void version_data();
    void version();
    void help_data();
    void help();
    void windowOpens_data();
    void windowOpens();
    void windowOpensIgnoring_data();
    void windowOpensIgnoring();
};

void TestCommandLine::version_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
    QTest::newRow("version among Qt's options") << QStringList{"-style", "Fusion", "--version"};
    // The program ends after it, so there is nothing to ignore.
    QTest::newRow("version whatever else the line holds")
        << QStringList{"matrix.txt", "--version", "--bogus"};
}

void TestCommandLine::version()
{
    QFETCH(QStringList, arguments);
    // The program's name goes in front, as it does in a real argument list, so that the row's
    // first entry is not taken for it. The has_value() check must stay ahead of the others: it
    // leaves the slot on failure, before an empty optional is dereferenced.
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->stream, TStream::Output);
    QCOMPARE(answer->text, VersionText);
    QCOMPARE(answer->status, 0);
}

void TestCommandLine::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("help wins over version") << QStringList{"--version", "-h"};
    // Taken alone, the unknown option, the stray file name and the -platform without a value would
    // each bring a complaint; here help must still come with status 0.
    QTest::newRow("help whatever else the line holds")
        << QStringList{"--bogus", "--help", "matrix.txt", "-platform"};
}

void TestCommandLine::help()
{
    QFETCH(QStringList, arguments);
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->stream, TStream::Output);
    QCOMPARE(answer->status, 0);
    QVERIFY2(answer->text.startsWith(QLatin1String("Usage: matice [options]\n")),
             qPrintable(answer->text));
    QVERIFY(answer->text.endsWith(u'\n'));
    // Each option on a line of its own, its names and value in the left
    // column: own options with two dashes, Qt's with one.
    QStringList options;
    // An option line starts with two blanks and a dash. The 30 characters after the blanks are the
    // names' column, and trimming drops its padding, so names must fit in 30 and descriptions must
    // start after them. The longest name checked below, "-qwindowgeometry <geometry>", takes 27.
    for (const QString &line : answer->text.split(u'\n'))
        if (line.startsWith(QLatin1String("  -")))
            options << line.mid(2, 30).trimmed();
    // The match is on the entire left column, so a changed value name fails too; further options
    // in the help do no harm.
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
    QTest::newRow("Qt's options with two dashes")
        << QStringList{"--platform", "xcb", "--style=Fusion"};
    QTest::newRow("a value joined by =") << QStringList{"-qwindowtitle=Matice Qt"};
    // ":5" and "m" are the values of the options before them and must not be reported as stray
    // arguments.
    QTest::newRow("X11's own options") << QStringList{"-display", ":5", "-name", "m"};
    QTest::newRow("an empty --") << QStringList{"--"};
}

void TestCommandLine::windowOpens()
{
    QFETCH(QStringList, arguments);
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    // The conditional keeps the failure message from reading an answer that is not there.
    QVERIFY2(!answer.has_value(), answer ? qPrintable(answer->text) : "");
}

void TestCommandLine::windowOpensIgnoring_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("a file dropped onto the program")
        << QStringList{"/home/jana/Plocha/matice.txt"}
        << ignored("unexpected argument '/home/jana/Plocha/matice.txt'");
    QTest::newRow("a launcher's URL beside Qt's options")
        << QStringList{"-style", "Fusion", "file:///home/jana/matice%20č.txt"}
        << ignored("unexpected argument 'file:///home/jana/matice%20č.txt'");
    QTest::newRow("several arguments: the first named")
        << QStringList{"a.txt", "b.txt"} << ignored("unexpected argument 'a.txt'");
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << ignored("unknown option '--bogus'");
    QTest::newRow("unknown short option") << QStringList{"-x"} << ignored("unknown option '-x'");
    // The message names the option up to its "=", so the expected text has '--frob' and not
    // '--frob=1'.
    QTest::newRow("unknown option after a Qt option with its value")
        << QStringList{"-style=Fusion", "--frob=1"} << ignored("unknown option '--frob'");
    QTest::newRow("an option after -- is an argument")
        << QStringList{"-reverse", "--", "-x"} << ignored("unexpected argument '-x'");
    QTest::newRow("a Qt option without its value")
        << QStringList{"-platform"} << ignored("missing value after '-platform'");
    QTest::newRow("a value for a Qt option that takes none")
        << QStringList{"-reverse=yes"} << ignored("unexpected value after '-reverse'");
}

void TestCommandLine::windowOpensIgnoring()
{
    // One line on standard error, and no exit status: the window opens.
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const auto answer = ReadCommandLine(QStringList{"matice"} + arguments);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->stream, TStream::Error);
    QCOMPARE(answer->text, error);
    // A status of 0 would fail here as well: what counts is that there is none.
    QVERIFY2(!answer->status.has_value(), "the program would end");
}

// Creates a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
