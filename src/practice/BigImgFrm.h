// Picture viewer, "图片原图"; opened by a click on the question picture in the main or the exam window.
#pragma once

#include "platform/Form.h"

class ImageBox;

// The picture viewer: a question's picture at its own size, cut off at the window's
// edges. It keeps its own copy of the picture until the next full-size display.
class TFrmBigImg final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmBigImg)
  public:
    explicit TFrmBigImg(QWidget *parent = nullptr);

    ImageBox *imgTest = nullptr;

    void imgTestClick();
};

extern TFrmBigImg *FrmBigImg;

// The full-size display of both answering windows: copies the clicked window's
// picture into the viewer, sizes the whole viewer, frame included, to the picture
// plus 40 pixels of height, and shows it without blocking. An empty picture
// control changes nothing.
void ShowFullSizePicture(const ImageBox &source);
