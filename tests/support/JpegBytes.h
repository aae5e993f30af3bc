#pragma once

// JPEG files for the picture tests, made here rather than kept as samples: written
// by Qt or by libjpeg itself, then cut, padded or reworked byte by byte.

#include <QByteArray>
#include <QImage>

// A picture with detail in every channel, so that a decoder that upsamples,
// converts or rounds differently gives other pixels.
QImage TestPattern(int width, int height);

// The image as Qt's JPEG writer saves it (baseline, 4:2:0 colour; grey for a
// Format_Grayscale8 image), or progressive.
QByteArray QtJpeg(const QImage &image, bool progressive = false);

// The image written by libjpeg directly, in forms Qt's writer has no option for.
struct LibjpegOptions {
    enum class Colour { YCbCr, Cmyk } colour = Colour::YCbCr;
    bool fullResolution = false; // no subsampling of the colour channels (4:4:4)
    bool progressive = false;
    bool arithmetic = false;
};
QByteArray LibjpegJpeg(const QImage &image, const LibjpegOptions &options);

// The most decoding work a picture of this size can ask for: random coefficients at
// full magnitude in all three channels (4:4:4), arithmetic-coded, written as
// coefficients by libjpeg. The same bytes on every call.
QByteArray CostliestJpeg(int width, int height);

// The same file with the size in its frame header replaced.
QByteArray WithHeaderSize(QByteArray jpeg, int width, int height);

// A progressive file with its smallest first spectral (AC) scan repeated `times` more
// times just before the end-of-image marker: every copy is a whole pass over the
// picture for a few bytes of file.
QByteArray WithScanRepeated(const QByteArray &progressiveJpeg, int times);
