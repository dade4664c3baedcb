/*
 * Reads assets from a fixture folder by relative path and checks what comes back and what is
 * logged. A path is first judged by its spelling, then looked up with or without its extension,
 * and LoadJson adds parsing on top. Failures come back as empty results, so the captured log is
 * the only place where the reason can be seen.
 */
#include "platform/content_resource_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

const std::string kContent = std::string(SV_TEST_SOURCE_DIR) + "/platform/fixtures/content";

TEST(ContentResourceLoaderTest, TextAssetsResolveWithOrWithoutTheirExtension) {
  test::LogCapture log;
  ContentResourceLoader res(kContent);
  auto stage = res.LoadText("NewMapData/Stage/17");
  ASSERT_TRUE(stage);
  EXPECT_EQ(*stage, "{\"stage\": 17, \"lines\": [[1,2,3]]}");
  EXPECT_EQ(res.LoadText("NewMapData/Stage/17.json"), stage);
  EXPECT_EQ(res.LoadText("FireBaseMsg"), "line one\nline two\n");
  auto json = res.LoadJson("NewMapData/Stage/17");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->value("stage", 0), 17);
  EXPECT_EQ(res.List("NewMapData/Stage"), std::vector<std::string>{"17.json"});
  EXPECT_TRUE(res.List("NoSuchFolder").empty());
  // Checked last, so it covers the whole test: listing a folder that does not exist gives an empty
  // list without a log line.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ContentResourceLoaderTest, MissingAndMalformedAssetsAreLoggedOncePerPath) {
  test::LogCapture log;
  ContentResourceLoader res(kContent);
  EXPECT_FALSE(res.LoadText("NewMapData/Stage/18"));
  EXPECT_FALSE(res.LoadText("NewMapData/Stage/18"));
  EXPECT_FALSE(res.LoadText("NewMapData/Stage"));  // a folder is not an asset
  EXPECT_EQ(log.Count("\"NewMapData/Stage/18\""), 1);
  EXPECT_FALSE(res.LoadJson("broken"));
  EXPECT_FALSE(res.LoadJson("broken"));
  EXPECT_EQ(log.Count("not valid JSON"), 1);
}

TEST(ContentResourceLoaderTest, PathsThatLeaveTheContentFolderAreRefused) {
  test::LogCapture log;
  test::TempDir dir;
  // This file is really written, so its refusal below cannot be put down to a missing file.
  std::string outside = dir.File("secret.json");
  { std::ofstream(outside) << "{}"; }
  ContentResourceLoader res(kContent);
  // "./FireBaseMsg" and "NewMapData//Stage/17" would reach real fixtures if they were tidied up
  // first, so they show that odd spellings are refused and not normalised.
  for (const char* bad : {"../../../../../../../../etc/passwd", "/etc/passwd", "NewMapData/../../broken",
                          "NewMapData//Stage/17", "./FireBaseMsg", "NewMapData\\Stage\\17", ""}) {
    EXPECT_FALSE(res.LoadText(bad)) << bad;
    EXPECT_FALSE(res.LoadBytes(bad)) << bad;
  }
  EXPECT_FALSE(res.LoadText(outside));
  EXPECT_TRUE(res.List("../").empty());
  EXPECT_GE(log.Count("refused the asset path"), 6);
}

}  // namespace
}  // namespace sv
