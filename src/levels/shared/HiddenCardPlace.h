#pragma once

namespace veka {

class ContentNode;
class GameObject;

/// Hides the mission's lucky card at a random one of the level's hiding places (2D shapes at a depth of
/// the scene), drawn anew each time the mission is built; the card then stays over that place on screen.
class HiddenCardPlace {
public:
    static void Place(const ContentNode& places, GameObject& card);
    /// Reads every field, as the placing does.
    static void Check(const ContentNode& places);
};

}  // namespace veka
