// The question picture as the main window shows it: which pictures are shown and
// which are refused with which message, and that a refused picture never parts
// the answer sheet from the question on display.

#include "ExamSupport.h"
#include "platform/AnsiText.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/MainFrm.h"
#include "support/JpegBytes.h"
#include "support/MainWindow.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QString userAnswer(int id)
{
    const QByteArray raw = RawScalar(QStringLiteral("select userAnswer from tb_test where id=") + QString::number(id));
    return raw == "<null>" ? QString() : fromAnsi(raw);
}

// Waits for the error boxes the loop has been asked to show; the watch closes each.
bool boxesCame(const ModalWatch &boxes, int count)
{
    return QTest::qWaitFor([&] { return boxes.seen.size() >= count; }, 5000);
}

QString errorBox(const char *text)
{
    return QStringLiteral("Tessovar: ") + QString::fromUtf8(text);
}

TEST(QuestionPicture, EachPictureIsShownOrRefusedWithItsMessage)
{
    const QByteArray good = QtJpeg(TestPattern(500, 300));
    const QByteArray half = good.left(good.size() / 2);
    QImage grey(4096, 4096, QImage::Format_Grayscale8);
    grey.fill(140);
    QImage plain(500, 300, QImage::Format_RGB32);
    plain.fill(QColor(200, 60, 60));
    const struct {
        const char *name;
        QByteArray pic;
        QSize shown;       // the picture's size, when it is shown
        const char *error; // the error box, when it is refused
    } cases[] = {
        {"good", good, {500, 300}, nullptr},
        {"good, then CR LF", good + "\r\n", {500, 300}, nullptr},
        {"good, then a run of 0xFF", good + QByteArray(40, '\xFF'), {500, 300}, nullptr},
        {"good, then text", good + "Saved by PhotoTool 2.1", {500, 300}, nullptr},
        {"cut in half", half, {}, "JPEG error: the question's picture is truncated."},
        {"cut in half, then FF D9",
         half + QByteArray("\xFF\xD9", 2),
         {},
         "JPEG error: the question's picture is truncated."},
        {"not a JPEG",
         QByteArray("GIF89a\x01\x00\x01\x00 not a jpeg"),
         {},
         "JPEG error: the question's picture is not a JPEG image."},
        {"over the side limit by its header",
         WithHeaderSize(good, 6000, 6000),
         {},
         "JPEG error: the question's picture is 6000 x 6000 pixels, larger than 4096 x 4096."},
        {"large, inside the limit", QtJpeg(grey), {4096, 4096}, nullptr},
        {"a scan repeated thousands of times",
         WithScanRepeated(QtJpeg(plain, true), 5000),
         {},
         "JPEG error: the question's picture is made of more than 100 scans, too many to decode."},
        {"a 12-megapixel photo", LibjpegJpeg(PhotoPattern(4032, 3024), {}), {4032, 3024}, nullptr},
        {"a progressive photo",
         LibjpegJpeg(PhotoPattern(2048, 1536), {LibjpegOptions::Colour::YCbCr, false, true, false, 75}),
         {2048, 1536},
         nullptr},
        {"seconds of decoding, with a refinement claimed in its scan header",
         FullMagnitudeJpeg(4000, 4000, {4, false, true}),
         {},
         "JPEG error: the question's picture (4000 x 4000 pixels) would take too long to decode."},
    };
    MainWindowFixture f;
    setPic(QStringLiteral("2"), QtJpeg(TestPattern(120, 80)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModalWatch boxes;
        // Something else on show first, so that what this question leaves is its own.
        f.w.ShowTest(QStringLiteral("2"), QStringLiteral("2"));
        ASSERT_EQ(f.w.imgTest->picture().size(), QSize(120, 80));
        setPic(QStringLiteral("3"), c.pic);
        f.w.ShowTest(QStringLiteral("3"), QStringLiteral("3"));
        if (c.error) {
            ASSERT_TRUE(boxesCame(boxes, 1));
            EXPECT_EQ(boxes.seen, QStringList{errorBox(c.error)});
            EXPECT_FALSE(f.w.imgTest->hasPicture()) << "the picture area is empty";
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.seen, QStringList());
            EXPECT_EQ(f.w.imgTest->picture().size(), c.shown);
            EXPECT_TRUE(f.w.imgTest->stretch());
        }
        EXPECT_EQ(f.shownNumber(), QStringLiteral("3")) << "the question is shown in full either way";
    }
}

TEST(QuestionPicture, APhotoIsShownScaledWholeToTheBox)
{
    // Every pixel of the photo counts towards the box's pixels (not a sample of a few
    // of them, which turns fine texture into noise), at whatever size the box has.
    MainWindowFixture f;
    const QByteArray jpeg = LibjpegJpeg(PhotoPattern(1600, 1200), {});
    setPic(QStringLiteral("3"), jpeg);
    f.w.ShowTest(QStringLiteral("3"), QStringLiteral("3"));
    const QImage photo = f.w.imgTest->picture();
    ASSERT_EQ(photo.size(), QSize(1600, 1200));
    for (const QSize size : {f.w.imgTest->size(), QSize(200, 100)}) {
        f.w.imgTest->resize(size);
        const QImage expected =
            photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        for (int paint = 0; paint < 2; ++paint) {
            EXPECT_TRUE(f.w.imgTest->grab().toImage().convertToFormat(QImage::Format_RGB32) == expected)
                << size.width() << " x " << size.height() << ", paint " << paint;
        }
    }
}

TEST(QuestionPicture, ABrokenPictureInSequentialPracticeLeavesTheSheetOnItsQuestion)
{
    MainWindowFixture f;
    for (QCheckBox *box : {f.w.cbRightAutoNext, f.w.cbWrongAutoNext}) {
        box->setChecked(false);
    }
    const QByteArray good = QtJpeg(TestPattern(500, 300));
    setPic(QStringLiteral("3"), good.left(good.size() / 2));
    // What the learner sees while the box is up: its caption, the selected cell, the question.
    exam::MessageBoxLog boxes;
    QStringList whileShown;
    boxes.whileShown = [&] {
        whileShown << QApplication::activeModalWidget()->windowTitle() + QLatin1Char(' ') +
                          QString::number(f.current()) + QLatin1Char(' ') + f.shownNumber();
    };

    QTest::mouseClick(f.w.sg->viewport(), Qt::LeftButton, {}, f.w.sg->CellRect(2, 0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1; }, 5000));
    EXPECT_EQ(boxes.texts.at(0), QStringLiteral("JPEG error: the question's picture is truncated."));
    EXPECT_EQ(whileShown, QStringList{QStringLiteral("Tessovar 3 3")}) << "the sheet moved before the box came";
    EXPECT_EQ(f.current(), 3) << "the sheet stands on the question on display";
    EXPECT_EQ(f.shownNumber(), QStringLiteral("3"));
    EXPECT_FALSE(f.w.imgTest->hasPicture());

    // The answer goes to question 3, in the bank and on the sheet.
    const QString right = f.w.lblAnswer->caption();
    QPushButton *button = right == QString::fromUtf8("对") ? f.w.btnCorrect
                          : right == QString::fromUtf8("错")
                              ? f.w.btnWrong
                              : f.w.findChild<QPushButton *>(QStringLiteral("btn") + right);
    ASSERT_NE(button, nullptr) << right.toStdString();
    button->click();
    EXPECT_EQ(userAnswer(3), right);
    EXPECT_TRUE(userAnswer(1).trimmed().isEmpty());
    EXPECT_EQ(f.cell(3), QStringLiteral("3") + QChar(0x221A));
    EXPECT_EQ(f.cell(1), QStringLiteral("1"));

    // Next goes on past it; Previous comes back to it, with its box once more.
    f.w.btnNext->click();
    EXPECT_EQ(f.current(), 4);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("4"));
    f.w.btnPre->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2; }, 5000));
    EXPECT_EQ(f.current(), 3);
    f.w.btnPre->click();
    EXPECT_EQ(f.current(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts.size(), 2);

    // The auto-advance goes through it too; its ticks come from the test alone.
    f.w.cbAutoNext->setCurrentIndex(1);
    f.w.cbAutoNextChange();
    f.w.tmAutoNext->setInterval(0);
    const auto tick = [&] {
        f.w.lblAutoNext->setCaption(QStringLiteral("0"));
        f.w.tmAutoNextTimer();
    };
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 3; }, 5000));
    EXPECT_EQ(f.current(), 3);
    tick();
    EXPECT_EQ(f.shownNumber(), QStringLiteral("4"));
    EXPECT_EQ(f.current(), 4);
}

TEST(QuestionPicture, AQuestionPassedOnTheWayToAnotherRaisesNoBox)
{
    MainWindowFixture f;
    const QByteArray good = QtJpeg(TestPattern(500, 300));
    setPic(QStringLiteral("3"), good.left(good.size() / 2));
    exam::MessageBoxLog boxes;
    // Question 23 is reached through question 3's cell (column 2 of the first row).
    f.w.LocateTest(QStringLiteral("23"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.current(), 23);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("23"));
    EXPECT_EQ(boxes.texts, QStringList()) << "the question on display has nothing wrong";
}

} // namespace
