#include "accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace
{

// Qt asks the factory with each class name up the object's class chain, the
// most derived first, so subclasses of these classes get the same roles.
QAccessibleInterface *accessibleRoleFor(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr)
        return nullptr;
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleRoleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
