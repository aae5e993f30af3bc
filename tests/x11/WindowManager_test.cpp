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
#include "store/SQLiteHelper.h"
#include "support/JpegBytes.h"
#include "x11/XSession.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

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

// A state the test waits for comes as soon as it comes; the time-out only bounds a
// failure, generously, so that a busy machine is never taken for one.
bool waitFor(const std::function<bool()> &state, int ms = 30000)
{
    return QTest::qWaitFor(state, ms);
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

// One round trip on the program's own connection to the X server: whatever the
// program has asked of the server (a window mapped, unmapped, raised, focused) is
// done before the test reads the server's state or sends it input.
void programRoundTrip()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

std::string nameOf(std::optional<Id> id)
{
    if (!id) {
        return "none";
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->internalWinId() == *id) {
            const QString name = window->objectName();
            return name.isEmpty() ? window->metaObject()->className() : name.toStdString();
        }
    }
    return "another window";
}

// What the X server and the window manager say, for failure messages.
std::string screenState()
{
    std::string text = "stacking (bottom to top):";
    for (Id id : xs().stacking()) {
        text += " " + nameOf(id) + (xs().isViewable(id) ? "" : " (not viewable)");
    }
    text += "; active: " + nameOf(xs().activeWindow()) + ", X focus " + nameOf(xs().inputFocus());
    QWidget *active = QApplication::activeWindow();
    text += ", to the program " + (active ? active->objectName().toStdString() : std::string("none"));
    QWidget *focus = QApplication::focusWidget();
    text += "; focus: " + (focus ? focus->objectName().toStdString() : std::string("none"));
    QWidget *modal = QApplication::activeModalWidget();
    text += "; modal: " + (modal ? modal->objectName().toStdString() : std::string("none"));
    return text;
}

// Where a point of a control is on screen, as the X server has its window: where
// the learner sees it, whatever the program has heard of its window's place yet.
QPoint onScreen(QWidget &control, const QPoint &local)
{
    QWidget &window = *control.window();
    return xs().clientGeometry(xid(window)).topLeft() + control.mapTo(&window, local);
}

// What input needs of its window: on screen and settled as the X server has it,
// active as the window manager and the program have it, and, for a click, the
// topmost window at the point, so nothing that is still going away covers it.
bool readyForInput(QWidget &window, const std::optional<QPoint> &at)
{
    programRoundTrip();
    return ready(window) && xs().activeWindow() == xid(window) && (!at || xs().topmostAt(*at) == xid(window));
}

// Waits until the target can take input, at a point of it if one is given (the
// point on screen comes back in `at`). A window on screen but not active is given
// the focus, as a learner's click on its frame would give it. Once ready, a round
// trip on the test's connection leaves nothing of its own on the way.
::testing::AssertionResult waitReady(QWidget &target, const std::optional<QPoint> &local,
                                     std::optional<QPoint> *at = nullptr)
{
    QWidget &window = *target.window();
    std::optional<QPoint> point;
    bool asked = false;
    int sinceAsked = 0;
    const bool ok = waitFor([&] {
        point = local ? std::optional<QPoint>(onScreen(target, *local)) : std::nullopt;
        if (target.isVisible() && readyForInput(window, point)) {
            return true;
        }
        // Asked again now and then, as a learner clicks again: a late activation of
        // another window may have come after the first request.
        if ((!asked || ++sinceAsked % 200 == 0) && settled(window) && xs().activeWindow() != xid(window)) {
            xs().requestActivate(xid(window));
            asked = true;
        }
        return false;
    });
    if (!ok) {
        return ::testing::AssertionFailure()
               << target.objectName().toStdString() << " never ready for input: visible " << target.isVisible()
               << ", viewable " << xs().isViewable(xid(window)) << ", framed "
               << xs().frameGeometry(xid(window)).has_value() << ", sized "
               << (xs().clientGeometry(xid(window)).size() == window.size()) << ", active to the program "
               << window.isActiveWindow() << ", under the point " << (point ? nameOf(xs().topmostAt(*point)) : "-")
               << "; " << screenState();
    }
    if (at) {
        *at = point;
    }
    xs().sync();
    return ::testing::AssertionSuccess();
}

// A real click on a point of the target (its centre unless given), sent once it
// can take it.
[[nodiscard]] ::testing::AssertionResult clickOn(QWidget &target, const std::optional<QPoint> &local = std::nullopt)
{
    std::optional<QPoint> at;
    auto ready = waitReady(target, local.value_or(target.rect().center()), &at);
    if (ready) {
        xs().click(*at);
    }
    return ready;
}

// A real key press into the window, sent once it can take it.
[[nodiscard]] ::testing::AssertionResult typeInto(QWidget &window, unsigned long keysym, bool shift = false)
{
    auto ready = waitReady(window, std::nullopt);
    if (ready) {
        xs().typeKey(keysym, shift);
    }
    return ready;
}

// A real click on a button of a modal dialog that closes it, from inside the
// dialog's showing. Should the click not come through, the button is pressed
// directly, so the showing ends and the failure is reported instead of hanging.
void clickToClose(QWidget &dialog, QAbstractButton &button)
{
    if (const auto ready = clickOn(button); !ready) {
        ADD_FAILURE() << ready.message();
    } else if (waitFor([&] { return !dialog.isVisible(); })) {
        return;
    } else {
        ADD_FAILURE() << "the click on " << button.objectName().toStdString() << " did not close "
                      << dialog.objectName().toStdString() << "; " << screenState();
    }
    button.click();
}

QMessageBox *boxInFront()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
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

    // Every case starts alone with its main window: the windows of the case before
    // are gone from the screen, nothing is modal, and the main window is on screen,
    // settled and active.
    void SetUp() override
    {
        ASSERT_TRUE(xs().windowManagerRunning());
        ASSERT_TRUE(waitFor([this] {
            programRoundTrip();
            return !QApplication::activeModalWidget() && xs().stacking() == std::vector<Id>{xid(w)} &&
                   readyForInput(w, std::nullopt);
        })) << "the main window is not alone, settled and active; "
            << screenState();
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
                if (const auto ready = waitReady(x, std::nullopt); ready) {
                    ran = true;
                    action();
                } else {
                    ADD_FAILURE() << ready.message();
                }
                x.close();
            });
            // Each window is up and active before the next step, so that every
            // step starts from a state the window manager has settled.
            EXPECT_TRUE(waitReady(notice, std::nullopt));
            notice.btnOK->click();
            EXPECT_TRUE(waitReady(notice, std::nullopt));
            notice.close();
        });
        w.sbtnQZMN->click();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(waitReady(w, std::nullopt));
    }

    [[nodiscard]] ::testing::AssertionResult clickOnCell(int col, int row)
    {
        return clickOn(*x.sg->viewport(), x.sg->CellRect(col, row).center());
    }

    // With the window up: it is transient for its owner; minimised, it takes its
    // owner and the owner's owners with it; the main window brought back (as from a
    // task bar) brings it back.
    void expectOwnedAndMinimisedWith(QWidget &window, QWidget &owner)
    {
        ASSERT_TRUE(waitReady(window, std::nullopt));
        EXPECT_EQ(nameOf(xs().transientFor(xid(window))), nameOf(xid(owner)));
        // Now and then (about once in a few hundred tries here) openbox passes over a
        // minimise request for a window it has just mapped and focused, and nothing
        // changes: the request is made again for as long as neither the window nor
        // its owner is minimised, as a learner would click again. What is checked
        // is what a minimise does once it is done.
        EXPECT_TRUE(waitFor([&] {
            if (!xs().isIconic(xid(window)) && !xs().isIconic(xid(owner)) && xs().isViewable(xid(window))) {
                xs().requestMinimise(xid(window));
                return false;
            }
            return xs().isIconic(xid(window)) && xs().isIconic(xid(owner)) && xs().isIconic(xid(w));
        })) << window.objectName().toStdString()
            << " was minimised without its owner; " << screenState();
        xs().requestActivate(xid(w));
        EXPECT_TRUE(waitFor([&] {
            return !xs().isIconic(xid(w)) && !xs().isIconic(xid(owner)) && !xs().isIconic(xid(window)) &&
                   settled(window);
        })) << window.objectName().toStdString()
            << " did not come back with the main window; " << screenState();
    }

    // The viewer stands above every other window of the program that is on screen,
    // except those it is given (a modal window or box opened after it).
    bool viewerInFront()
    {
        const auto stack = xs().stacking();
        const auto at = std::find(stack.begin(), stack.end(), xid(viewer));
        if (at == stack.end() || !xs().isViewable(xid(viewer))) {
            return false;
        }
        for (auto above = at + 1; above != stack.end(); ++above) {
            if (xs().transientFor(*above) != xid(viewer) && xs().isViewable(*above)) {
                return false;
            }
        }
        return true;
    }

    // Opens the viewer on the exam's first picture question, with a real click,
    // and moves it to the screen's top left corner, as a learner would drag it, so
    // that it covers none of the exam's sheet and buttons.
    void openViewerInExam()
    {
        ASSERT_NO_FATAL_FAILURE(showExamPictureQuestion());
        ASSERT_TRUE(clickOn(*x.imgTest));
        ASSERT_TRUE(waitFor([&] { return ready(viewer) && viewerInFront(); })) << screenState();
        int tries = 0;
        ASSERT_TRUE(waitFor([&] {
            const auto frame = xs().frameGeometry(xid(viewer));
            if (frame && frame->topLeft() == QPoint(0, 0)) {
                return ready(viewer) && viewerInFront();
            }
            if (tries++ % 200 == 0) {
                xs().requestMove(xid(viewer), {0, 0});
            }
            return false;
        })) << screenState();
    }

    // Minimises the window, as its title bar's button would, until the window
    // manager reports it and the whole chain minimised.
    ::testing::AssertionResult minimise(QWidget &window)
    {
        const bool done = waitFor([&] {
            if (!xs().isIconic(xid(window)) && xs().isViewable(xid(window))) {
                xs().requestMinimise(xid(window));
                return false;
            }
            return xs().isIconic(xid(window)) && xs().isIconic(xid(w));
        });
        return done ? ::testing::AssertionSuccess()
                    : ::testing::AssertionFailure()
                          << window.objectName().toStdString() << " never minimised; " << screenState();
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
            ASSERT_TRUE(clickOnCell(col, row));
            ASSERT_TRUE(waitFor([&] { return x.sg->Col() == col && x.sg->Row() == row && x.imgTest->hasPicture(); }))
                << n << " at " << x.sg->Col() << "," << x.sg->Row() << "; " << screenState();
            return;
        }
        FAIL() << "the draw holds no picture question";
    }
};

// ---------------------------------------------------------------------------
// Owners

TEST_F(WindowManager, EverySecondaryWindowIsTransientForTheWindowThatShowsIt)
{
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
        seen.push_back({window.objectName(), QString::fromStdString(nameOf(xs().transientFor(xid(window))))});
    };
    // Closes the viewer and waits until the X server has it off the screen.
    const auto closeViewer = [&] {
        const Id shown = xid(viewer);
        viewer.close();
        EXPECT_TRUE(waitFor([&] {
            programRoundTrip();
            return !xs().isViewable(shown);
        }));
    };

    record(w);
    // The main window's modal dialogs, each closed once it is up and active, the
    // next opened once the main window is active again.
    for (auto [form, button] : {std::pair<Form *, QAbstractButton *>{FrmAbout, w.sbtnAbout},
                                {FrmZJLX, w.sbtnZJLX},
                                {FrmZXLX, w.sbtnZXLX},
                                {FrmCTLX, w.sbtnCTLX}}) {
        whenActive(form, [&, form = form] {
            record(*form);
            EXPECT_TRUE(waitReady(*form, std::nullopt));
            form->close();
        });
        button->click();
        ASSERT_TRUE(waitReady(w, std::nullopt));
    }
    // The viewer, from the main window and from the exam; the exam chain.
    w.imgTest->setPicture(QImage(320, 200, QImage::Format_RGB32));
    ASSERT_TRUE(clickOn(*w.imgTest));
    record(viewer);
    closeViewer();
    inExam([&] {
        record(notice);
        record(x);
        ASSERT_NO_FATAL_FAILURE(showExamPictureQuestion());
        ASSERT_TRUE(clickOn(*x.imgTest));
        record(viewer);
        closeViewer();
        whenActive(FrmSubmit, [&] {
            record(*FrmSubmit);
            EXPECT_TRUE(waitReady(*FrmSubmit, std::nullopt));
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
    bool looked = false;
    whenActive(&about, [&] {
        looked = true;
        expectOwnedAndMinimisedWith(about, w);
        about.close();
    });
    w.sbtnAbout->click();
    EXPECT_TRUE(looked);
}

// The error box of a bank moved away while the program runs belongs to the main
// window in front: it cannot be minimised apart from it. So does the error box of
// a practice dialog whose count failed, which comes when the dialog has closed.
TEST_F(WindowManager, TheErrorBoxBelongsToTheMainWindowAndIsMinimisedOnlyWithIt)
{
    const QString moved = QStringLiteral("moved.db");
    ASSERT_TRUE(QFile::rename(DBName, moved));
    int looked = 0;
    boxes.whileShown = [&] {
        ++looked;
        expectOwnedAndMinimisedWith(*boxInFront(), w);
    };

    ASSERT_TRUE(clickOn(*w.btnNext));
    EXPECT_TRUE(waitFor([&] { return looked == 1 && !QApplication::activeModalWidget(); })) << screenState();

    ASSERT_TRUE(waitReady(w, std::nullopt));
    whenActive(FrmZJLX, [&] { clickToClose(*FrmZJLX, *FrmZJLX->sbtnSXLX); });
    w.sbtnZJLX->click();
    EXPECT_TRUE(waitFor([&] { return looked == 2 && !QApplication::activeModalWidget(); })) << screenState();

    EXPECT_EQ(boxes.texts.size(), 2);
    QFile::remove(DBName);
    ASSERT_TRUE(QFile::rename(moved, DBName));
}

// The score message after a confirmed hand-in belongs to the exam window.
TEST_F(WindowManager, TheScoreMessageBelongsToTheExamWindowAndIsMinimisedOnlyWithIt)
{
    bool looked = false;
    inExam([&] {
        boxes.whileShown = [&] {
            looked = true;
            expectOwnedAndMinimisedWith(*boxInFront(), x);
        };
        whenActive(FrmSubmit, [&] { clickToClose(*FrmSubmit, *FrmSubmit->btnSubmit); });
        ASSERT_TRUE(clickOn(*x.btnSubmit));
        EXPECT_TRUE(waitFor([&] { return !x.isVisible(); })) << screenState();
    });
    EXPECT_TRUE(looked);
    EXPECT_EQ(boxes.texts.size(), 1);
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
        ASSERT_TRUE(clickOn(*x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); })) << "the viewer is not in front";
        EXPECT_TRUE(waitFor([&] { return frameSize(viewer) == picture + QSize(0, 40); }))
            << "outer " << frameSize(viewer).width() << " x " << frameSize(viewer).height() << " for a picture of "
            << picture.width() << " x " << picture.height();

        // A click on its picture hides it.
        ASSERT_TRUE(clickOn(*viewer.imgTest));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer took no click";

        // Opened again, its close box hides it too.
        ASSERT_TRUE(clickOn(*x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); }));
        xs().requestClose(xid(viewer));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer ignored its close box";

        // The exam goes on: modal, counting down, taking answers.
        EXPECT_EQ(QApplication::activeModalWidget(), &x);
        EXPECT_TRUE(x.tmTimeout->isTicking());
        QPushButton *answer = x.btnA->isVisible() ? x.btnA : x.btnCorrect;
        ASSERT_TRUE(clickOn(*answer));
        EXPECT_TRUE(waitFor([&] { return !x.lblUserAnswer->caption().isEmpty(); })) << "the exam took no answer";

        // Left open when the exam window closes, it passes to the notice and still takes clicks.
        ASSERT_TRUE(clickOn(*x.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); }));
        x.close();
        EXPECT_TRUE(waitFor([&] { return settled(viewer) && xs().transientFor(xid(viewer)) == xid(notice); }));
        ASSERT_TRUE(clickOn(*viewer.imgTest));
        EXPECT_TRUE(waitFor([&] { return !viewer.isVisible(); })) << "the viewer stayed blocked under the notice";
    });
}

// The hand-in confirmation comes over the viewer; after "继续考试" the viewer is
// in front again, where it was.
TEST_F(WindowManager, TheViewerIsInFrontAgainWhereItWasAfterTheHandInIsCancelled)
{
    inExam([&] {
        ASSERT_NO_FATAL_FAILURE(showExamPictureQuestion());
        const QSize outer = x.imgTest->picture().size() + QSize(0, 40);
        ASSERT_TRUE(clickOn(*x.imgTest));
        // In front and at its final size: the place to come back to.
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer) && frameSize(viewer) == outer; }))
            << screenState();
        const auto placed = xs().frameGeometry(xid(viewer));

        bool confirmationSeen = false;
        bool goneOn = false;
        whenActive(FrmSubmit, [&] {
            confirmationSeen = waitFor([&] { return settled(*FrmSubmit) && onTop(*FrmSubmit); });
            clickToClose(*FrmSubmit, *FrmSubmit->btnGOON);
            goneOn = true;
        });
        ASSERT_TRUE(clickOn(*x.btnSubmit));
        ASSERT_TRUE(waitFor([&] { return goneOn; })) << screenState();
        EXPECT_TRUE(confirmationSeen) << "the confirmation never came to the front";

        EXPECT_TRUE(waitFor([&] {
            programRoundTrip();
            return !xs().isViewable(xid(*FrmSubmit)) && settled(viewer) && onTop(viewer);
        })) << "the viewer is not in front after the hand-in was cancelled; "
            << screenState();
        EXPECT_EQ(xs().frameGeometry(xid(viewer)), placed);
        EXPECT_TRUE(x.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &x);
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

        // Each display opens a closed viewer: the X server has it off the screen first.
        ASSERT_FALSE(viewer.isVisible());
        ASSERT_FALSE(xs().isViewable(xid(viewer)));
        ASSERT_TRUE(clickOn(*w.imgTest));
        ASSERT_TRUE(waitFor([&] { return settled(viewer) && onTop(viewer); })) << screenState();
        EXPECT_TRUE(waitFor([&] { return frameSize(viewer) == c.picture + QSize(0, 40); }))
            << "outer " << frameSize(viewer).width() << " x " << frameSize(viewer).height();

        viewer.close();
        ASSERT_TRUE(waitFor([&] {
            programRoundTrip();
            return !xs().isViewable(xid(viewer));
        }));
    }
}

// Whatever the window manager raises, the viewer stays above the exam, the notice
// and the main window: clicks on the sheet and on an answer, the main window
// brought back as from a task bar, and the exam minimised and restored.
TEST_F(WindowManager, TheViewerStaysInFrontThroughClicksActivationAndMinimising)
{
    inExam([&] {
        ASSERT_NO_FATAL_FAILURE(openViewerInExam());

        // A cell far from the viewer, then an answer of the question it shows.
        ASSERT_TRUE(clickOnCell(0, 4));
        ASSERT_TRUE(waitFor([&] { return x.sg->Col() == 0 && x.sg->Row() == 4 && x.isActiveWindow(); }))
            << screenState();
        EXPECT_TRUE(waitFor([&] { return viewerInFront(); })) << "after a click on the sheet; " << screenState();
        QPushButton *answer = x.btnA->isVisible() ? x.btnA : x.btnCorrect;
        ASSERT_TRUE(clickOn(*answer));
        ASSERT_TRUE(waitFor([&] { return !x.lblUserAnswer->caption().isEmpty(); })) << screenState();
        EXPECT_TRUE(waitFor([&] { return viewerInFront(); })) << "after an answer; " << screenState();

        // The main window's task bar button brings the chain to the front.
        xs().requestActivate(xid(w));
        EXPECT_TRUE(waitFor([&] { return xs().activeWindow() == xid(x) && viewerInFront(); }))
            << "after the main window was activated; " << screenState();

        // Minimised with the exam and brought back with the main window.
        ASSERT_TRUE(minimise(x));
        EXPECT_TRUE(waitFor([&] { return xs().isIconic(xid(viewer)); })) << screenState();
        xs().requestActivate(xid(w));
        EXPECT_TRUE(waitFor([&] { return !xs().isIconic(xid(x)) && settled(viewer) && viewerInFront(); }))
            << "after the exam was restored; " << screenState();
    });
}

// The hand-in confirmation comes over the viewer, and the viewer stays above the
// exam and the notice beneath it, however the chain is raised meanwhile.
TEST_F(WindowManager, TheViewerIsBelowOnlyTheConfirmationWhileItIsUp)
{
    inExam([&] {
        ASSERT_NO_FATAL_FAILURE(openViewerInExam());
        bool looked = false;
        whenActive(FrmSubmit, [&] {
            looked = true;
            const auto order = [&] {
                const auto stack = xs().stacking();
                return stack.size() >= 2 && stack.back() == xid(*FrmSubmit) && stack[stack.size() - 2] == xid(viewer);
            };
            EXPECT_TRUE(waitFor([&] { return settled(*FrmSubmit) && order(); }))
                << "when the confirmation opened; " << screenState();
            // A click on the exam beneath: the window manager raises the chain.
            xs().click(onScreen(*x.sg->viewport(), x.sg->CellRect(0, 4).center()));
            xs().requestActivate(xid(w));
            EXPECT_TRUE(waitFor([&] { return xs().activeWindow() == xid(*FrmSubmit) && order(); }))
                << "after the chain was raised; " << screenState();
            clickToClose(*FrmSubmit, *FrmSubmit->btnGOON);
        });
        ASSERT_TRUE(clickOn(*x.btnSubmit));
        ASSERT_TRUE(waitFor([&] { return looked && !FrmSubmit->isVisible(); })) << screenState();
        EXPECT_TRUE(waitFor([&] { return viewerInFront(); })) << screenState();
    });
}

// After an exam the notice has the focus on its confirm button, the viewer passed
// to it and in front or not: Enter starts the next exam.
TEST_F(WindowManager, AfterAnExamTheNoticeKeepsTheFocusAndTheViewerPassesToIt)
{
    bool secondExam = false;
    whenActive(&notice, [&] {
        whenActive(&x, [&] {
            ASSERT_TRUE(waitReady(x, std::nullopt));
            ASSERT_NO_FATAL_FAILURE(openViewerInExam());
            ASSERT_TRUE(clickOnCell(0, 4));
            ASSERT_TRUE(waitFor([&] { return x.isActiveWindow() && viewerInFront(); })) << screenState();
            xs().requestClose(xid(x));
        });
        ASSERT_TRUE(waitReady(notice, std::nullopt));
        notice.btnOK->click();

        EXPECT_TRUE(waitFor([&] {
            programRoundTrip();
            return settled(viewer) && xs().transientFor(xid(viewer)) == xid(notice) && viewerInFront() &&
                   xs().activeWindow() == xid(notice) && QApplication::focusWidget() == notice.btnOK;
        })) << screenState();
        whenActive(&x, [&] {
            secondExam = true;
            x.close();
        });
        xs().typeKey(XK_Return);
        EXPECT_TRUE(waitFor([&] { return secondExam && !x.isVisible(); }))
            << "Enter on the notice started no exam; " << screenState();
        viewer.close();
        notice.close();
    });
    w.sbtnQZMN->click();
    EXPECT_TRUE(waitReady(w, std::nullopt));
}

// ---------------------------------------------------------------------------
// The task bar

// No window but the main one asks for a task bar entry: not the dialogs, the
// viewer, the exam chain or the boxes, and not after minimising, maximising or
// another showing.
TEST_F(WindowManager, OnlyTheMainWindowHasATaskBarEntry)
{
    std::vector<std::pair<std::string, bool>> seen;
    const auto record = [&](QWidget &window, const std::string &when) {
        ASSERT_TRUE(waitFor([&] { return settled(window); })) << when;
        seen.emplace_back(window.objectName().toStdString() + " " + when,
                          xs().hasNetState(xid(window), "_NET_WM_STATE_SKIP_TASKBAR"));
    };
    EXPECT_FALSE(xs().hasNetState(xid(w), "_NET_WM_STATE_SKIP_TASKBAR"));

    whenActive(FrmAbout, [&] {
        record(*FrmAbout, "");
        FrmAbout->close();
    });
    w.sbtnAbout->click();
    ASSERT_TRUE(waitReady(w, std::nullopt));

    // The viewer from the main window, shown twice.
    w.imgTest->setPicture(QImage(320, 200, QImage::Format_RGB32));
    for (const char *showing : {"first", "again"}) {
        ASSERT_TRUE(clickOn(*w.imgTest));
        record(viewer, showing);
        viewer.close();
        ASSERT_TRUE(waitFor([&] {
            programRoundTrip();
            return !xs().isViewable(xid(viewer));
        }));
    }

    inExam([&] {
        record(notice, "");
        record(x, "");
        ASSERT_NO_FATAL_FAILURE(openViewerInExam());
        record(viewer, "in the exam");
        ASSERT_TRUE(minimise(x));
        xs().requestActivate(xid(w));
        ASSERT_TRUE(waitFor([&] { return !xs().isIconic(xid(x)); }));
        record(x, "restored");
        record(viewer, "restored");
        xs().requestMaximised(xid(notice), false);
        ASSERT_TRUE(waitFor([&] { return !xs().isMaximised(xid(notice)) && settled(notice); }));
        xs().requestMaximised(xid(notice), true);
        ASSERT_TRUE(waitFor([&] { return xs().isMaximised(xid(notice)) && settled(notice); }));
        record(notice, "maximised again");

        whenActive(FrmSubmit, [&] {
            record(*FrmSubmit, "");
            clickToClose(*FrmSubmit, *FrmSubmit->btnGOON);
        });
        ASSERT_TRUE(clickOn(*x.btnSubmit));
        ASSERT_TRUE(waitFor([&] { return !FrmSubmit->isVisible() && viewerInFront(); })) << screenState();

        // The score box, at a time-out.
        boxes.whileShown = [&] { record(*boxInFront(), "score"); };
        x.lblTimeout->setCaption(QStringLiteral("00:01"));
        ASSERT_TRUE(waitFor([&] { return !x.isVisible(); }));
        viewer.close();
    });

    for (const auto &[window, skips] : seen) {
        EXPECT_TRUE(skips) << window << " asks for a task bar entry";
    }
    std::string names;
    for (const auto &entry : seen) {
        names += entry.first + "; ";
    }
    EXPECT_EQ(seen.size(), 11u) << names;
}

// ---------------------------------------------------------------------------
// Boxes and the windows they belong to

// A box that comes while its window is minimised brings the window back and
// shows over it; afterwards the main window's task bar button works.
TEST_F(WindowManager, AScoreBoxAtTheTimeOutBringsTheMinimisedExamBack)
{
    bool looked = false;
    inExam([&] {
        ASSERT_TRUE(minimise(x));
        boxes.whileShown = [&] {
            looked = true;
            QMessageBox &box = *boxInFront();
            EXPECT_TRUE(waitFor([&] {
                return settled(box) && !xs().isIconic(xid(x)) && xs().isViewable(xid(x)) &&
                       !xs().isIconic(xid(notice)) && !xs().isIconic(xid(w));
            })) << "the score box came without its exam; "
                << screenState();
            EXPECT_EQ(nameOf(xs().transientFor(xid(box))), nameOf(xid(x)));
        };
        // The countdown's own state: one second left.
        x.lblTimeout->setCaption(QStringLiteral("00:01"));
        ASSERT_TRUE(waitFor([&] { return !x.isVisible(); })) << screenState();
        EXPECT_TRUE(looked);

        // The window manager names a window on screen as active, and the main
        // window's task bar button brings the notice to the front.
        EXPECT_TRUE(waitFor([&] {
            const auto active = xs().activeWindow();
            return active && xs().isViewable(*active);
        })) << screenState();
        xs().requestActivate(xid(w));
        EXPECT_TRUE(waitFor([&] { return readyForInput(notice, std::nullopt); })) << screenState();
    });
    EXPECT_EQ(boxes.texts.size(), 1);
}

// A time-out that grades the exam under an error box: the exam is graded once,
// and the error box goes with the exam instead of staying behind, owned by a
// window that has left the screen.
TEST_F(WindowManager, AnErrorBoxLeftOpenAtTheTimeOutGoesWithTheExam)
{
    const QString moved = QStringLiteral("moved.db");
    inExam([&] {
        ASSERT_TRUE(QFile::rename(DBName, moved));
        QPointer<QMessageBox> errorBox;
        boxes.whileShown = [&] {
            QMessageBox *box = boxInFront();
            if (box->objectName() != QStringLiteral("errorBox") || errorBox) {
                return;
            }
            errorBox = box;
            ASSERT_TRUE(waitFor([&] { return settled(*box); }));
            // Time runs out while the error box is up: the score box comes over it
            // (the box log is busy with the error box, so it is taken here).
            QTimer scoreTaker;
            QObject::connect(&scoreTaker, &QTimer::timeout, [&] {
                auto *score = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (score && score != errorBox && score->isVisible()) {
                    scoreTaker.stop();
                    boxes.texts << score->text();
                    score->button(QMessageBox::Ok)->click();
                }
            });
            scoreTaker.start(5);
            x.lblTimeout->setCaption(QStringLiteral("00:01"));
            EXPECT_TRUE(waitFor([&] { return !x.isVisible() && (!errorBox || !errorBox->isVisible()); }))
                << "the error box stayed; " << screenState();
        };
        ASSERT_TRUE(clickOn(*x.btnNext));
        ASSERT_TRUE(waitFor([&] {
            return !x.isVisible() && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        })) << screenState();
        QFile::remove(DBName);
        ASSERT_TRUE(QFile::rename(moved, DBName));
        ASSERT_TRUE(waitReady(notice, std::nullopt));
        // No window of the program on screen belongs to one off the screen.
        for (Id id : xs().stacking()) {
            if (const auto owner = xs().transientFor(id); owner && xs().isViewable(id)) {
                EXPECT_TRUE(xs().isViewable(*owner)) << nameOf(id) << " belongs to " << nameOf(owner);
            }
        }
    });
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("OMG!"))) << boxes.texts[1].toStdString();
}

// ---------------------------------------------------------------------------
// The exam sheet and the keyboard

// Tab leaves the exam sheet for the buttons after it; the question on screen stays.
TEST_F(WindowManager, ThreeTabsInTheExamSheetLeaveTheQuestionOnScreen)
{
    inExam([&] {
        const int col = 6;
        const int row = 2;
        ASSERT_TRUE(clickOnCell(col, row));
        ASSERT_TRUE(waitFor([&] {
            return x.sg->Col() == col && x.sg->Row() == row && QApplication::focusWidget() == x.sg;
        })) << screenState();
        const QString question = x.lblQuestion->caption();

        for (QPushButton *next : {x.btnPre, x.btnNext, x.btnSubmit}) {
            ASSERT_TRUE(typeInto(x, XK_Tab));
            EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == next; }))
                << "Tab did not reach " << next->objectName().toStdString() << "; " << screenState();
        }
        EXPECT_EQ(x.sg->Col(), col);
        EXPECT_EQ(x.sg->Row(), row);
        EXPECT_EQ(x.lblQuestion->caption(), question);
    });
}

// ---------------------------------------------------------------------------
// The exam notice and the main window

TEST_F(WindowManager, TheMaximisedNoticeHasItsPictureCentredAndConfirmInItsBandEveryTime)
{
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        bool looked = false;
        whenActive(&notice, [&] {
            const auto half = [](int length) { return static_cast<int>(std::nearbyint(length / 2.0)); };
            // The window manager's word on the frame reaches the program as an event
            // of its own, after the size: the layout is read once the program has had
            // every event the server sent it.
            looked = waitFor([&] {
                programRoundTrip();
                const QSize outer = frameSize(notice);
                return settled(notice) && xs().isMaximised(xid(notice)) &&
                       notice.btnOK->pos() == QPoint(half(outer.width()) + 70, half(outer.height()) + 35);
            });
            {
                const QSize client = xs().clientGeometry(xid(notice)).size();
                const QSize outer = frameSize(notice);
                EXPECT_EQ(notice.Image1->geometry(), QRect(24, 16, client.width() - 50, client.height() - 43));
                EXPECT_EQ(notice.btnOK->pos(), QPoint(half(outer.width()) + 70, half(outer.height()) + 35))
                    << "outer " << outer.width() << " x " << outer.height();
            }
            notice.close();
        });
        w.sbtnQZMN->click();
        EXPECT_TRUE(looked) << "the notice never opened maximised with its button in its band";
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
