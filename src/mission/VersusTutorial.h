#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;

/// Character selection's hint for the second player of a versus game: a hand pointing at the selection.
class VersusTutorial : public Component {
public:
    Ref<Transform> selectCharaterTransform;
    Ref<Transform> handTransform;
    Ref<Animator> handAnimator;

    VersusTutorial() { DisableFrameHooks(); }

    /// Only in a versus game.
    void RunTuto();
};

}  // namespace veka
