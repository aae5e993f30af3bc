#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QIcon;
class QRect;
class QToolButton;
class QWidget;

// Fonts and colours as the window layouts give them: fonts by their height in
// pixels, text colours per control.
QFont pixelFont(const QString &family, int pixels, bool bold = false);
// The layouts name Windows fonts this system lacks; this makes their nearest
// relatives here stand in for them. Called once, before any text is laid out.
void registerFontStandIns();
QFont tahoma(int pixels, bool bold = false);
void setTextColor(QWidget *widget, const QColor &color);

// The picture of a resource as an icon. Every window that names the same resource
// shares one icon, decoded once.
QIcon resourceIcon(const QString &resource);

// A speed button: flat, its 30 x 30 glyph beside the caption, never taking the
// focus, so the choice is made with the mouse.
QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption, const QString &glyph,
                             const QRect &geometry);
