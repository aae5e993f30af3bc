#include "support/JpegBytes.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace
{

int byteAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

int word(const QByteArray &bytes, qsizetype at)
{
    return byteAt(bytes, at) * 256 + byteAt(bytes, at + 1);
}

// Where the marker segment with this code starts, at or after `from`; -1 when none.
// Entropy-coded data is passed over: in it 0xFF is followed by 0x00 or a restart marker.
qsizetype findMarker(const QByteArray &bytes, int code, qsizetype from = 2)
{
    for (qsizetype i = from; i + 1 < bytes.size(); ++i) {
        if (byteAt(bytes, i) == 0xFF && byteAt(bytes, i + 1) == code) {
            return i;
        }
    }
    return -1;
}

// The end of the scan that starts at `sos`: the next marker that is neither a
// stuffed 0xFF nor a restart marker.
qsizetype scanEnd(const QByteArray &bytes, qsizetype sos)
{
    for (qsizetype i = sos + 2 + word(bytes, sos + 2); i + 1 < bytes.size(); ++i) {
        const int next = byteAt(bytes, i + 1);
        if (byteAt(bytes, i) == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) {
            return i;
        }
    }
    return bytes.size();
}

// libjpeg's compressor writing into memory. Its own error exit ends the test
// program: writing these pictures never fails.
class MemoryCompressor
{
  public:
    MemoryCompressor()
    {
        cinfo.err = jpeg_std_error(&m_err);
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &m_out, &m_size);
    }
    ~MemoryCompressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(m_out);
    }
    MemoryCompressor(const MemoryCompressor &) = delete;
    MemoryCompressor &operator=(const MemoryCompressor &) = delete;

    // The whole file, once every line or coefficient is written.
    QByteArray finish()
    {
        jpeg_finish_compress(&cinfo);
        return QByteArray(reinterpret_cast<const char *>(m_out), static_cast<qsizetype>(m_size));
    }

    jpeg_compress_struct cinfo{};

  private:
    jpeg_error_mgr m_err{};
    unsigned char *m_out = nullptr;
    unsigned long m_size = 0;
};

} // namespace

QImage TestPattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                           ((x / 7 + y / 5) % 2) * 200 + (x * y) % 50);
        }
    }
    return image;
}

QImage PhotoPattern(int width, int height)
{
    // Curves along each axis, so that a 12-megapixel picture is drawn in a fraction
    // of a second (the tests run under sanitizers too).
    std::vector<int> horizon(static_cast<std::size_t>(width));
    std::vector<int> light(static_cast<std::size_t>(width));
    std::vector<bool> post(static_cast<std::size_t>(width));
    const int postEvery = std::max(8, width / 7);
    for (int x = 0; x < width; ++x) {
        const double t = static_cast<double>(x) / std::max(1, width);
        horizon[x] = static_cast<int>(height * (0.45 + 0.08 * std::sin(6.0 * t) + 0.02 * std::sin(41.0 * t)));
        light[x] = static_cast<int>(30 * std::sin(3.1 * t));
        post[x] = x % postEvery < std::max(2, width / 120);
    }
    const int postTop = height / 4;
    const int roadTop = height * 4 / 5;
    std::uint32_t state = 2463534242u;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int sky = y * 80 / std::max(1, height);
        for (int x = 0; x < width; ++x) {
            // xorshift: a fresh draw for every pixel, small for noise, larger for texture.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = static_cast<int>(state & 7) - 4;
            const int grain = static_cast<int>((state >> 8) & 63) - 32;
            int r;
            int g;
            int b;
            if (post[x] && y > postTop) {
                r = 70 + noise;
                g = 50 + noise;
                b = 35 + noise;
            } else if (y < horizon[x]) {
                r = 100 + sky + light[x] + noise / 2;
                g = 150 + sky / 2 + light[x] + noise / 2;
                b = 235 - sky / 3 + noise / 2;
            } else if (y > roadTop && std::abs(x - width / 2) < width / 3) {
                const bool marking = std::abs(x - width / 2) < width / 200 + 1 && (y / 40) % 2 == 0;
                r = g = b = marking ? 230 + noise : 95 + grain / 4;
            } else {
                r = 80 + light[x] + grain / 2;
                g = 125 + light[x] + grain;
                b = 55 + grain / 3;
            }
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

QByteArray QtJpeg(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) {
        throw std::runtime_error("Qt could not write the JPEG");
    }
    return bytes;
}

QByteArray LibjpegJpeg(const QImage &source, const LibjpegOptions &options)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const bool cmyk = options.colour == LibjpegOptions::Colour::Cmyk;
    MemoryCompressor compressor;
    jpeg_compress_struct &cinfo = compressor.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.fullResolution) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    if (options.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    cinfo.arith_code = options.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width()) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        JSAMPLE *p = row.data();
        for (int x = 0; x < image.width(); ++x) {
            if (cmyk) {
                // K carries a ramp of its own, so every channel matters.
                *p++ = static_cast<JSAMPLE>(255 - qRed(in[x]) / 2);
                *p++ = static_cast<JSAMPLE>(255 - qGreen(in[x]) / 2);
                *p++ = static_cast<JSAMPLE>(255 - qBlue(in[x]) / 2);
                *p++ = static_cast<JSAMPLE>(128 + (x + y) % 128);
            } else {
                *p++ = static_cast<JSAMPLE>(qRed(in[x]));
                *p++ = static_cast<JSAMPLE>(qGreen(in[x]));
                *p++ = static_cast<JSAMPLE>(qBlue(in[x]));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    return compressor.finish();
}

namespace
{

// Two rows of blocks (16 pixel rows, every channel at full resolution), arithmetic-
// coded as the scan script asks, with a restart after each row of every scan: the
// coder starts afresh at a restart, so both rows of a scan come out as the same bytes.
// `block` gives the coefficients of every block.
QByteArray twoRowSeed(int width, int channels, const std::vector<jpeg_scan_info> &script,
                      const std::function<void(JBLOCK &)> &block)
{
    MemoryCompressor compressor;
    jpeg_compress_struct &cinfo = compressor.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = 16;
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 4 ? JCS_CMYK : JCS_YCbCr;
    jpeg_set_defaults(&cinfo);
    // Quantisation by 1: every coefficient keeps the value written here.
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.arith_code = TRUE;
    cinfo.restart_in_rows = 1;
    if (!script.empty()) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    const auto columns = static_cast<JDIMENSION>((width + 7) / 8);
    auto *common = reinterpret_cast<j_common_ptr>(&cinfo);
    std::vector<jvirt_barray_ptr> arrays(static_cast<std::size_t>(channels));
    for (jvirt_barray_ptr &array : arrays) {
        array = (*cinfo.mem->request_virt_barray)(common, JPOOL_IMAGE, TRUE, columns, 2, 1);
    }
    (*cinfo.mem->realize_virt_arrays)(common);
    for (jvirt_barray_ptr array : arrays) {
        for (JDIMENSION y = 0; y < 2; ++y) {
            JBLOCKROW row = (*cinfo.mem->access_virt_barray)(common, array, y, 1, TRUE)[0];
            for (JDIMENSION x = 0; x < columns; ++x) {
                block(row[x]);
            }
        }
    }
    jpeg_write_coefficients(&cinfo, arrays.data());
    return compressor.finish();
}

// The seed grown to `height`: each scan's row repeated for every row of blocks, with
// the restart markers between; the last scan repeated `extraLastScans` more times.
QByteArray grownFromSeed(const QByteArray &seed, int width, int height, int extraLastScans = 0,
                         bool refinementInHeader = false)
{
    const int rows = (height + 7) / 8;
    QByteArray out;
    QByteArray lastScan;
    qsizetype copied = 0;
    for (qsizetype sos = findMarker(seed, 0xDA); sos >= 0; sos = findMarker(seed, 0xDA, copied)) {
        const qsizetype data = sos + 2 + word(seed, sos + 2);
        const qsizetype end = scanEnd(seed, sos);
        const qsizetype restart = findMarker(seed, 0xD0, data);
        if (restart < 0 || restart > end ||
            seed.mid(data, restart - data) != seed.mid(restart + 2, end - restart - 2)) {
            throw std::runtime_error("the two rows were not coded alike");
        }
        // The tables and the scan header, then the rows.
        QByteArray scan = seed.mid(copied, data - copied);
        if (refinementInHeader) {
            scan[scan.size() - 1] = 0x10; // Ah = 1, Al = 0
        }
        const QByteArray row = seed.mid(data, restart - data);
        scan += row;
        for (int r = 1; r < rows; ++r) {
            scan += static_cast<char>(0xFF);
            scan += static_cast<char>(0xD0 + (r - 1) % 8);
            scan += row;
        }
        out += scan;
        lastScan = scan;
        copied = end;
    }
    for (int i = 0; i < extraLastScans; ++i) {
        out += lastScan;
    }
    out += seed.mid(copied);
    return WithHeaderSize(out, width, height);
}

} // namespace

QByteArray FullMagnitudeJpeg(int width, int height, const FullMagnitudeOptions &options)
{
    std::vector<jpeg_scan_info> script;
    if (options.scanPerChannel) {
        for (int c = 0; c < options.channels; ++c) {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            scan.Se = DCTSIZE2 - 1;
            script.push_back(scan);
        }
    }
    // 2^14: its magnitude category and bits (of 2^14 - 1, all ones) are some thirty
    // decisions the decoder learns to predict, so the file stays small (its sign, a
    // bit each) for all the work it asks for.
    const QByteArray seed = twoRowSeed(width, options.channels, script, [](JBLOCK &block) {
        block[0] = 0;
        for (int k = 1; k < DCTSIZE2; ++k) {
            block[k] = static_cast<JCOEF>(k % 2 ? 16384 : -16384);
        }
    });
    return grownFromSeed(seed, width, height, 0, options.refinementInHeader);
}

QByteArray RefinementScansJpeg(int width, int height, int scans)
{
    // A DC scan, a first AC scan that sets the last coefficient of every block, and
    // a refinement of all 63: the same refinement read again and again (libjpeg only
    // warns) is a pass over every coefficient of the picture for a few bytes a row.
    std::vector<jpeg_scan_info> script(3);
    for (jpeg_scan_info &scan : script) {
        scan.comps_in_scan = 1;
    }
    script[1].Ss = 1;
    script[1].Se = DCTSIZE2 - 1;
    script[1].Al = 1;
    script[2].Ss = 1;
    script[2].Se = DCTSIZE2 - 1;
    script[2].Ah = 1;
    const QByteArray seed = twoRowSeed(width, 1, script, [](JBLOCK &block) {
        std::fill(block, block + DCTSIZE2, JCOEF(0));
        block[DCTSIZE2 - 1] = 3;
    });
    return grownFromSeed(seed, width, height, std::max(0, scans - 3));
}

QByteArray WithHeaderSize(QByteArray jpeg, int width, int height)
{
    for (const int sof : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA}) {
        const qsizetype at = findMarker(jpeg, sof);
        if (at >= 0) {
            // Marker, length, precision, then height and width.
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header");
}

QByteArray WithScanRepeated(const QByteArray &jpeg, int times)
{
    // The smallest first spectral scan: the cheapest copy, as a crafted file would
    // take. A first scan sets its coefficients whatever came before, so its copies
    // decode as well as it does; a refinement scan's copies would run out of data.
    // Each copy takes along the tables written for it between the scans before.
    QByteArray smallest;
    qsizetype previousEnd = -1;
    for (qsizetype sos = findMarker(jpeg, 0xDA); sos >= 0; sos = findMarker(jpeg, 0xDA, previousEnd)) {
        const qsizetype end = scanEnd(jpeg, sos);
        const qsizetype spectral = sos + 5 + 2 * byteAt(jpeg, sos + 4);
        const bool firstAc = byteAt(jpeg, spectral) > 0 && byteAt(jpeg, spectral + 2) >> 4 == 0;
        if (firstAc && previousEnd >= 0) {
            const QByteArray copy = jpeg.mid(previousEnd, end - previousEnd);
            if (smallest.isEmpty() || copy.size() < smallest.size()) {
                smallest = copy;
            }
        }
        previousEnd = end;
    }
    if (smallest.isEmpty()) {
        throw std::runtime_error("no first spectral scan: not a progressive JPEG");
    }
    const qsizetype eoi = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    return jpeg.left(eoi) + smallest.repeated(times) + jpeg.mid(eoi);
}
