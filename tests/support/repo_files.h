// Where tests find the repository and its content, and reading a file whole. SV_TEST_SOURCE_DIR is
// the tests/ folder (set by tests/CMakeLists.txt); SV_CONTENT_DIR overrides the content folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sv::test {

inline std::filesystem::path RepoRoot() {
  return std::filesystem::path(SV_TEST_SOURCE_DIR).parent_path();
}

inline std::filesystem::path ContentDir() {
  const char* env = std::getenv("SV_CONTENT_DIR");
  return env && *env ? std::filesystem::path(env) : RepoRoot() / "content";
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace sv::test
