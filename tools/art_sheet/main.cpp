// art_sheet: renders every sprite of content/art into contact-sheet PNGs, each sprite with its name and
// natural size, and a 720 x 1280 mock of the play field built from the real sprites, so the art can be
// judged at phone size. Sprites are rasterised with SDL2_image exactly as the game's atlas does:
// IMG_LoadSVG_RW at the natural size, IMG_LoadSizedSVG_RW for a sharper scale.
//
// Usage: art_sheet [--art DIR] [--scale N] [--cell PX] [--field-scale N] OUTPUT_DIR
// Exit status 1 when a sprite fails to load or rasterises to nothing, 2 on bad usage.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fonts are optional: the text helpers return early on a null font, so without these files the
// images are still written, but unlabelled.
constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kFontBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Lets unique_ptr release surfaces through SDL, which allocated them.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The SVG source is kept in memory so the sprite can be rasterised again at another size without
// reading the file twice.
struct Sprite {
  std::string name;
  std::string svg;  // file bytes
  int width = 0;    // natural size from the 1x load
  int height = 0;
  bool drawsSomething = false;
};

// A file that can't be opened gives an empty string. Callers rely on that: ReadSlices then returns
// no entries and ReadPalette keeps the sample colours.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns null on failure. If w or h is 0, the SVG's own size is used. The stream reads straight
// from the string's memory without copying it, so svg must stay alive during the call, but the
// returned surface no longer depends on it.
Surface Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = (w > 0 && h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
  // The image loaders leave the stream open, so it is closed here whether or not loading worked.
  SDL_RWclose(rw);
  if (!s) return nullptr;
  // One format everywhere so blits and pixel checks need no special cases.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  // Blending makes later blits respect the sprite's alpha and not overwrite the page with
  // transparent pixels.
  if (conv) SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_BLEND);
  return Surface(conv);
}

// Expects the ARGB8888 surfaces that Rasterise makes, where alpha is the top byte of each pixel.
// Alpha up to 8 of 255 counts as invisible, so a faint trace doesn't pass for a drawing.
bool HasVisiblePixel(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool any = false;
  for (int y = 0; y < s->h && !any; ++y) {
    // Rows are found through pitch, which is in bytes and may be larger than four times the width.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) > 8) {
        any = true;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return any;
}

// SDL clears the new pixels to zero, so a page starts fully transparent.
Surface NewPage(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// A two-tone checker so white and translucent sprites stay visible.
void FillChecker(SDL_Surface* page, int cell) {
  // SDL_MapRGB sets full alpha, so the checker makes the page opaque.
  const Uint32 a = SDL_MapRGB(page->format, 0x9a, 0x94, 0x90);
  const Uint32 b = SDL_MapRGB(page->format, 0x86, 0x80, 0x7c);
  for (int y = 0; y < page->h; y += cell) {
    for (int x = 0; x < page->w; x += cell) {
      SDL_Rect r{x, y, cell, cell};
      SDL_FillRect(page, &r, ((x / cell + y / cell) % 2) ? a : b);
    }
  }
}

// Centres the text on cx and hangs it down from top; wrap is the line width in pixels. A missing
// font or empty text draws nothing.
void DrawText(SDL_Surface* page, TTF_Font* font, const std::string& text, int cx, int top, int wrap,
              SDL_Color colour) {
  if (!font || text.empty()) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrap));
  if (!t) return;
  SDL_Rect dst{cx - t->w / 2, top, t->w, t->h};
  SDL_BlitSurface(t, nullptr, page, &dst);
  SDL_FreeSurface(t);
}

// A label with a dark rim, as the game's outlined labels look.
void DrawOutlinedText(SDL_Surface* page, TTF_Font* font, const std::string& text, int cx, int cy,
                      SDL_Color colour, SDL_Color rim, int rimPx) {
  if (!font || text.empty()) return;
  if (rimPx > 0) {
    // The outline is a setting of the font itself, so it is put back to 0 before the body is drawn
    // and before others use the font.
    TTF_SetFontOutline(font, rimPx);
    SDL_Surface* o = TTF_RenderUTF8_Blended(font, text.c_str(), rim);
    TTF_SetFontOutline(font, 0);
    if (o) {
      // Rim and body are centred on the same point, so the larger rim shows evenly on all sides.
      SDL_Rect d{cx - o->w / 2, cy - o->h / 2, o->w, o->h};
      SDL_BlitSurface(o, nullptr, page, &d);
      SDL_FreeSurface(o);
    }
  }
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!t) return;
  SDL_Rect d{cx - t->w / 2, cy - t->h / 2, t->w, t->h};
  SDL_BlitSurface(t, nullptr, page, &d);
  SDL_FreeSurface(t);
}

// Measured in pixels of the sprite at natural size; BlitSliced multiplies them by its scale.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// Nine-slice insets from slices.json: {"NAME": [left, bottom, right, top], ...}. A small reader for
// this one flat shape keeps the tool free of other libraries.
std::map<std::string, Insets> ReadSlices(const fs::path& p) {
  std::map<std::string, Insets> out;
  const std::string text = ReadFile(p);
  size_t i = 0;
  // Each round takes a quoted name and the next bracketed list, then goes on after the closing
  // bracket. An entry that is cut short ends the loop, and what was read before it is kept.
  while ((i = text.find('"', i)) != std::string::npos) {
    const size_t j = text.find('"', i + 1);
    if (j == std::string::npos) break;
    const std::string name = text.substr(i + 1, j - i - 1);
    const size_t lb = text.find('[', j), rb = text.find(']', j);
    if (lb == std::string::npos || rb == std::string::npos) break;
    std::istringstream nums(text.substr(lb + 1, rb - lb - 1));
    Insets in;
    char comma = 0;
    // The stream skips spaces, and comma swallows the separators. If the list has fewer than four
    // numbers, the remaining insets stay 0.
    nums >> in.left >> comma >> in.bottom >> comma >> in.right >> comma >> in.top;
    out[name] = in;
    i = rb + 1;
  }
  return out;
}

// Rasterises sprites on demand and keeps the results. The surfaces it hands out belong to the
// cache: callers must not free them, and they last as long as the Atlas. The sprite map is held by
// pointer and must outlive it too.
class Atlas {
 public:
  explicit Atlas(std::map<std::string, Sprite>* sprites) : sprites_(sprites) {}

  // The sprite rasterised at w x h (natural size when 0), cached.
  SDL_Surface* Get(const std::string& name, int w = 0, int h = 0) {
    auto it = sprites_->find(name);
    if (it == sprites_->end()) {
      // The insert succeeds the first time a name is seen, so a missing sprite that is asked for
      // repeatedly is reported once.
      if (missing_.insert(name).second) {
        std::fprintf(stderr, "art_sheet: mock field wants missing sprite %s\n", name.c_str());
      }
      return nullptr;
    }
    // The size is part of the key, as in "UI_Star@40x40", so the same sprite at two sizes takes
    // two entries.
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto c = cache_.find(key);
    if (c != cache_.end()) return c->second.get();
    Surface s = Rasterise(it->second.svg, w, h);
    SDL_Surface* raw = s.get();
    // A failed rasterisation is stored as null as well, so it isn't tried again.
    cache_[key] = std::move(s);
    return raw;
  }
  const Sprite* Find(const std::string& name) const {
    auto it = sprites_->find(name);
    return it == sprites_->end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Sprite>* sprites_;
  std::map<std::string, Surface> cache_;
  std::set<std::string> missing_;
};

struct Rgb {
  Uint8 r, g, b;
};

// Places the surface with its top-left corner at x, y. The tint multiplies the sprite's colours,
// so white leaves them as they are. A null surface is skipped, which lets callers pass a failed
// lookup straight in.
void Blit(SDL_Surface* page, SDL_Surface* s, int x, int y, Rgb tint = {255, 255, 255}) {
  if (!s) return;
  SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
  SDL_Rect d{x, y, s->w, s->h};
  SDL_BlitSurface(s, nullptr, page, &d);
  // Cached surfaces are shared, so a tint left on would colour the next use of the same sprite.
  SDL_SetSurfaceColorMod(s, 255, 255, 255);
}

// Draws a sprite stretched to w x h with its nine-slice insets, as the game's sliced sprites are.
void BlitSliced(SDL_Surface* page, Atlas& atlas, const std::map<std::string, Insets>& slices,
                const std::string& name, int x, int y, int w, int h, float scale,
                Rgb tint = {255, 255, 255}) {
  const Sprite* sp = atlas.Find(name);
  if (!sp) return;
  // Rasterised at the drawing scale, so the corners are copied at their own size and stay sharp
  // while the other pieces stretch.
  SDL_Surface* s = atlas.Get(name, static_cast<int>(std::lround(sp->width * scale)),
                             static_cast<int>(std::lround(sp->height * scale)));
  if (!s) return;
  SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
  auto it = slices.find(name);
  // A sprite without insets is stretched as a whole.
  if (it == slices.end()) {
    SDL_Rect d{x, y, w, h};
    SDL_BlitScaled(s, nullptr, page, &d);
  } else {
    const int l = static_cast<int>(it->second.left * scale), r = static_cast<int>(it->second.right * scale);
    const int t = static_cast<int>(it->second.top * scale), b = static_cast<int>(it->second.bottom * scale);
    // Four cut lines per axis bound three pieces, in the source and on the page. A 100-wide source
    // with insets of 20 is cut at 0, 20, 80 and 100; drawn 300 wide at x = 0, it lands on 0, 20,
    // 280 and 300, so the middle grows from 60 to 260 and the ends keep their width. Top comes
    // before bottom because y grows downward here.
    const int sx[4] = {0, l, s->w - r, s->w};
    const int sy[4] = {0, t, s->h - b, s->h};
    const int dx[4] = {x, x + l, x + w - r, x + w};
    const int dy[4] = {y, y + t, y + h - b, y + h};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        SDL_Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        // An inset of 0, or a target smaller than its two insets together, gives pieces without a
        // positive size; these are skipped.
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_BlitScaled(s, &src, page, &dst);
      }
    }
  }
  SDL_SetSurfaceColorMod(s, 255, 255, 255);
}

// Brick colour pairs (inner body, outer outline) per family and size, as the game tints the light
// brick sprites. Read from the content's brick colour table when it is there, so the mock shows the
// real palette; otherwise these mid-tone samples.
struct Palette {
  // Indexed by family, then by size from small to large.
  Rgb inner[6][3];
  Rgb outer[6][3];
};

Palette SamplePalette() {
  const Rgb in[6] = {{0x9a, 0x72, 0xdc}, {0x5c, 0x8c, 0xea}, {0x3c, 0xb4, 0x8a},
                     {0xe6, 0xa8, 0x2a}, {0xf0, 0x84, 0x3c}, {0xea, 0x68, 0x8c}};
  const Rgb out[6] = {{0x6a, 0x46, 0xb0}, {0x34, 0x5e, 0xbc}, {0x22, 0x86, 0x62},
                      {0xb8, 0x7c, 0x12}, {0xc0, 0x58, 0x22}, {0xb8, 0x3e, 0x64}};
  Palette p;
  // The samples have one colour pair per family, so all three sizes look alike.
  for (int f = 0; f < 6; ++f) {
    for (int z = 0; z < 3; ++z) {
      p.inner[f][z] = in[f];
      p.outer[f][z] = out[f];
    }
  }
  return p;
}

// Reads the 18 "BlockInColor"/"BlockOutColor" pairs of BlockColorData.json in file order
// (family by family, small to large); anything else leaves the samples.
Palette ReadPalette(const fs::path& file, bool* fromFile) {
  // Starts from the samples, so each early exit still returns a complete palette; *fromFile turns
  // true once the whole table has been taken over.
  Palette p = SamplePalette();
  *fromFile = false;
  const std::string text = ReadFile(file);
  std::vector<Rgb> in, out;
  // Collects the first colour found after each occurrence of the key. The key includes its quotes,
  // so a longer name that merely contains it doesn't match.
  auto scan = [&text](const std::string& key, std::vector<Rgb>* dst) {
    size_t i = 0;
    while ((i = text.find(key, i)) != std::string::npos) {
      const size_t hash = text.find('#', i);
      // Moving past the key makes the next search find the next entry and not this one again.
      i += key.size();
      if (hash == std::string::npos || hash + 7 > text.size()) break;
      // Six hex digits become one number that is split by shifts, with the casts keeping the low
      // byte: 9A72DC gives 9A, 72 and DC.
      const unsigned long v = std::strtoul(text.substr(hash + 1, 6).c_str(), nullptr, 16);
      dst->push_back({static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v)});
    }
  };
  scan("\"BlockInColor\"", &in);
  scan("\"BlockOutColor\"", &out);
  // Both lists must hold exactly 6 x 3 colours, or the index below would pair colours with the
  // wrong family and size.
  if (in.size() != 18 || out.size() != 18) return p;
  for (int f = 0; f < 6; ++f) {
    for (int z = 0; z < 3; ++z) {
      // Three sizes per family in a row: family 2 at size 1 is entry 7.
      p.inner[f][z] = in[static_cast<size_t>(f * 3 + z)];
      p.outer[f][z] = out[static_cast<size_t>(f * 3 + z)];
    }
  }
  *fromFile = true;
  return p;
}

// Paints the mock from back to front, so the order of the calls decides what covers what.
// Coordinates are in the 720 x 1280 design space, with y growing downward, and k scales them to
// pixels. The result is false when the PNG can't be written; a missing sprite is logged by the
// Atlas and left out.
bool DrawField(const fs::path& out, Atlas& atlas, const std::map<std::string, Insets>& slices, float k,
               const Palette& pal, TTF_Font* label, TTF_Font* small) {
  const int W = static_cast<int>(720 * k), H = static_cast<int>(1280 * k);
  Surface page = NewPage(W, H);
  auto px = [k](float v) { return static_cast<int>(std::lround(v * k)); };
  // Asks for the sprite at its final pixel size, so the blit needs no scaling.
  auto get = [&](const std::string& n, float w, float h) { return atlas.Get(n, px(w), px(h)); };
  Blit(page.get(), get("Field_Bg", 720, 1280), 0, 0);
  BlitSliced(page.get(), atlas, slices, "UI_TopBar", 0, 0, W, px(140), k);
  Blit(page.get(), get("UI_Icon_Coin", 48, 48), px(480), px(40));
  Blit(page.get(), get("UI_RoundButton_Pause", 80, 80), px(40), px(30));
  Blit(page.get(), get("UI_Star", 40, 40), px(200), px(80));
  Blit(page.get(), get("UI_Star", 40, 40), px(244), px(80));
  Blit(page.get(), get("UI_Star_Empty", 40, 40), px(288), px(80));
  DrawOutlinedText(page.get(), label, "1,250", px(360), px(48), {255, 255, 255, 255}, {0x5a, 0x36, 0x26, 255},
                   2);
  DrawOutlinedText(page.get(), small, "320", px(580), px(64), {255, 255, 255, 255}, {0x5a, 0x36, 0x26, 255},
                   2);

  // Rows of bricks: walls at x = 27 and 693, cells of 74.
  const float left = 27, top = 200;
  // Column and row are grid cells; nine columns of 74 make 666, exactly the distance between the
  // walls. A kind starting with bomb_ or item_ carries the rest of its sprite name after the
  // underscore. With hits at 0 no number is drawn; family selects the palette row.
  struct Cell {
    int col, row;
    const char* kind;
    int hits;
    int family;
  };
  const Cell cells[] = {
      {0, 0, "brick", 42, 0},         {1, 0, "brick", 38, 1},      {2, 0, "tri", 12, 2},
      {4, 0, "brick", 7, 3},          {5, 0, "bomb_Hor", 9, 4},    {6, 0, "brick", 120, 5},
      {8, 0, "brick", 3, 2},          {0, 1, "speaker", 25, 1},    {1, 1, "brick", 64, 4},
      {3, 1, "fixed", 30, 0},         {4, 1, "bouncer", 0, 0},     {6, 1, "grow", 14, 0},
      {7, 1, "brick", 999, 0},        {8, 1, "tri", 5, 5},         {0, 2, "bomb_3x3", 6, 0},
      {2, 2, "item_Ball+1", 0, 0},    {3, 2, "brick", 18, 2},      {4, 2, "item_Hor", 0, 0},
      {5, 2, "dynamite", 80, 0},      {8, 2, "item_Coin", 0, 0},   {0, 3, "item_Gem", 0, 0},
      {1, 3, "brick", 1, 3},          {2, 3, "bomb_Cross", 4, 0},  {3, 3, "item_BlackHole", 0, 0},
      {7, 3, "brick", 27, 4},         {8, 3, "item_XCross", 0, 0}, {1, 4, "boss", 300, 0},
      {4, 4, "item_WhiteHole", 0, 0}, {6, 4, "brick", 55, 1},      {7, 4, "bomb_Ver", 3, 0},
      {8, 4, "item_Bounce", 0, 0},
  };
  for (const Cell& c : cells) {
    const float x = left + 74.f * c.col, y = top + 74.f * c.row;
    const std::string kind = c.kind;
    bool label_on = c.hits > 0;
    float lx = x + 37, ly = y + 37;
    // The hit count picks the shade: 42 takes the first, 64 the second and 120 the third.
    const int size = c.hits < 50 ? 0 : (c.hits < 100 ? 1 : 2);
    const Rgb inner = pal.inner[c.family][size], outer = pal.outer[c.family][size];
    if (kind == "brick" || kind == "speaker" || kind == "fixed") {
      Blit(page.get(), get("Sprite_Brick_Bg", 74, 74), px(x), px(y), inner);
      Blit(page.get(), get("Sprite_Brick_Line", 74, 74), px(x), px(y), outer);
      if (kind == "speaker") Blit(page.get(), get("Sprite_Speaker", 74, 74), px(x), px(y));
      // The frame is 94 wide on a cell of 74, so it starts 10 units further out to overlap evenly
      // on all sides.
      if (kind == "fixed") Blit(page.get(), get("Sprite_FixBrick", 94, 94), px(x - 10), px(y - 10));
    } else if (kind == "tri") {
      Blit(page.get(), get("Sprite_Tri_Bg", 74, 74), px(x), px(y), inner);
      Blit(page.get(), get("Sprite_Tri_Line", 74, 74), px(x), px(y), outer);
      // The number moves down and to the left of the cell's centre, into the body of the triangle.
      lx = x + 26, ly = y + 48;
    } else if (kind == "grow") {
      Blit(page.get(), get("Sprite_Brick_Rrecovery", 74, 74), px(x), px(y));
    } else if (kind == "bouncer") {
      Blit(page.get(), get("Sprite_TriBounce", 74, 74), px(x), px(y));
    } else if (kind.rfind("bomb_", 0) == 0) {
      Blit(page.get(), get("Sprite_Bomb_" + kind.substr(5), 74, 74), px(x), px(y));
    } else if (kind == "dynamite") {
      // Covers 2 x 2 cells with its own cell at the top left, so the table leaves the other three
      // empty. The glow goes first to lie behind the body.
      Blit(page.get(), get("Sprite_Dynamite_Glow", 148, 148), px(x), px(y));
      Blit(page.get(), get("Sprite_Dynamite", 148, 148), px(x), px(y));
      lx = x + 74, ly = y + 100;
    } else if (kind.rfind("item_", 0) == 0) {
      // A 64-unit item with a margin of 5 on both sides fills the 74-unit cell.
      Blit(page.get(), get("Sprite_" + kind.substr(5), 64, 64), px(x + 5), px(y + 5));
    } else if (kind == "boss") {
      // a 3 x 2 boss on its cells
      Blit(page.get(), get("Boss_chocomon_Body", 222, 148), px(x), px(y));
      Blit(page.get(), get("Boss_chocomon_00", 222, 148), px(x), px(y));
      lx = x + 111, ly = y + 128;
    }
    if (label_on) {
      // A rim width of 0 skips the outline pass, so these numbers are drawn plain.
      DrawOutlinedText(page.get(), label, std::to_string(c.hits), px(lx), px(ly), {255, 255, 255, 255},
                       {0, 0, 0, 0}, 0);
    }
  }
  // Balls in flight and the dotted guide from the launch point.
  const float launchX = 300, launchY = 1040;
  // Thirteen dots, each 26 units higher than the last and 0.55 times that further right.
  // Subtracting 8, half a dot, centres them on the line: the first is centred on (314.3, 1014).
  for (int i = 1; i < 14; ++i) {
    const float t = static_cast<float>(i) * 26.f;
    Blit(page.get(), get("UI_GuideDot", 16, 16), px(launchX + t * 0.55f - 8), px(launchY - t - 8));
  }
  const char* skins[] = {"Ball_Skin_00", "Ball_Skin_01", "Ball_Skin_08", "Ball_Skin_18", "Ball_Skin_13"};
  for (int i = 0; i < 5; ++i) {
    Blit(page.get(), get(skins[i], 24, 24), px(470 + 30.f * i - 12), px(700 - 64.f * i - 12));
  }
  Blit(page.get(), get("Ball_Skin_00", 24, 24), px(launchX - 12), px(launchY - 12));
  Blit(page.get(), get("UI_TouchMarker", 96, 96), px(520), px(1000));
  Blit(page.get(), get("Field_BottomLine", 720, 24), 0, px(launchY + 10));
  Blit(page.get(), get("Monster_normalPink_Throw", 128, 128), px(launchX - 150), px(launchY - 100));
  BlitSliced(page.get(), atlas, slices, "UI_BottomBar", 0, px(1120), W, px(160), k);
  const char* items[] = {"UI_Item_DoubleBall", "UI_Item_AllBlockDamage", "UI_Item_Undo", "UI_Item_AdBall"};
  // Items repeat every 150 units. The count is centred on its badge: 140 plus half of 56 is 168.
  for (int i = 0; i < 4; ++i) {
    Blit(page.get(), get(items[i], 112, 112), px(72 + 150.f * i), px(1146));
    Blit(page.get(), get("UI_Badge_Count", 56, 40), px(140 + 150.f * i), px(1136));
    DrawOutlinedText(page.get(), small, std::to_string(3 - i % 3), px(168 + 150.f * i), px(1155),
                     {255, 255, 255, 255}, {0, 0, 0, 0}, 0);
  }
  if (IMG_SavePNG(page.get(), out.string().c_str()) != 0) {
    std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
    return false;
  }
  std::printf("wrote %s\n", out.string().c_str());
  return true;
}

// Each boss as the board shows it: figure with its normal face, with its hurt face, and grey, at
// natural size, so faces can be checked against their bodies.
bool DrawBosses(const fs::path& out, Atlas& atlas, const std::map<std::string, Sprite>& sprites,
                TTF_Font* font) {
  std::vector<std::string> bosses;
  for (const auto& [name, sp] : sprites) {
    // A boss is recognised by its body sprite: Boss_chocomon_Body yields Boss_chocomon, to which
    // the part names are added again below.
    const std::string tail = "_Body";
    if (name.rfind("Boss_", 0) == 0 && name.size() > tail.size() &&
        name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
      bosses.push_back(name.substr(0, name.size() - tail.size()));
    }
  }
  // Without bosses no image is written, and that counts as success.
  if (bosses.empty()) return true;
  const int rowH = 260, colW = 320;
  // The extra 200 pixels form the name column to the left of the three figures.
  Surface page = NewPage(colW * 3 + 200, rowH * static_cast<int>(bosses.size()));
  FillChecker(page.get(), 10);
  for (size_t i = 0; i < bosses.size(); ++i) {
    const int y = static_cast<int>(i) * rowH;
    DrawText(page.get(), font, bosses[i], 100, y + rowH / 2 - 10, 190, {255, 244, 220, 255});
    // Read the two arrays column by column: normal body with face _00, the same body with face
    // _01, and the grey body with face _00.
    const char* bodies[3] = {"_Body", "_Body", "_Gray"};
    const char* faces[3] = {"_00", "_01", "_00"};
    for (int k = 0; k < 3; ++k) {
      SDL_Surface* body = atlas.Get(bosses[i] + bodies[k]);
      SDL_Surface* face = atlas.Get(bosses[i] + faces[k]);
      if (!body) continue;
      const int x = 200 + k * colW + (colW - body->w) / 2, top = y + (rowH - body->h) / 2;
      Blit(page.get(), body, x, top);
      // The face uses the body's top-left corner and isn't centred by itself, so face art has to
      // be drawn on a canvas that lines up with the body's.
      if (face) Blit(page.get(), face, x, top);
    }
  }
  if (IMG_SavePNG(page.get(), out.string().c_str()) != 0) {
    std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.string().c_str(), IMG_GetError());
    return false;
  }
  std::printf("wrote %s\n", out.string().c_str());
  return true;
}

// Returns the exit status for bad usage, so main can end with it directly.
int Usage() {
  std::fprintf(stderr, "usage: art_sheet [--art DIR] [--scale N] [--cell PX] [--field-scale N] OUTPUT_DIR\n");
  return 2;
}

}  // namespace

// Loads and checks all sprites first, then writes the contact sheets, the play field mock and the
// boss page. Problems with single sprites or images are counted and the work goes on, so one run
// reports as many as it can; the count decides the exit status.
int main(int argc, char** argv) {
  fs::path art = fs::path(SV_DEFAULT_CONTENT_DIR) / "art";
  fs::path out;
  float scale = 2.f, fieldScale = 1.f;
  int cellW = 200;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value matches none of the branches and ends in Usage, as
    // does a second output folder.
    if (a == "--art" && i + 1 < argc) {
      art = argv[++i];
    } else if (a == "--scale" && i + 1 < argc) {
      scale = std::strtof(argv[++i], nullptr);
    } else if (a == "--cell" && i + 1 < argc) {
      cellW = std::atoi(argv[++i]);
    } else if (a == "--field-scale" && i + 1 < argc) {
      fieldScale = std::strtof(argv[++i], nullptr);
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  // Written as !(scale > 0) so that NaN is refused too. Text that isn't a number parses as 0 and
  // is refused as well. A cell of at least 60 keeps the box sizes below positive.
  if (out.empty() || !(scale > 0.f) || !(fieldScale > 0.f) || cellW < 60 || cellW > 2000) return Usage();
  std::error_code ec;
  fs::create_directories(out, ec);
  // SDL_Init(0) starts no video subsystem, so the tool needs no display.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "art_sheet: SDL start failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Font* nameFont = TTF_OpenFont(kFont, 13);
  // The field's fonts grow with the field so the numbers keep their proportion to the bricks.
  TTF_Font* labelFont = TTF_OpenFont(kFontBold, static_cast<int>(30 * fieldScale));
  TTF_Font* smallFont = TTF_OpenFont(kFontBold, static_cast<int>(22 * fieldScale));
  if (!nameFont) std::fprintf(stderr, "art_sheet: no font %s; names left out\n", kFont);

  std::map<std::string, Sprite> sprites;
  std::vector<fs::path> files;
  // With the error code passed in, a folder that can't be opened gives an empty loop and not an
  // exception; the check for no files reports it afterwards.
  for (const auto& e : fs::directory_iterator(art, ec)) {
    if (e.path().extension() == ".svg") files.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the messages in the same order from run to run.
  std::sort(files.begin(), files.end());
  int failures = 0;
  const Uint64 loadStart = SDL_GetPerformanceCounter();
  for (const auto& f : files) {
    Sprite sp;
    sp.name = f.stem().string();
    sp.svg = ReadFile(f);
    Surface natural = Rasterise(sp.svg, 0, 0);
    if (!natural) {
      std::fprintf(stderr, "art_sheet: %s does not load: %s\n", sp.name.c_str(), IMG_GetError());
      ++failures;
      // Skipped before it enters the map, so later lookups treat this sprite as missing. One that
      // draws nothing counts as a failure too, but stays in and gets its place on the sheet.
      continue;
    }
    sp.width = natural->w;
    sp.height = natural->h;
    sp.drawsSomething = HasVisiblePixel(natural.get());
    if (!sp.drawsSomething) {
      std::fprintf(stderr, "art_sheet: %s rasterises to nothing\n", sp.name.c_str());
      ++failures;
    }
    sprites[sp.name] = std::move(sp);
  }
  const double loadMs = static_cast<double>(SDL_GetPerformanceCounter() - loadStart) * 1000.0 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
  std::printf("loaded %zu sprites at natural size in %.0f ms\n", sprites.size(), loadMs);
  if (files.empty()) {
    std::fprintf(stderr, "art_sheet: no SVG files in %s\n", art.string().c_str());
    return 1;
  }

  // Pages of a fixed grid; each sprite is fitted into its box at up to `scale` times its natural size.
  const int boxH = cellW - 30, nameH = 44, cols = std::max(1, 1600 / cellW),
            rows = std::max(1, 1300 / (boxH + nameH));
  const int pageW = cols * cellW, pageH = rows * (boxH + nameH);
  // Pointers into the map stay valid because no sprite is added or removed after this. The map's
  // order sorts the sheets by name.
  std::vector<const Sprite*> order;
  for (const auto& [name, sp] : sprites) order.push_back(&sp);
  int pageNo = 0;
  for (size_t first = 0; first < order.size(); first += static_cast<size_t>(cols * rows)) {
    Surface page = NewPage(pageW, pageH);
    FillChecker(page.get(), 10);
    for (int slot = 0; slot < cols * rows && first + static_cast<size_t>(slot) < order.size(); ++slot) {
      const Sprite& sp = *order[first + static_cast<size_t>(slot)];
      const int cx = (slot % cols) * cellW, cy = (slot / cols) * (boxH + nameH);
      // The smallest of three limits wins. With the defaults, a 74 x 74 sprite reaches the full
      // scale of 2 and becomes 148 x 148; a 720 x 1280 one is held by the height, 158 / 1280, and
      // becomes 89 x 158.
      const float fit = std::min({scale, static_cast<float>(cellW - 16) / static_cast<float>(sp.width),
                                  static_cast<float>(boxH - 12) / static_cast<float>(sp.height)});
      // A very long, thin sprite could round to 0, which Rasterise would take as a request for the
      // natural size.
      const int w = std::max(1, static_cast<int>(std::lround(sp.width * fit)));
      const int h = std::max(1, static_cast<int>(std::lround(sp.height * fit)));
      Surface s = Rasterise(sp.svg, w, h);
      if (s) {
        SDL_Rect d{cx + (cellW - s->w) / 2, cy + (boxH - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s.get(), nullptr, page.get(), &d);
      }
      SDL_Rect band{cx, cy + boxH, cellW, nameH};
      SDL_FillRect(page.get(), &band, SDL_MapRGB(page->format, 0x3a, 0x28, 0x20));
      DrawText(page.get(), nameFont,
               sp.name + "  " + std::to_string(sp.width) + "x" + std::to_string(sp.height), cx + cellW / 2,
               cy + boxH + 3, cellW - 8, {255, 244, 220, 255});
    }
    char file[64];
    // Numbering starts at 01, and the leading zero keeps the files in page order when sorted by
    // name.
    std::snprintf(file, sizeof file, "sheet_%02d.png", ++pageNo);
    const fs::path dst = out / file;
    if (IMG_SavePNG(page.get(), dst.string().c_str()) != 0) {
      std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", dst.string().c_str(), IMG_GetError());
      ++failures;
    }
  }
  std::printf("%zu sprites on %d pages in %s\n", sprites.size(), pageNo, out.string().c_str());

  Atlas atlas(&sprites);
  const auto slices = ReadSlices(art / "slices.json");
  for (const auto& [name, in] : slices) {
    // Catches a renamed or deleted sprite whose insets were left behind in slices.json.
    if (!sprites.count(name)) {
      std::fprintf(stderr, "art_sheet: slices.json names missing sprite %s\n", name.c_str());
      ++failures;
    }
    (void)in;
  }
  bool realPalette = false;
  // The colour table lies in the parent of the art folder. lexically_normal removes the ".." by
  // text alone, without looking at the disk.
  const Palette palette = ReadPalette((art / "..").lexically_normal() / "BlockColorData.json", &realPalette);
  std::printf("mock field bricks use %s\n",
              realPalette ? "the content's brick colour table" : "sample colours");
  if (!DrawField(out / "field_mock.png", atlas, slices, fieldScale, palette, labelFont, smallFont))
    ++failures;
  if (!DrawBosses(out / "boss_mock.png", atlas, sprites, nameFont)) ++failures;

  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  if (nameFont) TTF_CloseFont(nameFont);
  if (labelFont) TTF_CloseFont(labelFont);
  if (smallFont) TTF_CloseFont(smallFont);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
