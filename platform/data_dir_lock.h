// DataDirLock: one running game per data directory. Holds an exclusive lock on
// "<data dir>/instance.lock" for its lifetime; a second holder (another process, or another lock in
// this one) is refused at once instead of sharing the record. The lock dies with the process, so a
// crashed run never blocks the next.
#pragma once

#include <memory>
#include <string>

namespace sv {

class DataDirLock {
 public:
  static std::unique_ptr<DataDirLock> Acquire(const std::string& dataDir, std::string* error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace sv
