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

// Every failure of the database object and of the Result table.
class ESQLiteException : public Exception
{
public:
    using Exception::Exception;
};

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

    int Count() const { return static_cast<int>(m_rows.size()); }
    int RowCount() const { return Count(); }
    // True when the current row lies past the last one ("EOF" is a C macro).
    bool Eof() const { return m_current >= m_rows.size(); }
    void Next();

    // The 0-based position of the first column whose name equals the given one,
    // both compared in upper case.
    int FieldIndex(const QString &name) const;
    QString FieldAsString(int field) const;
    // The current row's blob as the table's own stream, positioned at its end, or
    // nullptr for a NULL or empty value.
    TMemoryStream *FieldAsBlob(int field) const;

    const QStringList &ColumnNames() const { return m_columns; }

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
    // path is handed to SQLite in UTF-8.
    explicit TSQLiteDatabase(const QString &fileName);
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase &) = delete;
    TSQLiteDatabase &operator=(const TSQLiteDatabase &) = delete;

    // The SQL texts here are in the ANSI code page already.
    std::unique_ptr<TSQLiteTable> GetTable(const QByteArray &sql);
    void ExecSQL(const QByteArray &sql);
    void UpdateBlob(const QByteArray &sql, QIODevice &stream);

private:
    [[noreturn]] void raise(const QString &lead, const QByteArray &sql) const;

    sqlite3 *m_db = nullptr;
};

// The fixed English description of an SQLite result code, as the composite
// error message shows it.
QString SQLiteErrorText(int code);
