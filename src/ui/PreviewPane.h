#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include "preview/Footprint.h"
#include "preview/PreviewDisplayList.h"
#include "preview/PreviewHitTest.h"
#include "preview/PreviewScene.h"
#include "preview/ViewTransform.h"
#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "ui/MapImage.h"

namespace kestrovan {

/** The footprint preview: the template, the copy the fields ask for and the point line, drawn north up over the
 *  terrain's map. The geometry and what a press takes hold of come from the core; this paints it and says what the
 *  mouse and the keys ask for: the copy dragged, turned or nudged, an anchor chosen. */
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // The whole scene as the workspace builds it; the map stays the pane's. With fitAnew (another template) the
    // view fits anew even after a zoom.
    void SetScene(const PreviewScene& scene, bool fitAnew);
    // The terrain's map beneath the grid, or none.
    void SetMap(std::shared_ptr<const MapImage> image, MapPicture picture);
    void ClearMap();
    // Where the copy's turn handle stands now, while a copy is drawn.
    std::optional<ScreenPoint> TurnHandle() const { return TurnHandleAt(m_scene, m_view); }
    // The template's position of an index (in the order of its dots) with its line, or none beyond the last.
    using PositionLineAt = std::function<std::optional<ParsedTemplate::Position>(std::size_t index)>;
    // Where the template's positions stand in its file, for the tooltips; none names no lines.
    void SetPositionLines(PositionLineAt lineAt);
    // The tooltip for the pane's point: the dot there with its X , Y, and for a template position or its copy the
    // line number and text; empty text when no dot is within reach.
    QString ToolTipAt(const QPoint& at);
    // The grid's spacing in metres at the present view.
    double GridSpacing() const;
    // The label of the grid line at script Y, in the Y convention chosen in the window.
    QString GridYLabel(double scriptY) const;

    // How the grid's Y values along the edges are written: in the Y convention chosen in the window.
    void SetYRule(const YRule& rule);
    const PreviewScene& Scene() const { return m_scene; }
    // The view the next paint uses.
    const ViewTransform& View() const { return m_view; }
    // Back to the view that fits everything drawn.
    void FitView();

    static QColor CopyColour();
    static QColor PointColour();
    static QColor LookAlikeColour();

    // The text of the context menu's entries.
    static constexpr const char* kAnchorHere = "Put this point at the new centre";
    static constexpr const char* kBoxCentre = "Use the box centre";

signals:
    // A drag of the copy began; CopyDragged follows with the metres moved since, east and north.
    void CopyDragStarted();
    void CopyDragged(double east, double north);
    // The turn handle dragged: the copy's turn for where the pointer is, in whole degrees (15 with Shift).
    void TurnDragged(double degrees);
    // An arrow key with the pane focused: the copy moved by the metres east and north.
    void CopyNudged(double east, double north);
    // The context menu: the template's position of that index (or its copy's) as the anchor, or none.
    void AnchorChosen(int positionIndex);
    void AnchorCleared();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A drag with the left button pans the view.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Fits the view to the scene unless the user has zoomed, and paints again.
    void SceneChanged();
    // The marks of the scene at the present view and size, with the pane's fonts.
    PreviewDisplayList DisplayList(const QFont& font) const;
    QColor ColourOf(const PreviewDisplayList::Paint& paint) const;
    // Every dot in one call, from an array rebuilt in place.
    void DrawDots(QPainter& painter, const PreviewDisplayList::Dots& marks);
    void DrawFootprint(QPainter& painter, const PreviewDisplayList::FootprintMarks& footprint);
    void DrawRing(QPainter& painter, const PreviewDisplayList::Ring& ring);
    // In the painter's font.
    static void DrawLabel(QPainter& painter, const PreviewDisplayList::Label& label);
    void DrawScaleAndNorth(QPainter& painter, const PreviewDisplayList& list);
    void DrawGrid(QPainter& painter, const PreviewDisplayList& list);
    void DrawMap(QPainter& painter, const PreviewDisplayList& list);
    void DrawAnchorAndHandle(QPainter& painter, const PreviewDisplayList& list);
    // The view is the user's from now on: changes to the scene no longer fit it.
    void HoldView();

    // The grid's labels are this much of the pane's font.
    static constexpr double kGridFontShare = 0.8;

    PreviewScene m_scene;
    YRule m_yRule;
    ViewTransform m_view;
    bool m_zoomed = false; // the user's wheel or drag set the view; changes to the scene keep it
    // What the left button holds while it is down.
    PreviewGrip m_grip = PreviewGrip::None;
    std::optional<QPoint> m_dragFrom; // where the last move of a pan ended, or where a drag of the copy began
    std::optional<TurnDrag> m_turnDrag;
    std::shared_ptr<const MapImage> m_mapImage;
    // The ground and the map as the view last showed them, and for what.
    QImage m_mapCache;
    ViewTransform m_mapCacheView;
    QColor m_mapCacheGround;
    std::uint64_t m_mapRevision = 0; // counts the maps set
    std::uint64_t m_mapCacheRevision = ~std::uint64_t(0);
    PositionLineAt m_positionLineAt;
    std::vector<QPoint> m_screenDots;  // only what a paint fills is ever touched
    std::vector<std::uint8_t> m_dotAt; // per pane pixel: a dot's middle is already drawn there
};

} // namespace kestrovan
