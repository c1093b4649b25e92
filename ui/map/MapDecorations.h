#pragma once

#include <QString>

class QPainter;

namespace merrowin::ui {

struct MapViewport;

// The degrees between graticule lines: the smallest of 1, 2 or 5 times a power of ten (or 15,
// 30, 45, 90) that keeps the lines at least `minPixels` apart along the equator's scale.
double GraticuleStep(double scale, double minPixels);

// A graticule label: "120°E", "30.5°S", "0°", "180°"; as many decimals as `step` needs.
QString DegreeLabel(double degrees, bool longitude, double step);

// A scale bar's length: the longest of 1, 2 or 5 times a power of ten metres that fits in
// `maxPixels` at `metresPerPixel`, with its label ("500 km", "200 m").
struct ScaleBarLength {
  double metres = 0;
  QString label;
};
ScaleBarLength ScaleBarFor(double metresPerPixel, double maxPixels);

// Draws the graticule lines and their labels along the top and left edges.
void PaintGraticule(QPainter& painter, const MapViewport& viewport);

// Draws the scale bar in the bottom left corner, measured at the latitude of the middle.
void PaintScaleBar(QPainter& painter, const MapViewport& viewport);

}  // namespace merrowin::ui
