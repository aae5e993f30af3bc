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
#include <QStringList>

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

// The three shades of a clover's leaves: the heart and stem, the leaf, the tips.
struct LeafColours {
    QColor dark;
    QColor mid;
    QColor light;
};

const LeafColours kGreenLeaves{kLeafDark, kLeaf, kLeafLight};

// A four-leaf clover centred at `centre` whose leaves reach `radius`, with a stem
// bending down to the right. `rim` outlines it so it stands out on any ground.
void drawClover(QPainter &painter, QPointF centre, double radius, const QColor &rim, double rimWidth,
                const LeafColours &colours = kGreenLeaves)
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
    painter.setPen(roundPen(colours.dark, 0.11 * radius));
    painter.drawPath(stem);

    const QPainterPath leaf = heartLeaf(radius);
    for (int k = 0; k < 4; ++k) {
        painter.save();
        painter.rotate(45 + 90 * k);
        QLinearGradient fill(0, 0, 0, -radius);
        fill.setColorAt(0, colours.dark);
        fill.setColorAt(0.45, colours.mid);
        fill.setColorAt(1, colours.light);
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
    painter.setBrush(colours.dark);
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

// ---------------------------------------------------------------- exam pictures

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height `text` takes in the painter's font when wrapped at `width`.
int wrappedHeight(const QPainter &painter, int width, const QString &text)
{
    return painter.fontMetrics().boundingRect(QRect(0, 0, width, 10000), kWrapFlags, text).height();
}

// Text wrapped at the box's width; gives back the height it took.
int drawWrapped(QPainter &painter, const QRect &box, const QString &text)
{
    painter.drawText(box, kWrapFlags, text);
    return wrappedHeight(painter, box.width(), text);
}

// Text with a thin halo, so it reads over a busy picture.
void drawHaloText(QPainter &painter, const QRect &box, int flags, const QString &text, const QColor &fill,
                  const QColor &halo)
{
    painter.setPen(halo);
    for (const QPoint offset : {QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2), QPoint(2, 2)}) {
        painter.drawText(box.translated(offset), flags, text);
    }
    painter.setPen(fill);
    painter.drawText(box, flags, text);
}

// A computer exam hall seen from its back: rows of desks with monitors running
// towards a far wall, the rows shrinking with the distance.
void drawExamHall(QPainter &painter, const QRect &area)
{
    painter.save();
    painter.setClipRect(area);
    const double horizon = area.top() + area.height() * 0.38;
    const double vanishX = area.center().x();

    QLinearGradient wall(0, area.top(), 0, horizon);
    wall.setColorAt(0, QColor(206, 214, 224));
    wall.setColorAt(1, QColor(176, 188, 204));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), horizon - area.top()), wall);
    QLinearGradient floor(0, horizon, 0, area.bottom());
    floor.setColorAt(0, QColor(150, 142, 128));
    floor.setColorAt(1, QColor(196, 186, 166));
    painter.fillRect(QRectF(area.left(), horizon, area.width(), area.bottom() - horizon + 1), floor);

    // Ceiling lights along the wall.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 236));
    for (int i = 0; i < 9; ++i) {
        const double x = area.left() + 30 + i * (area.width() - 60) / 8.0;
        painter.drawRoundedRect(QRectF(x - 22, area.top() + 8, 44, 6), 3, 3);
    }
    // Windows in the far wall.
    painter.setBrush(QColor(150, 196, 236));
    for (int i = 0; i < 6; ++i) {
        const double x = vanishX - 250 + i * 90;
        painter.drawRect(QRectF(x, area.top() + 24, 60, horizon - area.top() - 34));
    }

    // Desk rows, far to near.
    const int rows = 6;
    for (int r = 0; r < rows; ++r) {
        const double t = (r + 1.0) / rows; // 0 far .. 1 near
        const double scale = 0.25 + 0.75 * t * t;
        const double y = horizon + (area.bottom() - horizon) * (0.08 + 0.92 * t * t);
        const double halfWidth = area.width() * (0.30 + 0.45 * scale);
        const double deskHeight = 10 * scale;
        painter.setBrush(QColor(226, 220, 206));
        painter.drawRect(QRectF(vanishX - halfWidth, y - deskHeight, 2 * halfWidth, deskHeight));
        painter.setBrush(QColor(120, 110, 96));
        painter.drawRect(QRectF(vanishX - halfWidth, y, 2 * halfWidth, 3 * scale));

        const int seats = 12;
        const double step = 2 * halfWidth / seats;
        for (int s = 0; s < seats; ++s) {
            const double cx = vanishX - halfWidth + (s + 0.5) * step;
            const double w = step * 0.62;
            const double h = w * 0.72;
            const QRectF monitor(cx - w / 2, y - deskHeight - h - 2 * scale, w, h);
            painter.setBrush(QColor(40, 44, 52));
            painter.drawRect(monitor);
            painter.setBrush(QColor(90, 160, 230));
            painter.drawRect(monitor.adjusted(1.5 * scale, 1.5 * scale, -1.5 * scale, -3 * scale));
            painter.setBrush(QColor(40, 44, 52));
            painter.drawRect(QRectF(cx - 1.5 * scale, monitor.bottom(), 3 * scale, 2 * scale));
        }
    }
    painter.restore();
}

// A white panel framed in blue under a blue heading bar; gives back the area below the bar.
QRect drawPanel(QPainter &painter, const QRect &box, const QString &heading)
{
    const QColor blue(40, 96, 170);
    const int bar = 36;
    painter.setPen(QPen(blue, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 6, 6);
    // Rounded at the top like the frame, square where the body starts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(box.left() + 1, box.top() + 1, box.width() - 2, bar), 6, 6);
    painter.drawRect(QRectF(box.left() + 1, box.top() + 20, box.width() - 2, bar + 1 - 20));
    painter.setPen(Qt::white);
    painter.setFont(chineseFont(19));
    painter.drawText(QRect(box.left(), box.top() + 1, box.width(), bar), Qt::AlignCenter, heading);
    return box.adjusted(0, bar + 1, 0, 0);
}

// The exam notice, 804 x 612: the title over the exam hall, the hall rules on the
// left, seat and candidate on the right. The band under the candidate's name stays
// empty: the notice window puts its confirm button there, about 50 to 80 pixels
// below the name, so nothing may be drawn between y 340 and y 412.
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
    drawExamHall(painter, banner);
    QLinearGradient veil(0, 0, width, 0);
    veil.setColorAt(0, QColor(12, 64, 160, 235));
    veil.setColorAt(0.55, QColor(24, 96, 196, 190));
    veil.setColorAt(1, QColor(24, 96, 196, 120));
    painter.fillRect(banner, veil);
    painter.fillRect(QRect(0, 146, width, 4), QColor(10, 50, 130));
    const QColor deepBlue(8, 40, 110);
    painter.setFont(chineseFont(46));
    drawHaloText(painter, QRect(0, 28, width, 64), Qt::AlignCenter, u("驾驶理论考试系统"), Qt::white, deepBlue);
    painter.setFont(chineseFont(17));
    drawHaloText(painter, QRect(0, 96, width, 28), Qt::AlignCenter, u("机动车驾驶人科目一 · 计算机考试"),
                 QColor(230, 240, 255), deepBlue);

    // Left panel: the eight hall rules, spread evenly down the panel.
    const QRect rules = drawPanel(painter, QRect(16, 166, 380, 430), u("考试须知"));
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
    painter.setFont(chineseFont(16, false));
    painter.setPen(QColor(40, 40, 40));
    const int numberLeft = rules.left() + 14;
    const int textLeft = rules.left() + 42;
    const int textWidth = rules.right() - 12 - textLeft;
    int used = 0;
    for (const QString &item : items) {
        used += wrappedHeight(painter, textWidth, item);
    }
    const int gap = (rules.height() - 2 * 14 - used) / items.size();
    int y = rules.top() + 14 + gap / 2;
    for (int i = 0; i < items.size(); ++i) {
        painter.drawText(QRect(numberLeft, y, 30, 22), Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1) + u("、"));
        y += drawWrapped(painter, QRect(textLeft, y, textWidth, 80), items.at(i)) + gap;
    }

    // Right panel: seat and candidate, the empty band, the instruction, the hint at the foot.
    const QRect desk = drawPanel(painter, QRect(412, 166, 376, 430), u("考生信息"));
    painter.setPen(QColor(20, 40, 90));
    painter.setFont(chineseFont(24));
    painter.drawText(QRect(desk.left(), desk.top() + 15, desk.width(), 36), Qt::AlignCenter, u("Varnel驾考第01考台"));
    painter.setPen(QPen(QColor(200, 206, 216), 1));
    painter.drawLine(desk.left() + 20, desk.top() + 61, desk.right() - 20, desk.top() + 61);
    const QColor red(210, 20, 20);
    painter.setPen(red);
    painter.setFont(chineseFont(18));
    painter.drawText(QRect(desk.left() + 40, desk.top() + 75, desk.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     u("身份证号：110101199001011234"));
    painter.drawText(QRect(desk.left() + 40, desk.top() + 109, desk.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     u("考生姓名：Varnel"));
    painter.setFont(chineseFont(20));
    painter.drawText(QRect(desk.left(), desk.top() + 213, desk.width(), 30), Qt::AlignCenter,
                     u("请点击【确定】按钮开始考试"));

    // The break keeps 【下一题】 in one piece.
    const QString hint = u("操作提示：每道考题选择答案后，确认答案并点击\n【下一题】，系统即判定对错；"
                           "答错的题目将同时显示正确答案。答案一经确认，不能再修改。");
    painter.setFont(chineseFont(14, false));
    const QRect hintBox(desk.left() + 20, 0, desk.width() - 40, 0);
    const int hintHeight = wrappedHeight(painter, hintBox.width(), hint);
    const int hintTop = desk.bottom() - 18 - hintHeight;
    painter.setPen(QPen(QColor(200, 206, 216), 1));
    painter.drawLine(desk.left() + 20, hintTop - 16, desk.right() - 20, hintTop - 16);
    painter.setPen(QColor(30, 80, 200));
    drawWrapped(painter, QRect(hintBox.left(), hintTop, hintBox.width(), hintHeight), hint);
    return image;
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

// The handed-in paper: a ticked sheet with a big check mark and a pen, in a 128 x 128 box.
void drawHandedInSheet(QPainter &painter)
{
    painter.save();
    painter.translate(58, 64);
    painter.rotate(-6);
    drawExamSheet(painter, QRectF(-40, -52, 80, 104), 4);
    painter.restore();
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
}

// The hand-in confirmation, 459 x 442: a teal title bar, the two hints on green and
// a plain purple band from y 330 down, on which the dialog's buttons sit (y 352 to 400).
QImage drawSubmit()
{
    const int width = 459;
    const int height = 442;
    const int band = 330;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    begin(painter);

    // Teal title bar with the title in large red characters.
    QLinearGradient teal(0, 0, 0, 76);
    teal.setColorAt(0, QColor(0, 150, 150));
    teal.setColorAt(1, QColor(0, 112, 112));
    painter.fillRect(QRect(0, 0, width, 76), teal);
    painter.setFont(chineseFont(40));
    drawHaloText(painter, QRect(0, 0, width, 76), Qt::AlignCenter, u("考试确认窗口"), QColor(230, 20, 20), Qt::white);

    // The hints on green.
    QLinearGradient green(0, 76, 0, band);
    green.setColorAt(0, QColor(40, 150, 70));
    green.setColorAt(1, QColor(24, 118, 52));
    painter.fillRect(QRect(0, 76, width, band - 76), green);
    painter.setPen(Qt::white);
    painter.setFont(chineseFont(24));
    painter.drawText(QRect(28, 92, width - 56, 36), Qt::AlignLeft | Qt::AlignVCenter, u("操作提示"));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    painter.drawLine(28, 132, width - 28, 132);
    painter.setPen(Qt::white);
    painter.setFont(chineseFont(17, false));
    // Numbers hang out to the left of their text; the break keeps the closing phrase whole.
    const int textLeft = 28 + painter.fontMetrics().horizontalAdvance(u("1、"));
    int y = 148;
    int number = 1;
    for (const char *hint :
         {"点击【确认交卷】，将提交本次考试成绩，\n并结束考试！", "点击【继续考试】，将关闭此窗口，继续考试！"}) {
        painter.drawText(QRect(28, y, textLeft - 28, 30), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(number++) + u("、"));
        y += drawWrapped(painter, QRect(textLeft, y, width - 28 - textLeft, 90), u(hint)) + 18;
    }

    // The handed-in paper in the free corner of the green.
    const int sketch = 88;
    painter.save();
    painter.translate(width - 28 - sketch, band - 8 - sketch);
    painter.scale(sketch / 128.0, sketch / 128.0);
    drawHandedInSheet(painter);
    painter.restore();

    // A plain purple band that the buttons sit on.
    painter.fillRect(QRect(0, band, width, height - band), QColor(104, 56, 150));
    return image;
}

// The brand logo where a candidate's photo would be: a brown clover over the name,
// 100 x 100 on a transparent ground.
QImage drawBrandLogo()
{
    QImage image = canvas(100, 100);
    QPainter painter(&image);
    begin(painter);
    const QColor brown(128, 72, 28);
    const LeafColours brownLeaves{QColor(96, 52, 18), QColor(150, 90, 38), QColor(200, 140, 76)};
    drawClover(painter, QPointF(49, 36), 30, brown.darker(130), 1.2, brownLeaves);
    painter.setPen(brown);
    painter.setFont(latinFont(20));
    painter.drawText(QRect(0, 74, 100, 26), Qt::AlignCenter, QStringLiteral("Varnel"));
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
        {"brand.png", drawBrandLogo},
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
