#pragma once

#include "store/SQLiteTable.h"

#include <QString>

#include <memory>

// The file name of the question bank, looked up in the current directory.
extern const QString DBName;

// The current directory at the moment of the call, "/", then the file name.
QString GetDBPath(const QString &fileName);
QString GetDefaultDBPath();

// Opens the bank, runs one query, closes the bank; the Result table outlives the
// connection. Every error goes on to the caller.
std::unique_ptr<TSQLiteTable> QueryTable(const QString &sql);

// Opens the bank, runs one statement, closes the bank. A failure to open goes on
// to the caller; every later failure gives false, silently.
bool ExecDBSQL(const QString &fileName, const QString &sql);
bool RunSQL(const QString &sql);

// True for a Question id that may be appended to an SQL text: plain decimal digits.
bool IsPlainId(const QString &id);
