#ifndef VWV_WEB_WEB_RUN_H_
#define VWV_WEB_WEB_RUN_H_

#include <cstddef>

// What the browser page calls in the module: it writes a log's name and
// bytes into the module's memory, runs the command line
// `vwv --csv --html -- NAME` on them with files held in memory, and reads
// back the console, standard error and the files written. One run at a
// time; each prepare forgets the run before.

namespace vwv {

// Bytes as the page reads them out of the module's memory.
struct WebBytes {
  const char* data;
  std::size_t size;
};

}  // namespace vwv

extern "C" {

// Forgets the last run and makes room for the next log: its name, of
// `nameSize` bytes, and its `logSize` bytes. Returns two addresses: where
// the page writes the name, then where it writes the log.
char* const* vwvPrepare(std::size_t nameSize, std::size_t logSize);

// Runs the tool on the prepared log as the command line does with --csv and
// --html. Returns its exit status.
int vwvRun();

// Returns the last run's console (0), its standard error (1), then for each
// file it wrote, in name order, the file's name and its bytes; null past the
// last.
const vwv::WebBytes* vwvText(std::size_t index);
}

#endif  // VWV_WEB_WEB_RUN_H_
