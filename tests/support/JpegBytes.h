#pragma once

// JPEG files for the picture tests, made here rather than kept as samples: written
// by Qt or by libjpeg itself, then cut, padded or reworked byte by byte.

#include <QByteArray>
#include <QImage>

// A picture with detail in every channel, so that a decoder that upsamples,
// converts or rounds differently gives other pixels.
QImage TestPattern(int width, int height);

// A picture with the statistics of a photograph, for pictures of real sizes: smooth
// gradients (sky, walls), hard edges (a horizon, posts, a road's markings), fine
// texture (grass, gravel) and a little sensor noise everywhere. The same pixels on
// every call.
QImage PhotoPattern(int width, int height);

// The image as Qt's JPEG writer saves it (baseline, 4:2:0 colour; grey for a
// Format_Grayscale8 image), or progressive.
QByteArray QtJpeg(const QImage &image, bool progressive = false);

// The image written by libjpeg directly, in forms Qt's writer has no option for.
struct LibjpegOptions {
    enum class Colour { YCbCr, Cmyk } colour = Colour::YCbCr;
    bool fullResolution = false; // no subsampling of the colour channels (4:4:4)
    bool progressive = false;
    bool arithmetic = false;
    int quality = 90;
};
QByteArray LibjpegJpeg(const QImage &image, const LibjpegOptions &options);

// A picture that asks the decoder for much work for a small file: every coefficient of
// every block at a large magnitude, arithmetic-coded (the costliest coding), in
// `channels` full-resolution channels (1, 3, or 4 for CMYK). The data is one row of
// blocks coded as a restart interval of its own and repeated for every row, so that
// a picture that takes seconds to decode is written in milliseconds.
struct FullMagnitudeOptions {
    int channels = 3;
    // Each channel in a scan of its own: libjpeg reads every scan into a whole-picture
    // buffer before its output, instead of decoding while it writes rows.
    bool scanPerChannel = false;
    // A sequential scan whose header claims a refinement (Ah = 1): libjpeg only warns
    // and decodes it in full.
    bool refinementInHeader = false;
};
QByteArray FullMagnitudeJpeg(int width, int height, const FullMagnitudeOptions &options);

// A grey progressive picture in `scans` scans (at least 3), nearly all of them the same
// refinement of every coefficient: each is a whole pass over the picture, one decision
// per coefficient, for a few bytes of file a row.
QByteArray RefinementScansJpeg(int width, int height, int scans);

// The same file with the size in its frame header replaced.
QByteArray WithHeaderSize(QByteArray jpeg, int width, int height);

// A progressive file with its smallest first spectral (AC) scan repeated `times` more
// times just before the end-of-image marker: every copy is a whole pass over the
// picture for a few bytes of file.
QByteArray WithScanRepeated(const QByteArray &progressiveJpeg, int times);
