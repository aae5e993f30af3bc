#pragma once

#include "platform/Exception.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Every failure of the database object and of the Result table.
class ESQLiteException : public Exception
{
  public:
    using Exception::Exception;
};

// A request stopped because it went past one of the bounds below: a bank whose
// schema (a view, a trigger) makes a plain question request endless, slow or huge.
class ESQLiteBudgetExceeded : public ESQLiteException
{
  public:
    using ESQLiteException::ESQLiteException;
};

// How long a connection waits for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 3000;

// The work one request may do, in SQLite virtual machine instructions, with each
// row a Result table keeps counted as kRowWork of them. The largest request the
// windows make on a bank of 50,000 questions (clearing every recorded answer)
// takes about 1.2 million; a request past the budget is stopped with an error.
constexpr qint64 kRequestBudget = 20'000'000;
constexpr qint64 kRowWork = 20;

// The processor time one request may take on its own thread, the kernel's share
// included. One instruction can run a costly built-in (a function over a value of
// many megabytes), so the steps alone do not bound the time. That largest request
// takes some tens of milliseconds, a question of the sample bank well under one.
// Clearing the answers rewrites each answered row with its picture: on a bank of
// 902 questions with 45 MB of pictures it takes about a fifth of a second on a
// slow machine. Waiting out another program's lock sleeps and so takes none of
// it, and a busy or suspended machine does not make a real request look long.
constexpr int kRequestSeconds = 1;

// The memory one request may hold: SQLite's own heap (a limit of the whole
// process, set with the first connection) and, together with it, the bytes of the
// rows a Result table keeps. A question row with a picture of the largest size the
// bank takes needs half of it, storing that picture as much; a camera's photo a
// tenth; the 50,000 ids of the longest list of that large bank a few megabytes.
constexpr qint64 kRequestMemoryBytes = 128 * 1024 * 1024;

// The largest text or blob a connection reads or writes, a picture included: a
// question picture is a few hundred kilobytes, a camera's photo of 12 megapixels a
// few megabytes and rarely past 15. It also bounds what one instruction can cost:
// a built-in over a value this long takes a tenth of a second or so.
constexpr int kMaxValueBytes = 32 * 1024 * 1024;

// A memory stream over a blob's bytes. The Result table owns it; a receiver sets
// its position to 0 before reading.
using TMemoryStream = QBuffer;

// The whole result of one query, read into memory when it is made; it keeps no
// link to the connection and outlives it.
class TSQLiteTable
{
  public:
    ~TSQLiteTable();
    TSQLiteTable(const TSQLiteTable &) = delete;
    TSQLiteTable &operator=(const TSQLiteTable &) = delete;

    int Count() const
    {
        return static_cast<int>(m_rows.size());
    }
    int RowCount() const
    {
        return Count();
    }
    // True when the current row lies past the last one ("EOF" is a C macro).
    bool Eof() const
    {
        return m_current >= m_rows.size();
    }
    void Next();

    // The 0-based position of the first column whose name equals the given one,
    // both compared in upper case.
    int FieldIndex(const QString &name) const;
    QString FieldAsString(int field) const;
    // The current row's blob as the table's own stream, positioned at its end, or
    // nullptr for a NULL or empty value.
    TMemoryStream *FieldAsBlob(int field) const;

  private:
    friend class TSQLiteDatabase;
    TSQLiteTable() = default;

    enum class Kind { Integer, Real, Text, Blob };
    using Cell = std::variant<std::monostate, qint64, double, QString, std::unique_ptr<TMemoryStream>>;

    void checkRow() const;

    QStringList m_columns;
    std::vector<Kind> m_kinds;
    std::vector<std::vector<Cell>> m_rows;
    std::size_t m_current = 0;
};

// One open connection to one bank file, closed when the object goes.
class TSQLiteDatabase
{
  public:
    // Opens (or creates) the file in SQLite's default read-write-create mode; the
    // path's bytes are handed to SQLite as they are. The connection waits out a
    // short lock, trusts nothing the schema names, and bounds each request's work,
    // time and memory and each value's size.
    explicit TSQLiteDatabase(const QByteArray &path);
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase &) = delete;
    TSQLiteDatabase &operator=(const TSQLiteDatabase &) = delete;

    // The SQL texts here are in the ANSI code page already.
    std::unique_ptr<TSQLiteTable> GetTable(const QByteArray &sql);
    void ExecSQL(const QByteArray &sql);
    void UpdateBlob(const QByteArray &sql, QIODevice &stream);

    // The largest blob the connection stores, in bytes.
    qint64 MaxBlobSize() const;

  private:
    [[noreturn]] void raise(const QString &lead, const QByteArray &sql) const;
    // Starts a request with the text's first statement prepared, which the caller
    // then owns; a text that fails to prepare or holds no statement raises.
    sqlite3_stmt *prepareRequest(const QByteArray &sql);
    void startRequest();
    // Charges work to the running request and looks at its processor time; false
    // once it is past either bound.
    bool charge(qint64 work);
    // Takes a row of that many bytes into a Result table; false once the rows kept
    // and SQLite's heap together are past the memory bound.
    bool keep(qint64 bytes);
    static int progress(void *self);

    sqlite3 *m_db = nullptr;
    qint64 m_work = 0;
    qint64 m_kept = 0;
    qint64 m_startNs = 0;    // the thread's processor time when the request began
    qint64 m_lastLookNs = 0; // the coarse clock when that time was last looked at
    bool m_stopped = false;
};

// The fixed English description of an SQLite result code, as the composite
// error message shows it.
QString SQLiteErrorText(int code);
