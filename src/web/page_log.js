// The core's one import: the log's bytes, which the page holds and hands
// over a block at a time through the function it sets as readLog.
mergeInto(LibraryManager.library, {
  vwvReadLog: function (offset, dst, capacity) {
    return Module["readLog"](offset, dst, capacity);
  },
});
