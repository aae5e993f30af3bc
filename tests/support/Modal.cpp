#include "support/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// Counts the tests run so far: a claim or a queued action left over from an
// earlier test counts no more.
int g_test = 0;
std::vector<const ModalClaim *> g_claims;
ModalGuardReports *g_reports = nullptr;

bool isClaimed(const QWidget *modal)
{
    return std::any_of(g_claims.begin(), g_claims.end(), [modal](const ModalClaim *c) { return c->covers(modal); });
}

void report(const QString &text)
{
    if (g_reports) {
        g_reports->reports << text;
        return;
    }
    ADD_FAILURE() << text.toStdString();
}

// Ends a modal window's loop by hiding it. Not a close: closing the last window on
// screen would end the program's loop and with it every loop after it.
void closeModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->done(QDialog::Rejected);
        return;
    }
    modal->hide();
}

// Runs in every loop through the test: an unclaimed modal window in front that
// stays open past the grace time is reported and closed.
class ModalGuard final : public QObject
{
  public:
    ModalGuard()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
    }

  private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || isClaimed(modal)) {
            m_seen = nullptr;
            return;
        }
        if (modal != m_seen) {
            m_seen = modal;
            m_since.start();
            return;
        }
        if (m_since.elapsed() < kModalGraceMs) {
            return;
        }
        m_seen = nullptr;
        report(QStringLiteral("Unexpected modal window left open: ") + describeModal(modal));
        closeModal(modal);
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

class ModalGuardListener final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        ++g_test;
        m_guard = std::make_unique<ModalGuard>();
    }
    // Runs before the result is printed, so a failure here is the test's own.
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        m_guard.reset();
        for (int i = 0; i < 10; ++i) {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                break;
            }
            report(QStringLiteral("Modal window still open when the test ended: ") + describeModal(modal));
            closeModal(modal);
        }
        ++g_test;
    }

    std::unique_ptr<ModalGuard> m_guard;
};

} // namespace

QString describeModal(const QWidget *modal)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(modal)) {
        QString text = QStringLiteral("message box \"") + box->windowTitle() + QStringLiteral("\": ") + box->text();
        if (!box->informativeText().isEmpty()) {
            text += QLatin1Char(' ') + box->informativeText();
        }
        return text;
    }
    return QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" \"") + modal->windowTitle() +
           QLatin1Char('"');
}

ModalClaim::ModalClaim(What what, const QWidget *window) : m_what(what), m_window(window), m_test(g_test)
{
    g_claims.push_back(this);
}

ModalClaim::~ModalClaim()
{
    g_claims.erase(std::remove(g_claims.begin(), g_claims.end(), this), g_claims.end());
}

bool ModalClaim::covers(const QWidget *modal) const
{
    if (m_test != g_test) {
        return false;
    }
    switch (m_what) {
    case What::Any:
        return true;
    case What::MessageBoxes:
        return qobject_cast<const QMessageBox *>(modal) != nullptr;
    case What::Window:
        return m_window == modal;
    }
    return false;
}

void installModalGuard()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalGuardListener);
}

ModalGuardReports::ModalGuardReports()
{
    g_reports = this;
}

ModalGuardReports::~ModalGuardReports()
{
    g_reports = nullptr;
}

void whenModal(std::function<void(QWidget *)> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto shared = std::make_shared<std::function<void(QWidget *)>>(std::move(action));
    auto tries = std::make_shared<int>(0);
    // Whatever opens next is this step's until the action takes it. Held once for
    // every copy of the closure, so that letting it go lets it go for all.
    auto claim = std::make_shared<std::unique_ptr<ModalClaim>>(std::make_unique<ModalClaim>(ModalClaim::What::Any));
    const int test = g_test;
    *poll = [poll, shared, tries, claim, test] {
        if (test != g_test) {
            *poll = nullptr; // left over from an earlier test
            return;
        }
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            auto keep = *poll; // the action may run nested loops; keep this closure alive
            *poll = nullptr;   // break the cycle
            // From now on the window the action handles, and only while it does.
            const ModalClaim handled(ModalClaim::What::Window, modal);
            claim->reset();
            (*shared)(modal);
            return;
        }
        if (++*tries > 2000) {
            claim->reset();
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void whenModalWindow(QWidget *window, std::function<void()> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(0);
    // The window is this step's from now until the action has run.
    auto claim = std::make_shared<ModalClaim>(ModalClaim::What::Window, window);
    const int test = g_test;
    QPointer<QWidget> target(window);
    *poll = [poll, target, action = std::move(action), tries, claim, test] {
        if (test != g_test || !target) {
            *poll = nullptr; // left over from an earlier test
            return;
        }
        if (QApplication::activeModalWidget() == target && target->isVisible()) {
            auto keep = *poll; // the action may run nested loops; keep this closure alive
            *poll = nullptr;
            action();
            return;
        }
        if (++*tries > 2000) {
            ADD_FAILURE() << "the window " << target->objectName().toStdString() << " never became active";
            *poll = nullptr;
            closeEveryModal();
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void closeEveryModal()
{
    for (int i = 0; i < 10; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->done(0);
        } else {
            modal->hide();
        }
    }
}

void closeNextMessageBox(QString *text, QString *objectName)
{
    whenModal([text, objectName](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            return;
        }
        if (text) {
            *text = box->text();
        }
        if (objectName) {
            *objectName = box->objectName();
        }
        box->button(QMessageBox::Ok)->click();
    });
}

ModalWatch::ModalWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
    m_timer.start(20);
}

ModalWatch::~ModalWatch() = default;

void ModalWatch::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            ok->click();
            return;
        }
    } else if (messageBoxesOnly) {
        return;
    } else {
        seen << QString::fromLatin1(modal->metaObject()->className());
    }
    modal->close();
}
