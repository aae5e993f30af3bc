/*
 * Wraps SQLite for the question bank. A TSQLiteDatabase refuses a bank or journal that is not a
 * regular file, then opens the bank with defensive settings, a busy timeout, a value-length bound
 * and a progress handler. Every request starts a fresh budget: the progress handler charges steps
 * and now and then processor time, and GetTable also weighs each row against a memory bound before
 * copying it into a TSQLiteTable. The table holds every row in memory and is read through a
 * cursor, by upper-cased column name. Failures raise ESQLiteException, and budget stops raise
 * ESQLiteBudgetExceeded.
 */
#include "store/SQLiteTable.h"

#include "platform/AnsiText.h"
#include "platform/FileKind.h"

#include <QFile>
#include <QFileDevice>

#include <sqlite3.h>

#include <sys/stat.h>
#include <time.h>

namespace
{

// Lets Statement finalize on every way out, so a raise in the middle of a request never leaves a
// prepared statement behind.
struct StatementCloser {
    void operator()(sqlite3_stmt *statement) const
    {
        sqlite3_finalize(statement);
    }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Frees UpdateBlob's buffer if an exception leaves before the buffer is handed to SQLite.
struct BufferFree {
    void operator()(char *buffer) const
    {
        sqlite3_free(buffer);
    }
};

// Entry n is the text that SQLiteErrorText gives for result code n.
const char *const kErrorTexts[] = {
    "Successful result",
    "SQL error or missing database",
    "An internal logic error in SQLite",
    "Access permission denied",
    "Callback routine requested an abort",
    "The database file is locked",
    "A table in the database is locked",
    "A malloc() failed",
    "Attempt to write a readonly database",
    "Operation terminated by sqlite3_interrupt()",
    "Some kind of disk I/O error occurred",
    "The database disk image is malformed",
    "Table or record not found",
    "Insertion failed because database is full",
    "Unable to open the database file",
    "Database lock protocol error",
    "Database is empty",
    "The database schema changed",
    "Too much data for one row of a table",
    "Abort due to constraint violation",
    "Data type mismatch",
    "Library used incorrectly",
    "Uses OS features not supported on host",
    "Authorization denied",
    "Auxiliary database format error",
    "2nd parameter to sqlite3_bind out of range",
    "File opened that is not a database file",
};

} // namespace

QString SQLiteErrorText(int code)
{
    if (code >= 0 && code < static_cast<int>(std::size(kErrorTexts))) {
        return QString::fromLatin1(kErrorTexts[code]);
    }
    // Negative codes and any code past the table get this text, e.g. 100 gives: Unknown SQLite
    // Error Code "100".
    return QStringLiteral("Unknown SQLite Error Code \"%1\"").arg(code);
}

// ---------------------------------------------------------------- Result table

TSQLiteTable::~TSQLiteTable() = default;

void TSQLiteTable::Next()
{
    // At the end the cursor stays put, so calling Next again does nothing.
    if (!Eof()) {
        ++m_current;
    }
}

int TSQLiteTable::FieldIndex(const QString &name) const
{
    // Column names are set only by the first row, so a query that returned no rows fails here even
    // for a column it does select.
    if (m_columns.isEmpty()) {
        throw ESQLiteException(QStringLiteral("Field ") + name + QStringLiteral(" Not found. Empty dataset"));
    }
    // GetTable stores names upper-cased, so the lookup ignores case: "picName" finds "PICNAME".
    const QString wanted = name.toUpper();
    const int index = static_cast<int>(m_columns.indexOf(wanted));
    if (index < 0) {
        throw ESQLiteException(QStringLiteral("Field not found in dataset: ") + name);
    }
    return index;
}

void TSQLiteTable::checkRow() const
{
    if (Eof()) {
        throw ESQLiteException(QStringLiteral("Table is at End of File"));
    }
}

QString TSQLiteTable::FieldAsString(int field) const
{
    checkRow();
    // Checked after the row, so at the end the end-of-file error wins over a bad index.
    if (field < 0 || field >= m_columns.size()) {
        throw ESQLiteException(QStringLiteral("Field index out of range: %1").arg(field));
    }
    const Cell &cell = m_rows[m_current][static_cast<std::size_t>(field)];
    if (const auto *integer = std::get_if<qint64>(&cell)) {
        return QString::number(*integer);
    }
    if (const auto *real = std::get_if<double>(&cell)) {
        // Fifteen significant digits: 0.1 comes out as "0.1", not as its full binary expansion.
        return QString::number(*real, 'g', 15);
    }
    if (const auto *text = std::get_if<QString>(&cell)) {
        return *text;
    }
    if (const auto *blob = std::get_if<std::unique_ptr<TMemoryStream>>(&cell)) {
        return fromAnsi((*blob)->data());
    }
    // Any other alternative of the cell, such as the default one a NULL value leaves, gives the
    // empty text.
    return {};
}

TMemoryStream *TSQLiteTable::FieldAsBlob(int field) const
{
    checkRow();
    if (field < 0 || field >= m_columns.size()) {
        throw ESQLiteException(QStringLiteral("Field index out of range: %1").arg(field));
    }
    // The kind is the column's, fixed by the first row, not that of this row's value.
    if (m_kinds[static_cast<std::size_t>(field)] != Kind::Blob) {
        throw ESQLiteException(QStringLiteral("Not a Blob field"));
    }
    const auto *blob = std::get_if<std::unique_ptr<TMemoryStream>>(&m_rows[m_current][static_cast<std::size_t>(field)]);
    // NULL and zero-length blobs both land here, because GetTable stores a stream only for a
    // positive size.
    if (!blob) {
        return nullptr;
    }
    TMemoryStream *stream = blob->get();
    // The stream stays owned by the table and is handed out positioned at its end, so a reader
    // must seek to 0 first.
    stream->seek(stream->size());
    return stream;
}

// ------------------------------------------------------------- Database object

namespace
{

// Instructions between two calls of the progress handler. SQLite calls it only
// between the instructions of a loop, and one instruction may run a built-in over
// a value of tens of megabytes, so it is called nearly every row: the call itself
// only reads a coarse clock.
constexpr int kProgressPeriod = 10;

// How often the thread's processor time, a system call, is looked at.
constexpr qint64 kLookEveryNs = 10'000'000;

qint64 nanoseconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The process-wide bound on SQLite's heap, set once: every connection of the
// program is a bank connection, and one request runs at a time.
void limitSQLiteHeap()
{
    // A function-local static, so the limit is set once per process however many connections are
    // opened.
    static const bool limited = [] {
        sqlite3_hard_heap_limit64(kRequestMemoryBytes);
        return true;
    }();
    (void)limited;
}

} // namespace

namespace
{

// SQLite opens the bank, and the rollback journal it finds beside it, with a
// blocking open() and takes whatever it is given: a FIFO holds the program for
// ever (a FIFO bank for a user who may only read it, a FIFO journal for anyone), a
// device is read as an empty bank. Only regular files, or none yet (SQLite creates
// them), are handed over; anything else is refused by what it is, before anything
// is opened.
void RefuseWhatIsNoFile(const QByteArray &path)
{
    // The bank itself, then its rollback journal, then its write-ahead log.
    for (const char *suffix : {"", "-journal", "-wal"}) {
        const QByteArray file = path + suffix;
        struct stat info;
        if (::stat(file.constData(), &info) != 0 || S_ISREG(info.st_mode)) {
            continue; // missing, or out of reach: SQLite's own open says what it can
        }
        throw ESQLiteException(QStringLiteral("Failed to open database \"") + QFile::decodeName(path) +
                               QStringLiteral("\" : ") + (*suffix ? QFile::decodeName(file) : QStringLiteral("it")) +
                               QStringLiteral(" is ") + FileKindText(info.st_mode) +
                               QStringLiteral(", not a regular file"));
    }
}

} // namespace

TSQLiteDatabase::TSQLiteDatabase(const QByteArray &path)
{
    // Runs before sqlite3_open_v2, so a FIFO or device is refused before any blocking open.
    RefuseWhatIsNoFile(path);
    limitSQLiteHeap();
    // With CREATE, a missing bank is made as an empty file rather than refused.
    int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The bank comes from anywhere: its schema may not use functions with side
        // effects or write the schema itself, and one request may not run away.
        rc = sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    // When opening itself failed, SQLite usually still hands back a handle; its message is read
    // before that handle is closed. With no handle the reason stays "unknown error".
    if (rc != SQLITE_OK) {
        QString reason = QStringLiteral("unknown error");
        if (m_db) {
            reason = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
        }
        throw ESQLiteException(QStringLiteral("Failed to open database \"") + QFile::decodeName(path) +
                               QStringLiteral("\" : ") + reason);
    }
    // MaxBlobSize reads this bound back, and SQLite answers SQLITE_TOOBIG past it, which raise
    // reports as a budget stop.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    // The handler's argument is this object, so each connection charges its own counters.
    sqlite3_progress_handler(m_db, kProgressPeriod, &TSQLiteDatabase::progress, this);
}

TSQLiteDatabase::~TSQLiteDatabase()
{
    sqlite3_close(m_db);
}

qint64 TSQLiteDatabase::MaxBlobSize() const
{
    // Passing -1 reads the limit without changing it.
    return sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, -1);
}

void TSQLiteDatabase::startRequest()
{
    // Reset for each request, so one request's spending never counts against the next.
    m_work = 0;
    m_kept = 0;
    m_stopped = false;
    m_startNs = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    m_lastLookNs = nanoseconds(CLOCK_MONOTONIC_COARSE);
}

bool TSQLiteDatabase::charge(qint64 work)
{
    m_work += work;
    // Once set, m_stopped stays set until the next startRequest, so every later charge or keep
    // also fails.
    if (m_work > kRequestBudget) {
        m_stopped = true;
    }
    const qint64 now = nanoseconds(CLOCK_MONOTONIC_COARSE);
    // The coarse clock is cheap; the thread's processor time is read at most once every 10 ms of
    // that clock.
    if (!m_stopped && now - m_lastLookNs >= kLookEveryNs) {
        m_lastLookNs = now;
        if (nanoseconds(CLOCK_THREAD_CPUTIME_ID) - m_startNs > kRequestSeconds * qint64(1'000'000'000)) {
            m_stopped = true;
        }
    }
    return !m_stopped;
}

bool TSQLiteDatabase::keep(qint64 bytes)
{
    m_kept += bytes;
    // Counts the rows already kept plus SQLite's own current heap use, both against the one memory
    // bound.
    if (m_kept + sqlite3_memory_used() > kRequestMemoryBytes) {
        m_stopped = true;
    }
    return !m_stopped;
}

int TSQLiteDatabase::progress(void *self)
{
    // A nonzero answer makes SQLite interrupt the running statement, and raise then reports it as
    // over budget because m_stopped is set.
    return static_cast<TSQLiteDatabase *>(self)->charge(kProgressPeriod) ? 0 : 1;
}

namespace
{

[[noreturn]] void raiseOverBudget(const QByteArray &sql)
{
    // The figures come from integer division, so a bound of 2,500,000 steps would read "2
    // million".
    throw ESQLiteBudgetExceeded(
        QStringLiteral("The question bank took too much to answer: the request was stopped past %1 million steps, "
                       "%2 second%3 of processor time, %4 MB of memory or %5 MB in one value, far more than any "
                       "question needs.\r\"")
            .arg(kRequestBudget / 1'000'000)
            .arg(kRequestSeconds)
            .arg(kRequestSeconds == 1 ? QString() : QStringLiteral("s"))
            .arg(kRequestMemoryBytes / (1024 * 1024))
            .arg(kMaxValueBytes / (1024 * 1024)) +
        fromAnsi(sql) + QLatin1Char('"'));
}

} // namespace

void TSQLiteDatabase::raise(const QString &lead, const QByteArray &sql) const
{
    const int code = sqlite3_errcode(m_db);
    // SQLite's heap, or a value, past its bound is the memory bound at work.
    if (m_stopped || code == SQLITE_NOMEM || code == SQLITE_TOOBIG) {
        raiseOverBudget(sql);
    }
    // Reached when SQLite reports no error, e.g. a text with no statement in it, so only the lead
    // is given.
    if (code == SQLITE_OK) {
        throw ESQLiteException(lead);
    }
    throw ESQLiteException(lead + QStringLiteral(".\rError [%1]: %2.\r\"").arg(code).arg(SQLiteErrorText(code)) +
                           fromAnsi(sql) + QStringLiteral("\": ") + fromAnsi(sqlite3_errmsg(m_db)));
}

namespace
{

Statement prepare(sqlite3 *db, const QByteArray &sql, int &rc)
{
    sqlite3_stmt *raw = nullptr;
    // Only the first statement of the text is compiled; anything after it is ignored, since no
    // tail pointer is asked for.
    rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &raw, nullptr);
    return Statement(raw);
}

} // namespace

sqlite3_stmt *TSQLiteDatabase::prepareRequest(const QByteArray &sql)
{
    // Counters are reset before preparing, so this request starts with nothing charged.
    startRequest();
    int rc = SQLITE_OK;
    Statement statement = prepare(m_db, sql, rc);
    if (rc != SQLITE_OK) {
        raise(QStringLiteral("Error executing SQL"), sql);
    }
    // Nothing to run: the text holds no statement.
    if (!statement) {
        // Text made only of blanks or comments prepares with SQLITE_OK and a null statement.
        raise(QStringLiteral("Could not prepare SQL statement"), sql);
    }
    // The caller takes ownership and wraps it back in a Statement.
    return statement.release();
}

std::unique_ptr<TSQLiteTable> TSQLiteDatabase::GetTable(const QByteArray &sql)
{
    const Statement statement(prepareRequest(sql));
    std::unique_ptr<TSQLiteTable> table(new TSQLiteTable);
    sqlite3_stmt *st = statement.get();
    const int columns = sqlite3_column_count(st);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc == SQLITE_BUSY) {
            // SQLite returns this only once the busy timeout set at opening has run out.
            throw ESQLiteException(QStringLiteral("Could not prepare SQL statement"));
        }
        // The rows kept count too, so an endless result cannot fill the memory.
        if (rc == SQLITE_ROW && !charge(kRowWork)) {
            raiseOverBudget(sql);
        }
        if (rc != SQLITE_ROW) {
            raise(QStringLiteral("Could not retrieve data"), sql);
        }
        // Only a returned row fills names and kinds, so an empty result leaves the table with no
        // columns.
        if (table->m_rows.empty()) {
            // Names and kinds are fixed by the first row.
            for (int c = 0; c < columns; ++c) {
                table->m_columns << fromAnsi(QByteArray(sqlite3_column_name(st, c))).toUpper();
                const char *declared = sqlite3_column_decltype(st, c);
                TSQLiteTable::Kind kind = TSQLiteTable::Kind::Text;
                if (declared) {
                    const QByteArray type = QByteArray(declared).toUpper();
                    // The declared type must match one of these words exactly: "INT" or
                    // "VARCHAR(20)" fall through to Text.
                    if (type == "INTEGER" || type == "BOOLEAN") {
                        kind = TSQLiteTable::Kind::Integer;
                    } else if (type == "NUMERIC" || type == "FLOAT" || type == "DOUBLE" || type == "REAL") {
                        kind = TSQLiteTable::Kind::Real;
                    } else if (type == "BLOB") {
                        kind = TSQLiteTable::Kind::Blob;
                    }
                } else {
                    // Columns with no declared type, such as expressions, take the storage class
                    // of the first row's value; a NULL there makes the column Text for every row.
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        kind = TSQLiteTable::Kind::Integer;
                        break;
                    case SQLITE_FLOAT:
                        kind = TSQLiteTable::Kind::Real;
                        break;
                    case SQLITE_BLOB:
                        kind = TSQLiteTable::Kind::Blob;
                        break;
                    default:
                        break;
                    }
                }
                table->m_kinds.push_back(kind);
            }
        }
        // The row is weighed before a byte of it is copied, so the table never
        // holds more than the bound. A text takes two bytes a character at most.
        qint64 rowBytes = static_cast<qint64>(sizeof(std::vector<TSQLiteTable::Cell>)) +
                          columns * static_cast<qint64>(sizeof(TSQLiteTable::Cell));
        // Example: three columns, two texts of 100 bytes and an integer, weigh the vector, three
        // cells and 2 × 100 × 2 = 400 bytes.
        for (int c = 0; c < columns; ++c) {
            const TSQLiteTable::Kind kind = table->m_kinds[static_cast<std::size_t>(c)];
            if (kind == TSQLiteTable::Kind::Blob || kind == TSQLiteTable::Kind::Text) {
                rowBytes += sqlite3_column_bytes(st, c) * qint64(kind == TSQLiteTable::Kind::Text ? 2 : 1);
            }
        }
        if (!keep(rowBytes)) {
            raiseOverBudget(sql);
        }
        // Cells start default-constructed, which is what a NULL value leaves them as.
        std::vector<TSQLiteTable::Cell> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                continue;
            }
            auto &cell = row[static_cast<std::size_t>(c)];
            switch (table->m_kinds[static_cast<std::size_t>(c)]) {
            case TSQLiteTable::Kind::Integer:
                // SQLite converts values of other storage classes to fit the column's kind, so a
                // text in an INTEGER column becomes a number.
                cell = static_cast<qint64>(sqlite3_column_int64(st, c));
                break;
            case TSQLiteTable::Kind::Real:
                cell = sqlite3_column_double(st, c);
                break;
            case TSQLiteTable::Kind::Blob: {
                const void *bytes = sqlite3_column_blob(st, c);
                const int size = sqlite3_column_bytes(st, c);
                // A null pointer with a positive size means SQLite could not make the value
                // available, so the row is not kept half-read.
                if (!bytes && size > 0) {
                    raise(QStringLiteral("Could not retrieve data"), sql);
                }
                // A zero-length blob stores nothing, so FieldAsBlob treats it the same as NULL.
                if (size > 0) {
                    auto stream = std::make_unique<TMemoryStream>();
                    stream->setData(static_cast<const char *>(bytes), size);
                    stream->open(QIODevice::ReadWrite);
                    // Opened read-write and left at its end; FieldAsBlob moves it there again each
                    // time it hands the stream out.
                    stream->seek(size);
                    cell = std::move(stream);
                }
                break;
            }
            case TSQLiteTable::Kind::Text: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                const int size = sqlite3_column_bytes(st, c);
                if (!text && size > 0) {
                    raise(QStringLiteral("Could not retrieve data"), sql);
                }
                // The raw bytes are valid only until the next step, so they are converted to a
                // QString here, before the loop goes on.
                cell = fromAnsi(QByteArray::fromRawData(text, size));
                break;
            }
            }
        }
        table->m_rows.push_back(std::move(row));
    }
    return table;
}

void TSQLiteDatabase::ExecSQL(const QByteArray &sql)
{
    const Statement statement(prepareRequest(sql));
    // Steps once: a statement that yields a row stops at SQLITE_ROW and is reported as an error
    // like any failure.
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        raise(QStringLiteral("Error executing SQL statement"), sql);
    }
}

void TSQLiteDatabase::UpdateBlob(const QByteArray &sql, QIODevice &stream)
{
    startRequest();
    // A textual check only: the blob is always bound to parameter 1.
    if (!sql.contains('?')) {
        raise(QStringLiteral("SQL must include a ? parameter"), sql);
    }
    int rc = SQLITE_OK;
    Statement statement = prepare(m_db, sql, rc);
    if (rc != SQLITE_OK || !statement) {
        raise(QStringLiteral("Could not prepare SQL statement"), sql);
    }
    // The whole stream is stored from its first byte, wherever it was left.
    stream.seek(0);
    const qint64 size = stream.size();
    // Refused before a byte is read: SQLite would refuse it after the reading.
    if (size > MaxBlobSize()) {
        throw ESQLiteException(QStringLiteral("Error binding blob to database: %1 bytes are more than the %2 bytes "
                                              "the bank takes in one value")
                                   .arg(size)
                                   .arg(MaxBlobSize()));
    }
    if (size == 0) {
        // An empty stream is stored as a zero-length blob, which GetTable reads back the same as
        // NULL.
        rc = sqlite3_bind_zeroblob(statement.get(), 1, 0);
    } else {
        std::unique_ptr<char, BufferFree> buffer(
            static_cast<char *>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size))));
        if (!buffer) {
            throw ESQLiteException(QStringLiteral("Error getting memory to save blob"));
        }
        qint64 read = 0;
        // Reads may return less than asked, so the loop goes on until the size is reached or a
        // read gives 0 or an error.
        while (read < size) {
            const qint64 got = stream.read(buffer.get() + read, size - read);
            if (got <= 0) {
                break;
            }
            read += got;
        }
        if (read != size) {
            // For a QFileDevice the message names the file through fileName(), so PictureFile's
            // kept name shows.
            const auto *file = qobject_cast<const QFileDevice *>(&stream);
            throw ESQLiteException(
                QStringLiteral("Error reading blob") +
                (file ? QStringLiteral(" from \"") + file->fileName() + QLatin1Char('"') : QString()) +
                QStringLiteral(": %1 of %2 bytes could be read").arg(read).arg(size));
        }
        // SQLite frees the buffer once it is done with it, on failure too.
        rc = sqlite3_bind_blob64(statement.get(), 1, buffer.release(), static_cast<sqlite3_uint64>(size), sqlite3_free);
    }
    // Binding fails only after the buffer has been given to SQLite, which frees it then too.
    if (rc != SQLITE_OK) {
        raise(QStringLiteral("Error binding blob to database"), sql);
    }
    // As in ExecSQL, only a single step that finishes the statement counts as done.
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        raise(QStringLiteral("Error executing SQL statement"), sql);
    }
}
