/*
 * Fills one competition row and its podium from a list of players that the caller has already
 * sorted. Both public fill methods go through Fill, which stores player ids in the places, and
 * SelectCompetitor later compares those ids to choose the highlighted place, so filling comes
 * first. SetScore reads the visibility flag, so Visible must be set before it.
 */
#include "menus/CellCompetition.h"

#include <string>

#include "kit/ScrollbarIncrementer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

namespace {
void Show(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void CellCompetition::Visible(bool value) {
    // Stored before the event is raised, so a listener that asks Visible() already gets the new
    // value.
    visible = value;
    OnVisible.Invoke(value);
}

// The row's colour list wins over the colour kept in the place: with 3 colours and 5 places,
// places 0 to 2 use the list and 3 and 4 their own. The index must be a valid place.
Color CellCompetition::DefaultColor(size_t index) const {
    return index < cellCompetitorsDefaultColor.size() ? cellCompetitorsDefaultColor[index]
                                                      : cellCompetitors[index].default_color;
}

void CellCompetition::InitColor() {
    for (size_t k = 0; k < cellCompetitors.size(); ++k)
        if (Image* back = cellCompetitors[k].background_color.Get()) back->color = DefaultColor(k);
}

void CellCompetition::Fill(const PlayerList& sorted, bool shown) {
    GameManager* gm = GameManager::Instance();
    size_t filled = 0;
    for (size_t k = 0; k < cellCompetitors.size(); ++k) {
        CellCompetitor& cell = cellCompetitors[k];
        // Places beyond the list, or facing an empty pointer, are hidden: 3 players in 5 places
        // leave the last two off.
        const bool used = k < sorted.size() && sorted[k];
        if (GameObject* root = cell.parent.Get()) root->SetActive(used);
        if (!used) continue;
        ++filled;
        const Player& player = *sorted[k];
        cell.id = player.Id();
        Show(cell.rank.Get(), shown);
        Show(cell.profile_image.Get(), shown);
        Show(cell.score.Get(), shown);
        Show(cell.namePlayer.Get(), shown);
        // The id is already stored at this point, so even a blank podium can have a place
        // selected.
        if (!shown) continue;
        if (Text* rank = cell.rank.Get()) rank->text = std::to_string(k + 1);
        if (Image* picture = cell.profile_image.Get(); picture && gm)
            picture->sprite = gm->GetProfilePicture_miniRank(player.Id());
        if (Text* points = cell.score.Get()) {
            // Without a game manager or a matching competition, the place shows 0 points.
            const auto competition = gm ? gm->GetCompetition(_id_competition) : std::nullopt;
            points->SetParameterValue("Points", std::to_string(competition ? player.GetCompetitionScore(competition->type) : 0));
        }
        if (Text* name = cell.namePlayer.Get()) name->text = player.GetName();
    }
    // The pager counts only the filled places, so it does not scroll to hidden ones.
    if (ScrollbarIncrementer* pager = scrollbar_scores.Get()) pager->NbElement(float(filled));
}

void CellCompetition::InitCompetitor(const PlayerList& sorted) { Fill(sorted, true); }

void CellCompetition::InitBackgroundCompetitor(const PlayerList& sorted) { Fill(sorted, false); }

void CellCompetition::SelectCompetitor(uint32_t id) {
    if (id >= cellCompetitors.size()) return;
    for (size_t k = 0; k < cellCompetitors.size(); ++k)
        if (Image* back = cellCompetitors[k].background_color.Get())
            back->color = cellCompetitors[k].id == id ? selectedCompetitorColor : DefaultColor(k);
}

void CellCompetition::SetScore(int32_t value, int32_t max) {
    Text* label = score.Get();
    if (!label) return;
    if (!visible) {
        label->SetTerm("Epreuves/ComingSoon");
        return;
    }
    label->SetTerm("");
    label->text = std::to_string(value) + " / " + std::to_string(max);
}

}  // namespace veka
