// The conversion's stages over one generated workbook, each measured on its own, and the
// whole command. Measures only: the figures are judged in bench/RESULTS.md, never here.
//
//   merrowin_bench [--workbook=PATH] [Google Benchmark options]
//
// PATH defaults to the largest workbook the build generates; without it the program exits
// with 77, which ctest reports as skipped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/ConversionCommand.h"
#include "conversion/KmlWriter.h"
#include "source/LargeBuffer.h"
#include "source/LocaleFormats.h"
#include "source/Table.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

constexpr int kSkipped = 77;

std::string& WorkbookPath() {
  static std::string path = MERROWIN_BENCH_WORKBOOK;
  return path;
}

// The output goes beside the workbook, on the disk the build uses, not into memory.
std::string OutputPath() { return WorkbookPath() + ".bench.kml"; }

// The source and options as merrowin-cli has them right before converting.
struct OpenedWorkbook {
  MemoryRecordSource source{"mainCore"};
  ConversionOptions options;

  OpenedWorkbook() {
    source.SetLocaleFormats(ReadLocaleFormats());
    OpenWorkbook(source, WorkbookPath());
    options.workbookPath = WorkbookPath();
    options.outputPath = OutputPath();
  }

  std::string Document(Datum datum = Datum::Wgs84) {
    // Room for the whole document up front, so growing it does not count as building it.
    std::string document;
    ReserveLarge(document, std::size_t{256} << 20);
    ConversionOptions inDatum = options;
    inDatum.datum = datum;
    BuildConversionDocument(inDatum, source, [&](std::string piece) { document += piece; });
    return document;
  }
};

// Opened once for all benchmarks that start from an open workbook.
OpenedWorkbook& Opened() {
  static OpenedWorkbook opened;
  return opened;
}

void BM_OpenWorkbook(benchmark::State& state) {
  MemoryRecordSource source("mainCore");
  source.SetLocaleFormats(ReadLocaleFormats());
  for (auto _ : state) {
    OpenWorkbook(source, WorkbookPath());
    benchmark::DoNotOptimize(source.RecordCount());
  }
  state.counters["records"] = source.RecordCount();
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(WorkbookPath())));
}

// Building alone, on one thread and without the disk: with a datum, every point is moved.
void BM_BuildDocument(benchmark::State& state, Datum datum) {
  OpenedWorkbook& opened = Opened();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string document = opened.Document(datum);
    size = document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.counters["records"] = opened.source.RecordCount();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void BM_WriteKmlFile(benchmark::State& state) {
  const std::string document = Opened().Document();
  for (auto _ : state) WriteKmlFile(document, OutputPath());
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(OutputPath())));
  std::filesystem::remove(OutputPath());
}

// The whole command in each form: the standard form writes about half the classic form's bytes,
// the KMZ compresses them on the writer's thread. With a datum, every point of the workbook
// lies in China and is moved onto WGS-84: the cost of --datum is the difference.
void BM_RunConversion(benchmark::State& state, KmlForm form, Datum datum) {
  OpenedWorkbook& opened = Opened();
  ConversionOptions options = opened.options;
  options.form = form;
  options.datum = datum;
  for (auto _ : state) RunConversion(options, opened.source);
  state.counters["records"] = opened.source.RecordCount();
  state.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(OutputPath())) / (1 << 20);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(OutputPath())));
  std::filesystem::remove(OutputPath());
}

// Naming a header row as wide as a sheet allows (16,384 columns) of one repeated text, or of
// empty cells: each copy is numbered after the one before it.
void BM_UniqueFieldNames(benchmark::State& state, const std::string& text) {
  const std::vector<std::string> header(16384, text);
  for (auto _ : state) benchmark::DoNotOptimize(UniqueFieldNames(header));
}

// The standard form with what a GIS is given on top: no fields, the fields alone (as
// BM_RunConversion/standard), and the fields with folders and colours by 省份 and times from
// 建立日期, columns 7 and 5 of the benchmark workbook.
void BM_RunStandard(benchmark::State& state, bool fields, bool structured) {
  OpenedWorkbook& opened = Opened();
  ConversionOptions options = opened.options;
  options.form = KmlForm::Standard;
  options.fields = fields;
  if (structured) {
    options.folderColumn = 6;
    options.colorColumn = 6;
    options.timeColumn = 4;
  }
  for (auto _ : state) RunConversion(options, opened.source);
  state.counters["records"] = opened.source.RecordCount();
  state.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(OutputPath())) / (1 << 20);
  std::filesystem::remove(OutputPath());
}

// Writing waits for the disk (the writer flushes), so wall time is what the user sees.
BENCHMARK(BM_OpenWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildDocument, wgs84, Datum::Wgs84)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildDocument, gcj02, Datum::Gcj02)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildDocument, bd09, Datum::Bd09)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteKmlFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunConversion, classic, KmlForm::Classic, Datum::Wgs84)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RunConversion, classic_gcj02, KmlForm::Classic, Datum::Gcj02)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RunConversion, classic_bd09, KmlForm::Classic, Datum::Bd09)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RunConversion, standard, KmlForm::Standard, Datum::Wgs84)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RunConversion, kmz, KmlForm::Kmz, Datum::Wgs84)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UniqueFieldNames, repeated_text, std::string("Name"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UniqueFieldNames, empty, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunStandard, no_fields, false, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RunStandard, folders_colours_time, true, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace merrowin

int main(int argc, char** argv) {
  constexpr std::string_view kWorkbookOption = "--workbook=";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kWorkbookOption)) {
      merrowin::WorkbookPath() = argument.substr(kWorkbookOption.size());
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!std::filesystem::is_regular_file(merrowin::WorkbookPath())) {
    std::cerr << "merrowin_bench: skipped, no workbook at " << merrowin::WorkbookPath()
              << " (the build makes it with /usr/bin/python3 and python3-xlwt; or pass "
                 "--workbook=PATH)\n";
    return merrowin::kSkipped;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  benchmark::AddCustomContext("workbook", merrowin::WorkbookPath());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
