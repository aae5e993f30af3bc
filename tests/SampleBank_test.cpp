/*
 * Checks the sample question bank that MakeSampleBank builds and the make-sample-bank tool that
 * runs it. One bank is built per suite in a temporary folder, and the fixture tests read tb_test
 * through raw SQLite calls that return column bytes unconverted, so counts, storage classes, code
 * page, answers and pictures are judged on what the file holds. Other suites start the tool as a
 * child process against folders that already hold something in the bank's place, then check its
 * exit code, its words on standard error and that nothing changed. A forced rebuild and
 * scripts/run with a bare PATH are checked the same way.
 */
#include "SampleBank.h"

#include "platform/AnsiText.h"
#include "store/SQLiteHelper.h"
#include "support/TempBank.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// googletest prints values in failure messages through a matching PrintTo overload, so with this a
// QString mismatch shows as quoted text rather than raw bytes.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// Every picture path in these tests is built from this folder name, which sits beside the bank.
const QString kPictureFolder = QStringLiteral(u"Varnel驾考图片");

// Every row of one query on the bank in the current directory, each column as the
// raw bytes the file holds (no value for NULL), so nothing converts on the way.
using RawRow = std::vector<std::optional<QByteArray>>;
// Opens the bank read-only on each call, so it sees whatever earlier steps or the tool left on
// disk. It throws std::runtime_error when the file cannot be opened or the SQL does not prepare,
// and stepping stops at the first result that is not SQLITE_ROW.
std::vector<RawRow> RawRows(const char *sql)
{
    sqlite3 *db = nullptr;
    // sqlite3_open_v2 can hand back a connection even when it fails, so it is closed before
    // throwing.
    if (sqlite3_open_v2("zuf2013.db", &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the bank");
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    // Declared after closer, so it is destroyed first: the statement is finalized before its
    // connection closes.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(st, &sqlite3_finalize);
    std::vector<RawRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        RawRow row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // NULL stays an empty optional, so it differs from an empty text or a zero-length
            // blob.
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                // Text and blobs come back as stored; an INTEGER comes back as decimal text, so id
                // 12 reads as "12". The blob is fetched before its byte count, in the order SQLite
                // asks for.
                const auto *data = static_cast<const char *>(sqlite3_column_blob(st, i));
                row.emplace_back(QByteArray(data, sqlite3_column_bytes(st, i)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int RawCount(const QString &sql)
{
    // QByteArray::toInt gives 0 for anything that is not a number, so a failed count reads as
    // zero.
    return RawScalar(sql).toInt();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as "<missing>" rather than empty, so it never equals an empty or
    // truncated picture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Everything the bank holds, row by row and column by column, storage class included.
QByteArray bankDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The two typeof columns make a value whose storage class changes alter the digest even when
    // its bytes stay the same.
    for (const RawRow &row : RawRows("select *, typeof(question), typeof(pic) from tb_test order by id")) {
        for (const auto &cell : row) {
            // The length prefix keeps cell boundaries fixed: "ab","c" hashes as v2abv1c and
            // "a","bc" as v1av2bc. NULL hashes as "n", unlike an empty value's "v0".
            hash.addData(cell ? QByteArray("v") + QByteArray::number(cell->size()) + *cell : QByteArray("n"));
        }
    }
    return hash.result();
}

// One bank for the whole suite: building it draws and encodes several hundred
// pictures. The suite runs inside its folder.
class SampleBankTest : public ::testing::Test
{
  protected:
    // Runs once before the first fixture test; every SampleBankTest case reads this same bank.
    static void SetUpTestSuite()
    {
        s_bank = std::make_unique<TempDir>();
        MakeSampleBank(s_bank->path());
    }
    static void TearDownTestSuite()
    {
        // Releases the shared folder after the last fixture test.
        s_bank.reset();
    }

    static QString picturePath(const QByteArray &picName)
    {
        // picName is read as Latin-1, so for a stored name P0002 this gives <bank>/<picture
        // folder>/P0002.JPEG.
        return s_bank->path() + QLatin1Char('/') + kPictureFolder + QLatin1Char('/') + QString::fromLatin1(picName) +
               QStringLiteral(".JPEG");
    }
    static QStringList pictureFiles()
    {
        // Hidden and system entries are listed too, so no stray file escapes the exact totals the
        // tests expect.
        return QDir(s_bank->file(kPictureFolder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Shared by all fixture tests; ForcedItReplacesItsOwnFilesOnly changes it, and restores the
    // folder's file list before it ends.
    static std::unique_ptr<TempDir> s_bank;
};
std::unique_ptr<TempDir> SampleBankTest::s_bank;

TEST_F(SampleBankTest, CountsMatchTheDialogCaptions)
{
    // Each split adds up to the whole bank: 547 + 355, 450 + 452 and 337 + 269 + 187 + 109 are
    // each 902.
    const struct {
        const char *where;
        int count;
    } cases[] = {
        {"1 = 1", 902},
        {"testType = 1", 547},
        {"testType = 2", 355},
        {"testCategory = 1", 450},
        {"testCategory = 2", 452},
        {"bigCategory = 1", 337},
        {"bigCategory = 2", 269},
        {"bigCategory = 3", 187},
        {"bigCategory = 4", 109},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tb_test where ") + QLatin1String(c.where)), c.count);
    }
}

TEST_F(SampleBankTest, IdsRunFromOneTo902WithoutGaps)
{
    const auto rows = RawRows("select id from tb_test order by id");
    ASSERT_EQ(rows.size(), 902u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // NULL is shown as "<null>" so it fails with readable text; each id is compared as the
        // decimal text RawRows yields.
        ASSERT_EQ(rows[i][0].value_or("<null>"), QByteArray::number(static_cast<int>(i + 1)));
    }
}

TEST_F(SampleBankTest, KindsFlagsAndChaptersAreMixedAcrossTheIds)
{
    // Every stretch of a hundred ids holds every value of each column, so no
    // subset sits in one block at the start or end of the bank.
    const struct {
        const char *column;
        int values;
    } columns[] = {{"testType", 2}, {"testCategory", 2}, {"bigCategory", 4}};
    for (const auto &c : columns) {
        // Nine windows, 1 to 100 through 801 to 900; ids 901 and 902 fall in none.
        for (int from = 1; from <= 802; from += 100) {
            SCOPED_TRACE(QStringLiteral("%1 from id %2").arg(QLatin1String(c.column)).arg(from).toStdString());
            EXPECT_EQ(RawCount(QStringLiteral("select count(distinct %1) from tb_test where id between %2 and %3")
                                   .arg(QLatin1String(c.column))
                                   .arg(from)
                                   .arg(from + 99)),
                      c.values);
        }
    }
}

TEST_F(SampleBankTest, ColumnsHoldTheirStorageClasses)
{
    // Texts bound as TEXT (a blob would read differently through the program's
    // Result table), whole numbers as INTEGER.
    const struct {
        const char *violation;
    } cases[] = {
        {"typeof(testType) <> 'integer' or typeof(testCategory) <> 'integer' or typeof(bigCategory) <> 'integer'"},
        {"typeof(question) <> 'text' or typeof(Answer) <> 'text'"},
        {"typeof(optionA) <> 'text' or typeof(optionB) <> 'text' or typeof(optionC) <> 'text' or "
         "typeof(optionD) <> 'text'"},
        {"typeof(userAnswer) <> 'text' or typeof(easyWrong) <> 'text'"},
        {"typeof(frequency) not in ('text', 'null')"},
        {"typeof(pic) not in ('blob', 'null')"},
        {"length(question) = 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.violation);
        EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tb_test where ") + QLatin1String(c.violation)), 0);
    }
}

TEST_F(SampleBankTest, EveryPictureQuestionHasAJpegEqualToItsFile)
{
    const auto rows = RawRows("select id, pic, picName from tb_test where testCategory = 2");
    // 452 is the testCategory = 2 count from CountsMatchTheDialogCaptions.
    ASSERT_EQ(rows.size(), 452u);
    QSet<QByteArray> names;
    for (const RawRow &row : rows) {
        SCOPED_TRACE("id " + row[0].value_or("?").toStdString());
        ASSERT_TRUE(row[1].has_value());
        ASSERT_TRUE(row[2].has_value());
        const QByteArray &pic = *row[1];
        const QByteArray &name = *row[2];
        ASSERT_FALSE(name.isEmpty());
        // A name without a slash or ".." keeps picturePath inside the picture folder.
        EXPECT_FALSE(name.contains('/') || name.contains(".."));
        names.insert(name);

        // The blob is read from memory, so its format is judged by its bytes, not by any file
        // name.
        QBuffer buffer;
        buffer.setData(pic);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_GE(image.width(), 300);
        EXPECT_LE(image.width(), 600);
        EXPECT_GE(image.height(), 150);
        EXPECT_LE(image.height(), 400);

        // The folder copy must match the stored blob byte for byte.
        EXPECT_EQ(readFile(picturePath(name)), pic);
    }
    // Distinct names mean no two questions share one file, and the folder holds exactly these
    // files and no more.
    EXPECT_EQ(names.size(), 452);
    EXPECT_EQ(pictureFiles().size(), 452);
}

TEST_F(SampleBankTest, TextOnlyQuestionsHaveNoPicture)
{
    EXPECT_EQ(
        RawCount(QStringLiteral(
            "select count(*) from tb_test where testCategory = 1 and (pic is not null or ifnull(picName, '') <> '')")),
        0);
}

TEST_F(SampleBankTest, AnswersAndOptionsFitTheQuestionKind)
{
    // GBK bytes of 对 and 错, spelled out so the check does not lean on the converter alone.
    const QByteArray right("\xB6\xD4");
    const QByteArray wrong("\xB4\xED");
    // Both asserts must hold before the rest means anything, since the program writes answers
    // through toAnsi.
    ASSERT_EQ(toAnsi(QStringLiteral(u"对")), right);
    ASSERT_EQ(toAnsi(QStringLiteral(u"错")), wrong);

    QMap<QByteArray, int> judged;
    for (const RawRow &row :
         RawRows("select Answer, optionA, optionB, optionC, optionD from tb_test where testType = 2")) {
        const QByteArray answer = row[0].value_or("<null>");
        EXPECT_TRUE(answer == right || answer == wrong) << answer.toHex().toStdString();
        ++judged[answer];
        for (size_t i = 1; i <= 4; ++i) {
            // Comparing the optional with an empty QByteArray demands an empty text, so a NULL
            // option fails here.
            EXPECT_EQ(row[i], QByteArray(""));
        }
    }
    // Both answers must occur, so a bank whose judged questions all had one answer fails.
    EXPECT_GT(judged.value(right), 0);
    EXPECT_GT(judged.value(wrong), 0);

    QMap<QByteArray, int> chosen;
    for (const RawRow &row :
         RawRows("select Answer, optionA, optionB, optionC, optionD from tb_test where testType = 1")) {
        ++chosen[row[0].value_or("<null>")];
        for (size_t i = 1; i <= 4; ++i) {
            EXPECT_FALSE(row[i].value_or("").isEmpty());
        }
    }
    // QMap keys come sorted, so every letter A to D is used at least once and no other answer
    // occurs.
    EXPECT_EQ(chosen.keys(), (QList<QByteArray>{"A", "B", "C", "D"}));
}

TEST_F(SampleBankTest, TextsAreCodePage936)
{
    int chinese = 0;
    for (const RawRow &row : RawRows("select question, optionA, optionB, optionC, optionD, frequency from tb_test")) {
        for (const auto &cell : row) {
            if (!cell || cell->isEmpty()) {
                continue;
            }
            const QString decoded = fromAnsi(*cell);
            EXPECT_FALSE(decoded.contains(QChar::ReplacementCharacter)) << cell->toHex().toStdString();
            // Decoding and encoding again must give the stored bytes back unchanged.
            EXPECT_EQ(toAnsi(decoded), *cell);
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString asUtf8 = utf8(*cell);
            // Pure ASCII decodes the same either way and is not counted; a cell counts once
            // fromAnsi reads it differently than Latin-1 does.
            if (decoded != QString::fromLatin1(*cell)) {
                ++chinese;
                // Such a cell must not also be valid UTF-8, which catches text stored in the wrong
                // encoding.
                EXPECT_TRUE(utf8.hasError()) << "stored as UTF-8: " << asUtf8.toStdString();
            }
        }
    }
    // More Chinese cells than the 902 rows.
    EXPECT_GT(chinese, 902);
}

TEST_F(SampleBankTest, StateColumnsStartEmptyAndMostQuestionsHaveAFrequency)
{
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tb_test where userAnswer <> '' or easyWrong <> ''")), 0);
    const int withoutFrequency = RawCount(QStringLiteral("select count(*) from tb_test where frequency is null"));
    EXPECT_GT(withoutFrequency, 0);
    // 902 / 10 is 90 in integer division, so between 1 and 89 questions may lack a frequency.
    EXPECT_LT(withoutFrequency, 902 / 10);
    // A missing frequency is NULL, never an empty text.
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tb_test where frequency = ''")), 0);
}

TEST_F(SampleBankTest, TheProgramReadsQuestionsAsWritten)
{
    // Through the program's own bank routines: the judged answer compares with the
    // button caption, and a picture question hands out its JPEG.
    const QByteArray id =
        RawScalar(QStringLiteral("select id from tb_test where testType = 2 and testCategory = 2 order by id limit 1"));
    const auto table = QueryTable(QStringLiteral("select * from tb_test where id= ") + QString::fromLatin1(id));
    ASSERT_EQ(table->Count(), 1);
    // FieldAsString hands back decoded text, so the answer compares with the Unicode characters.
    const QString answer = table->FieldAsString(table->FieldIndex(QStringLiteral("Answer")));
    EXPECT_TRUE(answer == QStringLiteral(u"对") || answer == QStringLiteral(u"错")) << answer.toStdString();
    // Encoding the decoded question again must give exactly the bytes in the file.
    EXPECT_EQ(toAnsi(table->FieldAsString(table->FieldIndex(QStringLiteral("question")))),
              RawScalar(QStringLiteral("select question from tb_test where id = ") + QString::fromLatin1(id)));
    TMemoryStream *pic = table->FieldAsBlob(table->FieldIndex(QStringLiteral("pic")));
    ASSERT_NE(pic, nullptr);
    // The picture the program reads equals the file named by the same row's picName.
    EXPECT_EQ(pic->data(), readFile(picturePath(RawScalar(QStringLiteral("select picName from tb_test where id = ") +
                                                          QString::fromLatin1(id)))));
}

// Where a bank stands already the tool changes nothing and says why, with a
// failing exit code; the bank and the picture folder stay byte for byte.
TEST(SampleBankRefusal, AnExistingBankIsLeftAloneWithoutForce)
{
    QTemporaryDir dir;
    const QString bankPath = dir.filePath(QStringLiteral("zuf2013.db"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(bankPath.toUtf8().constData(), &db), SQLITE_OK);
        // A minimal bank holding a learner's answers, which a refused run must keep.
        ASSERT_EQ(sqlite3_exec(db,
                               "create table tb_test (id INTEGER PRIMARY KEY, userAnswer TEXT, easyWrong TEXT);"
                               " insert into tb_test values (1, 'A', 'Y'), (2, 'B', '')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(kPictureFolder));
    const QString ownPicture = dir.filePath(kPictureFolder + QStringLiteral("/P0002.JPEG"));
    QFile own(ownPicture);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the learner's own picture");
    own.close();
    // Byte snapshot of the bank before either attempt, for the comparison at the end.
    const QByteArray bank = readFile(bankPath);

    // The library call refuses on its own with an exception, not only the command-line tool.
    EXPECT_THROW(MakeSampleBank(dir.path()), std::runtime_error);

    QProcess tool;
    // The tool binary is expected beside the test executable.
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/make-sample-bank"), {dir.path()});
    ASSERT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    // Refusal is a normal exit with a nonzero code, not a crash.
    EXPECT_NE(tool.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("already holds a bank")) && said.contains(QStringLiteral("--force")))
        << said.toStdString();

    EXPECT_EQ(readFile(bankPath), bank);
    EXPECT_EQ(readFile(ownPicture), QByteArray("the learner's own picture"));
    // Hidden entries are listed too, so a journal or temporary file left beside the bank would
    // fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{kPictureFolder, QStringLiteral("zuf2013.db")}));
    EXPECT_EQ(QDir(dir.filePath(kPictureFolder)).entryList(QDir::Files), QStringList{QStringLiteral("P0002.JPEG")});
}

// The empty file the program leaves where it was started without a bank is no
// bank: the tool fills the folder without --force. An empty file that may still
// stand for something (a link, or beside a journal that holds pages) needs --force.
TEST(SampleBankRefusal, TheEmptyFileAFirstStartLeavesIsReplacedWithoutForce)
{
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        // True only when the whole content was written.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const struct {
        const char *name;
        std::function<bool(const QString &bank)> make;
        bool replaced;
    } cases[] = {
        {"an empty bank", [&](const QString &bank) { return write(bank, {}); }, true},
        {"an empty bank beside an empty journal",
         [&](const QString &bank) { return write(bank, {}) && write(bank + QStringLiteral("-journal"), {}); }, true},
        {"an empty bank beside a journal that holds pages",
         [&](const QString &bank) {
             // A journal of 512 nonzero bytes is one that holds pages.
             return write(bank, {}) && write(bank + QStringLiteral("-journal"), QByteArray(512, '\x01'));
         },
         false},
        {"a link to an empty file",
         [&](const QString &bank) {
             const QString other = bank + QStringLiteral(".other");
             // The bank is a symbolic link to another empty file.
             return write(other, {}) && QFile::link(other, bank);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString bank = dir.filePath(QStringLiteral("zuf2013.db"));
        ASSERT_TRUE(c.make(bank));

        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/make-sample-bank"), {dir.path()});
        ASSERT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
        const QString said = QString::fromLocal8Bit(tool.readAllStandardError());

        if (c.replaced) {
            EXPECT_EQ(tool.exitCode(), 0) << said.toStdString();
            const QString before = QDir::currentPath();
            // RawCount reads zuf2013.db in the current directory, so the check runs inside the
            // case's folder and then goes back.
            ASSERT_TRUE(QDir::setCurrent(dir.path()));
            EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tb_test")), 902);
            QDir::setCurrent(before);
        } else {
            EXPECT_NE(tool.exitCode(), 0);
            EXPECT_TRUE(said.contains(QStringLiteral("already holds a bank"))) << said.toStdString();
            EXPECT_EQ(QFileInfo(bank).size(), 0);
            // With no picture folder made, the refusal came before any writing.
            EXPECT_FALSE(QDir(dir.path()).exists(kPictureFolder));
        }
    }
}

// What stands in the bank's place and is no file at all is named for what it is,
// and left there; the folder stays empty of pictures.
TEST(SampleBankRefusal, WhatIsNoFileInTheBanksPlaceIsNamed)
{
    const struct {
        const char *name;
        std::function<bool(const QByteArray &bank)> make;
        const char *kind;
    } cases[] = {
        {"a FIFO", [](const QByteArray &bank) { return mkfifo(bank.constData(), 0644) == 0; }, "a FIFO (named pipe)"},
        {"a folder", [](const QByteArray &bank) { return mkdir(bank.constData(), 0755) == 0; }, "a folder"},
        {"a link to a device", [](const QByteArray &bank) { return symlink("/dev/null", bank.constData()) == 0; },
         "a device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString bank = dir.filePath(QStringLiteral("zuf2013.db"));
        ASSERT_TRUE(c.make(QFile::encodeName(bank)));

        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/make-sample-bank"), {dir.path()});
        ASSERT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
        const QString said = QString::fromLocal8Bit(tool.readAllStandardError());

        EXPECT_NE(tool.exitCode(), 0);
        // The message gives the full path and the kind of thing found.
        EXPECT_TRUE(said.contains(bank + QStringLiteral(" is ") + QLatin1String(c.kind) +
                                  QStringLiteral(", not a bank; it was left as it is")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("already holds a bank"))) << said.toStdString();
        // exists() follows links, so isSymLink also accepts the link itself still standing.
        EXPECT_TRUE(QFileInfo(bank).exists() || QFileInfo(bank).isSymLink());
        EXPECT_FALSE(QDir(dir.path()).exists(kPictureFolder));
    }
}

// scripts/run with a DIR that is missing, or no folder, says so and starts
// nothing: no build, no tool, no trainer. It runs with only dirname on its path, so
// a script that went on anyway would fail at once and change nothing.
TEST(RunScript, AMissingOrNoFolderIsSaidSoAndNothingStarts)
{
    // The script is looked for one level above the folder holding the test binary.
    const QString script = QCoreApplication::applicationDirPath() + QStringLiteral("/../scripts/run");
    if (!QFileInfo(script).isExecutable()) {
        GTEST_SKIP() << "no scripts/run beside the build folder";
    }
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkdir(bin));
    // dirname is the only command the script can find on PATH.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/dirname"), bin + QStringLiteral("/dirname")));
    const QString file = dir.filePath(QStringLiteral("a file"));
    // An empty regular file, for the case that is no folder.
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const struct {
        QString dir;
        QString said;
    } cases[] = {
        {dir.filePath(QStringLiteral("no such folder")), QStringLiteral(" does not exist\n")},
        {file, QStringLiteral(" is not a folder\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir.toStdString());
        QProcess run;
        // A fresh environment holds only PATH, so nothing from the test run leaks into the script.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), bin);
        run.setProcessEnvironment(environment);
        // bash is started by absolute path because PATH holds only the bin folder.
        run.start(QStringLiteral("/bin/bash"), {script, c.dir});
        ASSERT_TRUE(run.waitForFinished(60000)) << run.errorString().toStdString();
        EXPECT_EQ(run.exitCode(), 1);
        // The exact text: "run: ", the path as given, then the reason and a newline.
        EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardError()), QStringLiteral("run: ") + c.dir + c.said);
        EXPECT_EQ(run.readAllStandardOutput(), QByteArray());
    }
}

// Forced, the tool writes the same bank again over any changes and writes its own
// pictures again; a file of the learner's own in the picture folder stays.
TEST_F(SampleBankTest, ForcedItReplacesItsOwnFilesOnly)
{
    const QByteArray before = bankDigest();
    // One picture name, used below to damage that file and check it is written again.
    const QByteArray firstPicture =
        RawScalar(QStringLiteral("select picName from tb_test where pic is not null limit 1"));

    // The learner's state, a deleted row and an extra table all must be undone by the forced run.
    RawExec(QStringLiteral("update tb_test set userAnswer = 'A', easyWrong = 'Y'"));
    RawExec(QStringLiteral("delete from tb_test where id = 5"));
    RawExec(QStringLiteral("create table leftover (x)"));
    QFile own(s_bank->file(kPictureFolder + QStringLiteral("/P9999.JPEG")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("a picture of the learner's own");
    own.close();
    // Truncating the file leaves an empty picture that the tool must write again.
    QFile damaged(picturePath(firstPicture));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.close();

    MakeSampleBank(s_bank->path(), SampleOverwrite::Force);

    // Same digest: row 5 is back, the state columns are empty again and every value and storage
    // class matches.
    EXPECT_EQ(bankDigest(), before);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from sqlite_master where name = 'leftover'")), 0);
    EXPECT_EQ(readFile(own.fileName()), QByteArray("a picture of the learner's own"));
    // The 452 pictures of the bank plus the learner's own file, and nothing else.
    EXPECT_EQ(pictureFiles().size(), 453);
    EXPECT_EQ(
        readFile(picturePath(firstPicture)),
        RawScalar(
            QStringLiteral("select pic from tb_test where picName = '%1'").arg(QString::fromLatin1(firstPicture))));
    // Removing the learner's file returns the shared folder to 452 pictures for the tests that
    // follow.
    ASSERT_TRUE(own.remove());
}

TEST(SampleBankFailure, AFolderThatCannotBeMadeIsReported)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The bank folder would have to be made under a regular file, which cannot be done, so
    // MakeSampleBank throws.
    EXPECT_THROW(MakeSampleBank(blocker.fileName() + QStringLiteral("/bank")), std::runtime_error);
}

} // namespace
