/*
 * Takes a non-blocking flock on a file in the data directory and ties it to an object whose
 * destructor closes the descriptor, which releases the lock.
 */
#include "platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sv {

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& dataDir, std::string* error) {
  std::string path = dataDir + "/instance.lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno, and the message below depends on the flock
    // error.
    int err = errno;
    ::close(fd);
    *error = err == EWOULDBLOCK ? "another Sugar Volley is already running with the data directory " +
                                      dataDir + "; close it first (or pass another --data-dir)"
                                : "cannot lock " + path + ": " + std::strerror(err);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  ::close(fd_);
}

}  // namespace sv
