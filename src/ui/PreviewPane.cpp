#include "ui/PreviewPane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QWheelEvent>

namespace kestrovan {

namespace {

// One notch of a common mouse wheel is 120 eighths of a degree; each notch zooms by this factor.
constexpr double kZoomPerNotch = 1.25;
constexpr double kWheelNotch = 120.0;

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
                              "with its first point ringed. The wheel zooms; a double click fits the view again."));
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
    SceneChanged();
}

void PreviewPane::SetYRule(const NorthToSouthOrigin& rule)
{
    m_yRule = rule;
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
    DrawFootprint(painter, m_scene.original, templateColour);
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
    m_screenDots.resize(static_cast<qsizetype>(dots.size()) * kPerDot);
    QPoint* out = m_screenDots.data();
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
                *out++ = QPoint(left + column, top + row);
            }
        }
    }
    QPen pen(colour, 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(m_screenDots.constData(), static_cast<int>(out - m_screenDots.constData()));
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
