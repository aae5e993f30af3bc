#include "platform/Exception.h"

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

int StrToInt(const QString &text)
{
    // Blanks in front are allowed, as the platform's own conversion allows them;
    // anything after the digits is not.
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= 0x20) {
        ++start;
    }
    bool ok = false;
    const int value = text.mid(start).toInt(&ok, 10);
    if (!ok) {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return value;
}
