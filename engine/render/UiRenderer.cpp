/*
 * Draws the images, raw images and texts of the root canvases through one SpriteBatch. Draw gives
 * each canvas a mapping from canvas space to screen pixels and depth, and the methods for each
 * kind of graphic send their corners through the element's placement and then that mapping, so the
 * same code serves world and screen space. A mapping without a result means the point is behind
 * the camera. Uploaded raw images and fitted label sizes are kept between frames. Draw just adds
 * to the batch, so the batch's Begin and End have to surround it.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFill.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace engine::gl {
namespace {

// The third component of 1 makes the matrix's translation count.
glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.f);
    return {r.x, r.y};
}

// Glyph atlases come in steps of size, baked a little above the size asked for and drawn
// scaled down: a label whose scale is animated does not bake an atlas every frame.
int QuantizedPixelSize(float pixels) {
    // 30.5 pixels gives 32, 33 gives 36 and 100 gives 104. Above the limit of 256, text is drawn
    // scaled up instead.
    const float step = pixels <= 32.f ? 2.f : pixels <= 96.f ? 4.f : 8.f;
    return std::clamp(static_cast<int>(std::ceil(pixels / step) * step), 4, 256);
}

// Relies on the anchors being numbered row by row, three to a row: value 5 gives x 1 and y 0.5,
// the right edge at middle height.
void AnchorFractions(TextAnchor anchor, float& x, float& y) {
    const int i = static_cast<int>(anchor);
    x = static_cast<float>(i % 3) * 0.5f;
    y = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace

// Walks from the graphic's own object up to the root and intersects the screen rectangles of the
// enabled masks on the way. No result means no clipping, which is also the answer for a
// world-space canvas.
std::optional<glm::ivec4> UiRenderer::ClipOf(const Canvas& canvas, const Graphic& graphic) const {
    if (!canvas.IsScreenSpace()) return std::nullopt;
    const GameObject& go = graphic.gameObject();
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
            // Masks that do not overlap give an empty rectangle, not a negative one: x spans 0 to
            // 50 and 80 to 100 give lo 80 and hi 50, and hi is raised to 80.
            clip = Rect::MinMax(lo, glm::max(lo, hi));
        }
    }
    if (!clip) return std::nullopt;
    // Rounded outwards so partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a width of
    // 11.
    const glm::ivec2 lo(glm::floor(clip->min())), hi(glm::ceil(clip->max()));
    return glm::ivec4(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// The camera may be null; world-space canvases are then left out.
void UiRenderer::Draw(int width, int height, const Camera* camera) {
    _width = width;
    _height = height;
    // DrawRawImage sets the mark again, and textures still unmarked at the end of Draw are
    // dropped.
    for (auto& entry : _rawTextures) entry.second.drawn = false;
    // World-space canvases stand in the scene: drawn first, the farthest first, hidden where
    // the scene is nearer; then the screen-space canvases over everything, by sorting order.
    std::vector<std::pair<float, Canvas*>> world;
    std::vector<Canvas*> screen;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (canvas->IsScreenSpace()) {
            screen.push_back(canvas);
        } else if (camera) {
            world.emplace_back(glm::distance(canvas->transform().position(), camera->transform().position()), canvas);
        }
    }
    // sortingOrder decides before distance. At equal order the farther canvas comes first, so a
    // nearer one blends over it; full ties keep the order of RootCanvases.
    std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first > b.first;
    });

    auto drawCanvas = [&](const Canvas& canvas, const Mapping& toScreen) {
        // The clip is set for each graphic, but SetClip flushes only on a change, so neighbours
        // under the same mask can still share a draw call.
        for (Graphic* graphic : canvas.DrawOrder()) {
            const auto placement = UILayout::PlacementOf(graphic->gameObject());
            if (!placement) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                _batch.SetClip(ClipOf(canvas, *image));
                DrawImage(*image, *placement, toScreen);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                _batch.SetClip(ClipOf(canvas, *text));
                DrawText(*text, *placement, toScreen);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
                _batch.SetClip(ClipOf(canvas, *graphic));
                DrawRawImage(*raw, *placement, toScreen);
            }
        }
    };

    // `world` is filled only when there is a camera, so the pointer is used unchecked in this
    // block.
    if (!world.empty()) {
        // The same matrices as the scene's, so depths compare exactly.
        const glm::mat4 projection = camera->ProjectionMatrix(float(width) / float(std::max(height, 1)));
        const glm::mat4 viewProjection = projection * camera->ViewMatrix();
        // Kept above zero, because points with a smaller w are rejected before the division by w.
        const float nearPlane = std::max(camera->nearClipPlane, 1e-4f);
        const glm::vec3 eye = camera->transform().position();
        _batch.SetDepthTest(true);
        for (const auto& entry : world) {
            const auto& canvas = entry.second;  // a name, not a binding: the lambda below captures it
            const Transform& t = canvas->transform();
            const glm::vec2 pivot = canvas->Pivot() * canvas->Size();
            // Screen pixels a world unit covers at the pivot: the projection's vertical focal
            // length over the depth there. A pivot behind the camera keeps the canvas's size.
            const float pivotW = (viewProjection * glm::vec4(t.position(), 1.f)).w;
            // At a 90 degree vertical field of view projection[1][1] is 1, so with 1000 pixels of
            // height and a pivot at depth 5 a world unit covers 1 * 0.5 * 1000 / 5 = 100 pixels.
            const float factor =
                pivotW >= nearPlane
                    ? canvas->ScreenScaleFactor(projection[1][1] * 0.5f * float(height) / pivotW, float(height))
                    : 1.f;
            // As Canvas::WorldPoint, with the pivot looked up once per canvas.
            drawCanvas(*canvas, [&](const glm::vec2& p) -> std::optional<glm::vec3> {
                const glm::vec3 world = t.TransformPoint(glm::vec3((p - pivot) * factor, 0.f));
                const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
                if (clip.w < nearPlane) return std::nullopt;  // behind the camera
                const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                float depth = ndc.z;
                if (canvas->depthBias > 0.f) {
                    // Where it is drawn stays; only the depth it is tested with comes nearer.
                    const float along = glm::distance(world, eye);
                    // The point slides towards the eye, but stops at the near plane's distance. At
                    // 10 units away with a bias of 0.5 it moves 5 percent of the way.
                    const float pull = std::min(canvas->depthBias, along - nearPlane);
                    if (pull > 0.f) {
                        const glm::vec4 nearer =
                            viewProjection * glm::vec4(world + (eye - world) * (pull / along), 1.f);
                        depth = nearer.z / nearer.w;
                    }
                }
                // Device coordinates to pixels with y down, the inverse of the batch's vertex
                // shader: (0, 0.5) on an 800 by 600 screen is pixel (400, 150).
                return glm::vec3((ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height), depth);
            });
        }
        // Switching the test off also flushes the world quads still queued, so they are drawn with
        // it on and the screen canvases without.
        _batch.SetDepthTest(false);
    }
    for (Canvas* canvas : screen) {
        drawCanvas(*canvas, [canvas](const glm::vec2& p) -> std::optional<glm::vec3> {
            return glm::vec3(canvas->CanvasToScreen(p), 0.f);
        });
    }
    _batch.SetClip(std::nullopt);
    // Pixels of elements not drawn this frame (gone, hidden) are given back.
    std::erase_if(_rawTextures, [](const auto& entry) { return !entry.second.drawn; });
}

// Looks for a frame of a sprite sheet first, then for single pictures. A texture of 0 tells
// DrawImage that no pixels were found, and it draws a plain rectangle.
UiRenderer::SpritePixels UiRenderer::PixelsOf(const Sprite& sprite) {
    SpritePixels out;
    if (sprite.empty()) return out;
    if (const SpriteSheet* sheet = SpriteSheet::Of(sprite.atlas)) {
        if (const SpriteSheet::Frame* frame = sheet->Find(sprite.name)) {
            const TextureCache::Entry* texture = _textures.Find(sprite.atlas, false);
            // Frame positions are pixels of the described sheet, so in a picture of another size
            // they would cut out the wrong parts. Such a sprite falls through to the single
            // pictures.
            if (texture && texture->width == sheet->Width() && texture->height == sheet->Height()) {
                // Frames count rows from the top; the texture has its bottom row at v = 0.
                const float w = float(texture->width), h = float(texture->height);
                out.texture = texture->texture.Get();
                // In a picture 64 high, a frame at y 0 with height 16 spans v 0.75 to 1.
                out.uvMin = {float(frame->x) / w, 1.f - float(frame->y + frame->height) / h};
                out.uvMax = {float(frame->x + frame->width) / w, 1.f - float(frame->y) / h};
                out.width = frame->width;
                out.height = frame->height;
                return out;
            }
            // insert reports true just the first time, so a broken atlas is logged once and not
            // each frame.
            if (_reportedSheets.insert(sprite.atlas).second) {
                Log::Error("Renderer: sprite atlas \"" + sprite.atlas + "\" has no picture content/sprites/" +
                           sprite.atlas + ".png of the size its description gives");
            }
        }
    }
    // Single pictures: content/sprites/<atlas>/<name>.png, else content/sprites/<name>.png.
    const TextureCache::Entry* texture = nullptr;
    if (!sprite.atlas.empty()) texture = _textures.Find(sprite.atlas + "/" + sprite.name, false);
    if (!texture) texture = _textures.Find(sprite.name, false);
    if (texture) {
        out.texture = texture->texture.Get();
        out.width = texture->width;
        out.height = texture->height;
    }
    return out;
}

void UiRenderer::DrawImage(const Image& image, const UIPlacement& placement, const Mapping& toScreen) {
    const Color color = image.DrawColor();
    if (color.a <= 0.f) return;
    const SpritePixels pixels = PixelsOf(image.sprite);
    const GLuint id = pixels.texture ? pixels.texture : _batch.WhiteTexture();

    Rect r = placement.rect;
    // Fits the picture inside the rectangle and centres it. One twice as wide as high in a 100 by
    // 100 rectangle becomes 100 by 50, moved up by 25.
    if (image.preserveAspect && pixels.texture && r.width > 0.f && r.height > 0.f) {
        const float aspect = float(pixels.width) / float(pixels.height);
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
    // Fewer than three points enclose no area, so there is nothing to draw.
    if (polygon.size() < 3) return;
    std::vector<glm::vec3> screen;
    screen.reserve(polygon.size());
    for (const glm::vec2& unit : polygon) {
        const auto s = screenOf(unit);
        // One point behind the camera drops the whole image, as the polygon is not cut at the near
        // plane.
        if (!s) return;
        screen.push_back(*s);
    }
    auto uvOf = [&](const glm::vec2& unit) { return pixels.uvMin + unit * (pixels.uvMax - pixels.uvMin); };
    // A fan from the first point, two triangles per piece.
    for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
        // The batch takes quads, so each step covers two triangles of the fan. Five points give 0,
        // 1, 2, 3 and then 0, 3, 4, 4, where the repeated last point leaves the second triangle
        // empty.
        const std::size_t j = i + 1, k = std::min(i + 2, polygon.size() - 1);
        const glm::vec3 corners[4] = {screen[0], screen[i], screen[j], screen[k]};
        const glm::vec2 uvs[4] = {uvOf(polygon[0]), uvOf(polygon[i]), uvOf(polygon[j]), uvOf(polygon[k])};
        _batch.Quad(corners, uvs, color, id);
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const UIPlacement& placement, const Mapping& toScreen) {
    const Color color = image.DrawColor();
    // Returns before the drawn mark is set, so a fully transparent image gives up its texture at
    // the end of Draw.
    if (color.a <= 0.f) return;
    GLuint id = _batch.WhiteTexture();
    if (const PixelBlock* pixels = image.texture()) {
        RawTexture& raw = _rawTextures[&image];
        // Pixels are uploaded on first use and again only when the image's version differs from
        // the uploaded one.
        if (!raw.texture || raw.version != image.textureVersion()) {
            raw.texture = MakeTexture();
            glBindTexture(GL_TEXTURE_2D, raw.texture.Get());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels->rgba.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            raw.version = image.textureVersion();
        }
        // Marked before the corners are tested, so an image behind the camera keeps its texture
        // and needs no new upload when it comes back into view.
        raw.drawn = true;
        id = raw.texture.Get();
    }
    const Rect& r = placement.rect;
    auto screenOf = [&](float x, float y) {
        return toScreen(Apply(placement.toCanvas, {r.x + x * r.width, r.y + y * r.height}));
    };
    const auto tl = screenOf(0.f, 1.f), tr = screenOf(1.f, 1.f), br = screenOf(1.f, 0.f), bl = screenOf(0.f, 0.f);
    if (!tl || !tr || !br || !bl) return;
    // The block's first row is its top, and was uploaded at v = 0.
    const glm::vec3 corners[4] = {*tl, *tr, *br, *bl};
    const glm::vec2 uvs[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    _batch.Quad(corners, uvs, color, id);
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
    float ppu = r.width > 0.f ? glm::distance(glm::vec2(*topLeft), glm::vec2(*topRight)) / r.width : 0.f;
    // An element 200 units wide that covers 300 pixels has a ppu of 1.5. The height steps in when
    // the width gives nothing usable; the negated comparison also catches NaN.
    if (!(ppu > 0.f) && r.height > 0.f) ppu = glm::distance(glm::vec2(*topLeft), glm::vec2(*bottomLeft)) / r.height;
    if (!(ppu > 0.f) || text.fontSize <= 0) return;

    std::optional<Sized> sized = Size(text, runs, r.size(), ppu);
    if (!sized) return;
    const float k = sized->k;
    TextLayoutOptions options = sized->options;
    std::unordered_map<const FontAtlas*, GLuint> textures;
    auto fontFor = [&](const TextRun& run) -> const FontAtlas* {
        // Used unchecked, because Size gives a result only after finding a font for each of these
        // runs at the same ppu and k.
        const FontLibrary::Entry* entry = FontFor(text, run, ppu, k);
        // A laid glyph names just its atlas, so this map is what leads to the GL texture when it
        // is drawn.
        textures[entry->atlas.get()] = entry->texture.Get();
        return entry->atlas.get();
    };
    const std::vector<LaidGlyph> glyphs = TextLayout::Layout(sized->runs, fontFor, options);

    const Color tint = text.tint();
    const float groupAlpha = CanvasGroup::AlphaAt(text.gameObject());
    // Layout worked in atlas pixels: k turns them into screen pixels, and dividing by ppu turns
    // those into the element's units.
    const float unitsPerPixel = k / ppu;
    auto drawGlyphs = [&](const glm::vec2& offset, const Color* shadow) {
        auto toLocal = [&](float x, float y) {
            // Layout counts y down from the top and the element counts it up, so y is taken off
            // the top edge. The offset is in the element's units and scales with it.
            return glm::vec2(r.x + x * unitsPerPixel, r.y + r.height - y * unitsPerPixel) + offset;
        };
        for (const LaidGlyph& g : glyphs) {
            const Color& base = shadow ? *shadow : g.color;
            // The shadow has its own colour but also takes the glyph's alpha: a shadow of 0.5
            // under a glyph of 0.5 comes to 0.25 before tint and group, so faded text fades its
            // shadow too.
            const float alpha = (shadow ? shadow->a * g.color.a : g.color.a) * tint.a * groupAlpha;
            const Color c{base.r * tint.r, base.g * tint.g, base.b * tint.b, alpha};
            if (c.a <= 0.f) continue;
            const auto tl = local(toLocal(g.min.x, g.min.y)), tr = local(toLocal(g.max.x, g.min.y)),
                       br = local(toLocal(g.max.x, g.max.y)), bl = local(toLocal(g.min.x, g.max.y));
            // Only the glyph that reaches behind the camera is left out, not the whole text.
            if (!tl || !tr || !br || !bl) continue;
            const glm::vec3 corners[4] = {*tl, *tr, *br, *bl};
            const glm::vec2 uvs[4] = {
                {g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMin.x, g.uvMax.y}};
            _batch.Quad(corners, uvs, c, textures[g.font]);
        }
    };
    // The whole shadow goes down before the text, so one letter's shadow cannot cover the letter
    // next to it.
    if (text.shadowColor.a > 0.f) drawGlyphs(text.shadowDistance, &text.shadowColor);
    drawGlyphs(glm::vec2(0.f), nullptr);
}

const FontLibrary::Entry* UiRenderer::FontFor(const Text& text, const TextRun& run, float ppu, float k) {
    // Dividing by k leads back to the baked size. In a label of size 11 at ppu 3, k is 33 / 36: a
    // run of 11 asks for 36 pixels and a run of 22 for 72.
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * ppu / k)));
    return _fonts.Get(text.font, run.bold, run.italic, px);
}

// Chooses the font size and prepares the runs and options for layout; no result means a font was
// not found. `text.fontSize` must be above 0, which DrawText checks, since it is divided by here.
std::optional<UiRenderer::Sized> UiRenderer::Size(const Text& text, const std::vector<TextRun>& runs,
                                                  const glm::vec2& box, float ppu) {
    // Laid out in the pixels of the atlas baked for the label's size, then scaled by k.
    auto at = [&](int size) -> std::optional<Sized> {
        Sized sized;
        const float wanted = static_cast<float>(size) * ppu;
        // Size 11 at ppu 3 wants 33 pixels and is baked at 36, so k is about 0.917.
        sized.k = wanted / static_cast<float>(QuantizedPixelSize(wanted));
        sized.runs = runs;
        if (size != text.fontSize) {
            // Every run keeps its size relative to the label's (a <size> tag stays as much bigger).
            for (TextRun& run : sized.runs) {
                // When a label of 20 is fitted down to 10, a run of 30 becomes 15.
                run.size =
                    std::max(1, static_cast<int>(std::lround(float(run.size) * float(size) / float(text.fontSize))));
            }
        }
        // Without any font there is nothing to lay out with.
        for (const TextRun& run : sized.runs)
            if (!FontFor(text, run, ppu, sized.k)) return std::nullopt;
        // The box in atlas pixels: 100 units at ppu 3 and k 0.917 are about 327. Line breaks are
        // therefore decided in the same pixels as the glyph advances.
        sized.options.box = box * (ppu / sized.k);
        AnchorFractions(text.alignment, sized.options.alignX, sized.options.alignY);
        sized.options.wrap = text.wrap;
        return sized;
    };
    auto fits = [&](const Sized& sized) {
        const glm::vec2 extent = TextLayout::Measure(
            sized.runs, [&](const TextRun& run) { return FontFor(text, run, ppu, sized.k)->atlas.get(); },
            sized.options);
        // Half a pixel of slack: rounding in the atlas must not shrink a text that fits.
        return extent.x <= sized.options.box.x + 0.5f && extent.y <= sized.options.box.y + 0.5f;
    };

    if (!text.bestFit) return at(text.fontSize);
    // A label keeps its fitted size while nothing it is measured by changes; its scale on the
    // screen counts in steps of a few percent, so a name label walking away is not measured
    // again every frame.
    Fit key{text.text,
            text.font,
            text.fontSize,
            text.minFontSize,
            text.fontStyle,
            text.wrap,
            box,
            static_cast<int>(std::lround(std::log2(ppu) * 16.f)),
            0};
    // Only the size is reused; `at` works out k and the box from the exact ppu, so the text still
    // scales smoothly. Entries are keyed by address, which a later label may get again, so the
    // contents are compared too.
    if (const auto it = _fits.find(&text); it != _fits.end() && it->second.SameAs(key)) return at(it->second.size);
    // Losing the entries costs no more than measuring the labels again.
    if (_fits.size() > 4096) _fits.clear();  // labels come and go with scenes

    std::optional<Sized> best = at(text.fontSize);
    int size = text.fontSize;
    if (best && !fits(*best)) {
        // The largest size that fits, between the smallest allowed and the one that does not.
        int low = std::clamp(text.minFontSize, 1, text.fontSize), high = text.fontSize;
        // If even the smallest size does not fit, it is used anyway and the text overflows its
        // box.
        best = at(low);
        size = low;
        if (best && fits(*best)) {
            // `low` fits and `high` does not, and the gap halves until they are neighbours. From
            // 10 and 20 with 13 as the answer, it tries 15, 12, 13 and 14.
            while (high - low > 1) {
                const int mid = (low + high) / 2;
                std::optional<Sized> tried = at(mid);
                if (!tried) break;
                if (fits(*tried)) {
                    low = mid;
                    // Replaced together with `low`, so after an early break the two still belong
                    // to the same size.
                    best = std::move(tried);
                } else {
                    high = mid;
                }
            }
            size = low;
        }
    }
    // A failure is not stored, so the fonts are asked for again on the next draw.
    if (best) {
        key.size = size;
        _fits[&text] = std::move(key);
    }
    return best;
}

// `size` is left out because it is the stored answer, not one of the inputs it depends on.
bool UiRenderer::Fit::SameAs(const Fit& o) const {
    return text == o.text && font == o.font && fontSize == o.fontSize && minFontSize == o.minFontSize &&
           style == o.style && wrap == o.wrap && box == o.box && scaleStep == o.scaleStep;
}

}  // namespace engine::gl
