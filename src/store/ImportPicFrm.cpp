#include "store/ImportPicFrm.h"

#include "platform/AnsiText.h"
#include "platform/Connect.h"
#include "platform/Exception.h"
#include "platform/FileKind.h"
#include "platform/Label.h"
#include "platform/Look.h"
#include "platform/Shell.h"
#include "store/SQLiteHelper.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFrmImportPic *FrmImportPic = nullptr;

namespace
{

// A picName names a file inside the picture folder; anything that could lead out
// of it is refused before a file is opened: a folder separator of either system,
// or the parent folder's own name. Two dots inside a name ("P1..JPG") are part of it.
bool StaysInFolder(const QString &picName)
{
    return !picName.contains(QLatin1Char('/')) && !picName.contains(QLatin1Char('\\')) &&
           picName != QStringLiteral("..");
}

// What a picture leaves of the bank's value limit for the rest of its row, which
// SQLite counts with it: a question's texts take a few kilobytes.
constexpr qint64 kRowRoomBytes = 1024 * 1024;

const QString kPictureFolderName = QString::fromUtf8("Varnel驾考图片");

[[noreturn]] void RefusePictureFile(const QString &fullName, const QString &id, const QString &why)
{
    throw Exception(QStringLiteral("Picture file \"") + fullName + QStringLiteral("\" of question ") + id +
                    QStringLiteral(" ") + why + QStringLiteral("; its picture was not stored"));
}

void RefuseUnlessRegular(const struct stat &info, const QString &fullName, const QString &id)
{
    if (!S_ISREG(info.st_mode)) {
        RefusePictureFile(fullName, id,
                          QStringLiteral("is ") + FileKindText(info.st_mode) + QStringLiteral(", not a regular file"));
    }
}

[[noreturn]] void CannotOpen(const QString &fullName, int error)
{
    throw Exception(QStringLiteral("Cannot open file \"") + fullName + QStringLiteral("\". ") + qt_error_string(error));
}

// A picture file opened from a descriptor, which keeps its name for the messages
// about reading it.
class PictureFile final : public QFile
{
  public:
    explicit PictureFile(QString name) : m_name(std::move(name)) {}
    QString fileName() const override
    {
        return m_name;
    }

  private:
    QString m_name;
};

// Opens a picture file for reading, and only a regular file with bytes in it: a
// device or a /proc file would store an empty picture in place of the question's
// own (their size reads 0), and a FIFO would hold the run for ever. Whatever is
// not a regular file is refused by its kind without being opened (opening a device
// can do things); the file is opened without blocking and checked again once open,
// in case it was swapped in between.
void OpenPictureFile(PictureFile &file, const QString &localName, const QString &id)
{
    const QString fullName = file.fileName();
    const QByteArray path = QFile::encodeName(localName);
    struct stat info;
    if (::stat(path.constData(), &info) == 0) {
        RefuseUnlessRegular(info, fullName, id);
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        CannotOpen(fullName, errno);
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        CannotOpen(fullName, error);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Exception(QStringLiteral("Cannot open file \"") + fullName + QStringLiteral("\". ") + file.errorString());
    }
    RefuseUnlessRegular(info, fullName, id);
    if (info.st_size == 0) {
        RefusePictureFile(fullName, id, QStringLiteral("has a size of 0 bytes"));
    }
}

} // namespace

QString PictureFolder()
{
    return QDir::currentPath() + QLatin1Char('/') + kPictureFolderName + QLatin1Char('/');
}

int ImportPictures()
{
    int count = 0;
    const std::unique_ptr<TSQLiteTable> table =
        QueryTable(QStringLiteral("select id,picName from tb_test where picName<>''"));
    // One connection makes every write of the run; the query's own is closed already.
    TSQLiteDatabase db(GetDefaultDBPath());
    while (!table->Eof()) {
        const QString id = table->FieldAsString(table->FieldIndex(QStringLiteral("id")));
        const QString picName = table->FieldAsString(table->FieldIndex(QStringLiteral("picName")));
        if (!StaysInFolder(picName)) {
            throw Exception(QStringLiteral("Picture name \"") + picName + QStringLiteral("\" of question ") + id +
                            QStringLiteral(" leads out of the picture folder; its picture was not stored"));
        }
        if (!IsPlainId(id)) {
            throw Exception(QStringLiteral("Question id \"") + id +
                            QStringLiteral("\" is not a whole number; its picture was not stored"));
        }
        {
            const QString fileName = picName + QStringLiteral(".JPEG");
            // Opened relative to the current directory, so the folder's own bytes
            // name it, whatever their encoding; the messages give the full name.
            PictureFile file(PictureFolder() + fileName);
            OpenPictureFile(file, kPictureFolderName + QLatin1Char('/') + fileName, id);
            const qint64 largest = db.MaxBlobSize() - kRowRoomBytes;
            if (file.size() > largest) {
                RefusePictureFile(file.fileName(), id,
                                  QStringLiteral("is %1 bytes, more than the %2 bytes the bank takes in one picture")
                                      .arg(file.size())
                                      .arg(largest));
            }
            db.UpdateBlob(toAnsi(QStringLiteral("update tb_test set pic = ? where id = ") + id), file);
            ++count;
        } // the file is closed before the next row is read
        table->Next();
    }
    return count;
}

TFrmImportPic::TFrmImportPic(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmImportPic"));
    setWindowTitle(QString::fromUtf8("批量导入试题图片"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(478, 146);
    setProgramIcon();
    setFont(tahoma(11));

    Label1 = new Label(QString::fromUtf8("默认图片存放路径为./Varnel驾考图片"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(tahoma(24));
    // As wide as its text, which is wider than the 393 pixels of the layout in this font.
    Label1->setGeometry(32, 8, 393, 29);
    Label1->setAutoSize(true);

    btnImport = new QPushButton(QString::fromUtf8("开始导入"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setGeometry(32, 64, 393, 65);
    btnImport->setFocus();

    connectHandler(btnImport, &QAbstractButton::clicked, this, [this] { btnImportClick(); });
}

void TFrmImportPic::btnImportClick()
{
    // The run has freed its file, connection and Result table before the count shows.
    const int count = ImportPictures();
    showMessage(QString::fromUtf8("成功导入图片数量:") + QString::number(count));
}
