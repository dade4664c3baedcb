/*
 * Keeps named JSON producers and calls them in name order when a dump is built.
 */
#include "engine/debug_dump.h"

namespace sv {

int DumpRegistry::Set(const std::string& name, Section fn) {
  int token = next_++;
  sections_[name] = {token, std::move(fn)};
  return token;
}

void DumpRegistry::Remove(const std::string& name, int token) {
  auto it = sections_.find(name);
  // After two Sets of one name returning 1 and 2, Remove with 1 leaves the newer section alone.
  if (it != sections_.end() && it->second.first == token) sections_.erase(it);
}

nlohmann::json DumpRegistry::Build() const {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [name, s] : sections_) j[name] = s.second();
  return j;
}

}  // namespace sv
