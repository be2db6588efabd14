#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include "preview/Footprint.h"
#include "preview/PositionLines.h"
#include "preview/PreviewScene.h"
#include "preview/ViewTransform.h"
#include "template/MapPoint.h"
#include "template/NorthToSouthOrigin.h"

namespace kestrovan {

/** The footprint preview: the template, the copy the fields ask for and the point line, drawn north up. The
 *  geometry comes from the core; this only paints it. */
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // A new template, or none (a footprint without dots): the view fits anew.
    void SetTemplate(Footprint original);
    // The copy to draw, or none.
    void SetCopy(Footprint copy);
    void ClearCopy();
    void SetPointLine(std::vector<MapPoint> points);
    // Arrays that look like positions but will not move: drawn as red rings.
    void SetLookAlikes(std::vector<MapPoint> points);
    // The boxes of the copies at the listed points, drawn faint; none clears them.
    void SetPointCopies(std::vector<std::array<MapPoint, 4>> boxes);
    // Where the template's positions stand in its file, asked for when the pointer first rests on a dot.
    void SetPositionLines(std::function<std::vector<PositionLine>()> read);
    // The tooltip for the pane's point: the dot there with its X , Y, and for a template position or its copy the
    // line number and text; empty text when no dot is within reach.
    QString ToolTipAt(const QPoint& at);
    // The grid's spacing in metres at the present view.
    double GridSpacing() const;
    // The label of the grid line at script Y, in the Y convention chosen in the window.
    QString GridYLabel(double scriptY) const;

    // How the grid's Y values along the edges are written: in the Y convention chosen in the window.
    void SetYRule(const NorthToSouthOrigin& rule);
    const PreviewScene& Scene() const { return m_scene; }
    // The view the next paint uses.
    const ViewTransform& View() const { return m_view; }
    // Back to the view that fits everything drawn.
    void FitView();

    static QColor CopyColour();
    static QColor PointColour();
    static QColor LookAlikeColour();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A drag with the left button pans the view.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Fits the view to the scene unless the user has zoomed, and paints again.
    void SceneChanged();
    // Every dot in one call, from an array rebuilt in place.
    void DrawDots(QPainter& painter, const std::vector<MapPoint>& dots, const QColor& colour);
    void DrawFootprint(QPainter& painter, const Footprint& footprint, const QColor& colour);
    void DrawScaleAndNorth(QPainter& painter, const QColor& ink);
    void DrawGrid(QPainter& painter, const QColor& ink);
    void DrawLookAlikes(QPainter& painter);

    PreviewScene m_scene;
    NorthToSouthOrigin m_yRule;
    ViewTransform m_view;
    bool m_zoomed = false;            // the user's wheel or drag set the view; changes to the scene keep it
    std::optional<QPoint> m_dragFrom; // where the last move of a left-button drag ended
    std::function<std::vector<PositionLine>()> m_readPositionLines;
    std::optional<std::vector<PositionLine>> m_positionLines; // read once for the template shown
    std::vector<QPoint> m_screenDots;                         // only what a paint fills is ever touched
    std::vector<std::uint8_t> m_dotAt;                        // per pane pixel: a dot's middle is already drawn there
};

} // namespace kestrovan
