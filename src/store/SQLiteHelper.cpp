#include "store/SQLiteHelper.h"

#include "platform/AnsiText.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

const QString DBName = QStringLiteral("zuf2013.db");

namespace
{

QByteArray CurrentDirectory(const QString &fileName)
{
    const std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    if (!cwd) {
        const int error = errno;
        const QString cause = error == ENOENT ? QStringLiteral("the current directory has been deleted")
                                              : QStringLiteral("the current directory cannot be read (%1)")
                                                    .arg(QString::fromLocal8Bit(std::strerror(error)));
        throw ESQLiteException(QStringLiteral("Failed to open database \"") + fileName + QStringLiteral("\" : ") +
                               cause);
    }
    return QByteArray(cwd.get());
}

} // namespace

QByteArray GetDBPath(const QString &fileName)
{
    // The separator is added whatever the directory ends with, so at the root the
    // path holds two in a row, which still names the file there.
    return CurrentDirectory(fileName) + '/' + QFile::encodeName(fileName);
}

QByteArray GetDefaultDBPath()
{
    return GetDBPath(DBName);
}

std::unique_ptr<TSQLiteTable> QueryTable(const QString &sql)
{
    TSQLiteDatabase db(GetDBPath(DBName));
    return db.GetTable(toAnsi(sql));
}

bool ExecDBSQL(const QString &fileName, const QString &sql)
{
    TSQLiteDatabase db(GetDBPath(fileName));
    try {
        db.ExecSQL(toAnsi(sql));
        return true;
    } catch (const ESQLiteBudgetExceeded &) {
        // A bank that makes a plain statement endless is worth telling about.
        throw;
    } catch (const ESQLiteException &) {
        return false;
    }
}

bool RunSQL(const QString &sql)
{
    return ExecDBSQL(DBName, sql);
}

bool IsPlainId(const QString &id)
{
    if (id.isEmpty() || id.size() > 18) {
        return false;
    }
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}
