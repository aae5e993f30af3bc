#include "platform/AnsiText.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert between code page 936 and UTF-8");
        }
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole input; an invalid or unconvertible sequence of the input is
    // skipped (one byte at a time for GBK, one UTF-8 character for UTF-8) and
    // replaced by the given text.
    QByteArray run(const QByteArray &input, const QByteArray &replacement, bool utf8Input)
    {
        QByteArray out;
        out.reserve(input.size() * 2 + 16);
        char *in = const_cast<char *>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[4096];
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<int>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL: skip the offending input sequence.
            size_t skip = 1;
            if (utf8Input) {
                const auto lead = static_cast<unsigned char>(*in);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (skip > inLeft) {
                    skip = inLeft;
                }
            }
            in += skip;
            inLeft -= skip;
            out.append(replacement);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

QByteArray toAnsi(const QString &text)
{
    if (text.isEmpty()) {
        return {};
    }
    Converter converter("CP936", "UTF-8");
    return converter.run(text.toUtf8(), QByteArrayLiteral("?"), true);
}

QString fromAnsi(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    Converter converter("UTF-8", "CP936");
    return QString::fromUtf8(converter.run(bytes, QByteArrayLiteral("\xEF\xBF\xBD"), false));
}
