/*
 * Looks up values in a JSON state dump and compares them. Split turns a path into key and index
 * steps; ValidPath stops there, while ResolvePath walks the steps through the document.
 * CompareJson applies an operator such as ParseCompareOp reads from text.
 */
#include "app/dump_query.h"

#include <cctype>

namespace sv {

std::optional<CompareOp> ParseCompareOp(std::string_view s) {
  if (s == "==") return CompareOp::kEq;
  if (s == "!=") return CompareOp::kNe;
  if (s == "<") return CompareOp::kLt;
  if (s == "<=") return CompareOp::kLe;
  if (s == ">") return CompareOp::kGt;
  if (s == ">=") return CompareOp::kGe;
  return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::kEq:
      return "==";
    case CompareOp::kNe:
      return "!=";
    case CompareOp::kLt:
      return "<";
    case CompareOp::kLe:
      return "<=";
    case CompareOp::kGt:
      return ">";
    case CompareOp::kGe:
      return ">=";
  }
  return "?";
}

namespace {
struct Step {
  std::string key;  // empty for an index step
  long index = -1;
};

// Cuts the path at dots and brackets: rows[2].hit becomes the key rows, the index 2 and the key
// hit. An empty path, an empty name, empty brackets or a dot at the end fails, and out may then
// hold the steps read so far.
bool Split(std::string_view path, std::vector<Step>* out) {
  size_t i = 0;
  if (path.empty()) return false;
  while (i < path.size()) {
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string_view::npos || close == i + 1) return false;
      long v = 0;
      for (size_t k = i + 1; k < close; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(path[k]))) return false;
        v = v * 10 + (path[k] - '0');
        // Checked after each digit, so v cannot overflow: it is at most 100000000 before the next
        // multiplication, which fits even a 32-bit long.
        if (v > 100000000) return false;
      }
      out->push_back({{}, v});
      i = close + 1;
      if (i < path.size() && path[i] == '.') {
        ++i;
        if (i == path.size()) return false;
      }
      continue;
    }
    size_t end = i;
    while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
    if (end == i) return false;
    out->push_back({std::string(path.substr(i, end - i)), -1});
    i = end;
    if (i < path.size() && path[i] == '.') {
      ++i;
      if (i == path.size()) return false;
    }
  }
  return true;
}
}  // namespace

bool ValidPath(std::string_view path) {
  std::vector<Step> steps;
  return Split(path, &steps);
}

std::optional<nlohmann::json> ResolvePath(const nlohmann::json& root, std::string_view path) {
  std::vector<Step> steps;
  if (!Split(path, &steps)) return std::nullopt;
  // Only a pointer moves down the tree; the value found is copied once, at the return. A JSON null
  // stored at the path is a found value, unlike nullopt.
  const nlohmann::json* cur = &root;
  for (const Step& s : steps) {
    if (s.index >= 0) {
      if (!cur->is_array() || static_cast<size_t>(s.index) >= cur->size()) return std::nullopt;
      cur = &(*cur)[static_cast<size_t>(s.index)];
    } else {
      if (!cur->is_object()) return std::nullopt;
      auto it = cur->find(s.key);
      if (it == cur->end()) return std::nullopt;
      cur = &*it;
    }
  }
  return *cur;
}

template <class T>
static bool Ordered(const T& x, CompareOp op, const T& y) {
  switch (op) {
    case CompareOp::kEq: return x == y;
    case CompareOp::kNe: return x != y;
    case CompareOp::kLt: return x < y;
    case CompareOp::kLe: return x <= y;
    case CompareOp::kGt: return x > y;
    case CompareOp::kGe: return x >= y;
  }
  return false;
}

// Values of different kinds are unequal rather than an error: the string "3" against the number 3
// gives true for != and false for the other five operators.
bool CompareJson(const nlohmann::json& a, CompareOp op, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return Ordered(a.get<double>(), op, b.get<double>());
  if (op == CompareOp::kEq) return a == b;
  if (op == CompareOp::kNe) return a != b;
  if (a.is_string() && b.is_string())
    return Ordered(a.get_ref<const std::string&>(), op, b.get_ref<const std::string&>());
  return false;
}

}  // namespace sv
