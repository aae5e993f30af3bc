#pragma once

#include "platform/Exception.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>

// Why libjpeg refused a picture. The message is libjpeg's own (or ours for a
// limit); the caller words what the learner reads from the reason.
class JpegError : public Exception
{
  public:
    enum class Reason {
        NotJpeg,      // does not start with a JPEG start-of-image marker
        Truncated,    // libjpeg's data ran out: the file, or a data segment, ends early
        TooLarge,     // wider or higher than the side limit, by its header
        TooManyScans, // a picture in more scans than the scan limit
        TooCostly,    // decoding ran past the time limit
        Undecodable,  // anything else libjpeg gives up on
    };
    JpegError(Reason reason, QString message, QSize size = QSize());
    Reason reason() const
    {
        return m_reason;
    }
    // The size the frame header gives (for TooLarge and TooCostly; invalid otherwise).
    QSize size() const
    {
        return m_size;
    }

  private:
    Reason m_reason;
    QSize m_size;
};

// The bounds that keep one decode short and its memory known: the side limit also
// sets libjpeg's memory limit, so that every picture inside it decodes. The time
// limit bounds the decoding itself: the processor time the calling thread spends in
// one call, measured while libjpeg works (how, and why processor time, is in
// JpegImage.cpp).
struct JpegLimits {
    int maxSide = 0;
    int maxScans = 0;
    std::chrono::milliseconds maxTime{0};
};

// Decodes one whole JPEG picture with libjpeg, giving the image Qt's own JPEG reader
// gives: Format_Grayscale8 for one channel, Format_RGB32 for three or four (CMYK).
// Trailing bytes after the end of the image and libjpeg's harmless warnings are
// accepted; a picture whose data runs out is refused, whatever its last bytes are.
// Nothing half-decoded is ever handed out: every failure raises JpegError.
QImage DecodeJpeg(const QByteArray &bytes, const JpegLimits &limits);
