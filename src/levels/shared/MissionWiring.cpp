/*
 * Attaches the mission's components to the named elements of a laid-out interface and connects
 * their events, one function for each panel. The components are filled by hand, then returned for
 * the caller to store or written straight into the mission. Listeners are registered with an owner
 * and mostly go through Ref handles tested when the event fires. The tutorial and the result sheet
 * are switched off as the last step of their wiring, so that neither covers play before it is
 * called for.
 */
#include "levels/shared/MissionWiring.h"

#include <string>

#include "common/AccessibilitySettings.h"
#include "kit/Theme.h"
#include "mission/Commentary.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/LuckyCardHidden.h"
#include "mission/Tutorial.h"
#include "mission/TutorialPager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "throwing/ContentValues.h"
#include "services/CommentatorVoice.h"

namespace veka {

namespace {
GameplayManager& Gameplay(Component& c) { return static_cast<GameplayManager&>(c); }
}  // namespace

// The state is fixed when the listener is added, so a panel that both appears and disappears needs
// two calls, one for each event.
void ShowWith(Event<>& event, Component* owner, GameObject* object, bool shown) {
    Ref<GameObject> target(object);
    event.AddWiredListener(Ref<Object>(owner), [target, shown] {
        if (target) target->SetActive(shown);
    });
}

Commentary* WireCommentary(const Layout& ui, float remarkSeconds) {
    auto* commentary = ui.Object("Commentary")->AddComponent<Commentary>();
    commentary->_duringDisplay = remarkSeconds;
    GameObject* frame = ui.Object("Remark");
    commentary->_commentaryTransform = Ref<RectTransform>(ui.Rect("Remark"));
    commentary->commentaryText = Ref<Text>(ui.Label("RemarkText"));
    // Both colours are read once, from the theme in force while the interface is built.
    commentary->goodColour = Theme::Current().Colour(std::string("good"));
    commentary->badColour = Theme::Current().Colour(std::string("bad"));
    commentary->_commentaryBonusTransform = Ref<RectTransform>(ui.Rect("BonusBox"));
    commentary->bonusText = Ref<Text>(ui.Label("BonusAmount"));
    // The events switch the "Remark" frame, not the "Commentary" object that carries the
    // component.
    ShowWith(commentary->_onAppear, commentary, frame, true);
    ShowWith(commentary->_onDisappear, commentary, frame, false);
    return commentary;
}

void WireLuckyCard(const Layout& ui, GameplayManager* gameplay) {
    Button* card = ui.Button("LuckyCard");
    auto* hidden = card->gameObject()->AddComponent<LuckyCardHidden>();
    hidden->gameplayManager = Ref<GameplayManager>(gameplay);
    hidden->textValue = Ref<Text>(card->GetComponentInChildren<Text>(true));
    card->onClick.AddWiredListener(Ref<Object>(hidden), [h = Ref<LuckyCardHidden>(hidden)] {
        if (!h) return;
        // Counted before it is hidden; once inactive, the card cannot be clicked and counted a
        // second time.
        h->Discovered();
        h->gameObject()->SetActive(false);
    });
    gameplay->luckyCardBonus = Ref<LuckyCardHidden>(hidden);
}

// Previous and Next only turn pages through the pager, while Start leaves the tutorial through the
// pager's `close`. The caller must store the result in `_startTutorial`, since that is where
// `close` looks for the panel to hide.
Tutorial* WireTutorial(const Layout& ui, GameplayManager* gameplay) {
    GameObject* root = ui.Object("StartTutorial");
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->textTutorial = Ref<Text>(ui.Label("Page"));
    tutorial->startIcone = Ref<Image>(ui.Picture("Discipline"));
    // One step per page of the text, the first shown as the panel opens.
    tutorial->stepDealByMultiPage = true;
    tutorial->onPlay.AddWiredListener(Ref<Object>(tutorial), [t = Ref<Tutorial>(tutorial)] {
        if (t) t->Next();
    });
    // Start stands on every page: a player may skip the rest; Back does the same.
    auto* pager = root->AddComponent<TutorialPager>();
    pager->tutorial = Ref<Tutorial>(tutorial);
    pager->previous = Ref<GameObject>(ui.Object("Previous"));
    pager->next = Ref<GameObject>(ui.Object("Next"));
    // The tutorial is looked up in the mission at the moment of closing, because the mission's
    // field is not yet set while this function runs. The panel is hidden first, then play starts.
    pager->close = [g = Ref<GameplayManager>(gameplay)] {
        if (!g) return;
        if (g->_startTutorial) g->_startTutorial->Hide();
        g->PlayGame();
    };
    // A mission that no longer exists counts as passed, as does one already started.
    pager->passed = [g = Ref<GameplayManager>(gameplay)] { return !g || g->gameStarted(); };
    pager->Bind();
    OnClick(ui.Button("Previous"), pager, [](Component& c, Vector3) { static_cast<TutorialPager&>(c).Previous(); });
    OnClick(ui.Button("Next"), pager, [](Component& c, Vector3) { static_cast<TutorialPager&>(c).Next(); });
    // Goes through `close` so that leaving the tutorial has a single path, whichever control asks
    // for it.
    OnClick(ui.Button("Start"), pager, [](Component& c, Vector3) {
        TutorialPager& p = static_cast<TutorialPager&>(c);
        if (p.close) p.close();
    });
    // Hiding the tutorial switches off the whole panel, pager and buttons included.
    ShowWith(tutorial->onHide, tutorial, root, false);
    root->SetActive(false);
    return tutorial;
}

// The key is the grade's enumerator name, so the sheet's settings need an entry for each grade in
// `kGrades`.
std::string CommentatorPicture(const ContentNode& sheet, ResultatType grade) {
    return sheet["commentator"][std::string(EnumName(grade))].String();
}

// Every grade's remark, picture and title is prepared here, before the result is known; the sheet
// then has only to look up the grade reached.
Ending* WireEnding(const Layout& ui, const std::string& level) {
    GameObject* root = ui.Object("ResultSheet");
    auto* ending = root->AddComponent<Ending>();
    ending->titleText = Ref<Text>(ui.Label("Title"));
    ending->_scoresText[ScoreType::PRECISION] = Ref<Text>(ui.Label("Precision"));
    ending->_scoresText[ScoreType::SPEED] = Ref<Text>(ui.Label("Speed"));
    ending->_scoresText[ScoreType::STRENGTH] = Ref<Text>(ui.Label("Strength"));
    ending->totalText = Ref<Text>(ui.Label("Total"));
    ending->_jim = Ref<Image>(ui.Picture("Jim"));
    ending->jimText = Ref<Text>(ui.Label("JimRemark"));
    // A mission played slower says so on its sheet; it scores as at full speed.
    const int pace = AccessibilitySettings::gameSpeed();
    Text* paceMark = ui.Label("PaceMark");
    // At a pace of 80 the mark is shown with "80"; at 100 or more it stays hidden.
    paceMark->gameObject()->SetActive(pace < 100);
    paceMark->term = "Resultat/PlayedAtPace";
    paceMark->SetParameterValue("Pace", std::to_string(pace));
    ending->voice = Ref<CommentatorVoice>(root->AddComponent<CommentatorVoice>());
    // After the end's jingle, so that the two are not heard over each other.
    ending->voiceDelay = ContentValues::Float(ui.Settings(), "voiceDelay", 0.f, 0.f, 10.f);
    for (ResultatType grade : kGrades) {
        const std::string common = std::string(EnumName(grade)) + "_jim";
        const std::string own = common + "_" + level;
        // For GOOD on a level "X" the term tested is "Resultat/GOOD_jim_X", but the name is stored
        // without "Resultat/". An empty level skips the test and takes "GOOD_jim".
        ending->_jimTexts[grade] = !level.empty() && Localization::HasTerm("Resultat/" + own) ? own : common;
        ending->_jimSprites[grade] = CommentatorPicture(ui.Settings(), grade);
    }
    // Only three titles are authored: the grades share them.
    ending->_titleTexts = {{ResultatType::TIMEOUT, "BAD_title"},    {ResultatType::VERYBAD, "BAD_title"},
                           {ResultatType::BAD, "BAD_title"},        {ResultatType::NORMAL, "GOOD_title"},
                           {ResultatType::GOOD, "GOOD_title"},      {ResultatType::VERYGOOD, "VERYGOOD_title"}};
    // Registered while the sheet is still active; `_onPlay` later switches the root back on.
    ShowWith(ending->_onPlay, ending, root, true);
    root->SetActive(false);
    return ending;
}

}  // namespace veka
