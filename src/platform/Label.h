#pragma once

#include <QLabel>

// A label whose caption is the text as the program set it; a carriage return in
// the caption starts a new line on screen. Captions are always plain text, never markup.
class Label : public QLabel
{
    Q_OBJECT
  public:
    explicit Label(const QString &caption = {}, QWidget *parent = nullptr);

    const QString &caption() const
    {
        return m_caption;
    }
    void setCaption(const QString &caption);

    // A label that sizes itself to its caption: from its first polish on, which comes
    // before its window is first shown or drawn, and again at every new caption. A label
    // of a window made hidden at start-up is thus measured only when the window is needed.
    void setAutoSize(bool autoSize);

  signals:
    void clicked();

  protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void sizeIfPolished();

    QString m_caption;
    bool m_autoSize = false;
};
