#include "platform/AnsiText.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace
{

class Converter
{
  public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert between code page 936 and UTF-8");
        }
    }
    ~Converter()
    {
        iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole input; an invalid or unconvertible sequence of the input is
    // skipped and replaced by the given text: one UTF-8 character, or for GBK a
    // well-formed pair that iconv does not map (user-defined areas, codes of the
    // larger standard) as a whole, so that its trail byte does not start a pair of
    // its own and garble the rest of the text; any other bad GBK byte alone.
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
            const auto lead = static_cast<unsigned char>(in[0]);
            if (utf8Input) {
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (skip > inLeft) {
                    skip = inLeft;
                }
            } else if (inLeft >= 2 && isGbkPair(lead, static_cast<unsigned char>(in[1]))) {
                skip = 2;
            }
            in += skip;
            inLeft -= skip;
            out.append(replacement);
        }
        return out;
    }

  private:
    // The shape of a two-byte GBK character, mapped or not.
    static bool isGbkPair(unsigned char lead, unsigned char trail)
    {
        return lead >= 0x81 && lead <= 0xFE && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE));
    }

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
