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
// Pixels at the grid's top left corner kept free of X values, where the Y values stand.
constexpr double kCornerWidth = 48.0;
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

QColor FromRgb(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setToolTip(QStringLiteral("Preview, north up: the template faint, the copy in orange, the point line in blue "
                              "with its first point ringed. Drag the copy to move it (the arrow keys move it 1 m, "
                              "10 m with Shift), or its round handle to turn it (Shift: 15\u00b0 steps); drag "
                              "elsewhere to pan, the wheel zooms; a double click fits the view again. Right-click a "
                              "dot to put that point at the new centre. Rest the pointer on a dot to see what it "
                              "is."));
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

void PreviewPane::SetTemplate(Footprint original)
{
    m_scene.original = std::move(original);
    m_scene.showCopy = false;
    m_scene.copy = Footprint();
    m_scene.anchor.reset();
    m_zoomed = false;
    SceneChanged();
}

void PreviewPane::SetAnchor(std::optional<MapPoint> anchor)
{
    m_scene.anchor = anchor;
    update();
}

void PreviewPane::SetMap(std::shared_ptr<const MapImage> image, MapPicture picture)
{
    m_mapImage = std::move(image);
    ++m_mapRevision;
    m_scene.map = m_mapImage ? std::move(picture) : MapPicture();
    SceneChanged();
}

void PreviewPane::ClearMap()
{
    SetMap(nullptr, MapPicture());
}

void PreviewPane::HoldView()
{
    m_zoomed = true;
}

void PreviewPane::SetLookAlikes(std::vector<MapPoint> points)
{
    m_scene.lookAlikes = std::move(points);
    update();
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
    // In the Y convention of the window's Y field, so that a value read here can be typed there.
    const double typed = m_yRule.countsFromNorth ? m_yRule.origin - scriptY : scriptY;
    return QString::fromStdString(GridLabel(typed, GridSpacing()));
}

QString PreviewPane::ToolTipAt(const QPoint& at)
{
    const std::optional<DotHit> hit = NearestDot(m_scene, m_view, PixelMiddle(at));
    if (!hit) {
        return QString();
    }
    using Layer = DotHit::Layer;
    const Layer layer = hit->layer;
    const std::size_t index = hit->index;
    const std::vector<MapPoint>& dots = layer == Layer::Template ? m_scene.original.dots
                                        : layer == Layer::Copy   ? m_scene.copy.dots
                                                                 : m_scene.pointLine;
    const MapPoint& dot = dots[index];
    const QString where = QStringLiteral("%1 , %2").arg(dot.x, 0, 'f', 4).arg(dot.y, 0, 'f', 4);
    if (layer == Layer::Point) {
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
        m_grip = GripAt(m_scene, m_view, PixelMiddle(at));
        m_dragFrom = at;
        m_turnDrag.reset();
        if (m_grip == PreviewGrip::TurnHandle) {
            m_turnDrag = TurnDrag::Start(m_scene, m_view);
        }
        if (m_grip != PreviewGrip::None) {
            // The map stays where it is under the pointer while the copy moves over it.
            HoldView();
            if (m_grip == PreviewGrip::Copy) {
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
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPoint to = event->position().toPoint();
        switch (m_grip) {
        case PreviewGrip::None:
            m_view.originX += to.x() - m_dragFrom->x();
            m_view.originY += to.y() - m_dragFrom->y();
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
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_scene.showCopy) {
        QWidget::keyPressEvent(event);
        return;
    }
    HoldView();
    emit CopyNudged(east, north);
    event->accept();
}

void PreviewPane::contextMenuEvent(QContextMenuEvent* event)
{
    const std::optional<DotHit> hit = NearestDot(m_scene, m_view, PixelMiddle(event->pos()), false);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (hit) {
        // A copy's dot stands for the template's position it is copied from.
        const int index = static_cast<int>(hit->index);
        menu->addAction(QString::fromLatin1(kAnchorHere), this, [this, index] { emit AnchorChosen(index); });
    }
    if (m_scene.anchor) {
        menu->addAction(QString::fromLatin1(kBoxCentre), this, [this] { emit AnchorCleared(); });
    }
    if (menu->isEmpty()) {
        delete menu;
        QWidget::contextMenuEvent(event);
        return;
    }
    // Not exec(): the window goes on running while the menu is open.
    menu->popup(event->globalPos());
    event->accept();
}

void PreviewPane::SetYRule(const NorthToSouthOrigin& rule)
{
    m_yRule = rule;
    update();
}

void PreviewPane::SetPointCopies(std::vector<std::array<MapPoint, 4>> boxes)
{
    m_scene.pointCopies = std::move(boxes);
    update();
}

void PreviewPane::SetCopy(Footprint copy)
{
    m_scene.copy = std::move(copy);
    m_scene.showCopy = m_scene.copy.any && m_scene.copy.inRange;
    SceneChanged();
}

void PreviewPane::ClearCopy()
{
    if (!m_scene.showCopy && !m_scene.copy.any) {
        return;
    }
    m_scene.copy = Footprint();
    m_scene.showCopy = false;
    SceneChanged();
}

void PreviewPane::SetPointLine(std::vector<MapPoint> points)
{
    m_scene.pointLine = std::move(points);
    SceneChanged();
}

void PreviewPane::FitView()
{
    m_zoomed = false;
    SceneChanged();
}

void PreviewPane::SceneChanged()
{
    if (!m_zoomed) {
        m_view = ViewTransform::Fit(m_scene.Bounds(), width(), height(), preview::kMargin);
    }
    update();
}

void PreviewPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SceneChanged();
}

void PreviewPane::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / kWheelNotch;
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
    FitView();
    QWidget::mouseDoubleClickEvent(event);
}

void PreviewPane::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QColor ink = palette().color(QPalette::Text);

    // The template goes faint once a copy stands beside it.
    QColor templateColour = ink;
    if (m_scene.showCopy) {
        templateColour.setAlpha(preview::kFaintAlpha);
    }
    DrawMap(painter);
    DrawGrid(painter, ink);
    DrawFootprint(painter, m_scene.original, templateColour);
    if (!m_scene.pointCopies.empty()) {
        QColor faint = CopyColour();
        faint.setAlpha(preview::kFaintAlpha);
        painter.setPen(QPen(faint, 1.0));
        painter.setBrush(Qt::NoBrush);
        for (const auto& box : m_scene.pointCopies) {
            QPolygonF polygon;
            for (const MapPoint& corner : box) {
                polygon << ToPoint(m_view.ToScreen(corner));
            }
            painter.drawPolygon(polygon);
        }
    }
    if (m_scene.showCopy) {
        DrawFootprint(painter, m_scene.copy, CopyColour());
    }
    DrawAnchorAndHandle(painter);
    if (!m_scene.pointLine.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(PointColour(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToPoint(m_view.ToScreen(m_scene.pointLine.front())), preview::kCrossArm,
                            preview::kCrossArm);
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawDots(painter, m_scene.pointLine, PointColour());
    }
    DrawLookAlikes(painter);
    DrawScaleAndNorth(painter, ink);
    // A thin frame sets the picture apart from the window around it.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PreviewPane::DrawDots(QPainter& painter, const std::vector<MapPoint>& dots, const QColor& colour)
{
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
    m_dotAt.assign(static_cast<std::size_t>(std::max(paneWidth, 0)) * static_cast<std::size_t>(std::max(paneHeight, 0)),
                   0);
    for (const MapPoint& dot : dots) {
        const ScreenPoint at = m_view.ToScreen(dot);
        if (!(at.x > -kSide && at.x < right && at.y > -kSide && at.y < bottom)) {
            continue;
        }
        // The pixel that holds the position is the middle one of its square.
        const int middleX = static_cast<int>(std::floor(at.x));
        const int middleY = static_cast<int>(std::floor(at.y));
        if (middleX >= 0 && middleX < paneWidth && middleY >= 0 && middleY < paneHeight) {
            std::uint8_t& seen = m_dotAt[static_cast<std::size_t>(middleY) * static_cast<std::size_t>(paneWidth) +
                                         static_cast<std::size_t>(middleX)];
            if (seen != 0) {
                continue;
            }
            seen = 1;
        }
        const int left = middleX - (kSide - 1) / 2;
        const int top = middleY - (kSide - 1) / 2;
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                m_screenDots.emplace_back(left + column, top + row);
            }
        }
    }
    QPen pen(colour, 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(m_screenDots.data(), static_cast<int>(m_screenDots.size()));
}

void PreviewPane::DrawFootprint(QPainter& painter, const Footprint& footprint, const QColor& colour)
{
    if (!footprint.any) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.0));
    QPolygonF box;
    for (const MapPoint& corner : footprint.box) {
        box.append(ToPoint(m_view.ToScreen(corner)));
    }
    painter.drawPolygon(box);
    const QPointF middle = ToPoint(m_view.ToScreen(footprint.center));
    const double arm = preview::kCrossArm;
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(middle - QPointF(arm, 0.0), middle + QPointF(arm, 0.0));
    painter.drawLine(middle - QPointF(0.0, arm), middle + QPointF(0.0, arm));
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawDots(painter, footprint.dots, colour);
}

void PreviewPane::DrawGrid(QPainter& painter, const QColor& ink)
{
    // An empty picture stays empty: a grid alone would say nothing.
    if (!m_scene.Bounds().any) {
        return;
    }
    const double spacing = GridSpacing();
    const MapPoint topLeft = m_view.ToMap({0.0, 0.0});
    const MapPoint bottomRight = m_view.ToMap({static_cast<double>(width()), static_cast<double>(height())});
    const std::vector<double> xs = GridValues(topLeft.x, bottomRight.x, spacing);
    const std::vector<double> ys = GridValues(bottomRight.y, topLeft.y, spacing);
    painter.save();
    QColor line = ink;
    line.setAlpha(preview::kGridAlpha);
    QColor label = ink;
    label.setAlpha(preview::kFaintAlpha);
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const double x : xs) {
        const double at = m_view.ToScreen({x, 0.0}).x;
        painter.setPen(QPen(line, 1.0));
        painter.drawLine(QPointF(at, 0.0), QPointF(at, height()));
        // The top left corner belongs to the Y values.
        if (at > kCornerWidth) {
            painter.setPen(label);
            painter.drawText(QPointF(at + 2.0, metrics.ascent() + 1.0), QString::fromStdString(GridLabel(x, spacing)));
        }
    }
    for (const double y : ys) {
        const double at = m_view.ToScreen({0.0, y}).y;
        painter.setPen(QPen(line, 1.0));
        painter.drawLine(QPointF(0.0, at), QPointF(width(), at));
        if (at > metrics.height() + 2.0) {
            painter.setPen(label);
            painter.drawText(QPointF(2.0, at - 2.0), GridYLabel(y));
        }
    }
    painter.restore();
}

void PreviewPane::DrawLookAlikes(QPainter& painter)
{
    if (m_scene.lookAlikes.empty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(FromRgb(preview::kLookAlikeColour), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (const MapPoint& point : m_scene.lookAlikes) {
        painter.drawEllipse(ToPoint(m_view.ToScreen(point)), preview::kLookAlikeRing, preview::kLookAlikeRing);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PreviewPane::DrawMap(QPainter& painter)
{
    if (!m_mapImage || m_mapImage->levels.empty() || !m_scene.map.Any()) {
        return;
    }
    // The ground with the map over it, as the view shows it, is kept: while the copy is dragged or turned the view
    // stays, and each paint only copies it.
    const QColor ground = palette().color(QPalette::Base);
    const bool same = m_mapCache.size() == size() && m_mapCacheView.scale == m_view.scale &&
                      m_mapCacheView.originX == m_view.originX && m_mapCacheView.originY == m_view.originY &&
                      m_mapCacheGround == ground && m_mapCacheRevision == m_mapRevision;
    if (!same) {
        m_mapCache = QImage(size(), QImage::Format_RGB32);
        m_mapCache.fill(ground);
        m_mapCacheView = m_view;
        m_mapCacheGround = ground;
        m_mapCacheRevision = m_mapRevision;
        const ScreenPoint topLeft = m_view.ToScreen({0.0, m_scene.map.sizeMetres});
        const double side = m_scene.map.sizeMetres * m_view.scale;
        const QRectF square(topLeft.x, topLeft.y, side, side);
        const QRectF visible = square.intersected(QRectF(rect()));
        if (!visible.isEmpty()) {
            // Only the part in view, from the size nearest the view's.
            const QImage& level = m_mapImage->LevelFor(side);
            const double texels = level.width() / side;
            const QRectF source((visible.x() - topLeft.x) * texels, (visible.y() - topLeft.y) * texels,
                                visible.width() * texels, visible.height() * texels);
            QPainter cache(&m_mapCache);
            cache.setOpacity(preview::kMapOpacity);
            // Zoomed in past the picture's own pixels, they are blended rather than shown as blocks.
            cache.setRenderHint(QPainter::SmoothPixmapTransform, texels < 1.0);
            cache.drawImage(visible, level, source);
        }
    }
    painter.drawImage(QPoint(0, 0), m_mapCache);
}

void PreviewPane::DrawAnchorAndHandle(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    if (m_scene.anchor && m_scene.original.any) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
        painter.drawEllipse(ToPoint(m_view.ToScreen(*m_scene.anchor)), preview::kAnchorRing, preview::kAnchorRing);
        if (m_scene.showCopy) {
            painter.setPen(QPen(CopyColour(), 1.5));
            painter.drawEllipse(ToPoint(m_view.ToScreen(m_scene.copy.center)), preview::kAnchorRing,
                                preview::kAnchorRing);
        }
    }
    if (const std::optional<ScreenPoint> handle = TurnHandle()) {
        // A stalk from the north side's middle to a round knob.
        const std::array<MapPoint, 4>& box = m_scene.copy.box;
        const ScreenPoint a = m_view.ToScreen(box[2]);
        const ScreenPoint b = m_view.ToScreen(box[3]);
        painter.setPen(QPen(CopyColour(), 1.0));
        painter.drawLine(QPointF((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), ToPoint(*handle));
        painter.setBrush(palette().color(QPalette::Base));
        painter.setPen(QPen(CopyColour(), 2.0));
        painter.drawEllipse(ToPoint(*handle), preview::kHandleRadius, preview::kHandleRadius);
    }
    painter.restore();
}

QColor PreviewPane::LookAlikeColour()
{
    return FromRgb(preview::kLookAlikeColour);
}

void PreviewPane::DrawScaleAndNorth(QPainter& painter, const QColor& ink)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 2.0));
    painter.setBrush(ink);

    const ScaleBar bar = ChooseScaleBar(m_view.scale, preview::kScaleBarLongest);
    const double left = 12.0;
    const double base = height() - 12.0;
    const QPointF bracket[] = {
        {left, base - 5.0}, {left, base}, {left + bar.pixels, base}, {left + bar.pixels, base - 5.0}};
    painter.drawPolyline(bracket, 4);
    painter.drawText(QPointF(left, base - 8.0), QString::fromStdString(bar.label));

    const double arrowX = width() - 18.0;
    painter.drawLine(QPointF(arrowX, 44.0), QPointF(arrowX, 16.0));
    painter.setPen(Qt::NoPen);
    const QPointF head[] = {{arrowX, 10.0}, {arrowX - 5.0, 20.0}, {arrowX + 5.0, 20.0}};
    painter.drawPolygon(head, 3);
    painter.setPen(QPen(ink, 1.0));
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(arrowX - metrics.horizontalAdvance(QLatin1Char('N')) / 2.0, 44.0 + metrics.ascent() + 2.0),
                     QStringLiteral("N"));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace kestrovan
