// The map panel's figures, printed, never judged: loading the base map, reading a full sheet
// (1,048,575 records) for the map as the window does when a workbook opens, handing the points
// to the view, the first paint, and the paints that follow a change of one point, of the
// current record, a pan and a zoom step.
//
//   merrowin_map_timing [--points=N] [--rounds=N] [--image=PATH]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another; --image saves the
// last view as PNG.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "source/MemoryRecordSource.h"
#include "source/Table.h"
#include "ui/MapRecords.h"
#include "ui/map/BaseMap.h"
#include "ui/map/MapView.h"

namespace {

struct Options {
  int points = 1048575;  // a full .xlsx sheet under its header row
  int rounds = 20;
  QString image;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--points="))
      options.points = std::stoi(std::string(argument.substr(9)));
    if (argument.starts_with("--rounds="))
      options.rounds = std::stoi(std::string(argument.substr(9)));
    if (argument.starts_with("--image=")) options.image = QString::fromUtf8(argument.substr(8));
  }
  return options;
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The same places every run (own generator, no clock): nine in ten in and around China,
// clustered near a few hundred towns as real sheets are, the rest anywhere on land or sea.
std::vector<merrowin::ui::MapPoint> Places(int count) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
  };
  std::vector<std::pair<double, double>> towns(400);
  for (auto& town : towns) town = {75 + next() * 55, 20 + next() * 30};
  std::vector<merrowin::ui::MapPoint> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    double lon, lat;
    if (i % 10 == 9) {
      lon = -180 + next() * 360;
      lat = -80 + next() * 160;
    } else {
      const auto& town = towns[static_cast<std::size_t>(next() * towns.size()) % towns.size()];
      lon = town.first + (next() - 0.5) * 2;
      lat = town.second + (next() - 0.5) * 2;
    }
    points.push_back({i, lon, lat, QStringLiteral("地点%1").arg(i)});
  }
  return points;
}

// The places as a sheet of name, longitude and latitude, opened in a record source.
void OpenSheet(merrowin::MemoryRecordSource& source,
               const std::vector<merrowin::ui::MapPoint>& places) {
  std::vector<merrowin::Value> cells;
  cells.reserve(places.size() * 3);
  for (const auto& place : places) {
    cells.emplace_back(place.name.toStdString());
    cells.emplace_back(place.longitude);
    cells.emplace_back(place.latitude);
  }
  source.Open(merrowin::MakeTable({"名称", "经度", "纬度"}, cells));
}

struct Series {
  const char* what;
  std::vector<double> times;
};

void Report(const Series& series) {
  std::vector<double> sorted = series.times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-44s median %7.1f ms, slowest %7.1f ms (%zu paints)\n", series.what,
              sorted[sorted.size() / 2], sorted.back(), sorted.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const Options options = ReadOptions(argc, argv);
  QApplication application(argc, argv);

  QElapsedTimer timer;
  timer.start();
  const auto& baseMap = merrowin::ui::SharedBaseMap();
  const double loading = Milliseconds(timer);
  if (!baseMap.failure.isEmpty()) {
    std::fprintf(stderr, "merrowin_map_timing: %s\n", qPrintable(baseMap.failure));
    return 1;
  }

  merrowin::ui::MapView view;
  view.resize(900, 700);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return 1;
  std::vector<merrowin::ui::MapPoint> places = Places(options.points);
  merrowin::MemoryRecordSource source;
  OpenSheet(source, places);
  timer.restart();
  merrowin::ui::MapRecords read = merrowin::ui::ReadMapRecords(source, {}, merrowin::Datum::Wgs84);
  const double reading = Milliseconds(timer);
  if (read.points.Size() != places.size()) return 1;
  timer.restart();
  view.SetPoints(std::move(read.points));
  const double handing = Milliseconds(timer);
  view.FitAll();

  timer.restart();
  view.repaint();
  const double first = Milliseconds(timer);

  Series edit{"one point moved, painted", {}};
  Series current{"current record moved, painted", {}};
  Series pan{"panned 20 px, painted", {}};
  Series zoom{"zoomed in or out a notch, painted", {}};
  for (int round = 0; round < options.rounds; ++round) {
    merrowin::ui::MapPoint moved = places[round];
    moved.longitude += 0.5;
    timer.restart();
    view.SetPoint(moved);
    view.repaint();
    edit.times.push_back(Milliseconds(timer));

    timer.restart();
    view.SetCurrentRecord(round * 1000);
    view.repaint();
    current.times.push_back(Milliseconds(timer));

    timer.restart();
    view.PanBy(QPointF(round % 2 == 0 ? 20 : -20, 0));
    view.repaint();
    pan.times.push_back(Milliseconds(timer));

    timer.restart();
    view.ZoomAt(QPointF(450, 350), round % 2 == 0 ? 1.41421356 : 1 / 1.41421356);
    view.repaint();
    zoom.times.push_back(Milliseconds(timer));
  }

  std::printf("%d points, view %dx%d, platform %s\n", options.points, view.width(), view.height(),
              qPrintable(QGuiApplication::platformName()));
  std::printf("%-44s %7.1f ms\n", "base map loaded", loading);
  std::printf("%-44s %7.1f ms\n", "records read for the map (a Place each)", reading);
  std::printf("%-44s %7.1f ms\n", "points handed to the view", handing);
  std::printf("%-44s %7.1f ms\n", "first paint (base map and points)", first);
  for (const Series* series : {&edit, &current, &pan, &zoom}) Report(*series);
  if (!options.image.isEmpty() && !view.SaveImage(options.image)) return 1;
  return 0;
}
