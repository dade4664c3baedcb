// TempDir: a fresh directory for one test, removed with everything in it afterwards.
// LogCapture: what the platform logged while it lived.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform_log.h"

namespace sv::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svplat-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken away write permission on the directory, which would stop remove_all
    // from deleting its entries. Both calls use the error_code form so that the destructor does
    // not throw on a file system error.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class LogCapture {
 public:
  LogCapture() {
    PlatformLog::ResetOnce();
    // The sink holds this object's address, so the destructor has to unset it before lines_ goes
    // away.
    PlatformLog::SetSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~LogCapture() {
    PlatformLog::SetSink(nullptr);
    PlatformLog::ResetOnce();
  }
  const std::vector<std::string>& Lines() const { return lines_; }
  int Count(const std::string& part) const {
    int n = 0;
    // Adds one per matching line, even if the text occurs twice in it.
    for (const auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace sv::test
