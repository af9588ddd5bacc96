// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that leaks one block of its own as it first paints, then ends as
// the program does: its application object goes, and with it whatever the
// platform set up. Under the leak check of the Wayland tests the report must
// name that block, from the paint, and nothing else (test_wayland_leakcheck.py).

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{

// A size nothing else allocates, so that its report is told apart.
constexpr std::size_t LeakSize = 4099;

void *volatile Dropped = nullptr;

class LeakingWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        if (Leaked)
            return;
        Leaked = true;
        auto *block = static_cast<char *>(std::malloc(LeakSize));
        std::memset(block, 0x5a, LeakSize);
        Dropped = block;
        Dropped = nullptr;
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool Leaked = false;
};

// Overwrites the stack below main's frame, where the event loop's frames
// were: a stale copy of the block's address there would keep the block
// reachable when the leak check scans the stack at exit.
[[gnu::noinline]] void ScrubStack()
{
    volatile char area[256 * 1024];
    for (auto &byte : area)
        byte = 0;
}

} // namespace

int main(int argc, char **argv)
{
    int status = 0;
    {
        QApplication app(argc, argv);
        LeakingWindow window;
        window.resize(320, 200);
        window.show();
        status = app.exec();
    }
    ScrubStack();
    return status;
}
