// Reads one delimited text file into a table and says how long that took; the time and peak
// memory of the whole process are taken by /usr/bin/time in bench/delimited_text.sh.
// Measures only: the figures are judged in bench/RESULTS.md, never here.
//
//   merrowin_read_delimited_text PATH [ENCODING]
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "source/Failure.h"
#include "source/csv/DelimitedText.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: merrowin_read_delimited_text PATH [ENCODING]\n";
    return 2;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(argv[1], "rb"),
                                                             &std::fclose);
  if (!file) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 1;
  }
  merrowin::DelimitedTextOptions options;
  if (argc == 3) options.encoding = argv[2];
  try {
    const auto started = std::chrono::steady_clock::now();
    const merrowin::Table table =
        merrowin::ReadDelimitedText(file.get(), argv[1], options, "bench", nullptr);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << table.RecordCount() << " records, " << table.FieldCount() << " fields, read in "
              << took.count() << " s\n";
  } catch (const merrowin::Failure& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  return 0;
}
