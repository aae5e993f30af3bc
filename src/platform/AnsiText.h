#pragma once

#include <QByteArray>
#include <QString>

// The bank keeps its texts in code page 936 (GBK), the ANSI code page of the
// platform the bank format comes from. A character the code page lacks becomes "?"
// on the way in; a byte sequence that is not GBK becomes U+FFFD on the way out.
QByteArray toAnsi(const QString &text);
QString fromAnsi(const QByteArray &bytes);
