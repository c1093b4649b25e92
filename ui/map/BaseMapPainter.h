#pragma once

class QPainter;

namespace merrowin::ui {

struct BaseMap;
struct MapViewport;

// Paints the sea, land, lakes, rivers and coastline the viewport shows over the whole widget
// area: the coarse land for whole-world views, the detailed layers (and smaller lakes and
// rivers the closer the zoom) otherwise. Every point is clipped to the widget, so any zoom
// gives the painter small coordinates.
void PaintBaseMap(QPainter& painter, const BaseMap& map, const MapViewport& viewport);

}  // namespace merrowin::ui
