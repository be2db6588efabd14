#include "ui/PreviewPane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <QHelpEvent>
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
                              "with its first point ringed. Drag to pan, the wheel zooms; a double click fits the "
                              "view again. Rest the pointer on a dot to see what it is."));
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
    m_zoomed = false;
    m_positionLines.reset();
    SceneChanged();
}

void PreviewPane::SetLookAlikes(std::vector<MapPoint> points)
{
    m_scene.lookAlikes = std::move(points);
    update();
}

void PreviewPane::SetPositionLines(std::function<std::vector<PositionLine>()> read)
{
    m_readPositionLines = std::move(read);
    m_positionLines.reset();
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
    const ScreenPoint point{at.x() + 0.5, at.y() + 0.5};
    const double reach = preview::kHoverReach * preview::kHoverReach;
    // The nearest dot within reach, the copy and the point line over the template as they are drawn.
    enum class Layer
    {
        None,
        Template,
        Copy,
        Point
    };
    Layer layer = Layer::None;
    std::size_t index = 0;
    double best = reach;
    bool found = false;
    // On a tie the layer looked at first keeps the dot: a copy in place names the template.
    const auto look = [&](const std::vector<MapPoint>& dots, Layer which) {
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const ScreenPoint on = m_view.ToScreen(dots[i]);
            const double distance = (on.x - point.x) * (on.x - point.x) + (on.y - point.y) * (on.y - point.y);
            if (distance < best || (!found && distance <= best)) {
                found = true;
                best = distance;
                layer = which;
                index = i;
            }
        }
    };
    look(m_scene.original.dots, Layer::Template);
    if (m_scene.showCopy) {
        look(m_scene.copy.dots, Layer::Copy);
    }
    look(m_scene.pointLine, Layer::Point);
    if (layer == Layer::None) {
        return QString();
    }
    const std::vector<MapPoint>& dots = layer == Layer::Template ? m_scene.original.dots
                                        : layer == Layer::Copy   ? m_scene.copy.dots
                                                                 : m_scene.pointLine;
    const MapPoint& dot = dots[index];
    const QString where = QStringLiteral("%1 , %2").arg(dot.x, 0, 'f', 4).arg(dot.y, 0, 'f', 4);
    if (layer == Layer::Point) {
        return QStringLiteral("Point %1: %2").arg(index + 1).arg(where);
    }
    if (!m_positionLines && m_readPositionLines) {
        m_positionLines = m_readPositionLines();
    }
    QString line;
    // The copy's dots stand in the template's order, so a copy's dot names the line it is copied from.
    if (m_positionLines && index < m_positionLines->size()) {
        const PositionLine& source = (*m_positionLines)[index];
        line = QStringLiteral("\nLine %1: %2").arg(source.line).arg(QString::fromStdString(source.text));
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
        m_dragFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PreviewPane::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPoint to = event->position().toPoint();
        m_view.originX += to.x() - m_dragFrom->x();
        m_view.originY += to.y() - m_dragFrom->y();
        m_dragFrom = to;
        m_zoomed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void PreviewPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragFrom) {
        m_dragFrom.reset();
        unsetCursor();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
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
