#pragma once

#include <QImage>

class QIODevice;

// Decodes a question picture, a JPEG image, from the stream's first byte to its
// end. Anything that is not a whole, sensibly sized JPEG image raises an error
// with a clear message; nothing half-decoded is ever handed out.
QImage DecodeQuestionPicture(QIODevice &stream);
