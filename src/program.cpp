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
    application->setWindowIcon(ApplicationIcon());
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.matice.Matice"));
    TForm1 form;
    form.show();
    return application->exec();
}
