#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "preview/ViewTransform.h"
#include "template/MapPoint.h"
#include "ui/PreviewPane.h"

namespace kestrovan::testing {

// Six objects spread over some 60 by 40 metres, so that every dot lands on pixels of its own; the box's centre is
// 6130 , 10260.
inline const std::string kCamp = "// camp\r\n"
                                 "_hq = createVehicle [\"Land_Cargo_HQ\", [6100, 10240, 0], [], 0, \"NONE\"];\r\n"
                                 "_a setPos [6130, 10240, 0]; _b setPos [6160, 10240, 0];\r\n"
                                 "_m setMarkerPos [6100, 10280];\r\n"
                                 "\"Flag\" createVehicle [6130, 10270, 0];\r\n"
                                 "_c setPosATL [6160, 10260, 0];\r\n";

// The pane's pixel that holds the map point.
inline QPoint PixelAt(const PreviewPane& pane, const MapPoint& point)
{
    const ScreenPoint at = pane.View().ToScreen(point);
    return {static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))};
}

// A left-button drag as a mouse makes it: a press, moves with the button held through the points, and a release.
inline void Drag(PreviewPane& pane, const QPoint& from, const std::vector<QPoint>& through,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mousePress(&pane, Qt::LeftButton, modifiers, from);
    for (const QPoint& to : through) {
        QMouseEvent move(QEvent::MouseMove, to, pane.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&pane, &move);
    }
    QTest::mouseRelease(&pane, Qt::LeftButton, modifiers, through.empty() ? from : through.back());
}

// What the window system makes of a right click: the context menu's event at the pixel. (QTest's mouse clicks
// reach the widget directly, past the window that turns a right click into this.)
inline void RightClick(PreviewPane& pane, const QPoint& at)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane.mapToGlobal(at));
    QApplication::sendEvent(&pane, &event);
}

// A right click at the pixel, then the entry of the menu it opens; false when no menu opens or it lacks the entry.
inline bool ChooseFromMenu(PreviewPane& pane, const QPoint& at, const QString& entry)
{
    RightClick(pane, at);
    QMenu* menu = pane.findChild<QMenu*>();
    if (menu == nullptr) {
        return false;
    }
    bool found = false;
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (action->text() == entry) {
            action->trigger();
            found = true;
            break;
        }
    }
    menu->close();
    delete menu;
    return found;
}

// The entries of the menu a right click at the pixel opens; empty when none opens.
inline QStringList MenuAt(PreviewPane& pane, const QPoint& at)
{
    RightClick(pane, at);
    QMenu* menu = pane.findChild<QMenu*>();
    QStringList entries;
    if (menu != nullptr) {
        const auto actions = menu->actions();
        for (const QAction* action : actions) {
            entries.append(action->text());
        }
        menu->close();
        delete menu;
    }
    return entries;
}

} // namespace kestrovan::testing
