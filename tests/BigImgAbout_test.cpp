// The picture viewer and the about box, driven from the real main window over the
// sample bank: the full-size display a click on the question picture gives, the
// viewer's place between showings, and the about box with its link to the maker's
// site.
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "practice/AboutFrm.h"
#include "practice/BigImgFrm.h"
#include "practice/MainFrm.h"
#include "support/MainWindow.h"
#include "support/Modal.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QSize &s, std::ostream *os)
{
    *os << "QSize(" << s.width() << " x " << s.height() << ")";
}

void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "QPoint(" << p.x() << ", " << p.y() << ")";
}

namespace
{

const QColor kRed(220, 20, 20);
const QColor kBlue(20, 20, 220);

// A picture that shows whether it is drawn at its own size: blue, with a red
// 64 x 64 square in the top-left corner.
QImage marked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlue);
    for (int y = 0; y < 64 && y < height; ++y) {
        for (int x = 0; x < 64 && x < width; ++x) {
            image.setPixelColor(x, y, kRed);
        }
    }
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

bool isRed(QColor c)
{
    return c.red() > 180 && c.green() < 70 && c.blue() < 70;
}

bool isBlue(QColor c)
{
    return c.blue() > 180 && c.red() < 70 && c.green() < 70;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class Viewer : public ::testing::Test
{
  protected:
    MainWindowFixture f;
    TFrmBigImg &viewer = *FrmBigImg;
    const QString textId = firstId("testCategory=1");
    const QString pictureId = firstId("testCategory=2");

    // Puts the picture in the bank as the picture question's pic and shows that question.
    void showPictureQuestion(const QImage &image)
    {
        RawExec(QStringLiteral("update tb_test set pic=x'") + QString::fromLatin1(jpeg(image).toHex()) +
                QStringLiteral("' where id=") + pictureId);
        f.w.ShowTest(QStringLiteral("1"), pictureId);
        ASSERT_TRUE(f.w.imgTest->hasPicture());
    }
    // Opens a 500 x 300 picture in the viewer, which the learner then drags to the
    // given place; gives the place the viewer took.
    QPoint openAndMoveTo(const QPoint &place)
    {
        showPictureQuestion(marked(500, 300));
        click(f.w.imgTest);
        viewer.move(place);
        QApplication::processEvents();
        return viewer.pos();
    }
};

TEST_F(Viewer, APictureIsShownAtItsSizeWithFortyPixelsMoreHeightWithoutBlocking)
{
    showPictureQuestion(marked(500, 300));
    ASSERT_FALSE(viewer.isVisible());
    click(f.w.imgTest);

    ASSERT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.outerSize(), QSize(500, 340));
    EXPECT_EQ(viewer.imgTest->picture(), f.w.imgTest->picture());
    EXPECT_FALSE(viewer.imgTest->stretch());
    EXPECT_EQ(viewer.imgTest->geometry(), viewer.rect()) << "the picture control fills the client area";
    // Not modal: the main window goes on taking input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(viewer.isShownModally());
    EXPECT_TRUE(f.w.btnNext->isEnabled());
}

TEST_F(Viewer, AnEmptyQuestionPictureChangesNothing)
{
    struct Case {
        const char *name;
        bool viewerOpen;
    };
    const Case cases[] = {{"viewer hidden, never shown", false}, {"viewer open with an earlier picture", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viewerOpen) {
            showPictureQuestion(marked(320, 200));
            click(f.w.imgTest);
            ASSERT_TRUE(viewer.isVisible());
        }
        const bool visible = viewer.isVisible();
        const QSize size = viewer.size();
        const QPoint place = viewer.pos();
        const QImage picture = viewer.imgTest->picture();

        // A text-only question clears the question picture.
        f.w.ShowTest(QStringLiteral("2"), textId);
        ASSERT_FALSE(f.w.imgTest->hasPicture());
        click(f.w.imgTest);

        EXPECT_EQ(viewer.isVisible(), visible);
        EXPECT_EQ(viewer.size(), size);
        EXPECT_EQ(viewer.pos(), place);
        EXPECT_EQ(viewer.imgTest->picture(), picture);
        EXPECT_EQ(viewer.imgTest->hasPicture(), c.viewerOpen);
    }
}

TEST_F(Viewer, ASecondClickReplacesThePictureAndResizesInPlace)
{
    const QPoint place = openAndMoveTo({37, 41});

    QImage second(300, 200, QImage::Format_RGB32);
    second.fill(Qt::green);
    showPictureQuestion(second);
    click(f.w.imgTest);

    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.pos(), place);
    EXPECT_EQ(viewer.outerSize(), QSize(300, 240));
    EXPECT_EQ(viewer.imgTest->picture().size(), QSize(300, 200));
    EXPECT_EQ(viewer.imgTest->picture(), f.w.imgTest->picture());
}

TEST_F(Viewer, AClickOnItsPictureHidesItAndTheProgramGoesOn)
{
    const QPoint place = openAndMoveTo({23, 29});

    click(viewer.imgTest);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_TRUE(f.w.isVisible());
    // Had the click ended the program, every loop started from now on would return
    // at once with -1 instead of running until its own exit.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, [&loop] { loop.exit(5); });
    EXPECT_EQ(loop.exec(), 5);

    // Opened again, it reappears where it was, not centred, at the picture's size.
    click(f.w.imgTest);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.pos(), place);
    EXPECT_EQ(viewer.outerSize(), QSize(500, 340));
}

TEST_F(Viewer, ThePictureIsDrawnAtItsOwnSizeAndCutOffWhateverTheWindowSize)
{
    // Straight into the question picture, so the pixels are exact.
    f.w.imgTest->setPicture(marked(500, 300));
    click(f.w.imgTest);
    ASSERT_TRUE(viewer.isVisible());

    // The learner drags the edges, wider and taller than the picture, then smaller.
    struct Case {
        QSize client;
    };
    for (const Case &c : {Case{{800, 600}}, Case{{200, 100}}, Case{{474, 258}}}) {
        SCOPED_TRACE(c.client.width());
        viewer.resize(c.client);
        QApplication::processEvents();
        ASSERT_EQ(viewer.imgTest->size(), c.client) << "the picture control follows the client area";
        const QImage drawn = viewer.imgTest->grab().toImage();
        // Stretched or shrunk, the red square would no longer end at 64 pixels.
        EXPECT_TRUE(isRed(drawn.pixelColor(8, 8)));
        EXPECT_TRUE(isRed(drawn.pixelColor(60, 60)));
        EXPECT_TRUE(isBlue(drawn.pixelColor(68, 68)));
        EXPECT_TRUE(isBlue(drawn.pixelColor(68, 8)));
        if (c.client.width() > 500) {
            EXPECT_TRUE(isBlue(drawn.pixelColor(498, 298)));
            EXPECT_FALSE(isBlue(drawn.pixelColor(502, 302))) << "nothing is drawn beyond the picture";
            EXPECT_FALSE(isBlue(drawn.pixelColor(700, 500)));
        }
    }
}

TEST(AboutBox, OpensModallyFromTheMainWindowWithItsCaptions)
{
    MainWindowFixture f;
    TFrmAbout &box = *FrmAbout;
    bool seen = false;
    whenModal([&](QWidget *modal) {
        seen = true;
        EXPECT_EQ(modal, &box);
        EXPECT_TRUE(box.isShownModally());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Version Information"));
        EXPECT_EQ(box.size(), QSize(354, 238));
        EXPECT_EQ(box.lblVersion->caption(), QString::fromUtf8("最新版本:  2.2"));
        EXPECT_EQ(box.lblLastUpdated->caption(), QString::fromUtf8("更新时间: 14/06/2013"));
        EXPECT_EQ(box.lblVersion->pos(), QPoint(20, 149));
        EXPECT_EQ(box.lblLastUpdated->pos(), QPoint(20, 173));
        for (const Label *label : {box.lblVersion, box.lblLastUpdated}) {
            EXPECT_EQ(label->size(), label->sizeHint()) << "sized to its caption";
        }
        EXPECT_EQ(box.imgLogo->geometry(), QRect(0, 0, 360, 90));
        EXPECT_EQ(box.imgLogo->picture().size(), QSize(360, 90)) << "the logo banner is loaded";
        EXPECT_EQ(box.findChildren<QAbstractButton *>().size(), 0) << "the box has no buttons";
        box.close();
    });
    f.w.sbtnAbout->click();
    EXPECT_TRUE(seen) << "the about box was not shown modally";
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(f.w.isVisible());
}

TEST(AboutBox, TheLogoOpensTheSiteRootAndTheBoxStaysOpen)
{
    MainWindowFixture f;
    TFrmAbout &box = *FrmAbout;
    UrlCatcher urls;
    bool openAfterClick = false;
    whenModal([&](QWidget *) {
        click(box.imgLogo);
        QApplication::processEvents();
        openAfterClick = box.isVisible() && QApplication::activeModalWidget() == &box;
        box.close();
    });
    f.w.sbtnAbout->click();

    EXPECT_EQ(urls.opened, QStringList{QStringLiteral("http://www.varnel.example")});
    EXPECT_TRUE(openAfterClick);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
