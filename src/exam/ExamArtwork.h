#pragma once

#include <QImage>

// The mock exam's design pictures. The shared artwork holds no picture of these
// sizes and contents, so the exam draws its own, once, on first use; each comes
// back the same on every call.

// The exam notice: a blue banner with the title over an exam hall, the hall rules
// on the left, the seat, the candidate and the start instruction on the right,
// with an empty band under the candidate's name where the confirm button sits.
// 804 x 612 pixels.
const QImage &NoticePicture();

// The hand-in confirmation: a teal title bar, the two hints on green and a plain
// purple band for the two buttons. 459 x 442 pixels.
const QImage &SubmitPicture();

// The brand logo of the candidate box: brown on a transparent ground. 100 x 100 pixels.
const QImage &BrandLogoPicture();
