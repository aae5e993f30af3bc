#include "practice/QuestionPicture.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/ImageBox.h"
#include "store/SQLiteTable.h"

#include <QBuffer>
#include <QTimer>
#include <QVariant>

namespace
{

// A question picture is a few hundred pixels wide, a photo put in as a camera wrote
// it at most 4032 x 3024; anything beyond this side is refused by its header before
// any pixel memory is taken. At this side a picture takes a few hundred megabytes
// at most.
const int kMaxSide = 4096;
// Real pictures come in one scan, or in ten to thirty when progressive; a picture
// in hundreds or thousands is made to keep the decoder busy.
const int kMaxScans = 100;
// Inside the side and scan limits the decoding itself is bounded by its time: a
// picture whose decoding passes it is refused, so that no picture keeps the window
// from answering for much more than a second at a showing. A 12-megapixel photo takes
// a few hundredths of a second; only one in the costliest coding a photo comes in (all
// at once progressive, arithmetic-coded and in full-resolution colour, which cameras
// do not write) takes more than half of it on a slow machine. Pictures made to keep
// the decoder busy would take seconds to minutes.
const std::chrono::milliseconds kMaxDecodeTime{1000};

// The error of the last picture an image box could not show, until the loop reports it.
const char *const kPendingFault = "tessovarPendingPictureFault";

void reportFromTheLoop(ImageBox &image, const QString &message)
{
    image.setProperty(kPendingFault, message);
    QTimer::singleShot(0, &image, [&image] {
        const QString pending = image.property(kPendingFault).toString();
        image.setProperty(kPendingFault, QVariant());
        Application *app = Application::instance();
        if (!pending.isEmpty() && app) {
            app->showException(pending);
        }
    });
}

} // namespace

const JpegLimits QuestionPictureLimits{kMaxSide, kMaxScans, kMaxDecodeTime};

QImage DecodeQuestionPicture(QIODevice &stream)
{
    stream.seek(0);
    const QByteArray bytes = stream.readAll();
    try {
        return DecodeJpeg(bytes, QuestionPictureLimits);
    } catch (const JpegError &e) {
        const QString prefix = QStringLiteral("JPEG error: the question's picture ");
        switch (e.reason()) {
        case JpegError::Reason::NotJpeg:
            throw Exception(prefix + QStringLiteral("is not a JPEG image"));
        case JpegError::Reason::Truncated:
            throw Exception(prefix + QStringLiteral("is truncated"));
        case JpegError::Reason::TooLarge:
            throw Exception(prefix + QStringLiteral("is %1 x %2 pixels, larger than %3 x %3")
                                         .arg(e.size().width())
                                         .arg(e.size().height())
                                         .arg(kMaxSide));
        case JpegError::Reason::TooManyScans:
            throw Exception(prefix +
                            QStringLiteral("is made of more than %1 scans, too many to decode").arg(kMaxScans));
        case JpegError::Reason::TooCostly:
            throw Exception(prefix + QStringLiteral("(%1 x %2 pixels) would take too long to decode")
                                         .arg(e.size().width())
                                         .arg(e.size().height()));
        case JpegError::Reason::Undecodable:
            break;
        }
        throw Exception(prefix + QStringLiteral("cannot be decoded (%1)").arg(e.message()));
    }
}

void ShowQuestionPicture(ImageBox &image, const QString &testCategory, const TSQLiteTable &row)
{
    image.setProperty(kPendingFault, QVariant());
    if (testCategory == QStringLiteral("1")) {
        image.clearPicture();
        return;
    }
    TMemoryStream *pic = row.FieldAsBlob(row.FieldIndex(QStringLiteral("pic")));
    if (!pic) {
        return;
    }
    QImage picture;
    try {
        picture = DecodeQuestionPicture(*pic);
    } catch (const Exception &e) {
        image.clearPicture();
        reportFromTheLoop(image, e.message());
        return;
    }
    image.setPicture(picture);
    image.setStretch(true);
}
