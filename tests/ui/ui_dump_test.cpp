/*
 * Checks the JSON description of the UI that the engine's dump builds, and Tap, which clicks a
 * widget by its name path. The fixture builds a lobby with usable, disabled, clipped and
 * off-screen widgets, runs one frame so the tree is live, and then starts capturing the log. One
 * test compares the dump with what a player could see; the other taps by path and reads the
 * captured log to learn why a tap was refused.
 */
#include "ui/ui_dump.h"

#include <string>

#include "engine/log.h"
#include "tests/ui/ui_fixture.h"
#include "ui/label.h"
#include "ui/toggle.h"

namespace sv::test {
namespace {

class DumpTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* lobby = Object("Lobby");
    AddPanel(lobby, 0);
    play = AddButton("PlayButton", lobby, {0, -200}, 200, 80, 1, &playClicks);
    GameObject* text = Object("Text", play->gameObject());
    text->AddComponent<Label>()->text = "Play";
    shop = AddButton("ShopButton", lobby, {0, -400}, 200, 80, 1, nullptr);
    // A disabled button must still be listed, but marked as such, and must refuse taps.
    shop->isEnabled = false;
    GameObject* sound = Object("Sound", lobby, {200, 400});
    AddWidget(sound, 60, 60);
    sound->AddComponent<Toggle>()->Set(true, false);
    // A clipped list: Row0 shows, Row1 lies wholly outside the window.
    GameObject* list = Object("List", lobby, {0, 200});
    Panel* p = AddPanel(list, 1);
    p->clipping = PanelClipping::kSoftClip;
    // The window spans y -50 to 50 within the list; Row1 spans -200 to -100, so no part of it
    // shows.
    p->clipRect = {-100, -50, 200, 100};
    AddButton("Row0", list, {0, 0}, 200, 100, 0, nullptr);
    AddButton("Row1", list, {0, -150}, 200, 100, 0, nullptr);
    // Off screen altogether.
    AddButton("Far", lobby, {2000, 0}, 100, 100, 0, nullptr);
    Frames(1);
    SetLogCapture(&log);
  }
  // The capture points at a member of this fixture, so it has to end before the fixture is
  // destroyed.
  void TearDown() override { SetLogCapture(nullptr); }

  Button* play = nullptr;
  Button* shop = nullptr;
  int playClicks = 0;
  std::string log;
};

TEST_F(DumpTest, ListsVisibleInteractiveWidgetsWithLabels) {
  nlohmann::json ui = engine.dump.Build()["ui"];
  ASSERT_TRUE(ui.contains("widgets"));
  std::map<std::string, nlohmann::json> byName;
  for (auto& w : ui["widgets"]) byName[w["name"].get<std::string>()] = w;
  // PlayButton, ShopButton, Sound and Row0.
  EXPECT_EQ(byName.size(), 4u) << ui.dump();
  EXPECT_EQ(byName["Lobby/PlayButton"]["label"], "Play");
  EXPECT_EQ(byName["Lobby/PlayButton"]["enabled"], true);
  EXPECT_EQ(byName["Lobby/PlayButton"]["type"], "Button");
  EXPECT_EQ(byName["Lobby/ShopButton"]["enabled"], false);
  EXPECT_EQ(byName["Lobby/Sound"]["value"], true);
  EXPECT_TRUE(byName.count("Lobby/List/Row0"));
  EXPECT_FALSE(byName.count("Lobby/List/Row1"));
  EXPECT_FALSE(byName.count("Lobby/Far"));
  EXPECT_EQ(ui["byName"]["Lobby/PlayButton"]["label"], "Play");
  EXPECT_EQ(ui["byName"]["Lobby/ShopButton"]["enabled"], false);
  EXPECT_EQ(ui["byName"].size(), 4u);
  // No frame runs before the next Build, so the dump has to reflect the change at once.
  play->gameObject()->SetActive(false);
  EXPECT_EQ(engine.dump.Build()["ui"]["widgets"].size(), 3u);
}

TEST_F(DumpTest, TapClicksOnlyWhatAPlayerCouldTap) {
  EXPECT_TRUE(Tap(engine, "Lobby/PlayButton"));
  EXPECT_EQ(playClicks, 1);
  struct Refused {
    const char* path;
    const char* why;
  } refused[] = {{"Lobby/ShopButton", "disabled"},
                 {"Lobby/List/Row1", "no visible"},
                 {"Lobby/Nothing", "no visible"},
                 {"PlayButton", "no visible"}};  // a name path starts at the root
  for (const Refused& r : refused) {
    // Cleared each round so that a match can't come from an earlier refusal.
    log.clear();
    EXPECT_FALSE(Tap(engine, r.path)) << r.path;
    EXPECT_NE(log.find(r.why), std::string::npos) << r.path << ": " << log;
  }
  // A dimmed veil over everything takes the finger first.
  GameObject* veil = Object("Veil");
  AddPanel(veil, 5);
  // The collider makes the veil take the pointer, and panel depth 5 puts it above the lobby's 0.
  AddWidget(veil, 720, 1280)->collider = true;
  log.clear();
  EXPECT_FALSE(Tap(engine, "Lobby/PlayButton"));
  EXPECT_NE(log.find("covered by Veil"), std::string::npos) << log;
  EXPECT_EQ(playClicks, 1);
}

}  // namespace
}  // namespace sv::test
