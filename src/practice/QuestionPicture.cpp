#include "practice/QuestionPicture.h"

#include "platform/Exception.h"
#include "platform/ImageBox.h"
#include "store/SQLiteTable.h"

#include <QBuffer>
#include <QImageReader>

namespace
{
// A question picture is a few hundred pixels wide; anything beyond this is a
// damaged or hostile file, refused before any pixel memory is taken.
const int kMaxSide = 8192;
} // namespace

QImage DecodeQuestionPicture(QIODevice &stream)
{
    stream.seek(0);
    QByteArray bytes = stream.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) {
        throw Exception(QStringLiteral("JPEG error: the question's picture is not a JPEG image"));
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) {
        throw Exception(QStringLiteral("JPEG error: the question's picture is %1 x %2 pixels, larger than %3 x %3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kMaxSide));
    }
    // libjpeg fills a cut-off picture with grey and calls it a success; a whole
    // picture ends with the end-of-image marker (padding zeros aside).
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0') {
        --end;
    }
    if (end < 2 || bytes.at(end - 2) != '\xFF' || bytes.at(end - 1) != '\xD9') {
        throw Exception(QStringLiteral("JPEG error: the question's picture is truncated"));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw Exception(
            QStringLiteral("JPEG error: the question's picture cannot be decoded (%1)").arg(reader.errorString()));
    }
    return image;
}

void ShowQuestionPicture(ImageBox &image, const QString &testCategory, const TSQLiteTable &row)
{
    if (testCategory == QStringLiteral("1")) {
        image.clearPicture();
        return;
    }
    TMemoryStream *pic = row.FieldAsBlob(row.FieldIndex(QStringLiteral("pic")));
    if (!pic) {
        return;
    }
    image.setPicture(DecodeQuestionPicture(*pic));
    image.setStretch(true);
}
