// The JPEG decoder against Qt's own reader over the forms a picture can take, and
// the refusals that need no window: libjpeg's verdict on damaged data and the limits.

#include "platform/Exception.h"
#include "platform/JpegImage.h"
#include "practice/QuestionPicture.h"
#include "support/JpegBytes.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <limits>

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
    // Such a picture is over the work limit, which is not what is tested here.
    const JpegLimits noWorkLimit{kLimits.maxSide, kLimits.maxScans, std::numeric_limits<qint64>::max()};
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(QColor(90, 160, 30));
    const QByteArray largest =
        WithHeaderSize(LibjpegJpeg(small, {LibjpegOptions::Colour::Cmyk, true, true, false}), 4096, 4096);
    try {
        DecodeJpeg(largest, noWorkLimit);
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
    EXPECT_EQ(DecodeJpeg(WithScanRepeated(progressive, 9), JpegLimits{4096, 19, kLimits.maxWork}).size(),
              QSize(64, 48));
    EXPECT_EQ(refusal(WithScanRepeated(progressive, 10), JpegLimits{4096, 19, kLimits.maxWork}),
              JpegError::Reason::TooManyScans);
    EXPECT_EQ(refusal(WithScanRepeated(progressive, 5000)), JpegError::Reason::TooManyScans);
}

TEST(JpegImage, APictureOverTheWorkLimitIsRefusedWithItsMessage)
{
    const auto decode = [](QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return DecodeQuestionPicture(buffer);
    };
    // The costliest data of its size, right under the limit, is shown; one row of
    // blocks more is refused before a coefficient is decoded.
    EXPECT_EQ(decode(CostliestJpeg(640, 632)).size(), QSize(640, 632));
    try {
        decode(CostliestJpeg(640, 640));
        ADD_FAILURE() << "decoded";
    } catch (const Exception &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("JPEG error: the question's picture (640 x 640 pixels) would take too long to decode"));
    }

    // Inside the side and scan limits, every coding: scans are charged before their
    // data is read, the output and the first scan by the header alone.
    QImage plain(1024, 1024, QImage::Format_RGB32);
    plain.fill(QColor(90, 160, 30));
    const QByteArray progressive = QtJpeg(plain, true);
    const QByteArray small = LibjpegJpeg(plain.copy(0, 0, 64, 64), {LibjpegOptions::Colour::Cmyk, true, true, false});
    const struct {
        const char *name;
        QByteArray jpeg;
        bool refused;
    } cases[] = {
        {"progressive", progressive, false},
        {"progressive, its cheapest scan repeated up to 99 scans", WithScanRepeated(progressive, 89), true},
        {"CMYK progressive at the side limit", WithHeaderSize(small, 4096, 4096), true},
        {"arithmetic-coded at 2048 x 2048", WithHeaderSize(CostliestJpeg(64, 64), 2048, 2048), true},
    };
    for (const auto &c : cases) {
        if (!c.refused) {
            EXPECT_EQ(DecodeJpeg(c.jpeg, kLimits).size(), plain.size()) << c.name;
            continue;
        }
        try {
            DecodeJpeg(c.jpeg, kLimits);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JpegError &e) {
            EXPECT_EQ(e.reason(), JpegError::Reason::TooCostly) << c.name << ": " << e.message().toStdString();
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
