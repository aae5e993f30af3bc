#pragma once

#include "platform/JpegImage.h"

#include <QImage>

class ImageBox;
class QIODevice;
class QString;
class TSQLiteTable;

// The bounds a question picture is decoded within (their reasons are beside them).
extern const JpegLimits QuestionPictureLimits;

// Decodes a question picture, a JPEG image, from the stream's first byte to its
// end. Anything that is not a whole, sensibly sized JPEG image raises an error
// with a clear message; nothing half-decoded is ever handed out.
QImage DecodeQuestionPicture(QIODevice &stream);

// The picture step both answering windows take once a question's row is read: a
// text-only question (Picture flag "1") clears the picture; a picture question
// whose `pic` is NULL or empty keeps the picture shown; any other has its JPEG
// decoded and stretched over the whole control.
//
// A picture that cannot be shown leaves the picture area empty and raises nothing
// here: its error box comes from the event loop once the event that showed the
// question is over, so that a selection on its way to the question's cell gets
// there first and the sheet and the display name the same question. A later
// display in the same event takes the place of that report.
void ShowQuestionPicture(ImageBox &image, const QString &testCategory, const TSQLiteTable &row);
