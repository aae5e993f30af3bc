#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A window timer: it ticks while it is enabled and its interval is above 0.
// Setting the interval it already has leaves its rhythm alone; any other value
// restarts it. Ticks run inside the error box guard.
class Timer final : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isTicking() const { return m_timer.isActive(); }

    std::function<void()> OnTimer;

private:
    void update();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
};
