// The JPEG decoder against Qt's own reader over the forms a picture can take, and
// the refusals that need no window: libjpeg's verdict on damaged data and the limits.

#include "platform/Exception.h"
#include "platform/JpegImage.h"
#include "practice/QuestionPicture.h"
#include "support/JpegBytes.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace
{

const JpegLimits &kLimits = QuestionPictureLimits;

QImage qtRead(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "jpeg").read();
}

JpegError::Reason refusal(const QByteArray &bytes, const JpegLimits &limits = kLimits)
{
    try {
        DecodeJpeg(bytes, limits);
    } catch (const JpegError &e) {
        return e.reason();
    }
    ADD_FAILURE() << "the picture was decoded";
    return JpegError::Reason::Undecodable;
}

double meanGreen(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += qGreen(image.pixel(x, y));
        }
    }
    return sum / (area.width() * area.height());
}

TEST(JpegImage, GivesThePixelsQtsReaderGives)
{
    const QImage pattern = TestPattern(203, 117);
    using Colour = LibjpegOptions::Colour;
    const struct {
        const char *name;
        QByteArray jpeg;
        QImage::Format format;
    } cases[] = {
        {"Qt baseline 4:2:0", QtJpeg(pattern), QImage::Format_RGB32},
        {"Qt progressive", QtJpeg(pattern, true), QImage::Format_RGB32},
        {"Qt grey", QtJpeg(pattern.convertToFormat(QImage::Format_Grayscale8)), QImage::Format_Grayscale8},
        {"libjpeg 4:4:4 arithmetic", LibjpegJpeg(pattern, {Colour::YCbCr, true, false, true}), QImage::Format_RGB32},
        {"libjpeg CMYK progressive", LibjpegJpeg(pattern, {Colour::Cmyk, false, true, false}), QImage::Format_RGB32},
    };
    for (const auto &c : cases) {
        const QImage expected = qtRead(c.jpeg);
        ASSERT_FALSE(expected.isNull()) << c.name;
        const QImage decoded = DecodeJpeg(c.jpeg, kLimits);
        EXPECT_EQ(decoded.format(), c.format) << c.name;
        EXPECT_EQ(decoded.format(), expected.format()) << c.name;
        EXPECT_EQ(decoded.size(), QSize(203, 117)) << c.name;
        EXPECT_TRUE(decoded == expected) << c.name;
    }
}

TEST(JpegImage, LibjpegDecidesWhatIsTruncated)
{
    const QByteArray whole = QtJpeg(TestPattern(160, 96));
    const QByteArray half = whole.left(whole.size() / 2);
    const QByteArray eoi("\xFF\xD9", 2);
    const struct {
        const char *name;
        QByteArray jpeg;
        bool truncated;
    } cases[] = {
        {"whole", whole, false},
        {"trailing CR LF", whole + "\r\n", false},
        {"trailing 0xFF run", whole + QByteArray(64, '\xFF'), false},
        {"trailing text", whole + "saved by a scanner", false},
        {"stray bytes before the end marker", whole.left(whole.size() - 2) + QByteArray(3, '\x00') + eoi, false},
        {"without its end marker", whole.left(whole.size() - 2), true},
        {"half", half, true},
        {"half with an end marker", half + eoi, true},
        {"half with trailing zeros", half + QByteArray(4096, '\0'), true},
        {"the header only", whole.left(300), true},
    };
    for (const auto &c : cases) {
        if (c.truncated) {
            EXPECT_EQ(refusal(c.jpeg), JpegError::Reason::Truncated) << c.name;
        } else {
            EXPECT_EQ(DecodeJpeg(c.jpeg, kLimits).size(), QSize(160, 96)) << c.name;
        }
    }
}

TEST(JpegImage, TheMemoryLimitLetsEveryPictureInsideTheSideLimitThrough)
{
    // The most memory libjpeg asks for: a progressive picture of four full-size
    // channels, which it keeps whole. Given the side limit in its header (and the
    // data of a small one, so that the test stays quick), it gets past the memory
    // check when decoding starts and fails only where its data runs out; a memory
    // limit short of the side limit would refuse it there.
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(QColor(90, 160, 30));
    const QByteArray largest =
        WithHeaderSize(LibjpegJpeg(small, {LibjpegOptions::Colour::Cmyk, true, true, false}), 4096, 4096);
    try {
        DecodeJpeg(largest, kLimits);
        ADD_FAILURE() << "decoded";
    } catch (const JpegError &e) {
        EXPECT_EQ(e.reason(), JpegError::Reason::Truncated) << e.message().toStdString();
    }

    const QByteArray jpeg = QtJpeg(TestPattern(64, 48));
    for (const QSize size : {QSize(4097, 48), QSize(64, 4097), QSize(6000, 6000), QSize(65535, 48)}) {
        try {
            DecodeJpeg(WithHeaderSize(jpeg, size.width(), size.height()), kLimits);
            ADD_FAILURE() << "decoded at " << size.width() << " x " << size.height();
        } catch (const JpegError &e) {
            EXPECT_EQ(e.reason(), JpegError::Reason::TooLarge);
            EXPECT_EQ(e.size(), size);
        }
    }
}

TEST(JpegImage, APictureInTooManyScansIsRefused)
{
    const QByteArray progressive = QtJpeg(TestPattern(64, 48), true);
    // Qt's progressive script has ten scans; nine copies make 19.
    JpegLimits nineteen = kLimits;
    nineteen.maxScans = 19;
    EXPECT_EQ(DecodeJpeg(WithScanRepeated(progressive, 9), nineteen).size(), QSize(64, 48));
    EXPECT_EQ(refusal(WithScanRepeated(progressive, 10), nineteen), JpegError::Reason::TooManyScans);
    EXPECT_EQ(refusal(WithScanRepeated(progressive, 5000)), JpegError::Reason::TooManyScans);
}

TEST(JpegImage, PhotosAreShownAtTheirRealSizesInEveryCoding)
{
    // As cameras and common tools write them. Each decodes in a few hundredths of a
    // second, far inside the time limit: a machine many times slower shows them too.
    using Colour = LibjpegOptions::Colour;
    const struct {
        const char *name;
        QSize size;
        LibjpegOptions options;
    } cases[] = {
        {"12 megapixels, baseline 4:2:0 at cjpeg's default quality",
         {4032, 3024},
         {Colour::YCbCr, false, false, false, 75}},
        {"progressive 4:2:0", {2048, 1536}, {Colour::YCbCr, false, true, false, 75}},
        {"progressive 4:4:4 at quality 92", {1600, 1200}, {Colour::YCbCr, true, true, false, 92}},
        {"arithmetic-coded", {1600, 1200}, {Colour::YCbCr, false, false, true, 75}},
        {"progressive, arithmetic-coded 4:4:4", {1600, 1200}, {Colour::YCbCr, true, true, true, 90}},
    };
    for (const auto &c : cases) {
        const QImage photo = PhotoPattern(c.size.width(), c.size.height());
        try {
            const QImage decoded = DecodeJpeg(LibjpegJpeg(photo, c.options), kLimits);
            EXPECT_EQ(decoded.size(), c.size) << c.name;
            // Near the original to its last corner: the whole picture was decoded.
            const QRect corner(c.size.width() - 64, c.size.height() - 64, 64, 64);
            EXPECT_NEAR(meanGreen(decoded, corner), meanGreen(photo, corner), 4) << c.name;
        } catch (const JpegError &e) {
            ADD_FAILURE() << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST(JpegImage, PicturesMadeToKeepTheDecoderBusyAreRefusedOnTime)
{
    // Each would take many seconds (several times the limit on any machine); each is
    // refused once the limit has passed, whatever its header claims, in every way
    // libjpeg reads a picture: while writing rows, and scan by scan into a buffer
    // of the whole picture first.
    const struct {
        const char *name;
        QByteArray jpeg;
    } cases[] = {
        {"every coefficient large, arithmetic-coded CMYK", FullMagnitudeJpeg(4096, 4096, {4, false, false})},
        {"the same with a refinement claimed in its scan header (Ah = 1)",
         FullMagnitudeJpeg(4096, 4096, {4, false, true})},
        {"every coefficient large, one scan per channel", FullMagnitudeJpeg(4096, 4096, {3, true, false})},
        {"progressive, 99 scans each refining every coefficient", RefinementScansJpeg(4096, 4096, 99)},
    };
    for (const auto &c : cases) {
        try {
            DecodeJpeg(c.jpeg, kLimits);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JpegError &e) {
            EXPECT_EQ(e.reason(), JpegError::Reason::TooCostly) << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(e.size(), QSize(4096, 4096)) << c.name;
        }
    }
}

TEST(JpegImage, WhatIsNoJpegOrBeyondRepairIsRefused)
{
    EXPECT_EQ(refusal(QByteArray()), JpegError::Reason::NotJpeg);
    EXPECT_EQ(refusal(QByteArray("GIF89a not a jpeg")), JpegError::Reason::NotJpeg);
    EXPECT_EQ(refusal(QByteArray("\xFF\xD8\xFF\xD9", 4)), JpegError::Reason::Undecodable);
}

} // namespace
