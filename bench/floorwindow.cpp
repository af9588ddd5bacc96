// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "floorwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace
{

// Must equal the length of Characters, because tick wraps on this count and paintEvent indexes the
// string with the result.
constexpr int CharacterCount = 32;
constexpr int CharacterPitch = 13;
const QString Characters = QStringLiteral("Podlaha: holé okno bez programu.");

// The window owns the label as its parent. The text is read as Latin-1, so a caption with letters
// outside it, such as ě, needs a QString, as button takes.
QLabel *label(QWidget *window, const char *text, QPoint at, bool visible)
{
    auto *result = new QLabel(QLatin1String(text), window);
    result->move(at);
    result->adjustSize();
    result->setVisible(visible);
    return result;
}

void pane(QWidget *window, QPoint at)
{
    auto *result = new QPlainTextEdit(QStringLiteral("Memo1"), window);
    result->setGeometry(QRect(at, QSize(209, 217)));
}

void button(QWidget *window, int top, const QString &caption)
{
    auto *result = new QPushButton(caption, window);
    result->setGeometry(256, top, 249, 33);
}

} // namespace

// The ticker is a child of the window and already runs when the constructor returns; code that
// steps by hand must stop it through timer() first.
FloorWindow::FloorWindow(Repaint repaint)
    : repaint(repaint), ticker(new QTimer(this)), characterFont(QStringLiteral("Courier New"))
{
    Q_ASSERT(Characters.size() == CharacterCount);
    characterFont.setPixelSize(11);
    createComponents();
    ticker->setInterval(100);
    connect(ticker, &QTimer::timeout, this, &FloorWindow::tick);
    ticker->start();
}

void FloorWindow::createComponents()
{
    setWindowTitle(QStringLiteral("Podlaha"));
    resize(MATICE_CLIENT_WIDTH, MATICE_CLIENT_HEIGHT);
    label(this, "Label1", QPoint(272, 214), false);
    label(this, "Label2", QPoint(416, 214), false);
    label(this, "Label3", QPoint(272, 236), false);
    label(this, "Label4", QPoint(416, 236), false);
    (new QWidget(this))->setGeometry(256, 304, 249, 217);
    label(this, "Matice 4x4", QPoint(272, 30), true);
    pane(this, QPoint(32, 32));
    pane(this, QPoint(32, 304));
    pane(this, QPoint(520, 32));
    pane(this, QPoint(520, 304));
    button(this, 80, QStringLiteral("Naplnění matice náhodnými hodnotami"));
    button(this, 112, QStringLiteral("Zobrazit matici"));
    button(this, 144, QStringLiteral("Matematické operace s maticemi"));
    button(this, 176, QStringLiteral("Nakreslit graf prvků matice"));
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setGeometry(256, 43, 178, 31);
    slider->setRange(2, 5);
    slider->setValue(4);
    (new QLineEdit(QStringLiteral("4"), this))->setGeometry(440, 33, 65, 27);
}

QRect FloorWindow::characterRect() const
{
    // The same places as the program's ticker: along the bottom, following
    // the window's size.
    const QFontMetrics metrics(characterFont);
    // Measured from the middle of the window in steps of 13 pixels: position 1 starts 217 pixels
    // to its left, position 32 starts 186 to its right.
    const QPoint at(width() / 2 - 230 + CharacterPitch * position, height() - 50);
    return QRect(at, QSize(metrics.horizontalAdvance(u'W'), metrics.height()));
}

void FloorWindow::tick()
{
    // Cycles through 1..32: 0 goes to 1, 31 to 32, and 32 back to 1.
    position = position % CharacterCount + 1;
    switch (repaint) {
    case Repaint::Character:
        // Only schedules a paint event for this rectangle, so characters drawn at other places
        // stay until their area is repainted.
        update(characterRect());
        break;
    case Repaint::WholeWindow:
        update();
        break;
    }
}

void FloorWindow::paintEvent(QPaintEvent *)
{
    // Before the first tick there is no character to draw, and position - 1 would index the string
    // at -1.
    if (position == 0)
        return;
    QPainter painter(this);
    painter.setFont(characterFont);
    // Draws the current character alone, so a whole-window repaint wipes the earlier ones.
    painter.drawText(characterRect(), Qt::AlignLeft | Qt::AlignTop, Characters.at(position - 1));
}
