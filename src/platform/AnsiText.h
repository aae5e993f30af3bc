#pragma once

#include <QByteArray>
#include <QString>

// The bank keeps its texts in code page 936 (GBK), the ANSI code page of the
// platform the bank format comes from. A character the code page lacks becomes "?"
// on the way in; on the way out a well-formed pair the code page does not map
// becomes one U+FFFD, as does any other byte that is not GBK.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
