#include "platform/JpegImage.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs stdio.h and stddef.h first.
extern "C" {
#include <jpeglib.h>

#include <jerror.h>
}

namespace
{

// libjpeg's error manager with the way back out and what went wrong. libjpeg sees
// only the first member, through the decompressor's err pointer.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    JpegError::Reason reason;
    char message[JMSG_LENGTH_MAX];
};

struct ProgressMonitor {
    jpeg_progress_mgr pub;
    int maxScans;
    qint64 maxWork;
    qint64 work; // charged so far: the output and every scan begun
    int scansCharged;
};

// The decoding work, charged before it is done: the output once the header is read,
// each scan once its header is read and before its data is. A charge is what the
// costliest data its shape allows would take, never what this picture's data looks
// like: with arithmetic coding a few bytes of well-predicted decisions can ask for
// as much work as megabytes of noise, so neither the file's size nor the bytes read
// so far bound the time. What bounds it is the coefficients a scan may code.
//
// A scan passes over every block of its channels, and in each block codes at most
// the coefficients of its spectral band (all 64 in a sequential picture). Coding a
// coefficient for the first time (its magnitude and sign) costs more than refining
// one by a bit; libjpeg's progressive Huffman decoder is three times slower than
// its sequential one, and arithmetic decoding up to twenty times. Then the output:
// inverse transform, upsampling and colour conversion of every sample. The weights
// are the worst cost per item measured with libjpeg-turbo (random coefficients at
// full magnitude; single-coefficient scans for the cost per block), in units of
// about a nanosecond; they overstate real pictures, whose coefficients are mostly
// zero, several times over.
struct ScanWeights {
    qint64 perBlock;
    qint64 perFirstCoefficient;
    qint64 perRefinedCoefficient;
};
constexpr ScanWeights kSequentialHuffmanWeights{50, 11, 8};
constexpr ScanWeights kProgressiveHuffmanWeights{60, 40, 20};
constexpr ScanWeights kArithmeticWeights{120, 240, 40};
constexpr qint64 kOutputWeightPerSample = 3;

qint64 outputWork(const jpeg_decompress_struct &info)
{
    return static_cast<qint64>(info.image_width) * info.image_height * info.num_components * kOutputWeightPerSample;
}

qint64 scanWork(const jpeg_decompress_struct &info)
{
    qint64 blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info *component = info.cur_comp_info[i];
        blocks += static_cast<qint64>(component->width_in_blocks) * component->height_in_blocks;
    }
    // libjpeg reads a sequential scan whole, whatever band its header names; a
    // progressive band outside 0 to 63 is refused when the scan starts.
    const int band = info.progressive_mode ? std::clamp(info.Se - info.Ss + 1, 1, DCTSIZE2) : DCTSIZE2;
    const ScanWeights &w = info.arith_code         ? kArithmeticWeights
                           : info.progressive_mode ? kProgressiveHuffmanWeights
                                                   : kSequentialHuffmanWeights;
    const qint64 perCoefficient = info.Ah != 0 ? w.perRefinedCoefficient : w.perFirstCoefficient;
    return blocks * (w.perBlock + band * perCoefficient);
}

// Charges the scans begun since the last charge; false once the work is past the limit.
bool chargeScans(const jpeg_decompress_struct &info, ProgressMonitor &progress)
{
    while (progress.scansCharged < info.input_scan_number) {
        ++progress.scansCharged;
        progress.work += scanWork(info);
    }
    return progress.work <= progress.maxWork;
}

ErrorManager *errorManager(j_common_ptr cinfo)
{
    return reinterpret_cast<ErrorManager *>(cinfo->err);
}

} // namespace

// libjpeg's callbacks. They leave libjpeg by longjmp, back into readHeader or
// readPixels below, which hold nothing that needs destroying.
extern "C" {

[[noreturn]] static void failWithMessage(j_common_ptr cinfo)
{
    ErrorManager *err = errorManager(cinfo);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

static void errorExit(j_common_ptr cinfo)
{
    // An error after the data ran out is the running out's doing.
    ErrorManager *err = errorManager(cinfo);
    if (err->reason != JpegError::Reason::Truncated) {
        err->reason = JpegError::Reason::Undecodable;
    }
    failWithMessage(cinfo);
}

static void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0) {
        return; // trace messages
    }
    ++cinfo->err->num_warnings;
    // libjpeg goes on over missing data with zeros and a grey picture; here that
    // is a picture cut short. Other warnings (stray bytes before a marker, an
    // unknown JFIF version) leave a whole picture and are let be.
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
        errorManager(cinfo)->reason = JpegError::Reason::Truncated;
        failWithMessage(cinfo);
    }
}

static void progressMonitor(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor) {
        return;
    }
    const auto *info = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto *progress = reinterpret_cast<ProgressMonitor *>(cinfo->progress);
    // Each scan passes over the whole picture, so a picture in thousands of nearly
    // empty scans keeps the decoder busy for as long as its maker likes.
    if (info->input_scan_number > progress->maxScans) {
        ErrorManager *err = errorManager(cinfo);
        err->reason = JpegError::Reason::TooManyScans;
        std::snprintf(err->message, sizeof err->message, "more than %d scans", progress->maxScans);
        std::longjmp(err->jump, 1);
    }
    // Called before each step of input, so a scan is charged before its data is read.
    if (!chargeScans(*info, *progress)) {
        ErrorManager *err = errorManager(cinfo);
        err->reason = JpegError::Reason::TooCostly;
        std::snprintf(err->message, sizeof err->message, "more decoding work than %lld units",
                      static_cast<long long>(progress->maxWork));
        std::longjmp(err->jump, 1);
    }
}

} // extern "C"

namespace
{

// The two steps that may leave by longjmp: plain functions with nothing to destroy.
bool readHeader(jpeg_decompress_struct *info, ErrorManager *err, ProgressMonitor *progress, long memoryLimit,
                const unsigned char *data, unsigned long size)
{
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = memoryLimit;
    info->progress = &progress->pub;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    return true;
}

bool readPixels(jpeg_decompress_struct *info, ErrorManager *err, unsigned char *bits, std::ptrdiff_t bytesPerLine)
{
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_calc_output_dimensions(info);
    const bool cmyk = info->out_color_space == JCS_CMYK;
    JSAMPARRAY cmykRow = nullptr;
    if (cmyk) {
        cmykRow =
            (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, info->output_width * 4, 1);
    }
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        unsigned char *line = bits + static_cast<std::ptrdiff_t>(info->output_scanline) * bytesPerLine;
        if (!cmyk) {
            JSAMPROW row = line;
            jpeg_read_scanlines(info, &row, 1);
            continue;
        }
        jpeg_read_scanlines(info, cmykRow, 1);
        // As Qt's reader does: each channel scaled by K.
        const unsigned char *in = cmykRow[0];
        auto *out = reinterpret_cast<QRgb *>(line);
        for (JDIMENSION x = 0; x < info->output_width; ++x, in += 4) {
            const int k = in[3];
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

// One decompressor, destroyed with its object on every way out.
class Decompressor
{
    Q_DISABLE_COPY_MOVE(Decompressor)
  public:
    explicit Decompressor(const JpegLimits &limits)
    {
        info.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = errorExit;
        err.pub.emit_message = emitMessage;
        err.reason = JpegError::Reason::Undecodable;
        err.message[0] = '\0';
        progress.pub.progress_monitor = progressMonitor;
        progress.maxScans = limits.maxScans;
        progress.maxWork = limits.maxWork;
    }
    ~Decompressor()
    {
        // Harmless before jpeg_create_decompress and after a failed one: it frees
        // only what the memory manager holds.
        jpeg_destroy_decompress(&info);
    }

    [[noreturn]] void raise(QSize size = QSize()) const
    {
        throw JpegError(err.reason, QString::fromLatin1(err.message),
                        err.reason == JpegError::Reason::TooCostly ? size : QSize());
    }

    jpeg_decompress_struct info{};
    ErrorManager err{};
    ProgressMonitor progress{};
};

} // namespace

JpegError::JpegError(Reason reason, QString message, QSize size)
    : Exception(std::move(message)), m_reason(reason), m_size(size)
{
}

QImage DecodeJpeg(const QByteArray &bytes, const JpegLimits &limits)
{
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes.at(0)) != 0xFF ||
        static_cast<unsigned char>(bytes.at(1)) != 0xD8) {
        throw JpegError(JpegError::Reason::NotJpeg, QStringLiteral("Not a JPEG file"));
    }
    Decompressor d(limits);
    // The most libjpeg keeps of a picture at the side limit: a whole-picture buffer
    // of 16-bit coefficients for up to four full-size channels (progressive and
    // multi-scan pictures), and room for the rows it works on.
    const long side = limits.maxSide;
    const long memoryLimit = side * side * 4 * static_cast<long>(sizeof(JCOEF)) + 16L * 1024 * 1024;
    const bool headerRead = readHeader(&d.info, &d.err, &d.progress, memoryLimit,
                                       reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       static_cast<unsigned long>(bytes.size()));
    jpeg_decompress_struct &info = d.info;
    // The frame header's size counts even when libjpeg gave up after it (beyond its
    // own maximum of 65500, say): a picture outside the limit is refused as such.
    const QSize size(static_cast<int>(std::min<JDIMENSION>(info.image_width, INT_MAX)),
                     static_cast<int>(std::min<JDIMENSION>(info.image_height, INT_MAX)));
    if (size.width() > limits.maxSide || size.height() > limits.maxSide) {
        throw JpegError(JpegError::Reason::TooLarge, QStringLiteral("the picture is too large"), size);
    }
    if (!headerRead) {
        d.raise();
    }
    // The output and the first scan are known from the header: a picture that asks
    // too much of them is refused before any pixel memory is taken.
    d.progress.work = outputWork(info);
    if (!chargeScans(info, d.progress)) {
        throw JpegError(JpegError::Reason::TooCostly, QStringLiteral("too much decoding work"), size);
    }

    QImage::Format format = QImage::Format_RGB32;
    switch (info.num_components) {
    case 1:
        format = QImage::Format_Grayscale8;
        info.out_color_space = JCS_GRAYSCALE;
        break;
    case 3:
        // Straight into Qt's 0xffRRGGBB words, in their byte order.
        info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        break;
    case 4:
        info.out_color_space = JCS_CMYK;
        break;
    default:
        throw JpegError(JpegError::Reason::Undecodable,
                        QStringLiteral("unsupported number of colour channels: %1").arg(info.num_components), size);
    }

    QImage image(size, format);
    if (image.isNull()) {
        throw JpegError(JpegError::Reason::Undecodable, QStringLiteral("not enough memory"), size);
    }
    if (!readPixels(&info, &d.err, image.bits(), image.bytesPerLine())) {
        d.raise(size);
    }
    if (info.density_unit == 1) {
        image.setDotsPerMeterX(static_cast<int>(100. * info.X_density / 2.54));
        image.setDotsPerMeterY(static_cast<int>(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {
        image.setDotsPerMeterX(100 * info.X_density);
        image.setDotsPerMeterY(100 * info.Y_density);
    }
    return image;
}
