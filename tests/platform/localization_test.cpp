/*
 * Exercises Localization through its two ways of loading: from a content directory by way of
 * ContentResourceLoader, and from JSON text handed over directly. A table lists its languages
 * once, and each term carries an array of texts in that same order, so switching language changes
 * which text Get picks. Where log lines are counted, the LogCapture is created before the loading
 * or lookups that produce them. The last test reads a content directory named by an environment
 * variable and is skipped without one.
 */
#include "platform/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/content_resource_loader.h"
#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

const std::string kContent = std::string(SV_TEST_SOURCE_DIR) + "/platform/fixtures/content";

TEST(LocalizationTest, TermsFollowTheCurrentLanguage) {
  test::LogCapture log;
  ContentResourceLoader res(kContent);
  Localization loc;
  ASSERT_TRUE(loc.Load(res));
  EXPECT_EQ(loc.Languages().size(), 5u);
  EXPECT_EQ(loc.CurrentLanguage(), "English");
  const struct {
    const char* language;
    const char* ok;
  } rows[] = {{"English", "OK"},
              {"Korean", "확인"},
              {"Japanese", "OK"},
              {"Chinese_Simplified", "确定"},
              {"Chinese_Traditional", "確定"}};
  // The first row asks for English while it is already current, so SetLanguage must return true
  // for that as well as for a real switch.
  for (const auto& r : rows) {
    ASSERT_TRUE(loc.SetLanguage(r.language));
    EXPECT_EQ(loc.CurrentLanguage(), r.language);
    EXPECT_EQ(loc.Get("Common_Ok"), r.ok) << r.language;
  }
  EXPECT_TRUE(loc.Has("Lobby_Gift_Misson"));
  EXPECT_FALSE(loc.Has("NotAList"));  // a malformed row is skipped, with a note
  EXPECT_EQ(log.Count("\"NotAList\""), 1);
}

TEST(LocalizationTest, AMissingTermShowsItselfAndIsLoggedOncePerLanguage) {
  test::LogCapture log;
  ContentResourceLoader res(kContent);
  Localization loc;
  ASSERT_TRUE(loc.Load(res));
  EXPECT_EQ(loc.Get("No_Such_Term"), "No_Such_Term");
  EXPECT_EQ(loc.Get("No_Such_Term"), "No_Such_Term");
  // Two lookups but one line: the repeat of a missing term stays silent. The quotes in the pattern
  // match the term as the message prints it.
  EXPECT_EQ(log.Count("\"No_Such_Term\""), 1);
  // A row with no text for the language shows the term too.
  EXPECT_EQ(loc.Get("OnlyEnglish"), "Only in English");
  // The fallback is the term's own name, not the text of another language, even though the English
  // text exists.
  loc.SetLanguage("Korean");
  EXPECT_EQ(loc.Get("OnlyEnglish"), "OnlyEnglish");
  EXPECT_EQ(log.Count("no Korean text for term \"OnlyEnglish\""), 1);
}

TEST(LocalizationTest, ListenersHearEveryChangeAndOnlyChanges) {
  test::LogCapture log;
  Localization loc;
  std::string error;
  // Texts are matched by position: "A" is "a" for English at index 0 and "에이" for Korean at index
  // 1.
  ASSERT_TRUE(loc.LoadFromText(R"({"languages":["English","Korean"],"terms":{"A":["a","에이"]}})", &error));
  std::vector<std::string> heard;
  // Declared before the first listener because that lambda captures it by reference; the real id
  // is filled in only when the second listener is added.
  int second = 0;
  int first = loc.AddChangeListener([&] {
    heard.push_back("first:" + loc.Get("A"));
    // A listener may remove another one during the notification.
    loc.RemoveChangeListener(second);
  });
  second = loc.AddChangeListener([&] { heard.push_back("second"); });
  EXPECT_TRUE(loc.SetLanguage("English"));  // already current: no notification
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(loc.SetLanguage("Korean"));
  // The first listener already reads the Korean text, so the language is switched before anyone is
  // told. The second was registered but removed before its turn, so it must not be heard.
  EXPECT_EQ(heard, std::vector<std::string>{"first:에이"});
  EXPECT_FALSE(loc.SetLanguage("German"));
  EXPECT_EQ(loc.CurrentLanguage(), "Korean");
  EXPECT_EQ(log.Count("no language \"German\""), 1);
  loc.RemoveChangeListener(first);
  loc.SetLanguage("English");
  EXPECT_EQ(heard.size(), 1u);
}

TEST(LocalizationTest, AMalformedTableIsRefusedAndTheOldOneKept) {
  Localization loc;
  std::string error;
  ASSERT_TRUE(loc.LoadFromText(R"({"languages":["English"],"terms":{"A":["a"]}})", &error));
  for (const char* bad :
       {"", "[]", R"({"terms":{}})", R"({"languages":[],"terms":{}})",
        R"({"languages":["English",3],"terms":{}})", R"({"languages":["English"],"terms":[]})",
        "{\"languages\":[\"English\"],\"terms\":{\"A\":[\"a\"]"}) {
    // Cleared on each turn so that a message left by the previous case cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(loc.LoadFromText(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(loc.Get("A"), "a");
}

TEST(LocalizationTest, AMissingTableIsLogged) {
  test::LogCapture log;
  test::TempDir dir;
  ContentResourceLoader res(dir.Path());
  Localization loc;
  EXPECT_FALSE(loc.Load(res));
  EXPECT_EQ(log.Count("localization/terms"), 1);
  // Get still works when nothing was loaded: it gives the term back.
  EXPECT_EQ(loc.Get("X"), "X");
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// The term table the game ships, read the way the game reads it.
TEST(LocalizationTest, TheShippedTermTableLoadsWithEveryLanguageFilled) {
  // getenv gives null when the variable is unset, so it is tested before a path is built from it.
  const char* content = std::getenv("SV_CONTENT_DIR");
  if (!content || !std::filesystem::exists(std::string(content) + "/localization/terms.json")) {
    GTEST_SKIP() << "no content directory";
  }
  test::LogCapture log;
  ContentResourceLoader res(content);
  Localization loc;
  ASSERT_TRUE(loc.Load(res));
  EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Korean", "Japanese", "Chinese_Simplified",
                                                       "Chinese_Traditional"}));
  for (const auto& language : loc.Languages()) {
    ASSERT_TRUE(loc.SetLanguage(language));
    // The result is dropped on purpose. A term without text in some language would leave a log
    // line, and the empty log checked at the end rules that out.
    loc.Get("Lobby_Gift_Misson");
  }
  EXPECT_TRUE(loc.Has("Lobby_Gift_Misson"));
  // gtest evaluates the streamed part only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace sv
