/*
 * Builds the application and window icons from embedded PNG images, one per pixel size, with the
 * size in the name.
 */
#include "icons.h"

namespace
{

QIcon iconOfSizes(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(QStringLiteral(":/icons/matice-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon ApplicationIcon()
{
    return iconOfSizes({16, 24, 32, 48, 256});
}

QIcon WindowIcon()
{
    return iconOfSizes({16, 32});
}
