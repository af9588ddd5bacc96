// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window's components sit and how they look: the designed layout at
// 96 pixels per inch. Qt scales it on denser screens, as it does every window.
#include "Unit1.h"

#include "icons.h"
#include "workspace.h"

namespace
{

// From src/window/clientsize.txt, where the tests read it too.
constexpr QSize ClientSize(MATICE_CLIENT_WIDTH, MATICE_CLIENT_HEIGHT);
constexpr QSize ImageSize(249, 217);
constexpr int TimerInterval = 100; // ms

// The layout was made for faces that Debian does not ship. Where they are
// missing, the metric-compatible Liberation faces (installed with the program)
// stand in: the wider default sans would cut off the longest button caption,
// and naming them spares the font matcher a fallback search at start-up.
// A departure: docs/behaviour.md, "Liberation faces stand in for Tahoma and Courier".
void substituteMissingFaces()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            QStringLiteral("Tahoma"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
        QFont::insertSubstitutions(QStringLiteral("Courier"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                    QStringLiteral("Courier New")});
        return true;
    }();
    Q_UNUSED(substituted);
}

QFont tahoma(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont paneFont()
{
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(11);
    // The rows are aligned in columns of characters; any fallback must be
    // fixed-pitch too.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TLabel *label(QWidget *form, const char *name, QPoint at, bool visible)
{
    auto *result = named(new TLabel(QLatin1String(name), form), name);
    result->move(at);
    result->setVisible(visible);
    return result;
}

TMemo *memo(QWidget *form, const char *name, QPoint at, const QString &accessibleName)
{
    auto *result = named(new TMemo(form), name);
    result->setGeometry(QRect(at, QSize(209, 217)));
    result->setFont(paneFont());
    result->setText(QStringLiteral("Memo1"));
    result->setAccessibleName(accessibleName);
    return result;
}

QPushButton *button(QWidget *form, const char *name, int top, const QString &caption)
{
    auto *result = named(new QPushButton(caption, form), name);
    result->setGeometry(256, top, 249, 33);
    result->setFont(tahoma(13));
    return result;
}

} // namespace

void TForm1::createComponents()
{
    substituteMissingFaces();
    setWindowTitle(QStringLiteral("Matice"));
    setWindowIcon(WindowIcon());
    resize(ClientSize);
    setFont(tahoma(11));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    // Creation order is stacking order: where the buttons overlap by one
    // pixel, the later one lies on top.
    // Kept as designed: docs/behaviour.md, "The buttons overlap by one pixel".
    Label1 = label(this, "Label1", QPoint(272, 214), false);
    Label2 = label(this, "Label2", QPoint(416, 214), false);
    Label3 = label(this, "Label3", QPoint(272, 236), false);
    Label4 = label(this, "Label4", QPoint(416, 236), false);

    Image1 = named(new TImage(ImageSize, this), "Image1");
    Image1->setGeometry(QRect(QPoint(256, 304), ImageSize));
    Image1->setAccessibleName(QStringLiteral("Graf prvků matice součinů"));

    Label5 = label(this, "Label5", QPoint(272, 30), true);

    Memo1 = memo(this, "Memo1", QPoint(32, 32), QStringLiteral("Vygenerovaná matice"));
    Memo2 = memo(this, "Memo2", QPoint(32, 304), QStringLiteral("Transponovaná matice"));
    Memo3 = memo(this, "Memo3", QPoint(520, 32), QStringLiteral("Součet matic"));
    Memo4 = memo(this, "Memo4", QPoint(520, 304), QStringLiteral("Součin matic"));

    Button1 = button(this, "Button1", 80, QStringLiteral("Naplnění matice náhodnými hodnotami"));
    Button2 = button(this, "Button2", 112, QStringLiteral("Zobrazit matici"));
    Button3 = button(this, "Button3", 144, QStringLiteral("Matematické operace s maticemi"));
    Button4 = button(this, "Button4", 176, QStringLiteral("Nakreslit graf prvků matice"));

    TrackBar1 = named(new QSlider(Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setGeometry(256, 43, 178, 31);
    TrackBar1->setRange(2, 5);
    TrackBar1->setValue(StartMatrixSize);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setAccessibleName(QStringLiteral("Výběr velikosti matice"));

    // Kept as designed: docs/behaviour.md, "Typing changes nothing".
    Edit1 = named(new QLineEdit(QStringLiteral("Edit1"), this), "Edit1");
    Edit1->setGeometry(440, 33, 65, 27);
    Edit1->setFont(tahoma(16, true));
    Edit1->setAccessibleName(QStringLiteral("Velikost matice"));

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(TimerInterval);
}

void TForm1::arrangeTabOrder()
{
    QWidget *const order[] = {Memo1,   Memo2,   Memo3,   Memo4,     Button1,
                              Button2, Button3, Button4, TrackBar1, Edit1};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
