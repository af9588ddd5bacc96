// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A user at the window who does anything in any order: clicks the four
// buttons where they are, moves the slider by value, by keys and by mouse,
// lets the timer tick, types into the panes and the edit box, resizes the
// window from 1 x 1 to thousands of pixels, hides, minimises and restores it.
// Every step is chosen from a seeded generator, so a run is replayed exactly
// from its seed. Each step also tells the ExpectedWindow what it did;
// problems() lists each way the window differs from it or breaks a rule that
// must hold whatever was done. The timer's own ticking must be stopped by the
// caller: ticks come only from step().
#pragma once

#include "usermodel.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <cstdint>

class QWidget;
class TForm1;

class RandomUser
{
public:
    RandomUser(TForm1 &form, std::uint64_t seed);

    // Does one random thing and says what, for a failure's message.
    QString step();
    QStringList problems() const;

    const ExpectedWindow &expected() const { return model; }

private:
    enum class Action {
        Button,
        SliderValue,
        SliderKey,
        SliderMouse,
        Ticks,
        TypeIntoPane,
        TypeIntoEdit,
        Resize,
        Hide,
        Minimize,
        Restore
    };

    std::uint64_t next();
    int below(int bound);
    int between(int low, int high);
    QSize sizeBetween(QSize smallest, QSize largest);
    Action chooseAction();

    QString clickButton();
    QString slideByValue();
    QString slideByKey();
    QString slideByMouse();
    QString tick();
    void checkLastCharacter();
    QString typeIntoPane();
    QString typeIntoEdit();
    QString resize();
    QString hide();
    QString minimize();
    QString restore();

    bool onScreen() const;
    // A random point of `widget` where a click reaches it, in window
    // coordinates; false when no part of it is inside the window.
    bool pointOn(QWidget *widget, QPoint &inWindow);
    void clickAt(QPoint inWindow);
    QList<TypedKey> randomKeys(bool digitsMostly);
    void press(QWidget *widget, const QList<TypedKey> &keys);

    void checkSize(QStringList &found) const;
    void checkMatrices(QStringList &found) const;
    void checkFreshOperations(QStringList &found) const;
    void checkPanes(QStringList &found) const;
    void checkStatistics(QStringList &found) const;
    void checkPicture(QStringList &found) const;
    void checkCredits(QStringList &found) const;

    TForm1 &form;
    ExpectedWindow model;
    std::uint64_t state;
    // Set by the operations command, cleared by anything that changes the
    // matrices or the size afterwards: the results then no longer follow
    // from SavedMatrix and WorkMatrix at the current size.
    bool operationsFresh = false;
    const QColor initialTextColour;
    QString creditsProblem; // found by the last step's ticks
};
