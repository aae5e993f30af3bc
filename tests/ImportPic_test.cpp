// The picture import run over small banks made with raw sqlite3 in a temporary
// directory, with real files in the picture folder beside it: what it stores, the
// count it reports, where a failure stops it, what it refuses, and that nothing
// stays open afterwards.
#include "store/ImportPicFrm.h"

#include "platform/AnsiText.h"
#include "platform/Label.h"
#include "store/SQLiteHelper.h"
#include "store/SQLiteTable.h"
#include "support/TempBank.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable values in failure messages.
void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.left(24).toStdString() << (bytes.size() > 24 ? "...\"" : "\"") << " (" << bytes.size()
        << " bytes)";
}

namespace
{

const QString kFolder = QString::fromUtf8("Varnel驾考图片");

// Every message box that opens while it lives: its name and text, each closed with OK.
class BoxRecorder : public QObject
{
  public:
    struct Box {
        QString objectName;
        QString text;
    };
    std::vector<Box> boxes;

    BoxRecorder()
    {
        qApp->installEventFilter(this);
    }
    ~BoxRecorder() override
    {
        qApp->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                boxes.push_back({box->objectName(), box->text()});
                QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
            }
        }
        return false;
    }
};

// The files under the directory, the bank and the pictures, that the process still holds open.
QStringList HeldOpenUnder(const QString &dir)
{
    QStringList held;
    const QString root = QDir(dir).canonicalPath();
    QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(root)) {
            held << target;
        }
    }
    return held;
}

struct Row {
    QString id; // the value as SQL text: 7, or '7 or 1=1'
    std::optional<QString> picName;
    std::optional<QByteArray> pic;
};

// A bank in a fresh current directory with the picture folder beside it. The id
// column is declared as given, so a test can put text into it.
class ImportBank : public TempDir
{
  public:
    explicit ImportBank(const std::vector<Row> &rows, const char *idType = "INTEGER PRIMARY KEY")
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open("zuf2013.db", &db) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot create the bank");
        }
        sqlite3_close(db);
        RawExec(QStringLiteral("create table tb_test (id %1, testType INTEGER, question TEXT, pic BLOB, "
                               "picName TEXT)")
                    .arg(QLatin1String(idType)));
        for (const Row &row : rows) {
            // The bank's texts are in code page 936.
            const QString name = row.picName ? QStringLiteral("x'%1'").arg(QLatin1String(toAnsi(*row.picName).toHex()))
                                             : QStringLiteral("NULL");
            const QString pic =
                row.pic ? QStringLiteral("x'%1'").arg(QLatin1String(row.pic->toHex())) : QStringLiteral("NULL");
            // A blob literal would keep the name a blob; cast it to text as a real bank holds it.
            RawExec(QStringLiteral("insert into tb_test (id, testType, question, pic, picName) values (%1, 1, 'q', "
                                   "%2, cast(%3 as text))")
                        .arg(row.id, pic, name));
        }
        QDir().mkdir(kFolder);
    }

    QString picturePath(const QString &name) const
    {
        return QDir::currentPath() + QLatin1Char('/') + kFolder + QLatin1Char('/') + name + QStringLiteral(".JPEG");
    }

    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            throw std::runtime_error("cannot write a picture file");
        }
    }
    void writePicture(const QString &name, const QByteArray &bytes) const
    {
        writeFile(picturePath(name), bytes);
    }

    // What the bank holds as the pic of the row whose id is given as SQL text.
    QByteArray pic(const QString &id) const
    {
        return RawScalar(QStringLiteral("select pic from tb_test where id=") + id);
    }

    QStringList heldOpen() const
    {
        return HeldOpenUnder(path());
    }
};

// Distinct bytes per picture; nothing checks that they form a JPEG.
QByteArray bytesOf(const char *tag)
{
    QByteArray bytes("\xff\xd8\xff\xe0", 4);
    bytes += tag;
    bytes += QByteArray(300, tag[0]);
    return bytes;
}

std::vector<BoxRecorder::Box> runImport()
{
    TFrmImportPic window;
    BoxRecorder recorder;
    window.btnImport->click();
    return recorder.boxes;
}

QString countMessage(int n)
{
    return QString::fromUtf8("成功导入图片数量:") + QString::number(n);
}

TEST(ImportPictures, NoPictureNamesStoresNothingAndCountsZero)
{
    ImportBank bank({{QStringLiteral("1"), std::nullopt, std::nullopt},
                     {QStringLiteral("2"), QString(), std::nullopt},
                     {QStringLiteral("3"), QString(), QByteArray("kept")}});
    // A file that a blank name would point at, should one slip through.
    bank.writePicture(QString(), bytesOf("blank"));

    const auto boxes = runImport();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].objectName, QStringLiteral("messageBox"));
    EXPECT_EQ(boxes[0].text, countMessage(0));
    EXPECT_EQ(bank.pic(QStringLiteral("1")), "<null>");
    EXPECT_EQ(bank.pic(QStringLiteral("2")), "<null>");
    EXPECT_EQ(bank.pic(QStringLiteral("3")), "kept");
    EXPECT_EQ(bank.heldOpen(), QStringList());
}

TEST(ImportPictures, EveryNamedFileIsStoredWholeAndASecondRunDoesTheSame)
{
    const QString chinese = QString::fromUtf8("标志-限速");
    ImportBank bank({{QStringLiteral("3"), QStringLiteral("a1"), std::nullopt},
                     {QStringLiteral("5"), std::nullopt, QByteArray("untouched")},
                     {QStringLiteral("8"), chinese, QByteArray("old picture")},
                     {QStringLiteral("9"), QStringLiteral("c.3"), std::nullopt}});
    const QByteArray a = bytesOf("a"), b = bytesOf("b"), c = bytesOf("c");
    bank.writePicture(QStringLiteral("a1"), a);
    bank.writePicture(chinese, b);
    bank.writePicture(QStringLiteral("c.3"), c);
    // Only the upper-case extension is read.
    bank.writeFile(QDir::currentPath() + QLatin1Char('/') + kFolder + QStringLiteral("/a1.jpeg"), bytesOf("x"));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const auto boxes = runImport();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].objectName, QStringLiteral("messageBox"));
        EXPECT_EQ(boxes[0].text, countMessage(3));
        EXPECT_EQ(bank.pic(QStringLiteral("3")), a);
        EXPECT_EQ(bank.pic(QStringLiteral("5")), "untouched");
        EXPECT_EQ(bank.pic(QStringLiteral("8")), b);
        EXPECT_EQ(bank.pic(QStringLiteral("9")), c);
        EXPECT_EQ(bank.heldOpen(), QStringList());
    }

    // Nothing holds the bank: it can be moved away and removed.
    EXPECT_TRUE(QFile::rename(bank.file(QStringLiteral("zuf2013.db")), bank.file(QStringLiteral("moved.db"))));
    EXPECT_TRUE(QFile::remove(bank.file(QStringLiteral("moved.db"))));
}

TEST(ImportPictures, AMissingFileStopsTheRunWhereItIs)
{
    ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt},
                     {QStringLiteral("2"), QStringLiteral("two"), QByteArray("old two")},
                     {QStringLiteral("3"), QStringLiteral("three"), QByteArray("old three")}});
    bank.writePicture(QStringLiteral("one"), bytesOf("1"));
    bank.writePicture(QStringLiteral("three"), bytesOf("3"));

    const auto boxes = runImport();

    ASSERT_EQ(boxes.size(), 1u) << "the count message must not follow the error";
    EXPECT_EQ(boxes[0].objectName, QStringLiteral("errorBox"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot open file \"") + bank.picturePath(QStringLiteral("two")) +
                                 QStringLiteral("\". No such file or directory."));
    EXPECT_EQ(bank.pic(QStringLiteral("1")), bytesOf("1"));
    EXPECT_EQ(bank.pic(QStringLiteral("2")), "old two");
    EXPECT_EQ(bank.pic(QStringLiteral("3")), "old three");
    EXPECT_EQ(bank.heldOpen(), QStringList());
}

// A bank kept in a folder named on the original platform: the name is code page 936
// bytes, not UTF-8, so only the current directory's own bytes lead to the pictures.
TEST(ImportPictures, ABankInAFolderNamedInCodePage936GetsItsPictures)
{
    ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt}});
    bank.writePicture(QStringLiteral("one"), bytesOf("1"));
    const QByteArray parent = QFile::encodeName(bank.path());
    const QByteArray folder = parent + '/' + toAnsi(QString::fromUtf8("驾考题库"));
    ASSERT_NE(QString::fromUtf8(folder).toUtf8(), folder) << "the name must not be valid UTF-8";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    for (const QByteArray &name : {QByteArray("zuf2013.db"), QFile::encodeName(kFolder)}) {
        ASSERT_EQ(rename((parent + '/' + name).constData(), (folder + '/' + name).constData()), 0);
    }
    ASSERT_EQ(chdir(folder.constData()), 0);
    // QTemporaryDir cannot remove a name it cannot spell: the folder gets a plain one.
    struct Cleanup {
        QByteArray parent, folder;
        ~Cleanup()
        {
            if (chdir(parent.constData()) == 0) {
                rename(folder.constData(), (parent + "/plain").constData());
            }
        }
    } cleanup{parent, folder};

    const auto boxes = runImport();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, countMessage(1));
    EXPECT_EQ(bank.pic(QStringLiteral("1")), bytesOf("1"));
}

// Values from an untrusted bank that must never reach the file system or the SQL
// text. Each sits in the middle row; a file waits wherever the name would lead,
// so only the refusal keeps it from being stored.
TEST(ImportPictures, ANameLeavingTheFolderOrAnIdThatIsNoNumberIsRefused)
{
    struct Case {
        const char *name;
        const char *idType;
        QString id;
        QString picName;
        QString planted; // the file the unchecked name would open, relative to the current directory
        QString expectedStart;
    };
    const QString leaves = QStringLiteral("Picture name \"");
    const Case cases[] = {
        {"parent folder", "INTEGER PRIMARY KEY", QStringLiteral("2"), QStringLiteral("../outside"),
         QStringLiteral("outside.JPEG"), leaves + QStringLiteral("../outside\"")},
        {"sub-folder", "INTEGER PRIMARY KEY", QStringLiteral("2"), QStringLiteral("sub/inner"),
         kFolder + QStringLiteral("/sub/inner.JPEG"), leaves + QStringLiteral("sub/inner\"")},
        {"backslash", "INTEGER PRIMARY KEY", QStringLiteral("2"), QStringLiteral("..\\outside"),
         kFolder + QStringLiteral("/..\\outside.JPEG"), leaves + QStringLiteral("..\\outside\"")},
        {"the parent folder itself", "INTEGER PRIMARY KEY", QStringLiteral("2"), QStringLiteral(".."),
         kFolder + QStringLiteral("/...JPEG"), leaves + QStringLiteral("..\"")},
        {"id with SQL after it", "TEXT", QStringLiteral("'2 or 1=1'"), QStringLiteral("two"),
         kFolder + QStringLiteral("/two.JPEG"), QStringLiteral("Question id \"2 or 1=1\"")},
        {"negative id", "TEXT", QStringLiteral("'-2'"), QStringLiteral("two"), kFolder + QStringLiteral("/two.JPEG"),
         QStringLiteral("Question id \"-2\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt},
                         {c.id, c.picName, QByteArray("old middle")},
                         {QStringLiteral("3"), QStringLiteral("three"), QByteArray("old three")}},
                        c.idType);
        bank.writePicture(QStringLiteral("one"), bytesOf("1"));
        bank.writePicture(QStringLiteral("three"), bytesOf("3"));
        QDir().mkpath(kFolder + QStringLiteral("/sub"));
        bank.writeFile(c.planted, bytesOf("planted"));

        const auto boxes = runImport();

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].objectName, QStringLiteral("errorBox"));
        EXPECT_TRUE(boxes[0].text.startsWith(c.expectedStart)) << boxes[0].text.toStdString();
        EXPECT_EQ(bank.pic(QStringLiteral("1")), bytesOf("1"));
        EXPECT_EQ(bank.pic(c.id), "old middle");
        EXPECT_EQ(bank.pic(QStringLiteral("3")), "old three");
        EXPECT_EQ(bank.heldOpen(), QStringList());
    }
}

// Dots belong to a file name wherever they stand; only the parent folder's own
// name ".." leads out of the folder.
TEST(ImportPictures, NamesWithDotsInsideAreStored)
{
    const QString names[] = {QStringLiteral("P1..JPG"), QStringLiteral("a..b"), QStringLiteral("..."),
                             QStringLiteral("..a"),     QStringLiteral("a.."),  QStringLiteral(".")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt},
                         {QStringLiteral("2"), name, QByteArray("old two")}});
        bank.writePicture(QStringLiteral("one"), bytesOf("1"));
        bank.writePicture(name, bytesOf("2"));

        const auto boxes = runImport();

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, countMessage(2));
        EXPECT_EQ(bank.pic(QStringLiteral("2")), bytesOf("2"));
    }
}

// The largest picture the bank takes: its value limit less room for the rest of
// the question's row.
constexpr qint64 kLargestPicture = kMaxValueBytes - 1024 * 1024;

// A picture file larger than the bank takes in one value: refused by its size,
// before a byte of it is read, with a message naming it. Sparse files, so the
// sizes cost no disk; the largest would have been cut to its last 100 bytes by a
// 32-bit length. A file of the value limit itself would leave no room for the
// rest of its row.
TEST(ImportPictures, AFileLargerThanTheBankTakesIsRefusedBeforeItIsRead)
{
    const qint64 sizes[] = {kMaxValueBytes, qint64(kMaxValueBytes) + 1, qint64(3) << 30, (qint64(4) << 30) + 100};
    for (const qint64 size : sizes) {
        SCOPED_TRACE(size);
        ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt},
                         {QStringLiteral("2"), QStringLiteral("huge"), QByteArray("old two")},
                         {QStringLiteral("3"), QStringLiteral("three"), QByteArray("old three")}});
        bank.writePicture(QStringLiteral("one"), bytesOf("1"));
        bank.writePicture(QStringLiteral("three"), bytesOf("3"));
        QFile huge(bank.picturePath(QStringLiteral("huge")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(size));
        huge.close();
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(huge.fileName()).constData(), IN_ACCESS), 0);

        const auto boxes = runImport();

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].objectName, QStringLiteral("errorBox"));
        EXPECT_EQ(boxes[0].text, QStringLiteral("Picture file \"") + huge.fileName() +
                                     QStringLiteral("\" of question 2 is %1 bytes, more than the %2 bytes the bank "
                                                    "takes in one picture; its picture was not stored.")
                                         .arg(size)
                                         .arg(kLargestPicture));
        char event[4096];
        EXPECT_LT(read(watch, event, sizeof event), 0) << "the file was read";
        close(watch);
        EXPECT_EQ(bank.pic(QStringLiteral("1")), bytesOf("1"));
        EXPECT_EQ(bank.pic(QStringLiteral("2")), "old two");
        EXPECT_EQ(bank.pic(QStringLiteral("3")), "old three");
        EXPECT_EQ(bank.heldOpen(), QStringList());
    }
}

// A camera's photo of 12 megapixels at its finest quality is stored whole beside
// the question's texts, and the question is read back with it, far inside the
// bounds of a request.
TEST(ImportPictures, ACamerasPhotoIsStoredAndReadWhole)
{
    ImportBank bank({{QStringLiteral("1"), QStringLiteral("photo"), std::nullopt}});
    QByteArray bytes = bytesOf("P");
    bytes.append(QByteArray(12'000'000 - bytes.size() - 1, 'P')).append('E');
    bank.writePicture(QStringLiteral("photo"), bytes);
    RawExec(QStringLiteral("update tb_test set question = hex(zeroblob(20000)) where id = 1"));

    const auto boxes = runImport();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, countMessage(1));
    const auto table = QueryTable(QStringLiteral("select * from tb_test where id= 1"));
    TMemoryStream *pic = table->FieldAsBlob(table->FieldIndex(QStringLiteral("pic")));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->data(), bytes);
    EXPECT_EQ(table->FieldAsString(table->FieldIndex(QStringLiteral("question"))).size(), 40000);
}

TEST(ImportPictures, ABankWithoutTheTableStoresNothingAndLeavesNothingOpen)
{
    TempDir dir;
    QDir().mkdir(kFolder);
    const auto boxes = runImport();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].objectName, QStringLiteral("errorBox"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("no such table: tb_test"))) << boxes[0].text.toStdString();
    EXPECT_EQ(HeldOpenUnder(dir.path()), QStringList());
}

// Shown, or drawn without being shown as the screenshots take it.
TEST(ImportWindow, TheLabelShowsItsWholeText)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "drawn");
        TFrmImportPic window;
        if (shown) {
            window.show();
            QApplication::processEvents();
        } else {
            window.grab();
        }
        const Label *label = window.Label1;
        EXPECT_EQ(label->pos(), QPoint(32, 8));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_LE(label->geometry().right(), window.width() - 1) << "the window cuts it off";
    }
}

} // namespace

namespace
{

// Opens a FIFO's writing end as soon as a reader opens it, and closes it at once,
// so that an import that opens the FIFO reads its end instead of waiting for ever.
// When nothing opened it, its own reader ends the wait.
class FifoWriter
{
  public:
    explicit FifoWriter(QByteArray path) : m_path(std::move(path))
    {
        m_thread = std::thread([this] {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    ~FifoWriter()
    {
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (reader >= 0) {
            ::close(reader);
        }
    }
    FifoWriter(const FifoWriter &) = delete;
    FifoWriter &operator=(const FifoWriter &) = delete;

  private:
    QByteArray m_path;
    std::thread m_thread;
};

} // namespace

TEST(ImportPictures, OnlyARegularFileWithBytesInItIsStored)
{
    const struct {
        const char *name;
        std::function<bool(const QByteArray &)> make; // makes the file in the middle row's place
        const char *refusal;
        bool fifo = false;
    } cases[] = {
        {"a FIFO", [](const QByteArray &path) { return mkfifo(path.constData(), 0644) == 0; },
         "is a FIFO (named pipe), not a regular file", true},
        {"a link to /dev/zero", [](const QByteArray &path) { return symlink("/dev/zero", path.constData()) == 0; },
         "is a device, not a regular file"},
        {"a folder", [](const QByteArray &path) { return mkdir(path.constData(), 0755) == 0; },
         "is a folder, not a regular file"},
        {"a link to a /proc file, whose size reads 0",
         [](const QByteArray &path) { return symlink("/proc/self/status", path.constData()) == 0; },
         "has a size of 0 bytes"},
        {"an empty file",
         [](const QByteArray &path) { return QFile(QFile::decodeName(path)).open(QIODevice::WriteOnly); },
         "has a size of 0 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportBank bank({{QStringLiteral("1"), QStringLiteral("one"), std::nullopt},
                         {QStringLiteral("2"), QStringLiteral("two"), QByteArray("old two")},
                         {QStringLiteral("3"), QStringLiteral("three"), QByteArray("old three")}});
        bank.writePicture(QStringLiteral("one"), bytesOf("1"));
        bank.writePicture(QStringLiteral("three"), bytesOf("3"));
        const QString two = bank.picturePath(QStringLiteral("two"));
        ASSERT_TRUE(c.make(QFile::encodeName(two)));

        std::vector<BoxRecorder::Box> boxes;
        {
            const bool fifo =
                QFileInfo(two).isFile() == false && QFileInfo(two).isDir() == false && !QFileInfo(two).isSymLink();
            std::optional<FifoWriter> writer;
            if (fifo) {
                writer.emplace(QFile::encodeName(two));
            }
            boxes = runImport();
        }

        ASSERT_EQ(boxes.size(), 1u) << "the count message must not follow the error";
        EXPECT_EQ(boxes[0].objectName, QStringLiteral("errorBox"));
        EXPECT_EQ(boxes[0].text, QStringLiteral("Picture file \"") + two + QStringLiteral("\" of question 2 ") +
                                     QString::fromLatin1(c.refusal) + QStringLiteral("; its picture was not stored."));
        EXPECT_EQ(bank.pic(QStringLiteral("1")), bytesOf("1"));
        EXPECT_EQ(bank.pic(QStringLiteral("2")), "old two");
        EXPECT_EQ(bank.pic(QStringLiteral("3")), "old three");
        EXPECT_EQ(bank.heldOpen(), QStringList());
    }
}
