#include "support/SqlTrace.h"

#include "platform/AnsiText.h"

#include <sqlite3.h>

namespace
{
// The recorder that newly opened connections report to; null when none lives.
SqlTrace *active = nullptr;

// SQLite takes its automatic extensions as entry points of no declared type.
using EntryPoint = void (*)();
} // namespace

SqlTrace::SqlTrace()
{
    active = this;
    sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&SqlTrace::opened));
}

SqlTrace::~SqlTrace()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&SqlTrace::opened));
    active = nullptr;
}

int SqlTrace::opened(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    if (active) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &SqlTrace::ran, active);
    }
    // SQLITE_OK lets the connection open normally, traced or not.
    return SQLITE_OK;
}

int SqlTrace::ran(unsigned, void *context, void *statement, void *)
{
    const QString text = fromAnsi(QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
    if (!text.trimmed().startsWith(QStringLiteral("pragma"), Qt::CaseInsensitive)) {
        static_cast<SqlTrace *>(context)->m_statements << text;
    }
    return 0;
}
