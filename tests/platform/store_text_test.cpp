/*
 * Feeds tables of typed text through StoreText::Set into an in-memory store, then checks either
 * the JSON that ToJson gives back or the refusal. Rows share the one key k, so in the first table
 * a later row also overwrites a value of another type.
 */
#include "platform/store_text.h"

#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"

namespace sv {
namespace {

TEST(StoreTextTest, ScriptValuesParseByTypeAndRenderAsJson) {
  MemorySettingsStore store;
  const struct {
    const char* type;
    const char* value;
    const char* json;
  } rows[] = {
      {"int", "300", "300"},
      {"int", "-2147483648", "-2147483648"},
      {"bool", "true", "true"},
      {"bool", "false", "false"},
      {"text", "2026-12-23 04:15:00", "\"2026-12-23 04:15:00\""},
      {"text", "", "\"\""},
      {"float", "0.1", "0.1"},
      {"float", "-2.5", "-2.5"},
      {"ints", "[1,2,3]", "[1,2,3]"},
      {"ints", "1, 2, -3", "[1,2,-3]"},
      {"ints", "[]", "[]"},
      {"ints", "", "[]"},
      {"vec2", "1.5,-74", "[1.5,-74.0]"},
  };
  for (const auto& r : rows) {
    std::string error;
    ASSERT_TRUE(StoreText::Set(store, "k", r.type, r.value, &error))
        << r.type << " " << r.value << ": " << error;
    EXPECT_EQ(StoreText::ToJson(store, "k"), r.json) << r.type << " " << r.value;
  }
  // A key that was never set renders as JSON null, distinct from the quoted empty string that an
  // empty text gives.
  EXPECT_EQ(StoreText::ToJson(store, "absent"), "null");
}

TEST(StoreTextTest, MalformedValuesAreRefusedAndLeaveTheStoreAlone) {
  MemorySettingsStore store;
  // The 7 is there to be lost: a refused Set that had cleared or half written k would show up in
  // the GetInt check after that row.
  store.SetInt("k", 7);
  const struct {
    const char* type;
    const char* value;
  } rows[] = {
      {"int", "2147483648"}, {"int", "12abc"}, {"int", ""},      {"int", "1.5"},   {"bool", "yes"},
      {"bool", "1"},         {"float", "x"},   {"float", "inf"}, {"float", "nan"}, {"ints", "[1,2"},
      {"ints", "1,,2"},      {"ints", "1,2,"}, {"ints", "[a]"},  {"vec2", "1"},    {"vec2", "1,y"},
      {"long", "1"},         {"Int", "1"},
  };
  for (const auto& r : rows) {
    std::string error;
    EXPECT_FALSE(StoreText::Set(store, "k", r.type, r.value, &error)) << r.type << " " << r.value;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.GetInt("k"), 7);
  }
}

}  // namespace
}  // namespace sv
