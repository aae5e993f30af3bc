#include "platform/Shell.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWindow>

QWidget *messageBoxOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget *active = QApplication::activeWindow()) {
        return active;
    }
    const auto *app = Application::instance();
    return app ? app->mainForm() : nullptr;
}

void showMessageBox(QMessageBox::Icon icon, const QString &text, const QString &objectName)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, Application::title(), shown, QMessageBox::Ok, messageBoxOwner());
    box.setObjectName(objectName);
    // An owned box would take its owner's window icon; it keeps the application's.
    box.setWindowIcon(QApplication::windowIcon());
    // The text is shown as it stands: bank texts, folder names and SQLite's words are never markup.
    box.setTextFormat(Qt::PlainText);
    box.winId();
    if (QWindow *window = box.windowHandle()) {
        // Over a window with the picture viewer open in front, the box belongs to
        // the viewer, so that it comes above it.
        if (QWidget *owner = box.parentWidget(); owner && owner->window()->windowHandle()) {
            window->setTransientParent(Form::frontWindow(owner->window()->windowHandle()));
        }
        WindowSystem::skipTaskbar(window);
        // Never alone on the desktop: a minimised owner comes back first.
        Form::restoreOwners(window->transientParent());
    }
    box.exec();
}

void showMessage(const QString &text)
{
    showMessageBox(QMessageBox::NoIcon, text, QStringLiteral("messageBox"));
}

void openUrl(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}
