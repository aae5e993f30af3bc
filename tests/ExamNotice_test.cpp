// The exam notice: opened by the main window's mock-exam button, maximised, its
// confirm button starting a fresh exam each time and its place kept beside the
// middle of the window through every size change.
#include "ExamSupport.h"

#include "platform/ImageBox.h"
#include "practice/MainFrm.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace exam;

namespace
{

class ExamNotice : public ExamFixture
{
  protected:
    // The global notice window, shared by every test, so each test leaves it hidden through the
    // fixture's destructor.
    TFrmQZMN1 &notice = *FrmQZMN1;

    // Shows the notice without its modal loop and waits until it has its size.
    void showNotice()
    {
        notice.show();
        // Maximising arrives asynchronously, so this waits until the window is maximised and has
        // left its restored size of 856 by 657.
        ASSERT_TRUE(QTest::qWaitFor([this] { return notice.isMaximized() && notice.size() != QSize(856, 657); }));
        // Lets the resize events that move the button and the picture run before the test reads
        // positions.
        QApplication::processEvents();
    }
    void restoreTo(int outerWidth, int outerHeight)
    {
        notice.setWindowState(Qt::WindowNoState);
        // The size is set with the frame included, which is the size the button's place is
        // computed from.
        notice.setOuterSize(outerWidth, outerHeight);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice.outerSize() == QSize(outerWidth, outerHeight); }));
        QApplication::processEvents();
    }
};

struct ExamRun {
    QStringList ids;
    QString timeout;
    bool ticking = false;
    QString shown;
    bool anyMark = false;
};

// Takes a snapshot of the exam window as it opens. The sheet holds 100 questions in 20 columns by
// 5 rows, so question 21 is in column 0, row 1.
ExamRun look(TFrmQZMN2 &x)
{
    ExamRun run;
    for (int n = 1; n <= 100; ++n) {
        const QString text = x.sg->Cells((n - 1) % 20, (n - 1) / 20);
        run.ids << ReadCell(text).id;
        run.anyMark = run.anyMark || text.contains(RightMark) || text.contains(WrongMark);
    }
    run.timeout = x.lblTimeout->caption();
    run.ticking = x.tmTimeout->isTicking();
    // The question number is the text before the first ". ", for example 1 for the first question.
    run.shown = x.lblQuestion->caption().section(QStringLiteral(". "), 0, 0);
    return run;
}

TEST_F(ExamNotice, MockExamButtonOpensItAndEachConfirmStartsAFreshExamUntilItIsClosed)
{
    ExamRun first;
    ExamRun second;
    bool noticeWasMaximised = false;
    bool confirmHadFocus = false;
    bool mainBlocked = false;
    bool backAtNoticeAfterClose = false;
    bool countdownStoppedAfterClose = false;

    whenActive(&notice, [&] {
        noticeWasMaximised = notice.isMaximized();
        confirmHadFocus = notice.focusWidget() == notice.btnOK;
        // The main window stays visible but is blocked behind the modal notice.
        mainBlocked = QApplication::activeModalWidget() == &notice && main.w.isVisible();

        whenActive(&x, [&] {
            first = look(x);
            // Some time passes and a question is answered; then the close box.
            x.tmTimeoutTimer();
            answer(false);
            x.close();
        });
        // The click runs the exam window modally and returns only after the inner action has
        // closed it.
        notice.btnOK->click();
        backAtNoticeAfterClose = !x.isVisible() && QApplication::activeModalWidget() == &notice;
        countdownStoppedAfterClose = !x.tmTimeout->isTicking() && x.lblTimeout->caption() == QStringLiteral("44:59");

        whenActive(&x, [&] {
            second = look(x);
            x.close();
        });
        notice.btnOK->click();
        // Closing the notice ends its modal loop, so the mock-exam button's click below returns.
        notice.close();
    });
    // The click blocks until the whole chain of modal windows has run.
    main.w.sbtnQZMN->click();

    EXPECT_TRUE(noticeWasMaximised);
    EXPECT_TRUE(confirmHadFocus);
    EXPECT_TRUE(mainBlocked);
    EXPECT_TRUE(backAtNoticeAfterClose);
    EXPECT_TRUE(countdownStoppedAfterClose);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(main.w.isVisible());

    for (const ExamRun *run : {&first, &second}) {
        EXPECT_EQ(run->timeout, QStringLiteral("45:00"));
        EXPECT_TRUE(run->ticking);
        EXPECT_EQ(run->shown, QStringLiteral("1"));
        EXPECT_FALSE(run->anyMark);
        EXPECT_EQ(run->ids.size(), 100);
        // Every cell carries an id; none is empty.
        EXPECT_EQ(run->ids.count(QString()), 0);
    }
    // A new draw, and the first exam's answer no longer counts in the second.
    EXPECT_NE(first.ids, second.ids);
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test where userAnswer<>''")), "0");
    // Closing by the close box grades nothing.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ExamNotice, EnterOrSpaceAsItOpensPressesConfirm)
{
    // Both Return and the keypad's Enter are tried, as well as Space.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        bool examOpened = false;
        whenActive(&notice, [&] {
            whenActive(&x, [&] {
                examOpened = true;
                x.close();
            });
            // The key goes to whatever has the focus as the notice opens, which is expected to be
            // the confirm button.
            QTest::keyClick(notice.focusWidget(), key);
            notice.close();
        });
        main.w.sbtnQZMN->click();
        EXPECT_TRUE(examOpened);
    }
}

TEST_F(ExamNotice, ConfirmSitsBesideTheMiddleOfTheOuterSizeRoundingHalvesToEven)
{
    ASSERT_NO_FATAL_FAILURE(showNotice());
    const struct {
        int width, height;
        // The place is half the outer size plus 70 across and 35 down. For example, 860 by 661
        // gives 430 + 70 = 500 and 330.5, rounded to the even 330, + 35 = 365.
        QPoint place;
    } cases[] = {
        {1281, 801, {710, 435}}, // 640.5 -> 640, 400.5 -> 400
        {1283, 803, {712, 437}}, // 641.5 -> 642, 401.5 -> 402
        {1280, 1024, {710, 547}},
        {860, 661, {500, 365}}, // the restored window with the offscreen frame
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_NO_FATAL_FAILURE(restoreTo(c.width, c.height));
        EXPECT_EQ(notice.btnOK->pos(), c.place);
        // The button keeps its size; only its place follows the window.
        EXPECT_EQ(notice.btnOK->size(), QSize(89, 33));
    }
}

TEST_F(ExamNotice, RestoringAndMaximisingMoveTheButtonAndKeepThePictureCentred)
{
    ASSERT_NO_FATAL_FAILURE(showNotice());
    const auto expectedPlace = [this] {
        const QSize outer = notice.outerSize();
        // Halves go to the even neighbour.
        const auto half = [](int length) { return static_cast<int>(std::nearbyint(length / 2.0)); };
        return QPoint(half(outer.width()) + 70, half(outer.height()) + 35);
    };
    // The picture control keeps margins of 24 on the left, 16 at the top, 26 on the right and 27
    // at the bottom.
    const auto pictureArea = [this] { return QRect(24, 16, notice.width() - 24 - 26, notice.height() - 16 - 27); };
    const QPoint maximisedPlace = notice.btnOK->pos();
    EXPECT_EQ(maximisedPlace, expectedPlace());
    EXPECT_EQ(notice.Image1->geometry(), pictureArea());

    notice.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([this] { return notice.size() == QSize(856, 657); }));
    QApplication::processEvents();
    EXPECT_EQ(notice.btnOK->pos(), expectedPlace());
    EXPECT_NE(notice.btnOK->pos(), maximisedPlace);
    // 856 - 50 = 806 and 657 - 43 = 614: the same margins at the restored size.
    EXPECT_EQ(notice.Image1->geometry(), QRect(24, 16, 806, 614));
    // At its natural size in the middle of the control: one pixel in on every side.
    const QImage shown = notice.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QStringLiteral(":/tessovar/notice.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(804, 612));
    // An 804 by 612 picture centred in an 806 by 614 control starts at (1, 1).
    EXPECT_EQ(shown.copy(QRect(QPoint(1, 1), picture.size())), picture);

    notice.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return notice.size() != QSize(856, 657); }));
    QApplication::processEvents();
    // Maximising again returns the button exactly to its first maximised place.
    EXPECT_EQ(notice.btnOK->pos(), maximisedPlace);
    EXPECT_EQ(notice.Image1->geometry(), pictureArea());
}

TEST_F(ExamNotice, AResizeEventThatComesLateDoesNotMoveThePicture)
{
    ASSERT_NO_FATAL_FAILURE(showNotice());
    const QRect area(24, 16, notice.width() - 24 - 26, notice.height() - 16 - 27);
    ASSERT_EQ(notice.Image1->geometry(), area);
    const QPoint place = notice.btnOK->pos();

    // The window system still reporting the restored size after the window was maximised.
    QResizeEvent stale(QSize(856, 657), notice.size());
    QApplication::sendEvent(&notice, &stale);

    // The layout follows the window's actual size, not the size the event reports.
    EXPECT_EQ(notice.Image1->geometry(), area);
    EXPECT_EQ(notice.btnOK->pos(), place);
}

} // namespace
