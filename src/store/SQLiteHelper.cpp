#include "store/SQLiteHelper.h"

#include "platform/AnsiText.h"

#include <QDir>

const QString DBName = QStringLiteral("zuf2013.db");

QString GetDBPath(const QString &fileName)
{
    // The separator is added whatever the directory ends with, so at the root the
    // path holds two in a row, which still names the file there.
    return QDir::currentPath() + QLatin1Char('/') + fileName;
}

QString GetDefaultDBPath()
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
