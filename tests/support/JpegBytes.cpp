#include "support/JpegBytes.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    jpeg_set_quality(&cinfo, 90, TRUE);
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

QByteArray CostliestJpeg(int width, int height)
{
    MemoryCompressor compressor;
    jpeg_compress_struct &cinfo = compressor.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&cinfo);
    // Quantisation by 1: every coefficient keeps the magnitude written here.
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.arith_code = TRUE;
    const auto columns = static_cast<JDIMENSION>((width + 7) / 8);
    const auto rows = static_cast<JDIMENSION>((height + 7) / 8);
    auto *common = reinterpret_cast<j_common_ptr>(&cinfo);
    jvirt_barray_ptr channels[3];
    for (jvirt_barray_ptr &channel : channels) {
        channel = (*cinfo.mem->request_virt_barray)(common, JPOOL_IMAGE, TRUE, columns, rows, 1);
    }
    (*cinfo.mem->realize_virt_arrays)(common);
    // Uniform over the whole range, so that no decision of the arithmetic decoder
    // becomes predictable; the DC values stay inside their smaller range.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> ac(-1023, 1023);
    std::uniform_int_distribution<int> dc(-511, 511);
    for (jvirt_barray_ptr channel : channels) {
        for (JDIMENSION y = 0; y < rows; ++y) {
            JBLOCKROW row = (*cinfo.mem->access_virt_barray)(common, channel, y, 1, TRUE)[0];
            for (JDIMENSION x = 0; x < columns; ++x) {
                row[x][0] = static_cast<JCOEF>(dc(random));
                for (int k = 1; k < DCTSIZE2; ++k) {
                    row[x][k] = static_cast<JCOEF>(ac(random));
                }
            }
        }
    }
    jpeg_write_coefficients(&cinfo, channels);
    return compressor.finish();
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
