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
    // The text is shown as it stands, whatever it holds.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void openUrl(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}
