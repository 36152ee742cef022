/*
 * Checks the message chosen for an error and the console lines built around it. The diagnostic is
 * matched against a shared pattern, as its code depends on the place of the failure. That place
 * comes with the IoError, so errors that must agree are made by one helper.
 */
#include "driver/failure_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "tests/diagnostic_pattern.h"

namespace vwv {
namespace {

TEST(IoErrorMessage, MapsErrorNumbersToMessages) {
  struct Case {
    IoError::Op op;
    int code;
    const char* message;
  };
  // EACCES stands here twice because the operation is looked at before the number. The precision
  // of three pads 5 to 005 and leaves 1234 whole.
  const Case kCases[] = {
      {IoError::Op::kRead, ENOENT, "File not found"},
      {IoError::Op::kRead, ENAMETOOLONG, "Invalid filename"},
      {IoError::Op::kRead, EMFILE, "Too many open files"},
      {IoError::Op::kRead, ENFILE, "Too many open files"},
      {IoError::Op::kRead, EACCES, "Access denied"},
      {IoError::Op::kRead, EBADF, "Invalid file handle"},
      {IoError::Op::kRead, EINVAL, "Invalid input"},
      // Errors without a message of their own give their number.
      {IoError::Op::kRead, EIO, "Unknown Run-Time error : 005"},
      {IoError::Op::kRead, 1234, "Unknown Run-Time error : 1234"},
      // Any write that could not be completed is a full disk.
      {IoError::Op::kWrite, ENOSPC, "Disk Full"},
      {IoError::Op::kWrite, EFBIG, "Disk Full"},
      {IoError::Op::kWrite, EIO, "Disk Full"},
      {IoError::Op::kWrite, EACCES, "Disk Full"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ioErrorMessage(IoError(c.op, c.code)), c.message)
        << "code " << c.code;
  }
}

// A named function, so that the diagnostic has a known name to show.
IoError raiseHere() { return IoError(IoError::Op::kRead, EBADF); }

TEST(FailureDiagnostic, LocatesTheFailureAndEndsWithAnEmptyLine) {
  const std::vector<std::string> lines = failureDiagnostic(raiseHere());
  ASSERT_EQ(lines.size(), 5u);
  std::string console;
  // The CR LF is added here, since the diagnostic's lines come without line ends.
  for (const std::string& line : lines) console += line + "\r\n";
  EXPECT_TRUE(std::regex_match(
      console,
      std::regex(diagnosticPattern("Invalid file handle", "read", "raiseHere",
                                   "src/driver/failure_report_test\\.cpp"))))
      << console;
}

TEST(FailureDiagnostic, CodeIsStableForOnePlaceAndDiffersBetweenPlaces) {
  const IoError here = raiseHere();
  EXPECT_EQ(failureDiagnostic(here)[0], failureDiagnostic(raiseHere())[0]);
  // This error is made in the test body, under another function name and line number, and both go
  // into the code.
  EXPECT_NE(failureDiagnostic(here)[0],
            failureDiagnostic(IoError(IoError::Op::kRead, EBADF))[0]);
}

}  // namespace
}  // namespace vwv
