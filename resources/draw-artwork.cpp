// Draws the program's artwork: icon, car, button glyphs, marks, banners and the
// exam pictures. Every picture is made of a few simple shapes so that it stays
// crisp at the small size it is shown at; run it again after changing a shape.
//
//     QT_QPA_PLATFORM=offscreen build/draw-artwork resources

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The house greens and the few other colours every picture shares.
const QColor kLeaf(46, 160, 67);
const QColor kLeafLight(120, 210, 110);
const QColor kLeafDark(20, 100, 40);
const QColor kBrandGreen(0, 128, 0);
const QColor kBrandGreenLight(40, 170, 60);
const QColor kRed(214, 30, 36);
const QColor kRedLight(250, 90, 80);
const QColor kRedDark(130, 10, 16);
const QColor kInk(60, 60, 60);

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen roundPen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont latinFont(int pixels, bool bold = true)
{
    return pixelFont(QStringLiteral("DejaVu Sans"), pixels, bold);
}

QFont chineseFont(int pixels, bool bold = true)
{
    return pixelFont(QStringLiteral("WenQuanYi Micro Hei"), pixels, bold);
}

// A closed filled arrowhead at `tip`, pointing along `angle` (radians, y down).
QPainterPath arrowHead(QPointF tip, double angle, double length, double halfWidth)
{
    const QPointF along(std::cos(angle), std::sin(angle));
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * length;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + across * halfWidth);
    path.lineTo(base - across * halfWidth);
    path.closeSubpath();
    return path;
}

// The shape of a tick mark inside the box (x, y, size, size).
QPainterPath tickPath(double x, double y, double size)
{
    QPainterPath path;
    path.moveTo(x + 0.16 * size, y + 0.54 * size);
    path.lineTo(x + 0.40 * size, y + 0.78 * size);
    path.lineTo(x + 0.86 * size, y + 0.22 * size);
    return path;
}

// A bold green tick with a darker rim, so it reads on white and on grey.
void drawTick(QPainter &painter, double x, double y, double size, double weight)
{
    const QPainterPath path = tickPath(x, y, size);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(kLeafDark, weight + 2));
    painter.drawPath(path);
    QLinearGradient fill(x, y, x, y + size);
    fill.setColorAt(0, kLeafLight);
    fill.setColorAt(1, kLeaf);
    painter.setPen(QPen(QBrush(fill), weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// ---------------------------------------------------------------- clover

// One heart-shaped leaf with its point at the origin, reaching `length` along -y:
// two round lobes joined to the point by their tangents.
QPainterPath heartLeaf(double length)
{
    const double r = 0.31 * length;
    const QPointF lobes[2] = {QPointF(-0.27 * length, -length + r), QPointF(0.27 * length, -length + r)};
    QPainterPath leaf;
    leaf.setFillRule(Qt::WindingFill);
    for (const QPointF &c : lobes) {
        leaf.addEllipse(c, r, r);
    }
    // The outer tangents from the point to each lobe close the heart.
    QPointF touch[2];
    for (int side = 0; side < 2; ++side) {
        const QPointF c = lobes[side];
        const double d = std::hypot(c.x(), c.y());
        const double toCentre = std::atan2(c.y(), c.x());
        const double spread = std::asin(r / d);
        const double angle = side == 0 ? toCentre - spread : toCentre + spread;
        const double reach = std::sqrt(d * d - r * r);
        touch[side] = QPointF(reach * std::cos(angle), reach * std::sin(angle));
    }
    QPolygonF wedge;
    wedge << QPointF(0, 0) << touch[0] << lobes[0] << lobes[1] << touch[1];
    QPainterPath wedgePath;
    wedgePath.addPolygon(wedge);
    wedgePath.closeSubpath();
    return leaf.united(wedgePath).simplified();
}

// A four-leaf clover centred at `centre` whose leaves reach `radius`, with a stem
// bending down to the right. `rim` outlines it so it stands out on any ground.
void drawClover(QPainter &painter, QPointF centre, double radius, const QColor &rim, double rimWidth)
{
    painter.save();
    painter.translate(centre);

    // The stem first, so the leaves overlap its top.
    QPainterPath stem;
    stem.moveTo(0, 0);
    stem.cubicTo(0.0 * radius, 0.5 * radius, 0.1 * radius, 0.95 * radius, 0.42 * radius, 1.22 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(rim, 0.11 * radius + 2 * rimWidth));
    painter.drawPath(stem);
    painter.setPen(roundPen(kLeafDark, 0.11 * radius));
    painter.drawPath(stem);

    const QPainterPath leaf = heartLeaf(radius);
    for (int k = 0; k < 4; ++k) {
        painter.save();
        painter.rotate(45 + 90 * k);
        QLinearGradient fill(0, 0, 0, -radius);
        fill.setColorAt(0, kLeafDark);
        fill.setColorAt(0.45, kLeaf);
        fill.setColorAt(1, kLeafLight);
        painter.setPen(QPen(rim, rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(fill);
        painter.drawPath(leaf);
        // A pale vein down the middle of each leaf, and a light crescent inside each lobe.
        painter.setPen(roundPen(QColor(255, 255, 255, 110), std::max(1.0, 0.045 * radius)));
        painter.drawLine(QPointF(0, -0.12 * radius), QPointF(0, -0.62 * radius));
        painter.restore();
    }
    // A small dark heart where the leaves meet.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLeafDark);
    painter.drawEllipse(QPointF(0, 0), 0.09 * radius, 0.09 * radius);
    painter.restore();
}

QImage drawIcon()
{
    QImage image = canvas(96, 96);
    QPainter painter(&image);
    begin(painter);
    drawClover(painter, QPointF(46, 42), 39, QColor(10, 70, 25), 1.5);
    return image;
}

// ---------------------------------------------------------------- car

// A red sports car facing right, drawn into a 128 x 80 box; the caller scales it.
void drawCar(QPainter &painter)
{
    const QPointF wheels[2] = {QPointF(31, 59), QPointF(99, 59)};
    const double tyre = 12.5;

    // Shadow on the road.
    QRadialGradient shadow(QPointF(0, 0), 62);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.save();
    painter.translate(64, 70);
    painter.scale(1.0, 0.1);
    painter.drawEllipse(QPointF(0, 0), 62, 62);
    painter.restore();

    // The body: low tail, fastback roof, long bonnet, wedge nose.
    QPainterPath body;
    body.moveTo(8, 60);
    body.lineTo(5, 50);
    body.cubicTo(5, 43, 8, 40, 14, 38);
    body.lineTo(38, 33);
    body.cubicTo(46, 25, 54, 20, 66, 19);
    body.cubicTo(76, 19, 82, 22, 92, 31);
    body.lineTo(116, 36);
    body.cubicTo(122, 38, 124, 42, 124, 47);
    body.lineTo(124, 54);
    body.cubicTo(124, 58, 121, 60, 117, 60);
    body.closeSubpath();
    // Wheel arches.
    QPainterPath arches;
    for (const QPointF &w : wheels) {
        arches.addEllipse(w, tyre + 2.5, tyre + 2.5);
    }
    body = body.subtracted(arches);

    QLinearGradient paint(0, 19, 0, 60);
    paint.setColorAt(0, kRedLight);
    paint.setColorAt(0.35, kRed);
    paint.setColorAt(1, kRedDark);
    painter.setPen(QPen(kRedDark.darker(140), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(paint);
    painter.drawPath(body);

    // Glass: side window split by the door pillar.
    QPainterPath glass;
    glass.moveTo(42, 34);
    glass.cubicTo(49, 27, 55, 23, 65, 22.5);
    glass.cubicTo(74, 22.5, 80, 25, 87, 32);
    glass.lineTo(87, 34);
    glass.closeSubpath();
    QLinearGradient sky(0, 22, 0, 34);
    sky.setColorAt(0, QColor(200, 230, 250));
    sky.setColorAt(1, QColor(70, 120, 170));
    painter.setPen(QPen(QColor(40, 40, 50), 1.2));
    painter.setBrush(sky);
    painter.drawPath(glass);
    painter.setPen(QPen(QColor(60, 20, 20), 2.2));
    painter.drawLine(QPointF(68, 22.5), QPointF(66, 34));

    // Shoulder highlight, door seam, side intake, lights.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(QColor(255, 200, 190, 170), 1.6));
    QPainterPath shoulder;
    shoulder.moveTo(14, 41);
    shoulder.lineTo(40, 37);
    shoulder.lineTo(92, 37);
    shoulder.lineTo(116, 40);
    painter.drawPath(shoulder);
    painter.setPen(QPen(QColor(110, 10, 14), 1.0));
    painter.drawLine(QPointF(44, 36), QPointF(47, 55));
    painter.drawLine(QPointF(86, 36), QPointF(84, 52));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 10, 12));
    QPainterPath intake;
    intake.moveTo(48, 47);
    intake.lineTo(60, 46);
    intake.lineTo(58, 50);
    intake.lineTo(49, 50.5);
    intake.closeSubpath();
    painter.drawPath(intake);
    painter.setBrush(QColor(255, 245, 200));
    painter.setPen(QPen(QColor(150, 120, 60), 0.8));
    painter.drawEllipse(QRectF(114, 39.5, 9, 4.5));
    painter.setBrush(QColor(255, 160, 40));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(5.5, 42, 4, 5));

    // Dark wheel wells above the sill, then the wheels: tyre, alloy rim, spokes, hub.
    painter.save();
    painter.setClipRect(QRectF(0, 0, 128, 59.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(45, 12, 14));
    for (const QPointF &w : wheels) {
        painter.drawEllipse(w, tyre + 2, tyre + 2);
    }
    painter.restore();
    for (const QPointF &w : wheels) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(28, 28, 30));
        painter.drawEllipse(w, tyre, tyre);
        QRadialGradient alloy(w - QPointF(2, 2), 8);
        alloy.setColorAt(0, QColor(245, 245, 245));
        alloy.setColorAt(1, QColor(140, 145, 150));
        painter.setBrush(alloy);
        painter.drawEllipse(w, 7.5, 7.5);
        painter.setPen(roundPen(QColor(90, 95, 100), 1.6));
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 - kPi / 2;
            painter.drawLine(w, w + QPointF(6.5 * std::cos(a), 6.5 * std::sin(a)));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(w, 2, 2);
    }
}

QImage drawCarImage(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter painter(&image);
    begin(painter);
    const double scale = std::min(width / 128.0, height / 80.0);
    // The car fills its box from x 4 to 124 and y 19 to 72; centre that part.
    const double used = (72 - 18) * scale;
    painter.translate((width - 128 * scale) / 2, (height - used) / 2 - 18 * scale);
    painter.scale(scale, scale);
    drawCar(painter);
    return image;
}

// ---------------------------------------------------------------- glyphs

// A 30 x 30 glyph drawn by `draw` onto a transparent canvas.
QImage glyph(const std::function<void(QPainter &)> &draw)
{
    QImage image = canvas(30, 30);
    QPainter painter(&image);
    begin(painter);
    draw(painter);
    return image;
}

QLinearGradient greenFill(double top, double bottom)
{
    QLinearGradient fill(0, top, 0, bottom);
    fill.setColorAt(0, kLeafLight);
    fill.setColorAt(1, kLeaf.darker(115));
    return fill;
}

void drawDoubleArrow(QPainter &painter)
{
    // Two fast-forward wedges.
    for (double x : {3.0, 14.0}) {
        QPainterPath wedge;
        wedge.moveTo(x, 5);
        wedge.lineTo(x + 13, 15);
        wedge.lineTo(x, 25);
        wedge.lineTo(x + 3, 15);
        wedge.closeSubpath();
        painter.setPen(QPen(kLeafDark, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(greenFill(5, 25));
        painter.drawPath(wedge);
    }
}

void drawShuffle(QPainter &painter)
{
    QPainterPath down;
    down.moveTo(3, 8);
    down.lineTo(8, 8);
    down.cubicTo(15, 8, 15, 22, 22, 22);
    QPainterPath up;
    up.moveTo(3, 22);
    up.lineTo(8, 22);
    up.cubicTo(15, 22, 15, 8, 22, 8);
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath *path : {&down, &up}) {
        painter.setPen(roundPen(kLeafDark, 4.6));
        painter.drawPath(*path);
        painter.setPen(roundPen(kLeaf, 2.6));
        painter.drawPath(*path);
    }
    // The second arrow is drawn over the first, so the crossing reads.
    painter.setPen(QPen(kLeafDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kLeaf);
    painter.drawPath(arrowHead(QPointF(28, 22), 0, 8, 5));
    painter.drawPath(arrowHead(QPointF(28, 8), 0, 8, 5));
}

void drawNotebook(QPainter &painter)
{
    // Cover and pages.
    painter.setPen(QPen(QColor(30, 70, 130), 1.0));
    painter.setBrush(QColor(60, 120, 200));
    painter.drawRoundedRect(QRectF(5.5, 2.5, 18, 24), 2, 2);
    painter.setPen(QPen(QColor(150, 150, 150), 0.8));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 3.5, 14, 22));
    painter.setPen(QPen(QColor(140, 170, 220), 1.0));
    for (double y = 8; y <= 22; y += 3.5) {
        painter.drawLine(QPointF(11, y), QPointF(20.5, y));
    }
    // Spiral rings on the spine.
    painter.setPen(roundPen(QColor(80, 80, 90), 1.4));
    for (double y = 5.5; y <= 24; y += 4.5) {
        painter.drawLine(QPointF(4, y), QPointF(10, y));
    }
    // A pencil lying across the lower right corner.
    painter.save();
    painter.translate(22, 20);
    painter.rotate(-50);
    painter.setPen(QPen(QColor(120, 80, 0), 0.8));
    painter.setBrush(QColor(250, 200, 40));
    painter.drawRect(QRectF(-10, -2.4, 15, 4.8));
    painter.setBrush(QColor(240, 140, 160));
    painter.drawRect(QRectF(5, -2.4, 3.5, 4.8));
    QPainterPath tip;
    tip.moveTo(-10, -2.4);
    tip.lineTo(-15, 0);
    tip.lineTo(-10, 2.4);
    tip.closeSubpath();
    painter.setBrush(QColor(240, 210, 160));
    painter.drawPath(tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPath(arrowHead(QPointF(-15, 0), kPi, 2, 1));
    painter.restore();
}

void drawClipboard(QPainter &painter)
{
    painter.setPen(QPen(QColor(110, 70, 30), 1.0));
    painter.setBrush(QColor(190, 130, 70));
    painter.drawRoundedRect(QRectF(4.5, 3.5, 21, 25), 2.5, 2.5);
    painter.setPen(QPen(QColor(170, 170, 170), 0.8));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7.5, 6.5, 15, 19.5));
    // The clip.
    painter.setPen(QPen(QColor(70, 70, 80), 1.0));
    painter.setBrush(QColor(180, 185, 195));
    painter.drawRoundedRect(QRectF(10.5, 1.5, 9, 5.5), 1.5, 1.5);
    // Three ticked lines.
    for (int row = 0; row < 3; ++row) {
        const double y = 10 + row * 5.5;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(roundPen(kLeaf.darker(110), 1.8));
        QPainterPath tick;
        tick.moveTo(9, y);
        tick.lineTo(10.6, y + 1.8);
        tick.lineTo(13.5, y - 1.6);
        painter.drawPath(tick);
        painter.setPen(roundPen(QColor(120, 120, 130), 1.4));
        painter.drawLine(QPointF(15, y + 0.3), QPointF(20.5, y + 0.3));
    }
}

void drawFlag(QPainter &painter)
{
    // Pole with a knob.
    painter.setPen(roundPen(QColor(90, 90, 100), 2.2));
    painter.drawLine(QPointF(7, 4), QPointF(7, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 170, 60));
    painter.drawEllipse(QPointF(7, 3.5), 2, 2);
    // A waving cloth.
    QPainterPath cloth;
    cloth.moveTo(8, 5);
    cloth.cubicTo(13, 2, 18, 9, 26, 5);
    cloth.lineTo(26, 17);
    cloth.cubicTo(18, 21, 13, 14, 8, 17);
    cloth.closeSubpath();
    QLinearGradient red(8, 5, 26, 17);
    red.setColorAt(0, kRedLight);
    red.setColorAt(1, kRed.darker(115));
    painter.setPen(QPen(kRedDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(red);
    painter.drawPath(cloth);
}

void drawAbcTick(QPainter &painter)
{
    drawTick(painter, 4, 9, 22, 4.0);
    const QFont font = latinFont(10);
    const QFontMetricsF metrics(font);
    const QString abc = QStringLiteral("ABC");
    QPainterPath letters;
    letters.addText((30 - metrics.horizontalAdvance(abc)) / 2, 1 + metrics.capHeight(), font, abc);
    // A white halo keeps the letters apart from the tick below them.
    painter.setPen(roundPen(QColor(255, 255, 255, 220), 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letters);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 70, 150));
    painter.drawPath(letters);
}

void drawBattery(QPainter &painter)
{
    painter.setPen(QPen(kLeafDark, 1.6));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(2.5, 8.5, 22, 13), 2.5, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLeafDark);
    painter.drawRoundedRect(QRectF(24.5, 12, 3.5, 6), 1, 1);
    // Charge bars.
    for (int k = 0; k < 4; ++k) {
        painter.setBrush(greenFill(10, 20));
        painter.drawRoundedRect(QRectF(4.8 + k * 4.6, 10.8, 3.8, 8.4), 0.8, 0.8);
    }
}

// ---------------------------------------------------------------- marks

QImage drawTickImage()
{
    QImage image = canvas(24, 24);
    QPainter painter(&image);
    begin(painter);
    drawTick(painter, 0, 0.5, 24, 4.0);
    return image;
}

QImage drawCrossImage()
{
    QImage image = canvas(21, 21);
    QPainter painter(&image);
    begin(painter);
    const double a = 4.5, b = 16.5;
    for (const auto &[pen, width] : {std::pair{kRedDark, 5.6}, std::pair{kRed, 3.6}}) {
        painter.setPen(roundPen(pen, width));
        painter.drawLine(QPointF(a, a), QPointF(b, b));
        painter.drawLine(QPointF(b, a), QPointF(a, b));
    }
    return image;
}

// ---------------------------------------------------------------- banners

void fillBrandGround(QPainter &painter, const QRectF &rect, double radius)
{
    QLinearGradient ground(rect.topLeft(), rect.bottomLeft());
    ground.setColorAt(0, kBrandGreenLight);
    ground.setColorAt(1, kBrandGreen.darker(115));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(rect, radius, radius);
    // A soft sheen across the upper half.
    QLinearGradient sheen(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawRoundedRect(QRectF(rect.left(), rect.top(), rect.width(), rect.height() / 2), radius, radius);
}

QImage drawLogo()
{
    QImage image = canvas(360, 90);
    QPainter painter(&image);
    begin(painter);
    fillBrandGround(painter, QRectF(0, 0, 360, 90), 10);
    // The clover on a white disc, so its greens stand off the green ground.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(46, 45), 37, 37);
    drawClover(painter, QPointF(45, 40), 28, QColor(10, 70, 25), 1.2);

    painter.setPen(Qt::white);
    painter.setFont(chineseFont(38));
    painter.drawText(QRectF(95, 6, 260, 48), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Varnel软件"));
    painter.setPen(QColor(235, 255, 235));
    painter.setFont(latinFont(17, false));
    painter.drawText(QRectF(97, 54, 260, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("www.varnel.example"));
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawLine(QPointF(97, 55.5), QPointF(340, 55.5));
    return image;
}

QImage drawBrand()
{
    QImage image = canvas(150, 40);
    QPainter painter(&image);
    begin(painter);
    fillBrandGround(painter, QRectF(0, 0, 150, 40), 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 20), 15, 15);
    drawClover(painter, QPointF(19.5, 17.5), 11, QColor(10, 70, 25), 0.8);
    painter.setPen(Qt::white);
    painter.setFont(latinFont(22));
    painter.drawText(QRectF(39, 0, 108, 40), Qt::AlignCenter, QStringLiteral("Varnel"));
    return image;
}

// ---------------------------------------------------------------- exam pictures

// A round wall clock at `centre` showing ten past ten.
void drawClock(QPainter &painter, QPointF centre, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(centre + QPointF(3, 4), radius, radius);
    QRadialGradient rim(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    rim.setColorAt(0, QColor(90, 170, 240));
    rim.setColorAt(1, QColor(20, 80, 160));
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius * 0.82, radius * 0.82);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        const QPointF dir(std::sin(a), -std::cos(a));
        const double inner = k % 3 == 0 ? 0.62 : 0.70;
        painter.setPen(roundPen(QColor(40, 60, 90), k % 3 == 0 ? 3.5 : 2));
        painter.drawLine(centre + dir * radius * inner, centre + dir * radius * 0.76);
    }
    const auto hand = [&](double turns, double length, double width, const QColor &colour) {
        const double a = turns * 2 * kPi;
        painter.setPen(roundPen(colour, width));
        painter.drawLine(centre, centre + QPointF(std::sin(a), -std::cos(a)) * radius * length);
    };
    hand(10.17 / 12, 0.40, 5, QColor(30, 40, 60));
    hand(10.0 / 60, 0.58, 3.5, QColor(30, 40, 60));
    hand(40.0 / 60, 0.64, 1.6, kRed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawEllipse(centre, 3.5, 3.5);
}

// A sheet of paper with a drop shadow; `lines` grey text bars, answer boxes ticked in green.
void drawExamSheet(QPainter &painter, const QRectF &sheet, int lines)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawRoundedRect(sheet.translated(4, 5), 4, 4);
    painter.setPen(QPen(QColor(170, 185, 200), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, 4, 4);
    // A title bar in the house green.
    const double margin = sheet.width() * 0.09;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLeaf);
    painter.drawRoundedRect(QRectF(sheet.left() + margin, sheet.top() + margin, sheet.width() * 0.55, 9), 3, 3);
    const double first = sheet.top() + 2 * margin + 9;
    const double step = (sheet.bottom() - margin - first) / lines;
    for (int k = 0; k < lines; ++k) {
        const double y = first + (step - 10) / 2 + k * step;
        const QRectF box(sheet.left() + margin, y, 10, 10);
        painter.setPen(QPen(QColor(100, 130, 170), 1.2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 2, 2);
        if (k % 3 != 2) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(roundPen(kLeaf.darker(110), 2.2));
            painter.drawPath(tickPath(box.left() - 1, box.top() - 1, 12));
        }
        painter.setPen(roundPen(QColor(190, 200, 212), 3.5));
        const double end = sheet.right() - margin - (k % 2 ? sheet.width() * 0.18 : 0);
        painter.drawLine(QPointF(box.right() + 8, box.center().y()), QPointF(end, box.center().y()));
    }
}

QImage drawNotice()
{
    QImage image = canvas(480, 300);
    QPainter painter(&image);
    begin(painter);

    // Sky, hills and a road.
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(170, 215, 250));
    sky.setColorAt(1, QColor(225, 242, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0, 0, 480, 300), 14, 14);
    painter.setClipPath([] {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, 480, 300), 14, 14);
        return clip;
    }());
    QPainterPath far;
    far.moveTo(0, 210);
    far.cubicTo(110, 160, 200, 200, 300, 180);
    far.cubicTo(380, 165, 440, 185, 480, 175);
    far.lineTo(480, 300);
    far.lineTo(0, 300);
    far.closeSubpath();
    painter.setBrush(QColor(150, 210, 130));
    painter.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 235);
    near.cubicTo(140, 205, 300, 240, 480, 215);
    near.lineTo(480, 300);
    near.lineTo(0, 300);
    near.closeSubpath();
    painter.setBrush(QColor(90, 175, 90));
    painter.drawPath(near);
    painter.setBrush(QColor(90, 100, 115));
    painter.drawRect(QRectF(0, 262, 480, 38));
    painter.setPen(QPen(QColor(250, 250, 250), 3, Qt::CustomDashLine, Qt::FlatCap));
    QPen dashes = painter.pen();
    dashes.setDashPattern({6, 5});
    painter.setPen(dashes);
    painter.drawLine(QPointF(0, 282), QPointF(480, 282));

    // The exam sheet, tilted a little, with the clock beside it.
    painter.save();
    painter.translate(250, 128);
    painter.rotate(-4);
    drawExamSheet(painter, QRectF(-95, -108, 190, 220), 7);
    painter.restore();
    drawClock(painter, QPointF(400, 78), 50);

    // The car driving along the road.
    painter.save();
    painter.translate(24, 188);
    painter.scale(1.25, 1.25);
    drawCar(painter);
    painter.restore();
    return image;
}

QImage drawSubmit()
{
    QImage image = canvas(128, 128);
    QPainter painter(&image);
    begin(painter);
    painter.save();
    painter.translate(58, 64);
    painter.rotate(-6);
    drawExamSheet(painter, QRectF(-40, -52, 80, 104), 4);
    painter.restore();
    // A big check mark over the paper.
    drawTick(painter, 34, 40, 72, 10);
    // The pen, lying across the lower right corner.
    painter.save();
    painter.translate(96, 92);
    painter.rotate(-45);
    QLinearGradient barrel(0, -5, 0, 5);
    barrel.setColorAt(0, QColor(90, 150, 230));
    barrel.setColorAt(1, QColor(20, 60, 140));
    painter.setPen(QPen(QColor(15, 40, 90), 1));
    painter.setBrush(barrel);
    painter.drawRoundedRect(QRectF(-22, -5, 46, 10), 4, 4);
    painter.setBrush(QColor(200, 205, 215));
    painter.drawRect(QRectF(-24, -5, 8, 10));
    QPainterPath nib;
    nib.moveTo(-24, -5);
    nib.lineTo(-36, 0);
    nib.lineTo(-24, 5);
    nib.closeSubpath();
    painter.setBrush(QColor(230, 230, 235));
    painter.drawPath(nib);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 30, 60));
    painter.drawPath(arrowHead(QPointF(-36, 0), kPi, 4, 1.8));
    painter.setPen(roundPen(QColor(210, 215, 225), 2));
    painter.drawLine(QPointF(4, -6.5), QPointF(20, -6.5));
    painter.restore();
    return image;
}

QImage drawPhoto()
{
    QImage image = canvas(100, 120);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient ground(0, 0, 0, 120);
    ground.setColorAt(0, QColor(232, 236, 240));
    ground.setColorAt(1, QColor(205, 212, 220));
    painter.setPen(QPen(QColor(170, 178, 188), 1));
    painter.setBrush(ground);
    painter.drawRect(QRectF(0.5, 0.5, 99, 119));
    const QColor figure(150, 160, 172);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    // Shoulders, neck, head.
    QPainterPath shoulders;
    shoulders.moveTo(8, 120);
    shoulders.cubicTo(10, 92, 28, 84, 50, 84);
    shoulders.cubicTo(72, 84, 90, 92, 92, 120);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.drawRoundedRect(QRectF(42, 68, 16, 20), 5, 5);
    painter.drawEllipse(QPointF(50, 50), 20, 24);
    return image;
}

struct Picture {
    const char *name;
    std::function<QImage()> draw;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-artwork OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "draw-artwork: cannot make %s\n", argv[1]);
        return 1;
    }

    const Picture pictures[] = {
        {"icon.png", drawIcon},
        {"car.png", [] { return drawCarImage(128, 80); }},
        {"car48.png", [] { return drawCarImage(48, 48); }},
        {"glyph-sxlx.png", [] { return glyph(drawDoubleArrow); }},
        {"glyph-sjlx.png", [] { return glyph(drawShuffle); }},
        {"glyph-zjlx.png", [] { return glyph(drawNotebook); }},
        {"glyph-zxlx.png", [] { return glyph(drawClipboard); }},
        {"glyph-ctlx.png", [] { return glyph(drawFlag); }},
        {"glyph-qzmn.png", [] { return glyph(drawAbcTick); }},
        {"glyph-about.png", [] { return glyph(drawBattery); }},
        {"tick.png", drawTickImage},
        {"cross.png", drawCrossImage},
        {"logo.png", drawLogo},
        {"notice.png", drawNotice},
        {"submit.png", drawSubmit},
        {"photo.png", drawPhoto},
        {"brand.png", drawBrand},
    };
    int failures = 0;
    for (const Picture &picture : pictures) {
        const QString path = out.filePath(QString::fromLatin1(picture.name));
        const QImage image = picture.draw().convertToFormat(QImage::Format_ARGB32);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "draw-artwork: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
