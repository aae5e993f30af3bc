/*
 * Draws three fixed pictures for the mock exam with QPainter: the exam notice, the hand-in
 * confirmation and the brand logo. Each is drawn onto a transparent premultiplied-ARGB canvas.
 * Each public getter holds its picture in a function-local static, so the drawing runs on the
 * first call only and later calls return the same image. The notice and the hand-in share helpers
 * for fixed-pixel fonts, word-wrapped text and haloed text. The notice's banner also reuses the
 * perspective exam-hall drawing. All positions are absolute pixels tuned to each canvas size.
 */
#include "exam/ExamArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>

namespace
{

// Every caption literal in this file is UTF-8 and becomes a QString through here.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The canvas starts fully transparent, so anything a picture leaves unpainted stays see-through,
// such as the logo's ground.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Turns on smoothing for shapes, text and scaled images; each picture calls this right after
// opening its painter.
void begin(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The font size is set in pixels rather than points, so text keeps the same size on every screen
// and matches the fixed-pixel layout.
QFont chineseFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text inside a box, wrapped at the box's width; gives back the height it took.
int drawWrapped(QPainter &painter, const QRect &box, const QString &text, int flags = Qt::AlignLeft)
{
    // boundingRect is given the same box and flags as the drawing, so the height it reports is the
    // space the wrapped text takes. Callers use that height to place the next item.
    const QRect used = painter.boundingRect(box, flags | Qt::TextWordWrap, text);
    painter.drawText(box, flags | Qt::TextWordWrap, text);
    return used.height();
}

// Text with a thin dark halo, so it reads over a busy picture.
void drawHaloText(QPainter &painter, const QRect &box, int flags, const QString &text, const QColor &fill,
                  const QColor &halo)
{
    painter.setPen(halo);
    // The text is drawn five times in the halo colour, shifted 2 pixels left, right, up, down and
    // down-right, and once in the fill colour on top. The extra down-right copy makes the halo
    // heavier on that side.
    for (const QPoint offset : {QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2), QPoint(2, 2)}) {
        painter.drawText(box.translated(offset), flags, text);
    }
    painter.setPen(fill);
    painter.drawText(box, flags, text);
}

// ------------------------------------------------------------ the exam hall

// A computer exam hall seen from its back: rows of desks with monitors running
// towards a far wall, the rows shrinking with the distance.
void drawExamHall(QPainter &painter, const QRect &area)
{
    // save and restore around the clip leave the caller's clip, pen and brush as they were.
    painter.save();
    painter.setClipRect(area);
    // The horizon sits 38% of the way down; for the 150-pixel banner that is y = 57. Everything
    // converges on the area's horizontal centre.
    const double horizon = area.top() + area.height() * 0.38;
    const double vanishX = area.center().x();

    QLinearGradient wall(0, area.top(), 0, horizon);
    wall.setColorAt(0, QColor(206, 214, 224));
    wall.setColorAt(1, QColor(176, 188, 204));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), horizon - area.top()), wall);
    QLinearGradient floor(0, horizon, 0, area.bottom());
    floor.setColorAt(0, QColor(150, 142, 128));
    floor.setColorAt(1, QColor(196, 186, 166));
    // area.bottom() is the last pixel row (149 for the banner), so the +1 makes the floor reach
    // the area's full height.
    painter.fillRect(QRectF(area.left(), horizon, area.width(), area.bottom() - horizon + 1), floor);

    // Ceiling lights along the wall.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 236));
    for (int i = 0; i < 9; ++i) {
        // Nine lights are spaced evenly from 30 pixels in on each side; for an 804-wide area the
        // step is 744 / 8 = 93 pixels.
        const double x = area.left() + 30 + i * (area.width() - 60) / 8.0;
        painter.drawRoundedRect(QRectF(x - 22, area.top() + 8, 44, 6), 3, 3);
    }
    // Windows in the far wall.
    painter.setBrush(QColor(150, 196, 236));
    for (int i = 0; i < 6; ++i) {
        // Six windows, each 60 wide, are placed 90 apart, starting 250 left of the centre and
        // ending 260 right of it.
        const double x = vanishX - 250 + i * 90;
        painter.drawRect(QRectF(x, area.top() + 24, 60, horizon - area.top() - 34));
    }

    // Desk rows, far to near.
    const int rows = 6;
    for (int r = 0; r < rows; ++r) {
        // t runs from 1/6 (far) to 1 (near), and squaring it bunches the far rows towards the
        // horizon. For the banner, the far row has scale ≈ 0.271 and y ≈ 57 + 92 × 0.106 ≈ 66.7.
        // The near row has scale 1 and y = 149.
        const double t = (r + 1.0) / rows; // 0 far .. 1 near
        const double scale = 0.25 + 0.75 * t * t;
        const double y = horizon + (area.bottom() - horizon) * (0.08 + 0.92 * t * t);
        // The nearest row reaches 0.75 of the width on each side, wider than the area, so the clip
        // cuts off its ends.
        const double halfWidth = area.width() * (0.30 + 0.45 * scale);
        const double deskHeight = 10 * scale;
        painter.setBrush(QColor(226, 220, 206));
        painter.drawRect(QRectF(vanishX - halfWidth, y - deskHeight, 2 * halfWidth, deskHeight));
        painter.setBrush(QColor(120, 110, 96));
        painter.drawRect(QRectF(vanishX - halfWidth, y, 2 * halfWidth, 3 * scale));

        const int seats = 12;
        // Twelve seats share the row. Each monitor is 62% of its slot wide and 72% as tall as it
        // is wide, and it stands a scaled gap above the desk top.
        const double step = 2 * halfWidth / seats;
        for (int s = 0; s < seats; ++s) {
            const double cx = vanishX - halfWidth + (s + 0.5) * step;
            const double w = step * 0.62;
            const double h = w * 0.72;
            const QRectF monitor(cx - w / 2, y - deskHeight - h - 2 * scale, w, h);
            painter.setBrush(QColor(40, 44, 52));
            painter.drawRect(monitor);
            painter.setBrush(QColor(90, 160, 230));
            // The screen inset is larger at the bottom (3 × scale) than on the other sides, which
            // leaves a thicker lower bezel.
            painter.drawRect(monitor.adjusted(1.5 * scale, 1.5 * scale, -1.5 * scale, -3 * scale));
            painter.setBrush(QColor(40, 44, 52));
            painter.drawRect(QRectF(cx - 1.5 * scale, monitor.bottom(), 3 * scale, 2 * scale));
        }
    }
    painter.restore();
}

// ------------------------------------------------------------ the notice

QImage drawNotice()
{
    const int width = 804;
    const int height = 612;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    begin(painter);
    painter.fillRect(image.rect(), QColor(236, 238, 241));

    // Banner: the hall under a blue veil, the title over it.
    const QRect banner(0, 0, width, 150);
    // The hall goes first and the veil over it. The veil's alpha falls from 235 on the left to 120
    // on the right, so more of the hall shows towards the right.
    drawExamHall(painter, banner);
    QLinearGradient veil(0, 0, width, 0);
    veil.setColorAt(0, QColor(12, 64, 160, 235));
    veil.setColorAt(0.55, QColor(24, 96, 196, 190));
    veil.setColorAt(1, QColor(24, 96, 196, 120));
    painter.fillRect(banner, veil);
    // A 4-pixel dark stripe over the banner's last rows, 146 to 149, separates it from the panels.
    painter.fillRect(QRect(0, 146, width, 4), QColor(10, 50, 130));
    painter.setFont(chineseFont(46, true));
    drawHaloText(painter, QRect(0, 28, width, 64), Qt::AlignHCenter | Qt::AlignVCenter, u("驾驶理论考试系统"),
                 Qt::white, QColor(8, 40, 110));
    painter.setFont(chineseFont(17, true));
    drawHaloText(painter, QRect(0, 96, width, 28), Qt::AlignHCenter | Qt::AlignVCenter,
                 u("机动车驾驶人科目一 · 计算机考试"), QColor(230, 240, 255), QColor(8, 40, 110));

    const auto panel = [&painter](const QRect &box, const QString &heading) {
        painter.setPen(QPen(QColor(40, 96, 170), 2));
        painter.setBrush(Qt::white);
        // The 2-pixel frame is inset by 1 so that its pen stays inside the box.
        painter.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 6, 6);
        // The heading bar: rounded at the top like the frame, square where the body starts.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 96, 170));
        painter.drawRoundedRect(QRectF(box.left() + 1, box.top() + 1, box.width() - 2, 36), 6, 6);
        painter.drawRect(QRectF(box.left() + 1, box.top() + 20, box.width() - 2, 17));
        painter.setPen(Qt::white);
        painter.setFont(chineseFont(19, true));
        painter.drawText(QRect(box.left(), box.top() + 1, box.width(), 36), Qt::AlignCenter, heading);
    };

    // Left panel: the hall rules.
    const QRect rules(16, 166, 380, 430);
    panel(rules, u("考试须知"));
    const QStringList items = {
        u("考生应自觉遵守考场纪律，服从监考人员的管理和指挥。"),
        u("进入考场后须关闭手机、传呼机等通讯工具，考场内禁止吸烟，不得吃零食。"),
        u("未经工作人员允许，考生不得擅自进出考场。"),
        u("考场内不得大声喧哗，不得随意走动。"),
        u("考生应认真作答，不得交头接耳。"),
        u("严禁替考，严禁作弊。"),
        u("保持考场清洁，不得随地吐痰、乱扔杂物。"),
        u("爱护公共财物，爱护考试设备。"),
    };
    painter.setFont(chineseFont(16));
    painter.setPen(QColor(40, 40, 40));
    // Items start 54 below the panel top, under the 36-pixel heading bar.
    int y = rules.top() + 54;
    for (int i = 0; i < items.size(); ++i) {
        const QString number = QString::number(i + 1) + u("、");
        // The number has its own 30-pixel column and the text starts 42 in, so wrapped lines stay
        // aligned after the number.
        painter.drawText(QRect(rules.left() + 14, y, 30, 22), Qt::AlignLeft | Qt::AlignTop, number);
        // y advances by the height the wrapped item actually took plus 16; the box's 80-pixel
        // height does not set the step.
        y += drawWrapped(painter, QRect(rules.left() + 42, y, rules.width() - 58, 80), items.at(i)) + 16;
    }

    // Right panel: seat and candidate; the band under the name stays empty for the button.
    const QRect desk(412, 166, 376, 430);
    panel(desk, u("考生信息"));
    painter.setPen(QColor(20, 40, 90));
    painter.setFont(chineseFont(24, true));
    painter.drawText(QRect(desk.left(), desk.top() + 52, desk.width(), 36), Qt::AlignCenter, u("Varnel驾考第01考台"));
    painter.setPen(QPen(QColor(200, 206, 216), 1));
    painter.drawLine(desk.left() + 20, desk.top() + 98, desk.right() - 20, desk.top() + 98);
    painter.setPen(QColor(210, 20, 20));
    painter.setFont(chineseFont(18, true));
    painter.drawText(QRect(desk.left() + 40, desk.top() + 112, desk.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     u("身份证号：110101199001011234"));
    painter.drawText(QRect(desk.left() + 40, desk.top() + 146, desk.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     u("考生姓名：Varnel"));
    painter.setFont(chineseFont(20, true));
    // The gap between the name line, which ends 174 below the panel top, and this line at 250 is
    // the empty band for the confirm button.
    painter.drawText(QRect(desk.left(), desk.top() + 250, desk.width(), 30), Qt::AlignCenter,
                     u("请点击【确定】按钮开始考试"));
    painter.setPen(QPen(QColor(200, 206, 216), 1));
    painter.drawLine(desk.left() + 20, desk.top() + 300, desk.right() - 20, desk.top() + 300);
    painter.setPen(QColor(30, 80, 200));
    painter.setFont(chineseFont(14));
    drawWrapped(painter, QRect(desk.left() + 20, desk.top() + 316, desk.width() - 40, 104),
                u("操作提示：每道考题选择答案后，确认答案并点击【下一题】，系统即判定对错；"
                  "答错的题目将同时显示正确答案。答案一经确认，不能再修改。"));
    return image;
}

// ------------------------------------------------------------ the hand-in

QImage drawSubmit()
{
    // The 442 rows split into a 76-pixel title bar, the green area down to y = 330 and a 112-pixel
    // purple band at the bottom.
    const int width = 459;
    const int height = 442;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    begin(painter);

    // Teal title bar with the title in large red characters.
    QLinearGradient teal(0, 0, 0, 76);
    teal.setColorAt(0, QColor(0, 150, 150));
    teal.setColorAt(1, QColor(0, 112, 112));
    painter.fillRect(QRect(0, 0, width, 76), teal);
    painter.setFont(chineseFont(40, true));
    drawHaloText(painter, QRect(0, 0, width, 76), Qt::AlignCenter, u("考试确认窗口"), QColor(230, 20, 20), Qt::white);

    // The hints on green.
    QLinearGradient green(0, 76, 0, 330);
    green.setColorAt(0, QColor(40, 150, 70));
    green.setColorAt(1, QColor(24, 118, 52));
    painter.fillRect(QRect(0, 76, width, 254), green);
    painter.setPen(Qt::white);
    painter.setFont(chineseFont(24, true));
    painter.drawText(QRect(28, 92, width - 56, 36), Qt::AlignLeft | Qt::AlignVCenter, u("操作提示"));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    painter.drawLine(28, 132, width - 28, 132);
    painter.setPen(Qt::white);
    painter.setFont(chineseFont(17));
    int y = 148;
    const QString hints[] = {
        u("1、点击【确认交卷】，将提交本次考试成绩，并结束考试！"),
        u("2、点击【继续考试】，将关闭此窗口，继续考试！"),
    };
    for (const QString &hint : hints) {
        // The hints start at 148, under the rule at 132, and each advances y by its wrapped height
        // plus 18.
        y += drawWrapped(painter, QRect(28, y, width - 56, 90), hint) + 18;
    }

    // The shared hand-in sketch in the free corner of the green.
    const QImage sketch(QStringLiteral(":/tessovar/submit.png"));
    // A missing or unreadable resource gives a null image, and the corner is then left plain
    // green.
    if (!sketch.isNull()) {
        // The 88-pixel square sits 28 from the right edge and 8 above the green area's bottom: x =
        // 459 − 116 = 343, y = 330 − 96 = 234.
        painter.drawImage(QRect(width - 28 - 88, 330 - 8 - 88, 88, 88), sketch);
    }

    // A plain purple band that the buttons sit on.
    painter.fillRect(QRect(0, 330, width, height - 330), QColor(104, 56, 150));
    return image;
}

// ------------------------------------------------------------ the brand logo

// One round leaf of the clover, its stalk end at the origin, reaching along -y.
QPainterPath leaf(double length)
{
    // For leaf(30), r = 9. The first cubic sweeps out to the left and up to one tip point. The
    // quadratic's control point lies below the two tip points, which leaves a small notch at the
    // tip. The last cubic mirrors the first back to the origin, so the leaf is symmetric about the
    // y axis.
    const double r = 0.30 * length;
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(-r * 1.6, -length * 0.35, -r * 1.9, -length + r * 0.2, -r * 0.55, -length + r * 0.15);
    path.quadTo(0, -length + r * 0.55, r * 0.55, -length + r * 0.15);
    path.cubicTo(r * 1.9, -length + r * 0.2, r * 1.6, -length * 0.35, 0, 0);
    return path;
}

QImage drawBrandLogo()
{
    QImage image = canvas(100, 100);
    QPainter painter(&image);
    begin(painter);
    const QColor brown(128, 72, 28);
    const QColor light(176, 112, 52);

    painter.save();
    // The clover is centred at (50, 40), which leaves the lowest 26 rows for the name.
    painter.translate(50, 40);
    painter.setPen(QPen(brown, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(light);
    for (int i = 0; i < 4; ++i) {
        painter.save();
        // Each leaf points up before rotation, so 45, 135, 225 and 315 degrees turn the four
        // leaves to the diagonals. Each save and restore undoes its rotation before the next leaf.
        painter.rotate(45 + 90 * i);
        painter.drawPath(leaf(30));
        painter.restore();
    }
    // The stalk.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brown, 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stalk;
    stalk.moveTo(0, 2);
    // The stalk ends at (16, 28) from the centre, which is (66, 68) on the canvas, just above the
    // text box that starts at 74.
    stalk.quadTo(6, 20, 16, 28);
    painter.drawPath(stalk);
    painter.restore();

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(brown);
    painter.drawText(QRect(0, 74, 100, 26), Qt::AlignCenter, QStringLiteral("Varnel"));
    return image;
}

} // namespace

const QImage &NoticePicture()
{
    // The static is built on the first call only; every later call returns a reference to this
    // same image, which lives until the program exits.
    static const QImage picture = drawNotice();
    return picture;
}

const QImage &SubmitPicture()
{
    static const QImage picture = drawSubmit();
    return picture;
}

const QImage &BrandLogoPicture()
{
    static const QImage picture = drawBrandLogo();
    return picture;
}
