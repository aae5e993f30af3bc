/*
 * Tests the three practice dialogs (chapter, topic and wrong-question) against a ten-question
 * SQLite bank rebuilt before each test. Each test makes a dialog with makeDialog and shows it
 * through showModally or clickModally, which register a whenModal callback before the blocking
 * showModal call so the learner's action runs while the dialog is up. Each test then checks what
 * the showing left in TestType, SQL, rowCount, choiceMade() and table(). The expected statements
 * are built by joining the string pieces below, so a single changed blank fails a test. SqlTrace
 * records the statement texts in the order SQLite received them.
 */
#include "practice/CTLXFrm.h"
#include "practice/ZJLXFrm.h"
#include "practice/ZXLXFrm.h"

#include "platform/Label.h"
#include "store/SQLiteHelper.h"
#include "support/Modal.h"
#include "support/SqlTrace.h"
#include "support/TempBank.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace
{

// The pieces the dialogs' statements are made of, blanks and all.
const QString CountAlias = QStringLiteral(" select count(*) as rowcount from  tb_test ");
const QString WhereChapter = QStringLiteral(" where bigCategory = ");
const QString ListChapter = QStringLiteral(" select id from tb_test  where bigCategory = ");
const QString ListTopic = QStringLiteral(" select id from tb_test ");
const QString TextOnly = QStringLiteral(" where testCategory = 1 ");
const QString Picture = QStringLiteral(" where testCategory = 2 ");
const QString Choice = QStringLiteral(" where testType = 1 ");
const QString TrueFalse = QStringLiteral(" where testType = 2 ");
// Its alias is spelled rowCount, unlike CountAlias's rowcount, and it ends in two blanks; the
// expected texts must keep both exactly.
const QString CountWrong = QStringLiteral(" select count(*) as rowCount from tb_test where easyWrong='Y'  ");
const QString ListWrong = QStringLiteral(" select id from tb_test where easyWrong='Y' ");
// The shuffled statements end with this piece and then the subset's count, so the limit always
// equals rowCount; for example chapter 2 ends in " order by random() limit 3".
const QString Shuffle = QStringLiteral(" order by random() limit ");

// The expected captions and test types are UTF-8 literals, so they are converted here before being
// compared with the dialogs' QStrings.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Ten questions whose subsets all differ in size: chapters 4/3/2/1, text-only 6,
// picture 4, multiple choice 7, true/false 3, wrong questions 2 (a lower-case "y",
// an empty text and NULL do not count).
void makeFixtureBank()
{
    // Opening with WriteOnly truncates any existing file, so each test starts from an empty
    // database file before the schema is created.
    QFile file(DBName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot create the bank");
    }
    file.close();
    // Subset sizes traced from these rows: chapter 1 is ids 1–4 (4); text-only is 1,2,3,5,6,8 (6);
    // picture is 4,7,9,10 (4); choice is 1,2,4,5,7,8,10 (7); true/false is 3,6,9 (3); wrong is
    // only 1 and 5 (2).
    RawExec(QStringLiteral("create table tb_test (id integer primary key, testType integer, testCategory integer,"
                           " bigCategory integer, question text, easyWrong text, pic blob);"
                           "insert into tb_test (id, bigCategory, testCategory, testType, easyWrong) values"
                           " (1, 1, 1, 1, 'Y'), (2, 1, 1, 1, NULL), (3, 1, 1, 2, ''), (4, 1, 2, 1, NULL),"
                           " (5, 2, 1, 1, 'Y'), (6, 2, 1, 2, NULL), (7, 2, 2, 1, 'y'), (8, 3, 1, 1, NULL),"
                           " (9, 3, 2, 2, NULL), (10, 4, 2, 1, NULL);"));
}

enum class Kind { Chapter, Topic, Wrong };

// Any value other than Chapter or Topic falls out of the switch and yields the wrong-question
// dialog.
std::unique_ptr<PracticeDialog> makeDialog(Kind kind)
{
    switch (kind) {
    case Kind::Chapter:
        return std::make_unique<TFrmZJLX>();
    case Kind::Topic:
        return std::make_unique<TFrmZXLX>();
    case Kind::Wrong:
        break;
    }
    return std::make_unique<TFrmCTLX>();
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Chapter:
        return "chapter";
    case Kind::Topic:
        return "topic";
    case Kind::Wrong:
        break;
    }
    return "wrong";
}

// gtest finds this overload through argument-dependent lookup, so parameterised test names print
// the kind as a word instead of raw bytes.
void PrintTo(Kind kind, std::ostream *os)
{
    *os << kindName(kind);
}

QRadioButton *radio(PracticeDialog &dialog, int n)
{
    // Radio buttons are found by object name rbtn1 to rbtn4. findChild returns null when there is
    // none, which is why the wrong-question dialog is always given radio button 0.
    return dialog.findChild<QRadioButton *>(QStringLiteral("rbtn%1").arg(n));
}

// What one modal showing looked like from inside.
struct Showing {
    QWidget *modal = nullptr;   // the modal window the learner saw
    bool closedByClick = false; // hidden by the click itself
};

// Shows the dialog modally as the main window does and, once it is up, runs the
// learner's action on it. Whatever the action leaves open is hidden afterwards, so
// a dialog that fails to close fails the test instead of hanging it.
Showing showModally(PracticeDialog &dialog, const std::function<void()> &action)
{
    // The callback must be registered before showModal, because showModal blocks until the dialog
    // is hidden.
    Showing showing;
    whenModal([&](QWidget *modal) {
        showing.modal = modal;
        action();
        // This is read before the forced hide below, so it reflects only what the action itself
        // did.
        showing.closedByClick = !dialog.isVisible();
        dialog.hide();
    });
    dialog.showModal();
    return showing;
}

// A radioButton of 0 clicks no radio button. Otherwise the radio button is clicked before the
// practice button, so that the dialog's filter follows it.
Showing clickModally(PracticeDialog &dialog, QAbstractButton *button, int radioButton = 0)
{
    return showModally(dialog, [&] {
        if (radioButton) {
            radio(dialog, radioButton)->click();
        }
        button->click();
    });
}

// The practice dialogs over a fresh fixture bank. A plain window is made first: the
// first window is the program's main one, and closing that one ends the program.
class PracticeDialogs : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The bank is rebuilt before every test, so a test that drops or edits tb_test leaves
        // nothing behind for the next one.
        makeFixtureBank();
    }

    Form mainWindow;
    TempDir dir;
};

// ---------------------------------------------------------------------------

struct SelectionCase {
    Kind kind;
    int radioButton; // 0: the dialog has none
    bool shuffled;
    const char *testType;
    QString sql;
    const char *rowCount;
    QString count; // the statement that counts the subset at the click
};

void PrintTo(const SelectionCase &c, std::ostream *os)
{
    PrintTo(c.kind, os);
    *os << " rbtn" << c.radioButton << (c.shuffled ? " shuffled" : " sequential");
}

class Selection : public PracticeDialogs, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(Selection, ClickLeavesTheSelectionAndCloses)
{
    const SelectionCase &c = GetParam();
    auto dialog = makeDialog(c.kind);
    // sbtnSJLX is the random-practice button and sbtnSXLX the sequential one, matching the "随机"
    // and "顺序" test types in the cases.
    QAbstractButton *button = c.shuffled ? dialog->sbtnSJLX : dialog->sbtnSXLX;

    // The trace starts just before the click, so it holds exactly the dialog's count statement
    // followed by the list query run below.
    SqlTrace trace;
    const Showing showing = clickModally(*dialog, button, c.radioButton);

    EXPECT_EQ(showing.modal, dialog.get());
    EXPECT_TRUE(showing.closedByClick);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->TestType, u(c.testType));
    EXPECT_EQ(dialog->SQL, c.sql);
    EXPECT_EQ(dialog->rowCount, QString::fromLatin1(c.rowCount));
    EXPECT_TRUE(dialog->choiceMade());
    EXPECT_EQ(dialog->table(), nullptr);

    // The list statement runs and lists the whole subset, shuffled or not.
    const auto ids = QueryTable(dialog->SQL);
    // Even in the shuffled cases, the limit equals the count, so the list query returns every id
    // in the subset.
    EXPECT_EQ(QString::number(ids->RowCount()), dialog->rowCount);
    // The texts as SQLite received them: the count at the click, then the list.
    EXPECT_EQ(trace.statements(), (QStringList{c.count, c.sql}));
}

// Worked example: chapter with rbtn2, shuffled, expects ListChapter + "2" + Shuffle + "3", a
// rowCount of "3", and the count statement CountAlias + WhereChapter + "2".
const SelectionCase selectionCases[] = {
    {Kind::Chapter, 1, false, "章节练习-顺序练习", ListChapter + u("1"), "4", CountAlias + WhereChapter + u("1")},
    {Kind::Chapter, 1, true, "章节练习-随机练习", ListChapter + u("1") + Shuffle + u("4"), "4",
     CountAlias + WhereChapter + u("1")},
    {Kind::Chapter, 2, false, "章节练习-顺序练习", ListChapter + u("2"), "3", CountAlias + WhereChapter + u("2")},
    {Kind::Chapter, 2, true, "章节练习-随机练习", ListChapter + u("2") + Shuffle + u("3"), "3",
     CountAlias + WhereChapter + u("2")},
    {Kind::Chapter, 3, false, "章节练习-顺序练习", ListChapter + u("3"), "2", CountAlias + WhereChapter + u("3")},
    {Kind::Chapter, 3, true, "章节练习-随机练习", ListChapter + u("3") + Shuffle + u("2"), "2",
     CountAlias + WhereChapter + u("3")},
    {Kind::Chapter, 4, false, "章节练习-顺序练习", ListChapter + u("4"), "1", CountAlias + WhereChapter + u("4")},
    {Kind::Chapter, 4, true, "章节练习-随机练习", ListChapter + u("4") + Shuffle + u("1"), "1",
     CountAlias + WhereChapter + u("4")},
    {Kind::Topic, 1, false, "专项练习-顺序练习", ListTopic + TextOnly, "6", CountAlias + TextOnly},
    {Kind::Topic, 1, true, "专项练习-随机练习", ListTopic + TextOnly + Shuffle + u("6"), "6", CountAlias + TextOnly},
    {Kind::Topic, 2, false, "专项练习-顺序练习", ListTopic + Picture, "4", CountAlias + Picture},
    {Kind::Topic, 2, true, "专项练习-随机练习", ListTopic + Picture + Shuffle + u("4"), "4", CountAlias + Picture},
    {Kind::Topic, 3, false, "专项练习-顺序练习", ListTopic + Choice, "7", CountAlias + Choice},
    {Kind::Topic, 3, true, "专项练习-随机练习", ListTopic + Choice + Shuffle + u("7"), "7", CountAlias + Choice},
    {Kind::Topic, 4, false, "专项练习-顺序练习", ListTopic + TrueFalse, "3", CountAlias + TrueFalse},
    {Kind::Topic, 4, true, "专项练习-随机练习", ListTopic + TrueFalse + Shuffle + u("3"), "3", CountAlias + TrueFalse},
    {Kind::Wrong, 0, false, "错题练习-顺序练习", ListWrong, "2", CountWrong},
    {Kind::Wrong, 0, true, "错题练习-随机练习", ListWrong + Shuffle + u("2"), "2", CountWrong},
};

// Eighteen cases: four radio buttons times two orders for each of the chapter and topic dialogs,
// plus two orders for the wrong-question dialog.
INSTANTIATE_TEST_SUITE_P(EveryChoice, Selection, ::testing::ValuesIn(selectionCases));

// ---------------------------------------------------------------------------

TEST_F(PracticeDialogs, EmptyWrongQuestionSetGivesZeroAndTheCountFollowsTheSet)
{
    // Clearing ids 1 and 5 leaves only id 7's lower-case 'y', which does not count, so the wrong
    // set is empty.
    RawExec(QStringLiteral("update tb_test set easyWrong = NULL where easyWrong = 'Y'"));
    TFrmCTLX dialog;
    struct Case {
        QToolButton *button;
        QString sql;
    };
    // With nothing to practise, the shuffled statement ends in "limit 0" and is still accepted as
    // a choice.
    const Case cases[] = {{dialog.sbtnSXLX, ListWrong}, {dialog.sbtnSJLX, ListWrong + Shuffle + u("0")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        // The same dialog object is shown once per case, so the second case also checks that a
        // repeated showing still closes on the click.
        EXPECT_TRUE(clickModally(dialog, c.button).closedByClick);
        EXPECT_EQ(dialog.rowCount, QStringLiteral("0"));
        EXPECT_EQ(dialog.SQL, c.sql);
        EXPECT_TRUE(dialog.choiceMade());
        EXPECT_EQ(QueryTable(dialog.SQL)->RowCount(), 0);
    }

    // Counted afresh at the click: three questions marked since.
    RawExec(QStringLiteral("update tb_test set easyWrong = 'Y' where id in (2, 9, 10)"));
    // Marking ids 2, 9 and 10 gives three wrong questions; the "limit 3" shows the count is
    // queried again on this click rather than kept from the earlier showing.
    clickModally(dialog, dialog.sbtnSJLX);
    EXPECT_EQ(dialog.rowCount, QStringLiteral("3"));
    EXPECT_EQ(dialog.SQL, ListWrong + Shuffle + u("3"));
}

TEST_F(PracticeDialogs, SecondShowingKeepsTheRadioButtonAndTheSelection)
{
    TFrmZJLX dialog;
    // Chapter 3 holds ids 8 and 9, which gives the count of 2 and "limit 2".
    clickModally(dialog, dialog.sbtnSJLX, 3);
    const QString chapter3 = ListChapter + u("3") + Shuffle + u("2");
    ASSERT_EQ(dialog.SQL, chapter3);

    // Shown again: before any click everything is as the last click left it, and the
    // same choice again gives the same texts (the shuffle is the engine's, later).
    bool rbtn3Checked = false;
    bool choiceBeforeClick = true;
    QString testTypeBefore, sqlBefore, rowCountBefore;
    // The values are captured inside the showing, before the click, because the click overwrites
    // them.
    showModally(dialog, [&] {
        rbtn3Checked = dialog.rbtn3->isChecked();
        choiceBeforeClick = dialog.choiceMade();
        testTypeBefore = dialog.TestType;
        sqlBefore = dialog.SQL;
        rowCountBefore = dialog.rowCount;
        dialog.sbtnSJLX->click();
    });
    EXPECT_TRUE(rbtn3Checked);
    // choiceMade() is reset for each showing even though TestType, SQL and rowCount keep their
    // previous values.
    EXPECT_FALSE(choiceBeforeClick);
    EXPECT_EQ(testTypeBefore, u("章节练习-随机练习"));
    EXPECT_EQ(sqlBefore, chapter3);
    EXPECT_EQ(rowCountBefore, QStringLiteral("2"));
    EXPECT_EQ(dialog.TestType, u("章节练习-随机练习"));
    EXPECT_EQ(dialog.SQL, chapter3);
    EXPECT_EQ(dialog.rowCount, QStringLiteral("2"));

    // The filter follows the radio button still checked.
    clickModally(dialog, dialog.sbtnSXLX);
    EXPECT_TRUE(dialog.rbtn3->isChecked());
    EXPECT_EQ(dialog.TestType, u("章节练习-顺序练习"));
    EXPECT_EQ(dialog.SQL, ListChapter + u("3"));
}

// ---------------------------------------------------------------------------

struct FailureCase {
    Kind kind;
    const char *testType;
    QString countStatement;
    const char *previousCount;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    PrintTo(c.kind, os);
}

class FailedCount : public PracticeDialogs, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailedCount, ClosesThenShowsTheErrorAndKeepsTheCount)
{
    const FailureCase &c = GetParam();
    auto dialog = makeDialog(c.kind);
    // A successful sequential click first puts a known count into rowCount, so the test can check
    // that the failure keeps it.
    clickModally(*dialog, dialog->sbtnSXLX);
    ASSERT_EQ(dialog->rowCount, QString::fromLatin1(c.previousCount));
    // Without the table, the count statement fails on the next click.
    RawExec(QStringLiteral("drop table tb_test"));

    QString boxText, boxName;
    bool dialogVisibleAtBox = true;
    const Showing showing = showModally(*dialog, [&] {
        // This watch is registered from inside the dialog's showing, so it catches the error box
        // raised by the click. The qobject_cast guard ignores any other modal window.
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                return;
            }
            // This records whether the dialog was already hidden when the box came up, i.e.
            // whether it closes before reporting the error.
            dialogVisibleAtBox = dialog->isVisible();
            boxText = box->text();
            boxName = box->objectName();
            box->button(QMessageBox::Ok)->click();
        });
        dialog->sbtnSJLX->click();
    });

    EXPECT_TRUE(showing.closedByClick);
    EXPECT_FALSE(dialogVisibleAtBox);
    EXPECT_EQ(boxName, QStringLiteral("errorBox"));
    EXPECT_EQ(boxText, QStringLiteral("Error executing SQL.\nError [1]: SQL error or missing database.\n\"") +
                           c.countStatement + QStringLiteral("\": no such table: tb_test."));
    EXPECT_EQ(dialog->TestType, u(c.testType));
    // After the failure, SQL holds the count statement that failed rather than a list statement,
    // while rowCount keeps the earlier count.
    EXPECT_EQ(dialog->SQL, c.countStatement);
    EXPECT_EQ(dialog->rowCount, QString::fromLatin1(c.previousCount));
    EXPECT_FALSE(dialog->choiceMade());
    EXPECT_EQ(dialog->table(), nullptr);
}

const FailureCase failureCases[] = {
    {Kind::Chapter, "章节练习-随机练习", CountAlias + WhereChapter + u("1"), "4"},
    {Kind::Topic, "专项练习-随机练习", CountAlias + TextOnly, "6"},
    {Kind::Wrong, "错题练习-随机练习", CountWrong, "2"},
};

INSTANTIATE_TEST_SUITE_P(EveryDialog, FailedCount, ::testing::ValuesIn(failureCases));

// ---------------------------------------------------------------------------

class NoChoice : public PracticeDialogs, public ::testing::WithParamInterface<Kind>
{
};

// The close box ends a showing without a choice: the fields keep the last one.
TEST_P(NoChoice, AShowingEndedByTheCloseBoxChangesNothing)
{
    auto dialog = makeDialog(GetParam());
    // Each call shows the dialog and closes it through close(), the path the close box takes,
    // without clicking either button.
    const auto leave = [&] { return showModally(*dialog, [&] { dialog->close(); }); };

    EXPECT_TRUE(leave().closedByClick);
    // Before any click has been made, all three fields are empty.
    EXPECT_TRUE(dialog->TestType.isEmpty() && dialog->SQL.isEmpty() && dialog->rowCount.isEmpty());
    EXPECT_FALSE(dialog->choiceMade());

    clickModally(*dialog, dialog->sbtnSJLX);
    ASSERT_TRUE(dialog->choiceMade());
    const QString testType = dialog->TestType, sql = dialog->SQL, rowCount = dialog->rowCount;

    EXPECT_TRUE(leave().closedByClick);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->choiceMade());
    EXPECT_EQ(dialog->TestType, testType);
    EXPECT_EQ(dialog->SQL, sql);
    EXPECT_EQ(dialog->rowCount, rowCount);
}

// Only the two buttons and the close box end a showing: Escape, wherever the
// focus is, leaves the dialog open, and a button still chooses afterwards.
TEST_P(NoChoice, EscapeLeavesTheDialogOpen)
{
    auto dialog = makeDialog(GetParam());
    bool openAfterEscape = false;
    bool stillModal = false;
    showModally(*dialog, [&] {
        // Escape goes first to the focused widget, if there is one, and then to the dialog itself.
        // The practice buttons take no focus, so focusWidget() may be null.
        for (QWidget *target : {dialog->focusWidget(), static_cast<QWidget *>(dialog.get())}) {
            if (target) {
                QTest::keyClick(target, Qt::Key_Escape);
            }
        }
        openAfterEscape = dialog->isVisible();
        // The dialog must still be the active modal window, not merely visible.
        stillModal = QApplication::activeModalWidget() == dialog.get();
        dialog->sbtnSXLX->click();
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(stillModal);
    EXPECT_TRUE(dialog->choiceMade());
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, NoChoice, ::testing::Values(Kind::Chapter, Kind::Topic, Kind::Wrong));

// ---------------------------------------------------------------------------

TEST_F(PracticeDialogs, FramesCaptionsAndPlaces)
{
    TFrmZJLX chapter;
    TFrmZXLX topic;
    TFrmCTLX wrong;
    struct Frame {
        PracticeDialog &dialog;
        const char *caption;
        QSize client;
    };
    const Frame frames[] = {
        {chapter, "章节练习", {321, 237}}, {topic, "专项练习", {331, 198}}, {wrong, "错题练习", {306, 249}}};
    for (const Frame &f : frames) {
        SCOPED_TRACE(f.caption);
        PracticeDialog &d = f.dialog;
        EXPECT_EQ(d.windowTitle(), u(f.caption));
        EXPECT_EQ(d.size(), f.client);
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        const Qt::WindowFlags flags = d.windowFlags();
        // None of the title-bar hints may be set, the system menu included, so the frame offers no
        // close, minimize or maximize box.
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowSystemMenuHint));
        EXPECT_EQ(d.font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(d.font().pixelSize(), 11);

        QToolButton *const buttons[] = {d.sbtnSXLX, d.sbtnSJLX};
        const char *const names[] = {"sbtnSXLX", "sbtnSJLX"};
        const char *const captions[] = {"顺序练习", "随机练习"};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(buttons[i]->objectName(), QString::fromLatin1(names[i]));
            EXPECT_EQ(buttons[i]->text(), u(captions[i]));
            EXPECT_EQ(buttons[i]->size(), QSize(95, 32));
            EXPECT_EQ(buttons[i]->iconSize(), QSize(30, 30));
            EXPECT_EQ(buttons[i]->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_TRUE(buttons[i]->autoRaise());
            EXPECT_EQ(buttons[i]->focusPolicy(), Qt::NoFocus);
        }
        // Side by side along the bottom edge, the left one first.
        EXPECT_EQ(d.sbtnSXLX->y(), d.sbtnSJLX->y());
        EXPECT_LT(d.sbtnSXLX->geometry().right(), d.sbtnSJLX->x());
        // The left button's bottom edge must lie within 20 pixels of the client area's height.
        EXPECT_GE(d.sbtnSXLX->geometry().bottom(), f.client.height() - 20);

        // Every control inside the client area and clear of every other.
        const QList<QWidget *> controls = d.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *a : controls) {
            EXPECT_TRUE(d.rect().contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget *b : controls) {
                // Each pair is checked in both orders; a control is not compared with itself.
                EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
        }
    }

    // These captions carry fixed question counts that differ from the fixture bank's subset sizes;
    // the tests compare the text only.
    const char *const chapters[] = {"一、道路交通安全法律、法规和规章(337题)", "二、交通信号(269题)",
                                    "三、安全行车、文明驾驶基础知识(187题)", "四、机动车驾驶操作相关基础知识(109题)"};
    const char *const topics[] = {"一、文字题(450题)", "二、图片题(452题)", "三、选择题(547题)", "四、判断题(355题)"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(radio(chapter, n)->text(), u(chapters[n - 1]));
        EXPECT_EQ(radio(topic, n)->text(), u(topics[n - 1]));
        // In both dialogs only rbtn1 starts checked, which fixes the default filter for a click
        // made without choosing.
        EXPECT_EQ(radio(chapter, n)->isChecked(), n == 1);
        EXPECT_EQ(radio(topic, n)->isChecked(), n == 1);
        if (n > 1) {
            // One column, top to bottom.
            EXPECT_EQ(radio(chapter, n)->x(), radio(chapter, 1)->x());
            EXPECT_GT(radio(chapter, n)->y(), radio(chapter, n - 1)->y());
        }
    }
    // Two by two: 1 and 2 on top, 3 and 4 below; 1 and 3 on the left.
    EXPECT_EQ(radio(topic, 1)->y(), radio(topic, 2)->y());
    EXPECT_EQ(radio(topic, 3)->y(), radio(topic, 4)->y());
    EXPECT_GT(radio(topic, 3)->y(), radio(topic, 1)->y());
    EXPECT_EQ(radio(topic, 1)->x(), radio(topic, 3)->x());
    EXPECT_EQ(radio(topic, 2)->x(), radio(topic, 4)->x());
    EXPECT_GT(radio(topic, 2)->x(), radio(topic, 1)->x());
    // The wrong-question dialog has no radio buttons, which is why its cases pass radio button 0.
    EXPECT_TRUE(wrong.findChildren<QRadioButton *>().isEmpty());

    struct Text {
        const char *name;
        const char *caption;
    };
    const Text labels[] = {{"Label5", "答对的试题从将会从错题练习中自动去除！"},
                           {"Label1", "错练习试题组成："},
                           {"Label2", "1、练习中手工设为错题的试题。"},
                           {"Label3", "2、软件自动记录练习过程中答错的试题。"},
                           {"Label4", "3、软件自动记录模拟考试中答错的试题。"}};
    // The labels must appear top to bottom in array order. Starting at -1 lets a first label at y
    // 0 pass.
    int above = -1;
    for (const Text &t : labels) {
        // findChild searches all descendants, so a label is found even inside a container.
        auto *label = wrong.findChild<Label *>(QString::fromLatin1(t.name));
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->caption(), u(t.caption));
        EXPECT_GT(label->y(), above) << t.name;
        above = label->y();
    }
}

} // namespace
