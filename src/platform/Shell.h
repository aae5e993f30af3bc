#pragma once

#include <QString>

// The plain message box: the application's title as caption, the text, an OK button.
// A carriage return in the text breaks the line on screen.
void showMessage(const QString &text);

// Opens an address in the desktop's browser; a failure shows nothing.
void openUrl(const QString &address);
