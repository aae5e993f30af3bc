#include "practice/SheetCell.h"

#include <gtest/gtest.h>

namespace
{

const QString CR4 = QStringLiteral("\r\r\r\r");
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

struct ParseCase {
    const char *name;
    QString text;
    QString number;
    QString id;
};

// Every cell form that either answering window writes, read back by the one rule.
const ParseCase kParseCases[] = {
    {"plain", QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")},
    {"marked plain right", QStringLiteral("12") + RightMark, QStringLiteral("12"), QStringLiteral("12")},
    {"marked plain wrong", QStringLiteral("12") + WrongMark, QStringLiteral("12"), QStringLiteral("12")},
    {"list", QStringLiteral("7") + CR4 + blanks(17) + QStringLiteral(",123"), QStringLiteral("7"),
     QStringLiteral("123")},
    {"marked list", QStringLiteral("7") + RightMark + CR4 + blanks(19) + QStringLiteral(",123"), QStringLiteral("7"),
     QStringLiteral("123")},
    {"exam unanswered", QStringLiteral("45") + CR4 + blanks(19) + QStringLiteral(",812"), QStringLiteral("45"),
     QStringLiteral("812")},
    {"exam right", QStringLiteral("45\r   ") + RightMark + CR4 + blanks(26) + QStringLiteral(",812"),
     QStringLiteral("45"), QStringLiteral("812")},
    {"exam wrong", QStringLiteral("45\r   ") + WrongMark + CR4 + blanks(27) + QStringLiteral(",812"),
     QStringLiteral("45"), QStringLiteral("812")},
};

TEST(SheetCell, EveryWrittenFormReadsBackAsNumberAndId)
{
    for (const ParseCase &c : kParseCases) {
        const CellRef cell = ReadCell(c.text);
        EXPECT_EQ(cell.number, c.number) << c.name;
        EXPECT_EQ(cell.id, c.id) << c.name;
    }
}

// Written out byte by byte: the marks in UTF-8, 17 blanks unmarked and 19 marked.
TEST(SheetCell, ListCellsAreTheirExactTexts)
{
    EXPECT_EQ(ListModeCell(QStringLiteral("7"), QStringLiteral("123")).toUtf8(),
              QByteArray("7\r\r\r\r                 ,123"));
    EXPECT_EQ(MarkedListModeCell(QStringLiteral("7"), RightMark, QStringLiteral("123")).toUtf8(),
              QByteArray("7\xE2\x88\x9A\r\r\r\r                   ,123"));
    EXPECT_EQ(MarkedListModeCell(QStringLiteral("7"), WrongMark, QStringLiteral("123")).toUtf8(),
              QByteArray("7\xC3\x97\r\r\r\r                   ,123"));
}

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
    const QString text = QStringLiteral("1") + RightMark + RightMark + WrongMark + WrongMark;
    EXPECT_EQ(DeleteAnswerMark(text), QStringLiteral("1") + RightMark + WrongMark);
}

TEST(SheetCell, PlainModesAreTheTwoPlainCaptionsOnly)
{
    EXPECT_TRUE(IsPlainMode(QString::fromUtf8("顺序练习")));
    EXPECT_TRUE(IsPlainMode(QString::fromUtf8("随机练习")));
    EXPECT_FALSE(IsPlainMode(QString::fromUtf8("章节练习-顺序练习")));
    EXPECT_FALSE(IsPlainMode(QString::fromUtf8("顺序练习 ")));
    EXPECT_FALSE(IsPlainMode(QString()));
}

} // namespace
