/*
 * Drives the main practice window through its answer buttons and checks what each click leaves
 * behind: the userAnswer and easyWrong columns of tb_test, the mark added to the question's sheet
 * cell, the user-answer caption and the tick or cross images. Each test builds a
 * MainWindowFixture, prepares rows with RawExec, selects a question with LocateTest or by setting
 * the grid by hand, clicks, and reads the bank back through raw. The cases cover plain and
 * List-mode sheets, true/false questions, the wrong-question flag under each mode and check box,
 * the move-on boxes, an empty cell, and a bank that refuses writes or cannot be opened.
 */
#include "platform/AnsiText.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"
#include "support/MainWindow.h"
#include "support/Modal.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Reads one column of one row back from the bank as raw bytes through RawScalar. The column name
// and id are pasted into the SQL text unquoted, so only fixed column names from these tests are
// passed.
QByteArray raw(const char *column, int id)
{
    return RawScalar(QStringLiteral("select ") + QString::fromLatin1(column) +
                     QStringLiteral(" from tb_test where id=") + QString::number(id));
}

// Makes question id a multiple-choice question with the right answer B.
void answerIsB(int id)
{
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='B' where id=") + QString::number(id));
}

// Each answer in turn replaces the last: stored, judged, marked and shown.
TEST(Answering, SequentialEachAnswerIsStoredJudgedAndMarked)
{
    MainWindowFixture f;
    answerIsB(17);
    f.w.LocateTest(QStringLiteral("17"));
    const struct {
        QPushButton *button;
        const char *code;
        bool right;
    } cases[] = {{f.w.btnB, "B", true}, {f.w.btnC, "C", false}, {f.w.btnB, "B", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        c.button->click();
        EXPECT_EQ(raw("userAnswer", 17), QByteArray(c.code));
        // The cell must hold the number with exactly one mark: after the third click it reads 17
        // plus RightMark, with nothing left over from the wrong C.
        EXPECT_EQ(f.cell(17), QStringLiteral("17") + (c.right ? RightMark : WrongMark));
        EXPECT_EQ(f.w.lblUserAnswer->caption(), QString::fromLatin1(c.code));
        EXPECT_EQ(visible(f.w.imgCorrect), c.right);
        EXPECT_EQ(visible(f.w.imgWrong), !c.right);
        // No move-on box is ticked, so every answer keeps question 17 current.
        EXPECT_EQ(f.current(), 17);
        // The buttons stay for the next answer.
        for (QPushButton *b : {f.w.btnA, f.w.btnB, f.w.btnC, f.w.btnD}) {
            EXPECT_TRUE(visible(b)) << b->objectName().toStdString();
        }
    }
}

// Only an answer equal to the right one, character for character, is right: a
// right answer stored with a blank or in another case makes every answer wrong.
TEST(Answering, ARightAnswerThatDiffersFromEveryCodeJudgesEveryAnswerWrong)
{
    MainWindowFixture f;
    // Each stored right answer differs from "B" only by a blank or by case, so no button's code
    // equals it and all four buttons must judge wrong.
    for (const char *stored : {"B ", " B", "b"}) {
        SCOPED_TRACE('"' + std::string(stored) + '"');
        RawExec(QStringLiteral("update tb_test set testType=1, Answer='") + QString::fromLatin1(stored) +
                QStringLiteral("' where id=17"));
        // Moving to question 1 and back makes the window read row 17 again, so the label and every
        // judgment use the Answer just written rather than the one on screen before the update.
        f.w.LocateTest(QStringLiteral("1"));
        f.w.LocateTest(QStringLiteral("17"));
        // The stored text reaches the label unchanged, blank and case included, so the wrong
        // judgments below come from the comparison and not from the display.
        ASSERT_EQ(f.w.lblAnswer->caption(), QString::fromLatin1(stored));
        for (QPushButton *b : {f.w.btnA, f.w.btnB, f.w.btnC, f.w.btnD}) {
            SCOPED_TRACE(b->text().toStdString());
            b->click();
            EXPECT_EQ(f.cell(17), QStringLiteral("17") + WrongMark);
            EXPECT_TRUE(visible(f.w.imgWrong));
            EXPECT_FALSE(visible(f.w.imgCorrect));
        }
    }
}

// In List mode a cell carries its sheet number and a question id; cell 5 (column 4, row 0) carries
// id 312, so the answer must be stored on row 312, row 5 must stay empty, and the mark goes into
// the cell between the number and the id.
TEST(Answering, ListModeStoresUnderTheIdAndMarksTheNumber)
{
    MainWindowFixture f;
    answerIsB(312);
    // The caption alone switches the window into List mode; the grid is filled by hand so no
    // practice dialog is needed.
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    f.w.sg->setCells(4, 0, ListModeCell(QStringLiteral("5"), QStringLiteral("312")));
    // Selecting column 4 makes cell 5 the one the answer buttons act on.
    f.w.sg->setCol(4);
    f.w.btnA->click();
    EXPECT_EQ(raw("userAnswer", 312), "A");
    EXPECT_EQ(raw("userAnswer", 5), "");
    EXPECT_EQ(f.cell(5), MarkedListModeCell(QStringLiteral("5"), WrongMark, QStringLiteral("312")));
    f.w.btnB->click();
    EXPECT_EQ(f.cell(5), MarkedListModeCell(QStringLiteral("5"), RightMark, QStringLiteral("312")));
}

TEST(Answering, TrueFalseCodesAreStoredAsGiven)
{
    MainWindowFixture f;
    RawExec(QStringLiteral("update tb_test set testType=2 where id=40"));
    // Answer is written as a hex blob of the ANSI bytes of the wrong character, so the bank holds
    // the encoding toAnsi produces; the later comparisons show userAnswer is stored in that same
    // encoding. Traced: btnCorrect stores the other character, which differs, so the cell gets
    // WrongMark; btnWrong stores the matching one and gets RightMark.
    RawExec(QStringLiteral("update tb_test set Answer=") + QStringLiteral("x'") +
            QString::fromLatin1(toAnsi(QString::fromUtf8("错")).toHex()) + QStringLiteral("' where id=40"));
    f.w.LocateTest(QStringLiteral("40"));
    ASSERT_TRUE(visible(f.w.btnCorrect));

    f.w.btnCorrect->click();
    EXPECT_EQ(raw("userAnswer", 40), toAnsi(QString::fromUtf8("对")));
    EXPECT_EQ(f.cell(40), QStringLiteral("40") + WrongMark);
    f.w.btnWrong->click();
    EXPECT_EQ(raw("userAnswer", 40), toAnsi(QString::fromUtf8("错")));
    EXPECT_EQ(f.cell(40), QStringLiteral("40") + RightMark);
    // Shown again from the bank, the stored answer judges the same.
    f.w.LocateTest(QStringLiteral("41"));
    f.w.LocateTest(QStringLiteral("40"));
    EXPECT_TRUE(visible(f.w.imgCorrect));
}

// Each row gives the mode caption, whether the answer is right, whether cbAutoSetWrong is ticked,
// and easyWrong before and after. Read across the rows: a right answer clears the flag only in the
// two wrong-question modes and leaves it as found elsewhere; a wrong answer sets Y only when the
// box is ticked and otherwise leaves the flag as it was.
TEST(Answering, TheWrongQuestionFlagByOutcomeModeAndCheckBox)
{
    const char *const wrongInOrder = "错题练习-顺序练习";
    const char *const wrongShuffled = "错题练习-随机练习";
    const char *const chapterPractice = "章节练习-顺序练习";
    const struct {
        const char *mode;
        bool right;
        bool autoSetWrong;
        const char *before;
        const char *after;
    } cases[] = {
        {wrongShuffled, true, false, "Y", ""},    {wrongShuffled, true, true, "Y", ""},
        {wrongShuffled, false, true, "", "Y"},    {wrongShuffled, false, false, "Y", "Y"},
        {wrongShuffled, false, false, "", ""},    {wrongInOrder, true, false, "Y", ""},
        {chapterPractice, true, false, "Y", "Y"}, {chapterPractice, true, true, "", ""},
        {chapterPractice, false, true, "", "Y"},  {chapterPractice, false, false, "", ""},
        {"顺序练习", false, true, "", "Y"},       {"随机练习", true, true, "Y", "Y"},
    };
    MainWindowFixture f;
    // In List mode cell 12 carries question 312: a flag written by the number
    // would land on question 12.
    answerIsB(12);
    answerIsB(312);
    for (const auto &c : cases) {
        const QString mode = QString::fromUtf8(c.mode);
        // The row the flag must reach: 12 when the cell holds a plain number, 312 when List-mode
        // cell 12 carries id 312.
        const int id = IsPlainMode(mode) ? 12 : 312;
        RawExec(QStringLiteral("update tb_test set easyWrong='%1' where id=%2").arg(QLatin1String(c.before)).arg(id));
        f.w.lblTestType->setCaption(mode);
        f.w.sg->setCells(11, 0,
                         IsPlainMode(mode) ? QStringLiteral("12")
                                           : ListModeCell(QStringLiteral("12"), QStringLiteral("312")));
        // Going to 1 and back to 12 shows cell 12 afresh after its text and the mode caption were
        // replaced for this case.
        f.w.LocateTest(QStringLiteral("1"));
        f.w.LocateTest(QStringLiteral("12"));
        f.w.cbAutoSetWrong->setChecked(c.autoSetWrong);
        (c.right ? f.w.btnB : f.w.btnD)->click();
        EXPECT_EQ(raw("easyWrong", id), QByteArray(c.after))
            << c.mode << (c.right ? " right" : " wrong") << (c.autoSetWrong ? " ticked" : " unticked");
    }
}

// Each row gives the right-answer box, the wrong-answer box, the outcome and whether the window
// moves. A move happens only when the box matching the outcome is ticked: the other box alone
// never moves, and ticking both moves on either outcome.
TEST(Answering, TheMoveOnBoxesMoveByOutcome)
{
    const struct {
        bool rightBox;
        bool wrongBox;
        bool right;
        bool moves;
    } cases[] = {
        {true, false, true, true},  {true, false, false, false}, {false, true, false, true},
        {false, true, true, false}, {true, true, false, true},   {false, false, true, false},
    };
    for (const auto &c : cases) {
        MainWindowFixture f;
        answerIsB(8);
        f.w.LocateTest(QStringLiteral("8"));
        f.w.cbRightAutoNext->setChecked(c.rightBox);
        f.w.cbWrongAutoNext->setChecked(c.wrongBox);
        (c.right ? f.w.btnB : f.w.btnA)->click();
        // A move goes to the next cell, 9, and shows that question's number.
        EXPECT_EQ(f.current(), c.moves ? 9 : 8);
        EXPECT_EQ(f.shownNumber(), c.moves ? QStringLiteral("9") : QStringLiteral("8"));
        // The outcome stays on the sheet either way.
        EXPECT_EQ(f.cell(8), QStringLiteral("8") + (c.right ? RightMark : WrongMark));
        if (c.moves) {
            // After a move the new question is unanswered, so neither image may remain.
            EXPECT_FALSE(visible(f.w.imgCorrect) || visible(f.w.imgWrong));
        }
    }
}

// Cell 903 lies past the last question and is blank; an answer and save-wrong on it must leave the
// cell empty and, across the whole table, no row with a userAnswer or an easyWrong value.
TEST(Answering, AnEmptyCellDoesNothing)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("903"));
    f.w.btnA->click();
    f.w.btnSaveWrong->click();
    EXPECT_EQ(f.cell(903), QString());
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where userAnswer<>'' or easyWrong<>''")), "0");
}

// Save-wrong sets easyWrong to Y whether or not the question was answered; in List mode it
// resolves the cell to its id.
TEST(SaveWrong, FlagsTheSelectedQuestionAnsweredOrNot)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("30"));
    f.w.btnSaveWrong->click();
    EXPECT_EQ(raw("easyWrong", 30), "Y");

    f.w.lblTestType->setCaption(QString::fromUtf8("专项练习-顺序练习"));
    // The cell already carries a WrongMark between number and id, so the id must still be found
    // past the mark: row 640 is flagged, row 1 is not, and the question text stays as shown.
    f.w.sg->setCells(0, 0, MarkedListModeCell(QStringLiteral("1"), WrongMark, QStringLiteral("640")));
    f.w.LocateTest(QStringLiteral("1"));
    const QString text = f.w.lblQuestion->caption();
    f.w.btnSaveWrong->click();
    EXPECT_EQ(raw("easyWrong", 640), "Y");
    EXPECT_EQ(raw("easyWrong", 1), "");
    EXPECT_EQ(f.w.lblQuestion->caption(), text);
}

TEST(Answering, ABankThatCannotBeWrittenMarksButStoresNothing)
{
    MainWindowFixture f;
    answerIsB(17);
    f.w.LocateTest(QStringLiteral("17"));
    // The bank refuses every change (a trigger aborts it): statements fail, queries still read.
    sqlite3 *holder = nullptr;
    // A second connection to the same file adds a trigger that aborts every update of tb_test
    // while selects still work, then closes; the trigger stays in the file for the window's own
    // connection.
    ASSERT_EQ(sqlite3_open("zuf2013.db", &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "create trigger refuse before update on tb_test begin select raise(abort, 'read only'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(holder);
    // With cbAutoSetWrong ticked the wrong answer would also write easyWrong, so both writes are
    // refused; the cell mark and the cross still appear, and both columns stay empty.
    f.w.cbAutoSetWrong->setChecked(true);
    f.w.btnA->click();

    EXPECT_EQ(f.cell(17), QStringLiteral("17") + WrongMark);
    EXPECT_TRUE(visible(f.w.imgWrong));
    EXPECT_EQ(raw("userAnswer", 17), "");
    EXPECT_EQ(raw("easyWrong", 17), "");
}

TEST(Answering, ABankThatCannotBeOpenedEndsInTheErrorBox)
{
    MainWindowFixture f;
    answerIsB(17);
    f.w.LocateTest(QStringLiteral("17"));
    // Replacing the bank file with a directory of the same name makes the open fail when the
    // answer is stored.
    QFile::remove(QStringLiteral("zuf2013.db"));
    ASSERT_EQ(mkdir("zuf2013.db", 0700), 0);
    QString message;
    // The message box is closed as soon as it opens and its text kept, so the click returns and
    // the text can be checked.
    closeNextMessageBox(&message);
    f.w.btnB->click();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Failed to open database \""))) << message.toStdString();
    // The handler ended at the store: nothing judged or marked.
    EXPECT_EQ(f.cell(17), QStringLiteral("17"));
    rmdir("zuf2013.db");
}

} // namespace
