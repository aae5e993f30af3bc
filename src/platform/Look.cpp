#include "platform/Look.h"

#include "platform/Application.h"

#include <QIcon>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont tahoma(int pixels, bool bold)
{
    return pixelFont(QStringLiteral("Tahoma"), pixels, bold);
}

QIcon resourceIcon(const QString &resource)
{
    if (auto *app = Application::instance()) {
        return app->resourceIcon(resource);
    }
    return QIcon(resource);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption, const QString &glyph,
                             const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(resourceIcon(glyph));
    button->setIconSize(QSize(30, 30));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}
