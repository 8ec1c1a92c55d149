#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFill.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace engine::gl {
namespace {

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.f);
    return {r.x, r.y};
}

// Glyph atlases come in steps of size, baked a little above the size asked for and drawn
// scaled down: a label whose scale is animated does not bake an atlas every frame.
int QuantizedPixelSize(float pixels) {
    const float step = pixels <= 32.f ? 2.f : pixels <= 96.f ? 4.f : 8.f;
    return std::clamp(static_cast<int>(std::ceil(pixels / step) * step), 4, 256);
}

void AnchorFractions(TextAnchor anchor, float& x, float& y) {
    const int i = static_cast<int>(anchor);
    x = static_cast<float>(i % 3) * 0.5f;
    y = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace

std::optional<glm::ivec4> UiRenderer::ClipOf(const Canvas& canvas, const Text* text, const Image* image) const {
    if (!canvas.IsScreenSpace()) return std::nullopt;
    const GameObject& go = text ? text->gameObject() : image->gameObject();
    std::optional<Rect> clip;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const auto* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const auto rect = UILayout::ScreenRect(t->gameObject());
        if (!rect) continue;
        if (!clip) {
            clip = *rect;
        } else {
            const glm::vec2 lo = glm::max(clip->min(), rect->min()), hi = glm::min(clip->max(), rect->max());
            clip = Rect::MinMax(lo, glm::max(lo, hi));
        }
    }
    if (!clip) return std::nullopt;
    const glm::ivec2 lo(glm::floor(clip->min())), hi(glm::ceil(clip->max()));
    return glm::ivec4(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void UiRenderer::Draw(int width, int height, const Camera* camera) {
    _width = width;
    _height = height;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        Mapping toScreen;
        if (canvas->IsScreenSpace()) {
            toScreen = [canvas](const glm::vec2& p) -> std::optional<glm::vec2> { return canvas->CanvasToScreen(p); };
        } else {
            if (!camera) continue;
            const glm::vec2 half = canvas->Size() * 0.5f;
            const Transform& t = canvas->transform();
            const float nearPlane = camera->nearClipPlane;
            toScreen = [&t, half, camera, nearPlane, width, height](const glm::vec2& p) -> std::optional<glm::vec2> {
                const glm::vec3 world = t.TransformPoint(glm::vec3(p - half, 0.f));
                const glm::vec3 s = camera->WorldToScreenPoint(world, float(width), float(height));
                if (s.z < nearPlane) return std::nullopt;
                return glm::vec2(s);
            };
        }
        for (Graphic* graphic : canvas->DrawOrder()) {
            const auto placement = UILayout::PlacementOf(graphic->gameObject());
            if (!placement) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                _batch.SetClip(ClipOf(*canvas, nullptr, image));
                DrawImage(*image, *placement, toScreen);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                _batch.SetClip(ClipOf(*canvas, text, nullptr));
                DrawText(*text, *placement, toScreen);
            }
        }
    }
    _batch.SetClip(std::nullopt);
}

void UiRenderer::DrawImage(const Image& image, const UIPlacement& placement, const Mapping& toScreen) {
    const Color color = image.DrawColor();
    if (color.a <= 0.f) return;
    const TextureCache::Entry* texture = nullptr;
    if (!image.sprite.empty()) {
        if (!image.sprite.atlas.empty()) texture = _textures.Find(image.sprite.atlas + "/" + image.sprite.name, false);
        if (!texture) texture = _textures.Find(image.sprite.name, false);
    }
    const GLuint id = texture ? texture->texture.Get() : _batch.WhiteTexture();

    Rect r = placement.rect;
    if (image.preserveAspect && texture && r.width > 0.f && r.height > 0.f) {
        const float aspect = float(texture->width) / float(texture->height);
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = Rect{r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = Rect{r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }

    // The image's unit square (y up, which is also the texture's v) to the screen.
    auto screenOf = [&](const glm::vec2& unit) {
        return toScreen(Apply(placement.toCanvas, {r.x + unit.x * r.width, r.y + unit.y * r.height}));
    };
    std::vector<glm::vec2> polygon;
    if (image.type == ImageType::Filled) {
        polygon = ImageFill::Polygon(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise);
    } else {
        polygon = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    }
    if (polygon.size() < 3) return;
    std::vector<glm::vec2> screen;
    screen.reserve(polygon.size());
    for (const glm::vec2& unit : polygon) {
        const auto s = screenOf(unit);
        if (!s) return;
        screen.push_back(*s);
    }
    // A fan from the first point, two triangles per piece.
    for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
        const std::size_t j = i + 1, k = std::min(i + 2, polygon.size() - 1);
        const glm::vec2 corners[4] = {screen[0], screen[i], screen[j], screen[k]};
        const glm::vec2 uvs[4] = {polygon[0], polygon[i], polygon[j], polygon[k]};
        _batch.Quad(corners, uvs, color, id);
    }
}

void UiRenderer::DrawText(const Text& text, const UIPlacement& placement, const Mapping& toScreen) {
    const std::vector<TextRun> runs = text.Runs();
    if (runs.empty()) return;
    const Rect& r = placement.rect;
    auto local = [&](const glm::vec2& p) { return toScreen(Apply(placement.toCanvas, p)); };
    const auto topLeft = local({r.x, r.y + r.height}), topRight = local({r.x + r.width, r.y + r.height}),
               bottomLeft = local({r.x, r.y});
    if (!topLeft || !topRight || !bottomLeft) return;
    // Screen pixels per unit of the element's own space.
    float ppu = r.width > 0.f ? glm::distance(*topLeft, *topRight) / r.width : 0.f;
    if (!(ppu > 0.f) && r.height > 0.f) ppu = glm::distance(*topLeft, *bottomLeft) / r.height;
    if (!(ppu > 0.f) || text.fontSize <= 0) return;

    // Lay out in the pixels of the atlas baked for the label's own size, then scale by k.
    const float wanted = static_cast<float>(text.fontSize) * ppu;
    const float k = wanted / static_cast<float>(QuantizedPixelSize(wanted));
    std::unordered_map<const FontAtlas*, GLuint> textures;
    bool missing = false;
    auto fontFor = [&](const TextRun& run) -> const FontAtlas* {
        const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * ppu / k)));
        const FontLibrary::Entry* entry = _fonts.Get(text.font, run.bold, run.italic, px);
        if (!entry) {
            missing = true;
            return nullptr;
        }
        textures[entry->atlas.get()] = entry->texture.Get();
        return entry->atlas.get();
    };
    // Resolve fonts first: without any font there is nothing to lay out with.
    for (const TextRun& run : runs) fontFor(run);
    if (missing) return;

    TextLayoutOptions options;
    options.box = r.size() * (ppu / k);
    AnchorFractions(text.alignment, options.alignX, options.alignY);
    options.wrap = text.wrap;
    const std::vector<LaidGlyph> glyphs = TextLayout::Layout(runs, fontFor, options);

    const Color tint = text.tint();
    const float groupAlpha = CanvasGroup::AlphaAt(text.gameObject());
    const float unitsPerPixel = k / ppu;
    auto toLocal = [&](float x, float y) { return glm::vec2(r.x + x * unitsPerPixel, r.y + r.height - y * unitsPerPixel); };
    for (const LaidGlyph& g : glyphs) {
        const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a * groupAlpha};
        if (c.a <= 0.f) continue;
        const auto tl = local(toLocal(g.min.x, g.min.y)), tr = local(toLocal(g.max.x, g.min.y)),
                   br = local(toLocal(g.max.x, g.max.y)), bl = local(toLocal(g.min.x, g.max.y));
        if (!tl || !tr || !br || !bl) continue;
        const glm::vec2 corners[4] = {*tl, *tr, *br, *bl};
        _batch.Quad(corners, g.uvMin, g.uvMax, c, textures[g.font]);
    }
}

}  // namespace engine::gl
