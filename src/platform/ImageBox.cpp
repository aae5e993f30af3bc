#include "platform/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
}

const QImage &ImageBox::picture() const
{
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
    update();
}

void ImageBox::setPictureResource(const QString &resource)
{
    m_picture = QImage();
    m_resource = resource;
    update();
}

void ImageBox::clearPicture()
{
    m_resource.clear();
    m_picture = QImage();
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
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), shown);
    } else {
        painter.drawImage(QPoint(0, 0), shown);
    }
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
