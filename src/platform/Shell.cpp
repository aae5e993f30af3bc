#include "platform/Shell.h"

#include "platform/Application.h"
#include "platform/Form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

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
