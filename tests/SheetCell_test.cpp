/*
 * Tests how practice and exam sheet cells are written and read back. Each entry in the table of
 * cell forms gives the exact bytes of one form. One test checks that each writer routine yields
 * those bytes. Another checks that ReadCell recovers the number and id from every form, and that
 * splitting after mark deletion yields two items when there is a comma and one otherwise. Further
 * tests pin down how SplitCellItems treats empty items, that DeleteAnswerMark removes only the
 * first of each mark, and that IsPlainMode matches exactly two captions.
 */
#include "practice/SheetCell.h"

#include "exam/ExamCell.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

QByteArray blanks(int n)
{
    // Padding runs differ by form, for example 17 spaces for the list form and 19 for the marked
    // list form, so each entry spells out its own count.
    return QByteArray(n, ' ');
}

const QByteArray kRight = "\xE2\x88\x9A"; // "√" in UTF-8
const QByteArray kWrong = "\xC3\x97";     // "×" in UTF-8

// Every cell form that either answering window writes, as its exact text, with the
// routine that writes it (none where the window writes it in place), and what the
// one parse rule reads back from it.
struct CellForm {
    const char *name;
    // Null when the window writes the text in place; the writing test then skips the entry.
    std::function<QString()> write;
    QByteArray text;
    // Expected values as Latin-1 text. Forms without a comma expect the id to equal the number.
    const char *number;
    const char *id;
};

// In the comma forms the id is whatever follows the comma, e.g. "123" after the padded "7" part.
const CellForm kForms[] = {
    {"plain", nullptr, "12", "12", "12"},
    {"marked plain right", nullptr, "12" + kRight, "12", "12"},
    {"marked plain wrong", nullptr, "12" + kWrong, "12", "12"},
    {"list", [] { return ListModeCell(QStringLiteral("7"), QStringLiteral("123")); }, "7\r\r\r\r" + blanks(17) + ",123",
     "7", "123"},
    {"marked list right", [] { return MarkedListModeCell(QStringLiteral("7"), RightMark, QStringLiteral("123")); },
     "7" + kRight + "\r\r\r\r" + blanks(19) + ",123", "7", "123"},
    {"marked list wrong", [] { return MarkedListModeCell(QStringLiteral("7"), WrongMark, QStringLiteral("123")); },
     "7" + kWrong + "\r\r\r\r" + blanks(19) + ",123", "7", "123"},
    {"exam unanswered", [] { return UnansweredExamCell(QStringLiteral("45"), QStringLiteral("812")); },
     "45\r\r\r\r" + blanks(19) + ",812", "45", "812"},
    {"exam unanswered, first", [] { return UnansweredExamCell(QStringLiteral("1"), QStringLiteral("1")); },
     "1\r\r\r\r" + blanks(19) + ",1", "1", "1"},
    {"exam right", [] { return AnsweredExamCell(QStringLiteral("45"), true, QStringLiteral("812")); },
     "45\r   " + kRight + "\r\r\r\r" + blanks(26) + ",812", "45", "812"},
    {"exam wrong", [] { return AnsweredExamCell(QStringLiteral("45"), false, QStringLiteral("812")); },
     "45\r   " + kWrong + "\r\r\r\r" + blanks(27) + ",812", "45", "812"},
    {"exam right, last", [] { return AnsweredExamCell(QStringLiteral("100"), true, QStringLiteral("902")); },
     "100\r   " + kRight + "\r\r\r\r" + blanks(26) + ",902", "100", "902"},
};

TEST(SheetCell, EveryFormIsWrittenAsItsExactText)
{
    for (const CellForm &form : kForms) {
        if (form.write) {
            // Comparing UTF-8 bytes checks the marks and the carriage returns exactly.
            EXPECT_EQ(form.write().toUtf8(), form.text) << form.name;
        }
    }
}

TEST(SheetCell, EveryFormReadsBackAsNumberAndId)
{
    for (const CellForm &form : kForms) {
        const QString text = QString::fromUtf8(form.text);
        const CellRef cell = ReadCell(text);
        EXPECT_EQ(cell.number, QString::fromLatin1(form.number)) << form.name;
        EXPECT_EQ(cell.id, QString::fromLatin1(form.id)) << form.name;
        // Marks are deleted before splitting, so "12√" gives the single item "12".
        EXPECT_EQ(SplitCellItems(DeleteAnswerMark(text)).size(), text.contains(QLatin1Char(',')) ? 2 : 1) << form.name;
    }
}

// Covers doubled or trailing commas, which keep empty items, spaces and carriage returns around
// items, which are trimmed, and an empty string, which gives no items at all.
TEST(SheetCell, SplitKeepsEmptyItemsOfDoubledAndTrailingCommas)
{
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral(",,"), {QString(), QString(), QString()}},
        {QStringLiteral("5,"), {QStringLiteral("5"), QString()}},
        {QStringLiteral("5,,9"), {QStringLiteral("5"), QString(), QStringLiteral("9")}},
        {QStringLiteral("  5 \r ,\r 9"), {QStringLiteral("5"), QStringLiteral("9")}},
        {QString(), {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SplitCellItems(c.text), c.items) << c.text.toStdString();
    }
}

TEST(SheetCell, OnlyTheFirstOfEachMarkIsDeleted)
{
    // For example, "1√√××" becomes "1√×".
    const QString text = QStringLiteral("1") + RightMark + RightMark + WrongMark + WrongMark;
    EXPECT_EQ(DeleteAnswerMark(text), QStringLiteral("1") + RightMark + WrongMark);
}

TEST(SheetCell, PlainModesAreTheTwoPlainCaptionsOnly)
{
    EXPECT_TRUE(IsPlainMode(QString::fromUtf8("顺序练习")));
    EXPECT_TRUE(IsPlainMode(QString::fromUtf8("随机练习")));
    // Matching is exact, so a prefixed caption, a trailing space or an empty string all fail.
    EXPECT_FALSE(IsPlainMode(QString::fromUtf8("章节练习-顺序练习")));
    EXPECT_FALSE(IsPlainMode(QString::fromUtf8("顺序练习 ")));
    EXPECT_FALSE(IsPlainMode(QString()));
}

} // namespace
