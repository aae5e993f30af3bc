#pragma once

#include "store/SQLiteTable.h"

#include <QString>

#include <memory>

// The file name of the question bank, looked up in the current directory.
extern const QString DBName;

// The current directory at the moment of the call, "/", then the file name: the
// directory's own bytes, whatever their encoding, so a folder named on another
// system still holds the bank. Without a current directory (it was deleted) it
// raises ESQLiteException naming the cause, and no bank is opened anywhere else.
QByteArray GetDBPath(const QString &fileName);
QByteArray GetDefaultDBPath();

// Opens the bank, runs one query, closes the bank; the Result table outlives the
// connection. Every error goes on to the caller.
std::unique_ptr<TSQLiteTable> QueryTable(const QString &sql);

// Opens the bank, runs one statement, closes the bank. A failure to open goes on
// to the caller, as does a request stopped past its work budget; every other
// failure gives false, silently.
bool ExecDBSQL(const QString &fileName, const QString &sql);
bool RunSQL(const QString &sql);

// True for a Question id that may be appended to an SQL text: plain decimal digits.
bool IsPlainId(const QString &id);
