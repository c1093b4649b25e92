// The window's side of the figures, printed, never judged: from a workbook chosen in the open
// dialog to the grid painted with its first rows, and on to the whole sheet in while the grid
// scrolls and the window answers; scrolling the grid a page at a time, and one conversion from
// the Convert button with its completion message answered at once.
//
//   merrowin_window_timing [--workbook=PATH] [--rounds=N]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another. Exits with 77 when
// the workbook is missing.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Modal.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

namespace {

constexpr int kSkipped = 77;

struct Options {
  std::string workbook = MERROWIN_BENCH_WORKBOOK;
  int rounds = 5;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--workbook=")) options.workbook = argument.substr(11);
    if (argument.starts_with("--rounds="))
      options.rounds = std::stoi(std::string(argument.substr(9)));
  }
  return options;
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct RestTiming {
  double whole = 0;       // from choosing the file to the whole sheet in the grid
  double slowestTurn = 0;  // the longest the window took to answer meanwhile
  int turns = 0;
};

// From the first look painted to the whole sheet in: every turn of the event loop scrolls the
// grid a row, types into a box and paints, as a user busy meanwhile would; the slowest turn is
// how long such a user waited at worst.
RestTiming TimeRest(merrowin::ui::TForm1& window, const QElapsedTimer& sinceChosen) {
  RestTiming timing;
  QScrollBar* bar = window.DBGrid1->verticalScrollBar();
  const QString typed = window.Edit4->text();
  while (!window.DataSource1->IsWhole()) {
    QElapsedTimer turn;
    turn.start();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    bar->setValue(bar->value() < bar->maximum() ? bar->value() + 1 : bar->minimum());
    QTest::keyClick(window.Edit4, Qt::Key_A);
    window.repaint();
    timing.slowestTurn = std::max(timing.slowestTurn, Milliseconds(turn));
    ++timing.turns;
  }
  timing.whole = Milliseconds(sinceChosen);
  window.Edit4->setText(typed);
  bar->setValue(bar->minimum());
  return timing;
}

// Opening as the browse button does once its dialog has closed, up to the grid painted, then
// on to the whole sheet in (`rest`); clears `firstRowShown` when the grid's top row is not the
// first record.
double TimeOpening(merrowin::ui::TForm1& window, const QString& path, bool& firstRowShown,
                   RestTiming& rest) {
  QElapsedTimer timer;
  timer.start();
  window.OpenChosenWorkbook(path);
  window.repaint();  // paints now, as the event loop would right after the handler
  const double elapsed = Milliseconds(timer);
  if (window.DBGrid1->rowAt(0) != 0) firstRowShown = false;
  rest = TimeRest(window, timer);
  return elapsed;
}

// Page-down steps through the grid, each painted at once; the slowest step is what a user
// would feel as a stutter.
std::vector<double> TimeScrolling(merrowin::ui::TForm1& window, int steps) {
  QScrollBar* bar = window.DBGrid1->verticalScrollBar();
  const int stride = std::max(1, (bar->maximum() - bar->minimum()) / steps);
  std::vector<double> frames;
  for (int value = bar->minimum(); value <= bar->maximum(); value += stride) {
    QElapsedTimer timer;
    timer.start();
    bar->setValue(value);
    window.DBGrid1->viewport()->repaint();
    frames.push_back(Milliseconds(timer));
  }
  bar->setValue(bar->minimum());
  return frames;
}

// Convert pressed, up to the window painted again after the completion message.
double TimeConversion(merrowin::ui::TForm1& window) {
  QElapsedTimer timer;
  timer.start();
  window.Button1Click();
  window.repaint();
  return Milliseconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const Options options = ReadOptions(argc, argv);
  if (!std::filesystem::is_regular_file(options.workbook)) {
    std::fprintf(stderr, "merrowin_window_timing: skipped, no workbook at %s\n",
                 options.workbook.c_str());
    return kSkipped;
  }
  QApplication application(argc, argv);
  merrowin::ui::PrepareApplication(application);
  merrowin::ui::TForm1 window;
  window.resize(900, 700);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  // The completion message is answered as soon as it shows; counting answers proves it showed.
  int answered = 0;
  merrowin::ui::SetModalHandler([&answered](QDialog&) {
    ++answered;
    return static_cast<int>(QDialog::Accepted);
  });
  const QString path = QString::fromStdString(options.workbook);
  const std::string output = options.workbook + ".window.kml";
  window.Edit2->setText(QString::fromStdString(output));

  std::vector<double> opening, whole, turns, frames, conversion;
  bool firstRowShown = true;
  for (int round = 0; round < options.rounds; ++round) {
    RestTiming rest;
    opening.push_back(TimeOpening(window, path, firstRowShown, rest));
    whole.push_back(rest.whole);
    turns.push_back(rest.slowestTurn);
    QApplication::processEvents();
    const std::vector<double> steps = TimeScrolling(window, 50);
    frames.insert(frames.end(), steps.begin(), steps.end());
    conversion.push_back(TimeConversion(window));
    QApplication::processEvents();
  }
  std::filesystem::remove(output);
  merrowin::ui::SetModalHandler({});

  const int records = window.DataSource1->rowCount();
  std::printf("workbook: %s (%d records, %d columns), %d rounds, platform %s\n",
              options.workbook.c_str(), records, window.DataSource1->columnCount(), options.rounds,
              qPrintable(QGuiApplication::platformName()));
  std::printf("open to first rows painted: median %.1f ms, slowest %.1f ms%s\n", Median(opening),
              *std::max_element(opening.begin(), opening.end()),
              firstRowShown ? "" : " (first row NOT shown)");
  std::printf("open to the whole sheet in: median %.1f ms, slowest %.1f ms\n", Median(whole),
              *std::max_element(whole.begin(), whole.end()));
  std::printf("slowest answer while the rest was read: median %.1f ms, slowest %.1f ms\n",
              Median(turns), *std::max_element(turns.begin(), turns.end()));
  std::printf("scrolling a page and painting: median %.2f ms, slowest %.2f ms over %zu steps\n",
              Median(frames), *std::max_element(frames.begin(), frames.end()), frames.size());
  std::printf(
      "one conversion from the window: median %.1f ms, slowest %.1f ms; completion "
      "messages answered %d of %d\n",
      Median(conversion), *std::max_element(conversion.begin(), conversion.end()), answered,
      options.rounds);
  return firstRowShown && answered == options.rounds ? 0 : 1;
}
