/*
 * Builds the answer-sheet cell texts and takes them apart again. A List-mode cell is the number,
 * an optional mark, four carriage returns, blanks, a comma and the id. ReadCell deletes the mark
 * and splits at the comma, so both parts come back without their padding.
 */
#include "practice/SheetCell.h"

#include "platform/Exception.h"
#include "platform/StringGrid.h"

const QString RightMark = QString(QChar(0x221A));
const QString WrongMark = QString(QChar(0x00D7));
const QString SequentialMode = QString::fromUtf8("顺序练习");
const QString RandomMode = QString::fromUtf8("随机练习");

bool IsPlainMode(const QString &modeCaption)
{
    return modeCaption == SequentialMode || modeCaption == RandomMode;
}

namespace
{
// Carriage return and blank both fall in this range, which is what strips the padding of a
// List-mode cell on reading.
bool isSeparator(QChar c)
{
    return c.unicode() >= 0x01 && c.unicode() <= 0x20;
}
} // namespace

QString DeleteAnswerMark(const QString &text)
{
    QString result = text;
    for (const QString &mark : {RightMark, WrongMark}) {
        const qsizetype at = result.indexOf(mark);
        if (at >= 0) {
            result.remove(at, mark.size());
        }
    }
    return result;
}

QStringList SplitCellItems(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isSeparator(text.at(i))) {
        ++i;
    }
    // Separators end an item even without a comma, so "a b" gives "a" and "b". A leading comma
    // gives an empty first item.
    while (i < n) {
        const qsizetype start = i;
        while (i < n && text.at(i) != QLatin1Char(',') && !isSeparator(text.at(i))) {
            ++i;
        }
        items << text.mid(start, i - start);
        while (i < n && isSeparator(text.at(i))) {
            ++i;
        }
        if (i < n && text.at(i) == QLatin1Char(',')) {
            if (i == n - 1) {
                items << QString();
            }
            ++i;
            while (i < n && isSeparator(text.at(i))) {
                ++i;
            }
        }
    }
    return items;
}

// Every character up to U+0020 counts, NUL included, and the empty text is blank too.
bool IsBlankText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x20) {
            return false;
        }
    }
    return true;
}

QString ListModeCell(const QString &number, const QString &id)
{
    // Traced: number "12" and id "345" give "12", four "\r", 17 blanks, then ",345". ReadCell
    // finds the comma, and the separators drop away, giving back "12" and "345".
    return number + QStringLiteral("\r\r\r\r") + QString(17, QLatin1Char(' ')) + QLatin1Char(',') + id;
}

QString MarkedListModeCell(const QString &number, const QString &mark, const QString &id)
{
    return number + mark + QStringLiteral("\r\r\r\r") + QString(19, QLatin1Char(' ')) + QLatin1Char(',') + id;
}

CellRef ReadCell(const QString &text)
{
    const QString unmarked = DeleteAnswerMark(text);
    if (!unmarked.contains(QLatin1Char(','))) {
        return {unmarked, unmarked};
    }
    const QStringList items = SplitCellItems(unmarked);
    return {items.value(0), items.value(1)};
}

std::optional<CellRef> ReadSelectedCell(const StringGrid &sheet)
{
    const QString text = sheet.Cells(sheet.Col(), sheet.Row());
    // A cell of blanks alone is not empty here and is still read, as a plain cell whose number and
    // id are those blanks.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return ReadCell(text);
}

void LocateCell(StringGrid &sheet, const QString &n)
{
    const int number = StrToInt(n);
    // Example: "25" goes to row (25 - 1) div 20 = 1 and column (25 - 1) mod 20 = 4. Only the row
    // can fall outside the sheet, since the column is always below 20.
    if (number < 1 || (number - 1) / kSheetColumns >= sheet.RowCount()) {
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    }
    sheet.setCol((number - 1) % kSheetColumns);
    sheet.setRow((number - 1) / kSheetColumns);
}
