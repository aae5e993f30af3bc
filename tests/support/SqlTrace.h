#pragma once

#include <QStringList>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_api_routines;

// While it lives, records the SQL text of every statement that SQLite runs on a
// connection opened meanwhile, by the program or by a test: the text as SQLite
// received it, blanks and all. A connection's own settings (PRAGMA) are left out.
class SqlTrace
{
  public:
    SqlTrace();
    ~SqlTrace();
    Q_DISABLE_COPY_MOVE(SqlTrace)

    // The statements' texts in the order they ran.
    QStringList statements() const
    {
        return m_statements;
    }

  private:
    static int opened(sqlite3 *db, const char **, const sqlite3_api_routines *);
    static int ran(unsigned, void *context, void *statement, void *);
    QStringList m_statements;
};
