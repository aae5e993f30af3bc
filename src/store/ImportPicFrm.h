// Picture import (maintenance), "批量导入试题图片"; no control of the trainer opens it.
#pragma once

#include "platform/Form.h"

#include <QString>

class Label;
class QPushButton;

// The picture import window, a maintenance tool: stores every question's JPEG file
// from the picture folder as its picture. It keeps nothing between runs.
class TFrmImportPic final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmImportPic)
  public:
    explicit TFrmImportPic(QWidget *parent = nullptr);

    Label *Label1 = nullptr;
    QPushButton *btnImport = nullptr;

    void btnImportClick();
};

extern TFrmImportPic *FrmImportPic;

// The picture folder beside the bank, with its final "/": the current directory at
// the moment of the call, then "/Varnel驾考图片/".
QString PictureFolder();

// One import run: every question with a picName gets the bytes of its file in the
// picture folder as its pic, one statement per picture over one connection. Gives
// the number stored. The first failure ends the run with its error; the pictures
// stored before it stay. Nothing stays open once it returns, either way.
int ImportPictures();
