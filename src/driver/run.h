#ifndef VWV_DRIVER_RUN_H_
#define VWV_DRIVER_RUN_H_

#include <optional>
#include <string>

#include "driver/byte_sink.h"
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
// the prompt when there is none. Returns the exit status.
int runVwv(const std::optional<std::string>& argument, RunIo io);

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_H_
