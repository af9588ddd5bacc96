// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows screen reader is told: after the slider and each command,
// the sentence the core makes of what the window shows is raised as a UI
// Automation notification on the window's element, as an action completed
// whose most recent one supersedes the rest. Run under Wine on Qt's windows
// platform, in a prefix whose uiautomationcore.dll is the tests' stand-in
// (uiautomationcore_double.cpp), which records each notification.
#include "announcements.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace
{

struct TNotification {
    QString window;
    QString kind;
    QString processing;
    QString activity;
    QString text;
};

// uiautomationcore.h's NotificationKind_ActionCompleted and
// NotificationProcessing_ImportantMostRecent.
const QString ActionCompleted = QStringLiteral("2");
const QString ImportantMostRecent = QStringLiteral("1");

QList<TNotification> notificationsIn(const QString &path)
{
    QFile file(path);
    QList<TNotification> notifications;
    if (!file.open(QIODevice::ReadOnly))
        return notifications;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5)
            notifications.append({fields[0], fields[1], fields[2], fields[3], fields[4]});
        else
            notifications.append({QString(), QString(), QString(), QString(), line});
    }
    return notifications;
}

QStringList textsIn(const QString &path)
{
    QStringList texts;
    for (const TNotification &notification : notificationsIn(path))
        texts << notification.text;
    return texts;
}

void setMatrix(TMatrix &matrix, const QList<QList<int>> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            matrix(i + 1, j + 1) = rows[i][j];
}

} // namespace

class TestUiaNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachSentenceIsRaisedOnTheWindow();

private:
    QTemporaryDir folder;
    QString record;
};

void TestUiaNotification::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    QVERIFY(folder.isValid());
    record = folder.filePath(QStringLiteral("notifications.txt"));
    // Set in Windows' own environment block, where the stand-in reads it.
    const QString path = QDir::toNativeSeparators(record);
    QVERIFY(SetEnvironmentVariableW(L"MATICE_UIA_NOTIFICATIONS",
                                    reinterpret_cast<const wchar_t *>(path.utf16())));
}

void TestUiaNotification::eachSentenceIsRaisedOnTheWindow()
{
    std::unique_ptr<TForm1> form;
    QVERIFY(OpenWindow(form, TTicking::Stopped));
    QStringList said;

    form->TrackBar1->setValue(2);
    said << form->Label5->text();
    QTRY_COMPARE(textsIn(record), said);

    form->Button1->click();
    said << form->Memo1->toPlainText();
    QTRY_COMPARE(textsIn(record), said);

    setMatrix(WorkMatrix, {{1, 2}, {3, 4}});
    form->Button2->click();
    said << PaneSentence(form->Memo1->lines());
    QTRY_COMPARE(textsIn(record), said);

    form->Button3->click();
    said << PanesSentence({form->Memo2->lines(), form->Memo3->lines(), form->Memo4->lines()});
    QTRY_COMPARE(textsIn(record), said);

    form->Button4->click();
    said << StatisticsSentence(
        {form->Label1->text(), form->Label2->text(), form->Label3->text(), form->Label4->text()});
    QTRY_COMPARE(textsIn(record), said);

    // The same sentences as the Linux screen reader hears.
    QCOMPARE(said, QStringList({QStringLiteral("Matice 2x2"),
                                QStringLiteral("Byla vygenerována matice 2 x 2"),
                                QStringLiteral("Byla vygenerována matice: 1 2, 3 4"),
                                QStringLiteral("Transponovaná matice: 1 3, 2 4. Součet matic: "
                                               "2 5, 5 8. Součin matic: 5 11, 11 25"),
                                QStringLiteral("Min = 5; Max = 25; Suma = 52; Pruměr = 13")}));
    const QString window = QString::number(quintptr(form->winId()));
    for (const TNotification &notification : notificationsIn(record)) {
        QCOMPARE(notification.window, window);
        QCOMPARE(notification.kind, ActionCompleted);
        QCOMPARE(notification.processing, ImportantMostRecent);
        QCOMPARE(notification.activity, QStringLiteral("Matice.Announcement"));
    }
}

QTEST_MAIN(TestUiaNotification)
#include "tst_uianotification.moc"
