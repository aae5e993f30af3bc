#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the addresses handed to the desktop for the "http" scheme, for as long as
// it lives, instead of opening them.
class UrlCatcher final : public QObject
{
    Q_OBJECT
  public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList opened;

  public slots:
    void open(const QUrl &url)
    {
        opened << url.toString();
    }
};
