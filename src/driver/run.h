#ifndef VWV_DRIVER_RUN_H_
#define VWV_DRIVER_RUN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/byte_sink.h"
#include "driver/command_line.h"
#include "driver/console.h"
#include "driver/exit_status.h"
#include "driver/file_system.h"
#include "loginput/byte_source.h"

namespace vwv {

// Where a run meets the world: its console, its standard input for the
// prompted log name, its files, and where the note after the closing count
// goes (none is written without it).
struct RunIo {
  ByteSink& console;
  ByteSource& input;
  FileSystem& files;
  ByteSink* errors = nullptr;
};

// Runs the tool on each log of `logNames` in turn, or on the name typed at
// the prompt when there is none, writing each one's report and the files
// `outputs` asks for. A log that stops leaves the others to run; a failed
// write ends the run. Returns the most severe of the logs' exit statuses.
int runVwv(const std::vector<std::string>& logNames, RunIo io,
           const OutputOptions& outputs = {});

// runVwv on the one log `argument`, or on the typed name when there is none.
int runVwv(const std::optional<std::string>& argument, RunIo io,
           const OutputOptions& outputs = {});

// What the run of one log leaves.
struct LogOutcome {
  int status = kExitComplete;
  std::optional<std::uint64_t> worked;  // its QSO lines, when it went through
  std::string csvRows;                  // its rows of the run's one CSV file
};

// Which logs runLogs counts, and what their pages show.
struct LogsToRun {
  // That log alone, without the lines that name it; every log when none.
  std::optional<std::size_t> only{};
  std::string watchUpdate{};  // as renderHtmlReport takes it
};

// Runs each log of `names` that `which` says in turn, as runVwv does after
// its banner, and keeps what each leaves in `outcomes`, by its position.
// The outputs of the logs left out are known as those of their runs would
// be, in the order of the run, and their rows of the run's one CSV file are
// those in `outcomes`. Returns the most severe of the exit statuses of the
// logs run and of that CSV file; throws IoError when a write fails.
int runLogs(const std::vector<std::string>& names, RunIo io,
            const OutputOptions& outputs, Console& console,
            std::vector<LogOutcome>& outcomes, const LogsToRun& which = {});

// Does what the command line `argv` asks for: a run that writes its note to
// `errors`, or the help or version text on the console, or a usage error on
// `errors` with nothing opened or written. Returns the exit status.
int runCommandLine(int argc, char* const argv[], RunIo io, ByteSink& errors);

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_H_
