/*
 * Feeds a recorded run back into the engine frame by frame. BeforeFrame reads the next frame into
 * events_, applies its screen and focus changes and hands out its time; BeginFrame then passes the
 * input events to Input. The flag prepared_ links the two: it is set when a frame has been read
 * and cleared when its input is fed.
 */
#include "platform/input/InputReplayer.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Random.h"

namespace veka {

// cursor_ and the screen fields are built from the member file_, since the parameter has been
// moved from. This relies on file_ being declared before them in the class.
InputReplayer::InputReplayer(Engine& engine, ReplayFile file)
    : engine_(engine), file_(std::move(file)), cursor_(file_), width_(file_.header().screenWidth),
      height_(file_.header().screenHeight), dpi_(file_.header().dpi) {
    events_.reserve(file_.maxEventsPerFrame());
    Random::Seed(file_.header().seed);
    ApplyScreen();
}

InputReplayer& InputReplayer::Install(Engine& engine, ReplayFile file) {
    return *engine.AddSystem(std::make_unique<InputReplayer>(engine, std::move(file)));
}

void InputReplayer::ApplyScreen() const {
    Screen::width = width_;
    Screen::height = height_;
    Screen::dpi = dpi_;
}

bool InputReplayer::BeforeFrame(float& frameTime) {
    if (finished_) return false;
    // A second call before BeginFrame gives the same frame again instead of skipping one.
    if (!prepared_) {
        if (!cursor_.Next(frameTime_, events_)) {
            finished_ = true;
            return false;
        }
        prepared_ = true;
        for (const ReplayEvent& e : events_) {
            if (e.kind == ReplayEvent::Kind::Screen) {
                width_ = int32_t(e.position.x);
                height_ = int32_t(e.position.y);
                dpi_ = e.dpi;
            } else if (e.kind == ReplayEvent::Kind::Focus && e.down != engine_.applicationFocused()) {
                engine_.SetApplicationFocus(e.down);
            }
        }
    }
    // A window of another size keeps the recorded screen: input positions are in its pixels.
    ApplyScreen();
    frameTime = frameTime_;
    return true;
}

void InputReplayer::BeginFrame() {
    float unused;
    // Without a BeforeFrame call from the main loop the frame is read here, and its recorded time
    // goes unused.
    if (!prepared_ && !BeforeFrame(unused)) return;
    prepared_ = false;
    Input::BeginFrame();
    using K = ReplayEvent::Kind;
    for (const ReplayEvent& e : events_) {
        switch (e.kind) {
            case K::TouchDown: Input::TouchDown(e.id, e.position); break;
            case K::TouchMove: Input::TouchMove(e.id, e.position); break;
            case K::TouchUp: Input::TouchUp(e.id, e.position); break;
            case K::TouchCancel: Input::TouchUp(e.id, e.position, true); break;
            case K::MousePosition: Input::SetMousePosition(e.position); break;
            case K::MouseButton: Input::MouseButton(e.id, e.down); break;
            case K::Key: Input::Key(KeyCode(e.id), e.down); break;
            // The recorder saw a second input frame start here, so what was fed so far must age
            // before the rest follows.
            case K::Age: Input::BeginFrame(); break;
            case K::Focus:
            case K::Screen: break;  // applied before the frame
        }
    }
}

}  // namespace veka
