// Reading the state dump: dotted paths with [i] indices ("game.board.rows[0].bricks[2].hit") and the
// comparisons of `expect` and `until`.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

enum class CompareOp { kEq, kNe, kLt, kLe, kGt, kGe };

std::optional<CompareOp> ParseCompareOp(std::string_view s);
const char* CompareOpText(CompareOp op);
// Checks the path's syntax only.
bool ValidPath(std::string_view path);
// The value at `path`, or nullopt when any step is missing.
std::optional<nlohmann::json> ResolvePath(const nlohmann::json& root, std::string_view path);
// Numbers compare by value whatever their JSON kind; order operators need two numbers or two strings.
bool CompareJson(const nlohmann::json& a, CompareOp op, const nlohmann::json& b);

}  // namespace sv
