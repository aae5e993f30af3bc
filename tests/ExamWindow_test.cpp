// The exam window: its layout, the start of an exam with a new draw, the answer
// sheet and its drawing, the question display in its three states, the picture,
// and the moves between questions.
#include "ExamSupport.h"

#include "platform/AnsiText.h"
#include "platform/ImageBox.h"
#include "practice/BigImgFrm.h"
#include "store/SQLiteHelper.h"
#include "support/JpegBytes.h"
#include "support/Widgets.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace exam;

namespace
{

// Drives x and the SQLite question bank through gtest cases and checks widgets, bank rows and the
// texts of message boxes. Most cases call start() to draw a paper, then move through it with
// LocateTest, ShowTest, clicks on cells, keys or the Previous and Next buttons. They then read
// back current(), shownNumber(), cell text and which widgets are visible. Rows are prepared
// beforehand with RawExec and checked afterwards with RawScalar or column(). Question n sits at
// column (n - 1) % 20 and row (n - 1) / 20, as the cell clicks below show.
const QString kChoiceHint = QString::fromUtf8("选择题，请在备选答案中选择您认为正确的答案!");
// Expected in lblTestType for any question whose testType is not "1"; kChoiceHint is the one for
// "1".
const QString kTrueFalseHint = QString::fromUtf8("判断题，请判断对错!");

using ExamWindow = ExamFixture;

// ---------------------------------------------------------------------------
// Layout

QString captionOf(QWidget *w)
{
    // Tries QGroupBox first, then Label, then QAbstractButton, and gives a null QString for any
    // other widget, so a layout row that names a caption for such a widget would fail its check.
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        return box->title();
    }
    if (auto *label = qobject_cast<Label *>(w)) {
        return label->caption();
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        return button->text();
    }
    return {};
}

TEST_F(ExamWindow, ControlsSitWhereTheLayoutPutsThemWithTheirCaptionsAndFonts)
{
    // Turns a UTF-8 literal into a QString, so the Chinese captions compare exactly with what the
    // widgets hold.
    const auto u = [](const char *text) { return QString::fromUtf8(text); };
    // Each row names a widget, its parent's object name, its expected geometry, its caption and
    // its font. A null caption or a pixel size of 0 switches off the matching check, as the loop
    // below shows.
    const struct {
        const char *name;
        const char *parent;
        QRect place; // an empty size: only the place is fixed, the control sizes itself
        QString caption;
        int pixels;
        bool bold;
    } rows[] = {
        {"GroupBox1", "FrmQZMN2", {8, 8, 125, 57}, u("Varnel软件"), 11, false},
        {"Label3", "GroupBox1", {}, u("第01考台"), 13, false},
        {"GroupBox2", "FrmQZMN2", {8, 75, 125, 272}, u("考生信息"), 11, false},
        {"Image1", "GroupBox2", {9, 27, 105, 121}, {}, 0, false},
        {"Label4", "GroupBox2", {}, u("考生姓名:  Varnel软件"), 12, false},
        {"Label5", "GroupBox2", {}, u("性      别:  X"), 12, false},
        {"Label6", "GroupBox2", {}, u("考试科目:  X X X"), 12, false},
        {"Label7", "GroupBox2", {}, u("考试车型:  X X"), 12, false},
        {"Label8", "GroupBox2", {}, u("考试原因:  X X X"), 12, false},
        {"GroupBox3", "FrmQZMN2", {8, 356, 125, 57}, u("剩余时间"), 11, false},
        {"lblTimeout", "GroupBox3", {32, 21, 0, 0}, u("45:00"), 20, true},
        {"GroupBox5", "FrmQZMN2", {141, 356, 364, 57}, u("提示信息"), 11, false},
        {"lblTestType", "GroupBox5", {14, 26, 0, 0}, {}, 11, false},
        {"gb", "FrmQZMN2", {139, 8, 857, 337}, u("考试题目"), 0, false},
        {"lblQuestion", "gb", {12, 17, 0, 0}, {}, 24, true},
        {"imgTest", "gb", {497, 67, 352, 198}, {}, 0, false},
        {"Label1", "gb", {10, 302, 0, 0}, u("您的答案:"), 19, true},
        {"lblUserAnswer", "gb", {106, 301, 0, 0}, {}, 20, true},
        {"imgCorrect", "gb", {129, 301, 24, 24}, {}, 0, false},
        {"imgWrong", "gb", {129, 301, 24, 24}, {}, 0, false},
        {"lblAnswerCaption", "gb", {226, 301, 0, 0}, u("正确答案:"), 19, true},
        {"lblAnswer", "gb", {322, 300, 0, 0}, {}, 20, true},
        {"lblSelect", "gb", {554, 301, 0, 0}, u("选择:"), 19, true},
        {"btnA", "gb", {610, 285, 55, 40}, u("A"), 16, true},
        {"btnB", "gb", {671, 285, 55, 40}, u("B"), 16, true},
        {"btnC", "gb", {732, 285, 55, 40}, u("C"), 16, true},
        {"btnD", "gb", {793, 285, 55, 40}, u("D"), 16, true},
        {"btnCorrect", "gb", {732, 285, 55, 40}, u("√"), 16, true},
        {"btnWrong", "gb", {794, 285, 55, 40}, u("X"), 16, true},
        {"GroupBox6", "FrmQZMN2", {8, 419, 988, 231}, u("答题信息"), 11, false},
        {"sg", "GroupBox6", {11, 18, 965, 205}, {}, 16, true},
        {"btnPre", "FrmQZMN2", {698, 362, 80, 45}, u("上一题"), 11, false},
        {"btnNext", "FrmQZMN2", {802, 362, 80, 45}, u("下一题"), 11, false},
        {"btnSubmit", "FrmQZMN2", {907, 362, 80, 45}, u("交卷"), 11, false},
    };
    // SCOPED_TRACE tags any failure with the widget's object name. A missing widget ends the whole
    // test at the ASSERT rather than just skipping that row.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // findChild searches all descendants by object name, so the parent check on the next line
        // is what pins down the nesting.
        auto *w = x.findChild<QWidget *>(QString::fromLatin1(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        if (!row.place.isNull()) {
            EXPECT_EQ(w->pos(), row.place.topLeft());
        }
        // Only a positive width turns on the exact size check; rows with width 0 leave the size to
        // the widget.
        if (row.place.width() > 0) {
            EXPECT_EQ(w->size(), row.place.size());
        }
        if (!row.caption.isNull()) {
            EXPECT_EQ(captionOf(w), row.caption);
        }
        // Pixel size and boldness are checked together, so a row with pixels 0 is not checked for
        // bold either.
        if (row.pixels > 0) {
            EXPECT_EQ(w->font().pixelSize(), row.pixels);
            EXPECT_EQ(w->font().bold(), row.bold);
        }
    }
    // The mark on the true/false button and the letter on the other are not the marks of the sheet.
    EXPECT_EQ(x.btnCorrect->text(), RightMark);
    EXPECT_NE(x.btnWrong->text(), WrongMark);
    // The picture lies over the question text.
    EXPECT_GT(x.gb->children().indexOf(x.imgTest), x.gb->children().indexOf(x.lblQuestion));

    EXPECT_EQ(x.windowTitle(), u("驾驶理论考试系统【小车类 （科目一）】"));
    EXPECT_EQ(x.size(), QSize(1004, 658));
    // Equal minimum and maximum sizes hold the window at 1004 by 658, and of the title-bar buttons
    // only close is offered.
    EXPECT_EQ(x.minimumSize(), x.maximumSize());
    EXPECT_TRUE(x.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(x.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(x.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Both marks carry their stretched pictures from construction but stay hidden until a question
    // is shown answered, as the display test checks.
    EXPECT_TRUE(x.imgCorrect->hasPicture() && x.imgCorrect->stretch() && !visible(x.imgCorrect));
    EXPECT_TRUE(x.imgWrong->hasPicture() && x.imgWrong->stretch() && !visible(x.imgWrong));
    EXPECT_EQ(x.Image1->picture().size(), QSize(100, 100));
    // The countdown is idle before any exam; start() sets it ticking, as the start tests check.
    EXPECT_FALSE(x.tmTimeout->isTicking());
}

// The window is made hidden at start-up and measures its fixed captions only when
// it is first shown or drawn; either way each label fits its caption exactly.
class ExamWindowFirstLook : public ExamFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ExamWindowFirstLook, SizesTheFixedLabelsToTheirCaptions)
{
    // True shows the window through start(); false only grabs it, which paints the window without
    // showing it.
    if (GetParam()) {
        start();
    } else {
        // As the screenshots take it: drawn without being shown.
        x.grab();
    }
    for (Label *label : {x.Label3, x.Label4, x.Label5, x.Label6, x.Label7, x.Label8, x.lblTimeout, x.Label1,
                         x.lblAnswerCaption, x.lblSelect}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Equal to sizeHint means the label took its content's size, and a width of at least the
        // caption's horizontal advance means the caption fits in it.
        EXPECT_EQ(label->size(), label->sizeHint());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->caption()));
    }
}
// Names the two instances Shown and Drawn after the parameter, so a failure report says which
// first look failed.
INSTANTIATE_TEST_SUITE_P(ShownOrDrawn, ExamWindowFirstLook, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Shown" : "Drawn"; });

// Twenty columns of 46 make 920 and five rows of 38 make 190, against the 965 by 205 that the
// layout table gives x.sg. The checks below require that neither scroll bar shows and that the
// corner cells lie wholly in the viewport.
TEST_F(ExamWindow, TheSheetHoldsAHundredCellsAllInView)
{
    start();
    EXPECT_EQ(x.sg->ColCount(), 20);
    EXPECT_EQ(x.sg->RowCount(), 5);
    for (int col = 0; col < 20; ++col) {
        EXPECT_EQ(x.sg->ColWidths(col), 46);
    }
    EXPECT_EQ(x.sg->DefaultRowHeight(), 38);
    EXPECT_FALSE(x.sg->verticalScrollBar()->isVisible());
    EXPECT_FALSE(x.sg->horizontalScrollBar()->isVisible());
    const QRect view = x.sg->viewport()->rect();
    // If the four corner cells fit inside the viewport rectangle, every cell between them fits
    // too.
    for (const QPoint cell : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 4), QPoint(19, 4)}) {
        const QRect rect = x.sg->CellRect(cell.x(), cell.y());
        EXPECT_FALSE(rect.isEmpty());
        EXPECT_TRUE(view.contains(rect));
    }
}

// ---------------------------------------------------------------------------
// Starting an exam

TEST_F(ExamWindow, AStartDrawsAHundredQuestionsAndShowsQuestion1Unanswered)
{
    // Four rows, including id 500, get a practice answer and the easyWrong flag before start(), so
    // the counts at the end can tell the two leftovers apart.
    RawExec(QStringLiteral("update tb_test set userAnswer='A', easyWrong='Y' where id in (1, 2, 3, 500)"));
    start();

    QSet<QString> ids;
    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        const QString id = idOf(n);
        // Plain ids keep the SQL "in (...)" list built below well formed.
        ASSERT_TRUE(IsPlainId(id));
        EXPECT_EQ(cell(n), UnansweredExamCell(QString::number(n), id));
        ids.insert(id);
    }
    // A set of 100 ids shows the draw holds no duplicate, and the count query shows that every id
    // names a row in the bank.
    EXPECT_EQ(ids.size(), 100);
    const QStringList list(ids.begin(), ids.end());
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where id in (") + list.join(QLatin1Char(',')) +
                        QLatin1Char(')')),
              "100");

    EXPECT_EQ(current(), 1);
    EXPECT_EQ(shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(x.lblTimeout->caption(), QStringLiteral("45:00"));
    EXPECT_TRUE(x.tmTimeout->isTicking());
    // The expected hint follows question 1's testType column: "1" gives the choice hint, any other
    // value the true/false hint.
    EXPECT_EQ(x.lblTestType->caption(),
              column(idOf(1), "testType") == QStringLiteral("1") ? kChoiceHint : kTrueFalseHint);
    EXPECT_TRUE(visible(x.lblSelect));
    EXPECT_FALSE(visible(x.imgCorrect) || visible(x.imgWrong) || visible(x.lblAnswer));
    // Answers from practice no longer count; the wrong-question set stays.
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where userAnswer<>''")), "0");
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where easyWrong='Y'")), "4");
}

TEST_F(ExamWindow, EveryStartIsANewDrawWithoutMarksOrAnswersAndWithoutDuplicates)
{
    start();
    QStringList previous;
    // Eight rounds. On the first, previous is still empty, so EXPECT_NE only compares two real
    // draws from the second round on.
    for (int exam = 0; exam < 8; ++exam) {
        SCOPED_TRACE(exam);
        // Answer a few, move away, then close the window and start again.
        for (int n : {1, 2, 3}) {
            x.LocateTest(QString::number(n));
            // n != 2 answers questions 1 and 3 one way and question 2 the other, so both marks are
            // on the cells before the window closes.
            answer(n != 2);
        }
        x.LocateTest(QStringLiteral("40"));
        x.close();
        start();

        QStringList ids;
        for (int n = 1; n <= 100; ++n) {
            EXPECT_FALSE(cell(n).contains(RightMark) || cell(n).contains(WrongMark)) << n;
            ids << idOf(n);
        }
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 100);
        EXPECT_NE(ids, previous);
        previous = ids;
        EXPECT_EQ(current(), 1);
        EXPECT_EQ(shownNumber(), QStringLiteral("1"));
        EXPECT_TRUE(visible(x.lblSelect));
        EXPECT_EQ(x.lblUserAnswer->caption(), QString());
    }
}

TEST_F(ExamWindow, AStartWithoutATableEmptiesTheSheetSoTheLastExamIsNotGradedAgain)
{
    expectBoxes();
    throughNotice([&] {
        sitExam([&] {
            // The first exam answers 95 questions, so a score of 0 at the second hand-in shows
            // that none of those answers carried over.
            for (int n = 1; n <= 95; ++n) {
                x.LocateTest(QString::number(n));
                answer(true);
            }
        });
        // Dropping the table between exams makes the second draw fail; the ASSERT after it
        // confirms that the drop alone raises no box.
        RawExec(QStringLiteral("drop table tb_test"));
        ASSERT_TRUE(boxes.texts.isEmpty());

        sitExam([&] {
            ASSERT_EQ(boxes.texts.size(), 1);
            // SQLite's "no such table" wording reaches the box. The clock still restarts at 45:00
            // and ticks even though nothing was drawn.
            EXPECT_TRUE(boxes.texts.at(0).contains(QStringLiteral("no such table"))) << boxes.texts.at(0).toStdString();
            EXPECT_TRUE(x.tmTimeout->isTicking());
            EXPECT_EQ(x.lblTimeout->caption(), QStringLiteral("45:00"));
            for (int n = 1; n <= 100; ++n) {
                EXPECT_EQ(cell(n), QString()) << n;
            }
            // Nothing to answer or move to; a hand-in scores nothing.
            x.btnA->click();
            x.btnNext->click();
            x.btnPre->click();
            EXPECT_EQ(cell(1), QString());
            handIn(true);
            ASSERT_EQ(boxes.texts.size(), 2);
            // The whole text is compared; the 0 in it shows that the first exam's answers were not
            // graded again.
            EXPECT_EQ(boxes.texts.at(1), QString::fromUtf8("OMG!   您本次考试得分:0\n\n革命尚未成功同志仍需努力!"));
        });
    });
}

TEST_F(ExamWindow, ADrawShortOfAHundredLeavesTheRestEmptyAndNextStopsAtItsLastQuestion)
{
    // Keeping only ids up to 30 caps the draw at 30 questions, so cells 1 to 30 fill and 31 to 100
    // stay empty.
    RawExec(QStringLiteral("delete from tb_test where id > 30"));
    start();
    for (int n = 1; n <= 30; ++n) {
        EXPECT_TRUE(IsPlainId(idOf(n))) << n;
    }
    for (int n = 31; n <= 100; ++n) {
        EXPECT_EQ(cell(n), QString()) << n;
    }
    x.LocateTest(QStringLiteral("30"));
    // Next at question 30 finds cell 31 empty and stays, so both the selection and the display
    // remain at 30.
    x.btnNext->click();
    EXPECT_EQ(current(), 30);
    EXPECT_EQ(shownNumber(), QStringLiteral("30"));

    // An empty cell shows nothing and takes no answer.
    x.LocateTest(QStringLiteral("31"));
    // Locating 31 selects the empty cell, while the display keeps question 30.
    EXPECT_EQ(shownNumber(), QStringLiteral("30"));
    // While an empty cell is selected, all six answer buttons must leave the cell empty and give
    // no bank row a userAnswer.
    for (QPushButton *b : {x.btnA, x.btnB, x.btnC, x.btnD, x.btnCorrect, x.btnWrong}) {
        b->click();
    }
    EXPECT_EQ(cell(31), QString());
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where userAnswer<>''")), "0");
    // From the empty cell both buttons stay put. Had Previous gone to 30, Next would have stopped
    // at 30 as shown above and not returned to 31.
    x.btnPre->click();
    x.btnNext->click();
    EXPECT_EQ(current(), 31);
}

TEST_F(ExamWindow, IdsThatAreNotPlainNumbersNeverReachTheSheet)
{
    // A bank whose id column takes any text: the rows with hostile ids are left out of the draw.
    RawExec(QStringLiteral("create table t as select * from tb_test where id <= 40"));
    RawExec(QStringLiteral("drop table tb_test"));
    RawExec(QStringLiteral("alter table t rename to tb_test"));
    // Three ids become text that is not a plain number, leaving 37 plain ids among the 40 copied
    // rows.
    RawExec(QStringLiteral("update tb_test set id='3 or 1=1' where id=3"));
    RawExec(QStringLiteral("update tb_test set id='4,5' where id=4"));
    RawExec(QStringLiteral("update tb_test set id='-6' where id=6"));
    start();
    // The 37 plain rows fill exactly cells 1 to 37, so the three altered rows were left out rather
    // than placed in cells.
    for (int n = 1; n <= 37; ++n) {
        EXPECT_TRUE(IsPlainId(idOf(n))) << n << " " << cell(n).toStdString();
    }
    for (int n = 38; n <= 100; ++n) {
        EXPECT_EQ(cell(n), QString()) << n;
    }
    // Answering all 37 wrong gives exactly 37 rows an answer and the easyWrong flag, so no altered
    // row was touched.
    for (int n = 1; n <= 37; ++n) {
        x.LocateTest(QString::number(n));
        answer(false);
    }
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where userAnswer<>''")), "37");
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where easyWrong='Y'")), "37");
}

// ---------------------------------------------------------------------------
// The question display

TEST_F(ExamWindow, TheDisplayFollowsTheQuestionsKindAndItsRecordedAnswer)
{
    // The true/false id is found by comparing Answer with the code-page-936 bytes of the literal
    // cast to text, the encoding in which the bank stores it.
    const QString choice = firstId("testType=1 and testCategory=1 and Answer='B'");
    const QString trueFalse = firstId(
        ("testType=2 and testCategory=1 and Answer=cast(x'" + toAnsi(QString::fromUtf8("对")).toHex() + "' as text)")
            .constData());
    ASSERT_TRUE(IsPlainId(choice) && IsPlainId(trueFalse));
    // With optionD emptied, the D line is still printed as "D. " with nothing after it.
    RawExec(QStringLiteral("update tb_test set optionD='' where id=") + choice);
    start();

    enum class State { Unanswered, Right, Wrong };
    // Blanks and control characters alone count as no answer. Any other value must equal Answer
    // exactly, so "b", "B " and "B\t" are all wrong.
    const struct {
        const char *name;
        QString id;
        QByteArray recorded; // as it stands in the bank (code page 936)
        State state;
    } cases[] = {
        {"choice, no answer", choice, "", State::Unanswered},
        {"choice, blanks only", choice, "  ", State::Unanswered},
        {"choice, a control character only", choice, "\x01", State::Unanswered},
        {"choice, control characters only", choice, "\t\r\n\x1f", State::Unanswered},
        {"choice, blanks and control characters", choice, " \x01 \x1f ", State::Unanswered},
        {"choice, right with a control character", choice, "B\t", State::Wrong},
        {"choice, right", choice, "B", State::Right},
        {"choice, wrong", choice, "C", State::Wrong},
        {"choice, other case", choice, "b", State::Wrong},
        {"choice, trailing blank", choice, "B ", State::Wrong},
        {"true/false, no answer", trueFalse, "", State::Unanswered},
        {"true/false, right", trueFalse, toAnsi(QString::fromUtf8("对")), State::Right},
        {"true/false, wrong", trueFalse, toAnsi(QString::fromUtf8("错")), State::Wrong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go in as a hex blob literal, so control characters and code-page-936 text
        // reach the bank byte for byte; the empty case writes x''.
        RawExec(QStringLiteral("update tb_test set userAnswer=x'") + QString::fromLatin1(c.recorded.toHex()) +
                QStringLiteral("' where id=") + c.id);
        // ShowTest takes the number to print as well as the id, so the text starts with "7. "
        // whichever cell is current.
        x.ShowTest(QStringLiteral("7"), c.id);

        const bool isChoice = c.id == choice;
        // Question and options are joined with carriage returns, and for the choice question the
        // text ends at "D. " because optionD was emptied.
        QString text = QStringLiteral("7. ") + column(c.id, "question") + QLatin1Char('\r');
        if (isChoice) {
            text += QStringLiteral("A. ") + column(c.id, "optionA") + QStringLiteral("\rB. ") +
                    column(c.id, "optionB") + QStringLiteral("\rC. ") + column(c.id, "optionC") +
                    QStringLiteral("\rD. ");
        }
        EXPECT_EQ(x.lblQuestion->caption(), text);
        EXPECT_EQ(x.lblTestType->caption(), isChoice ? kChoiceHint : kTrueFalseHint);
        EXPECT_EQ(x.lblAnswer->caption(), column(c.id, "Answer"));
        // The recorded bytes are shown decoded as they stand, blanks and control characters
        // included, even when they count as no answer.
        EXPECT_EQ(x.lblUserAnswer->caption(), fromAnsi(c.recorded));

        // Unanswered shows the select caption and the buttons of the question's kind. Answered
        // shows the tick or the cross instead, and only a wrong answer adds the right answer and
        // its caption.
        const bool open = c.state == State::Unanswered;
        EXPECT_EQ(visible(x.lblSelect), open);
        for (QPushButton *b : {x.btnA, x.btnB, x.btnC, x.btnD}) {
            EXPECT_EQ(visible(b), open && isChoice) << b->objectName().toStdString();
        }
        for (QPushButton *b : {x.btnCorrect, x.btnWrong}) {
            EXPECT_EQ(visible(b), open && !isChoice) << b->objectName().toStdString();
        }
        EXPECT_EQ(visible(x.imgCorrect), c.state == State::Right);
        EXPECT_EQ(visible(x.imgWrong), c.state == State::Wrong);
        EXPECT_EQ(visible(x.lblAnswerCaption), c.state == State::Wrong);
        EXPECT_EQ(visible(x.lblAnswer), c.state == State::Wrong);
        // The question label is 170 narrower than x.outerSize() and 260 high, the same in every
        // case.
        EXPECT_EQ(x.lblQuestion->size(), QSize(x.outerSize().width() - 170, 260));
    }
}

TEST_F(ExamWindow, PicturesFollowTheQuestionOrStayWhenItHasNone)
{
    const QString picture = firstId("testCategory=2 and pic is not null");
    const QString textOnly = firstId("testCategory=1");
    const QString withoutPic = firstId("testCategory=2 and id > 400");
    // One category-2 question gets a NULL pic and another an empty blob, the two ways a picture
    // can be absent.
    RawExec(QStringLiteral("update tb_test set pic=NULL where id=") + withoutPic);
    const QString emptyPic = firstId("testCategory=2 and id > 600");
    RawExec(QStringLiteral("update tb_test set pic=x'' where id=") + emptyPic);
    start();

    x.ShowTest(QStringLiteral("1"), picture);
    ASSERT_TRUE(x.imgTest->hasPicture());
    EXPECT_TRUE(x.imgTest->stretch());
    const QImage first = x.imgTest->picture();

    // Neither absent picture clears imgTest: the first question's image stays while the number
    // changes to 2.
    for (const QString &id : {withoutPic, emptyPic}) {
        x.ShowTest(QStringLiteral("2"), id);
        EXPECT_EQ(shownNumber(), QStringLiteral("2"));
        EXPECT_EQ(x.imgTest->picture(), first);
    }
    // A category-1 question clears the picture altogether.
    x.ShowTest(QStringLiteral("3"), textOnly);
    EXPECT_FALSE(x.imgTest->hasPicture());
}

TEST_F(ExamWindow, APictureClickOpensTheViewerWithoutBlockingTheExam)
{
    const QString picture = firstId("testCategory=2 and pic is not null");
    const QString textOnly = firstId("testCategory=1");
    sitOneExam([&] {
        // A click on the empty picture area does nothing; on a picture it opens the viewer.
        x.ShowTest(QStringLiteral("1"), textOnly);
        QTest::mouseClick(x.imgTest, Qt::LeftButton);
        EXPECT_FALSE(FrmBigImg->isVisible());
        x.ShowTest(QStringLiteral("1"), picture);
        QTest::mouseClick(x.imgTest, Qt::LeftButton);
        EXPECT_TRUE(FrmBigImg->isVisible());
        EXPECT_EQ(FrmBigImg->imgTest->picture(), x.imgTest->picture());
        // The exam stays the modal window and goes on.
        EXPECT_EQ(QApplication::activeModalWidget(), &x);
        EXPECT_TRUE(x.tmTimeout->isTicking());
        // Answering while the viewer is open still records, and question 2 takes the cross.
        x.LocateTest(QStringLiteral("2"));
        answer(false);
        EXPECT_TRUE(cell(2).contains(WrongMark));
        FrmBigImg->hide();
    });
}

// A message box belongs to the innermost modal window before the active one: with
// the viewer opened from the exam and really active, the score message of a
// time-out belongs to the exam window.
TEST_F(ExamWindow, WithTheViewerActiveAMessageBoxBelongsToTheExamWindow)
{
    expectBoxes();
    QWidget *owner = nullptr;
    QWidget *activeWhenShown = nullptr;
    // Runs while each box is up. The box is then the active modal widget, so its parent is the
    // window it belongs to.
    boxes.whileShown = [&] { owner = QApplication::activeModalWidget()->parentWidget(); };
    sitOneExam([&] {
        // Question 2 gets a 300 by 200 JPEG, so the click on imgTest has a picture to open.
        setPic(idOf(2), QtJpeg(TestPattern(300, 200)));
        x.LocateTest(QStringLiteral("2"));
        QTest::mouseClick(x.imgTest, Qt::LeftButton);
        ASSERT_TRUE(FrmBigImg->isVisible());
        // The viewer belongs to the exam window, so the exam's modality lets it be active.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == FrmBigImg; }))
            << "active: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                             : std::string("none"));
        ASSERT_EQ(QApplication::activeModalWidget(), &x);
        activeWhenShown = QApplication::activeWindow();
        // Setting the clock to 00:01 and calling the timer slot once runs the time out at once.
        // The score box then comes up while the viewer is still the active window.
        x.lblTimeout->setCaption(QStringLiteral("00:01"));
        x.tmTimeoutTimer();
        FrmBigImg->hide();
    });
    // Checked after sitOneExam returns, against values captured while the box was up.
    EXPECT_EQ(activeWhenShown, FrmBigImg);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(owner, &x) << (owner ? owner->objectName().toStdString() : std::string("no owner"));
}

TEST_F(ExamWindow, ABrokenPictureLeavesTheSheetOnItsQuestionAndTheAnswerGoesThere)
{
    expectBoxes();
    start();
    const QByteArray good = QtJpeg(TestPattern(500, 300));
    // Only the first half of a valid JPEG is stored, so question 3's picture fails to decode.
    setPic(idOf(3), good.left(good.size() / 2));
    QStringList whileShown;
    // Records the modal window's title, current() and shownNumber() at the moment the box is up.
    boxes.whileShown = [&] {
        whileShown << QApplication::activeModalWidget()->windowTitle() + QLatin1Char(' ') + QString::number(current()) +
                          QLatin1Char(' ') + shownNumber();
    };

    // Clicking the centre of cell (2, 0) selects question 3 through the normal click path.
    QTest::mouseClick(x.sg->viewport(), Qt::LeftButton, {}, x.sg->CellRect(2, 0).center());
    // The box may come only after the click returns, so the test waits up to 5000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1; }, 5000));
    EXPECT_EQ(boxes.texts.at(0), QStringLiteral("JPEG error: the question's picture is truncated."));
    // The one record requires that the selection and the display had both reached question 3
    // before the box appeared.
    EXPECT_EQ(whileShown, QStringList{QStringLiteral("Tessovar 3 3")}) << "the sheet moved before the box came";
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(shownNumber(), QStringLiteral("3"));
    EXPECT_EQ(x.lblAnswer->caption(), column(idOf(3), "Answer"));
    EXPECT_FALSE(x.imgTest->hasPicture());

    // The answer must land on question 3's row and cell, the ones on screen, not on question 1's.
    answer(true);
    EXPECT_EQ(column(idOf(3), "userAnswer"), x.lblAnswer->caption());
    EXPECT_TRUE(column(idOf(1), "userAnswer").trimmed().isEmpty());
    EXPECT_EQ(cell(3), AnsweredExamCell(QStringLiteral("3"), true, idOf(3)));

    // Moving on to 4 neither stalls on question 3 nor, once pending events run, raises a second
    // box.
    x.btnNext->click();
    EXPECT_EQ(current(), 4);
    EXPECT_EQ(shownNumber(), QStringLiteral("4"));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts.size(), 1);
}

// The question on display answered right or wrong, with its picture: an id without
// a row leaves every control as it was, the tick or the cross and the right
// answer beside a wrong one included.
TEST_F(ExamWindow, AnIdWithoutARowChangesNothingOnTheScreen)
{
    start();
    const int n = 5;
    makeKind(n, Kind::Choice);
    setPic(idOf(n), QtJpeg(TestPattern(320, 200)));
    // The two recorded answers cover the answered display; the ASSERTs only need one of the marks
    // to show and the select caption to be gone.
    for (const char *recorded : {"B", "C"}) {
        SCOPED_TRACE(recorded);
        RawExec(QStringLiteral("update tb_test set userAnswer='") + QString::fromLatin1(recorded) +
                QStringLiteral("' where id=") + idOf(n));
        show(n);
        ASSERT_TRUE(x.imgTest->hasPicture());
        ASSERT_TRUE(visible(x.imgCorrect) || visible(x.imgWrong));
        ASSERT_FALSE(visible(x.lblSelect));
        // A snapshot of the screen, compared after each id that names no row.
        const QStringList before = ScreenState(&x);
        // A missing number, text with SQL words, an empty id and one ending in a semicolon must
        // each leave the snapshot unchanged and raise no box.
        for (const char *id : {"99999", "1 or 1=1", "", "7;"}) {
            x.ShowTest(QStringLiteral("6"), QString::fromLatin1(id));
            const QStringList after = ScreenState(&x);
            EXPECT_TRUE(after == before) << '"' << id << '"' << ScreenDifference(before, after);
        }
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// ---------------------------------------------------------------------------
// Selecting and moving

TEST_F(ExamWindow, ClicksAndKeysOnTheSheetShowTheQuestionOfTheCellReached)
{
    start();
    // Cell (6, 2) is question 2 × 20 + 6 + 1 = 47; Down moves one row, to 47 + 20 = 67.
    QTest::mouseClick(x.sg->viewport(), Qt::LeftButton, {}, x.sg->CellRect(6, 2).center());
    EXPECT_EQ(current(), 47);
    EXPECT_EQ(shownNumber(), QStringLiteral("47"));
    EXPECT_EQ(x.lblAnswer->caption(), column(idOf(47), "Answer"));
    x.sg->setFocus();
    QTest::keyClick(x.sg, Qt::Key_Down);
    EXPECT_EQ(current(), 67);
    EXPECT_EQ(shownNumber(), QStringLiteral("67"));
}

// The exam sheet is one control among the others: Tab and Shift+Tab take the
// focus to the neighbouring buttons and the question stays. The main window's
// sheet keeps Tab from cell to cell.
TEST_F(ExamWindow, TabLeavesTheSheetAndTheQuestionStaysWhileTheMainSheetTabsBetweenCells)
{
    start();
    // Keyboard focus only moves between widgets once the window is active.
    x.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&x));
    // The last answer button of the question's kind comes before the sheet in the tab order.
    const struct {
        Kind kind;
        int n;
        QWidget *previous;
    } cases[] = {{Kind::Choice, 47, x.btnD}, {Kind::TrueFalse, 27, x.btnWrong}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        // Fixing the kind before selecting decides which answer buttons are in the tab order.
        makeKind(c.n, c.kind);
        // Question n sits at ((n - 1) % 20, (n - 1) / 20): 47 gives (6, 2) and 27 gives (6, 1).
        QTest::mouseClick(x.sg->viewport(), Qt::LeftButton, {},
                          x.sg->CellRect((c.n - 1) % 20, (c.n - 1) / 20).center());
        ASSERT_EQ(QApplication::focusWidget(), x.sg);
        ASSERT_EQ(current(), c.n);
        const QString question = x.lblQuestion->caption();

        // Focus is put back on x.sg after Tab, so Shift+Tab starts from there too.
        QTest::keyClick(x.sg, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), x.btnPre);
        x.sg->setFocus();
        QTest::keyClick(x.sg, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.previous);
        EXPECT_EQ(current(), c.n);
        EXPECT_EQ(x.lblQuestion->caption(), question);

        // Arrows still move between the cells.
        x.sg->setFocus();
        QTest::keyClick(x.sg, Qt::Key_Right);
        EXPECT_EQ(current(), c.n + 1);
        EXPECT_EQ(shownNumber(), QString::number(c.n + 1));
    }

    x.hide();
    // The main window's grid is held to the opposite rule: Tab there moves the selection one cell
    // on, and focus stays.
    TFrmMain &w = main.w;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.sg->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.sg; }));
    const int before = main.current();
    QTest::keyClick(w.sg, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.sg);
    EXPECT_EQ(main.current(), before + 1);
    EXPECT_EQ(main.shownNumber(), QString::number(before + 1));
}

TEST_F(ExamWindow, LocateTestSelectsColumnFirstThenRow)
{
    start();
    std::vector<std::pair<QPoint, QString>> runs;
    // The saved handler is called first inside the wrapper, so selection still works while each
    // call records its cell and the number shown just after it.
    const auto handler = x.sg->OnSelectCell;
    x.sg->OnSelectCell = [&](int col, int row, bool &canSelect) {
        handler(col, row, canSelect);
        runs.emplace_back(QPoint(col, row), shownNumber());
    };
    x.LocateTest(QStringLiteral("1"));
    // Locating question 1, already current, fires no selection at all.
    EXPECT_TRUE(runs.empty());
    x.LocateTest(QStringLiteral("45"));
    // 45 is column 4, row 2. The column is set first, so the handler runs at (4, 0), still showing
    // question 5, before the row move reaches 45.
    const std::vector<std::pair<QPoint, QString>> expected = {{QPoint(4, 0), QStringLiteral("5")},
                                                              {QPoint(4, 2), QStringLiteral("45")}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(current(), 45);
    // The wrapper captures runs and handler by reference, so the saved handler must go back before
    // those locals end.
    x.sg->OnSelectCell = handler;
}

TEST_F(ExamWindow, PreviousAndNextMoveOneQuestionAndStopAtTheEnds)
{
    start();
    // 1 and 100 test the stops at the two ends, 21 and 20 a move across a row boundary each way,
    // and 50 a move inside a row.
    const struct {
        int from;
        bool next;
        int to;
    } cases[] = {
        {1, false, 1}, {100, true, 100}, {21, false, 20}, {20, true, 21}, {50, true, 51}, {50, false, 49},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        x.LocateTest(QString::number(c.from));
        (c.next ? x.btnNext : x.btnPre)->click();
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(shownNumber(), QString::number(c.to));
    }
}

TEST_F(ExamWindow, AtTheEndsTheButtonsShowAJustGivenAnswerAsRecorded)
{
    start();
    x.LocateTest(QStringLiteral("1"));
    answer(false);
    EXPECT_TRUE(visible(x.lblSelect)); // the answer buttons stay until the question is shown again
    // Previous at question 1 cannot move, yet it shows question 1 again with its recorded wrong
    // answer: the buttons are gone, and the cross and the right answer show.
    x.btnPre->click();
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(visible(x.lblSelect));
    for (QPushButton *b : {x.btnA, x.btnB, x.btnC, x.btnD, x.btnCorrect, x.btnWrong}) {
        EXPECT_FALSE(visible(b));
    }
    EXPECT_TRUE(visible(x.imgWrong) && visible(x.lblAnswerCaption) && visible(x.lblAnswer));

    // The same holds at the other end: Next at 100 redraws question 100 answered right, with the
    // tick alone.
    x.LocateTest(QStringLiteral("100"));
    answer(true);
    x.btnNext->click();
    EXPECT_EQ(current(), 100);
    EXPECT_FALSE(visible(x.lblSelect));
    EXPECT_TRUE(visible(x.imgCorrect));
    EXPECT_FALSE(visible(x.imgWrong) || visible(x.lblAnswer));
}

// ---------------------------------------------------------------------------
// Drawing the sheet

class SheetDrawing : public ExamFixture
{
  protected:
    // The cell of question 7 as drawn, holding the given text; cell 1 stays current.
    QImage drawn(const QString &text)
    {
        // Column 6 of row 0 holds question 7.
        x.sg->setCells(6, 0, text);
        // Converting to RGB32 lets pixels compare as exact QRgb values, whatever format the grab
        // returns.
        return x.sg->viewport()->grab(x.sg->CellRect(6, 0)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int count(const QImage &image, QRgb colour)
    {
        // Only exact matches count, so blended shades of a colour at the edges of glyphs are left
        // out.
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(SheetDrawing, OnlyTheNumberAndTheMarkShowInTheirColourOnWhite)
{
    start();
    const QString number = QStringLiteral("7");
    const QString id = QStringLiteral("123");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb green = qRgb(0, 128, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    // Each case gives the full cell text, the part that should be drawn, the colour expected for
    // it and a colour that must not appear. The id 123 is carried in the text but never drawn.
    const struct {
        const char *name;
        QString text;
        QString visiblePart;
        QRgb ink;
        QRgb notInk;
    } cases[] = {
        {"unanswered", UnansweredExamCell(number, id), number, black, green},
        {"right", AnsweredExamCell(number, true, id), number + QStringLiteral("\r   ") + RightMark, green, black},
        {"wrong", AnsweredExamCell(number, false, id), number + QStringLiteral("\r   ") + WrongMark, red, black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage full = drawn(c.text);
        // The hidden id never shows: the cell looks as if it held its visible part alone.
        EXPECT_EQ(full, drawn(c.visiblePart));
        // More than half the cell must be white, with at least 6 pixels of ink and none of the
        // other colour: black for a plain number, green for a right mark, red for a wrong one.
        EXPECT_GT(count(full, white), full.width() * full.height() / 2);
        EXPECT_GT(count(full, c.ink), 5);
        EXPECT_EQ(count(full, c.notInk), 0);
    }
    // The mark stands on the second line: an answered cell has ink below the first line.
    const QImage right = drawn(AnsweredExamCell(number, true, id));
    const QImage plain = drawn(number);
    // Rows from y = 19 down are compared, so a difference there is ink that the plain number
    // lacks.
    EXPECT_NE(right.copy(0, 19, right.width(), right.height() - 19),
              plain.copy(0, 19, plain.width(), plain.height() - 19));
}

} // namespace
