#ifndef VWV_DRIVER_RUN_H_
#define VWV_DRIVER_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "driver/byte_sink.h"
#include "driver/command_line.h"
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

// Does what the command line `argv` asks for: a run that writes its note to
// `errors`, or the help or version text on the console, or a usage error on
// `errors` with nothing opened or written. Returns the exit status.
int runCommandLine(int argc, char* const argv[], RunIo io, ByteSink& errors);

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_H_
