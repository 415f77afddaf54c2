/*
 * Polls this frame's input for a skip request, where the mouse button and touches count on release
 * but the keys on press.
 */
#include "scenes/VideoSkip.h"

#include "common/KeyBindings.h"
#include "platform/input/Input.h"

namespace veka {

bool VideoSkip::Requested() {
    if (Input::GetMouseButtonUp(0)) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Ended) return true;
    return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyBindings::Key(KeyBindings::Action::Back));
}

}  // namespace veka
