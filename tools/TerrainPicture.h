#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrovan::tools {

/** A made-up terrain's map, drawn here rather than taken from anywhere: sea and coast in the north-west, a river,
 *  roads, villages and woods, for the README's picture and the benchmarks. The picture covers 0 to sizeMetres on
 *  both axes, north up, side pixels across. */
inline QImage DrawTerrain(int side, double sizeMetres)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0xe6, 0xe2, 0xcc));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Script metres to the picture's pixels, north up.
    const double k = side / sizeMetres;
    const auto at = [k, side](double x, double y) { return QPointF(x * k, side - y * k); };
    const auto wavy = [](double t, double a, double b) { return std::sin(t * a) * 0.6 + std::sin(t * b) * 0.4; };

    QPainterPath sea;
    sea.moveTo(at(0, sizeMetres));
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        sea.lineTo(at(sizeMetres * t, sizeMetres * (0.97 - 0.2 * t) - 300.0 * wavy(t, 31.0, 87.0) - 1500.0 * t * t));
    }
    sea.lineTo(at(sizeMetres, sizeMetres));
    painter.fillPath(sea, QColor(0xa8, 0xcc, 0xe4));

    // Woods.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb8, 0xd4, 0xa0));
    for (int i = 0; i < 90; ++i) {
        const double x = std::fmod(i * 2741.0, sizeMetres);
        const double y = std::fmod(i * 1733.0, sizeMetres * 0.75);
        painter.drawEllipse(at(x, y), (120.0 + (i % 7) * 60.0) * k, (90.0 + (i % 5) * 50.0) * k);
    }

    // A river from the hills to the sea.
    QPainterPath river;
    river.moveTo(at(sizeMetres * 0.8, 0));
    for (int i = 1; i <= 100; ++i) {
        const double t = i / 100.0;
        river.lineTo(at(sizeMetres * (0.8 - 0.45 * t) + 250.0 * wavy(t, 23.0, 61.0), sizeMetres * 0.8 * t));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x8c, 0xb8, 0xd8), std::max(1.0, 18.0 * k)));
    painter.drawPath(river);

    // Roads: two long ones across and a grid of tracks between the villages.
    painter.setPen(QPen(QColor(0xc8, 0x90, 0x50), std::max(1.0, 9.0 * k)));
    for (int r = 0; r < 2; ++r) {
        QPainterPath road;
        road.moveTo(at(0, sizeMetres * (0.3 + 0.35 * r)));
        for (int i = 1; i <= 120; ++i) {
            const double t = i / 120.0;
            road.lineTo(at(sizeMetres * t, sizeMetres * (0.3 + 0.35 * r - 0.1 * t) + 400.0 * wavy(t, 9.0 + r, 27.0)));
        }
        painter.drawPath(road);
    }
    painter.setPen(QPen(QColor(0x9a, 0x8a, 0x70), std::max(1.0, 4.0 * k)));
    for (double x = 700.0; x < sizeMetres; x += 1300.0) {
        QPainterPath track;
        track.moveTo(at(x, 0));
        for (int i = 1; i <= 60; ++i) {
            const double t = i / 60.0;
            track.lineTo(at(x + 180.0 * wavy(t + x, 11.0, 29.0), sizeMetres * 0.8 * t));
        }
        painter.drawPath(track);
    }

    // The road past the example checkpoint's gate, and the village down it.
    painter.setPen(QPen(QColor(0xc8, 0x90, 0x50), std::max(1.0, 9.0 * k)));
    QPainterPath pass;
    pass.moveTo(at(4800, 10700));
    pass.cubicTo(at(5600, 10250), at(6100, 10420), at(6400, 10150));
    pass.cubicTo(at(6700, 9900), at(7000, 9950), at(7600, 9500));
    painter.drawPath(pass);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xa0, 0x88, 0x80));
    for (int h = 0; h < 40; ++h) {
        const QPointF corner = at(6500.0 + ((h * 37) % 260), 9900.0 + ((h * 53) % 200));
        painter.drawRect(QRectF(corner, QSizeF(std::max(1.0, 14.0 * k), std::max(1.0, 10.0 * k))));
    }

    // Villages: a few blocks of houses each.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xa0, 0x88, 0x80));
    for (int v = 0; v < 40; ++v) {
        const double cx = std::fmod(v * 3119.0 + 600.0, sizeMetres);
        const double cy = std::fmod(v * 2213.0 + 900.0, sizeMetres * 0.7);
        for (int h = 0; h < 24; ++h) {
            const QPointF corner = at(cx + ((h * 37) % 300) - 150.0, cy + ((h * 53) % 260) - 130.0);
            painter.drawRect(QRectF(corner, QSizeF(std::max(1.0, 14.0 * k), std::max(1.0, 10.0 * k))));
        }
    }
    painter.end();
    return image;
}

} // namespace kestrovan::tools
