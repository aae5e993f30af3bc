#include "platform/Shell.h"

#include "platform/Application.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void showMessage(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, Application::title(), shown, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

void openUrl(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}
