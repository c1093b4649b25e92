/*
 * Draws the graticule and the scale bar on top of a map. Both painters start from the viewport's
 * scale, pick a round step or length in degrees or metres, and turn it back into pixels to place
 * it. Both change the font, pen and hints between save() and restore(), so the caller's settings
 * come back.
 */
#include "ui/map/MapDecorations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/map/MapViewport.h"

namespace merrowin::ui {
namespace {

const QColor kGridLine(0x70, 0x80, 0x90, 70);
const QColor kLabelText(0x40, 0x4a, 0x55);
const QColor kLabelBack(255, 255, 255, 170);
constexpr double kMinGridPixels = 90;
constexpr double kScaleBarPixels = 120;
// Lines drawn at most per direction, whatever the view.
constexpr int kMaxLines = 200;

// Multiplies by ever higher powers of ten until the step is whole: 0.05 gives 0.5, then 5, so 2
// decimals. The tolerance absorbs binary rounding; the cap ends the search.
int DecimalsFor(double step) {
  int decimals = 0;
  while (decimals < 8 && std::abs(step * std::pow(10, decimals) -
                                  std::round(step * std::pow(10, decimals))) > 1e-9) {
    ++decimals;
  }
  return decimals;
}

void DrawLabel(QPainter& painter, const QString& text, QPointF topLeft) {
  const QRectF box = QFontMetricsF(painter.font()).boundingRect(text).adjusted(-2, 0, 2, 0);
  const QRectF placed(topLeft, box.size());
  painter.fillRect(placed, kLabelBack);
  painter.setPen(kLabelText);
  painter.drawText(placed, Qt::AlignCenter, text);
}

}  // namespace

double GraticuleStep(double scale, double minPixels) {
  // The scale is the pixel width of all 360 degrees. With 90 pixels asked for, a scale of 1600
  // gives 20.25 degrees, so 30 is chosen; 4096 gives about 7.9, so 10.
  const double minDegrees = minPixels * 360.0 / scale;
  for (const double large : {15.0, 30.0, 45.0, 90.0}) {
    if (minDegrees > 10 && minDegrees <= large) return large;
  }
  // Beyond 90 degrees no listed step is wide enough, so lines may come closer than minPixels.
  if (minDegrees > 10) return 90;
  const double power = std::pow(10.0, std::floor(std::log10(minDegrees)));
  for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
    if (mantissa * power >= minDegrees) return mantissa * power;
  }
  return 10 * power;
}

QString DegreeLabel(double degrees, bool longitude, double step) {
  const int decimals = DecimalsFor(step);
  const double magnitude = std::abs(degrees);
  QString text = QString::number(magnitude, 'f', decimals) + QChar(0x00B0);
  // Half a unit of the last decimal shown: a value this near 0 or 180 gets no hemisphere letter,
  // even when rounding left it slightly off.
  const double zero = std::pow(10.0, -decimals) / 2;
  if (magnitude < zero || (longitude && std::abs(magnitude - 180) < zero)) return text;
  if (longitude) return text + (degrees > 0 ? QLatin1Char('E') : QLatin1Char('W'));
  return text + (degrees > 0 ? QLatin1Char('N') : QLatin1Char('S'));
}

ScaleBarLength ScaleBarFor(double metresPerPixel, double maxPixels) {
  const double maxMetres = metresPerPixel * maxPixels;
  const double power = std::pow(10.0, std::floor(std::log10(maxMetres)));
  double metres = power;
  // Rising order matters, since the last mantissa that fits wins: 3600 metres gives 1000, then
  // 2000, while 5000 is too long.
  for (const double mantissa : {2.0, 5.0}) {
    if (mantissa * power <= maxMetres) metres = mantissa * power;
  }
  const QString label = metres >= 1000 ? QString::number(metres / 1000, 'g', 6) + " km"
                                       : QString::number(metres, 'g', 6) + " m";
  return {metres, label};
}

void PaintGraticule(QPainter& painter, const MapViewport& viewport) {
  const double step = GraticuleStep(viewport.scale, kMinGridPixels);
  const QRectF visible = viewport.VisibleWorld().intersected(QRectF(0, 0, 1, 1));
  if (visible.isEmpty()) return;
  const QPointF northWest = LonLatOf(visible.topLeft());
  const QPointF southEast = LonLatOf(visible.bottomRight());
  const double width = viewport.size.width();
  const double height = viewport.size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);

  // The first multiple of the step at or east of the left edge: from -100 with step 30 it is -90.
  // Later lines are computed from the index, so rounding errors do not add up.
  const double firstLon = std::ceil(northWest.x() / step) * step;
  for (int i = 0; i < kMaxLines && firstLon + i * step <= southEast.x() + 1e-9; ++i) {
    const double lon = firstLon + i * step;
    const double x = viewport.ToScreen(ProjectLonLat(lon, 0)).x();
    // Set again for each line because DrawLabel leaves its text pen behind.
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(x, 0), QPointF(x, height));
    DrawLabel(painter, DegreeLabel(lon, true, step), QPointF(x + 2, 2));
  }
  // World y grows southwards, so the bottom edge has the smallest latitude and the loop runs north
  // from it.
  const double firstLat = std::ceil(southEast.y() / step) * step;
  for (int i = 0; i < kMaxLines && firstLat + i * step <= northWest.y() + 1e-9; ++i) {
    const double lat = firstLat + i * step;
    const double y = viewport.ToScreen(ProjectLonLat(0, lat)).y();
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    DrawLabel(painter, DegreeLabel(lat, false, step), QPointF(2, y + 2));
  }
  painter.restore();
}

void PaintScaleBar(QPainter& painter, const MapViewport& viewport) {
  const double latitude = LonLatOf(viewport.center).y();
  const ScaleBarLength bar =
      ScaleBarFor(MetresPerWorldUnit(latitude) / viewport.scale, kScaleBarPixels);
  // Neighbouring round lengths differ by at most 2.5 times, so the bar takes about 48 to 120
  // pixels.
  const double pixels = bar.metres * viewport.scale / MetresPerWorldUnit(latitude);
  const QPointF origin(10, viewport.size.height() - 10);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  painter.fillRect(QRectF(origin.x() - 4, origin.y() - 18, pixels + 8, 22), kLabelBack);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(origin, origin + QPointF(pixels, 0));
  painter.drawLine(origin, origin - QPointF(0, 5));
  painter.drawLine(origin + QPointF(pixels, 0), origin + QPointF(pixels, -5));
  painter.drawText(QRectF(origin.x(), origin.y() - 18, pixels, 13), Qt::AlignCenter, bar.label);
  painter.restore();
}

}  // namespace merrowin::ui
