/*
 * Checks what ShowTest and the show-answer toggle put on screen for a question read from tb_test:
 * the question label built from number, frequency, question and option lines, the right and
 * recorded answers with the tick or cross, the answer buttons for each question type, the picture
 * box and the label's geometry. Expected text is rebuilt from the bank's own columns through
 * firstId and column, so the tests hold for whichever row matches each filter. One test snapshots
 * the whole screen with ScreenState and shows that an id with no row, or one that is not a plain
 * number, leaves every control as it was.
 */
#include "platform/AnsiText.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/MainFrm.h"
#include "store/SQLiteHelper.h"
#include "support/MainWindow.h"
#include "support/Widgets.h"

#include <QBuffer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Builds a solid-colour image of the given size and encodes it in memory as JPEG, so a pic column
// can hold a picture of known dimensions; only its size is checked later.
QByteArray jpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

TEST(ShowTest, AMultipleChoiceQuestionWithItsFourOptionLines)
{
    MainWindowFixture f;
    const QString id = firstId("testType=1 and frequency is not null");
    // ShowTest takes the number to show and the row id separately; showing id under number 5
    // proves the label opens with the number, not the id.
    f.w.ShowTest(QStringLiteral("5"), id);
    // Lines are joined with '\r': the number, a dot and the frequency in parentheses, then the
    // question text, then one line per option prefixed with its letter, a dot and a blank.
    const QString expected = QStringLiteral("5") + QString::fromUtf8(".(频率") + column(id, "frequency") +
                             QLatin1Char(')') + column(id, "question") + QStringLiteral("\rA. ") +
                             column(id, "optionA") + QStringLiteral("\rB. ") + column(id, "optionB") +
                             QStringLiteral("\rC. ") + column(id, "optionC") + QStringLiteral("\rD. ") +
                             column(id, "optionD");
    EXPECT_EQ(f.w.lblQuestion->caption(), expected);
    EXPECT_EQ(f.w.lblAnswer->caption(), column(id, "Answer"));
    for (QPushButton *b : {f.w.btnA, f.w.btnB, f.w.btnC, f.w.btnD}) {
        EXPECT_TRUE(visible(b)) << b->objectName().toStdString();
    }
    EXPECT_FALSE(visible(f.w.btnCorrect));
    EXPECT_FALSE(visible(f.w.btnWrong));
}

TEST(ShowTest, ATrueFalseQuestionEndsWithItsLineAndShowsTheTrueFalseButtons)
{
    MainWindowFixture f;
    const QString id = firstId("testType=2 and frequency is not null");
    f.w.ShowTest(id, id);
    EXPECT_EQ(f.w.lblQuestion->caption(), id + QString::fromUtf8(".(频率") + column(id, "frequency") +
                                              QLatin1Char(')') + column(id, "question") + QLatin1Char('\r'));
    EXPECT_TRUE(visible(f.w.btnCorrect));
    EXPECT_TRUE(visible(f.w.btnWrong));
    for (QPushButton *b : {f.w.btnA, f.w.btnB, f.w.btnC, f.w.btnD}) {
        EXPECT_FALSE(visible(b));
    }
    const QString answer = f.w.lblAnswer->caption();
    // The right answer of a true/false question is one of the two true/false characters, so the
    // buttons can store exactly what is compared.
    EXPECT_TRUE(answer == QString::fromUtf8("对") || answer == QString::fromUtf8("错"));
}

TEST(ShowTest, ANullFrequencyShowsEmptyParentheses)
{
    MainWindowFixture f;
    const QString id = firstId("frequency is null");
    ASSERT_FALSE(id.isEmpty());
    f.w.ShowTest(id, id);
    // A null frequency gives nothing inside the parentheses rather than a failure.
    EXPECT_TRUE(f.w.lblQuestion->caption().startsWith(id + QString::fromUtf8(".(频率)")));
}

// Blanks and control characters alone, in any mix, are no answer; around an
// answer they make it differ from the right one.
TEST(ShowTest, TheRecordedAnswerShowsTheTickOrTheCross)
{
    MainWindowFixture f;
    const QString id = firstId("testType=1");
    RawExec(QStringLiteral("update tb_test set Answer='B' where id=") + id);
    const struct {
        QByteArray recorded; // as it stands in the bank
        bool tick;
        bool cross;
    } cases[] = {
        {"B", true, false},
        {"C", false, true},
        {"", false, false},
        {"   ", false, false},
        {"\x01", false, false},
        {"\x1f\x08", false, false},
        {"\t\r\n", false, false},
        {" \x01 \x1f ", false, false},
        {"b", false, true},
        {"B ", false, true},
        {"B\t", false, true},
        {"\x01"
         "B",
         false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.recorded.toHex(' ')).toStdString());
        // The hex literal cast to text puts the bytes into userAnswer exactly, control characters
        // included.
        RawExec(QStringLiteral("update tb_test set userAnswer=cast(x'") + QString::fromLatin1(c.recorded.toHex()) +
                QStringLiteral("' as text) where id=") + id);
        f.w.ShowTest(id, id);
        // The caption shows the recorded bytes unchanged even in the cases that show neither
        // image.
        EXPECT_EQ(f.w.lblUserAnswer->caption(), QString::fromLatin1(c.recorded));
        EXPECT_EQ(visible(f.w.imgCorrect), c.tick);
        EXPECT_EQ(visible(f.w.imgWrong), c.cross);
    }
}

TEST(ShowTest, PictureCases)
{
    MainWindowFixture f;
    // id>10 keeps the text-only question away from rows 3, 4 and 6, which are changed below.
    const QString textOnly = firstId("testCategory=1 and id>10");
    const QString red = QStringLiteral("3"), nullPic = QStringLiteral("4"), emptyPic = QStringLiteral("6");
    setPic(red, jpeg(500, 300, Qt::red));
    RawExec(QStringLiteral("update tb_test set testCategory=2, pic=NULL where id=4"));
    RawExec(QStringLiteral("update tb_test set testCategory=2, pic=x'' where id=6"));

    f.w.ShowTest(red, red);
    ASSERT_TRUE(f.w.imgTest->hasPicture());
    EXPECT_EQ(f.w.imgTest->picture().size(), QSize(500, 300));
    // A 500 by 300 picture is stretched into a 345 by 169 box, so the box size does not follow the
    // source.
    EXPECT_TRUE(f.w.imgTest->stretch());
    EXPECT_EQ(f.w.imgTest->size(), QSize(345, 169));

    // A picture question without a picture keeps the one on screen.
    f.w.ShowTest(nullPic, nullPic);
    EXPECT_EQ(f.w.imgTest->picture().size(), QSize(500, 300));
    f.w.ShowTest(emptyPic, emptyPic);
    EXPECT_EQ(f.w.imgTest->picture().size(), QSize(500, 300));

    // A text-only question clears it, and a picture question without one leaves it empty.
    f.w.ShowTest(textOnly, textOnly);
    // After the text-only question the box is empty, so the null-picture question that follows has
    // nothing to keep.
    EXPECT_FALSE(f.w.imgTest->hasPicture());
    f.w.ShowTest(nullPic, nullPic);
    EXPECT_FALSE(f.w.imgTest->hasPicture());
}

// Whatever the question on screen shows, its answer with the tick or the cross,
// its picture, its buttons, the right answer shown: an id without a row leaves
// every control as it was.
TEST(ShowTest, AnIdWithoutARowOrNotANumberChangesNothing)
{
    MainWindowFixture f;
    const QString picture = QStringLiteral("7");
    setPic(picture, jpeg(320, 200, Qt::red));
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='B' where id=7"));
    // Showing the right answer makes its label part of the compared state.
    f.w.btnShowCorrectAnswer->click();
    for (const char *recorded : {"B", "C"}) {
        SCOPED_TRACE(recorded);
        RawExec(QStringLiteral("update tb_test set userAnswer='") + QString::fromLatin1(recorded) +
                QStringLiteral("' where id=7"));
        // Each round shows question 7 with its picture and either the tick (B) or the cross (C),
        // so the snapshot holds a judgment to lose.
        f.w.ShowTest(picture, picture);
        ASSERT_TRUE(f.w.imgTest->hasPicture());
        ASSERT_TRUE(visible(f.w.imgCorrect) || visible(f.w.imgWrong));
        const QStringList before = ScreenState(&f.w);
        // One id with no row, two that are not plain numbers and an empty one; each must leave the
        // screen as it was.
        for (const char *id : {"99999", "1 or 1=1", "", "7;"}) {
            // Number 8 differs from the 7 on screen, so a call that changed anything at all would
            // show up in the caption.
            f.w.ShowTest(QStringLiteral("8"), QString::fromLatin1(id));
            const QStringList after = ScreenState(&f.w);
            EXPECT_TRUE(after == before) << '"' << id << '"' << ScreenDifference(before, after);
        }
    }
}

TEST(ShowTest, TheLabelTakesTheWindowsOuterSizeAtEachCall)
{
    MainWindowFixture f;
    f.w.resize(1200, 800);
    f.w.ShowTest(QStringLiteral("2"), QStringLiteral("2"));
    const QSize outer = f.w.outerSize();
    // The size is taken from the outer size at call time: the label is 170 narrower and 340
    // shorter than the window frame, so a resize before the call changes it.
    EXPECT_EQ(f.w.lblQuestion->size(), QSize(outer.width() - 170, outer.height() - 340));
    EXPECT_EQ(f.w.lblQuestion->pos(), QPoint(138, 109));
}

// The button switches between its two captions and shows or hides the answer label and its caption
// together; the shown state carries over Next, where the label then holds question 2's Answer.
TEST(ShowCorrectAnswer, TogglesAndCarriesOverToTheNextQuestion)
{
    MainWindowFixture f;
    EXPECT_FALSE(visible(f.w.lblAnswer));
    EXPECT_FALSE(visible(f.w.lblCorrectAnswerCaption));
    EXPECT_EQ(f.w.btnShowCorrectAnswer->text(), QString::fromUtf8("显示答案"));

    f.w.btnShowCorrectAnswer->click();
    EXPECT_EQ(f.w.btnShowCorrectAnswer->text(), QString::fromUtf8("隐藏答案"));
    EXPECT_TRUE(visible(f.w.lblAnswer));
    EXPECT_TRUE(visible(f.w.lblCorrectAnswerCaption));

    f.w.btnNext->click();
    EXPECT_TRUE(visible(f.w.lblAnswer));
    EXPECT_EQ(f.w.lblAnswer->caption(), column(QStringLiteral("2"), "Answer"));

    f.w.btnShowCorrectAnswer->click();
    EXPECT_EQ(f.w.btnShowCorrectAnswer->text(), QString::fromUtf8("显示答案"));
    EXPECT_FALSE(visible(f.w.lblAnswer));
    EXPECT_FALSE(visible(f.w.lblCorrectAnswerCaption));
}

} // namespace
