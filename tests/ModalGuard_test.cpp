// The modal guard that every test program runs: a box or window that no step
// waits for is reported with its text and closed within seconds, from inside the
// loop it blocks, nested loops included; what a step claims is left to the step.
#include "platform/Form.h"
#include "platform/Shell.h"
#include "support/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

// Opens a message box that nobody closes and tells how long its loop ran.
qint64 msToCloseForgottenBox(const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    showMessage(text);
    return clock.elapsed();
}

TEST(ModalGuard, AForgottenBoxIsReportedWithItsTextAndClosedWithinSeconds)
{
    ModalGuardReports guard;
    const qint64 ms = msToCloseForgottenBox(QStringLiteral("nobody\rcloses me"));
    EXPECT_EQ(guard.reports, QStringList{QStringLiteral(
                                 "Unexpected modal window left open: message box \"Tessovar\": nobody\ncloses me")});
    EXPECT_GE(ms, kModalGraceMs);
    EXPECT_LT(ms, kModalGraceMs + 3000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ModalGuard, AForgottenWindowShownModallyIsClosedAndSoIsABoxInsideIt)
{
    ModalGuardReports guard;
    Form window;
    window.setWindowTitle(QStringLiteral("left alone"));
    // The box opens inside the window's own loop: the guard runs in the inner loop too.
    QTimer::singleShot(0, &window, [] { showMessage(QStringLiteral("inner")); });
    window.showModal();
    EXPECT_EQ(guard.reports,
              QStringList({QStringLiteral("Unexpected modal window left open: message box \"Tessovar\": inner"),
                           QStringLiteral("Unexpected modal window left open: Form \"left alone\"")}));
    EXPECT_FALSE(window.isVisible());
}

TEST(ModalGuard, ClaimedWindowsAreLeftToTheirStep)
{
    ModalGuardReports guard;
    // A step that keeps its box open past the grace time, then closes it.
    QString text;
    whenModal([&text](QWidget *modal) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kModalGraceMs + 500) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        text = static_cast<QMessageBox *>(modal)->text();
        static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    });
    showMessage(QStringLiteral("expected"));
    EXPECT_EQ(text, QStringLiteral("expected"));
    EXPECT_TRUE(guard.reports.isEmpty()) << guard.reports.join(QLatin1Char('|')).toStdString();

    // The step has the window it was given, not another one it opens meanwhile.
    whenModal([](QWidget *modal) {
        showMessage(QStringLiteral("not the step's"));
        static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    });
    showMessage(QStringLiteral("the step's"));
    EXPECT_EQ(guard.reports, QStringList{QStringLiteral(
                                 "Unexpected modal window left open: message box \"Tessovar\": not the step's")});
    guard.reports.clear();

    // A window claimed for the whole step, closed by a later call.
    Form window;
    const ModalClaim claim(ModalClaim::What::Window, &window);
    QTimer::singleShot(kModalGraceMs + 500, &window, [&window] { window.close(); });
    window.showModal();
    EXPECT_TRUE(guard.reports.isEmpty()) << guard.reports.join(QLatin1Char('|')).toStdString();
}

} // namespace
