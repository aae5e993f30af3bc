// The windows under a real X server and a real window manager (openbox), where
// frames, stacking, transient owners and modality across windows really happen.
// Every figure is read back from the X server or the window manager, never from
// the program; clicks are the real pointer's. Waits are on window states, with
// time-outs.
#include "ExamSupport.h"

#include "platform/Application.h"
#include "platform/ImageBox.h"
#include "practice/AboutFrm.h"
#include "practice/BigImgFrm.h"
#include "practice/CTLXFrm.h"
#include "practice/MainFrm.h"
#include "practice/ZJLXFrm.h"
#include "practice/ZXLXFrm.h"
#include "store/ImportPicFrm.h"
#include "support/JpegBytes.h"
#include "x11/XSession.h"

#include <QLocale>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << " x " << s.height();
}

void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace
{

using exam::whenActive;
using Id = XSession::Id;

XSession &xs()
{
    static XSession session;
    return session;
}

Id xid(QWidget &w)
{
    return static_cast<Id>(w.winId());
}

bool waitFor(const std::function<bool()> &state, int ms = 5000)
{
    return QTest::qWaitFor(state, ms);
}

QPoint centreOf(QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// The outer size as the window manager's frame has it.
QSize frameSize(QWidget &w)
{
    const auto frame = xs().frameGeometry(xid(w));
    return frame ? frame->size() : QSize();
}

// On screen, framed by the window manager, and the same size to the X server as to Qt.
bool settled(QWidget &w)
{
    return w.isVisible() && xs().isViewable(xid(w)) && xs().frameGeometry(xid(w)) &&
           xs().clientGeometry(xid(w)).size() == w.size();
}

// Settled and given the focus: what the window manager does last when it maps a window.
bool ready(QWidget &w)
{
    return settled(w) && w.isActiveWindow();
}

bool onTop(QWidget &w)
{
    const auto stack = xs().stacking();
    return !stack.empty() && stack.back() == xid(w);
}

QString ownerName(std::optional<Id> owner, const std::vector<QWidget *> &windows)
{
    if (!owner) {
        return QStringLiteral("none");
    }
    for (QWidget *w : windows) {
        if (w->isVisible() && xid(*w) == *owner) {
            return w->objectName();
        }
    }
    return QStringLiteral("another window");
}

class WindowManager : public ::testing::Test
{
  protected:
    MainWindowFixture main;
    TFrmMain &w = main.w;
    TFrmQZMN1 &notice = *FrmQZMN1;
    TFrmQZMN2 &x = *FrmQZMN2;
    TFrmBigImg &viewer = *FrmBigImg;
    exam::MessageBoxLog boxes;

    void SetUp() override
    {
        ASSERT_TRUE(xs().windowManagerRunning());
        ASSERT_TRUE(waitFor([this] { return settled(w); })) << "the main window was never framed";
    }

    ~WindowManager() override
    {
        exam::closeAllModal();
    }

    // Opens the notice from the main window, the exam from the notice, and runs
    // the action inside the exam; closes both afterwards.
    void inExam(const std::function<void()> &action)
    {
        bool ran = false;
        whenActive(&notice, [&] {
            whenActive(&x, [&] {
                if (waitFor([this] { return ready(x); })) {
                    ran = true;
                    action();
                } else {
                    ADD_FAILURE() << "the exam window was never framed";
                }
                x.close();
            });
            notice.btnOK->click();
            notice.close();
        });
        w.sbtnQZMN->click();
        EXPECT_TRUE(ran);
    }

    // Selects, with a real click, the first cell of the exam sheet that holds a
    // picture question.
    void showExamPictureQuestion()
    {
        for (int n = 1; n <= 100; ++n) {
            const int col = (n - 1) % 20;
            const int row = (n - 1) / 20;
            const QString id = ReadCell(x.sg->Cells(col, row)).id;
            if (RawScalar(QStringLiteral("select testCategory from tb_test where id=") + id) != "2") {
                continue;
            }
            xs().click(x.sg->viewport()->mapToGlobal(x.sg->CellRect(col, row).center()));
            ASSERT_TRUE(waitFor([&] { return x.sg->Col() == col && x.sg->Row() == row && x.imgTest->hasPicture(); }))
                << n << " at " << x.sg->Col() << "," << x.sg->Row() << " active "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
                << " modal "
                << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString()
                                                      : "none")
                << " top " << onTop(x);
            return;
        }
        FAIL() << "the draw holds no picture question";
    }
};

// ---------------------------------------------------------------------------
// Owners

TEST_F(WindowManager, EverySecondaryWindowIsTransientForTheWindowThatShowsIt)
{
    const std::vector<QWidget *> windows = {&w,      &x,      FrmImportPic, &viewer,   FrmZJLX,
                                            FrmZXLX, FrmCTLX, &notice,      FrmSubmit, FrmAbout};
    struct Seen {
        QString window;
        QString owner;
    };
    std::vector<Seen> seen;
    const auto record = [&](QWidget &window) {
        if (!waitFor([&] { return settled(window); })) {
            seen.push_back({window.objectName(), QStringLiteral("never shown")});
            return;
        }
        seen.push_back({window.objectName(), ownerName(xs().transientFor(xid(window)), windows)});
    };

    record(w);
    // The main window's modal dialogs, each closed by its close request.
    for (auto [form, button] : {std::pair<Form *, QAbstractButton *>{FrmAbout, w.sbtnAbout},
                                {FrmZJLX, w.sbtnZJLX},
                                {FrmZXLX, w.sbtnZXLX},
                                {FrmCTLX, w.sbtnCTLX}}) {
        whenActive(form, [&, form = form] {
            record(*form);
            form->close();
        });
        button->click();
    }
    // The viewer, from the main window and from the exam; the exam chain.
    w.imgTest->setPicture(QImage(320, 200, QImage::Format_RGB32));
    xs().click(centreOf(w.imgTest));
    record(viewer);
    viewer.close();
    inExam([&] {
        record(notice);
        record(x);
        ASSERT_NO_FATAL_FAILURE(showExamPictureQuestion());
        xs().click(centreOf(x.imgTest));
        record(viewer);
        viewer.close();
        whenActive(FrmSubmit, [&] {
            record(*FrmSubmit);
            FrmSubmit->btnGOON->click();
        });
        x.btnSubmit->click();
    });
    // Nothing in the program shows the import window; shown, it belongs to the main window.
    FrmImportPic->show();
    record(*FrmImportPic);
    FrmImportPic->close();

    const std::vector<std::pair<const char *, const char *>> expected = {
        {"FrmMain", "none"},       {"FrmAbout", "FrmMain"},   {"FrmZJLX", "FrmMain"},      {"FrmZXLX", "FrmMain"},
        {"FrmCTLX", "FrmMain"},    {"FrmBigImg", "FrmMain"},  {"FrmQZMN1", "FrmMain"},     {"FrmQZMN2", "FrmQZMN1"},
        {"FrmBigImg", "FrmQZMN2"}, {"FrmSubmit", "FrmQZMN2"}, {"FrmImportPic", "FrmMain"},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].window, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(seen[i].owner, QString::fromLatin1(expected[i].second)) << expected[i].first;
    }
}

TEST_F(WindowManager, AModalWindowIsMinimisedOnlyTogetherWithItsOwner)
{
    TFrmAbout &about = *FrmAbout;
    bool bothMinimised = false;
    bool bothBack = false;
    whenActive(&about, [&] {
        if (!waitFor([&] { return ready(about); })) {
            ADD_FAILURE() << "the about box was never framed";
        } else {
            xs().requestMinimise(xid(about));
            EXPECT_TRUE(waitFor([&] { return xs().isIconic(xid(about)); }));
            bothMinimised = xs().isIconic(xid(about)) && xs().isIconic(xid(w));
            // Back from the task bar: the owner brings its modal window with it.
            xs().requestActivate(xid(w));
            bothBack = waitFor([&] { return !xs().isIconic(xid(w)) && !xs().isIconic(xid(about)); });
        }
        about.close();
    });
    w.sbtnAbout->click();
    EXPECT_TRUE(bothMinimised) << "the about box went without the main window";
    EXPECT_TRUE(bothBack);
}

// ---------------------------------------------------------------------------
// The picture viewer

TEST_F(WindowManager, TheViewerOpenedFromTheModalExamIsInFrontTakesClicksAndTheExamGoesOn)
{
    inExam([&] {
        ASSERT_NO_FATAL_FAILURE(showExamPictureQuestion());
        const QSize picture = x.imgTest->picture().size();

        // Its first display: in front, and the frame the window manager gives it
        // makes the outer size the picture's plus 40 pixels of height.
        xs().click(centreOf(x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); })) << "the viewer is not in front";
        EXPECT_TRUE(waitFor([&] { return frameSize(viewer) == picture + QSize(0, 40); }))
            << "outer " << frameSize(viewer).width() << " x " << frameSize(viewer).height() << " for a picture of "
            << picture.width() << " x " << picture.height();

        // A click on its picture hides it.
        xs().click(centreOf(viewer.imgTest));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer took no click";

        // Opened again, its close box hides it too.
        xs().click(centreOf(x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); }));
        xs().requestClose(xid(viewer));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer ignored its close box";

        // The exam goes on: modal, counting down, taking answers.
        EXPECT_EQ(QApplication::activeModalWidget(), &x);
        EXPECT_TRUE(x.tmTimeout->isTicking());
        QPushButton *answer = x.btnA->isVisible() ? x.btnA : x.btnCorrect;
        xs().click(centreOf(answer));
        EXPECT_TRUE(waitFor([&] { return !x.lblUserAnswer->caption().isEmpty(); })) << "the exam took no answer";

        // Left open when the exam window closes, it passes to the notice and still takes clicks.
        xs().click(centreOf(x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); }));
        x.close();
        EXPECT_TRUE(waitFor([&] { return settled(viewer) && xs().transientFor(xid(viewer)) == xid(notice); }));
        xs().click(centreOf(viewer.imgTest));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer stayed blocked under the notice";
    });
}

TEST_F(WindowManager, TheViewersOuterSizeIsTheFramesFromTheFirstDisplayOn)
{
    const QString pictureId =
        QString::fromUtf8(RawScalar(QStringLiteral("select id from tb_test where testCategory=2 limit 1")));
    struct Case {
        QSize picture;
    };
    for (const Case &c : {Case{{507, 167}}, Case{{300, 200}}}) {
        SCOPED_TRACE(c.picture.width());
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        RawExec(QStringLiteral("update tb_test set pic=x'") + QString::fromLatin1(QtJpeg(image).toHex()) +
                QStringLiteral("' where id=") + pictureId);
        w.ShowTest(QStringLiteral("1"), pictureId);
        ASSERT_EQ(w.imgTest->picture().size(), c.picture);

        xs().click(centreOf(w.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); }));
        EXPECT_TRUE(waitFor([&] { return frameSize(viewer) == c.picture + QSize(0, 40); }))
            << "outer " << frameSize(viewer).width() << " x " << frameSize(viewer).height();
    }
}

// ---------------------------------------------------------------------------
// The exam notice and the main window

TEST_F(WindowManager, TheMaximisedNoticeHasItsPictureCentredAndConfirmInItsBandEveryTime)
{
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        bool looked = false;
        whenActive(&notice, [&] {
            looked = waitFor([this] { return settled(notice) && xs().isMaximised(xid(notice)); });
            if (looked) {
                const QSize client = xs().clientGeometry(xid(notice)).size();
                const QSize outer = frameSize(notice);
                const auto half = [](int length) { return static_cast<int>(std::nearbyint(length / 2.0)); };
                EXPECT_EQ(notice.Image1->geometry(), QRect(24, 16, client.width() - 50, client.height() - 43));
                EXPECT_EQ(notice.btnOK->pos(), QPoint(half(outer.width()) + 70, half(outer.height()) + 35))
                    << "outer " << outer.width() << " x " << outer.height();
            }
            notice.close();
        });
        w.sbtnQZMN->click();
        EXPECT_TRUE(looked) << "the notice never opened maximised";
    }
}

TEST_F(WindowManager, TheMainWindowIsNeverSmallerThanItsDesignAndStillMaximises)
{
    const QSize design(939, 668);
    EXPECT_EQ(xs().minimumSize(xid(w)), std::optional<QSize>(design));

    // The learner drags it small, then larger again.
    std::vector<QSize> sizes;
    struct Log : QObject {
        std::vector<QSize> *sizes;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize) {
                sizes->push_back(static_cast<QResizeEvent *>(event)->size());
            }
            return false;
        }
    } log;
    log.sizes = &sizes;
    w.installEventFilter(&log);
    xs().requestResize(xid(w), {600, 400});
    xs().requestResize(xid(w), {1000, 700});
    EXPECT_TRUE(waitFor([&] { return settled(w) && w.size() == QSize(1000, 700); }));
    w.removeEventFilter(&log);
    for (const QSize &s : sizes) {
        EXPECT_TRUE(s.width() >= design.width() && s.height() >= design.height()) << s.width() << " x " << s.height();
    }

    // Maximise and restore still work.
    xs().requestResize(xid(w), design);
    ASSERT_TRUE(waitFor([&] { return settled(w) && w.size() == design; }));
    xs().requestMaximised(xid(w), true);
    EXPECT_TRUE(waitFor([&] { return xs().isMaximised(xid(w)) && settled(w) && w.width() > design.width(); }));
    xs().requestMaximised(xid(w), false);
    EXPECT_TRUE(waitFor([&] { return !xs().isMaximised(xid(w)) && settled(w) && w.size() == design; }));

    // The next question is laid out against the frame the window manager drew.
    w.btnNextClick();
    const QSize outer = frameSize(w);
    EXPECT_EQ(w.lblQuestion->size(), QSize(outer.width() - 170, outer.height() - 340));
}

} // namespace

// The real application on the X server the wrapper started, once its window
// manager is up.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QLocale::setDefault(QLocale::c());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!xs().windowManagerRunning() && std::chrono::steady_clock::now() < deadline) {
        QThread::msleep(20);
    }
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
