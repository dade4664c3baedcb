// DumpRegistry: named sections of the state dump that scenario scripts read ("game", "data", "ui").
// A subsystem registers a function producing its section; the dump calls each one when asked.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace sv {

class DumpRegistry {
 public:
  using Section = std::function<nlohmann::json()>;
  // Replaces a section of the same name; returns a token for Remove.
  int Set(const std::string& name, Section fn);
  // Removes the section only if it is still the one registered with `token`.
  void Remove(const std::string& name, int token);
  nlohmann::json Build() const;

 private:
  std::map<std::string, std::pair<int, Section>> sections_;
  int next_ = 1;
};

}  // namespace sv
