#include "driver/run.h"

#include <climits>
#include <memory>

#include "driver/console.h"
#include "driver/exit_status.h"
#include "driver/failure_report.h"
#include "driver/log_name.h"
#include "driver/run_context.h"
#include "loginput/adif_reader.h"
#include "loginput/line_reader.h"
#include "report/counts_csv.h"
#include "report/html_report.h"
#include "report/report_writer.h"

namespace vwv {

namespace {

// Reads one line of typed input, whole: it ends at LF, CR or the end. A
// line that reaches PATH_MAX characters is no name that can be opened, so
// reading stops there rather than filling memory from an endless input.
std::string readTypedLine(ByteSource& input) {
  std::string text;
  char c;
  while (text.size() < PATH_MAX && input.read(&c, 1) == 1 && c != '\n' &&
         c != '\r')
    text.push_back(c);
  return text;
}

std::string_view kindMessage(LogKind kind) {
  switch (kind) {
    case LogKind::kVexo:
      return "file type = vexo(ALL)";
    case LogKind::kCabrillo:
      return "file type = Cabrillo";
    case LogKind::kAdif:
      return "file type = ADIF";
    default:
      return " file type = unknown ! ";
  }
}

bool detectKind(RunContext& run, Console& console, FileSystem& files) {
  const std::unique_ptr<ByteSource> log = files.openLog(run.logName);
  if (!log) {
    console.line("Cannot open log file!");
    return false;
  }
  run.detection = detectLogKind(*log);
  return true;
}

bool countLog(RunContext& run, Console& console, FileSystem& files) {
  const std::unique_ptr<ByteSource> log = files.openLog(run.logName);
  if (!log) return false;
  if (run.detection.kind == LogKind::kAdif) {
    AdifReader reader(*log);
    runAdifTally(reader, run.tally, console);
  } else {
    LineReader reader(*log);
    runTally(reader, run.detection, *run.layout, run.tally, console);
  }
  return true;
}

// A file written beside the report, after it, when its option is given.
struct SideOutput {
  bool OutputOptions::*wanted;
  std::string_view extension;
  std::string_view announcement;  // followed by the file's name
  std::string_view failure;       // the message when it cannot be made
  std::string (*render)(const Tally& tally, std::string_view logName);
};

constexpr SideOutput kSideOutputs[] = {
    {&OutputOptions::csv, ".csv", "CSV filename=", "Cannot make CSV File",
     [](const Tally& tally, std::string_view) {
       return renderCountsCsv(tally);
     }},
    {&OutputOptions::html, ".html", "HTML filename=", "Cannot make HTML File",
     renderHtmlReport},
};

std::string sideName(const RunContext& run, const SideOutput& side) {
  return baseName(run.logName) + std::string(side.extension);
}

int stop(Console& console, std::string_view message) {
  console.line(message);
  return kExitStopped;
}

int runSteps(const std::optional<std::string>& argument, RunIo io,
             const OutputOptions& outputs, Console& console) {
  console.line("Vexo Break Down W/VE Count Ver 0.8 ");
  console.line("QSOs with W/VE stations by state, band, day and hour");
  auto ctx = std::make_unique<RunContext>();
  RunContext& run = *ctx;
  if (argument) {
    run.logName = *argument;
  } else {
    console.line();
    console.line("log file name??");
    run.logName = readTypedLine(io.input);
  }
  console.line();
  run.reportName = reportName(run.logName);

  if (!detectKind(run, console, io.files))
    return stop(console, kindMessage(LogKind::kNone));
  const LogKind kind = run.detection.kind;
  run.layout = buildLayout(kind, run.detection.signature);
  // Header tables are recognised but not counted.
  if (kind != LogKind::kVexo && kind != LogKind::kCabrillo &&
      kind != LogKind::kAdif)
    return stop(console, kindMessage(kind));
  console.line(kindMessage(kind));

  if (!countLog(run, console, io.files))
    return stop(console, "Cannot Open LOG File!");
  console.line();
  console.line();
  console.line("Output filename=" + run.reportName);
  for (const SideOutput& side : kSideOutputs) {
    if (outputs.*side.wanted)
      console.line(std::string(side.announcement) + sideName(run, side));
  }

  const std::string report = renderReport(run.tally, run.logName);
  if (!io.files.replaceReport(run.logName, run.reportName, report))
    return stop(console, "Cannot make Output File");
  // The report stays in place when a side file cannot be made after it.
  for (const SideOutput& side : kSideOutputs) {
    if (!(outputs.*side.wanted)) continue;
    if (!io.files.replaceReport(run.logName, sideName(run, side),
                                side.render(run.tally, run.logName)))
      return stop(console, side.failure);
  }
  console.line();
  console.line("worked " + std::to_string(run.tally.qsoLineCounter - 1) +
               " lines");
  return kExitComplete;
}

}  // namespace

int runVwv(const std::optional<std::string>& argument, RunIo io,
           const OutputOptions& outputs) {
  Console console(io.console);
  try {
    return runSteps(argument, io, outputs, console);
  } catch (const IoError& error) {
    try {
      for (const std::string& line : failureDiagnostic(error))
        console.line(line);
    } catch (const IoError&) {
      // The console itself failed; the exit status still tells.
    }
    return kExitIoError;
  }
}

int runCommandLine(int argc, char* const argv[], RunIo io, ByteSink& errors) {
  const CommandLine command = parseCommandLine(argc, argv);
  switch (command.action) {
    case CommandAction::kRun:
      return runVwv(command.logName, io, command.outputs);
    case CommandAction::kUsageError:
      try {
        errors.write(command.error + "\r\nTry 'vwv --help'.\r\n");
      } catch (const IoError&) {
        // The exit status still tells.
      }
      return kExitUsage;
    case CommandAction::kHelp:
    case CommandAction::kVersion:
      break;
  }
  try {
    io.console.write(command.action == CommandAction::kHelp ? helpText()
                                                            : versionText());
  } catch (const IoError&) {
    return kExitIoError;
  }
  return kExitComplete;
}

}  // namespace vwv
