#pragma once

#include <QBackingStore>
#include <QImage>
#include <QWidget>

// What the screen shows of a widget now: its part of its window's backing store,
// where partial repaints land over what was painted before (a null image where the
// platform keeps no such picture).
inline QImage OnScreen(QWidget *widget)
{
    QBackingStore *store = widget->window()->backingStore();
    auto *image = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    if (!image) {
        return {};
    }
    const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return image->copy(place).convertToFormat(QImage::Format_RGB32);
}
