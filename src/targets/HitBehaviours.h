#pragma once

namespace veka {

class ContentNode;
class GameObject;

/// The behaviours a level file gives a target, as its "onHit" list: "die", {"addTime": seconds}, {"cut": seconds}.
class HitBehaviours {
public:
    /// Adds one behaviour component to `target` per entry of `list`; throws `ContentError` naming the entry.
    static void Attach(GameObject& target, const ContentNode& list);
    /// Checks the list without building.
    static void Check(const ContentNode& list);
};

}  // namespace veka
