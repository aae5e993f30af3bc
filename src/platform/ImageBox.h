#pragma once

#include <QImage>
#include <QWidget>

// A picture control: it holds a picture of its own (or none) and draws it either
// at its own size from the top-left corner or stretched over the whole control.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void clearPicture();

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};
