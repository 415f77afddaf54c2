#pragma once
#include <map>
#include <memory>
#include <vector>

#include "levels/voleur/FoodProjectile.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class ButtonState;
class SoundEffects;
class Sprite;
class ThrowTarget;
class SpriteRenderer;
class Transform;

/// A merchant throwing food in high arcs towards the end line, one item per cycle: wait, throw animation,
/// launch at its end, then the next cycle when the disappear animation ends.
class Merchant : public Component {
public:
    Ref<Animator> animator;
    Ref<ButtonState> state;
    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Sprite> idleSprite;
    std::shared_ptr<Sprite> throwSprite;
    /// Food kind → the pooled flying items of that food.
    std::map<FoodProjectile, std::vector<Ref<ThrowTarget>>> _poolProjectiles;
    Ref<Transform> _startThrow;
    float _endLineOffsetYViewportScreen = 0.5f;
    Vector2 _endLineYRangeXViewportScreen{0.1f, 0.9f};
    float _throwDepth = 20.f;
    float _throwAngle = 45.f;
    Ref<SoundEffects> soundEffect;
    Ref<ThrowTarget> _currentThrowTarget;
    Ref<ThrowTarget> _lastThrowTarget;

    void Update() override;
    void Init();
    void InitThrow(FoodProjectile foodType, float waitDuration);
    void RandomlyInitThrow(float waitDuration);
    void Throw();
    void ThrowPose(bool force);
    void IdlePose(bool force) { (void)force; }
    void HideCurrentProjectile();
    /// Ends `item`'s flight where it is and takes it out of play (its carried target disappears with it).
    static void Hide(ThrowTarget& item);
    void SetEndlineOffsetY(float value);
    void SetThrowDepth(float value);
    void SetAngleThrow(float value);

private:
    /// The food's first idle item, else the one of that food thrown longest ago.
    ThrowTarget* NextFree(FoodProjectile kind);
    /// Food kind → its items handed out, least recently first.
    std::map<FoodProjectile, std::vector<Ref<ThrowTarget>>> _queueProjectiles;
    /// The pending throw: seconds left (scaled time) and its food; none when negative.
    float _throwIn = -1.f;
    FoodProjectile _pendingKind = FoodProjectile::CHICKEN;
};

}  // namespace veka
