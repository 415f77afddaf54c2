#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "common/TournamentTypes.h"
#include "kit/Layout.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace veka {

class Commentary;
class Ending;
class GameObject;
class GameplayManager;
class Tutorial;

/// Binds a click of `button` to `action` on `target` while it lives; the action gets the button's centre.
template <class F>
void OnClick(Button* button, Component* target, F action) {
    Ref<Component> ref(target);
    Ref<RectTransform> rect(button->GetComponent<RectTransform>());
    button->onClick.AddWiredListener(Ref<Object>(target), [ref, rect, action] {
        const Vector2 at = rect ? rect->GetScreenRect().center() : Vector2(0, 0);
        action(*ref, Vector3(at, 0.f));
    });
}

/// The elements of a result sheet, the "ResultSheet" section of a level's interface file.
inline constexpr LayoutNeed kResultSheetNeeds[] = {
    {"ResultSheet", ElementKind::box}, {"Title", ElementKind::label}, {"Precision", ElementKind::label},
    {"Speed", ElementKind::label},     {"Strength", ElementKind::label}, {"Total", ElementKind::label},
    {"Jim", ElementKind::image},       {"JimRemark", ElementKind::label}, {"PaceMark", ElementKind::label}};

/// The remarks' and the start tutorial's elements, which every level's interface holds (`WireCommentary`,
/// `WireTutorial`).
inline constexpr LayoutNeed kPlayPanelNeeds[] = {
    {"Commentary", ElementKind::box},      {"Remark", ElementKind::box},    {"RemarkText", ElementKind::label},
    {"BonusBox", ElementKind::panel},      {"BonusAmount", ElementKind::label}, {"StartTutorial", ElementKind::panel},
    {"Page", ElementKind::label},          {"Discipline", ElementKind::image}, {"Previous", ElementKind::button},
    {"Next", ElementKind::button},         {"Start", ElementKind::button}};

/// A level interface's own elements followed by the play panel's, as one table.
template <std::size_t N>
constexpr std::array<LayoutNeed, N + std::size(kPlayPanelNeeds)> WithPlayPanel(const LayoutNeed (&own)[N]) {
    std::array<LayoutNeed, N + std::size(kPlayPanelNeeds)> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = own[i];
    for (std::size_t i = 0; i < std::size(kPlayPanelNeeds); ++i) all[N + i] = kPlayPanelNeeds[i];
    return all;
}

/// Shows or hides `object` when `event` fires, while `owner` lives.
void ShowWith(Event<>& event, Component* owner, GameObject* object, bool shown);
/// The remarks over play, from a layout's "Commentary", "Remark", "RemarkText", "BonusBox" and "BonusAmount".
Commentary* WireCommentary(const Layout& ui, float remarkSeconds);
/// The hidden lucky card, from a layout's "LuckyCard" button: found by a touch, it hides and is counted.
void WireLuckyCard(const Layout& ui, GameplayManager* gameplay);
/// The start tutorial, from a layout's "StartTutorial", "Page", "Discipline", "Previous", "Next" and "Start".
Tutorial* WireTutorial(const Layout& ui, GameplayManager* gameplay);
inline constexpr ResultatType kGrades[] = {ResultatType::TIMEOUT, ResultatType::VERYBAD, ResultatType::BAD,
                                           ResultatType::NORMAL,  ResultatType::GOOD,    ResultatType::VERYGOOD};
/// The commentator's picture for each grade, from the sheet's "commentator" entry.
std::string CommentatorPicture(const ContentNode& sheet, ResultatType grade);
/// The result sheet, from a layout's "ResultSheet", "Title", the three score labels, "Total", "Jim" and "JimRemark".
/// A grade's remark is the level's own ("<GRADE>_jim_<level>") where one is written, else the common one.
Ending* WireEnding(const Layout& ui, const std::string& level = "");

}  // namespace veka
