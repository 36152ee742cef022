#ifndef VWV_DRIVER_RUN_H_
#define VWV_DRIVER_RUN_H_

#include <optional>
#include <string>

#include "driver/byte_sink.h"
#include "driver/command_line.h"
#include "driver/file_system.h"
#include "loginput/byte_source.h"

namespace vwv {

// Where a run meets the world: its console, its standard input for the
// prompted log name, and its files.
struct RunIo {
  ByteSink& console;
  ByteSource& input;
  FileSystem& files;
};

// Runs the tool once on the log named by `argument`, or on the name typed at
// the prompt when there is none, writing the files `outputs` asks for after
// the report. Returns the exit status.
int runVwv(const std::optional<std::string>& argument, RunIo io,
           const OutputOptions& outputs = {});

// Does what the command line `argv` asks for: a run, or the help or version
// text on the console, or a usage error on `errors` with nothing opened or
// written. Returns the exit status.
int runCommandLine(int argc, char* const argv[], RunIo io, ByteSink& errors);

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_H_
