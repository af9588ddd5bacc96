// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icons.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>

#include <vector>

namespace
{

QIcon iconOfSizes(const std::vector<int> &sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/icons/matice-%1.png").arg(size), "png");
        // Told the format, Qt would still load every image format plugin to
        // ask whether it reads PNG too, unless told to trust the format.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// An icon whose images are read when it is first asked about, not when it is
// made. The application icon only stands in for windows without an icon of
// their own, and the one window has its own, so decoding its five images, one
// of them 256 pixels square, at every start would be work for nothing.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::vector<int> sizes) : sizes(std::move(sizes)) {}

    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    bool isNull() override { return sizes.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // `size` counts device pixels here; QIcon::pixmap wants logical ones.
        return loaded().pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &loaded()
    {
        if (icon.isNull())
            icon = iconOfSizes(sizes);
        return icon;
    }

    std::vector<int> sizes;
    QIcon icon;
};

} // namespace

QIcon ApplicationIcon()
{
    return QIcon(new DeferredIconEngine({16, 24, 32, 48, 256}));
}

QIcon WindowIcon()
{
    return iconOfSizes({16, 32});
}
