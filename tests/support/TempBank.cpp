/*
 * Gives each test a private working directory holding a copy of the sample bank, and reaches that
 * file through the raw sqlite3 API rather than the program's own code. Every query helper opens
 * "zuf2013.db" relative to the current directory, so it only works while a TempDir has switched
 * into its directory. Each call opens and closes its own connection, so nothing stays open between
 * calls.
 */
#include "support/TempBank.h"

#include "SampleBank.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <stdexcept>

// The previous directory is taken before the switch so that the destructor can go back to it.
TempDir::TempDir() : m_previous(QDir::currentPath())
{
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path())) {
        throw std::runtime_error("cannot make a temporary directory");
    }
}

TempDir::~TempDir()
{
    QDir::setCurrent(m_previous);
}

namespace {
const QString &sampleTemplate()
{
    // The sample bank is built once per process into a directory that lasts until exit; each later
    // test only copies the file.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        MakeSampleBank(dir.path());
        made = true;
    }
    static const QString path = dir.filePath(QStringLiteral("zuf2013.db"));
    return path;
}
} // namespace

SampleBankDir::SampleBankDir()
{
    const QString source = sampleTemplate();
    // The target directory is fresh, so no earlier file blocks QFile::copy.
    if (!QFile::copy(source, file(QStringLiteral("zuf2013.db")))) {
        throw std::runtime_error("cannot copy the sample bank");
    }
}

namespace {
struct Db {
    sqlite3 *db = nullptr;
    Db()
    {
        // Read-write without the create flag: a missing bank throws instead of leaving an empty
        // new file.
        if (sqlite3_open_v2("zuf2013.db", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the bank");
        }
    }
    ~Db() { sqlite3_close(db); }
};
} // namespace

QByteArray RawScalar(const QString &sql)
{
    Db db;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db.db));
    }
    QByteArray result = "<none>";
    if (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            result = "<null>";
        } else {
            result = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        }
    }
    sqlite3_finalize(st);
    return result;
}

void RawExec(const QString &sql)
{
    Db db;
    char *error = nullptr;
    if (sqlite3_exec(db.db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it, and "?" stands in when SQLite
        // gave none.
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QString column(const QString &id, const char *name)
{
    // Name and id go into the statement as they stand, so id must be an SQL value such as 42.
    const QByteArray raw = RawScalar(QStringLiteral("select ") + QString::fromLatin1(name) +
                                     QStringLiteral(" from tb_test where id=") + id);
    return raw == "<null>" ? QString() : fromAnsi(raw);
}

QString firstId(const char *where)
{
    return QString::fromUtf8(RawScalar(QStringLiteral("select id from tb_test where ") + QString::fromUtf8(where) +
                                       QStringLiteral(" order by id limit 1")));
}

void setPic(const QString &id, const QByteArray &bytes)
{
    // The bytes become a hex blob literal, so bytes FF D8 give x'ffd8'; category 2 is what the
    // exam tests look for in a picture question.
    RawExec(QStringLiteral("update tb_test set testCategory=2, pic=x'") + QString::fromLatin1(bytes.toHex()) +
            QStringLiteral("' where id=") + id);
}
