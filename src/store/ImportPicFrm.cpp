#include "store/ImportPicFrm.h"

#include "platform/AnsiText.h"
#include "platform/Connect.h"
#include "platform/Exception.h"
#include "platform/Label.h"
#include "platform/Look.h"
#include "platform/Shell.h"
#include "store/SQLiteHelper.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

TFrmImportPic *FrmImportPic = nullptr;

namespace
{

// A picName names a file inside the picture folder; anything that could lead out
// of it is refused before a file is opened.
bool StaysInFolder(const QString &picName)
{
    return !picName.contains(QLatin1Char('/')) && !picName.contains(QLatin1Char('\\')) &&
           !picName.contains(QStringLiteral(".."));
}

} // namespace

namespace
{

const QString kPictureFolderName = QString::fromUtf8("Varnel驾考图片");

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
            QFile file(kPictureFolderName + QLatin1Char('/') + fileName);
            if (!file.open(QIODevice::ReadOnly)) {
                throw Exception(QStringLiteral("Cannot open file \"") + PictureFolder() + fileName +
                                QStringLiteral("\". ") + file.errorString());
            }
            if (file.size() > db.MaxBlobSize()) {
                throw Exception(QStringLiteral("Picture file \"") + PictureFolder() + fileName +
                                QStringLiteral("\" of question ") + id +
                                QStringLiteral(" is %1 bytes, more than the %2 bytes the bank takes in one picture; "
                                               "its picture was not stored")
                                    .arg(file.size())
                                    .arg(db.MaxBlobSize()));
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
