// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the program is measured against: a bare Qt window with the same
// components at the same places and the same texts, and a
// 100 ms timer that repaints one character-sized rectangle walking along the
// bottom of the window. It owns nothing else: no icon, no fonts of its own
// beyond the one character, no state but the character's position.
#pragma once

#include <QTimer>
#include <QWidget>

class FloorWindow : public QWidget
{
    Q_OBJECT
public:
    // What one tick repaints: the character's rectangle, or the whole window
    // (the costly way a ticker could be written, for comparison).
    enum class Repaint { Character, WholeWindow };

    explicit FloorWindow(Repaint repaint);

    QTimer *timer() const { return ticker; }
    // One timer step: move to the next character place and ask for a repaint.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createComponents();
    QRect characterRect() const;

    Repaint repaint;
    QTimer *ticker;
    QFont characterFont;
    int position = 0; // 1..32 once the first tick ran
};
