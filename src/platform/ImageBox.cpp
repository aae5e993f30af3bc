/*
 * Draws the control's picture, decoding a pending resource on first use in picture(), either at
 * its own size or stretched through a cached copy scaled to the control's device-pixel size; every
 * setter drops that copy and schedules a repaint.
 */
#include "platform/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget *parent) : QWidget(parent) {}

const QImage &ImageBox::picture() const
{
    // Decoded once, then the name is cleared; a resource that fails to load stays a null picture
    // and is not retried.
    if (!m_resource.isEmpty()) {
        m_picture = QImage(m_resource);
        m_resource.clear();
    }
    return m_picture;
}

void ImageBox::setPicture(const QImage &picture)
{
    m_resource.clear();
    m_picture = picture;
    m_scaled = QImage();
    update();
}

void ImageBox::setPictureResource(const QString &resource)
{
    m_picture = QImage();
    m_scaled = QImage();
    m_resource = resource;
    update();
}

void ImageBox::clearPicture()
{
    m_resource.clear();
    m_picture = QImage();
    m_scaled = QImage();
    update();
}

void ImageBox::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    const QImage &shown = picture();
    if (shown.isNull()) {
        return;
    }
    QPainter painter(this);
    if (m_stretch) {
        const qreal ratio = devicePixelRatioF();
        // At ratio 1.5 a 200×100 control gives 300×150, drawn back at 200×100 logical pixels.
        const QSize target = (QSizeF(size()) * ratio).toSize();
        if (target.isEmpty()) {
            return;
        }
        // Rescaled only when the control's size changes.
        if (m_scaled.size() != target) {
            m_scaled =
                shown.size() == target ? shown : shown.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(ratio);
        }
        painter.drawImage(QPoint(0, 0), m_scaled);
    } else {
        painter.drawImage(QPoint(0, 0), shown);
    }
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the control (pressed, then dragged away) emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
