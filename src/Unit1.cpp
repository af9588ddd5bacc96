/*
 * Builds the window in a fixed order: the constructor publishes the object in Form1, creates the
 * components, connects their signals and lets FormCreate set the starting state. MatrixSize lives
 * outside the class; it starts at 4, and the slider's handler keeps it, Edit1 and the Label5
 * caption in step.
 */
#include "Unit1.h"

#include "workspace.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    // Must precede connectEvents, which dereferences the component pointers.
    createComponents();
    setTabOrder();
    connectEvents();
    FormCreate();
}

TForm1::~TForm1()
{
    // A window built later has taken Form1 over, so destroying an older one must leave the pointer
    // alone.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::connectEvents()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::FormCreate()
{
    MatrixSize = 4;
    Memo1->setText(QString());
    Memo2->setText(QString());
    Edit1->setText(DecimalText(MatrixSize));
    Label5->setCaption(QStringLiteral("Matice ") + DecimalText(MatrixSize) + QStringLiteral("x") +
                       DecimalText(MatrixSize));
}

void TForm1::TrackBar1Change()
{
    MatrixSize = Form1->TrackBar1->value();
    Form1->Edit1->setText(DecimalText(MatrixSize));
    Form1->Label5->setCaption(QStringLiteral("Matice ") + DecimalText(MatrixSize) +
                              QStringLiteral("x") + DecimalText(MatrixSize));
}

void TForm1::Button1Click() {}

void TForm1::Button2Click() {}

void TForm1::Button3Click() {}

void TForm1::Button4Click() {}

void TForm1::Timer1Timer() {}
