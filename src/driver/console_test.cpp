/*
 * Checks when the console hands its bytes to the sink, mostly through a recorder that keeps writes
 * apart and a clock moved by hand. That clock is shared and keeps its value from test to test, so
 * the tests only step it forward, and a new console takes its present value as the time of the
 * last write. The last test uses the real clock, with a pipe and a slowly read log, and compares
 * the bytes with those of a quick run in memory.
 */
#include "driver/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/posix_files.h"
#include "driver/run.h"

namespace vwv {
namespace {

using std::chrono::milliseconds;

// The clock of the tests below, which moves only when they move it.
Console::Clock::time_point testNow;
Console::Clock::time_point readTestClock() { return testNow; }

// Keeps every write apart, to show where the console hands its bytes over.
class WriteRecorder : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    // Fails once per setting: the flag is cleared before the throw, so the next write goes
    // through, and the failed bytes are not recorded.
    if (failNext) {
      failNext = false;
      throw IoError(IoError::Op::kWrite, EPIPE);
    }
    writes.emplace_back(bytes);
  }
  std::string all() const {
    std::string text;
    for (const std::string& w : writes) text += w;
    return text;
  }
  std::vector<std::string> writes;
  bool failNext = false;
};

TEST(Console, WritesALineAtOnceWithTheMarksBeforeIt) {
  WriteRecorder sink;
  Console console(sink, readTestClock);
  console.line("file type = Cabrillo");
  ASSERT_EQ(sink.writes, std::vector<std::string>{"file type = Cabrillo\r\n"});
  std::string marks;
  // These are 1000 stars and 20 line ends, 1040 bytes in all, far below the 16384 that force a
  // write.
  for (int i = 1; i <= 1000; ++i) {
    console.star();
    marks += "*";
    if (i % 50 == 0) {
      console.lineBreak();
      marks += "\r\n";
    }
  }
  EXPECT_EQ(sink.writes.size(), 1u);  // the clock has not moved
  console.line();
  ASSERT_EQ(sink.writes.size(), 2u);
  // The last line break has already closed the marks line, so the empty line shows as a second CR
  // LF.
  EXPECT_EQ(sink.writes[1], marks + "\r\n");
}

TEST(Console, EndingTheMarksLineEndsOnlyAnOpenOne) {
  struct Case {
    const char* what;
    void (*before)(Console&);
    const char* text;  // what reaches the sink
  };
  // Only in the first case does endMarksLine add the CR LF before "next"; in the next two,
  // lineBreak or line has already cleared the open flag.
  const Case kCases[] = {
      {"marks",
       [](Console& c) {
         c.star();
         c.star();
       },
       "**\r\nnext\r\n"},
      {"a line of marks ended",
       [](Console& c) {
         c.star();
         c.lineBreak();
       },
       "*\r\nnext\r\n"},
      {"a line after the marks",
       [](Console& c) {
         c.star();
         c.line("text");
       },
       "*text\r\nnext\r\n"},
      {"nothing", [](Console&) {}, "next\r\n"},
  };
  for (const Case& c : kCases) {
    WriteRecorder sink;
    Console console(sink, readTestClock);
    c.before(console);
    console.endMarksLine();
    console.line("next");
    EXPECT_EQ(sink.all(), c.text) << c.what;
  }
}

TEST(Console, WritesWaitingMarksOnceTheClockShowsADelay) {
  WriteRecorder sink;
  Console console(sink, readTestClock);
  // One millisecond short of the delay, so every look at the clock finds too little time gone.
  testNow += milliseconds(49);
  for (int i = 0; i < 1000; ++i) console.star();
  EXPECT_TRUE(sink.writes.empty());
  // Exactly 50 ms now, which is enough. The 1000 stars were 62 looks of 16 and 8 more, so the next
  // look comes with the eighth new star.
  testNow += milliseconds(1);
  // The clock is looked at every sixteen marks, not at every one.
  int marks = 0;
  while (sink.writes.empty() && marks < 1000) {
    console.star();
    ++marks;
  }
  EXPECT_GT(marks, 1);
  EXPECT_LE(marks, 16);
  EXPECT_EQ(sink.all(), std::string(std::size_t(1000 + marks), '*'));
  // The delay counts again from that write.
  testNow += milliseconds(30);
  // It is 80 ms since the console was made but only 30 since its write; a delay counted from the
  // start would write here.
  for (int i = 0; i < 1000; ++i) console.star();
  EXPECT_EQ(sink.writes.size(), 1u);
}

TEST(Console, HoldsBackNoMoreThanABoundedAmountOfMarks) {
  WriteRecorder sink;
  Console console(sink, readTestClock);
  constexpr int kMarks = 1'000'000;
  for (int i = 0; i < kMarks; ++i) console.star();
  console.line();
  // With the clock still, size alone decides: 61 writes of 16384 stars, then the last 576 with the
  // CR LF.
  EXPECT_GT(sink.writes.size(), 2u);
  for (const std::string& w : sink.writes) EXPECT_LE(w.size(), 17'000u);
  EXPECT_EQ(sink.all(), std::string(kMarks, '*') + "\r\n");
}

TEST(Console, FailedWriteThrowsAndDropsWhatItHeld) {
  WriteRecorder sink;
  Console console(sink, readTestClock);
  // This star is still waiting when the line fails, and is dropped with it.
  console.star();
  sink.failNext = true;
  EXPECT_THROW(console.line("lost"), IoError);
  console.line("next");
  EXPECT_EQ(sink.all(), "next\r\n");
}

// A log that takes its time to read: every read waits a little first.
class SlowLogs : public MemoryFileSystem {
 public:
  class SlowSource : public ByteSource {
   public:
    explicit SlowSource(std::unique_ptr<ByteSource> bytes)
        : bytes_(std::move(bytes)) {}
    std::size_t read(char* dst, std::size_t capacity) override {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      return bytes_->read(dst, capacity);
    }

   private:
    std::unique_ptr<ByteSource> bytes_;
  };

  std::unique_ptr<ByteSource> openLog(const std::string& name) override {
    std::unique_ptr<ByteSource> log = MemoryFileSystem::openLog(name);
    // A null log stays null, so that the run still sees that it could not be opened.
    return log ? std::make_unique<SlowSource>(std::move(log)) : nullptr;
  }
};

TEST(Console, MarksReachAPipeLongBeforeASlowRunEnds) {
  constexpr std::string_view kQso =
      "QSO: 14025 CW 2024-02-17 1200 8P9ZZ         599 100    W1AW          "
      "599 CT     0\r\n";
  std::string log = "START-OF-LOG: 3.0\r\n";
  for (int i = 0; i < 20000; ++i) log += kQso;
  SlowLogs files;
  files.files["slow.log"] = log;
  files.readChunk = 10 * kQso.size();  // 2,000 reads of 10 lines: over 1 s

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const auto start = std::chrono::steady_clock::now();
  int status = -1;
  // The run has its own thread because a pipe holds only so much: with nobody reading, its writes
  // would block once the pipe was full.
  std::thread run([&] {
    FdByteSink console(pipeFds[1]);
    MemoryByteSource input("");
    status = runVwv(std::string("slow.log"), {console, input, files});
    ::close(pipeFds[1]);
  });
  std::string seen;
  std::chrono::steady_clock::duration firstMark{};
  char bytes[4096];
  // A read gives 0 only when the write end is closed, which the run's thread does last.
  for (ssize_t n; (n = ::read(pipeFds[0], bytes, sizeof bytes)) != 0;) {
    if (n < 0) {
      ASSERT_EQ(errno, EINTR);
      continue;
    }
    // Looked for before the append, so that the time is taken only at the read that brings the
    // first star.
    const bool hadMark = seen.find('*') != std::string::npos;
    seen.append(bytes, std::size_t(n));
    if (!hadMark && seen.find('*') != std::string::npos)
      firstMark = std::chrono::steady_clock::now() - start;
  }
  const auto whole = std::chrono::steady_clock::now() - start;
  // Joined before `status` is looked at, since the other thread writes it.
  run.join();
  ::close(pipeFds[0]);

  EXPECT_EQ(status, kExitComplete);
  EXPECT_GE(whole, std::chrono::seconds(1));
  EXPECT_GT(firstMark.count(), 0);
  EXPECT_LT(firstMark, whole / 2)
      << "first mark after "
      << std::chrono::duration_cast<milliseconds>(firstMark).count()
      << " ms of " << std::chrono::duration_cast<milliseconds>(whole).count();
  // The same bytes as a console that takes every write at once.
  MemoryFileSystem quick;
  quick.files["slow.log"] = log;
  StringByteSink text;
  MemoryByteSource input("");
  ASSERT_EQ(runVwv(std::string("slow.log"), {text, input, quick}),
            kExitComplete);
  EXPECT_EQ(seen, text.text);
}

}  // namespace
}  // namespace vwv
