/*
 * Draws the scene through OpenGL, from mesh renderers and particles to the UI, and reads frames
 * back as images. render sets the GL state, then runs drawWorld for the main camera and each
 * overlay camera: gather culls and sorts, opaque instances go out in batches, then the sky,
 * transparent meshes and particles follow. Impl owns the GL objects, and its instance buffer is
 * refilled for every pass. GL state carries over from step to step, so the order of calls inside a
 * pass matters. A separate baseline path draws all meshes merged into one, and renderToRgba
 * renders into an off-screen target.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>
#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlShader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/UiRenderer.h"

namespace zk {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 7 per instance, matching MeshVertex and Instance.
// World mapping picks the plane from the dominant axis of the object-space normal and measures it
// in scaled units: a 10-unit plane scaled by 2, with a texture repeating every 0.5 m, shows 40
// repeats.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform int uUvMode;
uniform float uUvScale;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  // Squared axis scales: M * (n / s^2) is the inverse-transpose normal for rotation x scale.
  vec3 s2 = vec3(dot(M[0].xyz, M[0].xyz), dot(M[1].xyz, M[1].xyz), dot(M[2].xyz, M[2].xyz));
  vNormal = mat3(M) * (aNormal / max(s2, vec3(1e-8)));
  if (uUvMode == 1) {
    // World-scaled planar mapping: a floor of 20 m shows 20 repeats, not one stretched.
    vec3 p = aPos * sqrt(s2);
    vec3 an = abs(aNormal);
    vUv = (an.x >= an.y && an.x >= an.z) ? p.zy : (an.y >= an.z ? p.xz : p.xy);
    vUv *= uUvScale;
  } else {
    vUv = aUv;
  }
  vColor = iColor;
  gl_Position = uViewProj * (M * vec4(aPos, 1.0));
}
)";

// uLightDir points towards the light. The ambient factor runs from 0.5 for a face looking straight
// down to 1.1 for one looking straight up. Unlit meshes skip all of this and keep colour times
// texture.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uTextured == 1) c *= texture(uTex, vUv);
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, uLightDir), 0.0);
    // A little sky-from-above in the ambient keeps faces turned from the light readable.
    vec3 amb = uAmbient * (0.8 + 0.3 * n.y);
    c.rgb *= amb + uLightColor * d;
  }
  fragColor = c;
}
)";

// The sky is a grid of 8 x 16 cells over the screen, coloured per vertex: the gradient
// follows the view's pitch, and a software rasteriser pays almost nothing per pixel. It is
// drawn after the opaque world at the far plane, so only uncovered pixels are filled.
const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  int cx = cell % 8, cy = cell / 8;
  int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 p = vec2(float(cx + dx) / 8.0, float(cy + dy) / 16.0) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  vColor = d.y > 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Spreads a corner along the camera's right and up axes, so the quad faces the camera. Corners lie
// at 0.5 either way, which makes iPosSize.w the full width, and vC rescales them to -1..1 for the
// round falloff.
const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vC;
out vec4 vColor;
void main() {
  vec3 w = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  vC = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Opacity falls with the squared distance from the centre: 1 in the middle, 0.75 halfway out and 0
// at the rim. The quad's corners lie beyond the rim and are discarded.
const char* kParticleFs = R"(
in vec2 vC;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = 1.0 - dot(vC, vC);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Uploaded to the instance buffer byte for byte: four matrix columns, then the colour.
struct Instance {
  Mat4 model;
  Vec4 color;
};
// pointInstances relies on this size and on steps of 16 bytes; padding or a new field would shift
// what the shader reads.
static_assert(sizeof(Instance) == 80);

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  float radius = 1;
};

// One visible mesh: key is the sort and batch key packed in gather, and index points into
// instances, which stay in gathering order while the items are sorted.
struct Item {
  uint32_t key;
  float depth;
  uint32_t index;
};

// Six planes taken from a view-projection matrix, with their normals pointing inwards.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& m) {
    // GLM stores columns; the transpose makes the rows available as t[0] to t[3]. The clip test -w
    // <= x <= w then becomes row 3 plus or minus row 0, and likewise for y and z.
    Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Scaling to a unit normal makes the plane equation a distance in world units, which sees
    // compares with a radius.
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere that lies wholly behind one plane. One near a corner of the frustum may pass
  // although it is outside, which costs a draw but loses nothing visible.
  bool sees(Vec3 c, float r) const {
    for (auto& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

Vec3 toVec3(Color c) { return Vec3(c.r, c.g, c.b); }

}  // namespace

// Holds the GL objects and the working lists of a Renderer. The GL context must be current when it
// is built, used and destroyed.
struct Renderer::Impl {
  GLuint meshProg = 0, skyProg = 0, particleProg = 0;
  GLint uViewProj = -1, uUvMode = -1, uUvScale = -1, uTextured = -1, uUnlit = -1, uLightDir = -1, uLightColor = -1,
        uAmbient = -1, uTex = -1;
  GLint sInvViewProj = -1, sZenith = -1, sHorizon = -1, sGround = -1;
  GLint pViewProj = -1, pRight = -1, pUp = -1;
  std::array<GpuMesh, static_cast<size_t>(Primitive::Count)> meshes{};
  GLuint instanceVbo = 0, skyVao = 0, particleVao = 0, particleCornerVbo = 0, particleVbo = 0;
  std::unordered_map<std::string, int> textureIndex;  // name -> index into textures (0: none)
  std::vector<GLuint> textures{0};
  // Parallel to textures: both grow together in textureFor, and entry 0 stands for no texture.
  std::vector<float> textureRepeat{1.0f};
  std::vector<Instance> instances;
  std::vector<Item> items;
  std::vector<float> particleData;
  std::unique_ptr<UiRenderer> ui;
  // Baseline (benchmarks).
  GpuMesh merged;

  // Returns the index of a texture, creating it on first use. Unknown names are stored as 0 as
  // well, so the warning and the failed lookup happen once per name and not on every frame.
  int textureFor(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textureIndex.find(name);
    if (it != textureIndex.end()) return it->second;
    TextureImage img = makeProceduralTexture(name);
    int idx = 0;
    if (img.width > 0) {
      GLuint t = 0;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      // The mipmaps are made from level 0, so this follows the upload; the minifying filter set
      // below needs the full chain.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      textures.push_back(t);
      textureRepeat.push_back(img.repeatMetres);
      idx = static_cast<int>(textures.size() - 1);
    } else {
      spdlog::warn("unknown texture '{}': drawn in plain colour", name);
    }
    textureIndex[name] = idx;
    return idx;
  }

  // Creates the buffers and a VAO that joins the mesh's vertices with the shared instance buffer.
  // instanceVbo must exist already. The previous names in g are overwritten, so the caller has to
  // delete them first.
  void uploadMesh(GpuMesh& g, const MeshData& m) {
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the VAO, so the VAO has to stay bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    auto attr = [](GLuint loc, int n, size_t off) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(off));
    };
    attr(0, 3, offsetof(MeshVertex, position));
    attr(1, 3, offsetof(MeshVertex, normal));
    attr(2, 2, offsetof(MeshVertex, uv));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint i = 3; i <= 7; ++i) {
      glEnableVertexAttribArray(i);
      // A divisor of 1 advances these attributes once per instance instead of once per vertex.
      glVertexAttribDivisor(i, 1);
    }
    pointInstances(0);
    g.count = static_cast<GLsizei>(m.indices.size());
    g.radius = m.radius;
    glBindVertexArray(0);
  }

  // Points the per-instance attributes of the bound VAO at instance `first` of the buffer
  // (GLES 3.0 has no base instance).
  void pointInstances(size_t first) {
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come first. For first = 3 the matrix starts at byte 240 and the colour at byte 304.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 5; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + i * 16));
  }

  // Compiles the programs, then creates the buffers and the UI renderer. It returns false at the
  // first failure, and the destructor then releases whatever was made.
  bool build(const GlContext& ctx, std::string* error) {
    const char* h = ctx.shaderHeader();
    meshProg = buildProgram(h, kMeshVs, kMeshFs, error);
    // Each program is built only if the one before it succeeded, so checking the last one covers
    // all three and error keeps the first message.
    skyProg = meshProg ? buildProgram(h, kSkyVs, kSkyFs, error) : 0;
    particleProg = skyProg ? buildProgram(h, kParticleVs, kParticleFs, error) : 0;
    if (!particleProg) return false;
    uViewProj = glGetUniformLocation(meshProg, "uViewProj");
    uUvMode = glGetUniformLocation(meshProg, "uUvMode");
    uUvScale = glGetUniformLocation(meshProg, "uUvScale");
    uTextured = glGetUniformLocation(meshProg, "uTextured");
    uUnlit = glGetUniformLocation(meshProg, "uUnlit");
    uLightDir = glGetUniformLocation(meshProg, "uLightDir");
    uLightColor = glGetUniformLocation(meshProg, "uLightColor");
    uAmbient = glGetUniformLocation(meshProg, "uAmbient");
    uTex = glGetUniformLocation(meshProg, "uTex");
    sInvViewProj = glGetUniformLocation(skyProg, "uInvViewProj");
    sZenith = glGetUniformLocation(skyProg, "uZenith");
    sHorizon = glGetUniformLocation(skyProg, "uHorizon");
    sGround = glGetUniformLocation(skyProg, "uGround");
    pViewProj = glGetUniformLocation(particleProg, "uViewProj");
    pRight = glGetUniformLocation(particleProg, "uRight");
    pUp = glGetUniformLocation(particleProg, "uUp");
    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Room for 64 instances to begin with; each later upload replaces the storage at the size it
    // needs.
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance) * 64, nullptr, GL_STREAM_DRAW);
    // The slot number is the Primitive value, which is how drawWorld finds the mesh again.
    for (size_t i = 0; i < meshes.size(); ++i) uploadMesh(meshes[i], primitiveMesh(static_cast<Primitive>(i)));
    // The sky has no vertex data, as its shader works from gl_VertexID, but a core profile still
    // needs a VAO bound to draw.
    glGenVertexArrays(1, &skyVao);
    // Particles: a corner quad and per-particle position+size and colour.
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    // Two triangles written out as six corners, so no index buffer is needed.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleCornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    for (GLuint i = 1; i <= 2; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribDivisor(i, 1);
      // 32 bytes per particle: position and size at 0, colour at 16. The VAO keeps the buffer's
      // name, so drawParticles can replace the contents without setting this up again.
      glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(static_cast<size_t>((i - 1) * 16)));
    }
    glBindVertexArray(0);
    ui = UiRenderer::create(ctx, error);
    return ui != nullptr;
  }

  // Also runs after a build that stopped halfway: GL ignores the name 0 in these delete calls.
  ~Impl() {
    for (auto& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    if (merged.vao) {
      glDeleteVertexArrays(1, &merged.vao);
      glDeleteBuffers(1, &merged.vbo);
      glDeleteBuffers(1, &merged.ibo);
    }
    for (GLuint t : textures)
      if (t) glDeleteTextures(1, &t);
    GLuint bufs[] = {instanceVbo, particleCornerVbo, particleVbo};
    glDeleteBuffers(3, bufs);
    GLuint vaos[] = {skyVao, particleVao};
    glDeleteVertexArrays(2, vaos);
    glDeleteProgram(meshProg);
    glDeleteProgram(skyProg);
    glDeleteProgram(particleProg);
  }

  // Sets the light uniforms from the first active light in the active scene, or from a built-in
  // one when there is none. It writes to the program in use, so meshProg must be bound.
  void setLight() {
    Vec3 dir = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
    Vec3 col{1, 0.97f, 0.92f}, amb{0.42f, 0.42f, 0.46f};
    if (Scene* s = SceneManager::instance().activeScene())
      for (Light* l : s->findComponents<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        // The light shines along its forward axis, while the shader wants the direction back
        // towards it.
        dir = -l->transform().forward();
        col = toVec3(l->color) * l->intensity;
        amb = toVec3(l->ambient);
        break;
      }
    glUniform3fv(uLightDir, 1, glm::value_ptr(dir));
    glUniform3fv(uLightColor, 1, glm::value_ptr(col));
    glUniform3fv(uAmbient, 1, glm::value_ptr(amb));
  }

  // Fills what the opaque meshes left uncovered, with colours derived from the camera's
  // background. It leaves its own program and VAO bound and turns depth writes and culling on, so
  // the caller has to restore the mesh state before drawing more meshes.
  void drawSky(const Camera& cam, const Mat4& viewProj) {
    Vec3 bg = toVec3(cam.backgroundColor);
    glUseProgram(skyProg);
    glUniformMatrix4fv(sInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    // Zenith is a darker, bluer background; the horizon is the background moved 45 percent towards
    // white.
    Vec3 zenith = bg * Vec3(0.72f, 0.8f, 0.95f), horizon = glm::mix(bg, Vec3(1), 0.45f);
    Vec3 ground = glm::mix(bg, Vec3(0.46f, 0.43f, 0.4f), 0.75f);
    glUniform3fv(sZenith, 1, glm::value_ptr(zenith));
    glUniform3fv(sHorizon, 1, glm::value_ptr(horizon));
    glUniform3fv(sGround, 1, glm::value_ptr(ground));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 8 * 16 * 6);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }

  // Gathers what a camera sees into items (sorted) and instances.
  void gather(const Camera& cam, const Mat4& viewProj, const Mat4& view) {
    Frustum fr(viewProj);
    items.clear();
    instances.clear();
    for (MeshRenderer* r : MeshRenderer::live()) {
      if (!r->enabled()) continue;
      GameObject& o = r->gameObject();
      // Fully transparent meshes are dropped here, before any culling or texture work.
      if (!cam.seesLayer(o.layer) || r->color.a <= 0.0f) continue;
      Primitive p = primitiveFromName(r->mesh);
      const Mat4& m = o.transform().localToWorld();
      Vec3 centre{m[3]};
      // The mesh radius grows by the largest axis scale: a box of radius 0.87 scaled by (1, 3, 2)
      // is tested with 2.6, enough to enclose it however it is turned.
      float s = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
      if (!fr.sees(centre, meshes[static_cast<size_t>(p)].radius * s)) continue;
      int tex = textureFor(r->texture);
      bool transparent = r->color.a < 0.999f;
      // Bit 31 marks transparency, bits 24 to 30 hold the primitive, 1 to 23 the texture and bit 0
      // unlit. An opaque, unlit sphere (2) with texture 3 gives 0x02000007. drawWorld unpacks the
      // same layout, so both must change together.
      uint32_t key = (transparent ? 1u << 31 : 0) | static_cast<uint32_t>(p) << 24 | static_cast<uint32_t>(tex) << 1 |
                     (r->unlit ? 1u : 0u);
      // The camera looks along negative Z in view space, so the sign is turned to make depth grow
      // with distance.
      float depth = -(view * Vec4(centre, 1)).z;
      items.push_back({key, depth, static_cast<uint32_t>(instances.size())});
      instances.push_back({m, r->color});
    }
    // Opaque items come first, ordered by key so that equal ones are neighbours and can share a
    // draw call. Among them depth plays no part, since the depth buffer settles what is visible.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if ((a.key >> 31) != (b.key >> 31)) return (a.key >> 31) < (b.key >> 31);
      if (a.key >> 31) return a.depth > b.depth;  // transparent: back to front
      return a.key < b.key;
    });
  }

  // One camera's pass. The GL viewport must be set already; sky is false for overlay cameras,
  // whose background is the picture already drawn. Counts are added to st.
  void drawWorld(const Camera& cam, float aspect, Stats& st, bool sky) {
    Mat4 view = cam.viewMatrix(), proj = cam.projectionMatrix(aspect), viewProj = proj * view;
    gather(cam, viewProj, view);
    // Instances in draw order, uploaded once for the pass.
    std::vector<Instance> sorted;
    sorted.reserve(items.size());
    for (auto& it : items) sorted.push_back(instances[it.index]);
    // Uniforms belong to a program, and the last pass or the UI may have left another one in use.
    restoreMeshState(viewProj);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // An empty pass still allocates room for one instance, so the buffer never has size zero.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(1, sorted.size()) * sizeof(Instance)),
                 sorted.empty() ? nullptr : sorted.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    for (size_t i = 0; i < items.size();) {
      uint32_t key = items[i].key;
      size_t j = i + 1;
      bool transparent = key >> 31;
      // Items with the same key become one instanced draw. Transparent items go out one at a time,
      // which keeps their back-to-front order across different meshes.
      if (!transparent)
        while (j < items.size() && items[j].key == key) ++j;
      // The sky goes in before the first transparent mesh, so that mesh blends over it. This must
      // also precede the blending setup below, because drawSky turns depth writes back on.
      if (transparent && sky) {
        drawSky(cam, viewProj);
        restoreMeshState(viewProj);
        sky = false;
      }
      if (transparent && !blending) {
        glEnable(GL_BLEND);
        // Alpha has its own factors: over an opaque pixel, a + 1 * (1 - a) stays 1, so blending
        // does not make holes in a saved image.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against depth but do not write it, so they cannot
        // hide what is blended later.
        glDepthMask(GL_FALSE);
        blending = true;
      }
      auto prim = static_cast<Primitive>((key >> 24) & 0x7f);
      int tex = static_cast<int>((key >> 1) & 0x7fffff);
      const GpuMesh& g = meshes[static_cast<size_t>(prim)];
      glBindVertexArray(g.vao);
      // Instances were uploaded in item order, so item i is also instance i of the buffer.
      pointInstances(i);
      glUniform1i(uUnlit, key & 1);
      glUniform1i(uTextured, tex ? 1 : 0);
      if (tex) {
        glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(tex)]);
        // A quad keeps its own coordinates and shows the texture once across its face; other
        // shapes use world-scaled mapping.
        glUniform1i(uUvMode, prim == Primitive::Quad ? 0 : 1);
        glUniform1f(uUvScale, 1.0f / textureRepeat[static_cast<size_t>(tex)]);
      }
      glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(j - i));
      ++st.drawCalls;
      st.instances += static_cast<int>(j - i);
      i = j;
    }
    // Reached with sky still set when the pass had no transparent mesh, so blending is still off
    // here.
    if (sky) drawSky(cam, viewProj);
    drawParticles(cam, viewProj, st, blending);
    if (blending) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }

  // Makes the mesh program current and sets its per-pass uniforms again. Needed at the start of a
  // pass and after drawSky.
  void restoreMeshState(const Mat4& viewProj) {
    glUseProgram(meshProg);
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uTex, 0);
    setLight();
  }

  // Gathers the particles of the active and persistent scenes into one buffer and draws them in a
  // single call. They are blended in gathering order, without sorting by depth. If blending was
  // off it is switched on and reported through the reference, so that drawWorld switches it off
  // again.
  void drawParticles(const Camera& cam, const Mat4& viewProj, Stats& st, bool& blending) {
    particleData.clear();
    SceneManager& sm = SceneManager::instance();
    for (Scene* s : {sm.activeScene(), &sm.persistentScene()}) {
      if (!s) continue;
      for (ParticleEffect* e : s->findComponents<ParticleEffect>()) {
        if (!e->isActiveAndEnabled() || !cam.seesLayer(e->gameObject().layer)) continue;
        for (auto& p : e->particles()) {
          Color c = e->colorOf(p);
          // Eight floats per particle, in the layout build gave the particle VAO; the instance
          // count below divides by the same eight.
          particleData.insert(particleData.end(), {p.position.x, p.position.y, p.position.z, e->sizeOf(p), c.r, c.g,
                                                   c.b, c.a});
        }
      }
    }
    if (particleData.empty()) return;
    if (!blending) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    glUseProgram(particleProg);
    glUniformMatrix4fv(pViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    Vec3 right = cam.transform().right(), up = cam.transform().up();
    glUniform3fv(pRight, 1, glm::value_ptr(right));
    glUniform3fv(pUp, 1, glm::value_ptr(up));
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(float)), particleData.data(),
                 GL_STREAM_DRAW);
    auto n = static_cast<GLsizei>(particleData.size() / 8);
    // The dots face the camera whichever way it turns: never culled as back faces.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, n);
    glEnable(GL_CULL_FACE);
    ++st.drawCalls;
    st.particles += n;
  }
};

// Returns null if building fails. The half-built renderer is then destroyed, which frees its GL
// objects.
std::unique_ptr<Renderer> Renderer::create(const GlContext& ctx, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->impl_ = std::make_unique<Impl>();
  if (!r->impl_->build(ctx, error)) return nullptr;
  return r;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

// Turns a camera's fractional viewport into pixels: (0.5, 0, 0.5, 1) on 1280 x 720 gives x 640 and
// a size of 640 x 720. Width and height are at least 1, so the aspect ratio cannot divide by zero.
static void viewportOf(const Camera& c, int w, int h, int& x, int& y, int& vw, int& vh) {
  x = static_cast<int>(std::lround(c.viewport.x * w));
  y = static_cast<int>(std::lround(c.viewport.y * h));
  vw = std::max(1, static_cast<int>(std::lround(c.viewport.z * w)));
  vh = std::max(1, static_cast<int>(std::lround(c.viewport.w * h)));
}

// Draws a whole frame into whichever framebuffer is bound. The state is set anew each time because
// the UI step at the end switches depth testing and culling off.
void Renderer::render(int w, int h) {
  Impl& m = *impl_;
  stats_ = Stats{};
  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at depth 1, the same value the buffer is cleared to, so a plain less-than
  // test would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes are counter-clockwise in the game's left-handed space; the view flips Z.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // glClear respects the depth mask: with writes off, the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  glViewport(0, 0, w, h);
  Camera* main = Camera::main();
  glClearColor(0.18f, 0.18f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (main) {
    int x, y, vw, vh;
    viewportOf(*main, w, h, x, y, vw, vh);
    glViewport(x, y, vw, vh);
    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    m.drawWorld(*main, aspect, stats_, true);
    ++stats_.cameras;
    // Overlay cameras above the main one, in depth order.
    std::vector<Camera*> overlays;
    if (Scene* s = SceneManager::instance().activeScene())
      for (Camera* c : s->findComponents<Camera>())
        if (c->isActiveAndEnabled() && c->clearDepthOnly && c->depth > main->depth) overlays.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the scene returned them.
    std::stable_sort(overlays.begin(), overlays.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : overlays) {
      viewportOf(*c, w, h, x, y, vw, vh);
      glViewport(x, y, vw, vh);
      // Clearing depth lets an overlay draw over everything before it. glClear is not limited by
      // the viewport, so the whole depth buffer goes, which is fine as earlier cameras are
      // finished.
      glClear(GL_DEPTH_BUFFER_BIT);
      m.drawWorld(*c, static_cast<float>(vw) / static_cast<float>(vh), stats_, false);
      ++stats_.cameras;
    }
  }
  // The UI covers the full frame, whatever viewport the last camera used.
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  stats_.uiVertices = m.ui->render(w, h);
  if (stats_.uiVertices) ++stats_.drawCalls;
  glBindVertexArray(0);
}

// Bakes every live mesh, already moved to world space, into one static mesh for renderBaseline. It
// is a snapshot: objects that move later stay where they were until this is called again.
void Renderer::prepareBaseline() {
  Impl& m = *impl_;
  Camera* cam = Camera::main();
  if (!cam) return;
  std::vector<MeshVertex> verts;
  // 32-bit indices, because the merged scene can exceed the 65536 vertices that 16 bits can
  // address.
  std::vector<uint32_t> idx;
  for (MeshRenderer* r : MeshRenderer::live()) {
    const MeshData& md = primitiveMesh(primitiveFromName(r->mesh));
    const Mat4& w = r->gameObject().transform().localToWorld();
    auto base = static_cast<uint32_t>(verts.size());
    // v is a copy, so the shared primitive mesh stays untouched.
    for (auto v : md.vertices) {
      v.position = Vec3(w * Vec4(v.position, 1));
      v.normal = glm::normalize(Vec3(w * Vec4(v.normal, 0)));
      verts.push_back(v);
    }
    for (auto i : md.indices) idx.push_back(base + i);
  }
  // uploadMesh generates new names, so the old buffers have to be freed first.
  if (m.merged.vao) {
    glDeleteVertexArrays(1, &m.merged.vao);
    glDeleteBuffers(1, &m.merged.vbo);
    glDeleteBuffers(1, &m.merged.ibo);
  }
  MeshData dummy;
  // Uploading an empty mesh sets up the VAO and its attributes; the real data then replaces the
  // contents of the same buffers.
  m.uploadMesh(m.merged, dummy);
  glBindVertexArray(m.merged.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.merged.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.merged.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  // uploadMesh stored the empty mesh's count of 0, so the real one is set here.
  m.merged.count = static_cast<GLsizei>(idx.size());
  glBindVertexArray(0);
}

// Draws the merged mesh in one call with an identity instance in plain grey, with no culling,
// sorting, textures, sky or UI. Does nothing until prepareBaseline has run with a main camera
// present.
void Renderer::renderBaseline(int w, int h) {
  Impl& m = *impl_;
  Camera* cam = Camera::main();
  if (!cam || !m.merged.vao) return;
  glViewport(0, 0, w, h);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glClearColor(0.5f, 0.6f, 0.7f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mat4 viewProj = cam->projectionMatrix(static_cast<float>(w) / h) * cam->viewMatrix();
  Instance one{Mat4(1), Vec4(0.8f, 0.8f, 0.8f, 1)};
  glUseProgram(m.meshProg);
  glUniformMatrix4fv(m.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  m.setLight();
  glUniform1i(m.uUnlit, 0);
  glUniform1i(m.uTextured, 0);
  glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
  // This overwrites the shared instance buffer, which drawWorld fills again before it draws.
  glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
  glBindVertexArray(m.merged.vao);
  m.pointInstances(0);
  glDrawElementsInstanced(GL_TRIANGLES, m.merged.count, GL_UNSIGNED_INT, nullptr, 1);
  glBindVertexArray(0);
}

// Creates a framebuffer with a colour and a depth renderbuffer. It stays bound afterwards, and
// renderToRgba relies on that to have its frame land here. Check ok() before drawing.
OffscreenTarget::OffscreenTarget(int w, int h) : w_(w), h_(h) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(2, rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
  // Goes back to the default framebuffer before this one is deleted.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(2, rb_);
  glDeleteFramebuffers(1, &fbo_);
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::read(std::vector<uint8_t>& rgba) const {
  bind();
  readFramebuffer(w_, h_, rgba);
}

// Reads the bound framebuffer into rgba, resized to w * h * 4 bytes with the top row first.
void readFramebuffer(int w, int h, std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom to top; images top to bottom.
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(h - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
}

// Renders one frame off screen. It uses the current GL context if there is one and asks for a
// headless one otherwise. On failure it returns false and leaves rgba as it was; error may be
// null.
bool renderToRgba(int w, int h, std::vector<uint8_t>& rgba, std::string* error) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    if (error) *error = "bad image size";
    return false;
  }
  GlContext* ctx = GlContext::current();
  if (!ctx) ctx = GlContext::headless(error);
  if (!ctx) return false;
  ctx->makeCurrent();
  Renderer* r = ctx->renderer(error);
  if (!r) return false;
  OffscreenTarget target(w, h);
  if (!target.ok()) {
    if (error) *error = "off-screen framebuffer incomplete";
    return false;
  }
  r->render(w, h);
  target.read(rgba);
  return true;
}

// Refuses a buffer shorter than w * h * 4 bytes, which the encoder would read past. Rows are taken
// as tightly packed, top row first.
bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
  if (rgba.size() < static_cast<size_t>(w) * h * 4) return false;
  return stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace zk
