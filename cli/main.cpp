#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "cli/CliArguments.h"
#include "conversion/ConversionCommand.h"
#include "conversion/CoordinateReport.h"
#include "conversion/IntegerText.h"
#include "conversion/Messages.h"
#include "source/Failure.h"
#include "source/LocaleFormats.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

// True when OUTPUT is where standard output goes (/dev/stdout, say): the completion message
// must not end up inside the KML.
bool WritesToStandardOutput(const std::string& output) {
  struct stat written = {};
  struct stat standardOutput = {};
  return ::stat(output.c_str(), &written) == 0 && ::fstat(STDOUT_FILENO, &standardOutput) == 0 &&
         written.st_dev == standardOutput.st_dev && written.st_ino == standardOutput.st_ino;
}

int Run(const CliArguments& arguments) {
  MemoryRecordSource source("mainCore");
  source.SetLocaleFormats(ReadLocaleFormats());
  ConversionSettings settings;
  settings.workbookPath = arguments.workbook;
  settings.outputPath = arguments.output;
  settings.fieldWidth = arguments.fieldWidth;
  settings.contentWidth = arguments.contentWidth;
  settings.customIcon = arguments.iconAddress.has_value();
  settings.iconAddress = arguments.iconAddress.value_or("");
  settings.skipInvalid = arguments.skipInvalid;
  // As in the window: a workbook is opened when one is chosen, and the field count then
  // shows all of its fields.
  if (!arguments.workbook.empty()) {
    OpenWorkbook(source, arguments.workbook);
    settings.fieldCount = IntegerText(source.FieldCount());
  }
  if (arguments.fieldCount) settings.fieldCount = *arguments.fieldCount;

  const bool outputIsStandardOutput = WritesToStandardOutput(arguments.output);
  const ConversionOutcome outcome = RunConversion(settings, source);
  const bool converted = outcome.status == ConversionOutcome::Status::Converted;
  (converted && !outputIsStandardOutput ? std::cout : std::cerr) << OutcomeMessage(outcome) << '\n';
  // After the completion message, as the window shows its warning after it; the file is
  // written, so the status stays 0.
  std::cout.flush();
  std::cerr << CliProblemReport(outcome.coordinateProblems);
  return converted ? 0 : 1;
}

}  // namespace
}  // namespace merrowin

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed stdout is no reason to die before writing the file
  using namespace merrowin;
  CliArguments arguments;
  try {
    arguments = ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "merrowin-cli: " << error.what() << "\n\n" << kCliUsage;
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
      break;
  }
  try {
    return Run(arguments);
  } catch (const Failure& failure) {
    std::cerr << FailureDisplayText(failure.what()) << '\n';
    return 1;
  } catch (const std::exception& error) {
    // Out of memory and the like: still one clear line, never an abort.
    std::cerr << FailureDisplayText(error.what()) << '\n';
    return 1;
  }
}
