// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "accessibility.h"
#include "announcements.h"
#include "chart.h"
#include "engine.h"
#include "ticker.h"
#include "windowsurface.h"
#include "workspace.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

TForm1 *Form1 = nullptr;

namespace
{

// The windows alive, the oldest first; Form1 is the newest of them.
std::vector<TForm1 *> livingWindows;

void setStatisticsVisible(TForm1 &form, bool visible)
{
    for (TLabel *label : {form.Label1, form.Label2, form.Label3, form.Label4})
        label->setVisible(visible);
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), surface(new TWindowSurface(*this))
{
    livingWindows.push_back(this);
    Form1 = this;
    InstallAccessibleRoles();
    createComponents();
    arrangeTabOrder();
    connectEvents();
    startTicking();
    FormCreate();
}

TForm1::~TForm1()
{
    std::erase(livingWindows, this);
    Form1 = livingWindows.empty() ? nullptr : livingWindows.back();
}

void TForm1::connectEvents()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::startTicking()
{
    Timer1->start();
}

void TForm1::FormCreate()
{
    MatrixSize = StartMatrixSize;
    // Kept as designed: docs/behaviour.md, "Memo1 in the sum and product panes".
    Memo1->setText(QString());
    Memo2->setText(QString());
    Edit1->setText(DecimalText(MatrixSize));
    Label5->setCaption(SizeCaption(MatrixSize));
}

void TForm1::TrackBar1Change()
{
    MatrixSize = TrackBar1->value();
    Edit1->setText(DecimalText(MatrixSize));
    Label5->setCaption(SizeCaption(MatrixSize));
    // Orca 43 says a slider's new value as a plain number: it would take a
    // "valuetext" object attribute instead, but Qt 6.4's AT-SPI bridge gives no
    // object attributes. A changed description or name of the focused slider
    // does not help either: the bridge sends the object instead of the new
    // text with the change, and Orca's handler fails on it. So the caption is
    // announced like a command's outcome, after the number.
    // A departure: docs/behaviour.md, "Screen-reader announcements".
    Announce(*this, Label5->text());
}

void TForm1::Button1Click()
{
    Memo2->setText(QString());
    Memo3->setText(QString());
    Memo4->setText(QString());
    TCanvas &canvas = Image1->Canvas();
    canvas.Brush.Color = Qt::white;
    canvas.Rectangle(0, 0, Image1->width(), Image1->height());
    Memo1->setText(QStringLiteral("Byla vygenerována matice ") + DecimalText(MatrixSize) +
                   QStringLiteral(" x ") + DecimalText(MatrixSize));
    for (int i = 1; i <= MatrixSize; ++i)
        for (int j = 1; j <= MatrixSize; ++j)
            WorkMatrix(i, j) = RandomBelow(9);
    setStatisticsVisible(*this, false);
    Image1->setAccessibleDescription(QString());
    Announce(*this, Memo1->toPlainText());
}

void TForm1::Button2Click()
{
    Memo1->setText(QStringLiteral("Byla vygenerována matice: "));
    for (int i = 1; i <= MatrixSize; ++i)
        Memo1->addLine(SpacedRow(WorkMatrix, i, MatrixSize));
    setStatisticsVisible(*this, false);
    Announce(*this, PaneSentence(Memo1->lines()));
}

void TForm1::Button3Click()
{
    const int n = MatrixSize;
    // Kept as designed: docs/behaviour.md, "Operations twice give the matrix back".
    CopyAndTranspose(WorkMatrix, SavedMatrix, n);
    Memo2->setText(QStringLiteral("Transponovaná matice"));
    for (int i = 1; i <= n; ++i)
        Memo2->addLine(SpacedRow(WorkMatrix, i, n));

    AddMatrices(WorkMatrix, SavedMatrix, ResultMatrix, n);
    Memo3->setText(QStringLiteral("Součet matic"));
    for (int i = 1; i <= n; ++i)
        Memo3->addLine(AlignedRow(ResultMatrix, i, n));

    // SavedMatrix x WorkMatrix, that is M x M-transposed; it replaces the sum.
    MultiplyMatrices(SavedMatrix, WorkMatrix, ResultMatrix, n);
    Memo4->setText(QStringLiteral("Součin matic"));
    for (int i = 1; i <= n; ++i)
        Memo4->addLine(AlignedRow(ResultMatrix, i, n));

    setStatisticsVisible(*this, false);
    Announce(*this, PanesSentence({Memo2->lines(), Memo3->lines(), Memo4->lines()}));
}

void TForm1::Button4Click()
{
    const int n = MatrixSize;
    TCanvas &canvas = Image1->Canvas();
    canvas.Brush.Color = Qt::white;
    canvas.Rectangle(0, 0, Image1->width(), Image1->height());
    DrawAxes(canvas);
    DrawLevel100(canvas);
    DrawCaptions(canvas, ScreenFonts());
    canvas.Brush.Color = Qt::blue;
    // Bars go column by column (k = n * c + r) while the cells are visited
    // row by row; for a product made at this size the two orders agree.
    // Kept as designed: docs/behaviour.md, "Bars go column by column".
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            DrawBar(canvas, n * c + r, ResultMatrix(r + 1, c + 1));
    const TChartStatistics statistics = ChartStatistics(ResultMatrix, n);
    ResultMin = statistics.Min;
    ResultMax = statistics.Max;
    ResultSum = statistics.Sum;
    ResultAverage = RoundedAverage(ResultSum, n);

    Label1->setCaption(QStringLiteral("Min = ") + DecimalText(ResultMin));
    Label2->setCaption(QStringLiteral("Max = ") + DecimalText(ResultMax));
    Label3->setCaption(QStringLiteral("Suma = ") + DecimalText(ResultSum));
    // Kept as designed: docs/behaviour.md, "Pruměr (sic) in the average label".
    Label4->setCaption(QStringLiteral("Pruměr = ") +
                       GeneralText(ResultAverage, QLocale::system().decimalPoint()));
    setStatisticsVisible(*this, true);
    Image1->setAccessibleDescription(ChartDescription(ResultMatrix, n));
    Announce(*this,
             StatisticsSentence({Label1->text(), Label2->text(), Label3->text(), Label4->text()}));
}

void TForm1::Timer1Timer()
{
    // The outer size, frame included: the line keeps its place relative to
    // the window's outer edges.
    // Kept as designed: docs/behaviour.md, "The credits line follows the outer size".
    DrawNextCreditsCharacter(Canvas(), frameGeometry().size());
}

TCanvas &TForm1::Canvas()
{
    return surface->Canvas();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    // The background is already filled; what was drawn on the surface since
    // the last repaint goes over it, and the components over that.
    QPainter painter(this);
    surface->paint(painter, event->rect());
}
