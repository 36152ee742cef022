#include "driver/run.h"

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "driver/console.h"
#include "driver/exchange_note.h"
#include "driver/exit_status.h"
#include "driver/failure_report.h"
#include "driver/log_name.h"
#include "driver/run_context.h"
#include "driver/watch.h"
#include "loginput/log_input.h"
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

// Reads the log once, its layout from its first lines and then its QSOs,
// and counts them; the log is closed again before any output is written.
// Returns the message that stops the log; empty when it was counted.
std::string_view countLog(RunContext& run, Console& console,
                          FileSystem& files) {
  const std::unique_ptr<ByteSource> log = files.openLog(run.logName);
  if (!log) {
    console.stopLine("Cannot open log file!");
    return kindMessage(LogKind::kNone);
  }
  LogInput input(*log);
  run.detection = input.detection();
  QsoReader* const qsos = input.qsos();
  // Header tables are recognised but not counted.
  if (qsos == nullptr) return kindMessage(run.detection.kind);
  console.line(kindMessage(run.detection.kind));
  runTally(*qsos, run.tally, console);
  run.facts = qsos->facts();
  return {};
}

// A file written beside the report, after it, when its option is given.
struct SideOutput {
  bool OutputOptions::*wanted;
  std::string_view extension;
  std::string_view announcement;  // followed by the file's name
  std::string_view failure;       // the message when it cannot be made
  std::string (*render)(const RunContext& run);
};

constexpr SideOutput kSideOutputs[] = {
    {&OutputOptions::csv, ".csv", "CSV filename=", "Cannot make CSV File",
     [](const RunContext& run) {
       return renderCountsCsv(run.tally, run.logName, run.facts);
     }},
    {&OutputOptions::html, ".html", "HTML filename=", "Cannot make HTML File",
     [](const RunContext& run) {
       return renderHtmlReport(run.tally, run.logName, run.facts,
                               run.watchUpdate);
     }},
};

std::string sideName(const RunContext& run, const SideOutput& side) {
  return run.outputBase + std::string(side.extension);
}

int stop(Console& console, std::string_view message) {
  console.stopLine(message);
  return kExitStopped;
}

// Notes the outputs of the log `logName` as its own. Returns the message
// that stops the log instead, noting nothing, when one of them is one that
// an earlier log of the run, or the run's CSV file, makes; empty when there
// is none.
std::string claimOutputs(const std::string& logName,
                         const OutputOptions& outputs, RunOfLogs& shared,
                         FileSystem& files) {
  const std::string base = outputBase(logName, outputs.outputDir);
  std::vector<std::string> names = {base + ".vwv"};
  for (const SideOutput& side : kSideOutputs)
    if (outputs.*side.wanted)
      names.push_back(base + std::string(side.extension));
  for (const std::string& name : names) {
    if (const std::string* owner = shared.outputs.ownerOf(files, name)) {
      std::string clash = logName;
      clash.append(" not read: its output ")
          .append(name)
          .append(" is that of ")
          .append(*owner);
      return clash;
    }
  }
  for (const std::string& name : names)
    shared.outputs.claim(files, name, logName);
  return {};
}

// Writes `text` as the output `name` of the log `logName` and notes the file
// it wrote as that log's. Returns false, writing nothing, when it cannot be
// made or would replace a log of the run. What it replaces is the entry of
// that name: a link there is replaced, not the file it leads to, but where
// the user named the output as `kind` says.
bool writeOutput(const std::string& logName, const std::string& name,
                 std::string_view text, OutputName kind, RunOfLogs& shared,
                 FileSystem& files) {
  const std::optional<FileId> earlier = files.fileId(name, false);
  if (earlier && shared.logs.count(*earlier) != 0) return false;
  if (!files.replaceReport(logName, name, text, kind)) return false;
  shared.outputs.claim(files, name, logName);
  return true;
}

// Runs the steps of one log, from its layout to its closing count, and
// returns its exit status.
int runLog(RunContext& run, const OutputOptions& outputs, RunOfLogs& shared,
           RunIo io, Console& console) {
  run.outputBase = outputBase(run.logName, outputs.outputDir);
  run.reportName = run.outputBase + ".vwv";
  const std::string clash =
      claimOutputs(run.logName, outputs, shared, io.files);
  if (!clash.empty()) return stop(console, clash);

  if (const std::string_view message = countLog(run, console, io.files);
      !message.empty())
    return stop(console, message);
  if (!outputs.csvFile.empty())
    appendCountsCsvRows(run.csvRows, run.tally, run.logName, run.facts);
  console.line();
  console.line();
  console.line("Output filename=" + run.reportName);
  for (const SideOutput& side : kSideOutputs) {
    if (outputs.*side.wanted)
      console.line(std::string(side.announcement) + sideName(run, side));
  }

  if (!writeOutput(run.logName, run.reportName,
                   renderReport(run.tally, run.logName), OutputName::kDerived,
                   shared, io.files))
    return stop(console, "Cannot make Output File");
  // The report stays in place when a side file cannot be made after it.
  for (const SideOutput& side : kSideOutputs) {
    if (!(outputs.*side.wanted)) continue;
    if (!writeOutput(run.logName, sideName(run, side), side.render(run),
                     OutputName::kDerived, shared, io.files))
      return stop(console, side.failure);
  }
  console.line();
  console.line("worked " + std::to_string(run.tally.qsoLineCounter - 1) +
               " lines");
  // Of several logs, each line says whose it is.
  const std::string prefix =
      "vwv: " + (shared.severalLogs ? run.logName + ": " : std::string());
  std::string notes;
  for (const std::string& note :
       {exchangeNote(run.tally), otherBandsNote(run.tally),
        callSignNote(run.tally)})
    if (!note.empty()) notes += prefix + note + "\r\n";
  if (io.errors != nullptr && !notes.empty()) {
    try {
      io.errors->write(notes);
    } catch (const IoError&) {
      // A note that cannot be shown changes nothing the run made.
    }
  }
  return kExitComplete;
}

void writeDiagnostic(Console& console, const IoError& error) {
  // The diagnostic's first line starts a line, after any marks.
  console.endMarksLine();
  for (const std::string& line : failureDiagnostic(error))
    console.stopLine(line);
}

// Writes the banner, and the prompt when `logNames` is empty. Returns the
// logs to run: `logNames`, or the name typed at the prompt.
std::vector<std::string> startRun(const std::vector<std::string>& logNames,
                                  RunIo io, Console& console) {
  console.line("Vexo Break Down W/VE Count Ver 0.8 ");
  console.line("QSOs with W/VE stations by state, band, day and hour");
  if (!logNames.empty()) return logNames;
  console.line();
  console.line("log file name??");
  return {readTypedLine(io.input)};
}

}  // namespace

int runLogs(const std::vector<std::string>& names, RunIo io,
            const OutputOptions& outputs, Console& console,
            std::vector<LogOutcome>& outcomes, const LogsToRun& which) {
  outcomes.resize(names.size());
  RunOfLogs shared;
  shared.severalLogs = names.size() > 1;
  // A log named by a link is both the link and the file it leads to.
  for (const std::string& name : names) {
    for (const bool follow : {false, true})
      if (const std::optional<FileId> id = io.files.fileId(name, follow))
        shared.logs.insert(*id);
  }
  const std::string csvOwner = "--csv=" + outputs.csvFile;
  if (!outputs.csvFile.empty())
    shared.outputs.claim(io.files, outputs.csvFile, csvOwner);

  int status = kExitComplete;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The others' outputs stay theirs, in the order of the run.
    if (which.only && *which.only != i) {
      claimOutputs(names[i], outputs, shared, io.files);
      continue;
    }
    if (!which.only) {
      console.line();
      // As head and tail name each of several files.
      console.startLog(shared.severalLogs ? "==> " + names[i] + " <==" : "");
    }
    auto run = std::make_unique<RunContext>();
    run->logName = names[i];
    run->watchUpdate = which.watchUpdate;
    LogOutcome& outcome = outcomes[i];
    outcome = {};
    try {
      outcome.status = runLog(*run, outputs, shared, io, console);
    } catch (const IoError& error) {
      // A log that cannot be read stops alone; a failed write ends the run.
      if (error.op() == IoError::Op::kWrite) throw;
      writeDiagnostic(console, error);
      outcome.status = kExitIoError;
    }
    if (outcome.status == kExitComplete)
      outcome.worked = run->tally.qsoLineCounter - 1;
    outcome.csvRows = std::move(run->csvRows);
    status = worseStatus(status, outcome.status);
  }

  if (!outputs.csvFile.empty()) {
    std::string rows;
    for (const LogOutcome& outcome : outcomes) rows += outcome.csvRows;
    console.startLog({});
    console.line();
    console.line("CSV filename=" + outputs.csvFile);
    // However its name is spelt, it never replaces a file the run wrote.
    const std::string* writer =
        shared.outputs.ownerOfFileAt(io.files, outputs.csvFile);
    if ((writer && *writer != csvOwner) ||
        !writeOutput(names.front(), outputs.csvFile, countsCsvHeader() + rows,
                     OutputName::kGiven, shared, io.files))
      status = worseStatus(status, stop(console, "Cannot make CSV File"));
  }
  return status;
}

int runVwv(const std::vector<std::string>& logNames, RunIo io,
           const OutputOptions& outputs) {
  Console console(io.console, Console::Clock::now, outputs.quiet);
  try {
    const std::vector<std::string> names = startRun(logNames, io, console);
    if (outputs.watch) return watchLogs(names, io, outputs, console);
    std::vector<LogOutcome> outcomes;
    return runLogs(names, io, outputs, console, outcomes);
  } catch (const IoError& error) {
    try {
      writeDiagnostic(console, error);
    } catch (const IoError&) {
      // The console itself failed; the exit status still tells.
    }
    return kExitIoError;
  }
}

int runVwv(const std::optional<std::string>& argument, RunIo io,
           const OutputOptions& outputs) {
  return runVwv(argument ? std::vector<std::string>{*argument}
                         : std::vector<std::string>{},
                io, outputs);
}

namespace {

// Returns the message of what is wrong with the output directory `dir`,
// made when it is missing; empty when it takes the outputs, or when none is
// given.
std::string directoryProblem(FileSystem& files, const std::string& dir) {
  if (dir.empty()) return {};
  switch (files.prepareDirectory(dir)) {
    case FileSystem::Directory::kReady:
      return {};
    case FileSystem::Directory::kNotADirectory:
      return "vwv: '" + dir + "' is not a directory";
    case FileSystem::Directory::kCannotMake:
      return "vwv: cannot make the directory '" + dir + "'";
    case FileSystem::Directory::kCannotWrite:
      break;
  }
  return "vwv: cannot write into the directory '" + dir + "'";
}

int usageError(const std::string& message, ByteSink& errors) {
  try {
    errors.write(message + "\r\nTry 'vwv --help'.\r\n");
  } catch (const IoError&) {
    // The exit status still tells.
  }
  return kExitUsage;
}

}  // namespace

int runCommandLine(int argc, char* const argv[], RunIo io, ByteSink& errors) {
  const CommandLine command = parseCommandLine(argc, argv);
  switch (command.action) {
    case CommandAction::kRun: {
      // Found before any log is read, so that no log is read in vain.
      const std::string& dir = command.outputs.outputDir;
      if (const std::string problem = directoryProblem(io.files, dir);
          !problem.empty())
        return usageError(problem, errors);
      io.errors = &errors;
      return runVwv(command.logNames, io, command.outputs);
    }
    case CommandAction::kUsageError:
      return usageError(command.error, errors);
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
