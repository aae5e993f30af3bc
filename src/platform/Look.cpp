#include "platform/Look.h"

#include "platform/Application.h"

#include <QIcon>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

#include <fontconfig/fontconfig.h>

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Told to fontconfig, not as Qt substitutions: for a family it cannot find, Qt asks
// fontconfig for a sorted fallback list per script, and with substitutes it asks
// again for each substitute it loads, which start-up pays for. With these aliases
// fontconfig's list for the missing family starts with the stand-ins, in this order.
void registerFontStandIns()
{
    static const char aliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Tahoma</family>
    <prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer>
  </alias>
  <alias binding="same">
    <family>华文新魏</family>
    <prefer><family>WenQuanYi Micro Hei</family><family>DejaVu Sans</family></prefer>
  </alias>
</fontconfig>
)";
    if (FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8 *>(aliases), FcTrue)) {
        return;
    }
    // Without fontconfig's word the same stand-ins, at Qt's extra cost.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont::insertSubstitutions(QString::fromUtf8("华文新魏"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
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
