// The platform layer as the windows rely on it: the default error box, the timer's
// interval rules, modal showings with their nested loops, the main window's
// hold on the message loop, and pictures decoded when first needed.
#include "platform/Application.h"
#include "platform/Connect.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/ImageBox.h"
#include "platform/Look.h"
#include "platform/Shell.h"
#include "platform/Timer.h"
#include "support/Modal.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Readable geometry in failure messages.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace
{

// What the error box showed, read while it was open.
struct ShownBox {
    bool seen = false;
    QString title;
    QString text;
    QString objectName;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Queues reading and closing the next message box with its OK button.
void readNextBox(ShownBox &shown)
{
    whenModal([&shown](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            return;
        }
        shown.seen = true;
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.objectName = box->objectName();
        shown.icon = box->icon();
        shown.buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
}

// ---------------------------------------------------------------------------
// The default error box

struct ErrorCase {
    const char *name;
    QString message;
    QString shown;
};

class ErrorBoxText : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ErrorBoxText, ThrownFromAHandlerIsShownWithTheFullStopRule)
{
    const ErrorCase &c = GetParam();
    ShownBox box;
    readNextBox(box);
    guarded([&c] { throw Exception(c.message); });

    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, c.shown);
    EXPECT_EQ(box.title, QStringLiteral("Tessovar"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.objectName, QStringLiteral("errorBox"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "." is U+002E: characters above it get a full stop, those below it and "." itself do not.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    ::testing::Values(
        ErrorCase{"Letter", QStringLiteral("abc"), QStringLiteral("abc.")},
        ErrorCase{"FullStop", QStringLiteral("abc."), QStringLiteral("abc.")},
        ErrorCase{"Exclamation", QStringLiteral("abc!"), QStringLiteral("abc!")},
        ErrorCase{"Parenthesis", QStringLiteral("x)"), QStringLiteral("x)")},
        ErrorCase{"Hyphen", QStringLiteral("a-"), QStringLiteral("a-")},
        ErrorCase{"Blank", QStringLiteral("a "), QStringLiteral("a ")},
        ErrorCase{"Slash", QStringLiteral("a/"), QStringLiteral("a/.")},
        ErrorCase{"Digit", QStringLiteral("9"), QStringLiteral("9.")}, ErrorCase{"Empty", QString(), QString()},
        ErrorCase{"Chinese", QStringLiteral(u"无法打开数据库"), QStringLiteral(u"无法打开数据库.")},
        ErrorCase{"GridIndex", QStringLiteral("Grid index out of range"), QStringLiteral("Grid index out of range.")},
        ErrorCase{"CarriageReturnInside", QStringLiteral("first\rsecond"), QStringLiteral("first\nsecond.")},
        ErrorCase{"CarriageReturnLast", QStringLiteral("first\r"), QStringLiteral("first\n")}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

TEST(ErrorBox, StandardExceptionShowsItsUtf8Message)
{
    ShownBox box;
    readNextBox(box);
    guarded([] { throw std::runtime_error("题库 locked"); });

    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral(u"题库 locked."));
    EXPECT_EQ(box.title, QStringLiteral("Tessovar"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
}

// A click handler that throws, inside a running loop: each click shows the box,
// the handler is called again on the next click, and the loop is still there to
// deliver a later timer and end with that timer's code.
TEST(ErrorBox, ThrowingClickHandlerLeavesTheLoopRunning)
{
    Form window;
    auto *button = new QPushButton(QStringLiteral("go"), &window);
    button->setGeometry(10, 10, 80, 30);
    window.show();
    int clicks = 0;
    connectHandler(button, &QPushButton::clicked, &window, [&clicks] {
        ++clicks;
        throw Exception(QStringLiteral("click %1 failed").arg(clicks));
    });

    ShownBox first;
    ShownBox second;
    QEventLoop loop;
    QTimer::singleShot(0, &window, [&] {
        readNextBox(first);
        QTest::mouseClick(button, Qt::LeftButton);
        readNextBox(second);
        QTest::mouseClick(button, Qt::LeftButton);
        QTimer::singleShot(20, &window, [&loop] { loop.exit(7); });
    });
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(-99); });
    guard.start(5000);
    const int code = loop.exec();

    EXPECT_EQ(code, 7);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(first.text, QStringLiteral("click 1 failed."));
    EXPECT_EQ(second.text, QStringLiteral("click 2 failed."));
    EXPECT_EQ(second.objectName, QStringLiteral("errorBox"));
}

// A widget whose own event handler throws, with no guard of its own: the
// application object is the last line and shows the box. The event is one of our
// own, delivered by the loop: Qt hands it to the widget as it is, whereas its mouse
// dispatch builds objects of its own that an exception thrown through it loses.
const QEvent::Type kThrowingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class ThrowingWidget final : public QWidget
{
  public:
    using QWidget::QWidget;
    int handled = 0;

  protected:
    bool event(QEvent *event) override
    {
        if (event->type() != kThrowingEvent) {
            return QWidget::event(event);
        }
        ++handled;
        throw std::runtime_error("handler failed");
    }
};

TEST(ErrorBox, ExceptionFromAnUnguardedEventHandlerEndsInTheBox)
{
    Form window;
    auto *widget = new ThrowingWidget(&window);
    window.show();

    ShownBox box;
    readNextBox(box);
    QCoreApplication::postEvent(widget, new QEvent(kThrowingEvent));
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.seen; }, 2000));
    EXPECT_EQ(box.text, QStringLiteral("handler failed."));

    bool fired = false;
    QTimer::singleShot(10, &window, [&fired] { fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&fired] { return fired; }, 2000));
    EXPECT_EQ(widget->handled, 1);
}

// Every message box belongs to the window in front when it opens: the innermost
// modal window, else the active window, else the main window. It keeps the caption
// and the window icon of the application, whoever owns it.
TEST(MessageBoxes, BelongToTheWindowInFront)
{
    Form mainWindow;
    Form viewer;
    Form modal;
    modal.setWindowIcon(QIcon(QStringLiteral(":/tessovar/icon.png")));
    ASSERT_EQ(Application::instance()->mainForm(), &mainWindow);

    const std::pair<const char *, std::function<void()>> boxes[] = {
        {"errorBox", [] { guarded([] { throw Exception(QStringLiteral("failed")); }); }},
        {"messageBox", [] { showMessage(QStringLiteral("score")); }},
    };
    // Opens the box and tells which window it belonged to.
    const auto ownerOf = [](const std::function<void()> &open) {
        QWidget *owner = nullptr;
        bool ownIcon = false;
        QString caption;
        whenModal([&](QWidget *box) {
            owner = box->parentWidget();
            ownIcon = box->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey();
            caption = box->windowTitle();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        open();
        EXPECT_TRUE(ownIcon);
        EXPECT_EQ(caption, QStringLiteral("Tessovar"));
        return owner;
    };
    for (const auto &[name, open] : boxes) {
        SCOPED_TRACE(name);
        // No window on screen: the main window.
        EXPECT_EQ(ownerOf(open), &mainWindow);

        // The active window, not shown modally.
        mainWindow.show();
        viewer.show();
        viewer.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        EXPECT_EQ(ownerOf(open), &viewer);

        // The modal window, whatever is active.
        QWidget *fromModal = nullptr;
        QTimer::singleShot(0, &modal, [&] {
            viewer.activateWindow();
            fromModal = ownerOf(open);
            modal.close();
        });
        modal.showModal();
        EXPECT_EQ(fromModal, &modal);
        viewer.hide();
        mainWindow.hide();
    }
}

// A window left open in front of its owner (the picture viewer) stays below what
// is opened over the owner later: a modal window or a box shown then belongs to it.
TEST(MessageBoxes, AndModalWindowsOverAnOwnerWithAWindowOpenInFrontBelongToThatWindow)
{
    Form mainWindow;
    Form viewer;
    Form modal;
    mainWindow.show();
    viewer.show();
    ASSERT_EQ(viewer.windowHandle()->transientParent(), mainWindow.windowHandle());

    QWindow *modalOwner = nullptr;
    QWindow *boxOwner = nullptr;
    QWindow *boxOwnerWithViewer = nullptr;
    const auto boxOwnerNow = [](QWindow **owner) {
        whenModal([owner](QWidget *box) {
            *owner = box->windowHandle()->transientParent();
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        showMessage(QStringLiteral("score"));
    };
    QTimer::singleShot(0, &modal, [&] {
        modalOwner = modal.windowHandle()->transientParent();
        viewer.hide();
        boxOwnerNow(&boxOwner);
        // The viewer opened from the modal window belongs to it, and the next box to the viewer.
        viewer.show();
        boxOwnerNow(&boxOwnerWithViewer);
        viewer.hide();
        modal.close();
    });
    modal.showModal();
    EXPECT_EQ(modalOwner, viewer.windowHandle());
    EXPECT_EQ(boxOwner, modal.windowHandle());
    EXPECT_EQ(boxOwnerWithViewer, viewer.windowHandle());
    mainWindow.hide();
}

// A window that leaves the screen while a box it showed is still open (a time-out
// closing the exam under an error box) takes the box with it: the box's loop ends
// and no box is left belonging to a window that is gone.
TEST(MessageBoxes, GoWithTheWindowThatShowedThem)
{
    Form mainWindow;
    Form modal;
    mainWindow.show();
    bool boxReturned = false;
    bool leftOpen = false;
    QTimer::singleShot(0, &modal, [&] {
        // Should the box stay, it is closed here so that the test ends, and that is the fault.
        QTimer::singleShot(3000, &modal, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                leftOpen = true;
                box->done(QMessageBox::Ok);
            }
        });
        QTimer::singleShot(50, &modal, [&] { modal.close(); });
        guarded([] { throw Exception(QStringLiteral("failed")); });
        boxReturned = true;
    });
    modal.showModal();
    EXPECT_TRUE(boxReturned);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    mainWindow.hide();
}

// A folder name, a bank text or an SQLite message may look like markup; both
// boxes show it character for character, as wide as the text itself.
TEST(MessageBoxes, MarkupInTheTextIsShownAsText)
{
    const QString markup = QStringLiteral("<b><font size=7 color=red>BIG</font></b>");
    const std::pair<const char *, std::function<void()>> boxes[] = {
        {"errorBox", [&markup] { guarded([&markup] { throw Exception(markup); }); }},
        {"messageBox", [&markup] { showMessage(markup); }},
    };
    for (const auto &[name, open] : boxes) {
        SCOPED_TRACE(name);
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        int shownWidth = 0;
        int textWidth = 0;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            auto *label = box ? box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")) : nullptr;
            if (!label) {
                return;
            }
            text = label->text();
            format = label->textFormat();
            shownWidth = label->sizeHint().width();
            textWidth = label->fontMetrics().horizontalAdvance(markup);
            box->button(QMessageBox::Ok)->click();
        });
        open();
        EXPECT_TRUE(text.startsWith(markup)) << text.toStdString();
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_GE(shownWidth, textWidth);
    }
}

// ---------------------------------------------------------------------------
// Timer

struct TimerCase {
    const char *name;
    std::function<void(Timer &)> setup;
    bool ticks;
};

// All cases run side by side through one short wait; a 30 ms timer ticks several
// times in it, one that must stay silent not once.
TEST(TimerRules, IntervalAndEnabledDecideWhetherItTicks)
{
    const std::vector<TimerCase> cases = {
        {"interval 30", [](Timer &t) { t.setInterval(30); }, true},
        {"interval 0", [](Timer &t) { t.setInterval(0); }, false},
        {"interval 30 then 0",
         [](Timer &t) {
             t.setInterval(30);
             t.setInterval(0);
         },
         false},
        {"interval 0 then 30",
         [](Timer &t) {
             t.setInterval(0);
             t.setInterval(30);
         },
         true},
        {"disabled",
         [](Timer &t) {
             t.setInterval(30);
             t.setEnabled(false);
         },
         false},
        {"disabled, then interval 30",
         [](Timer &t) {
             t.setEnabled(false);
             t.setInterval(30);
         },
         false},
        {"disabled and enabled again",
         [](Timer &t) {
             t.setInterval(30);
             t.setEnabled(false);
             t.setEnabled(true);
         },
         true},
        {"interval 0, disabled and enabled again",
         [](Timer &t) {
             t.setInterval(0);
             t.setEnabled(false);
             t.setEnabled(true);
         },
         false},
        {"interval 0 set twice",
         [](Timer &t) {
             t.setInterval(0);
             t.setInterval(0);
         },
         false},
    };
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<int> counts(cases.size(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        timers.push_back(std::make_unique<Timer>());
        timers.back()->OnTimer = [&counts, i] { ++counts[i]; };
        cases[i].setup(*timers.back());
    }
    QTest::qWait(250);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(timers[i]->isTicking(), cases[i].ticks);
        if (cases[i].ticks) {
            EXPECT_GE(counts[i], 2);
        } else {
            EXPECT_EQ(counts[i], 0);
        }
    }
}

// Setting the interval the timer already has keeps its rhythm: the tick due 400 ms
// after the start still comes then, not 400 ms after the second setting.
TEST(TimerRules, SettingTheSameIntervalDoesNotRestart)
{
    Timer timer;
    int ticks = 0;
    QElapsedTimer clock;
    qint64 tickedAt = -1;
    timer.OnTimer = [&] {
        if (++ticks == 1) {
            tickedAt = clock.elapsed();
        }
    };
    timer.setInterval(400);
    clock.start();
    QTest::qWait(300);
    ASSERT_EQ(ticks, 0) << "the wait overran the first tick; nothing can be told";
    timer.setInterval(400);
    ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 2000));
    // Kept rhythm: about 400 ms. Restarted: at least 700 ms.
    EXPECT_LT(tickedAt, 550);
}

// A tick that throws shows the box once and the timer goes on ticking.
TEST(TimerRules, ThrowingTickIsShownAndTheTimerGoesOn)
{
    Timer timer;
    int ticks = 0;
    timer.OnTimer = [&ticks] {
        if (++ticks == 1) {
            throw Exception(QStringLiteral("tick failed"));
        }
    };
    ShownBox box;
    readNextBox(box);
    timer.setInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 3; }, 3000));
    EXPECT_EQ(box.text, QStringLiteral("tick failed."));
    EXPECT_TRUE(timer.isTicking());
}

// ---------------------------------------------------------------------------
// Form: modal showings

struct HideCase {
    const char *name;
    std::function<void(Form &)> end;
};

TEST(FormModal, ShowModalReturnsWhenTheWindowIsClosedOrHidden)
{
    const std::vector<HideCase> cases = {
        {"close", [](Form &f) { f.close(); }},
        {"hide", [](Form &f) { f.hide(); }},
        {"setVisible(false)", [](Form &f) { f.setVisible(false); }},
    };
    Form owner; // the first window made is the main window; the dialog must not be it
    for (const HideCase &c : cases) {
        SCOPED_TRACE(c.name);
        Form dialog;
        bool wasModal = false;
        whenModal([&](QWidget *modal) {
            wasModal = modal == &dialog && dialog.isShownModally() && dialog.isVisible();
            c.end(dialog);
        });
        dialog.showModal();
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.isShownModally());
        EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(FormModal, OtherTimersTickDuringAModalShowing)
{
    Form owner;
    Form dialog;
    Timer timer;
    int ticks = 0;
    int ticksWhileModal = 0;
    timer.OnTimer = [&] {
        ++ticks;
        if (dialog.isShownModally()) {
            ++ticksWhileModal;
        }
    };
    timer.setInterval(50);
    whenModal([](QWidget *modal) { QTimer::singleShot(300, modal, [modal] { modal->close(); }); });
    dialog.showModal();
    EXPECT_GE(ticksWhileModal, 2);
    EXPECT_EQ(ticks, ticksWhileModal);
}

// The exam chain: a modal window opens another; closing the inner one goes back
// to the outer one's loop, which is still modal and still running.
TEST(FormModal, NestedShowingsReturnInnerFirst)
{
    Form owner;
    Form outer;
    Form inner;
    std::vector<QString> events;
    whenModal([&](QWidget *) {
        events.push_back(QStringLiteral("outer open"));
        whenModal([&](QWidget *modal) {
            events.push_back(modal == &inner ? QStringLiteral("inner open") : QStringLiteral("wrong window"));
            inner.close();
        });
        inner.showModal();
        events.push_back(QApplication::activeModalWidget() == &outer && outer.isShownModally()
                             ? QStringLiteral("back in outer")
                             : QStringLiteral("outer lost"));
        outer.close();
    });
    outer.showModal();
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("outer open"), QStringLiteral("inner open"),
                                            QStringLiteral("back in outer")}));
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(inner.isVisible());
}

// ---------------------------------------------------------------------------
// Form: the main window and the message loop

class MainLoop : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_EQ(Application::instance()->mainForm(), &main) << "another window is still registered as main";
        // Should the loop fail to end, end it here rather than hang the program.
        QObject::connect(&guard, &QTimer::timeout, &main, [] { QCoreApplication::exit(-99); });
        guard.setSingleShot(true);
        guard.start(5000);
    }

    Form main;
    Form other;
    QTimer guard;
};

TEST_F(MainLoop, ClosingTheMainWindowEndsTheLoopWithZero)
{
    QTimer::singleShot(50, &main, [this] { main.close(); });
    const int code = Application::instance()->run();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(MainLoop, ClosingTheMainWindowDuringAModalShowingEndsEveryLoop)
{
    bool modalReturned = false;
    QTimer::singleShot(0, &main, [&] {
        whenModal([this](QWidget *) { QTimer::singleShot(50, &main, [this] { main.close(); }); });
        other.showModal();
        modalReturned = true;
    });
    const int code = Application::instance()->run();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(modalReturned);
}

struct OtherCloseCase {
    const char *name;
    bool modal;
};

class OtherWindowClose : public MainLoop, public ::testing::WithParamInterface<OtherCloseCase>
{
};

// Another window closed, shown modelessly or modally, only hides; the loop runs on
// until the main window closes.
TEST_P(OtherWindowClose, OnlyHidesAndTheLoopRunsOn)
{
    const bool modal = GetParam().modal;
    bool hiddenAfterClose = false;
    bool loopRanOn = false;
    QTimer::singleShot(0, &main, [&] {
        QTimer::singleShot(50, &other, [&] { other.close(); });
        if (modal) {
            other.showModal();
        } else {
            other.show();
        }
    });
    QTimer::singleShot(300, &main, [&] {
        hiddenAfterClose = !other.isVisible();
        loopRanOn = main.isVisible();
        main.close();
    });
    const int code = Application::instance()->run();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(loopRanOn);
    EXPECT_TRUE(hiddenAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Showings, OtherWindowClose,
                         ::testing::Values(OtherCloseCase{"Modeless", false}, OtherCloseCase{"Modal", true}),
                         [](const ::testing::TestParamInfo<OtherCloseCase> &info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// Form: anchoring

struct AnchorCase {
    const char *name;
    int sides;
    QRect expected; // after the client area grows from 300 x 200 to 400 x 260
};

// A control keeps its distances from the edges it is anchored to, also when the
// window changed size before it was first shown.
TEST(FormAnchors, ControlsFollowTheEdgesTheyAreAnchoredTo)
{
    using A = Anchors;
    const std::vector<AnchorCase> cases = {
        {"left top", A::Left | A::Top, QRect(20, 30, 100, 40)},
        {"left top right", A::Left | A::Top | A::Right, QRect(20, 30, 200, 40)},
        {"top right", A::Top | A::Right, QRect(120, 30, 100, 40)},
        {"all four", A::Left | A::Top | A::Right | A::Bottom, QRect(20, 30, 200, 100)},
        {"left top bottom", A::Left | A::Top | A::Bottom, QRect(20, 30, 100, 100)},
        {"right bottom", A::Right | A::Bottom, QRect(120, 90, 100, 40)},
    };
    for (const bool resizedWhileHidden : {false, true}) {
        SCOPED_TRACE(resizedWhileHidden ? "resized before the first showing" : "resized while shown");
        Form window;
        window.setClientSize(300, 200);
        std::vector<QWidget *> controls;
        for (const AnchorCase &c : cases) {
            auto *control = new QWidget(&window);
            control->setGeometry(20, 30, 100, 40);
            window.setAnchors(control, c.sides);
            controls.push_back(control);
        }
        if (resizedWhileHidden) {
            window.resize(400, 260);
            window.show();
        } else {
            window.show();
            window.resize(400, 260);
        }
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.size() == QSize(400, 260); }, 2000));
        QTest::qWait(0);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(controls[i]->geometry(), cases[i].expected);
        }
        window.resize(300, 200);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.size() == QSize(300, 200); }, 2000));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(controls[i]->geometry(), QRect(20, 30, 100, 40));
        }
        window.hide();
    }
}

// A design picture given by its resource is decoded only when first needed; it must
// then draw and read exactly as the decoded picture would, and a later picture, or
// none, must win over one not yet decoded.
TEST(ImageBoxPicture, AResourcePictureDrawsAndReadsAsTheDecodedOne)
{
    const QString resource = QStringLiteral(":/tessovar/cross.png");
    const QImage decoded(resource);
    ASSERT_FALSE(decoded.isNull());
    for (const bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "natural size");
        ImageBox eager;
        ImageBox lazy;
        for (ImageBox *box : {&eager, &lazy}) {
            box->resize(30, 28);
            box->setStretch(stretch);
        }
        eager.setPicture(decoded);
        lazy.setPictureResource(resource);
        // Drawn before anything asked for the picture.
        EXPECT_EQ(lazy.grab().toImage(), eager.grab().toImage());
        EXPECT_EQ(lazy.picture(), decoded);
        EXPECT_TRUE(lazy.hasPicture());
    }

    const QImage other(5, 5, QImage::Format_RGB32);
    ImageBox replaced;
    replaced.setPictureResource(resource);
    replaced.setPicture(other);
    EXPECT_EQ(replaced.picture(), other);
    ImageBox cleared;
    cleared.setPictureResource(resource);
    cleared.clearPicture();
    EXPECT_FALSE(cleared.hasPicture());
}

// The controls keep the fonts the layouts name; what draws them here is DejaVu Sans
// for Latin text in Tahoma and WenQuanYi Micro Hei for Chinese text, and for all of 华文新魏.
TEST(LayoutFonts, TheNamedFamiliesStayAndTheirStandInsDrawThem)
{
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString wenQuanYi = QStringLiteral("WenQuanYi Micro Hei");
    const QString xinwei = QString::fromUtf8("华文新魏");
    struct Case {
        QFont font;
        QString family;
        QString latin;
        QString chinese;
    };
    for (const Case &c : {Case{tahoma(13), QStringLiteral("Tahoma"), dejaVu, wenQuanYi},
                          Case{tahoma(19, true), QStringLiteral("Tahoma"), dejaVu, wenQuanYi},
                          Case{pixelFont(xinwei, 45), xinwei, wenQuanYi, wenQuanYi}}) {
        SCOPED_TRACE(c.family.toStdString() + " " + std::to_string(c.font.pixelSize()));
        EXPECT_EQ(c.font.family(), c.family);
        QTextLayout layout(QString::fromUtf8("Varnel软件"), c.font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto drawnBy = [&layout](int from, int length) {
            QStringList families;
            for (const QGlyphRun &run : layout.glyphRuns(from, length)) {
                families << run.rawFont().familyName();
            }
            return families.join(QStringLiteral(", ")).toStdString();
        };
        EXPECT_EQ(drawnBy(0, 6), c.latin.toStdString());
        EXPECT_EQ(drawnBy(6, 2), c.chinese.toStdString());
    }
}

} // namespace
