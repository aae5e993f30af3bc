#pragma once

#include <QLabel>

// A label whose caption is the text as the program set it; a carriage return in
// the caption starts a new line on screen. Captions are always plain text, never markup.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &caption = {}, QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
};
