/*
 * Gives each stored value type a short lowercase name for display; a value outside the enum gives
 * "?".
 */
#include "engine/settings_store.h"

namespace sv {

const char* StoreTypeName(StoreType t) {
  switch (t) {
    case StoreType::kInt:
      return "int";
    case StoreType::kBool:
      return "bool";
    case StoreType::kText:
      return "text";
    case StoreType::kFloat:
      return "float";
    case StoreType::kInts:
      return "ints";
    case StoreType::kVec2:
      return "vec2";
  }
  return "?";
}

}  // namespace sv
