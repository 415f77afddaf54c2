#pragma once
#include <epoxy/gl.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlBatch.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlPostEffects.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextCache.h"

namespace veka {

class Texture;
class Mesh;
class MeshRenderer;
class Renderer;
class SpriteRenderer;
class SpriteMask;
class SortingGroup;
class TrailRenderer;
class LineRenderer;

/// How an interface picture is cut by its fill amount.
enum class UiFill { None, Horizontal, Vertical, Radial360 };

/// Draws with OpenGL 3.3 core on the current context: every camera's view into an off-screen frame
/// (meshes, then sprites, trails and lines by sorting layer and order, with sprite masks in the stencil),
/// blur and vignette over it, then the interface canvas on top. Each frame is first recorded as a `GlFrame`;
/// one equal to the frame shown, with no picture or mesh uploaded or released since, is not drawn again.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    /// Builds the sprite shaders and the buffers; false when the context cannot run them.
    bool Init();

    const char* name() const override { return "gl"; }
    void DrawFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Interface drawing, in screen pixels (origin bottom-left); valid while the canvas is painted.
    /// A rectangle with a picture (or plain colour), cut by a fill.
    void UiRect(const Vector2& min, const Vector2& max, const Color& color, const Texture* texture,
                const Vector4& uv = {0, 0, 1, 1}, UiFill fill = UiFill::None, float amount = 1.f, int origin = 0,
                bool clockwise = true);
    /// A text inside a rectangle; `align` x and y are 0 (left/bottom), 0.5 (centre), 1 (right/top).
    void UiText(const std::string& text, const Vector2& min, const Vector2& max, float pixelSize, const Color& color,
                Vector2 align = {0.5f, 0.5f}, bool bold = false, bool wrap = true);
    /// Paints the interface of the loaded scenes (set by the interface adapter).
    static inline void (*paintCanvas)(GlRenderBackend&) = nullptr;

    /// The context is going away: forget the GPU objects without touching them.
    void Detach();
    /// The shown frame may be lost (window exposed, resized, shown again): the next frame is drawn.
    void Invalidate();
    /// The last `DrawFrame` drew a new frame into the back buffer, to be presented.
    bool frameChanged() const { return frameChanged_; }
    int64_t framesDrawn() const { return framesDrawn_; }
    /// Frames found equal to the one shown, and not drawn.
    int64_t framesKept() const { return framesKept_; }
    /// Draws of the last recorded frame.
    int drawCalls() const { return batch_.drawCalls; }
    /// The backend object of a picture, uploaded when needed. `drawnScale` (screen pixels per picture pixel in a
    /// window grown to the display) lets a large picture read from its file be held smaller; 0 leaves it as it is
    /// held, and without one it is held whole.
    GLuint TextureName(const Texture* texture, float drawnScale = kWhole);
    static constexpr float kWhole = std::numeric_limits<float>::infinity();

private:
    // The view being recorded: its matrix and its size in pixels.
    Matrix4 viewProj_{1.f};
    Vector2 viewPixels_{1.f, 1.f};
    float viewGrowth_ = 1.f;
    /// A see-through drawing in sorting order: layer, order and depth (a sorting group's own for its members),
    /// then, within one group, the member's layer, order and depth.
    struct Item {
        int layer;
        int order;
        float depth;
        uint32_t seq;
        uint8_t kind;
        void* object;
        const SortingGroup* group;
        int subLayer, subOrder;
        float subDepth;
    };
    static Item MakeItem(const Renderer& r, const Vector3& at, const CameraView& view, uint32_t seq, uint8_t kind,
                         void* object);
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    void Execute(const GlFrame& frame);
    void ExecuteMesh(const GlFrame::Command& command, const float* numbers);
    void DrawView(const CameraView& view);
    void DrawVideos(const CameraView& view, bool nearPlane);
    void DrawMesh(const Renderer& r, const Mesh* mesh, const Matrix4& viewProj);
    /// Screen pixels per picture pixel of a quad drawn in the current view (0 when it is not wholly in front).
    float DrawnScale(const Vector3 corners[4], const Vector4& uv, const Texture& texture) const;
    /// The share of its size at which a picture is held that is drawn at `drawnScale` at most (in a window grown
    /// to the display): 1, or less for a picture read from its file, larger than the display and never drawn that
    /// large.
    static float ScaleToHold(const Texture& texture, float drawnScale);
    /// How much larger the view draws in a window grown to the display than in the window as it is.
    static float GrowthToDisplay(const CameraView& view);
    void DrawSprite(const SpriteRenderer& r);
    /// Stencil value of the masks of `group`, written the first time one of its sprites needs them; 0 when the
    /// group holds no mask.
    uint8_t GroupMaskRef(const SortingGroup* group);
    void DrawTrail(const TrailRenderer& t, const CameraView& view);
    void DrawLine(const LineRenderer& l, const CameraView& view);
    /// A strip facing the eye through `points`; `style` gives each point's parameter, width and colour.
    template <class Style>
    void Ribbon(const Vector3* points, size_t n, const CameraView& view, const Texture* texture, const Style& style);
    const GpuMesh* Upload(const Mesh& mesh);
    /// Builds the mesh program the first time a mesh is drawn; false when it does not compile.
    bool MeshProgramReady();
    void ReleaseQueued();

    GlProgram spriteProgram_, meshProgram_;
    bool meshProgramFailed_ = false;
    /// Uniform locations of the mesh program, looked up once.
    struct MeshUniforms {
        GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1, lit = -1, toLight = -1, offsetUV = -1;
    } meshUniforms_;
    GlPostEffects post_;
    GlBatch batch_;
    GlTextCache text_;
    bool textOpened_ = false;
    GLuint white_ = 0;
    int targetW_ = 0, targetH_ = 0;
    std::vector<CameraView> views_;
    std::vector<Item> items_;
    std::vector<GpuMesh> meshes_;
    std::vector<uint32_t> freeMeshes_;
    std::vector<Vector3> scratch_;
    /// Sprite masks inside a sorting group clip only that group's sprites.
    struct GroupMask {
        const SortingGroup* group;
        const SpriteMask* mask;
    };
    std::vector<GroupMask> groupMasks_;
    const SortingGroup* stencilGroup_ = nullptr;
    uint8_t stencilGroupRef_ = 0;
    int nextGroupRef_ = 1;
    GlFrame& recording() { return frames_[recording_]; }
    /// The last frame drawn.
    GlFrame& shown() { return frames_[1 - recording_]; }
    GlFrame frames_[2];
    int recording_ = 0;
    /// A texture or mesh was uploaded or released since the last drawn frame.
    bool gpuChanged_ = false;
    bool mustDraw_ = true;
    bool frameChanged_ = false;
    /// The back buffer holds the last drawn frame (not yet presented, or drawn again).
    bool backBufferCurrent_ = false;
    int64_t framesDrawn_ = 0, framesKept_ = 0;
    bool ready_ = false;
};

}  // namespace veka
