#pragma once

#include <QString>

#include <exception>

// The one exception shape of the program: it carries the message that the
// application's error box shows, in UTF-16 as every window text is.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that should have been a whole number and is not.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Reads a decimal integer as the windows expect: surrounding blanks are allowed,
// anything else fails with "'<text>' is not a valid integer value".
int StrToInt(const QString &text);
