#ifndef VWV_WEB_WEB_RUN_H_
#define VWV_WEB_WEB_RUN_H_

#include <cstddef>

// What the browser page calls in the module: it names a log of a given size,
// runs the command line `vwv --csv --html -- NAME` on it with files held in
// memory, and reads back the console, standard error and the files written.
// The log's bytes stay in the page, which hands them over a block at a time
// as the run reads them. One run at a time; each prepare forgets the run
// before.

namespace vwv {

// Bytes as the page reads them out of the module's memory.
struct WebBytes {
  const char* data;
  std::size_t size;
};

}  // namespace vwv

extern "C" {

// Given by the page: copies up to `capacity` bytes of the log from `offset`
// to `dst` and returns how many; 0 at the end.
std::size_t vwvReadLog(std::size_t offset, char* dst, std::size_t capacity);

// Forgets the last run and makes room for the name, of `nameSize` bytes, of
// the next log, which holds `logSize` bytes. Returns where the page writes
// the name.
char* vwvPrepare(std::size_t nameSize, std::size_t logSize);

// Runs the tool on the prepared log as the command line does with --csv and
// --html. Returns its exit status.
int vwvRun();

// Returns the last run's console (0), its standard error (1), then for each
// file it wrote, in name order, the file's name and its bytes; null past the
// last.
const vwv::WebBytes* vwvText(std::size_t index);
}

#endif  // VWV_WEB_WEB_RUN_H_
