/*
 * Shows a scene of template, copy and points over an optional map, and turns mouse and keyboard
 * input into view changes or signals. Panning and zooming change the view here, while moving or
 * turning the copy is only signalled: the copy on screen changes when a new scene is set. Until
 * the view is held, each scene change or resize fits it anew; a pan, a zoom, a grip or a nudge
 * holds it. Painting first builds a display list from scene, view and fonts, then draws it layer
 * by layer, with the map kept in a cached image.
 */
#include "ui/PreviewPane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QToolTip>
#include <QWheelEvent>

namespace kestrovan {

namespace {

// One notch of a common mouse wheel is 120 eighths of a degree; each notch zooms by this factor.
constexpr double kZoomPerNotch = 1.25;
constexpr double kWheelNotch = 120.0;
// Metres an arrow key moves the copy, and with Shift.
constexpr double kNudge = 1.0;
constexpr double kShiftNudge = 10.0;
// Degrees a drag of the turn handle snaps to, and with Shift.
constexpr double kTurnStep = 1.0;
constexpr double kShiftTurnStep = 15.0;

ScreenPoint ToScreenPoint(const QPointF& point)
{
    return {point.x(), point.y()};
}

// The middle of the pixel under a mouse position, as the dots are drawn.
ScreenPoint PixelMiddle(const QPoint& at)
{
    return {at.x() + 0.5, at.y() + 0.5};
}

QPointF ToPoint(const ScreenPoint& point)
{
    return {point.x, point.y};
}

// The colour comes out opaque whatever the top byte holds; ColourOf sets the transparency
// afterwards.
QColor FromRgb(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to clear the widget before painting. This holds only while paintEvent covers
    // the whole area, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setToolTip(QStringLiteral("Preview, north up: the template faint, the copy in orange, the point line in blue "
                              "with its first point ringed. Drag the copy to move it (the arrow keys move it 1 m, "
                              "10 m with Shift), or its round handle to turn it (Shift: 15\u00b0 steps); drag "
                              "elsewhere to pan, the wheel zooms; a double click fits the view again. Right-click a "
                              "dot to put that point at the new centre. Rest the pointer on a dot to see what it "
                              "is."));
    // Without tracking, moves would arrive only while a button is down, and the pointer could not
    // show what lies under it.
    setMouseTracking(true);
    m_view = ViewTransform::Fit(m_scene.Bounds(), width(), height(), preview::kMargin);
}

QColor PreviewPane::CopyColour()
{
    return FromRgb(preview::kCopyColour);
}

QColor PreviewPane::PointColour()
{
    return FromRgb(preview::kPointColour);
}

void PreviewPane::SetScene(const PreviewScene& scene, bool fitAnew)
{
    // The map belongs to SetMap, not to the scene handed in, so it is lifted out before the
    // assignment overwrites it and put back after. A map in the incoming scene is ignored.
    MapPicture map = std::move(m_scene.map);
    m_scene = scene;
    m_scene.map = std::move(map);
    // False does not force the view to stay: a view that is not held is still fitted again by
    // SceneChanged.
    if (fitAnew) {
        m_zoomed = false;
    }
    SceneChanged();
}

void PreviewPane::SetMap(std::shared_ptr<const MapImage> image, MapPicture picture)
{
    m_mapImage = std::move(image);
    // The map cache compares this number, so a new picture is drawn even when view and pane size
    // are unchanged.
    ++m_mapRevision;
    // Without an image the description is emptied too, so that the scene's bounds and display list
    // do not count a map that cannot be drawn.
    m_scene.map = m_mapImage ? std::move(picture) : MapPicture();
    SceneChanged();
}

void PreviewPane::ClearMap()
{
    SetMap(nullptr, MapPicture());
}

void PreviewPane::HoldView()
{
    // Despite the member's name, it stands for any view that must not be fitted again, not just a
    // zoomed one. FitView clears it, and so does SetScene when asked to fit.
    m_zoomed = true;
}

void PreviewPane::SetPositionLines(PositionLineAt lineAt)
{
    m_positionLineAt = std::move(lineAt);
}

double PreviewPane::GridSpacing() const
{
    return ChooseGridSpacing(m_view.scale, preview::kGridMinimumGap);
}

QString PreviewPane::GridYLabel(double scriptY) const
{
    // The namespace is spelled out because this method's own name hides the free function; a plain
    // call would look only at the member.
    return QString::fromStdString(kestrovan::GridYLabel(scriptY, GridSpacing(), m_yRule));
}

QString PreviewPane::ToolTipAt(const QPoint& at)
{
    // Uses the current scene and view, so the answer matches what the pane would draw now. No dot
    // nearby gives empty text, which event() replaces with the general help.
    const std::optional<DotHit> hit = NearestDot(m_scene, m_view, PixelMiddle(at));
    if (!hit) {
        return QString();
    }
    using Layer = DotHit::Layer;
    const Layer layer = hit->layer;
    const std::size_t index = hit->index;
    // The index counts within the hit layer's own list, so the list must be chosen by the same
    // layer; index 5 in the point line has nothing to do with index 5 in the template.
    const std::vector<MapPoint>& dots = layer == Layer::Template ? m_scene.original.dots
                                        : layer == Layer::Copy   ? m_scene.copy.dots
                                                                 : m_scene.pointLine;
    const MapPoint& dot = dots[index];
    const QString where = QStringLiteral("%1 , %2").arg(dot.x, 0, 'f', 4).arg(dot.y, 0, 'f', 4);
    if (layer == Layer::Point) {
        // Points are numbered from 1 for the user, so index 0 reads "Point 1". They return here
        // because the position lines belong to the template's dots alone.
        return QStringLiteral("Point %1: %2").arg(index + 1).arg(where);
    }
    QString line;
    // The copy's dots stand in the template's order, so a copy's dot names the line it is copied from.
    const std::optional<ParsedTemplate::Position> source =
        m_positionLineAt ? m_positionLineAt(index) : std::optional<ParsedTemplate::Position>();
    if (source) {
        line = QStringLiteral("\nLine %1: %2")
                   .arg(source->line)
                   .arg(QString::fromUtf8(source->text.data(), static_cast<qsizetype>(source->text.size())));
    }
    return (layer == Layer::Copy ? QStringLiteral("Copy: ") : QStringLiteral("Template: ")) + where + line;
}

bool PreviewPane::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Tooltips are handled here rather than left to QWidget, which would show the same text
        // everywhere. The text is worked out for each request, as the dots move with scene and
        // view.
        const QString text = ToolTipAt(help->pos());
        QToolTip::showText(help->globalPos(), text.isEmpty() ? toolTip() : text, this);
        return true;
    }
    return QWidget::event(event);
}

void PreviewPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // The grip is settled once at the press and kept for the whole drag, so passing over
        // another mark does not change what is being dragged.
        m_grip = GripAt(m_scene, m_view, PixelMiddle(at));
        // Doubles as the sign that a drag is under way: the move and release handlers test it, and
        // the release clears it.
        m_dragFrom = at;
        m_turnDrag.reset();
        if (m_grip == PreviewGrip::TurnHandle) {
            // Takes the scene and view as they are at the press, before any turn signalled by this
            // drag can change the scene.
            m_turnDrag = TurnDrag::Start(m_scene, m_view);
        }
        if (m_grip != PreviewGrip::None) {
            // The map stays where it is under the pointer while the copy moves over it.
            HoldView();
            if (m_grip == PreviewGrip::Copy) {
                // Comes before the first CopyDragged of this drag, whose distances are all counted
                // from this press.
                emit CopyDragStarted();
            }
        }
        setCursor(m_grip == PreviewGrip::None ? Qt::ClosedHandCursor : Qt::SizeAllCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PreviewPane::mouseMoveEvent(QMouseEvent* event)
{
    // Both tests are needed: the press must have begun here, and the left button must still be
    // down.
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPoint to = event->position().toPoint();
        switch (m_grip) {
        case PreviewGrip::None:
            m_view.originX += to.x() - m_dragFrom->x();
            m_view.originY += to.y() - m_dragFrom->y();
            // Panning adds up small steps, so the starting point moves along with the pointer. The
            // copy drag below leaves it fixed and sends the whole distance each time.
            m_dragFrom = to;
            HoldView();
            update();
            break;
        case PreviewGrip::Copy:
            // Metres from where the drag began: a pixel is the same distance east and north, and y grows south.
            emit CopyDragged((to.x() - m_dragFrom->x()) / m_view.scale, (m_dragFrom->y() - to.y()) / m_view.scale);
            break;
        case PreviewGrip::TurnHandle:
            if (m_turnDrag) {
                // Shift is read on every move, so the snapping can change in the middle of a drag.
                const double step = (event->modifiers() & Qt::ShiftModifier) ? kShiftTurnStep : kTurnStep;
                emit TurnDragged(m_turnDrag->TurnFor(ToScreenPoint(event->position()), step));
            }
            break;
        }
        event->accept();
        return;
    }
    // The pointer tells what a press would take hold of.
    const PreviewGrip under = GripAt(m_scene, m_view, PixelMiddle(event->position().toPoint()));
    if (under == PreviewGrip::None) {
        unsetCursor();
    } else {
        setCursor(under == PreviewGrip::TurnHandle ? Qt::CrossCursor : Qt::SizeAllCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void PreviewPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragFrom) {
        m_dragFrom.reset();
        m_turnDrag.reset();
        m_grip = PreviewGrip::None;
        // Goes back to the plain cursor even if the pointer is still over the copy; the next move
        // sets the fitting one.
        unsetCursor();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PreviewPane::keyPressEvent(QKeyEvent* event)
{
    const double step = (event->modifiers() & Qt::ShiftModifier) ? kShiftNudge : kNudge;
    double east = 0.0;
    double north = 0.0;
    switch (event->key()) {
    case Qt::Key_Left:
        east = -step;
        break;
    case Qt::Key_Right:
        east = step;
        break;
    case Qt::Key_Up:
        north = step;
        break;
    case Qt::Key_Down:
        north = -step;
        break;
    default:
        // Keys not used here go to the base class, so that a parent widget can act on them.
        QWidget::keyPressEvent(event);
        return;
    }
    // With no copy shown there is nothing to nudge, so the arrow keys too are passed on and the
    // view is not held.
    if (!m_scene.showCopy) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Holds the view before signalling, as the receiver may set a new scene at once; a fit at that
    // moment would shift the whole picture and hide the movement.
    HoldView();
    emit CopyNudged(east, north);
    event->accept();
}

void PreviewPane::contextMenuEvent(QContextMenuEvent* event)
{
    const std::optional<DotHit> hit = NearestDot(m_scene, m_view, PixelMiddle(event->pos()), false);
    auto* menu = new QMenu(this);
    // The menu outlives this handler, so it frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (hit) {
        // A copy's dot stands for the template's position it is copied from.
        const int index = static_cast<int>(hit->index);
        // The index is captured by value because the hit is gone by the time the user picks an
        // entry.
        menu->addAction(QString::fromLatin1(kAnchorHere), this, [this, index] { emit AnchorChosen(index); });
    }
    if (m_scene.anchor) {
        menu->addAction(QString::fromLatin1(kBoxCentre), this, [this] { emit AnchorCleared(); });
    }
    // A menu that is never shown is never closed, so it would not delete itself and has to be
    // deleted here.
    if (menu->isEmpty()) {
        delete menu;
        QWidget::contextMenuEvent(event);
        return;
    }
    // Not exec(): the window goes on running while the menu is open.
    menu->popup(event->globalPos());
    event->accept();
}

void PreviewPane::SetYRule(const YRule& rule)
{
    // The view does not depend on the rule, so a repaint is enough.
    m_yRule = rule;
    update();
}

void PreviewPane::FitView()
{
    m_zoomed = false;
    SceneChanged();
}

void PreviewPane::SceneChanged()
{
    // The one place that fits the view after construction. With a held view, a resize keeps scale
    // and origin and merely shows more or less of the scene.
    if (!m_zoomed) {
        m_view = ViewTransform::Fit(m_scene.Bounds(), width(), height(), preview::kMargin);
    }
    update();
}

void PreviewPane::resizeEvent(QResizeEvent* event)
{
    // Width and height already hold the new size here, so the fit uses it.
    QWidget::resizeEvent(event);
    SceneChanged();
}

void PreviewPane::wheelEvent(QWheelEvent* event)
{
    // Fractions are kept for fine wheels and touchpads: a delta of 240 is 2 notches and zooms by
    // 1.25 squared, 1.5625, while 60 is half a notch and zooms by about 1.118. A negative delta
    // gives a factor below 1.
    const double notches = event->angleDelta().y() / kWheelNotch;
    // A purely sideways scroll has no vertical part; ignoring it offers it to the parent.
    if (notches == 0.0) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    m_view = m_view.ZoomedAbout({at.x(), at.y()}, std::pow(kZoomPerNotch, notches));
    m_zoomed = true;
    update();
    event->accept();
}

void PreviewPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The fit has to come first: QWidget's default handler treats the second click as a press and
    // calls mousePressEvent, which then looks for a grip in the fitted view.
    FitView();
    QWidget::mouseDoubleClickEvent(event);
}

QColor PreviewPane::ColourOf(const PreviewDisplayList::Paint& paint) const
{
    using Role = PreviewDisplayList::Role;
    QColor colour;
    switch (paint.role) {
    case Role::Ink:
        // Ink and ground follow the widget's palette and so the system's theme; the other roles
        // have fixed colours.
        colour = palette().color(QPalette::Text);
        break;
    case Role::Ground:
        colour = palette().color(QPalette::Base);
        break;
    case Role::Copy:
        colour = CopyColour();
        break;
    case Role::Point:
        colour = PointColour();
        break;
    case Role::LookAlike:
        colour = LookAlikeColour();
        break;
    }
    // At 255 the colour is left as it is, so a palette colour keeps an alpha of its own.
    if (paint.alpha < 255) {
        colour.setAlpha(paint.alpha);
    }
    return colour;
}

PreviewDisplayList PreviewPane::DisplayList(const QFont& font) const
{
    QFont gridFont = font;
    // DrawGrid scales its font by the same share. If the two differed, the grid labels would be
    // laid out with widths other than those drawn.
    gridFont.setPointSizeF(font.pointSizeF() * kGridFontShare);
    const auto measured = [](const QFont& of) {
        const QFontMetricsF metrics(of);
        PreviewDisplayList::Font measure;
        measure.ascent = metrics.ascent();
        measure.height = metrics.height();
        // The metrics are captured by value, as this function is called after the local object is
        // gone.
        measure.width = [metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        };
        return measure;
    };
    PreviewDisplayList::Frame frame;
    frame.width = width();
    frame.height = height();
    frame.yRule = m_yRule;
    frame.gridFont = measured(gridFont);
    frame.textFont = measured(font);
    frame.turnHandle = true;
    return PreviewDisplayList::Make(m_scene, m_view, frame);
}

void PreviewPane::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Measures with the painter's font, the one the labels are drawn with. The list is made afresh
    // for each paint, so no change to scene or view can leave it stale.
    const PreviewDisplayList list = DisplayList(painter.font());

    // The order of the calls is the stacking order, later ones on top. The map must come first,
    // since its cached image covers the whole pane.
    DrawMap(painter, list);
    DrawGrid(painter, list);
    if (list.original) {
        DrawFootprint(painter, *list.original);
    }
    if (!list.pointCopies.empty()) {
        for (const PreviewDisplayList::Box& box : list.pointCopies) {
            painter.setPen(QPen(ColourOf(box.paint), box.width));
            painter.setBrush(Qt::NoBrush);
            QPolygonF polygon;
            for (const ScreenPoint& corner : box.corners) {
                polygon << ToPoint(corner);
            }
            painter.drawPolygon(polygon);
        }
    }
    if (list.copy) {
        DrawFootprint(painter, *list.copy);
    }
    DrawAnchorAndHandle(painter, list);
    if (list.points && list.firstPoint) {
        // Smoothing is on for the round outlines and off again for the dots, which are meant to
        // fill whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Drawn before the dots, so that a filled ring cannot cover the first point or its
        // neighbours.
        DrawRing(painter, *list.firstPoint);
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawDots(painter, *list.points);
    }
    if (!list.lookAlikes.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const PreviewDisplayList::Ring& ring : list.lookAlikes) {
            DrawRing(painter, ring);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    DrawScaleAndNorth(painter, list);
    // A thin frame sets the picture apart from the window around it.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(Qt::NoBrush);
    // An outline one pixel wide reaches one pixel beyond its rectangle's width and height, so both
    // are cut by 1. In a pane 100 wide, the right edge falls on column 99; otherwise it would be
    // clipped away.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PreviewPane::DrawRing(QPainter& painter, const PreviewDisplayList::Ring& ring)
{
    painter.setPen(QPen(ColourOf(ring.paint), ring.width));
    if (ring.filled) {
        // Filled with the background colour, not the ring's, so that it masks what was drawn
        // beneath it.
        painter.setBrush(ColourOf({PreviewDisplayList::Role::Ground, 255}));
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(ToPoint(ring.middle), ring.radius, ring.radius);
}

void PreviewPane::DrawLabel(QPainter& painter, const PreviewDisplayList::Label& label)
{
    const QFontMetricsF metrics(painter.font());
    const QString text = QString::fromStdString(label.text);
    // A centred label starts half its width to the left: at x 50, a text 20 wide starts at 40.
    const double x = label.centred ? label.at.x - metrics.horizontalAdvance(text) / 2.0 : label.at.x;
    // drawText takes the baseline. For a hanging label the given y is its top edge, so the ascent
    // is added to get down to the baseline.
    const double y = label.hangs ? label.at.y + metrics.ascent() : label.at.y;
    painter.drawText(QPointF(x, y), text);
}

void PreviewPane::DrawDots(QPainter& painter, const PreviewDisplayList::Dots& marks)
{
    const std::vector<MapPoint>& dots = *marks.points;
    // Each dot is a square of kDotSize pixels, drawn as that many one-pixel points: a wide pen would have every
    // point stroked as a shape, many times slower for a large template.
    constexpr int kSide = preview::kDotSize;
    constexpr int kPerDot = kSide * kSide;
    // Room for every dot, but only the pixels drawn are written: most dots of a long line share a pixel, and a
    // buffer filled in advance would fault in megabytes of fresh pages at the first paint.
    m_screenDots.clear();
    m_screenDots.reserve(dots.size() * kPerDot);
    // Dots beyond the pane are left out: zoomed in, they may lie further off than a pixel number can count.
    const double right = width() + kSide;
    const double bottom = height() + kSide;
    // A dot whose middle pixel already holds one is drawn once: a large template or a long point line puts many
    // dots on one pixel, and drawing each again only costs time (and would darken a faint colour).
    const int paneWidth = width();
    const int paneHeight = height();
    // One byte for each pixel of the pane, 480000 for 800 by 600, cleared on every call. Layers
    // therefore do not suppress each other's dots, and a copy's dot can cover a template's. A
    // negative size counts as 0.
    m_dotAt.assign(static_cast<std::size_t>(std::max(paneWidth, 0)) * static_cast<std::size_t>(std::max(paneHeight, 0)),
                   0);
    for (const MapPoint& dot : dots) {
        const ScreenPoint at = m_view.ToScreen(dot);
        // Written as a negated test so that a position that is not a number fails it too. It must
        // come before the conversion to int, which is undefined for values out of range.
        if (!(at.x > -kSide && at.x < right && at.y > -kSide && at.y < bottom)) {
            continue;
        }
        // The pixel that holds the position is the middle one of its square.
        const int middleX = static_cast<int>(std::floor(at.x));
        const int middleY = static_cast<int>(std::floor(at.y));
        // A dot just outside the edge may still reach into the pane with part of its square. It
        // has no byte to mark, so it skips the duplicate check and is drawn anyway.
        if (middleX >= 0 && middleX < paneWidth && middleY >= 0 && middleY < paneHeight) {
            // Rows lie one after another: in a pane 800 wide, x 5 and y 2 give byte 1605.
            std::uint8_t& seen = m_dotAt[static_cast<std::size_t>(middleY) * static_cast<std::size_t>(paneWidth) +
                                         static_cast<std::size_t>(middleX)];
            if (seen != 0) {
                continue;
            }
            seen = 1;
        }
        // Centres the square on the middle pixel: with a side of 3 and a middle of 10, it covers 9
        // to 11.
        const int left = middleX - (kSide - 1) / 2;
        const int top = middleY - (kSide - 1) / 2;
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                m_screenDots.emplace_back(left + column, top + row);
            }
        }
    }
    QPen pen(ColourOf(marks.paint), 1.0);
    // Keeps the pen one pixel wide under any painter scaling, so each point remains a single
    // pixel.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(m_screenDots.data(), static_cast<int>(m_screenDots.size()));
}

void PreviewPane::DrawFootprint(QPainter& painter, const PreviewDisplayList::FootprintMarks& footprint)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ColourOf(footprint.box.paint), footprint.box.width));
    QPolygonF box;
    for (const ScreenPoint& corner : footprint.box.corners) {
        box.append(ToPoint(corner));
    }
    painter.drawPolygon(box);
    const QPointF middle = ToPoint(footprint.cross.middle);
    const double arm = footprint.cross.arm;
    painter.setPen(QPen(ColourOf(footprint.cross.paint), footprint.cross.width));
    painter.drawLine(middle - QPointF(arm, 0.0), middle + QPointF(arm, 0.0));
    painter.drawLine(middle - QPointF(0.0, arm), middle + QPointF(0.0, arm));
    // DrawDots expects smoothing to be off and does not switch it off itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawDots(painter, footprint.dots);
}

void PreviewPane::DrawGrid(QPainter& painter, const PreviewDisplayList& list)
{
    if (list.gridLines.empty()) {
        return;
    }
    // Saved and restored because of the smaller font: the scale and north labels drawn later were
    // measured with the full one.
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * kGridFontShare);
    painter.setFont(font);
    for (const PreviewDisplayList::Segment& line : list.gridLines) {
        painter.setPen(QPen(ColourOf(line.paint), line.width));
        painter.drawLine(ToPoint(line.from), ToPoint(line.to));
    }
    // Labels follow in a loop of their own, so that no grid line runs across a label.
    for (const PreviewDisplayList::Label& label : list.gridLabels) {
        painter.setPen(ColourOf(label.paint));
        DrawLabel(painter, label);
    }
    painter.restore();
}

void PreviewPane::DrawMap(QPainter& painter, const PreviewDisplayList& list)
{
    // Leaving early is fine, as paintEvent has already filled the background.
    if (!m_mapImage || m_mapImage->levels.empty() || !list.map) {
        return;
    }
    // The ground with the map over it, as the view shows it, is kept: while the copy is dragged or turned the view
    // stays, and each paint only copies it.
    const QColor ground = palette().color(QPalette::Base);
    // Exact comparison of the floating-point values is meant here: the cached view is a plain copy
    // of the current one, so an unchanged view compares equal and the smallest pan or zoom
    // redraws.
    const bool same = m_mapCache.size() == size() && m_mapCacheView.scale == m_view.scale &&
                      m_mapCacheView.originX == m_view.originX && m_mapCacheView.originY == m_view.originY &&
                      m_mapCacheGround == ground && m_mapCacheRevision == m_mapRevision;
    if (!same) {
        m_mapCache = QImage(size(), QImage::Format_RGB32);
        // Filled first because the map may cover just part of the pane, or none, and a new QImage
        // holds undefined pixels.
        m_mapCache.fill(ground);
        m_mapCacheView = m_view;
        m_mapCacheGround = ground;
        m_mapCacheRevision = m_mapRevision;
        const ScreenPoint topLeft = list.map->topLeft;
        const double side = list.map->side;
        const QRectF square(topLeft.x, topLeft.y, side, side);
        // Clipping to the pane keeps the work bounded when zoomed far in, where the map's square
        // can be many times larger than the pane.
        const QRectF visible = square.intersected(QRectF(rect()));
        if (!visible.isEmpty()) {
            // Only the part in view, from the size nearest the view's.
            const QImage& level = m_mapImage->LevelFor(side);
            // Texels per screen pixel. A level 1024 wide on a square of 512 pixels gives 2, so a
            // visible part that starts 100 pixels in from the map's left edge is read from texel
            // 200.
            const double texels = level.width() / side;
            const QRectF source((visible.x() - topLeft.x) * texels, (visible.y() - topLeft.y) * texels,
                                visible.width() * texels, visible.height() * texels);
            QPainter cache(&m_mapCache);
            // Applied while filling the cache, so the map is blended with the ground once and the
            // finished image is copied opaque.
            cache.setOpacity(list.map->opacity);
            // Zoomed in past the picture's own pixels, they are blended rather than shown as blocks.
            cache.setRenderHint(QPainter::SmoothPixmapTransform, texels < 1.0);
            cache.drawImage(visible, level, source);
        }
    }
    painter.drawImage(QPoint(0, 0), m_mapCache);
}

void PreviewPane::DrawAnchorAndHandle(QPainter& painter, const PreviewDisplayList& list)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PreviewDisplayList::Ring& ring : list.anchor) {
        DrawRing(painter, ring);
    }
    // The handle is drawn only together with its stalk, and after it, so that the ring lies over
    // the line's end.
    if (list.handleStalk && list.handle) {
        painter.setPen(QPen(ColourOf(list.handleStalk->paint), list.handleStalk->width));
        painter.drawLine(ToPoint(list.handleStalk->from), ToPoint(list.handleStalk->to));
        DrawRing(painter, *list.handle);
    }
    painter.restore();
}

QColor PreviewPane::LookAlikeColour()
{
    return FromRgb(preview::kLookAlikeColour);
}

void PreviewPane::DrawScaleAndNorth(QPainter& painter, const PreviewDisplayList& list)
{
    const PreviewDisplayList::ScaleBarMarks& bar = list.scaleBar;
    // The bar, the arrow and both labels share the scale label's colour.
    const QColor ink = ColourOf(bar.label.paint);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 2.0));
    painter.setBrush(ink);

    // An open bracket: down the left tick, along the base, and up the right tick. Screen y grows
    // downwards, so subtracting the tick points it up.
    const QPointF bracket[] = {{bar.left, bar.base - bar.tick},
                               {bar.left, bar.base},
                               {bar.left + bar.length, bar.base},
                               {bar.left + bar.length, bar.base - bar.tick}};
    painter.drawPolyline(bracket, 4);
    DrawLabel(painter, bar.label);

    const PreviewDisplayList::NorthArrowMarks& north = list.northArrow;
    painter.drawLine(QPointF(north.x, north.bottom), QPointF(north.x, north.top));
    // The head is filled by the brush alone; an outline would make it larger than its three
    // corners.
    painter.setPen(Qt::NoPen);
    const QPointF head[] = {
        {north.x, north.tip}, {north.x - north.headHalf, north.headBase}, {north.x + north.headHalf, north.headBase}};
    painter.drawPolygon(head, 3);
    // Text is drawn with the pen, so one has to be set again or the north label would not appear.
    painter.setPen(QPen(ink, 1.0));
    DrawLabel(painter, north.label);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace kestrovan
