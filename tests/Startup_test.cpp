// Start-up as the program's entry does it: the ten windows made once, in order,
// all hidden, the first of them the main window; the run step shows that one only.
#include "Tessovar.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "practice/MainFrm.h"
#include "support/Modal.h"
#include "support/TempBank.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// The window icon: the program's (a four-leaf clover), the practice dialogs' car,
// none of the window's own, or left to the implementer.
enum class Icon { Program, Car, None, Free };

struct WindowRow {
    const char *className;
    QString caption;
    QSize clientSize;
    Icon icon;
};

// The windows in the order start-up makes them, with their captions and client sizes.
const std::vector<WindowRow> &windowTable()
{
    static const std::vector<WindowRow> rows = {
        {"TFrmMain", QStringLiteral(u"Varnel软件 - 2013最新Quendris"), {939, 668}, Icon::Program},
        {"TFrmQZMN2", QStringLiteral(u"驾驶理论考试系统【小车类 （科目一）】"), {1004, 658}, Icon::Program},
        {"TFrmImportPic", QStringLiteral(u"批量导入试题图片"), {478, 146}, Icon::Program},
        {"TFrmBigImg", QStringLiteral(u"图片原图"), {474, 258}, Icon::Program},
        {"TFrmZJLX", QStringLiteral(u"章节练习"), {321, 237}, Icon::Car},
        {"TFrmZXLX", QStringLiteral(u"专项练习"), {331, 198}, Icon::Car},
        {"TFrmCTLX", QStringLiteral(u"错题练习"), {306, 249}, Icon::None},
        {"TFrmQZMN1", QStringLiteral(u"驾驶理论考试系统"), {856, 657}, Icon::Program},
        {"TFrmSubmit", QStringLiteral(u"考试确认"), {461, 444}, Icon::Free},
        {"TFrmAbout", QStringLiteral("Version Information"), {354, 238}, Icon::Program},
    };
    return rows;
}

std::vector<QWidget *> visibleTopLevels()
{
    std::vector<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            shown.push_back(w);
        }
    }
    return shown;
}

// Creation only: an empty current directory, so that any look at the bank would
// leave a new bank file behind.
class Creation : public ::testing::Test
{
  protected:
    TempDir dir;
    std::vector<std::unique_ptr<Form>> forms = CreateForms();
};

TEST_F(Creation, MakesTheTenWindowsOnceInOrderWithTheMainWindowFirst)
{
    const auto &table = windowTable();
    ASSERT_EQ(forms.size(), table.size());
    std::vector<Form *> made;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(table[i].className);
        EXPECT_STREQ(forms[i]->metaObject()->className(), table[i].className);
        made.push_back(forms[i].get());
    }
    Application *app = Application::instance();
    EXPECT_EQ(app->forms(), made);
    EXPECT_EQ(app->mainForm(), forms.front().get());
    EXPECT_EQ(FrmMain, forms.front().get());
}

TEST_F(Creation, ShowsNothingAndLeavesTheBankAlone)
{
    for (const auto &form : forms) {
        SCOPED_TRACE(form->metaObject()->className());
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(visibleTopLevels().empty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("zuf2013.db"))));
}

TEST_F(Creation, CaptionsClientSizesAndIcons)
{
    const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
    const QImage programIcon = argb(QImage(QStringLiteral(":/tessovar/icon.png")));
    const QImage carIcon = argb(QImage(QStringLiteral(":/tessovar/car48.png")));
    ASSERT_FALSE(programIcon.isNull());
    ASSERT_EQ(carIcon.size(), QSize(48, 48));
    ASSERT_NE(carIcon, argb(programIcon.scaled(48, 48)));
    const auto &table = windowTable();
    ASSERT_EQ(forms.size(), table.size());
    // The windows that show the program's icon share one decoded picture.
    const qint64 programIconKey = forms.front()->windowIcon().cacheKey();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const WindowRow &row = table[i];
        Form &form = *forms[i];
        SCOPED_TRACE(row.className);
        EXPECT_EQ(form.windowTitle(), row.caption);
        EXPECT_EQ(form.size(), row.clientSize);
        switch (row.icon) {
        case Icon::Program:
            EXPECT_EQ(argb(form.windowIcon().pixmap(programIcon.size()).toImage()), programIcon);
            EXPECT_EQ(form.windowIcon().cacheKey(), programIconKey);
            break;
        case Icon::Car:
            EXPECT_TRUE(form.testAttribute(Qt::WA_SetWindowIcon));
            EXPECT_EQ(argb(form.windowIcon().pixmap(carIcon.size()).toImage()), carIcon);
            break;
        case Icon::None:
            EXPECT_FALSE(form.testAttribute(Qt::WA_SetWindowIcon));
            break;
        case Icon::Free:
            break;
        }
    }
}

TEST_F(Creation, TheClockRunsFromCreation)
{
    auto *clock = forms.front()->findChild<Timer *>(QStringLiteral("tmTimeout"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isTicking());
    EXPECT_EQ(clock->interval(), 1000);
}

// Over the sample bank, as the program starts from a folder holding one.
class Started : public ::testing::Test
{
  protected:
    SampleBankDir bank;
    std::vector<std::unique_ptr<Form>> forms = CreateForms();
    ModalWatch watch;
    // No test here expects a box or another modal window.
    void TearDown() override
    {
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
    }
    Form &main()
    {
        return *forms.front();
    }
};

// The run step, without its loop: the main window is shown and nothing else.
TEST_F(Started, ShowingTheMainWindowShowsExactlyOneWindowCentred)
{
    main().show();
    QApplication::processEvents();
    QTest::qWait(50);

    EXPECT_EQ(visibleTopLevels(), std::vector<QWidget *>{&main()});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();

    // Centred on the work area, frame included. The offscreen screen is smaller
    // than this window, and the platform nudges such a window by its frame
    // thickness, so a few pixels either way are allowed.
    const QRect area = main().screen()->availableGeometry();
    const QRect frame = main().frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 8);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 8);
}

// The window and its labels that have been polished: a window's polish styles all
// it holds and, for the exam window, measures its labels.
QStringList polishedWidgets(QWidget *window)
{
    QList<QWidget *> widgets;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        widgets << label;
    }
    widgets.prepend(window);
    QStringList polished;
    for (QWidget *w : widgets) {
        if (w->testAttribute(Qt::WA_WState_Polished)) {
            polished << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
    }
    return polished;
}

// The hidden windows are styled and measured when first shown, not while the
// main window waits for its first paint.
TEST_F(Started, TheHiddenWindowsArePolishedOnlyWhenFirstShown)
{
    main().show();
    QApplication::processEvents();
    QTest::qWait(50);

    EXPECT_FALSE(polishedWidgets(&main()).isEmpty());
    for (std::size_t i = 1; i < forms.size(); ++i) {
        Form *other = forms[i].get();
        SCOPED_TRACE(other->metaObject()->className());
        EXPECT_TRUE(polishedWidgets(other).isEmpty())
            << polishedWidgets(other).join(QStringLiteral(", ")).toStdString();
    }

    Form *exam = forms[1].get();
    exam->show();
    QApplication::processEvents();
    for (QWidget *w : exam->findChildren<QWidget *>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->testAttribute(Qt::WA_WState_Polished));
    }
    exam->hide();
}

// Every other window closed from within the running loop only hides; the loop
// ends, with exit code 0, only when the main window closes.
TEST_F(Started, ClosingAnyOtherWindowLeavesTheProgramRunning)
{
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &main(), [] { QCoreApplication::exit(-99); });
    guard.setSingleShot(true);
    guard.start(20000);

    std::vector<QString> stillRunningAfter;
    QTimer::singleShot(50, &main(), [&] {
        for (std::size_t i = 1; i < forms.size(); ++i) {
            Form *other = forms[i].get();
            other->show();
            QTest::qWait(10);
            other->close();
            QTest::qWait(10);
            if (main().isVisible() && !other->isVisible()) {
                stillRunningAfter.push_back(QString::fromLatin1(other->metaObject()->className()));
            }
        }
        // Let the loop turn once more before ending it the only way it ends.
        QTimer::singleShot(50, &main(), [this] { main().close(); });
    });
    const int code = Application::instance()->run();

    EXPECT_EQ(code, 0);
    std::vector<QString> expected;
    for (std::size_t i = 1; i < windowTable().size(); ++i) {
        expected.push_back(QString::fromLatin1(windowTable()[i].className));
    }
    EXPECT_EQ(stillRunningAfter, expected);
    EXPECT_TRUE(visibleTopLevels().empty());
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
