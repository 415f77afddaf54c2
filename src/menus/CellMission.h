#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Button;
class GameObject;
class Image;
class Text;

/// A row of the mission list: the mission, its difficulty stars, the current player's score, its padlock.
class CellMission : public Component {
public:
    uint32_t _id_mission = 0;
    Level _id_level = Level::MAIN;
    Ref<GameObject> _parent;
    Ref<Text> _title;
    std::vector<Ref<Image>> _stars;
    Color _starColor_pos = Color::White();
    Color _starColor_neg = Color::White();
    Ref<Image> _profile_picture;
    Ref<Button> _mission_button;
    Ref<GameObject> _locked_object;
    Ref<Text> _score;
    Event<bool> OnVisible;

    CellMission() { DisableFrameHooks(); }

    uint32_t Id_mission() const { return _id_mission; }
    void Id_mission(uint32_t id) { _id_mission = id; }
    Level Id_level() const { return _id_level; }
    void Id_level(Level level) { _id_level = level; }
    bool locked() const { return _locked; }

    /// Shows or hides the row (raising `OnVisible`).
    void SetActive(bool value);
    /// Every star shows the weapon's picture; the first `difficulty` take the positive colour.
    void SetDifficulty(int32_t difficulty, const std::string& typePicture);
    /// A locked row shows its padlock and cannot be started.
    void SetProfilPicture(const std::string& picture, bool locked);
    /// "score / max"; a negative score (training) shows "- / max".
    void SetScore(int32_t score, int32_t max);
    /// Bound to the row's control: hands the mission to the tournament controller.
    void RunMission();

private:
    bool _locked = false;
};

}  // namespace veka
