/*
 * Builds a sample question bank: an SQLite file of 902 questions, plus a JPEG file beside it for
 * each picture question, all generated from fixed seeds so that every run gives the same result.
 * MakeSampleBank checks for JPEG support, creates the folders, and refuses to replace an existing
 * non-empty bank, or anything that is not a regular file, unless forced. writeBank then creates
 * the table and, for each id, takes the question's type, picture flag and chapter from
 * pre-shuffled vectors. TextSource fills in the texts, a picture is drawn and encoded when one is
 * needed, and the row is inserted, all inside one transaction. A single Sequence is shared by text
 * filling, frequency choice and drawing in a fixed order, so adding or reordering any draw changes
 * every later question. On any exception the partial bank file is removed and the exception is
 * rethrown.
 */
#include "SampleBank.h"

#include "SampleTexts.h"
#include "platform/AnsiText.h"
#include "platform/FileKind.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{

using SampleTexts::Scene;

// The row count: writeBank stores ids 1 to this number, and scatter rejects any count list whose
// counts do not sum to it.
constexpr int kQuestionCount = 902;

// Errors are thrown rather than returned, so a failure deep in drawing or binding unwinds straight
// to MakeSampleBank, which deletes the partial bank.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// SplitMix64: a tiny generator whose sequence is the same on every machine and
// every run, so the bank comes out byte for byte the same each time.
class Sequence
{
  public:
    explicit Sequence(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        // The state advances by a fixed odd constant on each call and is then mixed; m_state is
        // the only state, so equal seeds give equal sequences.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int bound)
    {
        // Returns 0 to bound-1 by modulo, so bound must be at least 1; for example, with bound 4 a
        // raw value of 13 gives 1.
        return static_cast<int>(next() % static_cast<std::uint64_t>(bound));
    }
    int between(int low, int high)
    {
        // Both ends are inclusive: between(-20, 20) calls below(41) and yields -20 to 20, so high
        // must not be below low.
        return low + below(high - low + 1);
    }

  private:
    std::uint64_t m_state;
};

// One value per question, each value as often as its count says, scattered over the ids.
std::vector<int> scatter(const std::vector<std::pair<int, int>> &counts, std::uint64_t seed)
{
    // Each value is repeated as often as its count says: {{1, 2}, {2, 1}} becomes [1, 1, 2] before
    // shuffling.
    std::vector<int> values;
    for (const auto &[value, count] : counts) {
        values.insert(values.end(), static_cast<size_t>(count), value);
    }
    if (values.size() != kQuestionCount) {
        fail(QStringLiteral("the sample counts do not add up to %1").arg(kQuestionCount));
    }
    Sequence sequence(seed);
    // Fisher–Yates from the end: slot i swaps with a drawn slot in 0..i, so the order changes but
    // each value keeps exactly its count.
    for (size_t i = values.size() - 1; i > 0; --i) {
        std::swap(values[i], values[static_cast<size_t>(sequence.below(static_cast<int>(i + 1)))]);
    }
    return values;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString answerLetter(int index)
{
    // Maps index 0..3 to the letters A..D that the Answer column holds for multiple choice.
    return QString(QLatin1Char(static_cast<char>('A' + index)));
}

QString judgement(bool right)
{
    // True/false questions store one of these two characters as their answer.
    return right ? QStringLiteral(u"对") : QStringLiteral(u"错");
}

// One table row. A frequency left empty is stored as NULL, and an empty pic means the question has
// no picture.
struct Question {
    int id = 0;
    int testType = 1;     // 1 multiple choice, 2 true/false
    int testCategory = 1; // 1 text only, 2 with a picture
    int bigCategory = 1;
    QString question;
    std::array<QString, 4> options;
    QString answer;
    std::optional<QString> frequency;
    QByteArray pic;
    QString picName;
};

// ---------------------------------------------------------------- pictures

// An arrow in the box, pointing up, or bending to the left (bend < 0) or right (bend > 0).
void drawArrow(QPainter &painter, const QRectF &box, int bend, const QColor &color, qreal rotation = 0)
{
    // save/restore keeps the translation, rotation, scale, pen and brush from leaking into the
    // caller's later drawing.
    painter.save();
    painter.translate(box.center());
    painter.rotate(rotation);
    // After scaling, the box runs from -1 to 1 on both axes, so the coordinates below are
    // fractions of half the box, and the 0.24 pen width scales with it.
    painter.scale(box.width() / 2, box.height() / 2);
    painter.setPen(QPen(color, 0.24, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath stem;
    QPolygonF head;
    if (bend == 0) {
        stem.moveTo(0, 0.8);
        stem.lineTo(0, -0.3);
        head << QPointF(0, -0.85) << QPointF(-0.42, -0.28) << QPointF(0.42, -0.28);
    } else {
        // With m = 1 the stem sits right of centre and curves to a head pointing toward negative
        // x; m = -1 mirrors every x coordinate.
        const qreal m = bend < 0 ? 1 : -1; // drawn for the left, mirrored for the right
        stem.moveTo(0.25 * m, 0.8);
        stem.lineTo(0.25 * m, 0.0);
        stem.quadTo(0.25 * m, -0.35, -0.25 * m, -0.35);
        head << QPointF(-0.85 * m, -0.35) << QPointF(-0.25 * m, -0.8) << QPointF(-0.25 * m, 0.1);
    }
    painter.drawPath(stem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(head);
    painter.restore();
}

// A round sign of diameter d at c: a coloured disk, optionally inside a ring.
void drawDisk(QPainter &painter, QPointF c, qreal d, const QColor &fill, const QColor &ring = QColor())
{
    painter.setPen(Qt::NoPen);
    // With a ring, the full disk is painted in the ring colour and a fill disk of radius 0.39 d
    // goes on top, leaving a band 0.11 d wide.
    painter.setBrush(ring.isValid() ? ring : fill);
    painter.drawEllipse(c, d / 2, d / 2);
    if (ring.isValid()) {
        painter.setBrush(fill);
        painter.drawEllipse(c, d * 0.39, d * 0.39);
    }
}

void drawWarningTriangle(QPainter &painter, QPointF c, qreal d)
{
    // 0.87 is about √3/2, the height of an equilateral triangle of side d; the triangle is centred
    // vertically on c.
    const qreal h = d * 0.87;
    QPolygonF outer;
    outer << QPointF(c.x(), c.y() - h / 2) << QPointF(c.x() + d / 2, c.y() + h / 2)
          << QPointF(c.x() - d / 2, c.y() + h / 2);
    painter.setPen(QPen(Qt::black, d * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(250, 200, 20));
    painter.drawPolygon(outer);
}

void drawSignScene(QPainter &painter, Scene scene, QPointF c, qreal d)
{
    const QColor red(200, 20, 30);
    const QColor blue(20, 70, 170);
    switch (scene) {
    case Scene::NoEntry:
        drawDisk(painter, c, d, red);
        painter.setBrush(Qt::white);
        // A white bar 72% of the diameter wide is drawn across the red disk.
        painter.drawRect(QRectF(c.x() - d * 0.36, c.y() - d * 0.09, d * 0.72, d * 0.18));
        break;
    case Scene::NoPassing:
        drawDisk(painter, c, d, Qt::white, red);
        break;
    case Scene::NoLeftTurn:
        drawDisk(painter, c, d, Qt::white, red);
        drawArrow(painter, QRectF(c.x() - d * 0.28, c.y() - d * 0.28, d * 0.56, d * 0.56), -1, Qt::black);
        painter.setPen(QPen(red, d * 0.09, Qt::SolidLine, Qt::FlatCap));
        // The slash is drawn after the arrow so it crosses over it, from the top-left to the
        // bottom-right corner of the arrow's box.
        painter.drawLine(QPointF(c.x() - d * 0.28, c.y() - d * 0.28), QPointF(c.x() + d * 0.28, c.y() + d * 0.28));
        break;
    case Scene::Danger:
        drawWarningTriangle(painter, c, d);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(c.x() - d * 0.045, c.y() - d * 0.22, d * 0.09, d * 0.3), d * 0.03, d * 0.03);
        painter.drawEllipse(QPointF(c.x(), c.y() + d * 0.2), d * 0.05, d * 0.05);
        break;
    case Scene::SignalAhead: {
        drawWarningTriangle(painter, c, d);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(c.x() - d * 0.08, c.y() - d * 0.2, d * 0.16, d * 0.43), d * 0.03, d * 0.03);
        const QColor lamps[] = {QColor(220, 30, 30), QColor(250, 200, 20), QColor(30, 170, 60)};
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(lamps[i]);
            painter.drawEllipse(QPointF(c.x(), c.y() - d * 0.13 + i * d * 0.145), d * 0.055, d * 0.055);
        }
        break;
    }
    case Scene::GoStraight:
    case Scene::TurnLeft:
    case Scene::TurnRight: {
        drawDisk(painter, c, d, blue);
        // Straight gives bend 0 (up), left gives -1 and right gives 1, matching drawArrow's
        // convention.
        const int bend = scene == Scene::GoStraight ? 0 : scene == Scene::TurnLeft ? -1 : 1;
        drawArrow(painter, QRectF(c.x() - d * 0.3, c.y() - d * 0.3, d * 0.6, d * 0.6), bend, Qt::white);
        break;
    }
    default:
        break;
    }
}

void drawGuideSign(QPainter &painter, const QRectF &area)
{
    // The board takes 76% of the width and 62% of the height, inset 12% from the top-left; the two
    // posts run from its bottom to the area's bottom.
    const QRectF board(area.x() + area.width() * 0.12, area.y() + area.height() * 0.12, area.width() * 0.76,
                       area.height() * 0.62);
    painter.setPen(QPen(QColor(110, 110, 110), area.width() * 0.03));
    painter.drawLine(QPointF(board.left() + board.width() * 0.2, board.bottom()),
                     QPointF(board.left() + board.width() * 0.2, area.bottom()));
    painter.drawLine(QPointF(board.right() - board.width() * 0.2, board.bottom()),
                     QPointF(board.right() - board.width() * 0.2, area.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 120, 60));
    painter.drawRoundedRect(board, board.height() * 0.08, board.height() * 0.08);
    painter.setPen(QPen(Qt::white, board.height() * 0.03));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(
        board.adjusted(board.height() * 0.06, board.height() * 0.06, -board.height() * 0.06, -board.height() * 0.06),
        board.height() * 0.06, board.height() * 0.06);
    const qreal a = board.height() * 0.55;
    for (int i = -1; i <= 1; ++i) {
        const QPointF at(board.center().x() + i * board.width() * 0.28, board.center().y());
        // The loop index is also the bend, so the three arrows read left, straight and right, 28%
        // of the board width apart.
        drawArrow(painter, QRectF(at.x() - a / 2, at.y() - a / 2, a, a), i, Qt::white);
    }
}

void drawSignalLight(QPainter &painter, Scene scene, const QRectF &area)
{
    // The unit is sized so the 3.2-unit-wide housing fits: for a 400×200 area, min(100, 125) gives
    // 100, and the housing is 320 wide.
    const qreal unit = std::min(area.width() / 4, area.height() / 1.6);
    const QRectF housing(area.center().x() - unit * 1.6, area.top() + area.height() * 0.15, unit * 3.2, unit * 1.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(100, 100, 100));
    painter.drawRect(
        QRectF(housing.center().x() - unit * 0.12, housing.bottom(), unit * 0.24, area.bottom() - housing.bottom()));
    painter.setBrush(QColor(25, 25, 25));
    painter.drawRoundedRect(housing, unit * 0.2, unit * 0.2);
    const QColor lit[] = {QColor(240, 30, 30), QColor(250, 200, 20), QColor(30, 210, 80)};
    // Any scene other than red or yellow lights the third lamp.
    const int on = scene == Scene::RedLight ? 0 : scene == Scene::YellowLight ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(i == on ? lit[i] : QColor(60, 60, 60));
        // Lamp centres sit at 0.55, 1.6 and 2.65 units from the housing's left edge with radius
        // 0.4, so the last lamp ends at 3.05, inside the 3.2 width.
        painter.drawEllipse(QPointF(housing.left() + unit * (0.55 + i * 1.05), housing.center().y()), unit * 0.4,
                            unit * 0.4);
    }
}

void drawRoad(QPainter &painter, Scene scene, const QRectF &area, Sequence &sequence)
{
    // Grass strips, kerb lines and the centre line use coordinates from 0, which match the area
    // drawPicture passes.
    painter.fillRect(area, QColor(85, 88, 92));
    const qreal w = area.width();
    const qreal h = area.height();
    painter.fillRect(QRectF(0, 0, w, h * 0.1), QColor(90, 150, 70));
    painter.fillRect(QRectF(0, h * 0.9, w, h * 0.1), QColor(90, 150, 70));
    painter.setPen(QPen(Qt::white, h * 0.025));
    painter.drawLine(QPointF(0, h * 0.14), QPointF(w, h * 0.14));
    painter.drawLine(QPointF(0, h * 0.86), QPointF(w, h * 0.86));

    const bool yellow = scene == Scene::YellowDashed || scene == Scene::YellowSolid;
    const bool dashed = scene == Scene::WhiteDashed || scene == Scene::YellowDashed;
    const QColor lineColor = yellow ? QColor(240, 190, 20) : Qt::white;
    const qreal lineWidth = h * 0.03;
    if (dashed) {
        const qreal dash = w / 9;
        // A random phase from 0 to one dash length; starting one dash left of the edge means the
        // first dash may be cut off at the border.
        const qreal offset = sequence.below(static_cast<int>(dash));
        for (qreal x = -dash + offset; x < w; x += dash * 1.8) {
            painter.fillRect(QRectF(x, h / 2 - lineWidth / 2, dash, lineWidth), lineColor);
        }
    } else {
        painter.fillRect(QRectF(0, h / 2 - lineWidth / 2, w, lineWidth), lineColor);
    }

    // Lane arrows: one way for a same-direction divider, both ways for a centre line.
    const qreal a = h * 0.22;
    for (int lane = 0; lane < 2; ++lane) {
        const qreal y = lane == 0 ? h * 0.32 : h * 0.68;
        // At rotation 0 the arrow points up. 90 turns it to point right and -90 to point left, so
        // a yellow centre line gets opposing lanes and white lines get two lanes going right.
        const qreal rotation = (yellow && lane == 0) ? -90 : 90;
        for (int i = 0; i < 2; ++i) {
            const qreal x = w * (0.3 + 0.4 * i);
            drawArrow(painter, QRectF(x - a / 2, y - a / 2, a, a), 0, QColor(235, 235, 235), rotation);
        }
    }
}

QImage drawPicture(Scene scene, int width, int height, Sequence &sequence)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QColor skies[] = {QColor(200, 225, 245), QColor(225, 235, 240), QColor(235, 240, 225), QColor(215, 220, 230)};
    // The sky is drawn first, so its draw from the sequence comes before any scene draw; the
    // dashed-road phase and the sign jitter follow.
    image.fill(skies[sequence.below(4)]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, width, height);
    switch (scene) {
    case Scene::GuideSign:
        drawGuideSign(painter, area);
        break;
    case Scene::RedLight:
    case Scene::YellowLight:
    case Scene::GreenLight:
        drawSignalLight(painter, scene, area);
        break;
    case Scene::WhiteDashed:
    case Scene::WhiteSolid:
    case Scene::YellowDashed:
    case Scene::YellowSolid:
        drawRoad(painter, scene, area, sequence);
        break;
    default: {
        // The sign's diameter is 62% to 73% of the shorter side.
        const qreal d = std::min(width, height) * (0.62 + sequence.below(12) / 100.0);
        // The centre is jittered ±20 px horizontally; the post is painted from the centre down
        // before the sign, so the sign covers its top half.
        const QPointF c(width / 2.0 + sequence.between(-20, 20), height * 0.44);
        painter.fillRect(QRectF(c.x() - d * 0.04, c.y(), d * 0.08, height - c.y()), QColor(120, 120, 120));
        drawSignScene(painter, scene, c, d);
        break;
    }
    }
    return image;
}

QByteArray encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(85);
    // A missing JPEG plugin is checked earlier in MakeSampleBank; this catches any other encoding
    // failure.
    if (!writer.write(image)) {
        fail(QStringLiteral("cannot encode a question picture as JPEG: %1").arg(writer.errorString()));
    }
    return bytes;
}

// ---------------------------------------------------------------- texts

// Fills the question's texts and answer. Every fifth question is a numbered
// sample; the others take our traffic-rule questions in turn, each one repeated
// under several numbers.
class TextSource
{
  public:
    // Expects id, testType, testCategory and bigCategory to be set already; writes question,
    // options and answer, and for picture questions also records the scene.
    void fill(Question &q, Sequence &sequence)
    {
        // The id is zero-padded to four digits, so 7 becomes "0007".
        const QString number = QStringLiteral("%1").arg(q.id, 4, 10, QLatin1Char('0'));
        const bool numbered = q.id % 5 == 0;
        if (q.testCategory == 2) {
            // Picture facts are taken in turn, wrapping around, without regard to chapter. m_scene
            // is set even for numbered questions, so the drawn picture still follows the fact.
            const auto &fact = SampleTexts::kPictureFacts[m_nextFact++ % std::size(SampleTexts::kPictureFacts)];
            m_scene = fact.scene;
            if (numbered) {
                fillNumbered(q, number, QStringLiteral(u"图片"), sequence);
            } else if (q.testType == 1) {
                fillChoice(q, text(fact.question), text(fact.right), fact.wrong, sequence);
            } else {
                // Half the time the statement uses the right completion and is judged true;
                // otherwise one of the three wrong ones is used and it is judged false.
                const bool right = sequence.below(2) == 0;
                const char *option = right ? fact.right : fact.wrong[sequence.below(3)];
                q.question = text(fact.lead) + text(option) + QStringLiteral(u"。");
                q.answer = judgement(right);
            }
            return;
        }
        if (numbered) {
            fillNumbered(q, number, QString(), sequence);
        } else if (q.testType == 1) {
            const auto &choice = nextOf(SampleTexts::kChoices, q.bigCategory, m_nextChoice);
            q.question = text(choice.question);
            // Rotate the options so the right letter moves around the bank.
            const int shift = sequence.below(4);
            for (int i = 0; i < 4; ++i) {
                q.options[static_cast<size_t>(i)] = text(choice.options[(i + shift) % 4]);
            }
            q.answer = answerLetter((choice.right - shift + 4) % 4);
        } else {
            const auto &judged = nextOf(SampleTexts::kJudgements, q.bigCategory, m_nextJudgement);
            q.question = text(judged.question);
            q.answer = judgement(judged.right);
        }
    }

    // The scene the last picture question asks about.
    Scene scene() const
    {
        return m_scene;
    }

  private:
    // Each chapter has its own cursor into the pool, indexed directly, so chapters must lie in
    // 0..4. The cursor moves past the match, so the next call continues after it. If no entry
    // matches within N tries, the first entry is returned.
    template <typename T, size_t N> static const T &nextOf(const T (&pool)[N], int chapter, std::array<size_t, 5> &next)
    {
        // Questions of the row's chapter in turn; pools cover every chapter.
        for (size_t tries = 0; tries < N; ++tries) {
            const T &candidate = pool[next[static_cast<size_t>(chapter)]++ % N];
            if (candidate.chapter == chapter) {
                return candidate;
            }
        }
        return pool[0];
    }

    void fillChoice(Question &q, const QString &stem, const QString &right, const char *const (&wrong)[3],
                    Sequence &sequence)
    {
        q.question = stem;
        // The right option goes to a drawn slot, and the three wrong ones fill the other slots in
        // their given order.
        const int at = sequence.below(4);
        int w = 0;
        for (int i = 0; i < 4; ++i) {
            q.options[static_cast<size_t>(i)] = i == at ? right : text(wrong[w++]);
        }
        q.answer = answerLetter(at);
    }

    void fillNumbered(Question &q, const QString &number, const QString &kind, Sequence &sequence)
    {
        if (q.testType == 1) {
            // Numbered choice questions all share these fixed placeholder distractors.
            static const char *const wrong[3] = {"示例干扰项一", "示例干扰项二", "示例干扰项三"};
            fillChoice(q, QStringLiteral(u"示例题 %1：这是一道示例%2选择题，请选出正确的一项。").arg(number, kind),
                       QStringLiteral(u"正确的示例选项"), wrong, sequence);
        } else {
            // The sentence states its own truth, so the answer is simply whichever was drawn.
            const bool right = sequence.below(2) == 0;
            q.question = QStringLiteral(u"示例题 %1：这是一道示例%2判断题，本句的说法是%3的。")
                             .arg(number, kind, right ? QStringLiteral(u"正确") : QStringLiteral(u"错误"));
            q.answer = judgement(right);
        }
    }

    // Picture facts have one cursor; choices and judgements have one per chapter,
    // zero-initialised.
    size_t m_nextFact = 0;
    std::array<size_t, 5> m_nextChoice{};
    std::array<size_t, 5> m_nextJudgement{};
    Scene m_scene = Scene::NoEntry;
};

// ---------------------------------------------------------------- the bank file

struct CloseDb {
    // These deleters let unique_ptr close the database and finalise the statement on every exit
    // path, including a thrown failure.
    void operator()(sqlite3 *db) const
    {
        sqlite3_close(db);
    }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt *st) const
    {
        sqlite3_finalize(st);
    }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    // SQLite allocates the message, so it is copied into a QString and freed before the throw.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        fail(QStringLiteral("SQLite: %1").arg(message));
    }
}

void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK) {
        fail(QStringLiteral("SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

// Texts go in as code page 936 bytes, bound as TEXT with their byte length.
void bindAnsi(sqlite3 *db, sqlite3_stmt *st, int index, const std::optional<QString> &value)
{
    // Only an absent optional becomes NULL. An empty QString is present and goes through toAnsi,
    // as the userAnswer and easyWrong columns do.
    if (!value) {
        check(db, sqlite3_bind_null(st, index));
        return;
    }
    const QByteArray bytes = toAnsi(*value);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the local QByteArray
    // is gone before the statement is stepped.
    check(db, sqlite3_bind_text(st, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
}

// Only the bank file and its journal go; the picture files of the sample are
// written over one by one, and whatever else the folder holds stays.
void removeOldBank(const QString &dbPath)
{
    // The journal beside the bank goes too, so SQLite cannot replay old pages into the new file.
    for (const QString &path : {dbPath, dbPath + QStringLiteral("-journal")}) {
        // exists() follows links, so a dangling link reports false; the isSymLink test catches
        // that case so the link itself is removed.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            if (!QFile::remove(path)) {
                fail(QStringLiteral("cannot remove the old bank file %1").arg(path));
            }
        }
    }
}

// A file that is missing, or a plain empty file in its own name.
bool holdsNothing(const QString &path)
{
    const QFileInfo info(path);
    // A link never counts as empty, even when its target is an empty file.
    if (info.isSymLink()) {
        return false;
    }
    return !info.exists() || (info.isFile() && info.size() == 0);
}

// What the program leaves where it was started without a bank: SQLite's empty
// file. Replacing it loses nothing, unless a journal beside it holds pages that
// would still make it a bank.
bool isEmptyBank(const QString &dbPath)
{
    // The bank file must exist and be empty, and its journal and WAL files must each be missing or
    // empty.
    return QFileInfo::exists(dbPath) && holdsNothing(dbPath) && holdsNothing(dbPath + QStringLiteral("-journal")) &&
           holdsNothing(dbPath + QStringLiteral("-wal"));
}

void writePictureFile(const QString &path, const QByteArray &bytes)
{
    // A fresh file, never a write through a link that stands in its place.
    if (QFileInfo(path).isSymLink()) {
        // Removing the link first lets open create a new regular file instead of writing into the
        // link's target.
        QFile::remove(path);
    }
    QFile file(path);
    // A short write fails just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write the picture file %1: %2").arg(path, file.errorString()));
    }
}

void writeBank(const QString &dbPath, const QString &picDir)
{
    sqlite3 *raw = nullptr;
    const int rc =
        sqlite3_open_v2(dbPath.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is wrapped before rc is checked, because SQLite can return a handle even when the
    // open fails, and that handle still needs closing; a null handle means memory ran out.
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        fail(QStringLiteral("cannot create the bank %1: %2")
                 .arg(dbPath, QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : "out of memory")));
    }
    // Durability is not needed here, because a run that fails deletes the file anyway.
    exec(db.get(), "PRAGMA synchronous = OFF");
    exec(db.get(), "CREATE TABLE tb_test (id INTEGER PRIMARY KEY, testType INTEGER, testCategory INTEGER, "
                   "bigCategory INTEGER, question TEXT, optionA TEXT, optionB TEXT, optionC TEXT, optionD TEXT, "
                   "Answer TEXT, userAnswer TEXT, easyWrong TEXT, frequency TEXT, pic BLOB, picName TEXT)");
    // A single transaction holds all 902 inserts, which are committed together at the end.
    exec(db.get(), "BEGIN");

    sqlite3_stmt *rawStatement = nullptr;
    check(db.get(), sqlite3_prepare_v2(db.get(),
                                       "INSERT INTO tb_test (id, testType, testCategory, bigCategory, question, "
                                       "optionA, optionB, optionC, optionD, Answer, userAnswer, easyWrong, frequency, "
                                       "pic, picName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                       -1, &rawStatement, nullptr));
    StatementHandle insert(rawStatement);
    sqlite3_stmt *st = insert.get();

    // The counts the practice dialogs state for the bank.
    const std::vector<int> kinds = scatter({{1, 547}, {2, 355}}, 0x4b696e64);
    // 450 text-only and 452 picture questions, 902 in all; flag 2 is what makes a row draw a
    // picture.
    const std::vector<int> flags = scatter({{1, 450}, {2, 452}}, 0x466c6167);
    // 337 + 269 + 187 + 109 = 902. Each scatter has its own seed, so these vectors do not depend
    // on each other or on the main sequence.
    const std::vector<int> chapters = scatter({{1, 337}, {2, 269}, {3, 187}, {4, 109}}, 0x43686170);

    // Per question, draws come in this order: texts, then the frequency (unless skipped), then the
    // picture's width, height and contents.
    Sequence sequence(0x5465737376617221ULL);
    TextSource texts;
    const QString frequencies[] = {QStringLiteral(u"高"), QStringLiteral(u"中"), QStringLiteral(u"低")};
    for (int id = 1; id <= kQuestionCount; ++id) {
        const auto at = static_cast<size_t>(id - 1);
        Question q;
        q.id = id;
        q.testType = kinds[at];
        q.testCategory = flags[at];
        q.bigCategory = chapters[at];
        texts.fill(q, sequence);
        // Every fiftieth id gets no frequency and is stored as NULL.
        if (id % 50 != 0) {
            q.frequency = frequencies[sequence.below(3)];
        }
        if (q.testCategory == 2) {
            const int width = sequence.between(300, 600);
            const int height = sequence.between(150, 400);
            q.pic = encodeJpeg(drawPicture(texts.scene(), width, height, sequence));
            // Id 12 gives "P0012", which is stored in the row and also names the picture file.
            q.picName = QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0'));
            writePictureFile(picDir + QLatin1Char('/') + q.picName + QStringLiteral(".JPEG"), q.pic);
        }

        // The statement is reset before rebinding; each call below replaces the previous row's
        // value for that slot.
        check(db.get(), sqlite3_reset(st));
        check(db.get(), sqlite3_bind_int(st, 1, q.id));
        check(db.get(), sqlite3_bind_int(st, 2, q.testType));
        check(db.get(), sqlite3_bind_int(st, 3, q.testCategory));
        check(db.get(), sqlite3_bind_int(st, 4, q.bigCategory));
        bindAnsi(db.get(), st, 5, q.question);
        for (int i = 0; i < 4; ++i) {
            bindAnsi(db.get(), st, 6 + i, q.options[static_cast<size_t>(i)]);
        }
        bindAnsi(db.get(), st, 10, q.answer);
        // userAnswer and easyWrong start as empty text rather than NULL.
        bindAnsi(db.get(), st, 11, QString());
        bindAnsi(db.get(), st, 12, QString());
        bindAnsi(db.get(), st, 13, q.frequency);
        // Rows without a picture store NULL for both the picture and its name.
        if (q.pic.isEmpty()) {
            check(db.get(), sqlite3_bind_null(st, 14));
            check(db.get(), sqlite3_bind_null(st, 15));
        } else {
            check(db.get(),
                  sqlite3_bind_blob(st, 14, q.pic.constData(), static_cast<int>(q.pic.size()), SQLITE_TRANSIENT));
            bindAnsi(db.get(), st, 15, q.picName);
        }
        // A single insert must finish with SQLITE_DONE; anything else, such as a duplicate id,
        // aborts the whole bank.
        if (sqlite3_step(st) != SQLITE_DONE) {
            fail(QStringLiteral("cannot store question %1: %2")
                     .arg(id)
                     .arg(QString::fromUtf8(sqlite3_errmsg(db.get()))));
        }
    }
    // The statement is finalised here, not at scope end, so nothing of it is outstanding when
    // COMMIT runs.
    insert.reset();
    exec(db.get(), "COMMIT");
}

} // namespace

void MakeSampleBank(const QString &dir, SampleOverwrite overwrite)
{
    // This check runs before anything is created or removed on disk.
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
        fail(QStringLiteral("Qt has no JPEG image writer here (the imageformats plugin qjpeg is missing)"));
    }
    if (!QDir().mkpath(dir)) {
        fail(QStringLiteral("cannot create the folder %1").arg(dir));
    }
    const QString dbPath = QDir(dir).filePath(QStringLiteral("zuf2013.db"));
    const QString picDir = QDir(dir).filePath(QStringLiteral(u"Varnel驾考图片"));
    const QFileInfo existing(dbPath);
    // The isSymLink test also catches a dangling link, which exists() reports as missing.
    if (existing.exists() || existing.isSymLink()) {
        // What stands there and is no file at all is named, not taken for a bank.
        struct stat info;
        // stat follows links, so a link to a directory is refused here. A dangling link fails stat
        // and falls through to isEmptyBank, which refuses it because the file does not exist.
        if (overwrite != SampleOverwrite::Force && ::stat(QFile::encodeName(dbPath).constData(), &info) == 0 &&
            !S_ISREG(info.st_mode)) {
            fail(QStringLiteral("%1 is %2, not a bank; it was left as it is. Give --force to replace it with the "
                                "sample bank")
                     .arg(dbPath, FileKindText(info.st_mode)));
        }
        // Force skips both checks; otherwise only SQLite's empty file, with no journal or WAL
        // content, may be replaced.
        if (overwrite != SampleOverwrite::Force && !isEmptyBank(dbPath)) {
            fail(QStringLiteral("%1 already holds a bank (%2); it was left as it is. Give --force to replace it "
                                "with the sample bank")
                     .arg(dir, dbPath));
        }
        // Removal happens only after both checks pass, so a refusal leaves the folder untouched.
        removeOldBank(dbPath);
    }
    if (!QDir().mkpath(picDir)) {
        fail(QStringLiteral("cannot create the picture folder %1").arg(picDir));
    }
    try {
        writeBank(dbPath, picDir);
    } catch (...) {
        // A half-written bank would look valid to the program; leave none behind.
        QFile::remove(dbPath);
        // The exception is rethrown after cleanup, so the caller still sees the original error.
        throw;
    }
}
