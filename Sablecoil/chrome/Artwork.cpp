// SPDX-License-Identifier: MIT
// Artwork: SVG pictures by name, rendered per device pixel ratio and cached.
#include "Artwork.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace {

// Compared case-insensitively, so "Knob.TIFF" and "Knob" name the same resource.
const QString sTiffEnding = QStringLiteral(".tiff");

// Renderers are kept per name for the process's life, including a null entry for a missing or
// invalid file, so each name is loaded at most once. The returned pointer stays valid because the
// hash keeps the shared_ptr.
QSvgRenderer* rendererFor(const QString& name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> sRenderers;
    auto it = sRenderers.find(name);
    if (it == sRenderers.end()) {
        const QString path = Artwork::resourcePath(name);
        std::shared_ptr<QSvgRenderer> renderer;
        if (QFile::exists(path)) {
            renderer = std::make_shared<QSvgRenderer>(path);
            if (!renderer->isValid()) {
                renderer.reset();
            }
        }
        it = sRenderers.insert(name, renderer);
    }
    return it->get();
}

} // namespace

namespace Artwork {

QString resourcePath(const QString& name) {
    QString base = name;
    if (base.endsWith(sTiffEnding, Qt::CaseInsensitive)) {
        base.chop(sTiffEnding.size());
    }
    return QStringLiteral(":/artwork/%1.svg").arg(base);
}

bool exists(const QString& name) {
    return rendererFor(name) != nullptr;
}

QSize size(const QString& name) {
    QSvgRenderer* renderer = rendererFor(name);
    return renderer != nullptr ? renderer->defaultSize() : QSize();
}

QPixmap pixmap(const QString& name, qreal devicePixelRatio, QSize size) {
    QSvgRenderer* renderer = rendererFor(name);
    if (renderer == nullptr) {
        return {};
    }
    // An empty requested size means the SVG's own default size.
    if (size.isEmpty()) {
        size = renderer->defaultSize();
    }
    // The key holds the name, logical size and ratio, so each combination is rendered once, e.g.
    // "sc-art:Knob:14x14@2"; an entry evicted from QPixmapCache is rendered again.
    const QString key = QStringLiteral("sc-art:%1:%2x%3@%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    // Rounded up so no device pixel is lost: 15x15 at ratio 1.5 gives 22.5, which becomes 23x23.
    const QSize device(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    QPixmap result = QPixmap::fromImage(image);
    // With the ratio set, the pixmap covers size logical pixels when drawn.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

void draw(QPainter& painter, const QString& name, QPointF topLeft, QSize size) {
    // Without a paint device, the painter draws at ratio 1.
    qreal ratio = 1.0;
    if (painter.device() != nullptr) {
        ratio = painter.device()->devicePixelRatioF();
    }
    const QPixmap picture = pixmap(name, ratio, size);
    if (!picture.isNull()) {
        painter.drawPixmap(topLeft, picture);
    }
}

// Cached per name for the process's life and computed at ratio 1, so the region is in logical
// pixels.
QRegion opaqueRegion(const QString& name) {
    static QHash<QString, QRegion> sRegions;
    const auto it = sRegions.constFind(name);
    if (it != sRegions.constEnd()) {
        return *it;
    }
    QRegion region;
    const QPixmap picture = pixmap(name, 1.0);
    if (!picture.isNull()) {
        // Every pixel with any coverage counts, so antialiased edges stay
        // inside the window's shape; runs of such pixels make the region.
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        // Each row is split into runs: transparent pixels are skipped, then a run of pixels with
        // any alpha becomes a one-pixel-high rectangle. Alphas 0,0,255,128,0 give QRect(2, y, 2,
        // 1).
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int x = 0;
            while (x < image.width()) {
                while (x < image.width() && qAlpha(line[x]) == 0) {
                    ++x;
                }
                const int start = x;
                while (x < image.width() && qAlpha(line[x]) != 0) {
                    ++x;
                }
                if (x > start) {
                    region += QRect(start, y, x - start, 1);
                }
            }
        }
    }
    // An empty region is cached too, so a missing picture is not probed again.
    sRegions.insert(name, region);
    return region;
}

} // namespace Artwork
