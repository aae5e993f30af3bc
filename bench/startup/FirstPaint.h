#pragma once

// Shared by the two start-up probes: once the first top-level window has had its
// first paint, and the paint pass it belongs to has ended, the probe writes one
// line to its standard output and ends its message loop. The start-up benchmark
// reads that line as the moment the learner first sees the window.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class FirstPaint final : public QObject
{
  public:
    using QObject::QObject;

    // Watches every event of the application from its construction on.
    static void install()
    {
        auto *app = QCoreApplication::instance();
        app->installEventFilter(new FirstPaint(app));
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // The window's children paint in the same pass, after the window itself.
            QTimer::singleShot(0, this, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    bool m_seen = false;
};
