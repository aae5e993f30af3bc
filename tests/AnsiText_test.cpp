#include "platform/AnsiText.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

TEST(AnsiText, BothWays)
{
    struct Case {
        const char *text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"", QByteArray()},
        {"A", QByteArrayLiteral("A")},
        {"对", QByteArrayLiteral("\xB6\xD4")},
        {"错", QByteArrayLiteral("\xB4\xED")},
        {"顺序练习", QByteArrayLiteral("\xCB\xB3\xD0\xF2\xC1\xB7\xCF\xB0")},
        {"出现3次", QByteArrayLiteral("\xB3\xF6\xCF\xD6"
                                      "3"
                                      "\xB4\xCE")},
        // full-width punctuation as the question texts use it
        {"？，", QByteArrayLiteral("\xA3\xBF\xA3\xAC")},
        {"update tb_test set userAnswer='对' where id=3",
         QByteArrayLiteral("update tb_test set userAnswer='\xB6\xD4' where id=3")},
        {"a\rb", QByteArrayLiteral("a\rb")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toAnsi(text), c.bytes);
        EXPECT_EQ(fromAnsi(c.bytes), text);
    }
}

// Longer than any one conversion buffer, so the text is converted in pieces.
TEST(AnsiText, LongTextRoundTrip)
{
    QString text;
    for (int i = 0; i < 3000; ++i) {
        text += QString::fromUtf8("驾驶机动车") + QString::number(i);
    }
    const QByteArray bytes = toAnsi(text);
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(fromAnsi(bytes), text);
}

TEST(AnsiText, CharactersOutsideTheCodePage)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString::fromUtf8("a😀b"), QByteArrayLiteral("a?b")},
        {QString::fromUtf8("ก对"), QByteArrayLiteral("?\xB6\xD4")},
        {QString::fromUtf8("对😀😀"), QByteArrayLiteral("\xB6\xD4??")},
        {QString(QChar(0xD800)) + QLatin1Char('x'), QByteArrayLiteral("?x")}, // a lone surrogate
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toAnsi(c.text), c.bytes);
    }
}

TEST(AnsiText, BytesThatAreNotCodePage936)
{
    const QString bad(QChar(0xFFFD));
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {QByteArrayLiteral("a\xFF"
                           "b"),
         QStringLiteral("a") + bad + QStringLiteral("b")},
        {QByteArrayLiteral("\xB6\xD4\xB6"), QString::fromUtf8("对") + bad}, // cut in the middle of a character
        {QByteArrayLiteral("\xB6"), bad},
        {QByteArrayLiteral("\xFF\xFF"), bad + bad},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(fromAnsi(c.bytes), c.text);
    }
}

// A well-formed pair that the code page does not map is one character: the text
// after it reads right. A byte that cannot start or end a pair stands alone.
TEST(AnsiText, UnmappedPairsAreOneReplacementCharacter)
{
    const QString bad(QChar(0xFFFD));
    const QString after = QString::fromUtf8("对错A");
    const QByteArray afterBytes = QByteArrayLiteral("\xB6\xD4\xB4\xED"
                                                    "A");
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        // the three user-defined areas, at their ends
        {QByteArrayLiteral("\xAA\xA1"), bad},
        {QByteArrayLiteral("\xAF\xFE"), bad},
        {QByteArrayLiteral("\xF8\xA1"), bad},
        {QByteArrayLiteral("\xFE\xFE"), bad},
        {QByteArrayLiteral("\xA1\x40"), bad},
        {QByteArrayLiteral("\xA7\xA0"), bad},
        // codes of the larger standard
        {QByteArrayLiteral("\xA2\xE3"), bad},
        {QByteArrayLiteral("\xA6\xDF"), bad},
        {QByteArrayLiteral("\xFE\x50"), bad},
        // two in a row
        {QByteArrayLiteral("\xAA\xA1\xA2\xE3"), bad + bad},
        // not a pair: a trail byte out of range stays a character of its own
        {QByteArrayLiteral("\xA1\x7F"), bad + QChar(0x7F)},
        {QByteArrayLiteral("\xFF"), bad},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(fromAnsi(c.bytes + afterBytes), c.text + after);
        EXPECT_EQ(fromAnsi(afterBytes + c.bytes + afterBytes), after + c.text + after);
    }
}
