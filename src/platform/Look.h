#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Fonts and colours as the window layouts give them: fonts by their height in
// pixels, text colours per control.
QFont pixelFont(const QString &family, int pixels, bool bold = false);
QFont tahoma(int pixels, bool bold = false);
void setTextColor(QWidget *widget, const QColor &color);
