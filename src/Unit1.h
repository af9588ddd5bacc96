// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The one window of the program: its components, where they sit, and the
// handlers that the components' events call. The handlers work on the
// program-wide workspace; the window only shows what they produce.
#pragma once

#include "controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

class TWindowSurface;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Components, named as the handlers and the tests know them.
    TMemo *Memo1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    TMemo *Memo2;
    QSlider *TrackBar1;
    QLineEdit *Edit1;
    TMemo *Memo3;
    TMemo *Memo4;
    TImage *Image1;
    QPushButton *Button4;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label4;
    TLabel *Label5;
    QTimer *Timer1;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormCreate();
    void TrackBar1Change();
    void Button4Click();
    // One step of the credits ticker: the next character of the line on the
    // window's own surface, placed by the window's current outer size.
    void Timer1Timer();

    // The window's own surface: what is drawn on it lasts until the system
    // next repaints that part of the window.
    TCanvas &Canvas();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createComponents();
    void arrangeTabOrder();
    void connectEvents();
    // The credits ticker runs from the window's creation to the program's end.
    void startTicking();

    TWindowSurface *surface; // a child of the window
};

// The program's one window, for code outside it that needs it: set before
// FormCreate runs, and null once no window is left. The window's own handlers
// use themselves, since tests build several windows over a run; there Form1
// is the newest window still alive.
extern TForm1 *Form1;
