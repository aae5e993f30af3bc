/*
 * Both builders put the number first and use hiddenId for the tail. Only the answered cell adds
 * the carriage return, three blanks and the mark taken from the shared sheet code.
 */
#include "exam/ExamCell.h"

#include "practice/SheetCell.h"

namespace
{
QString hiddenId(int blanks, const QString &id)
{
    return QStringLiteral("\r\r\r\r") + QString(blanks, QLatin1Char(' ')) + QLatin1Char(',') + id;
}
} // namespace

QString UnansweredExamCell(const QString &number, const QString &id)
{
    return number + hiddenId(19, id);
}

QString AnsweredExamCell(const QString &number, bool right, const QString &id)
{
    return number + QStringLiteral("\r   ") + (right ? RightMark : WrongMark) + hiddenId(right ? 26 : 27, id);
}
