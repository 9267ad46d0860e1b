// [SECTION] Shaders
// [SECTION] GL state
// [SECTION] Resources
// [SECTION] Submission
// [SECTION] 3D pass
// [SECTION] Overlay pass
// [SECTION] Read-back
#include <epoxy/gl.h>

#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace engine {

// [SECTION] Shaders

namespace {

// Lighting and fog are worked out per vertex: the placeholder art is flat-shaded with
// per-face normals, so this looks the same, and llvmpipe's cost is in per-vertex and
// per-triangle work, where fewer varyings make triangle set-up cheaper.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogParams;
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 albedo = vec4(aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a), iColor.a) * uColor;
    vec3 rgb = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(mat3(iModel) * aNormal);
        rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    }
    vColor = vec4(rgb + uEmission, albedo.a);
    vUv = aUv;
    vFog = 1.0;
    if (uFogMode != 0) {
        float d = length(world.xyz - uCameraPos);
        vFog = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                             : exp(-uFogParams.z * d);
    }
    gl_Position = uViewProj * world;
}
)";

// Untextured materials skip the sampler: software texturing is dear per fragment.
const char* kLitFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
    oColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// Makes one triangle that covers the viewport from the vertex number alone, without buffers:
// vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3). The sky and the grading program both
// link this vertex shader, and their draws bind the empty vertex array and ask for three vertices.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel onto the near and the far plane and takes the direction between the two
// points, so the camera position drops out. The gradient runs with the upward part of that
// direction; below the horizon the clamp holds it at uHorizon.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    oColor = mix(uHorizon, uTop, clamp(dir.y, 0.0, 1.0));
}
)";

// The full-screen grading pass: the scene as drawn, tinted, hue-rotated about the grey axis,
// contrast, brightness and saturation, then blur or sharpening from the four neighbours and
// the vignette toward the rim.
const char* kGradingFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform vec4 uColor;
uniform float uHueCos;
uniform float uHueSin;
uniform vec3 uHueVector;
uniform float uContrast;
uniform float uBrightness;
uniform float uSaturation;
uniform int uBlur;
uniform float uBlurAmount;
uniform int uSharpen;
uniform float uCentral;
uniform float uSide;
uniform int uVignette;
uniform vec4 uVignetteColor;
uniform float uVignetteAmount;
uniform float uVignetteSoftness;
out vec4 oColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 c = texture(uScene, uv).rgb;
    if (uBlur == 1 || uSharpen == 1) {
        vec2 d = uTexel * (uBlur == 1 ? max(uBlurAmount, 1.0) : 1.0);
        vec3 n = texture(uScene, uv + vec2(d.x, 0.0)).rgb + texture(uScene, uv - vec2(d.x, 0.0)).rgb +
                 texture(uScene, uv + vec2(0.0, d.y)).rgb + texture(uScene, uv - vec2(0.0, d.y)).rgb;
        if (uSharpen == 1) c = c * uCentral - n * uSide;
        if (uBlur == 1) c = mix(c, (c + n) * 0.2, texture(uMask, uv).r);
    }
    c *= uColor.rgb;
    const vec3 axis = vec3(0.57735);
    c = c * uHueCos + cross(axis, c) * uHueSin + uHueVector * dot(axis, c);
    c = (c - 0.5) * uContrast + 0.5 + (uBrightness - 0.5) * 2.0;
    c = mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, uSaturation);
    if (uVignette == 1) {
        float x = 1.0 - length(vNdc) * 0.70710678;
        float t = clamp((x - uVignetteAmount) / min(uVignetteSoftness - uVignetteAmount, -1e-4), 0.0, 1.0);
        c = mix(c, uVignetteColor.rgb, t * uVignetteColor.a);
    }
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Takes positions in pixels from the bottom-left corner and maps them to clip space: on an 800 by
// 600 screen, (400, 300) becomes (0, 0) and (800, 600) becomes (1, 1).
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture multiplies the vertex colour, so a quad whose handle resolves to the white texture
// shows its plain colour.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

// The prefix goes in front of the source as a separate string. GLSL wants #version before anything
// else, so the lit sources leave it out and take it from the prefix, which also lets one source
// build two variants; the other shaders carry their own and use the empty prefix. Returns 0 and
// fills error on failure.
GLuint Compile(GLenum type, const char* source, std::string& error, const char* prefix = "") {
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns the program, or 0 with error filled and nothing left allocated. If the fragment shader
// fails, the vertex shader already made has to be deleted here.
GLuint Link(const char* vertex, const char* fragment, std::string& error, const char* prefix = "") {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error, prefix);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error, prefix);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it together with the program, so nothing
    // else has to remember these two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// One element of the instance stream. DrawCamera reads it with a stride of sizeof(GpuInstance),
// the matrix columns as attributes 4 to 7 and the colour as attribute 8, so a change of layout
// must be matched in the attribute pointers and in the lit vertex shader.
struct GpuInstance {
    glm::mat4 model;
    glm::vec4 color;
};
// 64 bytes of matrix plus 16 of colour; padding would show up here at compile time.
static_assert(sizeof(GpuInstance) == 80);

// Matches attributes 0 to 2 of the overlay vertex shader; RenderOverlay writes six of these per
// quad.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace

// [SECTION] GL state

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    float radius = 0.0f;  // bounding sphere around the origin, for culling
    // Tiny meshes (far levels of detail) keep a CPU copy: large groups of them are moved
    // into one vertex stream on the CPU, because llvmpipe pays per instance far more
    // than transforming a few vertices costs.
    std::vector<Vertex> cpuVertices;
    std::vector<std::uint32_t> cpuIndices;
    // drawAsQuad meshes: the upright quad of the bounds, in the average colour.
    bool quad = false;
    glm::vec3 quadBase{0.0f};  // bottom centre
    glm::vec2 quadExtents{0.0f};  // half sizes along x and z
    float quadHeight = 0.0f;
    glm::vec4 quadColour{1.0f};  // alpha: average tint weight
};

// A mesh of up to 32 vertices keeps its CPU copy, and an opaque group of it is merged from 32
// instances up. A group of 31 is still drawn with GPU instancing.
constexpr std::size_t kMergeMaxVertices = 32;
constexpr std::size_t kMergeMinInstances = 32;

// A non-zero framebuffer is what marks a render texture: RenderToTexture refuses a target without
// one. The size is kept for the bounds check in UpdateTexture and as the screen size while
// rendering into the texture.
struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    GLuint framebuffer = 0, depth = 0;  // render textures only
};

// Frees the GL objects and leaves the map entry alone, so the caller has to erase the entry or be
// tearing the whole map down.
void DeleteTexture(const GpuTexture& t) {
    glDeleteTextures(1, &t.id);
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
}

// Uniform locations of one variant, looked up once in Create. A uniform the variant does not use,
// such as uTexture without TEXTURED, gets location -1, and GL ignores writes to -1, so both
// variants can be fed by the same code.
struct LitProgram {
    GLuint id = 0;
    GLint viewProj, color, emission, texture, lit, lightDir, lightColor, ambient, cameraPos, fogMode, fogColor,
        fogParams;
};

// One submitted draw. The instances themselves sit in the shared array, and because that array
// just grows until BeginFrame clears it, the index range stays valid when its storage moves.
struct PendingBatch {
    MeshLodGroup lods;
    MaterialPtr material;
    std::uint32_t layer = 0;
    std::size_t first = 0, count = 0;  // range in GlState::instances
};

// The instances of one camera that share a mesh and a material. The range offset, count refers to
// the staging array; count first tallies the instances, then is reset and serves as the write
// position while the array is filled. The pointers lead into the mesh map and the batches, so
// neither may lose entries while a camera is drawn.
struct DrawGroup {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    std::size_t count = 0, offset = 0;
    bool merged = false;
    std::size_t firstIndex = 0;  // in the merged index stream
    std::size_t indexCount = 0;
};

// Materials are compared by address: two separate materials with equal settings form two groups.
struct GroupKey {
    std::uint32_t mesh;
    const Material* material;
    bool operator==(const GroupKey& o) const { return mesh == o.mesh && material == o.material; }
};
struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        // Mesh ids are small consecutive numbers; the multiplication spreads them over the whole
        // word before they are mixed with the pointer's hash.
        return std::hash<const void*>()(k.material) ^ (static_cast<std::size_t>(k.mesh) * 0x9E3779B97F4A7C15ull);
    }
};

struct GradingProgram {
    GLuint id = 0;
    GLint scene, mask, texel, color, hueCos, hueSin, hueVector, contrast, brightness, saturation, blur, blurAmount,
        sharpen, central, side, vignette, vignetteColor, vignetteAmount, vignetteSoftness;
};

// The scene's own target while a grading pass is on: made at the first graded frame and
// again when the screen size changes.
struct SceneTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0, 0};
};

// Everything the renderer keeps between calls: GL object names, the resource maps, the submissions
// of the current frame and the scratch arrays. BeginFrame empties the submissions, the draw calls
// add to them, and DrawCamera reads them without consuming them, so several cameras can draw the
// same frame.
struct GlState {
    Window* window = nullptr;
    GradingProgram grading;
    SceneTarget sceneTarget;
    LitProgram lit[2];  // untextured, textured
    GLuint skyProgram = 0, overlayProgram = 0;
    GLint skyInvViewProj = -1, skyTop = -1, skyHorizon = -1, overlayScreen = -1, overlayTexture = -1;
    GLuint emptyVao = 0, instanceVbo = 0, overlayVao = 0, overlayVbo = 0;
    GLuint whiteTexture = 0;
    std::size_t instanceCapacity = 0, overlayCapacity = 0;

    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    // Meshes and textures share this counter. An id is not handed out again short of a 32-bit
    // wrap, so a handle to a destroyed resource finds nothing instead of a newer one.
    std::uint32_t nextId = 1;

    std::vector<Instance> instances;
    std::vector<PendingBatch> batches;
    std::vector<OverlayQuad> quads;

    // Scratch reused every camera, so a steady frame allocates nothing.
    std::unordered_map<GroupKey, int, GroupKeyHash> groupIndex;
    std::vector<DrawGroup> groups;
    std::vector<int> instanceGroup;
    std::vector<GpuInstance> staging;
    std::vector<int> quadOrder;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<Vertex> mergedVertices;
    std::vector<std::uint32_t> mergedIndices;
    GLuint mergedVao = 0, mergedVbo = 0, mergedEbo = 0;
    std::size_t mergedVertexCapacity = 0, mergedIndexCapacity = 0;

    // An unknown or destroyed texture resolves to white, which leaves the colour it multiplies
    // unchanged.
    GLuint TextureId(TextureHandle handle) const {
        auto it = textures.find(handle.id);
        return it == textures.end() ? whiteTexture : it->second.id;
    }
};

GlRenderer::GlRenderer() : gl(std::make_unique<GlState>()) {}

// Also runs for a renderer that Create gave up on half way. Names not yet made are still 0, and
// the GL delete calls ignore 0. The GL context has to be current here, as for every GL call.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : gl->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : gl->textures) DeleteTexture(t);
    glDeleteTextures(1, &gl->whiteTexture);
    glDeleteBuffers(1, &gl->instanceVbo);
    glDeleteBuffers(1, &gl->mergedVbo);
    glDeleteBuffers(1, &gl->mergedEbo);
    glDeleteVertexArrays(1, &gl->mergedVao);
    glDeleteBuffers(1, &gl->overlayVbo);
    glDeleteVertexArrays(1, &gl->overlayVao);
    glDeleteVertexArrays(1, &gl->emptyVao);
    glDeleteProgram(gl->lit[0].id);
    glDeleteProgram(gl->lit[1].id);
    glDeleteProgram(gl->skyProgram);
    glDeleteProgram(gl->overlayProgram);
    glDeleteProgram(gl->grading.id);
    const SceneTarget& st = gl->sceneTarget;
    if (st.framebuffer) glDeleteFramebuffers(1, &st.framebuffer);
    if (st.color) glDeleteTextures(1, &st.color);
    if (st.depth) glDeleteRenderbuffers(1, &st.depth);
}

// Builds the programs, the vertex arrays and the white texture, and hands the renderer over once
// all of it worked. On failure the result carries the error text and no renderer, and the local
// pointer's destructor frees what was made so far. The window is kept by address and not owned.
GlRenderer::CreateResult GlRenderer::Create(Window& window) {
    CreateResult result;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    GlState& s = *r->gl;
    s.window = &window;
    std::string error;
    s.lit[0].id = Link(kLitVertex, kLitFragment, error, "#version 330 core\n");
    // Each link runs only if the one before succeeded, so a non-zero grading program at the end
    // proves that all five linked, and error still holds the first failure rather than a later
    // one.
    if (s.lit[0].id) s.lit[1].id = Link(kLitVertex, kLitFragment, error, "#version 330 core\n#define TEXTURED 1\n");
    if (s.lit[1].id) s.skyProgram = Link(kSkyVertex, kSkyFragment, error);
    if (s.skyProgram) s.overlayProgram = Link(kOverlayVertex, kOverlayFragment, error);
    if (s.overlayProgram) s.grading.id = Link(kSkyVertex, kGradingFragment, error);
    if (!s.grading.id) {
        result.error = error;
        return result;
    }
    for (LitProgram& p : s.lit) {
        p.viewProj = glGetUniformLocation(p.id, "uViewProj");
        p.color = glGetUniformLocation(p.id, "uColor");
        p.emission = glGetUniformLocation(p.id, "uEmission");
        p.texture = glGetUniformLocation(p.id, "uTexture");
        p.lit = glGetUniformLocation(p.id, "uLit");
        p.lightDir = glGetUniformLocation(p.id, "uLightDir");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
        p.fogMode = glGetUniformLocation(p.id, "uFogMode");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.fogParams = glGetUniformLocation(p.id, "uFogParams");
    }
    s.skyInvViewProj = glGetUniformLocation(s.skyProgram, "uInvViewProj");
    s.skyTop = glGetUniformLocation(s.skyProgram, "uTop");
    s.skyHorizon = glGetUniformLocation(s.skyProgram, "uHorizon");
    s.overlayScreen = glGetUniformLocation(s.overlayProgram, "uScreen");
    s.overlayTexture = glGetUniformLocation(s.overlayProgram, "uTexture");
    {
        GradingProgram& g = s.grading;
        auto at = [&](const char* name) { return glGetUniformLocation(g.id, name); };
        g.scene = at("uScene");
        g.mask = at("uMask");
        g.texel = at("uTexel");
        g.color = at("uColor");
        g.hueCos = at("uHueCos");
        g.hueSin = at("uHueSin");
        g.hueVector = at("uHueVector");
        g.contrast = at("uContrast");
        g.brightness = at("uBrightness");
        g.saturation = at("uSaturation");
        g.blur = at("uBlur");
        g.blurAmount = at("uBlurAmount");
        g.sharpen = at("uSharpen");
        g.central = at("uCentral");
        g.side = at("uSide");
        g.vignette = at("uVignette");
        g.vignetteColor = at("uVignetteColor");
        g.vignetteAmount = at("uVignetteAmount");
        g.vignetteSoftness = at("uVignetteSoftness");
    }

    // The core profile needs a vertex array bound even for a draw that reads no attributes; the
    // sky and the grading pass bind this one.
    glGenVertexArrays(1, &s.emptyVao);
    glGenBuffers(1, &s.instanceVbo);
    glGenVertexArrays(1, &s.mergedVao);
    glGenBuffers(1, &s.mergedVbo);
    glGenBuffers(1, &s.mergedEbo);
    // The element buffer binding is recorded in the vertex array, so it has to be made while this
    // one is bound. Attributes 4 to 8 are left disabled on purpose: merged vertices already carry
    // the instance transform and tint, and the shader then reads constant values instead.
    glBindVertexArray(s.mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.mergedVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.mergedEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &s.overlayVao);
    glGenBuffers(1, &s.overlayVbo);
    // The attribute pointers remember the buffer's name, not its storage, so RenderOverlay can
    // give the buffer new storage every frame without setting them again.
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // There are no mipmaps, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (glGetError() != GL_NO_ERROR) {
        result.error = "OpenGL set-up failed";
        return result;
    }
    result.renderer = std::move(r);
    return result;
}

// [SECTION] Resources

MeshHandle GlRenderer::CreateMesh(const MeshData& mesh) {
    // Refused before any GL object exists, so there is nothing to clean up; the caller gets a
    // default handle.
    if (mesh.IsEmpty() || !mesh.IsValid()) {
        Log::Warning("Mesh '" + mesh.name + "' has no valid triangles; not created");
        return {};
    }
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Instance attributes: enabled here, pointed at the instance stream for each draw.
    for (GLuint i = 4; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        // Advances the attribute once per instance instead of once per vertex. The mat4 at
        // location 4 takes four slots, one per column, so the matrix fills 4 to 7 and the colour
        // is 8.
        glVertexAttribDivisor(i, 1);
    }
    // Bound while the mesh's vertex array is bound, which stores it there; drawing later needs no
    // more than the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    if (mesh.NeedsWideIndices()) {
        m.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4), mesh.indices.data(),
                     GL_STATIC_DRAW);
    } else {
        // Narrowing to 16 bits halves the index memory and matches the default indexType. It
        // relies on NeedsWideIndices having ruled out any index above 65535.
        std::vector<std::uint16_t> narrow(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * 2), narrow.data(), GL_STATIC_DRAW);
    }
    // Unbound so that a later element buffer binding cannot replace the one stored in this mesh.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    if (mesh.vertices.size() <= kMergeMaxVertices) {
        m.cpuVertices = mesh.vertices;
        m.cpuIndices = mesh.indices;
    }
    // Measured from the mesh origin, not from the centre of its bounds, because culling uses the
    // instance's translation as the sphere's centre. A mesh standing from (0, 0, 0) to (0, 2, 0)
    // gets radius 2, not 1.
    for (const Vertex& v : mesh.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    if (mesh.drawAsQuad) {
        const Bounds b = mesh.ComputeBounds();
        m.quad = true;
        // For bounds from (-0.5, 0, -1.5) to (0.5, 2, 1.5) this gives the base (0, 0, 0), the
        // extents (0.5, 1.5) and the height 2.
        m.quadBase = {b.Center().x, b.min.y, b.Center().z};
        m.quadExtents = {b.Extents().x, b.Extents().z};
        m.quadHeight = b.max.y - b.min.y;
        glm::vec4 sum(0.0f);
        for (const Vertex& v : mesh.vertices) sum += v.colour;
        // The alpha of a vertex colour says how strongly the instance colour tints it, so its
        // average becomes the tint weight of the whole quad.
        m.quadColour = sum / static_cast<float>(mesh.vertices.size());
        if (m.cpuVertices.empty()) {  // the quad is built on the CPU whatever the mesh's size
            // A single vertex will do: DrawCamera tests the copy for being non-empty before it
            // merges a group, and its quad branch then builds the corners from the quad fields.
            m.cpuVertices = {mesh.vertices.front()};
            m.cpuIndices = {0};
        }
    }
    const std::uint32_t id = gl->nextId++;
    gl->meshes.emplace(id, m);
    return {id};
}

void GlRenderer::DestroyMesh(MeshHandle mesh) {
    // Batches already submitted with this mesh do no harm: DrawCamera looks the id up again and
    // skips a level whose mesh is gone.
    auto it = gl->meshes.find(mesh.id);
    if (it == gl->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    gl->meshes.erase(it);
}

TextureHandle GlRenderer::CreateTexture(int width, int height, const std::uint8_t* pixels, TextureDesc desc) {
    // Both sides have to lie between 1 and 16384; anything else is logged and returns a default
    // handle.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Warning("Texture of size " + std::to_string(width) + "x" + std::to_string(height) + " not created");
        return {};
    }
    GpuTexture t{0, width, height, desc.format};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows come without padding. With GL's default alignment of 4, an Alpha8 texture 5 pixels wide
    // would be read in steps of 8 bytes instead of 5 and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> cleared;
    const int bpp = desc.format == TextureFormat::Alpha8 ? 1 : 4;
    if (!pixels) {
        // Passing null to glTexImage2D would leave the contents undefined, so a texture without
        // pixels starts out as all zeros.
        cleared.assign(static_cast<std::size_t>(width) * height * bpp, 0);
        pixels = cleared.data();
    }
    if (desc.format == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Stored as one red channel but sampled as (1, 1, 1, red). Multiplied by a vertex colour,
        // it keeps the colour and uses the stored value as coverage, so the shaders need no
        // special case for this format.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    const GLint filter = desc.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Both filters avoid mipmaps, as just level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::uint32_t id = gl->nextId++;
    gl->textures.emplace(id, t);
    return {id};
}

// Replaces a rectangle of an existing texture. The pixels have to be tightly packed in the
// texture's own format: one byte each for Alpha8, four otherwise. Returns false, with the texture
// untouched, for an unknown handle, null pixels or a rectangle that does not fit.
bool GlRenderer::UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const std::uint8_t* pixels) {
    auto it = gl->textures.find(texture.id);
    if (it == gl->textures.end() || !pixels) return false;
    const GpuTexture& t = it->second;
    // The rectangle is refused, not clipped: on a texture 64 wide, x = 60 with width 8 ends at 68
    // and is rejected.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) {
        Log::Warning("Texture update " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                     std::to_string(x) + "," + std::to_string(y) + " is outside the texture; ignored");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = t.format == TextureFormat::Alpha8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return true;
}

void GlRenderer::DestroyTexture(TextureHandle texture) {
    auto it = gl->textures.find(texture.id);
    if (it == gl->textures.end()) return;
    // From here on the handle misses the map: overlay quads using it fall back to white, and
    // materials using it take the untextured variant.
    DeleteTexture(it->second);
    gl->textures.erase(it);
}

TextureHandle GlRenderer::CreateRenderTexture(int width, int height) {
    // The colour image is an ordinary texture in the map, so the returned handle works wherever a
    // texture handle does. The depth buffer and framebuffer are stored in the same entry and are
    // freed with it.
    const TextureHandle handle = CreateTexture(width, height, nullptr);
    if (!handle.IsValid()) return handle;
    GpuTexture& t = gl->textures.at(handle.id);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The check looks at the bound framebuffer, so it has to come before the default one is bound
    // again.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Render texture " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not usable (framebuffer status " + std::to_string(status) + ")");
        // The depth and framebuffer names are already in the map entry, so this one call frees all
        // three objects.
        DestroyTexture(handle);
        return {};
    }
    return handle;
}

void GlRenderer::RenderToTexture(const RenderCamera& camera, TextureHandle target) {
    auto it = gl->textures.find(target.id);
    if (it == gl->textures.end() || !it->second.framebuffer) return;
    // DrawCamera takes its viewport from screenSize, so the texture's size stands in for it during
    // the draw and the real size is put back at the end. The camera sees whatever has been
    // submitted since BeginFrame.
    const glm::ivec2 screen = screenSize;
    screenSize = {it->second.width, it->second.height};
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    // Drawn upside down so that the image's top row is stored first, as in uploaded images:
    // RenderOverlay puts v0 at a quad's top edge, and both kinds of texture then show the right
    // way up.
    DrawCamera(camera, false, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    screenSize = screen;
}

// [SECTION] Submission

void GlRenderer::BeginFrame(const glm::ivec2& size) {
    // At least one pixel each way, so that the divisions by the screen size in the overlay and
    // grading passes have a non-zero divisor.
    screenSize = glm::max(size, glm::ivec2(1));
    // Clearing keeps the vectors' capacity, which the next frame then fills again.
    gl->instances.clear();
    gl->batches.clear();
    gl->quads.clear();
}

void GlRenderer::Submit(const RenderItem& renderer) {
    if (!renderer.enabled) return;
    DrawMesh(renderer.mesh, renderer.EffectiveMaterial(), renderer.localToWorld, renderer.color, renderer.layer);
}

void GlRenderer::DrawMesh(MeshHandle mesh, const MaterialPtr& material, const glm::mat4& model, const glm::vec4& color,
                          std::uint32_t layer) {
    if (!mesh.IsValid() || !material) return;
    // A single mesh is a batch of one instance with one level of detail. The size of the instance
    // array is read before the instance is added, so it is the index the instance is about to get.
    gl->batches.push_back({MeshLodGroup::Single(mesh), material, layer, gl->instances.size(), 1});
    gl->instances.push_back({model, color});
}

void GlRenderer::DrawInstances(const InstanceBatch& batch) {
    if (!batch.material || batch.instances.empty()) return;
    // With 10 instances stored, a batch of 5 gets first = 10 and count = 5. The transforms are
    // copied, so the caller may change its batch afterwards.
    gl->batches.push_back({batch.lods, batch.material, batch.layer, gl->instances.size(), batch.instances.size()});
    gl->instances.insert(gl->instances.end(), batch.instances.begin(), batch.instances.end());
}

void GlRenderer::DrawOverlayQuad(const OverlayQuad& quad) { gl->quads.push_back(quad); }

// [SECTION] 3D pass

namespace {

// Frustum planes (a, b, c, d with the normal pointing inside) from a view-projection matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns; after the transpose t[i] is row i. A visible point has -w <= x <= w in
    // clip space, so row 3 plus row 0 gives the left plane and row 3 minus row 0 the right one,
    // and likewise for y and z.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With a normal of unit length, the plane equation yields a distance in world units that can
    // be compared with a radius.
    for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

// Rejects a sphere lying wholly outside one plane. The test errs toward keeping: a sphere beyond a
// frustum corner can pass although nothing of it is visible, which costs a draw but loses no
// object.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// The length of the longest basis vector: for scales of 1, 3 and 2 along the axes the result is 3,
// whatever the rotation. Multiplying a bounding radius by it keeps the sphere large enough under
// uneven scaling.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

// Draws the base camera, then the overlay cameras, then the 2D quads. With grading on, the cameras
// draw into the scene target and DrawGrading copies that to the screen before RenderOverlay runs,
// so the quads keep their own colours. The statistics start again from zero here.
void GlRenderer::Render(const RenderCamera& base, std::span<const RenderCamera> overlays) {
    stats = {};
    // The target is touched only when grading is on; if it cannot be made, the frame goes straight
    // to the screen.
    const bool graded = settings.grading.enabled && BindSceneTarget();
    if (!graded) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawCamera(base, false);
    for (const RenderCamera& overlay : overlays) DrawCamera(overlay, true);
    if (graded) DrawGrading();
    RenderOverlay();
    glBindVertexArray(0);
}

// Binds the scene target, first rebuilding it if the screen size changed or there is none yet.
// Returns false with the default framebuffer bound if GL does not accept it.
bool GlRenderer::BindSceneTarget() {
    SceneTarget& t = gl->sceneTarget;
    if (t.size != screenSize || !t.framebuffer) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = {};
        t.size = screenSize;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.size.x, t.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The grading shader may sample between pixels when blurAmount is not a whole number.
        // Clamping keeps its neighbour samples at the rim from wrapping to the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.size.x, t.size.y);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("The colour grading target is not usable; the scene is drawn without it");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &t.framebuffer);
            // Zero sends the next call through the rebuild, which first frees the colour and depth
            // objects left here.
            t.framebuffer = 0;
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    return true;
}

// Draws the scene target's colour onto the default framebuffer with one full-screen triangle. It
// has to run after the cameras and relies on BindSceneTarget having succeeded in this frame.
void GlRenderer::DrawGrading() {
    GlState& s = *gl;
    const ColorGradingValues& v = settings.grading;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The last camera may have left a smaller viewport and scissor rectangle; the pass has to
    // cover the whole screen.
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const GradingProgram& g = s.grading;
    glUseProgram(g.id);
    glActiveTexture(GL_TEXTURE1);
    // Without a mask the white texture reads 1 everywhere, so blur applies at full strength over
    // the whole image. Unit 1 is set first so that unit 0 is the active one again afterwards, as
    // later code binds its textures there.
    glBindTexture(GL_TEXTURE_2D, v.blurMask.IsValid() ? s.TextureId(v.blurMask) : s.whiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.sceneTarget.color);
    glUniform1i(g.scene, 0);
    glUniform1i(g.mask, 1);
    glUniform2f(g.texel, 1.0f / float(screenSize.x), 1.0f / float(screenSize.y));
    glUniform4fv(g.color, 1, glm::value_ptr(v.color));
    glUniform1f(g.hueCos, v.hueCos);
    glUniform1f(g.hueSin, v.hueSin);
    glUniform3fv(g.hueVector, 1, glm::value_ptr(glm::vec3(v.hueVector)));
    glUniform1f(g.contrast, v.contrast);
    glUniform1f(g.brightness, v.brightness);
    glUniform1f(g.saturation, v.saturation);
    glUniform1i(g.blur, v.blur ? 1 : 0);
    glUniform1f(g.blurAmount, v.blurAmount);
    glUniform1i(g.sharpen, v.sharpen ? 1 : 0);
    glUniform1f(g.central, v.centralFactor);
    glUniform1f(g.side, v.sideFactor);
    glUniform1i(g.vignette, v.vignette ? 1 : 0);
    glUniform4fv(g.vignetteColor, 1, glm::value_ptr(v.vignetteColor));
    glUniform1f(g.vignetteAmount, v.vignetteAmount);
    glUniform1f(g.vignetteSoftness, v.vignetteSoftness);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Draws the submitted batches as one camera sees them into the framebuffer already bound. It sets
// the viewport and clears, culls instances and groups them by mesh and material, uploads the
// instance stream, merges small meshes on the CPU, and then draws the opaque and the transparent
// groups. Culling and grouping are redone per camera, since the view, layers and levels differ.
void GlRenderer::DrawCamera(const RenderCamera& camera, bool overlay, bool flipY) {
    GlState& s = *gl;
    const glm::vec2 screen(screenSize);
    // The camera's viewport is in fractions of the screen: (0, 0, 0.5, 1) on 800 by 600 gives 400
    // by 600 pixels and an aspect of about 0.67. A width and height of at least 1 keep the aspect
    // division valid.
    const glm::ivec4 vp(static_cast<int>(camera.viewport.x * screen.x), static_cast<int>(camera.viewport.y * screen.y),
                        std::max(1, static_cast<int>(camera.viewport.z * screen.x)),
                        std::max(1, static_cast<int>(camera.viewport.w * screen.y)));
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor rectangle, so this keeps a camera from
    // clearing outside its own area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // glClear leaves depth alone while depth writes are off, so they have to be on before the
    // clears below.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A mirrored view turns the winding around, and so does a flipped one.
    glFrontFace(camera.mirrorX != flipY ? GL_CW : GL_CCW);

    // Applied last, in clip space, so it turns the finished image over whatever the projection is.
    const glm::mat4 flip = flipY ? glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) : glm::mat4(1.0f);
    const glm::mat4 viewProj = flip *
                               camera.ProjectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) *
                               camera.ViewMatrix();
    // Overlay cameras keep the colour below and only clear depth.
    const CameraClear clear = overlay ? CameraClear::DepthOnly : camera.clear;
    // The sky mode clears depth alone here, because the sky triangle then paints every pixel of
    // the viewport.
    if (clear == CameraClear::SolidColor) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clear != CameraClear::Nothing) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (clear == CameraClear::Sky) {
        // With the depth test off GL writes no depth either, so the sky stays behind everything
        // drawn after it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.skyProgram);
        // The inverse includes the flip, so the sky's directions stay correct in render textures
        // too.
        glUniformMatrix4fv(s.skyInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        glUniform4fv(s.skyTop, 1, glm::value_ptr(settings.sky.topColor));
        glUniform4fv(s.skyHorizon, 1, glm::value_ptr(settings.sky.horizonColor));
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // Group visible instances by (level mesh, material), counting first, then filling.
    const auto planes = FrustumPlanes(viewProj);
    s.groupIndex.clear();
    s.groups.clear();
    // -1 marks an instance this camera does not draw; the filling loop below skips it.
    s.instanceGroup.assign(s.instances.size(), -1);
    for (const PendingBatch& b : s.batches) {
        if (!camera.DrawsLayer(b.layer)) continue;
        const int levels = std::clamp(b.lods.levelCount, 1, MeshLodGroup::kMaxLevels);
        int groupOf[MeshLodGroup::kMaxLevels] = {-1, -1, -1, -1};
        float radius = 0.0f;
        for (int l = 0; l < levels; ++l) {
            auto mesh = s.meshes.find(b.lods.meshes[l].id);
            if (mesh == s.meshes.end()) continue;
            // Culling happens before the level is chosen, so it uses the largest radius among the
            // batch's levels.
            radius = std::max(radius, mesh->second.radius);
            // The index offered is the one a new group would get; if the key already exists, the
            // map keeps and returns the old index. Batches submitted separately with the same mesh
            // and material thus end up in one draw.
            auto [it, added] = s.groupIndex.try_emplace(GroupKey{mesh->first, b.material.get()},
                                                        static_cast<int>(s.groups.size()));
            if (added) s.groups.push_back({&mesh->second, b.material.get(), 0, 0});
            groupOf[l] = it->second;
        }
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            const glm::mat4& m = s.instances[i].model;
            const glm::vec3 centre(m[3]);
            if (!SphereVisible(planes, centre, radius * MaxScale(m))) {
                ++stats.instancesCulled;
                continue;
            }
            // A negative level means that no mesh is to be drawn at this distance. That instance
            // counts as culled, as does one whose level has no live mesh.
            const int level = levels == 1 ? 0 : SelectLod(b.lods, glm::distance(centre, camera.position));
            const int g = level < 0 ? -1 : groupOf[level];
            if (g < 0) {
                ++stats.instancesCulled;
                continue;
            }
            s.instanceGroup[i] = g;
            ++s.groups[g].count;
        }
    }
    // Turns the counts into start positions: counts of 3, 0 and 2 give offsets 0, 3 and 3 and a
    // total of 5. Each count goes back to 0 to act as the write position in the next loop.
    std::size_t total = 0;
    for (DrawGroup& g : s.groups) {
        g.offset = total;
        total += g.count;
        g.count = 0;
    }
    // The clear and the sky are already drawn, so an empty view still looks right.
    if (total == 0) return;
    s.staging.resize(total);
    for (std::size_t i = 0; i < s.instances.size(); ++i) {
        const int g = s.instanceGroup[i];
        if (g < 0) continue;
        DrawGroup& group = s.groups[g];
        // Instances are walked in submission order, so they keep that order within their group.
        s.staging[group.offset + group.count++] = {s.instances[i].model, s.instances[i].color};
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    const std::size_t bytes = total * sizeof(GpuInstance);
    // Growing to at least double makes reallocation rare: a capacity of 800 bytes asked for 880
    // becomes 1600. Fresh storage on each upload lets the driver keep the old block for draws
    // still reading it, such as those of the previous camera, instead of waiting.
    if (bytes > s.instanceCapacity) s.instanceCapacity = std::max(bytes, s.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.staging.data());

    // Large opaque groups of tiny meshes: one vertex stream, transformed and tinted here.
    s.mergedVertices.clear();
    s.mergedIndices.clear();
    // Quads face the camera and stand upright. Their corner order is fixed in world space, so
    // the mirrored view's winding rule holds for them as for every other mesh.
    const glm::vec3 toCamera = -camera.Forward();
    // For a camera looking along -z, toCamera is (0, 0, 1), which gives side (1, 0, 0) and facing
    // (0, 0, 1). Looking straight up or down makes the cross product almost zero, and normalising
    // that would give garbage, so the x axis is used instead.
    glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), toCamera);
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1, 0, 0);
    const glm::vec3 facing = glm::normalize(glm::cross(side, glm::vec3(0, 1, 0)));
    for (DrawGroup& g : s.groups) {
        // Transparent groups are left out because merged vertices drop the instance's alpha. Quad
        // meshes are merged whatever their number; with a transparent material they are drawn as
        // their full mesh.
        g.merged = !g.mesh->cpuVertices.empty() && (g.count >= kMergeMinInstances || g.mesh->quad) &&
                   !g.material->transparent;
        if (!g.merged) continue;
        g.firstIndex = s.mergedIndices.size();
        if (g.mesh->quad) {
            const GpuMesh& q = *g.mesh;
            for (std::size_t i = g.offset; i < g.offset + g.count; ++i) {
                const GpuInstance& inst = s.staging[i];
                // The quad stays upright and its height follows the largest scale of the instance,
                // while its width below uses the two horizontal axes separately.
                const float scale = MaxScale(inst.model);
                const glm::vec3 base = glm::vec3(inst.model * glm::vec4(q.quadBase, 1.0f));
                // The bounds' silhouette width seen from the camera: a horse is long from the side.
                const float halfWidth = std::abs(glm::dot(side, glm::vec3(inst.model[0]))) * q.quadExtents.x +
                                        std::abs(glm::dot(side, glm::vec3(inst.model[2]))) * q.quadExtents.y;
                // Seen along z, an unrotated instance with extents (0.5, 1.5) is 0.5 wide to
                // either side; turned a quarter about y, its long axis lies across the view and
                // gives 1.5.
                const glm::vec3 across = side * halfWidth;
                const glm::vec3 up(0.0f, q.quadHeight * scale, 0.0f);
                // The tint is worked out here as the shader would do it. Alpha 0 then tells the
                // shader to ignore the instance colour, so the tint is not applied twice.
                const glm::vec4 colour(glm::vec3(q.quadColour) * glm::mix(glm::vec3(1.0f), glm::vec3(inst.color), q.quadColour.a), 0.0f);
                const auto first = static_cast<std::uint32_t>(s.mergedVertices.size());
                for (const glm::vec3& corner : {base - across, base + across, base + across + up, base - across + up})
                    s.mergedVertices.push_back({corner, facing, colour, glm::vec2(0.0f)});
                // Two triangles over the corners bottom-left, bottom-right, top-right and
                // top-left, shifted to where this quad's vertices start in the shared stream.
                for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) s.mergedIndices.push_back(first + index);
            }
            g.indexCount = s.mergedIndices.size() - g.firstIndex;
            continue;
        }
        const std::vector<Vertex>& source = g.mesh->cpuVertices;
        for (std::size_t i = g.offset; i < g.offset + g.count; ++i) {
            const GpuInstance& inst = s.staging[i];
            // Holds any scale as well as the rotation, like mat3(iModel) in the shader, which
            // normalises the normal afterwards.
            const glm::mat3 rotation(inst.model);
            const auto base = static_cast<std::uint32_t>(s.mergedVertices.size());
            for (const Vertex& v : source) {
                Vertex out = v;
                out.position = glm::vec3(inst.model * glm::vec4(v.position, 1.0f));
                out.normal = rotation * v.normal;
                out.colour = glm::vec4(glm::vec3(v.colour) * glm::mix(glm::vec3(1.0f), glm::vec3(inst.color), v.colour.a), 0.0f);
                s.mergedVertices.push_back(out);
            }
            // The mesh's indices count from 0; adding base points them at this instance's copy.
            // With 24 vertices already in the stream, index 2 becomes 26.
            for (std::uint32_t index : g.mesh->cpuIndices) s.mergedIndices.push_back(base + index);
        }
        g.indexCount = s.mergedIndices.size() - g.firstIndex;
    }
    if (!s.mergedIndices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.mergedVbo);
        const std::size_t vertexBytes = s.mergedVertices.size() * sizeof(Vertex);
        if (vertexBytes > s.mergedVertexCapacity) s.mergedVertexCapacity = std::max(vertexBytes, s.mergedVertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.mergedVertexCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), s.mergedVertices.data());
        glBindVertexArray(s.mergedVao);  // the element buffer binding belongs to the VAO
        const std::size_t indexBytes = s.mergedIndices.size() * sizeof(std::uint32_t);
        if (indexBytes > s.mergedIndexCapacity) s.mergedIndexCapacity = std::max(indexBytes, s.mergedIndexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.mergedIndexCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), s.mergedIndices.data());
        glBindVertexArray(0);
        // With the instance arrays off, the shader reads these constants: identity model, white.
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
    }

    const DirectionalLight& light = settings.light;
    // Normalising a zero vector would give NaN and spoil all lit colours, so a light without a
    // direction shines straight down.
    const glm::vec3 dir = glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    const Fog& fog = settings.fog;
    // Uniform values belong to a program, not to the context, so both variants need them before
    // the passes switch between the two.
    for (const LitProgram& p : s.lit) {  // frame-wide values into both variants
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.lightDir, 1, glm::value_ptr(dir));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(light.color * light.intensity));
        glUniform3fv(p.ambient, 1, glm::value_ptr(light.ambient));
        glUniform3fv(p.cameraPos, 1, glm::value_ptr(camera.position));
        glUniform1i(p.fogMode, static_cast<int>(fog.mode));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(glm::vec3(fog.color)));
        // The end is kept at least 0.001 beyond the start so that linear fog has a positive span
        // to divide by; a negative density would make fog thin out below zero distance loss, so it
        // is held at 0.
        glUniform3f(p.fogParams, fog.start, std::max(fog.end, fog.start + 1e-3f), std::max(fog.density, 0.0f));
        glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Matches neither variant, so the first group drawn selects its program.
    int current = -1;

    for (int pass = 0; pass < 2; ++pass) {  // opaque, then transparent
        const bool transparent = pass == 1;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by opaque ones in front of them, but do not
            // write depth and so do not hide one another.
            glDepthMask(GL_FALSE);
        }
        for (const DrawGroup& g : s.groups) {
            const Material& mat = *g.material;
            // A group can be empty when its mesh was a possible level but no instance chose it, or
            // when all its instances were culled.
            if (g.count == 0 || mat.transparent != transparent) continue;
            if (mat.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            const TextureHandle texture = mat.MainTexture();
            // Picks the textured variant only for a texture that is in the map, so a missing one
            // costs no sampling.
            const int variant = s.textures.count(texture.id) ? 1 : 0;
            const LitProgram& p = s.lit[variant];
            if (variant != current) {
                glUseProgram(p.id);
                current = variant;
            }
            glUniform4fv(p.color, 1, glm::value_ptr(mat.MainColor()));
            glUniform3fv(p.emission, 1, glm::value_ptr(glm::vec3(mat.GetColor("_EmissionColor", glm::vec4(0.0f)))));
            glUniform1i(p.lit, mat.shader == MaterialShader::Lit ? 1 : 0);
            if (variant == 1) glBindTexture(GL_TEXTURE_2D, s.TextureId(texture));
            if (g.merged) {
                glBindVertexArray(s.mergedVao);
                // The instances are already spread out in the stream, so one instance is drawn.
                // The offset is in bytes: a group starting at index 300 begins at byte 1200.
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(g.firstIndex * sizeof(std::uint32_t)), 1);
            } else {
                glBindVertexArray(g.mesh->vao);
                glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
                // OpenGL 3.3 has no draw call with a first instance, so the attribute pointers are
                // moved to the group's range instead. A group at offset 3 starts at byte 240, its
                // colours at byte 304. The pointers are stored in the mesh's vertex array and have
                // to be set again for each draw, since offsets change with group and camera.
                const std::size_t base = g.offset * sizeof(GpuInstance);
                for (GLuint c = 0; c < 4; ++c)
                    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                          reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
                glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                      reinterpret_cast<void*>(base + offsetof(GpuInstance, color)));
                glDrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, g.mesh->indexType, nullptr,
                                        static_cast<GLsizei>(g.count));
            }
            ++stats.drawCalls;
            stats.instancesDrawn += static_cast<int>(g.count);
        }
    }
    // Puts back the state changed by the transparent pass, so that later passes start with depth
    // writes on and blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// [SECTION] Overlay pass

void GlRenderer::RenderOverlay() {
    GlState& s = *gl;
    // Done before the early return, so the winding and scissor left by the last camera are reset
    // even in a frame without quads.
    glFrontFace(GL_CCW);
    glDisable(GL_SCISSOR_TEST);
    if (s.quads.empty()) return;
    s.quadOrder.resize(s.quads.size());
    // Sorts indices rather than the quads themselves, which leaves the submission order intact.
    // The stable sort keeps that order among quads of equal sortingOrder, so the one submitted
    // later lies on top.
    for (std::size_t i = 0; i < s.quads.size(); ++i) s.quadOrder[i] = static_cast<int>(i);
    std::stable_sort(s.quadOrder.begin(), s.quadOrder.end(),
                     [&](int a, int b) { return s.quads[a].sortingOrder < s.quads[b].sortingOrder; });
    s.overlayVertices.clear();
    for (int i : s.quadOrder) {
        const OverlayQuad& q = s.quads[i];
        const glm::vec4& uv = q.uv;  // top-left (u0, v0), bottom-right (u1, v1)
        // Screen y grows upward while v grows downward in the image, so the bottom corners take v1
        // (uv.w) and the top corners v0 (uv.y).
        const OverlayVertex bl{{q.min.x, q.min.y}, {uv.x, uv.w}, q.color};
        const OverlayVertex br{{q.max.x, q.min.y}, {uv.z, uv.w}, q.color};
        const OverlayVertex tr{{q.max.x, q.max.y}, {uv.z, uv.y}, q.color};
        const OverlayVertex tl{{q.min.x, q.max.y}, {uv.x, uv.y}, q.color};
        s.overlayVertices.insert(s.overlayVertices.end(), {bl, br, tr, bl, tr, tl});
    }
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends as usual, but alpha adds up as coverage: a half transparent quad over an
    // opaque pixel leaves 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlayProgram);
    glUniform2f(s.overlayScreen, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glUniform1i(s.overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    const std::size_t bytes = s.overlayVertices.size() * sizeof(OverlayVertex);
    if (bytes > s.overlayCapacity) s.overlayCapacity = std::max(bytes, s.overlayCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.overlayCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.overlayVertices.data());
    // One draw per run of quads with the same texture, in sorting order.
    std::size_t start = 0;
    while (start < s.quadOrder.size()) {
        const TextureHandle texture = s.quads[s.quadOrder[start]].texture;
        // Just neighbours in sorted order are joined: textures A, A, B, A make three draws,
        // because moving the last A forward could change which quad covers which.
        std::size_t end = start + 1;
        while (end < s.quadOrder.size() && s.quads[s.quadOrder[end]].texture == texture) ++end;
        glBindTexture(GL_TEXTURE_2D, s.TextureId(texture));
        // A quad has six vertices, so a run from quad 2 up to but not including 5 starts at vertex
        // 12 and draws 18.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++stats.drawCalls;
        start = end;
    }
    stats.overlayQuads = static_cast<int>(s.quads.size());
    glDisable(GL_BLEND);
}

// [SECTION] Read-back

void GlRenderer::Finish() { glFinish(); }

// Reads the default framebuffer's back buffer, so it belongs after Render and before the buffers
// are swapped; a swap leaves the back buffer's contents undefined.
CapturedImage GlRenderer::CaptureImage() {
    CapturedImage image;
    image.width = screenSize.x;
    image.height = screenSize.y;
    if (image.IsEmpty()) return {};
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * image.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first while CapturedImage stores the top row first. With height 3,
    // image row 0 is copied from row 2 of what was read.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + row * y, bottomUp.data() + row * (image.height - 1 - y), row);
    return image;
}

}  // namespace engine
