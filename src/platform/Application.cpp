#include "platform/Application.h"

#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Look.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"

#include <algorithm>

// Outside any namespace, as the resource system asks.
static void initResources()
{
    Q_INIT_RESOURCE(tessovar);
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    initResources();
    setApplicationName(QStringLiteral("Tessovar"));
    setApplicationVersion(QStringLiteral(TESSOVAR_VERSION));
    // Closing a window other than the main one only hides it; the main window ends the loop.
    setQuitOnLastWindowClosed(false);
    registerFontStandIns();
    WindowSystem::watch(&Form::keepOwnedWindowsInFront, &Form::windowFramed);
}

Application::~Application() = default;

Application *Application::instance()
{
    return static_cast<Application *>(QCoreApplication::instance());
}

QString Application::title()
{
    return QStringLiteral("Tessovar");
}

void Application::registerForm(Form *form)
{
    if (!m_mainForm) {
        m_mainForm = form;
    }
    m_forms.push_back(form);
}

void Application::unregisterForm(Form *form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
    if (m_mainForm == form) {
        m_mainForm = nullptr;
    }
}

int Application::run()
{
    if (m_mainForm) {
        m_mainForm->show();
    }
    return exec();
}

QString Application::errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void Application::showException(const QString &message)
{
    showMessageBox(QMessageBox::Critical, errorBoxText(message), QStringLiteral("errorBox"));
}

QIcon Application::resourceIcon(const QString &resource)
{
    auto it = m_icons.find(resource);
    if (it == m_icons.end()) {
        it = m_icons.insert(resource, QIcon(resource));
    }
    return *it;
}

// Qt asks every new widget to be polished on the loop's next pass. A widget whose
// window is not on screen need not be: showing or drawing the window polishes it
// and all it holds. At start-up that leaves the hidden windows' styling and
// measuring to their first showing instead of delaying the main window's first paint.
static bool isPolishRequestForHiddenWindow(const QObject *receiver, const QEvent *event)
{
    return event->type() == QEvent::PolishRequest && receiver->isWidgetType() &&
           !static_cast<const QWidget *>(receiver)->window()->isVisible();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    if (isPolishRequestForHiddenWindow(receiver, event)) {
        return true;
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &e) {
        showException(e.message());
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    }
    return false;
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &e) {
        if (auto *app = Application::instance()) {
            app->showException(e.message());
        }
    } catch (const std::exception &e) {
        if (auto *app = Application::instance()) {
            app->showException(QString::fromUtf8(e.what()));
        }
    }
}
