/*
 * Records each frame as a list of commands and runs that list only when it differs from the one on
 * screen or something on the GPU has changed. DrawFrame gathers the camera views, DrawView records
 * their meshes, sprites, trails and lines, mostly through one shared batch, and the interface is
 * painted last; Execute then replays the list as GL calls. Textures and meshes are uploaded while
 * recording, so the list holds just their GL names and gpuChanged_ has to report new contents.
 * Init must succeed first, and released names wait for the start of the next frame to be deleted.
 */
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/gl/CanvasPainter.h"
#include "platform/render/gl/GlShaders.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/Log.h"
#include "platform/video/VideoPlayer.h"

namespace veka {

namespace {

// Rows of a picture read from its file per upload stripe.
constexpr int kUploadRows = 64;

// Tells DrawView what to cast an item's untyped object back to, so the kind given to MakeItem has
// to match the pointer given with it.
enum Kind : uint8_t { kSprite, kTrail, kLine, kMeshItem, kSkinnedItem };
using Op = GlFrame::Op;

const Mesh* FilterMesh(const MeshRenderer& r) {
    auto* filter = r.gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

std::vector<GLuint>& ReleasedTextures() {
    static std::vector<GLuint> v;
    return v;
}
// These are not GL names but positions in meshes_ plus one, which leaves zero free to mean a mesh
// without a slot.
std::vector<uint32_t>& ReleasedMeshes() {
    static std::vector<uint32_t> v;
    return v;
}
// The layer picks one bit of the camera's culling mask: layer 5 tests the bit worth 32. Masking
// with 31 keeps the shift defined for other numbers, so layer 33 shares the bit of layer 1.
bool Visible(const Renderer& r, const CameraView& view) {
    return r.visible() && ((1u << (unsigned(r.gameObject()->layer()) & 31u)) & view.cullingMask);
}
// Makes a single lookup through the parents: a group found there but switched off counts as no
// group, and none further up is tried in its place.
const SortingGroup* ActiveGroupOf(const Renderer& r) {
    auto* group = r.gameObject()->GetComponentInParent<SortingGroup>();
    return group && group->isActiveAndEnabled() ? group : nullptr;
}
// Distance along the view direction, not straight to the eye, so things on one plane facing the
// camera tie however far to the side they are.
float DepthOf(const Vector3& p, const CameraView& view) { return glm::dot(p - view.position, view.forward); }

}  // namespace

GlRenderBackend::GlRenderBackend() = default;

// The hooks go first, so that a texture or mesh outliving the backend no longer queues its handle.
// After Detach ready_ is false and this body makes no GL call.
GlRenderBackend::~GlRenderBackend() {
    Texture::releaseGpu = nullptr;
    Mesh::releaseGpu = nullptr;
    if (!ready_) return;
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteTextures(1, &white_);
}

// For a context that is already lost: its names went with it, so they are forgotten and not
// deleted. With ready_ cleared, DrawFrame and ReadPixels return at once and the destructor leaves
// GL alone.
void GlRenderBackend::Detach() {
    ready_ = false;
    Texture::releaseGpu = nullptr;
    Mesh::releaseGpu = nullptr;
    spriteProgram_.Forget();
    meshProgram_.Forget();
    post_.Forget();
    batch_.Forget();
}

bool GlRenderBackend::Init() {
    // Only the sprite program, which every frame needs: the mesh and effect programs are built when first used.
    if (!spriteProgram_.Build("sprite", shaders::kSpriteVs, shaders::kSpriteFs)) return false;
    batch_.program = spriteProgram_.id();
    batch_.viewProjLocation = spriteProgram_.Uniform("uViewProj");
    batch_.cutoffLocation = spriteProgram_.Uniform("uCutoff");
    // Room for a thousand quads a frame; a busier frame grows the buffers once.
    batch_.Init(6 * 1024);
    for (GlFrame& f : frames_) f.Reserve(512, 2048, 6 * 1024);
    // One white texel stands in for a missing texture: TextureName returns it for null, so plain
    // coloured quads take the same path as textured ones.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    views_.reserve(8);
    items_.reserve(4096);
    meshes_.reserve(64);
    scratch_.reserve(TrailRenderer::kMaxPoints * 2);
    groupMasks_.reserve(256);
    ReleasedTextures().reserve(256);
    ReleasedMeshes().reserve(64);
    Texture::releaseGpu = [](uint32_t h) { ReleasedTextures().push_back(h); };
    Mesh::releaseGpu = [](uint32_t h) { ReleasedMeshes().push_back(h); };
    if (!paintCanvas) CanvasPainter::Install();
    ready_ = true;
    return true;
}

bool GlRenderBackend::MeshProgramReady() {
    if (meshProgram_.id()) return true;
    if (meshProgramFailed_) return false;
    if (!meshProgram_.Build("mesh", shaders::kMeshVs, shaders::kMeshFs)) {
        meshProgramFailed_ = true;
        return false;
    }
    meshUniforms_ = {meshProgram_.Uniform("uModel"),  meshProgram_.Uniform("uViewProj"),
                     meshProgram_.Uniform("uNormalMatrix"), meshProgram_.Uniform("uColor"),
                     meshProgram_.Uniform("uLit"), meshProgram_.Uniform("uToLight"),
                     meshProgram_.Uniform("uOffsetUV")};
    return true;
}

void GlRenderBackend::ReleaseQueued() {
    auto& t = ReleasedTextures();
    // A released name may come back for another picture or mesh: what the frame names is no longer what it was.
    if (!t.empty() || !ReleasedMeshes().empty()) gpuChanged_ = true;
    if (!t.empty()) {
        glDeleteTextures(GLsizei(t.size()), t.data());
        t.clear();
    }
    for (uint32_t h : ReleasedMeshes()) {
        // Handles count from 1, so handle 3 is slot 2. The slot is emptied and its handle kept for
        // reuse; erasing it would shift the slots that the handles of other meshes point to.
        GpuMesh& m = meshes_[h - 1];
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = {};
        freeMeshes_.push_back(h);
    }
    ReleasedMeshes().clear();
}

float GlRenderBackend::ScaleToHold(const Texture& tex, float drawnScale) {
    if (drawnScale <= 0.f || tex.hasPixels() || !tex.readsFromFile() || Screen::largestWidth <= 0) return 1.f;
    if (tex.width() < Screen::largestWidth && tex.height() < Screen::largestHeight) return 1.f;
    return drawnScale < 0.9f ? drawnScale : 1.f;
}

float GlRenderBackend::GrowthToDisplay(const CameraView& view) {
    if (Screen::largestWidth <= 0 || Screen::largestHeight <= 0) return 1.f;
    // A view shows a fixed height, widened to keep `minAspect` on narrower screens: what it draws grows with the
    // screen's height, or with its width over `minAspect` when that is the smaller.
    const float minAspect = view.camera ? static_cast<const Camera*>(view.camera)->minAspect : 0.f;
    auto extent = [minAspect](float w, float h) { return minAspect > 0.f ? std::min(h, w / minAspect) : h; };
    // With minAspect 1.6, an 800 × 600 window measures min(600, 500) = 500 and a 1920 × 1080
    // screen min(1080, 1200) = 1080, so the growth is 2.16. A window larger than the recorded
    // screen gives 1, not less.
    const float now = extent(float(std::max(1, Screen::width)), float(std::max(1, Screen::height)));
    return std::max(1.f, extent(float(Screen::largestWidth), float(Screen::largestHeight)) / now);
}

// Screen pixels per texel, taking the larger of the two directions: 512 texels spread over 256
// pixels give 0.5. It relies on viewProj_ and viewPixels_, which DrawView sets for the view before
// drawing its items.
float GlRenderBackend::DrawnScale(const Vector3 c[4], const Vector4& uv, const Texture& tex) const {
    Vector2 px[3];
    for (int i = 0; i < 3; ++i) {
        const Vector4 clip = viewProj_ * Vector4(c[i == 2 ? 3 : i], 1.f);
        // A corner at or behind the eye has no usable place on screen. Zero then means an unknown
        // size: a current copy is kept, and a picture not yet held is read whole.
        if (clip.w <= 1e-6f) return 0.f;
        px[i] = (Vector2(clip) / clip.w) * 0.5f * viewPixels_;
    }
    const float across = std::fabs(uv.z - uv.x) * float(tex.width()), down = std::fabs(uv.w - uv.y) * float(tex.height());
    if (across <= 0.f || down <= 0.f) return 0.f;
    return std::max(glm::length(px[1] - px[0]) / across, glm::length(px[2] - px[0]) / down);
}

// Gives the GL name of a texture, uploading first when it has none, its version has moved on or
// the copy held is too small. A new upload keeps the old name, so recorded commands would look
// unchanged; gpuChanged_ is what makes DrawFrame draw them again.
GLuint GlRenderBackend::TextureName(const Texture* tex, float drawnScale) {
    if (!tex) return white_;
    if (tex->gpuHandle && tex->gpuVersion == tex->version) {
        // A picture held smaller than it is now drawn (or by a drawing that needs it whole) is read again, whole.
        const bool tooSmall = drawnScale > 0.f && tex->gpuWidth < tex->width() &&
                              ScaleToHold(*tex, drawnScale) > float(tex->gpuWidth) / float(tex->width()) * 1.02f;
        // Held at 0.5, a picture wanted at 0.505 is left alone, being under 0.5 × 1.02 = 0.51,
        // while one wanted at 0.6 is read again. Reading it whole at once spares further reads as
        // it keeps growing.
        if (!tooSmall) return tex->gpuHandle;
        drawnScale = kWhole;
    }
    bool fresh = tex->gpuHandle == 0;
    if (fresh) glGenTextures(1, &tex->gpuHandle);
    glBindTexture(GL_TEXTURE_2D, tex->gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    tex->gpuWidth = tex->width();
    tex->gpuHeight = tex->height();
    if (!tex->hasPixels() && tex->readsFromFile()) {
        // Read from its file in stripes, at the size it is drawn: the driver's copy is the only whole one.
        const float scale = ScaleToHold(*tex, drawnScale);
        int w = std::max(1, int(std::lround(float(tex->width()) * scale)));
        int h = std::max(1, int(std::lround(float(tex->height()) * scale)));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        tex->ReadRows(
            kUploadRows,
            [&](int y, int rows, const uint8_t* rgba) {
                // A picture found damaged part way comes again whole, as its placeholder tint.
                if (y == 0 && rows > 0 && !tex->readsFromFile() && (w != tex->width() || h != tex->height())) {
                    // The storage was made for the reduced size and full-size rows would not fit
                    // it, so it is made anew before the first stripe goes in.
                    w = tex->width();
                    h = tex->height();
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                }
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            },
            w, h);
        tex->gpuWidth = w;
        tex->gpuHeight = h;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->data());
    }
    GLint filter = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // No mipmaps are made, and GL's default minifying filter needs them: without a filter set here
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The driver holds its own copy now: a picture only drawn keeps no second one.
    tex->Uploaded();
    gpuChanged_ = true;
    return tex->gpuHandle;
}

// Gives the slot of a mesh with its buffers up to date, or null when it has no vertices or no
// triangles. Use the pointer before the next Upload, which may grow meshes_ and move the slots.
const GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
    if (mesh.gpuHandle && mesh.gpuVersion == mesh.version) return &meshes_[mesh.gpuHandle - 1];
    if (!mesh.gpuHandle) {
        if (!freeMeshes_.empty()) {
            mesh.gpuHandle = freeMeshes_.back();
            freeMeshes_.pop_back();
        } else {
            meshes_.push_back({});
            mesh.gpuHandle = uint32_t(meshes_.size());
        }
    }
    GpuMesh& g = meshes_[mesh.gpuHandle - 1];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    struct V {
        float p[3], n[3], uv[2];
    };
    // Reused: skinned meshes upload every frame.
    static std::vector<V> data;
    data.resize(mesh.vertices.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 0, -1);
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        // A mesh counts v from the bottom and the textures here from the top row, so 0.25 becomes
        // 0.75.
        data[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, 1 - uv.y}};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(V)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array, so it is made while g.vao is bound.
    // ExecuteMesh can then bind the vertex array alone and still find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * 4), mesh.triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)(6 * sizeof(float)));
    glBindVertexArray(0);
    g.count = GLsizei(mesh.triangles.size());
    mesh.gpuVersion = mesh.version;
    gpuChanged_ = true;
    return &g;
}

// The order matters. Releases come before recording, or a name deleted afterwards could already
// stand in the new list; the comparison comes after recording, when every upload has had its
// chance to set gpuChanged_.
void GlRenderBackend::DrawFrame() {
    if (!ready_) return;
    // The back buffer holds nothing known once the last frame has been presented.
    backBufferCurrent_ = false;
    frameChanged_ = false;
    ReleaseQueued();
    const int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
    targetW_ = w;
    targetH_ = h;
    GlFrame& frame = recording();
    frame.Clear();
    batch_.Record(frame);
    batch_.drawCalls = 0;
    // Without blur or vignette the views go straight to the window: a full-screen copy is dear in software.
    const ImageEffects* fx = ImageEffects::Active();
    const bool effects = GlPostEffects::Wanted(fx) && post_.Ready();
    frame.Add(Op::Begin, effects ? 1 : 0, uint32_t(w), uint32_t(h));
    CollectCameraViews(views_, float(w) / float(h));
    for (const CameraView& view : views_) DrawView(view);
    if (effects) {
        const GlPostEffects::Settings post = GlPostEffects::SettingsOf(fx);
        const float numbers[6] = {post.blurStrength,    post.vignette,         post.vignetteColor.r,
                                  post.vignetteColor.g, post.vignetteColor.b, post.vignetteColor.a};
        frame.Add(Op::Post, 0, 0, 0, 0, 0, numbers, 6);
    }
    // Interface over everything, in pixels.
    frame.Add(Op::Interface, 0, uint32_t(w), uint32_t(h));
    batch_.Begin(glm::ortho(0.f, float(w), 0.f, float(h), -1.f, 1.f));
    if (paintCanvas) paintCanvas(*this);
    batch_.Flush();
    text_.EndFrame();

    // Equal lists are not enough to skip drawing: they hold names and numbers, not the contents of
    // textures and buffers. Invalidate covers the cases that neither the list nor an upload can
    // show.
    if (!mustDraw_ && !gpuChanged_ && frame.SameAs(shown())) {
        ++framesKept_;
        return;
    }
    Execute(frame);
    // The two frames trade places: the one just run becomes the reference for the next comparison,
    // and the older one is recorded over. A skipped frame does not swap, so its recording is
    // cleared next time.
    recording_ = 1 - recording_;
    mustDraw_ = gpuChanged_ = false;
    frameChanged_ = backBufferCurrent_ = true;
    ++framesDrawn_;
}

void GlRenderBackend::Invalidate() { mustDraw_ = true; }

// Replays a list without looking at the scene, which lets ReadPixels run the shown frame a second
// time. The batch's data goes up once, before the first command that draws from it.
void GlRenderBackend::Execute(const GlFrame& frame) {
    batch_.Upload(frame);
    for (const GlFrame::Command& c : frame.commands) {
        const float* p = frame.params.data() + c.p;
        switch (c.op) {
            case Op::Begin:
                if (c.a) post_.BeginScene(GLsizei(c.b), GLsizei(c.c));
                else glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, GLsizei(c.b), GLsizei(c.c));
                // glClear obeys the scissor and the write masks, so all of them are opened first,
                // whatever was left set before this list.
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                glStencilMask(0xff);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(0, 0, 0, 1);
                glClearStencil(0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                glEnable(GL_BLEND);
                // Colour blends by alpha, but alpha itself adds up as coverage: 0.5 over 0.5 gives
                // 0.5 + 0.5 × 0.5 = 0.75, where the colour factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Op::View:
                glViewport(GLint(c.a), GLint(c.b), GLsizei(c.c), GLsizei(c.d));
                // The viewport does not limit glClear but the scissor does, which keeps one view's
                // clear from wiping its neighbours.
                glEnable(GL_SCISSOR_TEST);
                glScissor(GLint(c.a), GLint(c.b), GLsizei(c.c), GLsizei(c.d));
                glClearColor(p[0], p[1], p[2], 1);
                glDepthMask(GL_TRUE);
                glStencilMask(0xff);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClear(c.e);
                glDisable(GL_DEPTH_TEST);
                break;
            case Op::Depth:
                if (c.a) {
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(GL_LEQUAL);
                } else {
                    glDisable(GL_DEPTH_TEST);
                }
                glDepthMask(c.b ? GL_TRUE : GL_FALSE);
                break;
            case Op::Mesh: ExecuteMesh(c, p); break;
            case Op::ClearGroupStencil:
                // Resets the seven group bits and leaves bit 0, which holds the masks outside
                // groups. The view's scissor is still on, so other views keep their stencil.
                glStencilMask(0xfe);
                glClear(GL_STENCIL_BUFFER_BIT);
                glStencilMask(0xff);
                break;
            case Op::Post: post_.Apply({p[0], p[1], Color{p[2], p[3], p[4], p[5]}}); break;
            case Op::Interface:
                glViewport(0, 0, GLsizei(c.b), GLsizei(c.c));
                glDisable(GL_DEPTH_TEST);
                glEnable(GL_BLEND);
                break;
            case Op::EndView:
                // A stencil test or scissor left on would cut into the next view, the post pass or
                // the interface, so the view's state is undone here.
                glDisable(GL_STENCIL_TEST);
                glStencilMask(0xff);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_SCISSOR_TEST);
                break;
            case Op::Batch:
            case Op::Cutoff:
            case Op::Stencil:
            case Op::Draw: batch_.Execute(c, frame); break;
        }
    }
}

// Reads the 46 numbers in the order DrawMesh packs them: model at 0, view-projection at 16, normal
// matrix at 32, colour at 41, uv offset at 45. The command carries the vertex array in a, the
// index count in b, the texture in c and the lit flag in d; change both methods together.
void GlRenderBackend::ExecuteMesh(const GlFrame::Command& c, const float* p) {
    meshProgram_.Use();
    glUniformMatrix4fv(meshUniforms_.model, 1, GL_FALSE, p);
    glUniformMatrix4fv(meshUniforms_.viewProj, 1, GL_FALSE, p + 16);
    glUniformMatrix3fv(meshUniforms_.normalMatrix, 1, GL_FALSE, p + 32);
    glUniform4f(meshUniforms_.color, p[41], p[42], p[43], p[44]);
    glUniform1f(meshUniforms_.lit, c.d ? 1.f : 0.f);
    glUniform1f(meshUniforms_.offsetUV, p[45]);
    const Vector3 toLight = glm::normalize(Vector3(0.4f, 0.8f, -0.6f));
    glUniform3f(meshUniforms_.toLight, toLight.x, toLight.y, toLight.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.c);
    glBindVertexArray(c.a);
    glDrawElements(GL_TRIANGLES, GLsizei(c.b), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawVideos(const CameraView& view, bool nearPlane) {
    for (VideoPlayer* v : ComponentList<VideoPlayer>::All()) {
        if (!v->isActiveAndEnabled() || !v->isPrepared() || !v->texture()) continue;
        bool wanted = nearPlane ? v->renderMode == VideoRenderMode::CameraNearPlane
                                : v->renderMode == VideoRenderMode::CameraFarPlane;
        if (!wanted) continue;
        if (v->targetCamera && v->targetCamera.Get() != view.camera) continue;
        // Among views with a camera, a video that names none is shown in the last one alone.
        // Comparing addresses works because view is a reference into views_.
        if (!v->targetCamera && view.camera && &view != &views_.back()) continue;
        // Fit the picture inside the view, keeping its shape.
        float vw = view.viewport.z * float(Screen::width), vh = view.viewport.w * float(Screen::height);
        float sx = 1, sy = 1;
        float aspectV = float(v->width()) / float(std::max(1, v->height())), aspectS = vw / std::max(1.f, vh);
        // A 16:9 video in a square view compares 1.78 with 1, so sy becomes 0.5625 and space is
        // left above and below. A video narrower than the view shrinks in x instead.
        if (aspectV > aspectS) sy = aspectS / aspectV; else sx = aspectV / aspectS;
        batch_.Begin(Matrix4(1.f));
        batch_.SetTexture(TextureName(v->texture()));
        const Vector3 c[4] = {{-sx, -sy, 0}, {sx, -sy, 0}, {sx, sy, 0}, {-sx, sy, 0}};
        batch_.Quad(c, Vector4(0, 0, 1, 1), Color{1, 1, 1, v->targetCameraAlpha});
        batch_.Flush();
    }
}

// Builds the sort key. In an active group the group's layer, order and depth come first and the
// renderer's own become the sub keys, so members sort among themselves and move through the scene
// as one. seq, the order of collection, settles what is still tied.
GlRenderBackend::Item GlRenderBackend::MakeItem(const Renderer& r, const Vector3& at, const CameraView& view,
                                                uint32_t seq, uint8_t kind, void* object) {
    const float depth = DepthOf(at, view);
    const int ownLayer = SortingLayer::GetLayerValueFromID(r.sortingLayerID());
    if (const SortingGroup* group = ActiveGroupOf(r))
        return {SortingLayer::GetLayerValueFromID(group->sortingLayerID()), group->sortingOrder,
                DepthOf(group->transform()->position(), view), seq, kind, object, group, ownLayer, r.sortingOrder,
                depth};
    return {ownLayer, r.sortingOrder, depth, seq, kind, object, nullptr, 0, 0, depth};
}

// Records one camera in a fixed order: clear, far videos, opaque meshes, masks outside groups, the
// sorted items, near videos. The view's fields set on the way, such as viewProj_ and viewGrowth_,
// must be in place before any sprite is drawn.
void GlRenderBackend::DrawView(const CameraView& view) {
    const int w = targetW_, h = targetH_;
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (view.clearColor) clear |= GL_COLOR_BUFFER_BIT;
    if (view.clearDepth || view.clearColor) clear |= GL_DEPTH_BUFFER_BIT;
    const float background[3] = {view.clearColor ? view.background.r : 0.f, view.clearColor ? view.background.g : 0.f,
                                 view.clearColor ? view.background.b : 0.f};
    GlFrame& frame = recording();
    frame.Add(Op::View, uint32_t(GLint(view.viewport.x * w)), uint32_t(GLint(view.viewport.y * h)),
              uint32_t(GLsizei(view.viewport.z * w)), uint32_t(GLsizei(view.viewport.w * h)), clear, background, 3);
    DrawVideos(view, false);

    const Matrix4 viewProj = view.projection * view.view;
    viewProj_ = viewProj;
    viewPixels_ = {std::max(1.f, view.viewport.z * float(w)), std::max(1.f, view.viewport.w * float(h))};
    viewGrowth_ = GrowthToDisplay(view);
    items_.clear();
    uint32_t seq = 0;
    // Opaque meshes first, with depth; see-through ones are sorted with the sprites.
    frame.Add(Op::Depth, 1, 1);
    for (MeshRenderer* m : ComponentList<MeshRenderer>::All()) {
        if (!Visible(*m, view)) continue;
        // An alpha below 0.999 counts as see-through, which leaves room for rounding near 1; such
        // a mesh waits for the sorted pass.
        if (m->sharedMaterial()->color.a < 0.999f) {
            items_.push_back(MakeItem(*m, m->transform()->position(), view, seq++, kMeshItem, m));
            continue;
        }
        DrawMesh(*m, FilterMesh(*m), viewProj);
    }
    for (SkinnedMeshRenderer* m : ComponentList<SkinnedMeshRenderer>::All()) {
        if (!Visible(*m, view)) continue;
        if (m->sharedMaterial()->color.a < 0.999f) {
            items_.push_back(MakeItem(*m, m->transform()->position(), view, seq++, kSkinnedItem, m));
            continue;
        }
        DrawMesh(*m, m->PosedMesh(), viewProj);
    }
    for (SpriteRenderer* s : ComponentList<SpriteRenderer>::All()) {
        if (!s->sprite || !Visible(*s, view) || s->color.a <= 0) continue;
        items_.push_back(MakeItem(*s, s->transform()->position(), view, seq++, kSprite, s));
    }
    for (TrailRenderer* t : ComponentList<TrailRenderer>::All()) {
        // Ribbon takes each point's direction from a neighbour, so a trail of fewer than two
        // points is left out here, as a short line is below.
        if (t->points().size() < 2 || !Visible(*t, view)) continue;
        items_.push_back(MakeItem(*t, t->points().back().position, view, seq++, kTrail, t));
    }
    for (LineRenderer* l : ComponentList<LineRenderer>::All()) {
        if (l->positionCount() < 2 || !Visible(*l, view)) continue;
        items_.push_back(MakeItem(*l, l->WorldPosition(0), view, seq++, kLine, l));
    }
    // Lower layers and orders are drawn first, then the farther before the nearer. The group is
    // compared before the sub keys so that two groups tied up to there do not mix, which
    // GroupMaskRef counts on, and std::less gives unrelated pointers a proper order. std::sort
    // does not keep equal items in place, hence seq at the end.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.group != b.group) return std::less<const SortingGroup*>()(a.group, b.group);
        if (a.subLayer != b.subLayer) return a.subLayer < b.subLayer;
        if (a.subOrder != b.subOrder) return a.subOrder < b.subOrder;
        if (a.subDepth != b.subDepth) return a.subDepth > b.subDepth;
        return a.seq < b.seq;
    });

    // Sorted items are tested against the depth of the opaque meshes but write none, so one
    // see-through item cannot hide another drawn after it.
    frame.Add(Op::Depth, 1, 0);
    batch_.Begin(viewProj);
    // Sprite masks write their shape into the stencil; masked sprites test against it. Masks inside a sorting
    // group are written when the group's first masked sprite is drawn, into their own stencil bits.
    bool anyMask = false;
    groupMasks_.clear();
    stencilGroup_ = nullptr;
    nextGroupRef_ = 1;  // the view's stencil was cleared
    for (SpriteMask* mask : ComponentList<SpriteMask>::All()) {
        if (!mask->sprite || !Visible(*mask, view)) continue;
        if (const SortingGroup* group = ActiveGroupOf(*mask)) {
            groupMasks_.push_back({group, mask});
            continue;
        }
        anyMask = true;
        batch_.SetStencil(GlBatch::Stencil::Write);
        batch_.SetAlphaCutoff(std::max(0.001f, mask->alphaCutoff));
        batch_.SetTexture(TextureName(mask->sprite->texture().get()));
        Vector3 c[4];
        mask->WorldCorners(c);
        batch_.Quad(c, mask->sprite->uv(), Color::White());
    }
    if (anyMask) {
        batch_.Flush();
        batch_.SetAlphaCutoff(0.f);
        batch_.SetStencil(GlBatch::Stencil::Off);
    }
    for (const Item& it : items_) {
        switch (it.kind) {
            case kSprite: DrawSprite(*static_cast<SpriteRenderer*>(it.object)); break;
            case kTrail: DrawTrail(*static_cast<TrailRenderer*>(it.object), view); break;
            case kLine: DrawLine(*static_cast<LineRenderer*>(it.object), view); break;
            case kMeshItem:
            case kSkinnedItem: {
                // Quads still waiting in the batch sort before this mesh, so they are recorded
                // first. The mesh command leaves its own program and no vertex array bound, so the
                // batch has to begin again afterwards.
                batch_.Flush();
                if (it.kind == kMeshItem) {
                    auto* m = static_cast<MeshRenderer*>(it.object);
                    DrawMesh(*m, FilterMesh(*m), viewProj);
                } else {
                    auto* m = static_cast<SkinnedMeshRenderer*>(it.object);
                    DrawMesh(*m, m->PosedMesh(), viewProj);
                }
                batch_.Begin(viewProj);
                break;
            }
        }
    }
    batch_.Flush();
    batch_.SetStencil(GlBatch::Stencil::Off);
    frame.Add(Op::Depth, 0, 1);
    DrawVideos(view, true);
    batch_.Flush();
    frame.Add(Op::EndView);
}

void GlRenderBackend::DrawMesh(const Renderer& r, const Mesh* mesh, const Matrix4& viewProj) {
    if (!mesh || mesh->triangles.empty() || !MeshProgramReady()) return;
    const GpuMesh* g = Upload(*mesh);
    if (!g) return;
    const Material& mat = *r.sharedMaterial();
    const Matrix4 model = r.transform()->localToWorldMatrix();
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
    // a scale of 2 along x, a normal's x is multiplied by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    float numbers[46];
    std::copy_n(glm::value_ptr(model), 16, numbers);
    std::copy_n(glm::value_ptr(viewProj), 16, numbers + 16);
    std::copy_n(glm::value_ptr(normal), 9, numbers + 32);
    const float color[4] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
    std::copy_n(color, 4, numbers + 41);
    numbers[45] = mat.GetFloat(Material::kOffsetUV);
    recording().Add(Op::Mesh, g->vao, uint32_t(g->count), TextureName(mat.mainTexture.get()), mat.lit ? 1 : 0,
                            0, numbers, 46);
    batch_.drawCalls++;
}

// Gives the stencil value of a group's masks, writing them when the group first needs it. Zero
// means the group has none of its own, and the sprite falls back to the masks outside groups. It
// changes the batch's stencil state, so DrawSprite calls it before choosing its own.
uint8_t GlRenderBackend::GroupMaskRef(const SortingGroup* group) {
    if (!group || groupMasks_.empty()) return 0;
    // The sort puts the items of a group one after another, so remembering the last group is
    // enough to write its masks once a view.
    if (group == stencilGroup_) return stencilGroupRef_;
    bool any = false;
    for (const GroupMask& g : groupMasks_) any = any || g.group == group;
    if (!any) return 0;
    // Groups take the values 1..127 in the upper seven bits; past 127 those bits start over.
    if (nextGroupRef_ > 127) {
        batch_.Flush();
        recording().Add(Op::ClearGroupStencil);
        nextGroupRef_ = 1;
    }
    // Shifted past bit 0, which belongs to the masks outside groups: the first group gets 2 and
    // the 127th gets 254.
    const uint8_t ref = uint8_t(nextGroupRef_++ << 1);
    for (const GroupMask& g : groupMasks_) {
        if (g.group != group) continue;
        batch_.SetStencil(GlBatch::Stencil::Write, ref, 0xfe);
        batch_.SetAlphaCutoff(std::max(0.001f, g.mask->alphaCutoff));
        batch_.SetTexture(TextureName(g.mask->sprite->texture().get()));
        Vector3 c[4];
        g.mask->WorldCorners(c);
        batch_.Quad(c, g.mask->sprite->uv(), Color::White());
    }
    batch_.Flush();
    batch_.SetAlphaCutoff(0.f);
    stencilGroup_ = group;
    stencilGroupRef_ = ref;
    return ref;
}

void GlRenderBackend::DrawSprite(const SpriteRenderer& s) {
    // Bit 0 is tested unless the sprite's own group has masks; then the group's value is compared
    // in the upper seven bits, and masks outside the group have no say.
    uint8_t ref = 1, bits = 0x01;
    if (s.maskInteraction != SpriteMaskInteraction::None && !groupMasks_.empty())
        if (uint8_t g = GroupMaskRef(ActiveGroupOf(s))) {
            ref = g;
            bits = 0xfe;
        }
    switch (s.maskInteraction) {
        case SpriteMaskInteraction::None: batch_.SetStencil(GlBatch::Stencil::Off); break;
        case SpriteMaskInteraction::VisibleInsideMask: batch_.SetStencil(GlBatch::Stencil::Inside, ref, bits); break;
        case SpriteMaskInteraction::VisibleOutsideMask: batch_.SetStencil(GlBatch::Stencil::Outside, ref, bits); break;
    }
    const Texture* tex = s.sprite->texture().get();
    Vector3 c[4];
    s.WorldCorners(c);
    // How large it is drawn matters only to a picture not yet held or held smaller than it is.
    const bool sized = tex && (tex->gpuVersion != tex->version || tex->gpuWidth < tex->width());
    // The growth leaves room for a larger window: a sprite drawn at 0.4 in a view that can grow
    // 1.5 times asks for 0.6.
    batch_.SetTexture(TextureName(tex, sized ? DrawnScale(c, s.sprite->uv(), *tex) * viewGrowth_ : 0.f));
    Vector4 uv = s.sprite->uv();
    if (s.flipX) std::swap(uv.x, uv.z);
    if (s.flipY) std::swap(uv.y, uv.w);
    Color color = s.color;
    color.r *= s.sharedMaterial()->color.r;
    color.g *= s.sharedMaterial()->color.g;
    color.b *= s.sharedMaterial()->color.b;
    color.a *= s.sharedMaterial()->color.a;
    batch_.Quad(c, uv, color);
}

// Lays a strip of quads along the points, turned towards the viewer. The style gives each point
// its place u along the strip, and from u its width and colour. At least two points are needed, as
// the last one takes its direction from the one before; with a single point that read would fall
// outside the array.
template <class Style>
void GlRenderBackend::Ribbon(const Vector3* pts, size_t n, const CameraView& view, const Texture* texture,
                             const Style& style) {
    batch_.SetStencil(GlBatch::Stencil::Off);
    batch_.SetTexture(TextureName(texture));
    Vector3 prevL{}, prevR{};
    Color prevC{};
    float prevU = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector3 tangent = i + 1 < n ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        if (i > 0 && i + 1 < n) tangent = pts[i + 1] - pts[i - 1];
        Vector3 toEye = view.orthographic ? -view.forward : view.position - pts[i];
        Vector3 side = glm::cross(tangent, toEye);
        float len = glm::length(side);
        // Where neighbouring points coincide or the strip runs straight at the viewer, the cross
        // product vanishes, and world up is used in place of a division by zero.
        side = len > 1e-6f ? side / len : Vector3(0, 1, 0);
        const float u = style.At(i);
        const float width = style.Width(u);
        const Color c = style.ColorAt(u);
        Vector3 L = pts[i] + side * (width * 0.5f), R = pts[i] - side * (width * 0.5f);
        if (i > 0) {
            const Vector3 corners[4] = {prevR, R, L, prevL};
            const Vector2 uvs[4] = {{prevU, 1}, {u, 1}, {u, 0}, {prevU, 0}};
            const Color colors[4] = {prevC, c, c, prevC};
            batch_.Quad(corners, uvs, colors);
        }
        prevL = L;
        prevR = R;
        prevC = c;
        prevU = u;
    }
}

void GlRenderBackend::DrawTrail(const TrailRenderer& t, const CameraView& view) {
    // Newest point first, so that 0 is the head as the width and colour read.
    scratch_.clear();
    const auto& pts = t.points();
    for (size_t i = pts.size(); i-- > 0;) scratch_.push_back(pts[i].position);
    struct Style {
        const TrailRenderer& t;
        float At(size_t i) const {
            // points() runs from oldest to newest and the strip the other way, so index 0 is the
            // last point. u is age over lifetime: a point 0.5 s old with a time of 2 s gives 0.25.
            const auto& point = t.points()[t.points().size() - 1 - i];
            return t.time > 0 ? math::Clamp01(float((Time::time - point.time) / double(t.time))) : 0.f;
        }
        float Width(float u) const { return t.WidthAt(u); }
        Color ColorAt(float u) const { return t.colorGradient.Evaluate(u); }
    };
    Ribbon(scratch_.data(), scratch_.size(), view, t.sharedMaterial()->mainTexture.get(), Style{t});
}

void GlRenderBackend::DrawLine(const LineRenderer& l, const CameraView& view) {
    scratch_.clear();
    for (int i = 0; i < l.positionCount(); ++i) scratch_.push_back(l.WorldPosition(i));
    // Repeating the first point closes the ring, and the style counts it: four points become five,
    // with u at 0, 0.25, 0.5, 0.75 and 1.
    if (l.loop && scratch_.size() > 2) scratch_.push_back(scratch_.front());
    struct Style {
        const LineRenderer& l;
        size_t n;
        float At(size_t i) const { return n > 1 ? float(i) / float(n - 1) : 0.f; }
        float Width(float u) const { return l.WidthAt(u); }
        Color ColorAt(float u) const { return l.colorGradient.Evaluate(u); }
    };
    Ribbon(scratch_.data(), scratch_.size(), view, l.sharedMaterial()->mainTexture.get(), Style{l, scratch_.size()});
}

// Draws a rectangle, or the part of it that amount leaves, in pixels with y upwards. The uvs are
// read off the full rectangle, so a partial fill cuts the picture and does not squeeze it.
void GlRenderBackend::UiRect(const Vector2& mn, const Vector2& mx, const Color& color, const Texture* texture,
                             const Vector4& uv, UiFill fill, float amount, int origin, bool clockwise) {
    if (color.a <= 0) return;
    batch_.SetStencil(GlBatch::Stencil::Off);
    batch_.SetTexture(TextureName(texture));
    amount = math::Clamp01(amount);
    Vector2 a = mn, b = mx;
    // uv: (u0, v0 top, u1, v1 bottom) as sprites use.
    auto uvAt = [&](Vector2 p) {
        float fx = (p.x - mn.x) / std::max(1e-6f, mx.x - mn.x), fy = (p.y - mn.y) / std::max(1e-6f, mx.y - mn.y);
        return Vector2(uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy);
    };
    if (fill == UiFill::Horizontal || fill == UiFill::Vertical) {
        if (amount <= 0) return;
        if (fill == UiFill::Horizontal) {
            // Between 100 and 300 with an amount of 0.25, origin 0 draws 100 to 150 and any other
            // origin 250 to 300.
            if (origin == 0) b.x = mn.x + (mx.x - mn.x) * amount; else a.x = mx.x - (mx.x - mn.x) * amount;
        } else {
            if (origin == 0) b.y = mn.y + (mx.y - mn.y) * amount; else a.y = mx.y - (mx.y - mn.y) * amount;
        }
    }
    if (fill == UiFill::Radial360 && amount < 1.f) {
        if (amount <= 0) return;
        Vector2 center = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
        static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        float start = kStart[std::clamp(origin, 0, 3)] * math::kDeg2Rad;
        float sweep = amount * 6.2831853f * (clockwise ? -1.f : 1.f);
        // The steps follow the amount: a quarter turn takes 16 triangles of about 5.6 degrees
        // each, and the thinnest slice still takes two.
        const int segments = std::max(2, int(64 * amount));
        auto edge = [&](float ang) {
            float c = std::cos(ang), s = std::sin(ang);
            // The ray from the centre stops at the side it meets first. With half sizes 100 and 50
            // at 45 degrees the distances are 141 and 70.7, so it stops 50 across and 50 up. Along
            // an axis it never meets the parallel sides, hence the huge distance.
            float t = std::min(std::fabs(c) > 1e-6f ? half.x / std::fabs(c) : 1e9f,
                               std::fabs(s) > 1e-6f ? half.y / std::fabs(s) : 1e9f);
            return center + Vector2(c, s) * t;
        };
        auto vert = [&](Vector2 p) { return GlBatch::MakeVertex(Vector3(p, 0), uvAt(p), color); };
        Vector2 prev = edge(start);
        for (int i = 1; i <= segments; ++i) {
            Vector2 next = edge(start + sweep * float(i) / float(segments));
            batch_.Triangle(vert(center), vert(prev), vert(next));
            prev = next;
        }
        return;
    }
    const Vector3 c[4] = {{a.x, a.y, 0}, {b.x, a.y, 0}, {b.x, b.y, 0}, {a.x, b.y, 0}};
    const Vector2 uvs[4] = {uvAt({a.x, a.y}), uvAt({b.x, a.y}), uvAt({b.x, b.y}), uvAt({a.x, b.y})};
    const Color colors[4] = {color, color, color, color};
    batch_.Quad(c, uvs, colors);
}

// Places the text's picture in the box by sharing out the free space: align 0 is left or bottom, 1
// is right or top. A text 50 wide in a box of 200 starts 75 in at 0.5; one larger than the box has
// negative space and runs over its edges.
void GlRenderBackend::UiText(const std::string& text, const Vector2& mn, const Vector2& mx, float pixelSize,
                             const Color& color, Vector2 align, bool bold, bool wrap) {
    if (text.empty() || color.a <= 0) return;
    int wrapWidth = wrap ? std::max(1, int(mx.x - mn.x)) : 0;
    // Its face is read when first asked for: the interface draws its texts through a cache of its own.
    if (!textOpened_) {
        textOpened_ = true;
        text_.Init(TextStamp::FontFile());
    }
    const Texture* tex = text_.Get(text, int(std::lround(pixelSize)), bold, wrapWidth);
    if (!tex) return;
    float tw = float(tex->width()), th = float(tex->height());
    // Whole pixels make the texels fall on screen pixels, which keeps the letters sharp.
    float x = std::round(mn.x + (mx.x - mn.x - tw) * align.x);
    float y = std::round(mn.y + (mx.y - mn.y - th) * align.y);
    batch_.SetStencil(GlBatch::Stencil::Off);
    batch_.SetTexture(TextureName(tex));
    const Vector3 c[4] = {{x, y, 0}, {x + tw, y, 0}, {x + tw, y + th, 0}, {x, y + th, 0}};
    batch_.Quad(c, Vector4(0, 0, 1, 1), color);
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!ready_ || targetW_ <= 0 || framesDrawn_ == 0) return false;
    // A frame kept on screen without drawing left the back buffer stale: draw the shown frame there again.
    if (!backBufferCurrent_) {
        // A frame is kept only when no upload or deletion was noted, so the names in its list
        // still mean what they did when it was drawn.
        Execute(shown());
        backBufferCurrent_ = true;
    }
    width = targetW_;
    height = targetH_;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Bottom row first from the driver; files want the top row first.
    const size_t row = size_t(width) * 4;
    // Each row in the lower half trades places with its mirror: of 5 rows, 0 swaps with 4 and 1
    // with 3, and the middle one stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + long(size_t(y) * row), rgba.begin() + long(size_t(y + 1) * row),
                         rgba.begin() + long(size_t(height - 1 - y) * row));
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace veka
