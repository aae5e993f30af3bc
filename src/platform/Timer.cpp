/*
 * Drives a coarse QTimer from two settings; each real change goes through update(), which restarts
 * the timer only while it is enabled with an interval above 0, and each tick calls OnTimer when it
 * is set.
 */
#include "platform/Timer.h"

#include "platform/Application.h"

Timer::Timer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            guarded(OnTimer);
        }
    });
    update();
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval) {
        return;
    }
    m_interval = milliseconds;
    update();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    update();
}

void Timer::update()
{
    // Stopping first makes a new interval count from now, and an interval of 0 leaves the timer
    // stopped.
    m_timer.stop();
    if (m_enabled && m_interval > 0) {
        m_timer.start(m_interval);
    }
}
