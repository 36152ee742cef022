/*
 * Keeps two maps to owners, one by place and one by file identity; claim fills both, and ownerOf
 * tries the place first. A place is known before its file exists, while the identity also finds a
 * hard link under another name.
 */
#include "driver/output_claims.h"

namespace vwv {

OutputClaims::Place OutputClaims::placeOf(FileSystem& files,
                                          const std::string& name) {
  const std::size_t slash = name.rfind('/');
  // The slash is kept, so that "/a.vwv" gives the directory "/" and not an empty name.
  const std::string directory =
      slash == std::string::npos ? "." : name.substr(0, slash + 1);
  // The directory is found as the system finds it, through any link.
  if (const std::optional<FileId> id = files.fileId(directory, true))
    return {id, slash == std::string::npos ? name : name.substr(slash + 1)};
  return {std::nullopt, name};
}

void OutputClaims::claim(FileSystem& files, const std::string& name,
                         const std::string& owner) {
  // emplace leaves an existing key alone, which keeps the first owner. A second claim, once the
  // file is written, adds its identity.
  places_.emplace(placeOf(files, name), owner);
  if (const std::optional<FileId> id = files.fileId(name, false))
    files_.emplace(*id, owner);
}

const std::string* OutputClaims::ownerOf(FileSystem& files,
                                         const std::string& name) const {
  if (const auto byPlace = places_.find(placeOf(files, name));
      byPlace != places_.end())
    return &byPlace->second;
  return ownerOfFileAt(files, name);
}

const std::string* OutputClaims::ownerOfFileAt(FileSystem& files,
                                               const std::string& name) const {
  const std::optional<FileId> id = files.fileId(name, false);
  if (!id) return nullptr;
  const auto byFile = files_.find(*id);
  return byFile != files_.end() ? &byFile->second : nullptr;
}

}  // namespace vwv
