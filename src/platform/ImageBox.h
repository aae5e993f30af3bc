#pragma once

#include <QImage>
#include <QWidget>

// A picture control: it holds a picture of its own (or none) and draws it either
// at its own size from the top-left corner or stretched over the whole control.
// Stretched, the picture is scaled once for the control's size and the scaled copy
// drawn from then on, so that a large picture costs its repaints no more than a
// small one does.
class ImageBox : public QWidget
{
    Q_OBJECT
  public:
    explicit ImageBox(QWidget *parent = nullptr);

    bool hasPicture() const
    {
        return !picture().isNull();
    }
    const QImage &picture() const;
    void setPicture(const QImage &picture);
    // The picture of a design resource, decoded only when it is first needed (to
    // paint it, or when asked for it): a window made hidden at start-up pays for
    // its pictures when it is first shown.
    void setPictureResource(const QString &resource);
    void clearPicture();

    bool stretch() const
    {
        return m_stretch;
    }
    void setStretch(bool on);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    mutable QImage m_picture;
    // Not yet decoded into m_picture.
    mutable QString m_resource;
    bool m_stretch = false;
    // The picture scaled for the control's size in device pixels (null until drawn stretched).
    QImage m_scaled;
};
