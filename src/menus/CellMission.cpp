/*
 * Drives one mission row: its visibility, stars, picture, lock and score. SetProfilPicture records
 * the lock that RunMission checks later, and it also empties the score of a locked row, so a
 * SetScore made afterwards fills that label again.
 */
#include "menus/CellMission.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/GameManager.h"

namespace veka {

void CellMission::SetActive(bool value) {
    if (GameObject* row = _parent.Get()) row->SetActive(value);
    OnVisible.Invoke(value);
}

void CellMission::SetDifficulty(int32_t difficulty, const std::string& typePicture) {
    for (size_t k = 0; k < _stars.size(); ++k) {
        Image* star = _stars[k].Get();
        if (!star) continue;
        star->sprite = typePicture;
        // With difficulty 2 and 5 stars, indices 0 and 1 take the positive colour and 2 to 4 the
        // negative. Only red, green and blue change, so each star keeps its own opacity.
        const Color& c = int32_t(k) < difficulty ? _starColor_pos : _starColor_neg;
        star->color = Color{c.r, c.g, c.b, star->color.a};
    }
}

void CellMission::SetProfilPicture(const std::string& picture, bool locked) {
    _locked = locked;
    if (Image* image = _profile_picture.Get()) image->sprite = picture;
    if (GameObject* padlock = _locked_object.Get()) padlock->SetActive(locked);
    if (Button* button = _mission_button.Get()) button->SetInteractable(!locked);
    if (locked)
        if (Text* score = _score.Get()) score->text.clear();
}

void CellMission::SetScore(int32_t score, int32_t max) {
    if (Text* label = _score.Get()) label->text = (score < 0 ? "-" : std::to_string(score)) + " / " + std::to_string(max);
}

void CellMission::RunMission() {
    // Tested here as well as on the button, so a direct call cannot start a locked mission.
    if (_locked) return;
    if (GameManager* gm = GameManager::Instance()) gm->RunMission(_id_mission);
}

}  // namespace veka
