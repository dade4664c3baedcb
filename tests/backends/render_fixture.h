// Shared fixture of the renderer tests: a content folder with a few small SVG sprites and their
// slices, and a headless renderer loaded from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/headless/headless_renderer.h"
#include "engine/log.h"
#include "engine/render/sprite_catalog.h"
#include "platform/content_resource_loader.h"

namespace sv::render_test {

// 64 x 64: a 16-unit red frame round a blue centre, with a green top-left corner cell.
inline const char* kFrameSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="0" y="0" width="64" height="64" fill="#ff0000"/>)"
    R"(<rect x="16" y="16" width="32" height="32" fill="#0000ff"/>)"
    R"(<rect x="0" y="0" width="16" height="16" fill="#00ff00"/></svg>)";
// 32 x 32 white disc for particles.
inline const char* kDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
    R"(<circle cx="16" cy="16" r="15" fill="#ffffff"/></svg>)";
// 100 x 20: left half yellow, right half cyan (shows flips and fills).
inline const char* kBarSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20" viewBox="0 0 100 20">)"
    R"(<rect x="0" y="0" width="50" height="20" fill="#ffff00"/>)"
    R"(<rect x="50" y="0" width="50" height="20" fill="#00ffff"/></svg>)";
// 80 x 80 candy: a pink rounded square with a darker rim and a white shine.
inline const char* kCandySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">)"
    R"(<rect x="4" y="4" width="72" height="72" rx="16" fill="#f27aa8" stroke="#7a2f3f" stroke-width="6"/>)"
    R"(<ellipse cx="28" cy="24" rx="12" ry="6" fill="#ffffff" opacity="0.7"/></svg>)";

class TempContent {
 public:
  TempContent() {
    char tmpl[] = "/tmp/sv_render_XXXXXX";
    char* d = mkdtemp(tmpl);
    root_ = d ? d : "/tmp";
    std::filesystem::create_directories(root_ + "/art");
    Write("art/Fix_Frame.svg", kFrameSvg);
    Write("art/Fix_Dot.svg", kDotSvg);
    Write("art/Fix_Bar.svg", kBarSvg);
    Write("art/Fix_Candy.svg", kCandySvg);
    Write("art/slices.json", R"({"Fix_Frame":[16,16,16,16],"Fix_Candy":[24,24,24,24]})");
    loader_ = std::make_unique<ContentResourceLoader>(root_);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
  ContentResourceLoader& loader() { return *loader_; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::unique_ptr<ContentResourceLoader> loader_;
};

// ARGB channels of a pixel.
struct Rgba {
  int r, g, b, a;
};
inline Rgba Split(uint32_t p) {
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
          static_cast<int>(p >> 24)};
}
inline bool Near(Rgba p, int r, int g, int b, int tol = 40) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
// Pixel of the virtual screen at world position (centre origin, y up) on a scale-1 surface.
inline Rgba At(const HeadlessRenderer& r, float wx, float wy) {
  return Split(r.Pixel(static_cast<int>(wx + 360.f), static_cast<int>(640.f - wy)));
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogOnce();
    SpriteCatalog::Instance().Clear();
    HeadlessConfig cfg;
    cfg.resources = &content.loader();
    ASSERT_TRUE(renderer.Init(cfg));
  }
  void TearDown() override { SpriteCatalog::Instance().Clear(); }
  TempContent content;
  HeadlessRenderer renderer;
};

}  // namespace sv::render_test
