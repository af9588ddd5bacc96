// Program entry: seed the random generator, then the application, the one
// window, and the event loop until the window closes. Nothing is saved.
#include "Unit1.h"
#include "display.h"
#include "icons.h"
#include "workspace.h"

int main(int argc, char *argv[])
{
    SeedRandom();
    const auto application = OpenApplication(argc, argv);
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.matice.Matice"));
    TForm1 form;
    form.show();
    // Only once the window exists: X11 would otherwise give the new window the
    // application icon first, all five images of it, and replace it at once
    // with the window's own.
    application->setWindowIcon(ApplicationIcon());
    return application->exec();
}
