#include "driver/output_claims.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/posix_files.h"
#include "tests/temp_dir.h"

namespace vwv {
namespace {

TEST(OutputClaims, NamesOfOneFileAreOneOutputHoweverSpelt) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "o");
  std::filesystem::create_directory_symlink("o", dir.path() / "p");
  const std::string d = dir.path().string();
  PosixFileSystem files;
  OutputClaims claims;
  claims.claim(files, d + "/o/a.vwv", "a.log");
  // A missing directory: the name as given is all there is to go by.
  claims.claim(files, d + "/gone/a.vwv", "b.log");
  struct Case {
    std::string name;
    std::string owner;  // empty: no output of the run
  };
  const Case kCases[] = {
      {d + "/o/a.vwv", "a.log"},
      {d + "/./o/a.vwv", "a.log"},
      {d + "//o//a.vwv", "a.log"},
      {d + "/o/./a.vwv", "a.log"},
      {d + "/p/a.vwv", "a.log"},
      {d + "/o/../o/a.vwv", "a.log"},
      {d + "/o/a.csv", ""},
      {d + "/a.vwv", ""},
      // Where no file can be made, spellings stay apart.
      {d + "/gone/a.vwv", "b.log"},
      {d + "/gone/./a.vwv", ""},
  };
  for (const Case& c : kCases) {
    const std::string* owner = claims.ownerOf(files, c.name);
    EXPECT_EQ(owner ? *owner : "", c.owner) << c.name;
  }
}

TEST(OutputClaims, FileWrittenAtANameIsKnownByItself) {
  TempDir dir;
  const std::string d = dir.path().string();
  PosixFileSystem files;
  OutputClaims claims;
  claims.claim(files, d + "/a.vwv", "a.log");
  EXPECT_EQ(claims.ownerOfFileAt(files, d + "/a.vwv"), nullptr);
  dir.write("a.vwv", "a report\r\n");
  claims.claim(files, d + "/a.vwv", "a.log");
  // Another name of the same file, as a hard link gives.
  std::filesystem::create_hard_link(dir.path() / "a.vwv", dir.path() / "b");
  const std::string* owner = claims.ownerOfFileAt(files, d + "/b");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(*owner, "a.log");
  EXPECT_EQ(claims.ownerOf(files, d + "/b"), owner);
}

}  // namespace
}  // namespace vwv
