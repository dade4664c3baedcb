/*
 * Turns a draw list into batches of textured triangles for SDL. Render makes one pass per
 * off-screen target and then one for the screen, and DrawItem_ hands an item to the routine for
 * its kind. Those routines build convex polygons that go through Polygon (mirror, transform, clip,
 * fade), Batch (to pixels) and Emit, which gathers them until Flush. drawBox_ holds the mapping of
 * the current pass and must be set before items are drawn, and the batch must be flushed before
 * the render target changes.
 */
#include "backends/sdl/sdl_draw_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/sprite_catalog.h"

namespace sv {

namespace {

// Rounds to nearest, so 0.5 gives 128; values outside 0..1 are clamped first and cannot wrap round
// in the byte.
Uint8 To8(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

// Keeps the part of a convex polygon on one side of an axis-aligned line (Sutherland-Hodgman).
template <class V>
std::vector<V> ClipHalf(const std::vector<V>& in, int axis, float k, bool keepGreater) {
  std::vector<V> out;
  if (in.empty()) return out;
  auto coord = [axis](const V& v) { return axis == 0 ? v.p.x : v.p.y; };
  // A point exactly on the line is inside for both directions, so the two halves of a split share
  // their edge.
  auto inside = [&](const V& v) { return keepGreater ? coord(v) >= k : coord(v) <= k; };
  for (size_t i = 0; i < in.size(); ++i) {
    const V& a = in[i];
    const V& b = in[(i + 1) % in.size()];
    bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    // The ends lie on different sides, so the divisor is not zero: from 0 to 10 with k = 4, t is
    // 0.4.
    if (ia != ib) {
      float t = (k - coord(a)) / (coord(b) - coord(a));
      V m;
      m.p = Vec2::Lerp(a.p, b.p, t);
      m.uv = Vec2::Lerp(a.uv, b.uv, t);
      m.c = Color::Lerp(a.c, b.c, t);
      // Put the new point exactly on the line; a rounding error from Lerp could open a gap between
      // two halves.
      if (axis == 0)
        m.p.x = k;
      else
        m.p.y = k;
      out.push_back(m);
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

}  // namespace

SdlDrawRenderer::SdlDrawRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : r_(renderer), atlas_(renderer), text_(renderer, std::move(fonts)) {
  SDL_RendererInfo info;
  software_ = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The SDL_Renderer is not destroyed here and must outlive this object, since destroying it also
// frees its textures.
SdlDrawRenderer::~SdlDrawRenderer() {
  for (auto& [n, t] : targets_)
    if (t) SDL_DestroyTexture(t);
}

bool SdlDrawRenderer::Init(IResourceLoader* resources, bool rasterise) {
  // The result reports the fonts alone; the atlas does not affect it.
  bool ok = text_.Open();
  atlas_.SetPixelScale(box_.scale);
  if (resources) atlas_.Load(*resources, box_.scale, rasterise);
  return ok;
}

void SdlDrawRenderer::SetLetterbox(const Letterbox& box) {
  box_ = box;
  atlas_.SetPixelScale(box.scale);
}

SDL_Texture* SdlDrawRenderer::Target(const std::string& name) {
  // Targets are sized for one scale, so a new scale discards them all and they are made again on
  // request.
  if (targetScale_ != box_.scale) {
    for (auto& [n, t] : targets_)
      if (t) SDL_DestroyTexture(t);
    targets_.clear();
    targetScale_ = box_.scale;
  }
  auto it = targets_.find(name);
  if (it != targets_.end()) return it->second;
  int w = std::max(1, static_cast<int>(std::lround(Input::kScreenWidth * box_.scale)));
  int h = std::max(1, static_cast<int>(std::lround(Input::kScreenHeight * box_.scale)));
  SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    LogOnce(LogLevel::kWarn, "rt:" + name, "render: no render target %s: %s", name.c_str(), SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // A failed creation is stored as null too, so it is not tried again until the scale changes;
  // callers must handle null.
  targets_[name] = t;
  return t;
}

void SdlDrawRenderer::Render(const DrawList& list, Color clear) {
  triangles_ = 0;
  std::vector<std::string> names;
  // Collects the target names without repeats, in order of first use. They are drawn in that
  // order, so a target that samples another must first appear after it in the list.
  for (const DrawItem& it : list.Items())
    if (!it.target.empty() && std::find(names.begin(), names.end(), it.target) == names.end())
      names.push_back(it.target);
  for (const std::string& name : names) {
    SDL_Texture* t = Target(name);
    if (!t || SDL_SetRenderTarget(r_, t) != 0) continue;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // The texture covers just the virtual screen, so there are no bars to offset.
    drawBox_ = Letterbox{box_.scale, 0, 0};
    for (const DrawItem& it : list.Items())
      if (it.target == name) DrawItem_(it);
    // Flush while this target is still set; the pending vertices would otherwise land in the next
    // one.
    Flush();
  }
  SDL_SetRenderTarget(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  // Black over the whole output makes the bars; the clear colour then fills just the virtual
  // screen.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawColor(r_, To8(clear.r), To8(clear.g), To8(clear.b), 255);
  SDL_FRect screen{box_.offsetX, box_.offsetY, Input::kScreenWidth * box_.scale,
                   Input::kScreenHeight * box_.scale};
  SDL_RenderFillRectF(r_, &screen);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  drawBox_ = box_;
  for (const DrawItem& it : list.Items())
    if (it.target.empty()) DrawItem_(it);
  Flush();
  SDL_RenderFlush(r_);
  text_.EndFrame();
}

void SdlDrawRenderer::DrawItem_(const DrawItem& it) {
  if (it.color.a <= 0 && it.kind != DrawKind::kMesh) return;
  if (it.clip && (it.clipRect.w <= 0 || it.clipRect.h <= 0)) return;
  // DrawSprite turns these on for a flipped sprite; without the reset the next item would be
  // mirrored as well.
  mirrorX_ = mirrorY_ = false;
  switch (it.kind) {
    case DrawKind::kSprite:
      DrawSprite(it);
      break;
    case DrawKind::kText:
      DrawText(it);
      break;
    case DrawKind::kLine:
      DrawLine(it);
      break;
    case DrawKind::kMesh:
      DrawMesh(it);
      break;
    case DrawKind::kRect:
      Quad(nullptr, it, it.local, 0, 0, 1, 1, it.color);
      break;
  }
}

// Corners run clockwise from the top left. World y points up while v runs down the texture, so v0
// belongs to yMax. Empty rectangles are dropped, which lets callers pass zero-width slices.
void SdlDrawRenderer::Quad(SDL_Texture* tex, const DrawItem& it, Rect r, float u0, float v0, float u1,
                           float v1, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  Polygon(tex, it,
          {{{r.x, r.yMax()}, {u0, v0}, c},
           {{r.xMax(), r.yMax()}, {u1, v0}, c},
           {{r.xMax(), r.y}, {u1, v1}, c},
           {{r.x, r.y}, {u0, v1}, c}});
}

void SdlDrawRenderer::DrawSprite(const DrawItem& it) {
  const Rect& r = it.local;
  if (r.w <= 0 || r.h <= 0) return;
  SdlSpriteAtlas::Sprite sp = atlas_.Get(it.sprite);
  if (!sp.texture) {
    LogOnce(LogLevel::kWarn, "sprite:" + it.sprite, "render: missing sprite \"%s\"", it.sprite.c_str());
    Color c = it.color;
    c.r = c.g = c.b = 1.f;  // the checker shows untinted so it cannot be mistaken for art
    Quad(atlas_.Placeholder(), it, r, 0, 0, 1, 1, c);
    return;
  }
  mirrorX_ = it.flipX;
  mirrorY_ = it.flipY;
  mirrorCentre_ = r.Center();
  SDL_Texture* tex = sp.texture;
  Color c = it.color;
  switch (it.spriteType) {
    case SpriteType::kSimple:
      Quad(tex, it, r, 0, 0, 1, 1, c);
      break;
    case SpriteType::kSliced: {
      // The order is left, bottom, right, top. An item with four zero insets takes the catalog's
      // border for the sprite.
      float b[4] = {it.border[0], it.border[1], it.border[2], it.border[3]};
      if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) {
        SpriteCatalog::Border cb = SpriteCatalog::Instance().GetBorder(it.sprite);
        for (int i = 0; i < 4; ++i) b[i] = cb[static_cast<size_t>(i)];
      }
      Vec2 n = sp.size;
      // uv fractions of the insets on the texture
      float ul = b[0] / n.x, ur = b[2] / n.x, vb = b[1] / n.y, vt = b[3] / n.y;
      // A quad smaller than its insets shrinks them in proportion.
      float sx = b[0] + b[2] > r.w ? r.w / (b[0] + b[2]) : 1.f;
      float sy = b[1] + b[3] > r.h ? r.h / (b[1] + b[3]) : 1.f;
      // Insets of 30 + 30 on a quad 40 wide give sx = 2/3, so both sides become 20 and nothing is
      // left for the middle column. The uvs keep the full insets, so the corner art is squeezed,
      // not cropped.
      float xs[4] = {r.x, r.x + b[0] * sx, r.xMax() - b[2] * sx, r.xMax()};
      float us[4] = {0, ul, 1 - ur, 1};
      float ys[4] = {r.yMax(), r.yMax() - b[3] * sy, r.y + b[1] * sy, r.y};  // top to bottom
      float vs[4] = {0, vt, 1 - vb, 1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          Quad(tex, it, Rect{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]}, us[i], vs[j], us[i + 1],
               vs[j + 1], c);
      break;
    }
    case SpriteType::kFilled: {
      float f = Clamp01(it.fillAmount);
      if (f <= 0) break;
      // Linear fills crop instead of squashing, because the uv range shrinks with the quad. At
      // 0.25 a quad 200 wide draws its left 50 units with u 0..0.25; inverted, its right 50 with u
      // 0.75..1.
      if (it.fillMethod == FillMethod::kHorizontal) {
        if (!it.fillInvert)
          Quad(tex, it, Rect{r.x, r.y, r.w * f, r.h}, 0, 0, f, 1, c);
        else
          Quad(tex, it, Rect{r.xMax() - r.w * f, r.y, r.w * f, r.h}, 1 - f, 0, 1, 1, c);
      } else if (it.fillMethod == FillMethod::kVertical) {
        if (!it.fillInvert)
          Quad(tex, it, Rect{r.x, r.y, r.w, r.h * f}, 0, 1 - f, 1, 1, c);
        else
          Quad(tex, it, Rect{r.x, r.yMax() - r.h * f, r.w, r.h * f}, 0, 0, 1, f, c);
      } else {
        // Radial from twelve o'clock, clockwise (invert: anticlockwise), worked in a unit square.
        float sweep = 360.f * f;
        float dir = it.fillInvert ? 1.f : -1.f;
        // Dividing by the larger component pushes the direction out to the edge of the square: 45
        // degrees becomes (1, 1).
        auto at = [&](float deg) {
          float a = deg * kDeg2Rad;
          Vec2 d{std::cos(a), std::sin(a)};
          return d / std::max(std::fabs(d.x), std::fabs(d.y));
        };
        std::vector<Vec2> rim{at(90.f)};
        std::vector<std::pair<float, Vec2>> corners;
        // Corners inside the sweep must be on the rim, or a triangle would cut straight across
        // them. At fill 0.25 clockwise the sweep is 90: the corner at 45 lies 45 from the start
        // and is kept, the others lie at 135, 225 and 315 and are not. Adding 720 keeps the fmod
        // argument positive.
        for (float corner : {45.f, 135.f, 225.f, 315.f}) {
          // how far the corner lies from the start in the sweep's direction
          float off = std::fmod(dir * (corner - 90.f) + 720.f, 360.f);
          if (off > 0 && off < sweep) corners.push_back({off, at(corner)});
        }
        std::sort(corners.begin(), corners.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [off, p] : corners) rim.push_back(p);
        rim.push_back(at(90.f + dir * sweep));
        Vec2 ctr = r.Center();
        // Position and uv come from the same q, so the picture stays put while the fill uncovers
        // it.
        auto vert = [&](Vec2 q) {
          return Vert{
              {ctr.x + q.x * r.w * 0.5f, ctr.y + q.y * r.h * 0.5f}, {(q.x + 1) * 0.5f, (1 - q.y) * 0.5f}, c};
        };
        for (size_t i = 0; i + 1 < rim.size(); ++i)
          Polygon(tex, it, {vert({0, 0}), vert(rim[i]), vert(rim[i + 1])});
      }
      break;
    }
    case SpriteType::kTiled: {
      Vec2 n = sp.size;
      if (n.x <= 0 || n.y <= 0) break;
      // The small subtraction stops a rounding error in an exact fit, such as 3.0000002, from
      // adding a fourth column of slivers.
      int nx = static_cast<int>(std::ceil(r.w / n.x - 1e-4f)),
          ny = static_cast<int>(std::ceil(r.h / n.y - 1e-4f));
      if (nx * ny > 4096) {
        Quad(tex, it, r, 0, 0, 1, 1, c);
        break;
      }
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          // The last column and row are cropped, not squeezed: a width of 250 with tiles of 100
          // ends in one 50 wide with u up to 0.5. Rows start at the bottom, so a short one keeps
          // the lower part of the texture.
          float w = std::min(n.x, r.w - i * n.x), h = std::min(n.y, r.h - j * n.y);
          Quad(tex, it, Rect{r.x + i * n.x, r.y + j * n.y, w, h}, 0, 1 - h / n.y, w / n.x, 1, c);
        }
      break;
    }
  }
}

void SdlDrawRenderer::DrawText(const DrawItem& it) {
  if (it.text.empty() || it.fontSize <= 0) return;
  float size = it.fontSize;
  float maxW = (it.overflow == TextOverflow::kResize || it.local.w <= 0) ? 0.f : it.local.w;
  const SdlTextRenderer::Layout* L = &text_.LayoutText(it.text, it.font, size, maxW);
  auto blockHeight = [&](const SdlTextRenderer::Layout& l, size_t n) {
    return n == 0 ? 0.f : l.lineHeight * static_cast<float>(n) + it.spacingY * static_cast<float>(n - 1);
  };
  if (it.overflow == TextOverflow::kShrink && it.local.h > 0) {
    // Each round lays the text out again at 92% (40, 36.8, 33.9 and so on) until it fits. The loop
    // also ends once size is 4 or less, even if the text is still too big.
    while (size > 4.f &&
           (blockHeight(*L, L->lines.size()) > it.local.h || (maxW > 0 && L->size.x > maxW + 0.5f))) {
      size *= 0.92f;
      L = &text_.LayoutText(it.text, it.font, size, maxW);
    }
  }
  size_t n = L->lines.size();
  if (it.overflow == TextOverflow::kClamp && it.local.h > 0 && L->lineHeight > 0) {
    // This is the height formula of blockHeight solved for the line count: a height of 100 with
    // lines of 30 and spacing 5 gives 105 / 35 = 3. The small term absorbs rounding, and at least
    // one line is kept.
    size_t fit = static_cast<size_t>((it.local.h + it.spacingY) / (L->lineHeight + it.spacingY) + 1e-3f);
    n = std::min(n, std::max<size_t>(1, fit));
  }
  float H = blockHeight(*L, n);
  float top = it.valign == TextVAlign::kTop      ? it.local.yMax()
              : it.valign == TextVAlign::kBottom ? it.local.y + H
                                                 : it.local.Center().y + H * 0.5f;
  // Glyphs are rasterised at a whole pixel size and scaled back: size 30 at scale 0.84375 gives 25
  // px and 1.2 units per pixel.
  int px = std::max(1, static_cast<int>(std::lround(size * drawBox_.scale)));
  float upp = size / static_cast<float>(px);  // units per texture pixel
  int outlinePx =
      it.effect == TextEffect::kOutline
          ? std::max(1, static_cast<int>(std::lround(std::fabs(it.effectDistance.x) * drawBox_.scale)))
          : 0;
  Color effect = it.effectColor;
  // A fading label takes its shadow or outline with it.
  effect.a *= it.color.a;
  for (size_t i = 0; i < n; ++i) {
    const std::string& line = L->lines[i].text;
    SdlTextRenderer::LineTexture t = text_.Line(line, it.font, px, 0);
    if (!t.texture) continue;
    float w = static_cast<float>(t.w) * upp, h = static_cast<float>(t.h) * upp;
    float lineTop = top - static_cast<float>(i) * (L->lineHeight + it.spacingY);
    // Centres the texture within the line's height; y is its bottom edge.
    float y = lineTop - (L->lineHeight - h) * 0.5f - h;
    float x = it.align == TextAlign::kLeft    ? it.local.x
              : it.align == TextAlign::kRight ? it.local.xMax() - w
                                              : it.local.Center().x - w * 0.5f;
    if (it.effect == TextEffect::kShadow) {
      Quad(t.texture, it, Rect{x + it.effectDistance.x, y - it.effectDistance.y, w, h}, 0, 0, 1, 1, effect);
    } else if (it.effect == TextEffect::kOutline) {
      // The outlined texture goes down first, moved out by the outline's width on the left and
      // bottom so that the plain glyphs land in its middle.
      SdlTextRenderer::LineTexture o = text_.Line(line, it.font, px, outlinePx);
      if (o.texture) {
        float off = static_cast<float>(outlinePx) * upp;
        Quad(o.texture, it,
             Rect{x - off, y - off, static_cast<float>(o.w) * upp, static_cast<float>(o.h) * upp}, 0, 0, 1, 1,
             effect);
      }
    }
    Quad(t.texture, it, Rect{x, y, w, h}, 0, 0, 1, 1, it.color);
  }
}

void SdlDrawRenderer::DrawLine(const DrawItem& it) {
  const std::vector<Vec2>& p = it.points;
  if (p.size() < 2) return;
  // A closed line repeats its first point at the end, so the neighbours of the joint are points n
  // - 2 and 1.
  bool closed = p.size() > 2 && p.front() == p.back();
  size_t n = p.size();
  float hw = it.lineWidth * 0.5f;
  auto normal = [](Vec2 a, Vec2 b) {
    Vec2 d = (b - a).Normalized();
    return Vec2{-d.y, d.x};
  };
  // Offset of each point: the miter of its two segments, limited so sharp turns do not spike.
  std::vector<Vec2> off(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    size_t prev = i > 0 ? i - 1 : n - 2, next = i + 1 < n ? i + 1 : 1;
    Vec2 n0 = hasPrev ? normal(p[prev], p[i]) : Vec2{}, n1 = hasNext ? normal(p[i], p[next]) : Vec2{};
    if (!hasPrev) n0 = n1;
    if (!hasNext) n1 = n0;
    Vec2 m = (n0 + n1).Normalized();
    // Dividing hw by cosHalf keeps the stroke's width through the turn: a right angle gives about
    // 1.41 * hw. Below 0.5 the offset would exceed twice hw, so the previous segment's normal is
    // used instead. The zero test covers a full reversal, where the two normals cancel.
    float cosHalf = Vec2::Dot(m, n0);
    if (m.SqrLength() == 0 || cosHalf < 0.5f) {
      off[i] = n0 * hw;
    } else {
      off[i] = m * (hw / cosHalf);
    }
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (p[i] == p[i + 1]) continue;
    Polygon(nullptr, it,
            {{p[i] + off[i], {0, 0}, it.color},
             {p[i + 1] + off[i + 1], {0, 0}, it.color},
             {p[i + 1] - off[i + 1], {0, 0}, it.color},
             {p[i] - off[i], {0, 0}, it.color}});
  }
}

void SdlDrawRenderer::DrawMesh(const DrawItem& it) {
  if (it.vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  // The prefix is part of the target's key, so the name is passed whole. If the target is null the
  // mesh is drawn in its plain vertex colours.
  if (it.sprite.rfind("rt:", 0) == 0) {
    tex = Target(it.sprite);
  } else if (!it.sprite.empty()) {
    tex = atlas_.Get(it.sprite).texture;
    if (!tex) {
      LogOnce(LogLevel::kWarn, "sprite:" + it.sprite, "render: missing sprite \"%s\"", it.sprite.c_str());
      tex = atlas_.Placeholder();
    }
  }
  auto vert = [&](int i) {
    const MeshVertex& v = it.vertices[static_cast<size_t>(i)];
    // SDL cannot wrap textures in geometry: uvs outside 0..1 are held at the edge.
    return Vert{v.pos, {Clamp01(v.uv.x), Clamp01(v.uv.y)}, v.color * it.color};
  };
  int count = it.indices.empty() ? static_cast<int>(it.vertices.size()) : static_cast<int>(it.indices.size());
  int nv = static_cast<int>(it.vertices.size());
  // Without indices the vertices are taken three by three; one or two left over at the end are
  // ignored.
  for (int k = 0; k + 2 < count; k += 3) {
    int a = it.indices.empty() ? k : it.indices[static_cast<size_t>(k)];
    int b = it.indices.empty() ? k + 1 : it.indices[static_cast<size_t>(k + 1)];
    int c = it.indices.empty() ? k + 2 : it.indices[static_cast<size_t>(k + 2)];
    if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;  // a bad index is skipped
    Polygon(tex, it, {vert(a), vert(b), vert(c)});
  }
}

// Mirroring works in local space and so must come before the transform; the clip rectangle is
// compared with the transformed points.
void SdlDrawRenderer::Polygon(SDL_Texture* tex, const DrawItem& it, std::vector<Vert> poly, bool local) {
  if (local) {
    for (Vert& v : poly) {
      if (mirrorX_) v.p.x = 2 * mirrorCentre_.x - v.p.x;
      if (mirrorY_) v.p.y = 2 * mirrorCentre_.y - v.p.y;
      v.p = it.transform.Apply(v.p);
    }
  }
  if (!it.clip) {
    Batch(tex, poly);
    return;
  }
  const Rect& cr = it.clipRect;
  poly = ClipHalf(poly, 0, cr.x, true);
  poly = ClipHalf(poly, 0, cr.xMax(), false);
  poly = ClipHalf(poly, 1, cr.y, true);
  poly = ClipHalf(poly, 1, cr.yMax(), false);
  if (poly.empty()) return;
  // Limited to half the clip so that opposite bands do not overlap: a softness of 80 on a width of
  // 100 becomes 50.
  float sx = std::min(it.clipSoftness.x, cr.w * 0.5f), sy = std::min(it.clipSoftness.y, cr.h * 0.5f);
  if (sx <= 0 && sy <= 0) {
    Batch(tex, poly);
    return;
  }
  // Split at the inner edges of the soft band so the alpha ramp is linear inside every piece.
  std::vector<std::vector<Vert>> pieces{poly};
  auto split = [&](int axis, float k) {
    std::vector<std::vector<Vert>> next;
    for (auto& pc : pieces) {
      auto lo = ClipHalf(pc, axis, k, false), hi = ClipHalf(pc, axis, k, true);
      if (!lo.empty()) next.push_back(std::move(lo));
      if (!hi.empty()) next.push_back(std::move(hi));
    }
    pieces.swap(next);
  };
  // With a clip from 0 to 100 and sx = 20 the cuts fall at 20 and 80, making up to three columns.
  if (sx > 0) {
    split(0, cr.x + sx);
    split(0, cr.xMax() - sx);
  }
  if (sy > 0) {
    split(1, cr.y + sy);
    split(1, cr.yMax() - sy);
  }
  // Alpha rises from 0 at the clip's edge to full at the inner edge: with that clip, x = 5 gives
  // 0.25. The x and y factors multiply.
  auto fade = [&](Vert& v) {
    float ax = sx > 0 ? Clamp01(std::min(v.p.x - cr.x, cr.xMax() - v.p.x) / sx) : 1.f;
    float ay = sy > 0 ? Clamp01(std::min(v.p.y - cr.y, cr.yMax() - v.p.y) / sy) : 1.f;
    v.c.a *= ax * ay;
  };
  for (auto& pc : pieces) {
    Vert mid{};
    for (const Vert& v : pc) {
      mid.p += v.p / static_cast<float>(pc.size());
      mid.uv += v.uv / static_cast<float>(pc.size());
      mid.c = {mid.c.r + v.c.r / pc.size(), mid.c.g + v.c.g / pc.size(), mid.c.b + v.c.b / pc.size(),
               mid.c.a + v.c.a / pc.size()};
    }
    bool corner = sx > 0 && sy > 0 && std::min(mid.p.x - cr.x, cr.xMax() - mid.p.x) < sx &&
                  std::min(mid.p.y - cr.y, cr.yMax() - mid.p.y) < sy;
    if (!corner) {
      for (Vert& v : pc) fade(v);
      Batch(tex, pc);
      continue;
    }
    // Where both ramps meet the fade is bilinear: a fan round the centre keeps the corner round
    // instead of cut along one diagonal.
    fade(mid);
    for (Vert& v : pc) fade(v);
    for (size_t i = 0; i < pc.size(); ++i) Batch(tex, {mid, pc[i], pc[(i + 1) % pc.size()]});
  }
}

namespace {
// The comparison is exact, so a quad with even a slight rotation is not treated as upright.
bool IsAxisRect(const std::vector<SDL_Vertex>& v) {
  if (v.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const SDL_FPoint& a = v[i].position;
    const SDL_FPoint& b = v[(i + 1) % 4].position;
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  // The sum is an int, so two bytes cannot overflow; the + 1 rounds halves up.
  auto m8 = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                    {m8(a.color.r, b.color.r), m8(a.color.g, b.color.g), m8(a.color.b, b.color.b),
                     m8(a.color.a, b.color.a)},
                    {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

float Dist2(const SDL_Vertex& a, const SDL_Vertex& b) {
  float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
  return dx * dx + dy * dy;
}
}  // namespace

void SdlDrawRenderer::Batch(SDL_Texture* tex, const std::vector<Vert>& poly) {
  if (poly.size() < 3) return;
  std::vector<SDL_Vertex> v;
  v.reserve(poly.size());
  for (const Vert& p : poly) {
    Vec2 px = drawBox_.WorldToPixel(p.p);
    v.push_back(SDL_Vertex{{px.x, px.y}, {To8(p.c.r), To8(p.c.g), To8(p.c.b), To8(p.c.a)}, {p.uv.x, p.uv.y}});
  }
  // Counted before any subdivision, and before a collapsed quad is dropped.
  triangles_ += static_cast<int>(poly.size()) - 2;
  bool rect = IsAxisRect(v);
  if (rect) {
    // Whole pixels for upright quads: neighbouring slices of a nine-slice (or a label's quads) share
    // their edges exactly, so no seam opens at a fractional scale, and glyphs stay crisp.
    for (SDL_Vertex& q : v) {
      q.position.x = std::round(q.position.x);
      q.position.y = std::round(q.position.y);
    }
    // After rounding, a thin quad can have no width or height left: 10.2 and 10.4 both become 10.
    if (v[0].position.x == v[2].position.x || v[0].position.y == v[2].position.y) return;
  }
  if (software_ && tex && !rect) {
    // SDL 2.26's software triangle filler reads past large textures when one textured triangle
    // spans several hundred pixels; axis-aligned quads go through its blitter instead. Split the
    // rest until every piece is small.
    for (size_t i = 1; i + 1 < v.size(); ++i) Subdivide(tex, v[0], v[i], v[i + 1], 0);
    return;
  }
  Emit(tex, v);
}

// Cuts the triangle in two at its longest edge until no edge is over 128 pixels. The level limit
// caps one triangle at 2^12 = 4096 pieces. Both halves keep the corner order of the parent.
void SdlDrawRenderer::Subdivide(SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b,
                                const SDL_Vertex& c, int level) {
  constexpr float kMaxEdge2 = 128.f * 128.f;
  float ab = Dist2(a, b), bc = Dist2(b, c), ca = Dist2(c, a);
  if (level >= 12 || std::max(ab, std::max(bc, ca)) <= kMaxEdge2) {
    Emit(tex, {a, b, c});
    return;
  }
  // Halve the longest edge.
  if (ab >= bc && ab >= ca) {
    SDL_Vertex m = Mid(a, b);
    Subdivide(tex, a, m, c, level + 1);
    Subdivide(tex, m, b, c, level + 1);
  } else if (bc >= ca) {
    SDL_Vertex m = Mid(b, c);
    Subdivide(tex, a, b, m, level + 1);
    Subdivide(tex, a, m, c, level + 1);
  } else {
    SDL_Vertex m = Mid(c, a);
    Subdivide(tex, a, b, m, level + 1);
    Subdivide(tex, m, b, c, level + 1);
  }
}

void SdlDrawRenderer::Emit(SDL_Texture* tex, const std::vector<SDL_Vertex>& v) {
  // Only consecutive polygons with the same texture share a batch, so items still overlap in list
  // order. batchTex_ is set afterwards because Flush resets it.
  if (tex != batchTex_ || verts_.size() > 30000) Flush();
  batchTex_ = tex;
  // Each polygon keeps its shared corners (an indexed fan): SDL's software renderer recognises
  // axis-aligned quads only in that form, and draws gradients across them correctly.
  int base = static_cast<int>(verts_.size());
  verts_.insert(verts_.end(), v.begin(), v.end());
  // With base 8 a quad gives 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

// Draws into whichever render target is set at that moment; with nothing pending it makes no SDL
// call.
void SdlDrawRenderer::Flush() {
  if (!verts_.empty()) {
    SDL_RenderGeometry(r_, batchTex_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  verts_.clear();
  indices_.clear();
  batchTex_ = nullptr;
}

// Reads the current render target, which Render leaves at the output. Call it before presenting,
// since SDL does not keep the back buffer's contents after that.
SDL_Surface* SdlDrawRenderer::ReadScreen() {
  SDL_Rect rect{static_cast<int>(std::lround(box_.offsetX)), static_cast<int>(std::lround(box_.offsetY)),
                static_cast<int>(std::lround(Input::kScreenWidth * box_.scale)),
                static_cast<int>(std::lround(Input::kScreenHeight * box_.scale))};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(r_, &rect, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SV_LOG_WARN("render: cannot read pixels: %s", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlDrawRenderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = ReadScreen();
  if (!s) return false;
  int rc = IMG_SavePNG(s, path.c_str());
  // Freed before rc is checked so that both outcomes release it.
  SDL_FreeSurface(s);
  if (rc != 0) {
    SV_LOG_WARN("render: cannot write %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace sv
