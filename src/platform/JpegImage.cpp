#include "platform/JpegImage.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <vector>

#include <sys/mman.h>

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

// The decoding time is measured as it passes, not priced from the header: what a
// picture costs depends on its data (with arithmetic coding a few bytes of well-
// predicted decisions ask for as much work as megabytes of noise), so any price
// that holds for every picture overstates real photos many times over.
//
// The clock is the processor time of the calling thread, not the wall clock: whether
// a picture is shown then depends on the work its decoding takes, not on what else
// the machine happens to be doing (another program, a paging disk). On a quiet
// machine the two clocks agree; on a busy one the window waits longer in wall time,
// as everything else on it does.
//
// libjpeg calls the progress monitor before every step of input while it reads a
// picture in several scans (each step is one row of blocks, the MCU row, of one
// scan) and on every call for output rows, which decodes at most one MCU row of a
// picture in one scan. Rows are asked for all at once, so a call ends after one MCU
// row. At the side limit no MCU row holds more than a few thousand blocks: the
// longest stretch between two looks at the clock is a few tens of milliseconds even
// for the costliest data.
struct ProgressMonitor {
    jpeg_progress_mgr pub;
    int maxScans;
    qint64 deadline; // thread processor time, in nanoseconds
    qint64 maxTimeMs;
};

qint64 threadTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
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
    if (threadTimeNs() > progress->deadline) {
        ErrorManager *err = errorManager(cinfo);
        err->reason = JpegError::Reason::TooCostly;
        std::snprintf(err->message, sizeof err->message, "decoding took more than %lld ms",
                      static_cast<long long>(progress->maxTimeMs));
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

// `rows` has room for a pointer to every line of `bits`. All the lines left are asked
// for in each call: libjpeg gives what one MCU row makes, so the progress monitor
// still looks at the clock once per MCU row, and no more often than it needs to.
bool readPixels(jpeg_decompress_struct *info, ErrorManager *err, unsigned char *bits, std::ptrdiff_t bytesPerLine,
                JSAMPROW *rows)
{
    if (setjmp(err->jump)) {
        return false;
    }
    jpeg_calc_output_dimensions(info);
    jpeg_start_decompress(info);
    for (JDIMENSION y = 0; y < info->output_height; ++y) {
        rows[y] = bits + static_cast<std::ptrdiff_t>(y) * bytesPerLine;
    }
    const bool cmyk = info->out_color_space == JCS_CMYK;
    while (info->output_scanline < info->output_height) {
        const JDIMENSION first = info->output_scanline;
        const JDIMENSION read = jpeg_read_scanlines(info, rows + first, info->output_height - first);
        if (!cmyk) {
            continue;
        }
        // Four bytes a pixel either way, so in place; as Qt's reader does: each
        // channel scaled by K.
        for (JDIMENSION y = first; y < first + read; ++y) {
            auto *line = reinterpret_cast<QRgb *>(rows[y]);
            const unsigned char *in = rows[y];
            for (JDIMENSION x = 0; x < info->output_width; ++x, in += 4) {
                const int k = in[3];
                line[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
            }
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
        progress.maxTimeMs = limits.maxTime.count();
        progress.deadline = threadTimeNs() + progress.maxTimeMs * 1000000;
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

// An image of this size and format whose pixels are in memory of their own, asked to
// be backed by large pages where the system has them. A 12-megapixel picture is 48 MB:
// taken a 4 KB page at a time, each page's first touch traps into the system, which
// on some machines (virtual ones above all) costs more than decoding a plain photo;
// in 2 MB pages it costs next to nothing. Elsewhere an ordinary image.
QImage pictureMemory(QSize size, QImage::Format format)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLargePage = 2 * 1024 * 1024;
    const std::size_t bytesPerLine =
        (static_cast<std::size_t>(size.width()) * (format == QImage::Format_Grayscale8 ? 1 : 4) + 3) & ~std::size_t(3);
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(size.height());
    if (bytes >= kLargePage) {
        void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            madvise(memory, bytes, MADV_HUGEPAGE);
            struct Mapping {
                void *memory;
                std::size_t bytes;
            };
            const auto release = [](void *info) {
                auto *m = static_cast<Mapping *>(info);
                munmap(m->memory, m->bytes);
                delete m;
            };
            auto *mapping = new Mapping{memory, bytes};
            QImage image(static_cast<uchar *>(memory), size.width(), size.height(),
                         static_cast<qsizetype>(bytesPerLine), format, release, mapping);
            if (image.isNull()) {
                release(mapping);
            }
            return image;
        }
    }
#endif
    return QImage(size, format);
}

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

    QImage image = pictureMemory(size, format);
    if (image.isNull()) {
        throw JpegError(JpegError::Reason::Undecodable, QStringLiteral("not enough memory"), size);
    }
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(size.height()));
    if (!readPixels(&info, &d.err, image.bits(), image.bytesPerLine(), rows.data())) {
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
