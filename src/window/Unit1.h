// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1, the program's one window. Its components keep the names of the
// component model the window reproduces; what each one is:
//   Button1    fill: random digits into the matrix (Button1Click)
//   Button2    show: the matrix listed in Memo1 (Button2Click)
//   Button3    operations: transpose, sum and product (Button3Click)
//   Button4    chart: the product's cells as bars, with statistics (Button4Click)
//   Memo1      the generated matrix
//   Memo2      its transpose
//   Memo3      the sum of the matrix and its transpose
//   Memo4      their product
//   Label1     the chart's minimum
//   Label2     the chart's maximum
//   Label3     the chart's sum
//   Label4     the chart's average
//   Label5     the size caption, "Matice 4x4"
//   Edit1      the size as a number
//   Image1     the chart
//   TrackBar1  the size selector, 2 to 5 (TrackBar1Change)
//   Timer1     the credits ticker, every 100 ms (Timer1Timer)
// What the window does on purpose though it looks odd: docs/behaviour.md.
//
// This unit holds the components, where they sit, and the handlers that the
// components' events call. The handlers work on the program-wide workspace;
// the window only shows what they produce.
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
