#pragma once

#include <QMessageBox>
#include <QString>

// The window a message box shown now belongs to: the innermost modal window, else
// the active window, else the main window. Owned, the box has no task bar entry of
// its own, stays above that window and is minimised and restored only with it.
QWidget *messageBoxOwner();

// A modal message box owned by the window in front, with the application's title as
// caption, one OK button and the text as plain text; a carriage return in the text
// breaks the line on screen. The object name tells the error box from the plain one.
void showMessageBox(QMessageBox::Icon icon, const QString &text, const QString &objectName);

// The plain message box: the application's title as caption, the text, an OK button.
// A carriage return in the text breaks the line on screen.
void showMessage(const QString &text);

// Opens an address in the desktop's browser; a failure shows nothing.
void openUrl(const QString &address);
