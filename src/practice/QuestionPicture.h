#pragma once

#include <QImage>

class ImageBox;
class QIODevice;
class QString;
class TSQLiteTable;

// Decodes a question picture, a JPEG image, from the stream's first byte to its
// end. Anything that is not a whole, sensibly sized JPEG image raises an error
// with a clear message; nothing half-decoded is ever handed out.
QImage DecodeQuestionPicture(QIODevice &stream);

// The picture step both answering windows take once a question's row is read: a
// text-only question (Picture flag "1") clears the picture; a picture question
// whose `pic` is NULL or empty keeps the picture shown; any other has its JPEG
// decoded and stretched over the whole control.
void ShowQuestionPicture(ImageBox &image, const QString &testCategory, const TSQLiteTable &row);
