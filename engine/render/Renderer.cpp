#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlHandle.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The mesh shader is built in variants, so a pixel pays only for what its object needs:
//  TEXTURED     samples the object's image (most objects have none, and a sample is the
//               dearest thing a software rasteriser does per pixel);
//  PIXEL_LIGHT  lights per pixel from the interpolated normal, for the curved shapes. The
//               flat ones (box, plane, quad) have one normal per face, so one directional
//               light plus ambient gives every pixel of a face the colour of its corners:
//               it is worked out per vertex and handed on flat;
//  FOG          fades by the distance per pixel.
constexpr int kTextured = 1;
constexpr int kPixelLight = 2;
constexpr int kFog = 4;
constexpr int kLitVariants = 8;

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per object (instanced): model matrix columns, normal matrix columns, colour.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
flat out vec4 vColor;
#ifdef PIXEL_LIGHT
out vec3 vNormal;
#else
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out vec3 vWorld;
#endif
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#ifdef PIXEL_LIGHT
    vNormal = normal;
    vColor = iColor;
#else
    float diffuse = max(dot(normalize(normal), -uLightDirection), 0.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse), iColor.a);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef FOG
    vWorld = world.xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
flat in vec4 vColor;
#ifdef PIXEL_LIGHT
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 rgb = albedo.rgb;
#ifdef PIXEL_LIGHT
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    rgb *= uAmbient + uLightColor * diffuse;
#endif
#ifdef FOG
    float d = distance(vWorld, uCameraPosition);
    rgb = mix(uFogColor, rgb, clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0));
#endif
    fragColor = vec4(rgb, albedo.a);
}
)";

std::string LitSource(int variant, const char* body) {
    std::string source = "#version 330 core\n";
    if (variant & kTextured) source += "#define TEXTURED\n";
    if (variant & kPixelLight) source += "#define PIXEL_LIGHT\n";
    if (variant & kFog) source += "#define FOG\n";
    return source + body;
}

// The sky's colour comes from the view direction's height, and below the horizon it is the
// bottom colour throughout: that part is the colour the frame is cleared to, and only the
// part of the screen above the horizon is drawn, as a fan of up to five corners. The
// direction is linear across the screen (camera basis times (ndc.x, ndc.y, 1)), so it is
// worked out per corner and only normalised per pixel.
const char* kSkyVertex = R"(#version 330 core
uniform mat3 uViewBasis;
uniform vec2 uCorners[5];
out vec3 vDirection;
void main() {
    vec2 ndc = uCorners[gl_VertexID];
    vDirection = uViewBasis * vec3(ndc, 1.0);
    // On the far plane: drawn after the opaque meshes, it shades only the pixels they left.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uSkyBottom, uSkyTop, clamp(normalize(vDirection).y, 0.0, 1.0)), 1.0);
}
)";

// The part of the screen (normalised device corners, in fan order) where the view direction
// `basis` * (x, y, 1) points above the horizon: the screen square cut by the line where its
// height is zero.
struct SkyFan {
    std::array<glm::vec2, 5> corners{};
    int count = 0;
};

SkyFan AboveHorizon(const glm::mat3& basis) {
    const auto height = [&](glm::vec2 p) { return basis[0].y * p.x + basis[1].y * p.y + basis[2].y; };
    const std::array<glm::vec2, 4> square{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
    SkyFan fan;
    for (std::size_t i = 0; i < square.size(); ++i) {
        const glm::vec2 a = square[i], b = square[(i + 1) % square.size()];
        const float ha = height(a), hb = height(b);
        if (ha > 0.f) fan.corners[fan.count++] = a;
        if ((ha > 0.f) != (hb > 0.f)) fan.corners[fan.count++] = a + (b - a) * (ha / (ha - hb));
    }
    return fan;
}

constexpr int kPrimitiveCount = static_cast<int>(PrimitiveType::Cone) + 1;
// Per-object data travels as instanced vertex attributes: software GL re-uploads the whole
// uniform state on every uniform change, which made one upload per object cost more than
// the drawing itself.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceVec4s = 8;

struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    GLsizei indexCount = 0;
    float radius = 0.f;  // of the sphere about the origin that holds every vertex
};

GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    mesh.vao = gl::MakeVertexArray();
    mesh.vertices = gl::MakeBuffer();
    mesh.indices = gl::MakeBuffer();
    glBindVertexArray(mesh.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    for (const MeshVertex& v : data.vertices) mesh.radius = std::max(mesh.radius, glm::length(v.position));
    return mesh;
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// What one MeshRenderer contributes to a frame.
struct DrawItem {
    int mesh = 0;
    int variant = 0;        // of the lit shader
    GLuint texture = 0;     // 0: untextured
    bool mirrored = false;  // negative scale turns the winding inside out
    bool transparent = false;
    float distance = 0.f;  // from the camera, for back-to-front blending
    std::array<glm::vec4, 8> data{};
};

// The planes of the view volume, facing inwards, from a view-projection matrix.
struct Frustum {
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // False only when the sphere lies wholly outside one plane.
    bool MayShow(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
    std::array<glm::vec4, 6> planes;
};

}  // namespace

struct Renderer::Impl {
    explicit Impl(Window& w)
        : window(w),
          sky("sky", kSkyVertex, kSkyFragment),
          emptyVao(gl::MakeVertexArray()),
          meshSampler(gl::MakeSampler()),
          instanceBuffer(gl::MakeBuffer()) {
        for (int i = 0; i < kPrimitiveCount; ++i) {
            meshes[i] = Upload(PrimitiveMesh::Build(static_cast<PrimitiveType>(i)));
            glBindVertexArray(meshes[i].vao.Get());
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
            for (GLuint a = 0; a < kInstanceVec4s; ++a) {
                glEnableVertexAttribArray(kFirstInstanceAttribute + a);
                glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
            }
            PointInstances(0);
        }
        glBindVertexArray(0);
        glSamplerParameteri(meshSampler.Get(), GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(meshSampler.Get(), GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(meshSampler.Get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(meshSampler.Get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    // The lit shader of `variant`, built the first time a frame needs it.
    gl::ShaderProgram& Lit(int variant) {
        std::unique_ptr<gl::ShaderProgram>& program = lit[variant];
        if (!program) {
            program = std::make_unique<gl::ShaderProgram>("lit " + std::to_string(variant),
                                                          LitSource(variant, kLitVertex).c_str(),
                                                          LitSource(variant, kLitFragment).c_str());
            program->Use();
            glUniform1i(program->Location("uTexture"), 0);
        }
        return *program;
    }

    // Aims the bound mesh's per-object attributes at the instance buffer from item `first`.
    void PointInstances(std::size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
        const std::size_t stride = sizeof(glm::vec4) * kInstanceVec4s;
        for (GLuint a = 0; a < kInstanceVec4s; ++a) {
            const GLint size = (a >= 4 && a < 7) ? 3 : 4;  // the normal matrix columns are vec3
            glVertexAttribPointer(kFirstInstanceAttribute + a, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  reinterpret_cast<void*>(first * stride + a * sizeof(glm::vec4)));
        }
    }
    void EnsureFrame(int width, int height);
    void DrawScene(Camera& camera);
    void DrawSky(const Camera& camera, float aspect, const RenderSettings& settings);
    void CollectMeshes(const Camera& camera, const glm::mat4& viewProjection, bool fog);
    void AddParticles(const glm::vec3& cameraPosition, const Frustum& frustum, bool fog);
    void UploadInstances();
    void UseLit(int variant, const Camera& camera, const glm::mat4& viewProjection, const RenderSettings& settings);
    void DrawItems(std::size_t first, std::size_t end, const Camera& camera, const glm::mat4& viewProjection,
                   const RenderSettings& settings);
    void DrawUi(const Camera* camera);
    void Present();

    Window& window;
    std::array<std::unique_ptr<gl::ShaderProgram>, kLitVariants> lit;
    gl::ShaderProgram sky;
    gl::SpriteBatch sprites;
    gl::VertexArray emptyVao;
    gl::Sampler meshSampler;
    gl::Buffer instanceBuffer;
    std::vector<glm::vec4> instanceData;  // reused from frame to frame
    std::array<GpuMesh, kPrimitiveCount> meshes;
    gl::TextureCache textures;
    gl::UiRenderer ui{sprites, textures};
    std::function<void(ScreenPainter&)> overlay;

    gl::Framebuffer frame;
    gl::Renderbuffer frameColor;
    gl::Renderbuffer frameDepth;
    int width = 0, height = 0;
    bool drawn = false;
    bool present = true;

    std::vector<DrawItem> items;  // reused from frame to frame
    std::size_t opaqueCount = 0;  // items before this are opaque
    int usedVariants = 0;         // lit variants whose uniforms are set for this frame
    FrameStats stats;
};

void Renderer::Impl::EnsureFrame(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (frame && w == width && h == height) return;
    frame = gl::MakeFramebuffer();
    frameColor = gl::MakeRenderbuffer();
    frameDepth = gl::MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor.Get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth.Get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth.Get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("Renderer: the frame buffer of " + std::to_string(w) + "x" + std::to_string(h) +
                                 " is not complete");
    }
    width = w;
    height = h;
}

void Renderer::Impl::DrawSky(const Camera& camera, float aspect, const RenderSettings& settings) {
    const Transform& t = camera.transform();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::mat3 basis(t.right() * (tanHalf * aspect), t.up() * tanHalf, t.forward());
    const SkyFan fan = AboveHorizon(basis);
    if (fan.count < 3) return;
    // Only where no opaque mesh is: the sky lies on the far plane, and the cleared depth is
    // the far plane too.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky.Use();
    glUniformMatrix3fv(sky.Location("uViewBasis"), 1, GL_FALSE, glm::value_ptr(basis));
    glUniform2fv(sky.Location("uCorners"), fan.count, glm::value_ptr(fan.corners[0]));
    glUniform3fv(sky.Location("uSkyTop"), 1, glm::value_ptr(Rgb(settings.skyTopColor)));
    glUniform3fv(sky.Location("uSkyBottom"), 1, glm::value_ptr(Rgb(settings.skyBottomColor)));
    glBindVertexArray(emptyVao.Get());
    glDrawArrays(GL_TRIANGLE_FAN, 0, fan.count);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

void Renderer::Impl::CollectMeshes(const Camera& camera, const glm::mat4& viewProjection, bool fog) {
    const Frustum frustum(viewProjection);
    const glm::vec3 cameraPosition = camera.transform().position();
    items.clear();
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        const glm::mat3 linear(model);
        const float det = glm::determinant(linear);
        if (!(std::abs(det) > 1e-12f)) continue;  // flattened to nothing (or not a number)
        int mesh = static_cast<int>(r->primitive);
        if (mesh < 0 || mesh >= kPrimitiveCount) mesh = 0;
        const auto type = static_cast<PrimitiveType>(mesh);
        const glm::vec3 centre(model[3]);
        const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        // Off screen: the rasteriser would only clip it away, after shading its corners.
        if (!frustum.MayShow(centre, meshes[mesh].radius * scale)) continue;

        DrawItem& item = items.emplace_back();
        item.mesh = mesh;
        const gl::TextureCache::Entry* texture = textures.Find(r->texture);
        item.texture = texture ? texture->texture.Get() : 0;
        item.variant = (texture ? kTextured : 0) | (PrimitiveMesh::IsFlat(type) ? 0 : kPixelLight) | (fog ? kFog : 0);
        item.mirrored = det < 0.f;
        item.transparent = r->color.a < 1.f;
        item.distance = glm::distance(centre, cameraPosition);
        const glm::mat3 normal = glm::inverseTranspose(linear);
        for (int c = 0; c < 4; ++c) item.data[c] = model[c];
        for (int c = 0; c < 3; ++c) item.data[4 + c] = glm::vec4(normal[c], 0.f);
        item.data[7] = {r->color.r, r->color.g, r->color.b, r->color.a};
    }
    AddParticles(cameraPosition, frustum, fog);
    // Opaque first, grouped by shader and shape so that a group is one instanced draw, the
    // cheapest shaders first so that the dearer pixels they hide fail the depth test before
    // they are shaded; then the blended ones from far to near. Within a group the scene's
    // order stays: where faces of two objects coincide the same one shows whatever the view
    // (sorting those near to far made them swap as the camera moved, and bought nothing
    // measurable with shaders this cheap).
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        return std::tie(a.variant, a.mesh, a.texture, a.mirrored) < std::tie(b.variant, b.mesh, b.texture, b.mirrored);
    });
    opaqueCount = static_cast<std::size_t>(
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.transparent; }) - items.begin());
    stats.meshes = static_cast<int>(items.size());
}

void Renderer::Impl::UploadInstances() {
    instanceData.clear();
    instanceData.reserve(items.size() * kInstanceVec4s);
    for (const DrawItem& item : items) instanceData.insert(instanceData.end(), item.data.begin(), item.data.end());
    // A fresh store each frame: the rasteriser may still be reading last frame's.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(glm::vec4)), instanceData.data(),
                 GL_STREAM_DRAW);
}

void Renderer::Impl::UseLit(int variant, const Camera& camera, const glm::mat4& viewProjection,
                            const RenderSettings& settings) {
    gl::ShaderProgram& program = Lit(variant);
    program.Use();
    if (usedVariants & (1 << variant)) return;
    usedVariants |= 1 << variant;
    glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Light* light = Light::main();
    const glm::vec3 lightDirection = light ? light->Direction() : glm::vec3(0.f, -1.f, 0.f);
    const glm::vec3 lightColor = light ? Rgb(light->color) * light->intensity : glm::vec3(0.f);
    glUniform3fv(program.Location("uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform3fv(program.Location("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(program.Location("uAmbient"), 1, glm::value_ptr(Rgb(settings.ambientColor)));
    if (variant & kFog) {
        glUniform3fv(program.Location("uCameraPosition"), 1, glm::value_ptr(camera.transform().position()));
        glUniform3fv(program.Location("uFogColor"), 1, glm::value_ptr(Rgb(settings.fogColor)));
        glUniform2f(program.Location("uFog"), settings.fogStartDistance, settings.fogEndDistance);
    }
}

// Items [first, end) in their order, one instanced draw per run that shares shader, shape,
// texture and winding.
void Renderer::Impl::DrawItems(std::size_t first, std::size_t end, const Camera& camera,
                               const glm::mat4& viewProjection, const RenderSettings& settings) {
    if (first == end) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, meshSampler.Get());

    int variant = -1;
    GLuint boundTexture = 0;
    int frontFace = -1;
    while (first < end) {
        const DrawItem& item = items[first];
        std::size_t runEnd = first + 1;
        while (runEnd < end && items[runEnd].variant == item.variant && items[runEnd].mesh == item.mesh &&
               items[runEnd].texture == item.texture && items[runEnd].mirrored == item.mirrored) {
            ++runEnd;
        }
        if (item.variant != variant) {
            variant = item.variant;
            UseLit(variant, camera, viewProjection, settings);
        }
        glBindVertexArray(meshes[item.mesh].vao.Get());
        PointInstances(first);
        if (item.texture && item.texture != boundTexture) {
            boundTexture = item.texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        // Meshes wind counter-clockwise in world numbers; the view's forward flip shows that
        // as clockwise on screen (and a mirrored object flips it back).
        const int wanted = item.mirrored ? 1 : 0;
        if (wanted != frontFace) {
            frontFace = wanted;
            glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        }
        glDrawElementsInstanced(GL_TRIANGLES, meshes[item.mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(runEnd - first));
        ++stats.drawCalls;
        first = runEnd;
    }
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glFrontFace(GL_CCW);
}

// A playing effect shows as a burst of small cubes flying out from its object and
// shrinking over the effect's duration; effects carry no look of their own.
void Renderer::Impl::AddParticles(const glm::vec3& cameraPosition, const Frustum& frustum, bool fog) {
    constexpr int kBits = 8;
    const int box = static_cast<int>(PrimitiveType::Box);
    const float boxRadius = meshes[box].radius;
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->enabled() || !system->isPlaying()) continue;
        const float progress = system->duration > 0.f ? std::clamp(system->time() / system->duration, 0.f, 1.f) : 0.f;
        const glm::vec3 origin = system->transform().position();
        // Each start turns the burst a little, so repeated bursts do not look stamped.
        const glm::quat turn = glm::angleAxis(0.7f * static_cast<float>(system->PlayCount()), glm::vec3(0, 1, 0));
        const float size = 0.18f * (1.f - 0.8f * progress);
        const float reach = 0.2f + 1.2f * progress;
        for (int i = 0; i < kBits; ++i) {
            const glm::vec3 corner((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            const glm::vec3 position = origin + turn * (glm::normalize(corner) * reach);
            if (!frustum.MayShow(position, boxRadius * size)) continue;
            DrawItem& item = items.emplace_back();
            item.mesh = box;
            item.variant = fog ? kFog : 0;
            item.distance = glm::distance(position, cameraPosition);
            item.data[0] = {size, 0, 0, 0};
            item.data[1] = {0, size, 0, 0};
            item.data[2] = {0, 0, size, 0};
            item.data[3] = {position, 1.f};
            for (int c = 0; c < 3; ++c) item.data[4 + c] = glm::vec4(0.f);
            item.data[4][0] = item.data[5][1] = item.data[6][2] = 1.f / size;
            item.data[7] = {1.f, 0.92f, 0.55f, 1.f};
        }
    }
}

void Renderer::Impl::DrawScene(Camera& camera) {
    const RenderSettings* active = RenderSettings::Active();
    const RenderSettings& settings = active ? *active : RenderSettings::Defaults();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    usedVariants = 0;
    CollectMeshes(camera, viewProjection, settings.fog);
    UploadInstances();

    const bool sky = camera.clearFlags == CameraClearFlags::Skybox;
    const Color& bg = sky ? settings.skyBottomColor : camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // With a sky the clear paints the part below the horizon, where the sky is its bottom
    // colour; DrawSky fills in the rest.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawItems(0, opaqueCount, camera, viewProjection, settings);
    if (sky) DrawSky(camera, aspect, settings);
    if (opaqueCount < items.size()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawItems(opaqueCount, items.size(), camera, viewProjection, settings);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void Renderer::Impl::DrawUi(const Camera* camera) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // UI quads are given top-down, which GL sees as back faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    sprites.Begin(width, height);
    ui.Draw(width, height, camera);
    if (overlay) {
        sprites.SetClip(std::nullopt);
        sprites.SetDepthTest(false);
        ScreenPainter painter(sprites, ui.Fonts(), width, height);
        overlay(painter);
    }
    sprites.End();
    stats.drawCalls += sprites.DrawCalls();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::Impl::Present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, window.DrawableWidth(), window.DrawableHeight(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.SwapBuffers();
}

Renderer::Renderer(Window& window) : _impl(std::make_unique<Impl>(window)) {}

Renderer::~Renderer() {
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(*this);
}

void Renderer::Draw() {
    Impl& r = *_impl;
    r.stats = {};
    r.EnsureFrame(r.window.DrawableWidth(), r.window.DrawableHeight());
    glBindFramebuffer(GL_FRAMEBUFFER, r.frame.Get());
    glViewport(0, 0, r.width, r.height);
    // Canvases lay out against the frame being drawn.
    Canvas::SetScreenSize({static_cast<float>(r.width), static_cast<float>(r.height)});

    Camera* camera = Camera::main();
    if (camera) {
        r.DrawScene(*camera);
    } else {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    r.DrawUi(camera);
    r.drawn = true;
    if (r.present) r.Present();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage Renderer::ReadPixels() const {
    const Impl& r = *_impl;
    RgbaImage image;
    if (!r.drawn) return image;
    image.width = r.width;
    image.height = r.height;
    image.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frame.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL hands rows bottom first; pictures are read top first.
    const std::size_t row = static_cast<std::size_t>(r.width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < r.height / 2; ++y) {
        std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(r.height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) const {
    const RgbaImage image = ReadPixels();
    if (image.Empty()) {
        Log::Error("Renderer: no frame drawn yet, so no screenshot " + path.string());
        return false;
    }
    std::string error;
    if (!image.SavePng(path, &error)) {
        Log::Error("Renderer: " + error);
        return false;
    }
    return true;
}

void Renderer::Finish() const {
    glFinish();
}
void Renderer::SetOverlay(std::function<void(ScreenPainter&)> overlay) {
    _impl->overlay = std::move(overlay);
}
void Renderer::SetPresent(bool present) {
    _impl->present = present;
}
int Renderer::Width() const {
    return _impl->width;
}
int Renderer::Height() const {
    return _impl->height;
}
Renderer::FrameStats Renderer::LastFrameStats() const {
    return _impl->stats;
}

}  // namespace engine
