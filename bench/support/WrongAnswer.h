#pragma once

#include <QString>

// An answer of the same kind as the right one that is not it: the other of 对 and
// 错, or another letter.
inline QString wrongAnswerTo(const QString &right)
{
    if (right == QString::fromUtf8("对")) {
        return QString::fromUtf8("错");
    }
    if (right == QString::fromUtf8("错")) {
        return QString::fromUtf8("对");
    }
    return right == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
}
