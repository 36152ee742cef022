#ifndef VWV_DRIVER_OUTPUT_CLAIMS_H_
#define VWV_DRIVER_OUTPUT_CLAIMS_H_

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "driver/file_system.h"

namespace vwv {

// The outputs of one run so far, and whose each is, known by the files
// their names resolve to rather than by their spelling: by the directory
// that holds each and its name there, and by the file at the name once
// there is one, so that o/a.vwv, ./o/a.vwv and o//a.vwv are one output.
class OutputClaims {
 public:
  // Notes `name` as an output of `owner`, and the file now at it, if any.
  // A name or file already claimed stays its first owner's.
  void claim(FileSystem& files, const std::string& name,
             const std::string& owner);

  // Returns whose output `name` resolves to, by its place or by the file at
  // it; nullptr when it is none of the run's.
  const std::string* ownerOf(FileSystem& files, const std::string& name) const;

  // Returns whose output the file now at `name` is; nullptr when none is.
  const std::string* ownerOfFileAt(FileSystem& files,
                                   const std::string& name) const;

 private:
  // Where a name puts its file: its directory and its last component, or
  // the whole name where the directory cannot be found.
  struct Place {
    std::optional<FileId> directory;
    std::string name;
    bool operator<(const Place& other) const {
      return std::tie(directory, name) < std::tie(other.directory, other.name);
    }
  };
  static Place placeOf(FileSystem& files, const std::string& name);

  std::map<Place, std::string> places_;
  std::map<FileId, std::string> files_;
};

}  // namespace vwv

#endif  // VWV_DRIVER_OUTPUT_CLAIMS_H_
