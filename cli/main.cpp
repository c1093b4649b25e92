#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>

#include "cli/CliArguments.h"
#include "cli/CliOptions.h"
#include "cli/CoordinateReport.h"
#include "cli/TerminalText.h"
#include "cli/TerminalProgress.h"
#include "conversion/ColumnChoice.h"
#include "conversion/ColumnGuess.h"
#include "conversion/ConversionCommand.h"
#include "conversion/Messages.h"
#include "conversion/TemporaryFiles.h"
#include "source/LocaleFormats.h"
#include "source/ReadFailure.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

// True when OUTPUT is where `fd` goes (/dev/stdout for standard output, say): the completion
// message and the progress line must not end up inside the KML.
bool WritesTo(const std::string& output, int fd) {
  struct stat written = {};
  struct stat stream = {};
  return ::stat(output.c_str(), &written) == 0 && ::fstat(fd, &stream) == 0 &&
         written.st_dev == stream.st_dev && written.st_ino == stream.st_ino;
}

// The chosen columns, or when none is chosen the guessed ones (said on standard error).
PlaceColumns PlaceColumnsOf(const Table& table, const PlaceColumnChoice& choice) {
  PlaceColumns columns;
  if (!choice.ChoosesPlaceColumns()) {
    const ColumnGuess guess = GuessPlaceColumns(table);
    if (guess.guessed) {
      std::cerr << TerminalText("merrowin-cli: " + guess.explanation) << '\n';
      columns = guess.columns;
    }
  }
  return ResolvePlaceColumns(choice, table.FieldNames(), std::move(columns));
}

int Run(const CliArguments& arguments, const ReadRequest& request,
        const PlaceColumnChoice& columnChoice) {
  MemoryRecordSource source("mainCore");
  source.SetLocaleFormats(ReadLocaleFormats());
  // As in the window: a workbook is opened when one is chosen, before the options are read.
  PlaceColumns columns;
  std::vector<std::string> fieldNames;
  if (!arguments.workbook.empty()) {
    Table table = [&] {
      TerminalProgress reading(
          STDERR_FILENO,
          "merrowin-cli: reading " + std::filesystem::path(arguments.workbook).filename().string());
      return ReadWorkbook(arguments.workbook, request, &reading);
    }();
    columns = PlaceColumnsOf(table, columnChoice);
    fieldNames = table.FieldNames();
    source.Open(std::move(table));
  }
  // The widths are read before the paths are tested: a bad width is reported first.
  ConversionOptions options = CliConversionOptions(arguments);
  options.columns = std::move(columns);
  // Chosen among the sheet's columns, so only once it is open: without a workbook nothing is
  // converted anyway.
  if (source.IsOpen()) ChooseOutputColumns(arguments, fieldNames, options);

  const bool outputIsStandardOutput = WritesTo(arguments.output, STDOUT_FILENO);
  const ConversionOutcome outcome = [&] {
    // A KML written to the terminal itself gets no progress line in its midst.
    TerminalProgress converting(WritesTo(arguments.output, STDERR_FILENO) ? -1 : STDERR_FILENO,
                                "merrowin-cli: converting");
    return RunConversion(options, source, &converting);
  }();
  const bool converted = outcome.status == ConversionOutcome::Status::Converted;
  std::ostream& said = converted && !outputIsStandardOutput ? std::cout : std::cerr;
  said << TerminalText(OutcomeMessage(outcome)) << '\n';
  // The datum named on the command line is said back, so a wrong choice shows at once.
  if (converted && options.datum != Datum::Wgs84) {
    said << CliDatumReport(options.datum, outcome.datumShifts) << '\n';
  }
  // After the completion message, as the window shows its warning after it; the file is
  // written, so the status stays 0. Line by line, as the cells quoted in it could hold
  // anything.
  std::cout.flush();
  const std::string report = CliProblemReport(outcome.coordinateProblems, outcome.problemRecords) +
                             CliTimeReport(outcome.timeProblems) +
                             CliMissingIconReport(outcome.missingIcons);
  for (std::string_view rest = report; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::cerr << TerminalText(rest.substr(0, end)) << '\n';
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return converted ? 0 : 1;
}

int ListSheets(const std::string& workbook) {
  for (const std::string& name : ListWorksheets(workbook)) std::cout << TerminalText(name) << '\n';
  return 0;
}

// A sheet or column the user named that is not there is wrong usage, as a mistyped option is.
bool IsBadChoice(const std::exception& error) {
  if (dynamic_cast<const ColumnNotFound*>(&error) != nullptr) return true;
  const auto* failure = dynamic_cast<const WorkbookFailure*>(&error);
  return failure != nullptr && (failure->Reason().kind == ReadFailure::Kind::SheetNotFound ||
                                failure->Reason().kind == ReadFailure::Kind::UnknownEncoding);
}

// The failure's text; a missing sheet1 also says how to read another sheet.
std::string FailureText(const std::exception& error) {
  const auto* failure = dynamic_cast<const WorkbookFailure*>(&error);
  if (failure != nullptr && failure->Reason().kind == ReadFailure::Kind::NoSheet1 &&
      !failure->Reason().worksheets.empty()) {
    return std::string(error.what()) + "; --sheet chooses one";
  }
  return error.what();
}

}  // namespace
}  // namespace merrowin

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed stdout is no reason to die before writing the file
  using namespace merrowin;
  InstallTemporaryFileCleanup();
  CliArguments arguments;
  ReadRequest request;
  PlaceColumnChoice columnChoice;
  try {
    arguments = ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc));
    request = CliReadRequest(arguments);
    columnChoice = CliColumnChoice(arguments);
  } catch (const UsageError& error) {
    std::cerr << "merrowin-cli: " << TerminalText(error.what()) << "\n\n" << kCliUsage;
    return 2;
  }
  switch (arguments.action) {
    case CliArguments::Action::Help:
      std::cout << kCliUsage;
      return 0;
    case CliArguments::Action::Version:
      std::cout << "merrowin-cli " MERROWIN_VERSION "\n";
      return 0;
    case CliArguments::Action::Convert:
    case CliArguments::Action::ListSheets:
      break;
  }
  // Texts from the workbook and the arguments reach the terminal, never its controls.
  std::string failure;
  int status = 1;
  try {
    if (arguments.action == CliArguments::Action::ListSheets) {
      return ListSheets(arguments.workbook);
    }
    return Run(arguments, request, columnChoice);
  } catch (const UsageError& error) {
    std::cerr << "merrowin-cli: " << TerminalText(error.what()) << '\n';
    return 2;
  } catch (const std::bad_alloc&) {
    failure = FailureMessage(FailureKind::NotEnoughMemory, {arguments.workbook});  // reading counts as converting
  } catch (const std::exception& error) {
    failure = FailureText(error);  // a Failure, or a system error: still one clear line
    if (IsBadChoice(error)) status = 2;
  }
  std::cerr << TerminalText(FailureDisplayText(failure)) << '\n';
  return status;
}
