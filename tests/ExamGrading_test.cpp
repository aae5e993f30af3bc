// The exam's answering, countdown, hand-in and grading: each answer stored, judged
// and marked at once, the 45-minute countdown by ticks, the confirmation dialog
// both ways, and the score message with its pass mark of 90.
#include "ExamSupport.h"

#include "platform/AnsiText.h"
#include "platform/ImageBox.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace exam;

namespace
{

// Builds the whole text the exam's message box is expected to show for a score below 90, with the
// score as a plain decimal number; tests compare it in full, so any change to the exam's wording
// fails them.
QString failText(int score)
{
    return QString::fromUtf8("OMG!   您本次考试得分:") + QString::number(score) +
           QString::fromUtf8("\n\n革命尚未成功同志仍需努力!");
}

// The counterpart for a score of 90 or more, compared in full in the same way.
QString passText(int score)
{
    return QString::fromUtf8("恭喜您!您本次考试得分:") + QString::number(score) +
           QString::fromUtf8("\n\n考试通过了,Varnel软件代表全国人民祝贺您!继续保持哦!!");
}

// ---------------------------------------------------------------------------
// Answering

class Answering : public ExamFixture
{
  protected:
    // Reads back the learner's answer that the bank holds for the row with this id, as text.
    QString stored(const QString &id)
    {
        return column(id, "userAnswer");
    }
    // The buttons of the kind on display stay for a change of mind; the others stay hidden.
    void expectButtonsOf(Kind kind)
    {
        // The select prompt shows for either kind; only the button sets depend on the kind.
        EXPECT_TRUE(visible(x.lblSelect));
        for (QPushButton *b : {x.btnA, x.btnB, x.btnC, x.btnD}) {
            EXPECT_EQ(visible(b), kind == Kind::Choice) << b->objectName().toStdString();
        }
        for (QPushButton *b : {x.btnCorrect, x.btnWrong}) {
            EXPECT_EQ(visible(b), kind == Kind::TrueFalse) << b->objectName().toStdString();
        }
    }
};

// Each case gets its own cell, from 11 to 14, so that no case sees an earlier case's answer or
// flag.
TEST_F(Answering, AnAnswerIsStoredJudgedAndMarkedAtOnce)
{
    start();
    const struct {
        Kind kind;
        bool right;
        const char *given;
    } cases[] = {{Kind::Choice, true, "B"},
                 {Kind::Choice, false, "A"},
                 {Kind::TrueFalse, true, "对"},
                 {Kind::TrueFalse, false, "错"}};
    // Incremented before use, so the first case works on cell 11.
    int n = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind == Kind::Choice ? "choice" : "true/false") + (c.right ? " right" : " wrong"));
        ++n;
        makeKind(n, c.kind);
        const QString id = idOf(n);
        // makeKind leaves easyWrong untouched, so it is cleared here; otherwise a flag left in the
        // bank would break the empty value expected after a right answer.
        RawExec(QStringLiteral("update tb_test set easyWrong='' where id=") + id);
        show(n);
        // answer(false) clicks the first visible button other than the right one. For a choice
        // question whose right answer is B, that is A. For true/false, the letter buttons are
        // hidden, so it is the other word's button. That is why the wrong cases expect A and 错.
        answer(c.right);

        const QString given = QString::fromUtf8(c.given);
        EXPECT_EQ(x.lblUserAnswer->caption(), given);
        EXPECT_EQ(stored(id), given);
        // A wrong answer flags the row with Y; a right one leaves the cleared flag empty.
        EXPECT_EQ(column(id, "easyWrong"), c.right ? QString() : QStringLiteral("Y"));
        // The sheet cell holds exactly what AnsweredExamCell builds from the number, the rightness
        // and the id, so the mark shows in the sheet as soon as the answer is given.
        EXPECT_EQ(cell(n), AnsweredExamCell(QString::number(n), c.right, id));
        EXPECT_EQ(visible(x.imgCorrect), c.right);
        EXPECT_EQ(visible(x.imgWrong), !c.right);
        // The right answer is not shown yet, and the buttons stay for a change of mind.
        EXPECT_FALSE(visible(x.lblAnswer) || visible(x.lblAnswerCaption));
        expectButtonsOf(c.kind);
    }
}

// Only an answer equal to the right one, character for character, is right: a
// right answer stored with a blank or in another case makes every answer wrong.
TEST_F(Answering, ARightAnswerThatDiffersFromEveryCodeJudgesEveryAnswerWrong)
{
    start();
    int n = 20;
    // Each stored value differs from every button's code: a trailing blank, a leading blank, and
    // lower case.
    for (const char *stored : {"B ", " B", "b"}) {
        SCOPED_TRACE('"' + std::string(stored) + '"');
        ++n;
        makeKind(n, Kind::Choice);
        // Written after makeKind, so it replaces the B that makeKind set.
        RawExec(QStringLiteral("update tb_test set Answer='") + QString::fromLatin1(stored) +
                QStringLiteral("' where id=") + idOf(n));
        show(n);
        // The label shows the stored text untouched. buttonFor would find no button for it, so the
        // buttons are clicked directly instead of through answer().
        ASSERT_EQ(x.lblAnswer->caption(), QString::fromLatin1(stored));
        for (QPushButton *b : {x.btnA, x.btnB, x.btnC, x.btnD}) {
            SCOPED_TRACE(b->text().toStdString());
            ASSERT_TRUE(visible(b));
            // Each click replaces the previous answer; even B, which differs only by the blank or
            // the case, is judged wrong.
            b->click();
            EXPECT_EQ(cell(n), AnsweredExamCell(QString::number(n), false, idOf(n)));
            EXPECT_TRUE(visible(x.imgWrong));
            EXPECT_FALSE(visible(x.imgCorrect));
        }
    }
}

TEST_F(Answering, TheTrueFalseButtonsShowMarksButRecordTheWords)
{
    start();
    const int n = 7;
    makeKind(n, Kind::TrueFalse);
    const QString id = idOf(n);
    show(n);
    const struct {
        QPushButton *button;
        QString code;
    } cases[] = {{x.btnCorrect, QString::fromUtf8("对")}, {x.btnWrong, QString::fromUtf8("错")}};
    for (const auto &c : cases) {
        c.button->click();
        EXPECT_EQ(x.lblUserAnswer->caption(), c.code);
        EXPECT_EQ(stored(id), c.code);
        // Beyond the decoded text, this pins the bytes kept in the bank to the ANSI encoding of
        // the word.
        EXPECT_EQ(RawScalar(QStringLiteral("select userAnswer from tb_test where id=") + id), toAnsi(c.code));
    }
}

TEST_F(Answering, TheLastAnswerCountsButAWrongOneStaysInTheWrongQuestionSet)
{
    start();
    const struct {
        const char *name;
        Kind kind;
        bool first;
        bool second;
        // The easyWrong value put in the row before the first answer; an empty string means the
        // question is not flagged.
        const char *flaggedBefore;
    } cases[] = {
        {"wrong then right", Kind::Choice, false, true, ""},
        {"right then wrong", Kind::TrueFalse, true, false, ""},
        {"right on a flagged question", Kind::Choice, true, true, "Y"},
        {"wrong then right, true/false", Kind::TrueFalse, false, true, ""},
    };
    int n = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        makeKind(n, c.kind);
        const QString id = idOf(n);
        RawExec(QStringLiteral("update tb_test set easyWrong='") + QString::fromLatin1(c.flaggedBefore) +
                QStringLiteral("' where id=") + id);
        show(n);
        // Read before answering, because both answers are judged against this same label.
        const QString rightCode = x.lblAnswer->caption();
        answer(c.first);
        // After the first answer, the buttons of its kind are still there, so a second answer can
        // be given.
        expectButtonsOf(c.kind);
        answer(c.second);
        EXPECT_EQ(cell(n), AnsweredExamCell(QString::number(n), c.second, id));
        // Whether the label shows the right code follows the second answer alone.
        EXPECT_EQ(x.lblUserAnswer->caption() == rightCode, c.second);
        EXPECT_EQ(stored(id), x.lblUserAnswer->caption());
        EXPECT_EQ(visible(x.imgCorrect), c.second);
        EXPECT_EQ(visible(x.imgWrong), !c.second);
        // Every case here expects Y. Wrong-then-right keeps the flag from the first answer, and
        // right-then-wrong sets it on the second. The flagged question keeps its old flag although
        // both answers are right.
        const bool everWrong = !c.first || !c.second || c.flaggedBefore[0] != '\0';
        EXPECT_EQ(column(id, "easyWrong"), everWrong ? QStringLiteral("Y") : QString());
    }
}

TEST_F(Answering, ABankThatCannotBeOpenedStopsTheAnswerButAFailingStatementDoesNot)
{
    // Declared because the failed open is expected to raise exactly one message box.
    expectBoxes();
    start();
    const int n = 5;
    x.LocateTest(QString::number(n));
    // The cell before answering, to show that a failed open leaves the sheet untouched.
    const QString before = cell(n);

    // A directory where the bank should be: opening it fails.
    ASSERT_TRUE(QFile::rename(QStringLiteral("zuf2013.db"), QStringLiteral("bank.db")));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("zuf2013.db")));
    answer(true);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(x.lblUserAnswer->caption(), QString());
    // Nothing is recorded, marked or shown when the bank cannot be opened.
    EXPECT_EQ(cell(n), before);
    EXPECT_FALSE(visible(x.imgCorrect) || visible(x.imgWrong));

    // The bank opens but the table is gone: the answer is shown and marked all the same.
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("zuf2013.db")));
    ASSERT_TRUE(QFile::rename(QStringLiteral("bank.db"), QStringLiteral("zuf2013.db")));
    // The bank now opens, but the update statement finds no table.
    RawExec(QStringLiteral("drop table tb_test"));
    answer(false);
    // Still one box: the failing statement raises none of its own.
    EXPECT_EQ(boxes.texts.size(), 1);
    // The id is taken from the earlier cell text, since the bank row it names is gone with the
    // table.
    EXPECT_EQ(cell(n), AnsweredExamCell(QString::number(n), false, ReadCell(before).id));
    EXPECT_FALSE(x.lblUserAnswer->caption().isEmpty());
    EXPECT_TRUE(visible(x.imgWrong));
}

// ---------------------------------------------------------------------------
// The countdown

using Countdown = ExamFixture;

TEST_F(Countdown, EachTickTakesOneSecondOff)
{
    start();
    const struct {
        const char *before;
        const char *after;
    } cases[] = {{"45:00", "44:59"}, {"10:00", "09:59"}, {"01:00", "00:59"}, {"00:10", "00:09"}, {"00:02", "00:01"}};
    for (const auto &c : cases) {
        x.lblTimeout->setCaption(QString::fromLatin1(c.before));
        // The handler is called directly, so each call is one tick without waiting a second.
        x.tmTimeoutTimer();
        EXPECT_EQ(x.lblTimeout->caption(), QString::fromLatin1(c.after));
    }
    // None of these ticks reaches zero, so the window stays up, the timer keeps running and no
    // score is shown.
    EXPECT_TRUE(x.isVisible());
    EXPECT_TRUE(x.tmTimeout->isTicking());
    EXPECT_TRUE(boxes.texts.isEmpty());

    x.lblTimeout->setCaption(QStringLiteral("4:5x"));
    // A caption that is not a time makes the tick throw the conversion error instead of going on.
    EXPECT_THROW(x.tmTimeoutTimer(), EConvertError);
}

TEST_F(Countdown, The2700thTickReachesZeroAndGradesWithTheClockAtZero)
{
    expectBoxes();
    QString clockWhileShown;
    bool windowUpWhileShown = false;
    bool tickingWhileShown = true;
    // Runs while the score box is up: it records the clock, the window and the timer as the
    // learner sees them at grading.
    boxes.whileShown = [&] {
        clockWhileShown = x.lblTimeout->caption();
        windowUpWhileShown = x.isVisible();
        tickingWhileShown = x.tmTimeout->isTicking();
    };
    int ticks = 0;
    bool backAtNotice = false;
    throughNotice([&] {
        sitExam([&] {
            x.LocateTest(QStringLiteral("3"));
            answer(true);
            // 45 minutes of one-second ticks is 2700 calls. The cap of 3000 ends the loop if the
            // window never closes.
            while (x.isVisible() && ticks < 3000) {
                x.tmTimeoutTimer();
                ++ticks;
            }
        });
        // Once the exam window has closed, the notice is the active modal window again.
        backAtNotice = QApplication::activeModalWidget() == FrmQZMN1;
    });
    EXPECT_EQ(ticks, 2700);
    // One right answer, on cell 3, gives the fail message with a score of 1.
    EXPECT_EQ(boxes.texts, QStringList{failText(1)});
    EXPECT_EQ(clockWhileShown, QStringLiteral("00:00"));
    EXPECT_TRUE(windowUpWhileShown);
    EXPECT_FALSE(tickingWhileShown);
    EXPECT_TRUE(backAtNotice);
    EXPECT_FALSE(x.isVisible());
    EXPECT_EQ(x.lblTimeout->caption(), QStringLiteral("00:00"));
}

TEST_F(Countdown, ClosingTheWindowStopsItAndTheNextExamStartsAt4500)
{
    QString clockAtNextStart;
    bool tickingAtNextStart = false;
    throughNotice([&] {
        sitExam([&] {
            // Two ticks from 45:00 leave 44:58.
            x.tmTimeoutTimer();
            x.tmTimeoutTimer();
            x.close();
        });
        EXPECT_FALSE(x.tmTimeout->isTicking());
        // Closing keeps the clock where it stopped; only the next start resets it.
        EXPECT_EQ(x.lblTimeout->caption(), QStringLiteral("44:58"));
        sitExam([&] {
            clockAtNextStart = x.lblTimeout->caption();
            tickingAtNextStart = x.tmTimeout->isTicking();
        });
    });
    EXPECT_EQ(clockAtNextStart, QStringLiteral("45:00"));
    EXPECT_TRUE(tickingAtNextStart);
    // Closing grades nothing; without expectBoxes, TearDown would also fail on any box.
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// ---------------------------------------------------------------------------
// Hand-in and grading, each exam shown modally by the notice and the confirmation
// modally by the exam window

class Grading : public ExamFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(Grading, TheScoreCountsTheRightMarksAndPassesFrom90)
{
    expectBoxes();
    const int score = GetParam();
    sitOneExam([&] {
        // The right answers first, then a few wrong ones; the rest stay unanswered.
        for (int n = 1; n <= std::min(100, score + 5); ++n) {
            x.LocateTest(QString::number(n));
            answer(n <= score);
        }
        handIn(true);
    });
    // The threshold sits between 89, which fails, and 90, which passes.
    EXPECT_EQ(boxes.texts, QStringList{score < 90 ? failText(score) : passText(score)});
    EXPECT_FALSE(x.isVisible());
    EXPECT_FALSE(x.tmTimeout->isTicking());
    // A confirmed hand-in leaves isSubmit at 1.
    EXPECT_EQ(FrmSubmit->isSubmit, 1);
}

// The values on each side of the pass mark, and both ends of the range.
INSTANTIATE_TEST_SUITE_P(Scores, Grading, ::testing::Values(0, 1, 89, 90, 95, 100));

using HandIn = ExamFixture;

TEST_F(HandIn, GoingOnKeepsTheExamAndTheTimeThatPassedMeanwhile)
{
    expectBoxes();
    sitOneExam([&] {
        x.LocateTest(QStringLiteral("2"));
        answer(true);
        // One real tick of the countdown while the dialog waits.
        bool ticked = false;
        whenActive(FrmSubmit, [&] {
            // The real timer, waited on for up to 3 seconds while the dialog's modal loop runs,
            // shows that the countdown keeps running behind the dialog.
            ticked = QTest::qWaitFor([this] { return x.lblTimeout->caption() != QStringLiteral("45:00"); }, 3000);
            FrmSubmit->btnGOON->click();
        });
        x.btnSubmit->click();
        EXPECT_TRUE(ticked);
        EXPECT_EQ(FrmSubmit->isSubmit, 0);
        EXPECT_TRUE(x.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &x);
        EXPECT_TRUE(x.tmTimeout->isTicking());
        EXPECT_TRUE(boxes.texts.isEmpty());
        // Going on keeps the selected question and its right mark.
        EXPECT_EQ(current(), 2);
        EXPECT_TRUE(cell(2).contains(RightMark));

        handIn(true);
        // The answer given before the dialog still counts when the exam is handed in later.
        EXPECT_EQ(boxes.texts, QStringList{failText(1)});
    });
}

TEST_F(HandIn, EnterOrSpaceAsTheDialogOpensHandsIn)
{
    expectBoxes();
    throughNotice([&] {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            SCOPED_TRACE(key);
            // The log lives through both exams, so each key starts with an empty list.
            boxes.texts.clear();
            bool stillUp = true;
            sitExam([&] {
                whenActive(FrmSubmit, [key] {
                    // The confirm button has the focus as the dialog opens, so the key goes to it.
                    EXPECT_EQ(FrmSubmit->focusWidget(), FrmSubmit->btnSubmit);
                    QTest::keyClick(FrmSubmit->focusWidget(), key);
                });
                x.btnSubmit->click();
                // Read right after the click returns: the hand-in has already closed the exam
                // window.
                stillUp = x.isVisible();
            });
            // Nothing was answered, so the score is 0.
            EXPECT_EQ(boxes.texts, QStringList{failText(0)});
            EXPECT_FALSE(stillUp);
        }
    });
}

TEST_F(HandIn, ClosingTheDialogWithoutAButtonGoesOnEvenAfterAnEarlierHandIn)
{
    expectBoxes();
    // Closed by the window manager's close box or the keyboard's close command.
    const auto closeWithoutAButton = [this] {
        // close() stands for the ways out that are not a button.
        whenActive(FrmSubmit, [] { FrmSubmit->close(); });
        x.btnSubmit->click();
    };
    struct Seen {
        bool up = false;
        bool ticking = false;
        // These start at -1 so that a reading that never happened cannot pass as 0.
        int boxes = -1;
        qint32 isSubmit = -1;
        QString answered;
    };
    Seen first;
    Seen second;
    throughNotice([&] {
        sitExam([&] {
            // No choice made yet, then a confirmed hand-in.
            closeWithoutAButton();
            first = {x.isVisible(), x.tmTimeout->isTicking(), int(boxes.texts.size()), FrmSubmit->isSubmit, {}};
            handIn(true);
        });
        // The confirmed hand-in in between shows exactly one score box.
        ASSERT_EQ(boxes.texts.size(), 1);
        sitExam([&] {
            x.LocateTest(QStringLiteral("4"));
            answer(true);
            closeWithoutAButton();
            second = {x.isVisible(), x.tmTimeout->isTicking(), int(boxes.texts.size()), FrmSubmit->isSubmit, cell(4)};
        });
    });
    for (const Seen *seen : {&first, &second}) {
        EXPECT_TRUE(seen->up);
        EXPECT_TRUE(seen->ticking);
        // The second reading shows that the 1 left by the earlier confirmed hand-in does not carry
        // over to a dialog closed without a button.
        EXPECT_EQ(seen->isSubmit, 0);
    }
    EXPECT_EQ(first.boxes, 0);
    // The dialog closed without a button in the second exam adds no box.
    EXPECT_EQ(second.boxes, 1); // only the first exam's score
    EXPECT_TRUE(second.answered.contains(RightMark));
}

TEST_F(HandIn, ATimeOutWhileTheDialogIsOpenClosesItAndGradesOnce)
{
    expectBoxes();
    bool dialogUpWhileShown = true;
    bool examUpWhileShown = false;
    // When the score box shows, the dialog has already gone and the exam window is still up behind
    // the box.
    boxes.whileShown = [&] {
        dialogUpWhileShown = FrmSubmit->isVisible();
        examUpWhileShown = x.isVisible();
    };
    bool dialogClosedByTimeOut = false;
    QWidget *inFront = nullptr;
    throughNotice([&] {
        sitExam([&] {
            x.LocateTest(QStringLiteral("6"));
            answer(true);
            whenActive(FrmSubmit, [&] {
                // Setting 00:01 makes the next tick the one that reaches zero.
                x.lblTimeout->setCaption(QStringLiteral("00:01"));
                x.tmTimeoutTimer(); // the last tick, dispatched by the dialog's loop
                dialogClosedByTimeOut = !FrmSubmit->isVisible();
                if (FrmSubmit->isVisible()) {
                    FrmSubmit->btnSubmit->click(); // so that a dialog left open cannot hang the test
                }
            });
            x.btnSubmit->click();
        });
        // Read after the exam chain has returned, while still inside the notice.
        inFront = QApplication::activeModalWidget();
    });
    EXPECT_TRUE(dialogClosedByTimeOut);
    EXPECT_FALSE(dialogUpWhileShown);
    EXPECT_TRUE(examUpWhileShown);
    EXPECT_EQ(boxes.texts, QStringList{failText(1)});
    EXPECT_EQ(inFront, FrmQZMN1);
    // A time-out is not a confirmation, so isSubmit stays 0.
    EXPECT_EQ(FrmSubmit->isSubmit, 0);
    EXPECT_FALSE(x.tmTimeout->isTicking());
    EXPECT_EQ(x.lblTimeout->caption(), QStringLiteral("00:00"));
}

TEST_F(HandIn, TheDialogAsLaidOut)
{
    TFrmSubmit &d = *FrmSubmit;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("考试确认"));
    // The dialog has a fixed size: the minimum and maximum sizes are equal.
    EXPECT_EQ(d.size(), QSize(461, 444));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // Neither a close box nor a system menu is offered.
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(d.isSubmit, 0);
    // The picture leaves 2 pixels free on the right (461 minus 459) and 2 at the bottom (444 minus
    // 442).
    EXPECT_EQ(d.Image1->geometry(), QRect(0, 0, 459, 442));
    EXPECT_EQ(d.Image1->picture().size(), QSize(459, 442));
    // The picture as the dialog shows it behind its buttons: a teal title bar, the
    // hints on green, and the purple band on which the buttons sit.
    const QImage shown = d.grab().toImage();
    const struct {
        QPoint at;
        // Hues are in degrees with a tolerance of 12. The saturation check rules out greys, whose
        // hue says nothing.
        int hue;
    } colours[] = {{{4, 4}, 180},    {{454, 70}, 180},  {{4, 200}, 136},   {{454, 150}, 136},
                   {{60, 376}, 271}, {{228, 376}, 271}, {{400, 376}, 271}, {{4, 436}, 271}};
    for (const auto &c : colours) {
        const QColor colour = shown.pixelColor(c.at);
        EXPECT_NEAR(colour.hsvHue(), c.hue, 12) << c.at.x() << "," << c.at.y();
        EXPECT_GT(colour.hsvSaturation(), 100) << c.at.x() << "," << c.at.y();
    }
    const struct {
        QPushButton *button;
        QString caption;
        QRect place;
    } buttons[] = {{d.btnSubmit, QString::fromUtf8("确认提交"), {96, 352, 120, 48}},
                   {d.btnGOON, QString::fromUtf8("继续考试"), {240, 352, 120, 48}}};
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.place);
        EXPECT_EQ(b.button->font().pixelSize(), 16);
        EXPECT_TRUE(b.button->font().bold());
    }
    // Tab goes from the confirm button to the go-on button.
    EXPECT_EQ(d.btnSubmit->nextInFocusChain(), d.btnGOON);
}

} // namespace
