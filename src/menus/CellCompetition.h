#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/CellCompetitor.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Button;
class GameObject;
class Image;
class Player;
class ScrollbarIncrementer;
class Text;

/// A row of the competition list: the competition, the current player's score in it and its small podium.
class CellCompetition : public Component {
public:
    using PlayerList = std::vector<std::shared_ptr<Player>>;

    uint32_t _id_competition = 0;
    Ref<GameObject> parent;
    Ref<Text> title;
    Ref<Image> profile_image;
    Color selectedCompetitorColor = Color::White();
    Ref<Button> profile_button;
    Ref<Text> score;
    /// Pages through the small podium.
    Ref<ScrollbarIncrementer> scrollbar_scores;
    std::vector<CellCompetitor> cellCompetitors;
    std::vector<Color> cellCompetitorsDefaultColor;
    Event<bool> OnVisible;

    CellCompetition() { DisableFrameHooks(); }

    uint32_t Id_competition() const { return _id_competition; }
    void Id_competition(uint32_t id) { _id_competition = id; }
    bool Visible() const { return visible; }
    /// Also raises `OnVisible`.
    void Visible(bool value);

    /// Every place takes its default colour.
    void InitColor();
    /// Fills the small podium from `sorted` (players by their score in this competition, highest first).
    void InitCompetitor(const PlayerList& sorted);
    /// The same places with their ids, but empty: an unplayed or hidden competition.
    void InitBackgroundCompetitor(const PlayerList& sorted);
    /// The place of player `id` takes the selected colour, the others their default.
    void SelectCompetitor(uint32_t id);
    /// "score / max", or "Epreuves/ComingSoon" when the row is not visible.
    void SetScore(int32_t value, int32_t max);

private:
    Color DefaultColor(size_t index) const;
    void Fill(const PlayerList& sorted, bool shown);

    bool visible = true;
};

}  // namespace veka
