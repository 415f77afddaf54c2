/*
 * Builds the podium screen from a JSON layout and fills in the PodiumManager that runs it. The
 * check reads the same sections and settings as the build, and also verifies that timeline tracks
 * match elements of the screen. The build makes the sharing component and the manager first, then
 * binds the timeline, texts, places, hints and sounds, and ends with the sound control, the web
 * button and the share notice. The manager's button actions, graph rebuild and playback are left
 * to its own Start.
 */
#include "menus/PodiumScene.h"

#include <string>

#include "kit/ButtonGroup.h"
#include "kit/Layout.h"
#include "menus/MenuScreen.h"
#include "menus/PanelState.h"
#include "menus/PodiumManager.h"
#include "menus/ShareNotice.h"
#include "menus/SoundOption.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ShareSettings.h"
#include "services/SharingServiceManager.h"
#include "services/CommentatorVoice.h"
#include "services/SocialNetwork.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/podium.json";
// These three lists run in parallel, first place first. Another place needs an entry in each of
// them and three more in kNeeds, as the build loop takes its length from this one.
constexpr const char* kPlaces[] = {"Place0", "Place1", "Place2"};
constexpr const char* kPlaceNames[] = {"Place0Name", "Place1Name", "Place2Name"};
constexpr const char* kPlaceScores[] = {"Place0Score", "Place1Score", "Place2Score"};

constexpr LayoutNeed kNeeds[] = {
    {"Title", ElementKind::label},        {"WinnerName", ElementKind::label},   {"Stars", ElementKind::box},
    {"Place0", ElementKind::image},       {"Place1", ElementKind::image},       {"Place2", ElementKind::image},
    {"Place0Name", ElementKind::label},   {"Place1Name", ElementKind::label},   {"Place2Name", ElementKind::label},
    {"Place0Score", ElementKind::label},  {"Place1Score", ElementKind::label},  {"Place2Score", ElementKind::label},
    {"Others", ElementKind::label},       {"Jimmy", ElementKind::panel},        {"JimmyText", ElementKind::label},
    {"Movie", ElementKind::button},       {"Share", ElementKind::button},       {"Web", ElementKind::button},
    {"SoundOff", ElementKind::button},    {"SoundOn", ElementKind::button},     {"MovieHint", ElementKind::panel},
    {"ShareHint", ElementKind::panel},    {"TouchScreenHint", ElementKind::panel}};

// The timeline is embedded in the layout file, so its node is turned back into text for the
// parser. The file and path passed along tell where the text came from.
std::shared_ptr<const TimelineAsset> ReadTimeline(const ContentNode& node) {
    return TimelineAsset::Parse(node.json().dump(), node.file() + ": " + node.path());
}

// Prepares a hint for PodiumManager, which later activates it and triggers "Appear".
Animator* Hint(GameObject* object, const std::string& controller) {
    object->AddComponent<CanvasGroup>();
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller);
    // Unscaled time keeps the hint animating even when the game's time scale is 0.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    object->AddComponent<PanelState>();
    return animator;
}

AudioSource* Source(Transform* parent, const char* name, const ContentNode& sound) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    const std::string clip = sound["clip"].String();
    // An empty clip name still yields a source, just without a clip, so the manager's reference is
    // set either way.
    if (!clip.empty()) source->SetClip(clip);
    return source;
}

}  // namespace

void CheckPodiumLayout() {
    Layout::Check(kFile, "Podium", kNeeds);
    ShareNotice::Check(kFile, "SharePopup");
    const auto file = LayoutFile::Load(kFile);
    const ContentNode settings = file->root()["Podium"];
    const auto timeline = ReadTimeline(settings["timeline"]);
    const auto& elements = file->GetSection("Podium").byName;
    // The build binds a track to the element of the same name, so a track without one would play
    // on nothing. It is refused here, with the track's name in the message.
    for (const TimelineTrack& track : timeline->tracks)
        if (!elements.count(track.name))
            settings["timeline"]["tracks"].Fail("tracks named after elements of the screen (\"" + track.name + "\" is none)");
    // At run time an unknown name in this list is silently ignored by Mute, so a misspelling has
    // to be caught here.
    for (const ContentNode& t : settings["tracksNameToHideOnLose"].Items())
        if (timeline->FindTrack(t.String()) < 0) t.Fail("the name of a track of the timeline");
    // The values are read and dropped: reading is what checks that each clip, delay and commentary
    // is present and of the right type.
    for (const char* key : {"win", "lose", "voice"}) {
        settings["sounds"][key]["clip"].String();
        settings["sounds"][key]["delay"].Float();
    }
    for (const char* key : {"title", "jim"})
        for (const char* ending : {"win", "lose"}) settings["commentaries"][key][ending].String();
    // Called for the loading it does, since the build takes the web address from these settings.
    ShareSettings::Current();
}

void BuildPodiumScene(Scene&) {
    Canvas* canvas = MenuScreen::MakeInterface("Podium");
    GameObject* root = canvas->gameObject();
    const Layout ui = Layout::Build(kFile, "Podium", root->transform(), kNeeds);
    const ContentNode settings = ui.Settings();
    // Made early and kept, because the share notice at the end is built around this same
    // component.
    auto* sharing = root->AddComponent<SharingServiceManager>();

    auto* podium = root->AddComponent<PodiumManager>();
    Ref<PodiumManager> self(podium);
    podium->webAddress = ShareSettings::Current().webAddress;
    // Both delays are optional: the manager's own default, 10 seconds, is passed as the fallback
    // and stays when the key is absent.
    podium->_secondAfterCanSkipTouch = settings.Float("secondAfterCanSkipTouch", podium->_secondAfterCanSkipTouch);
    podium->_secondAfterHelpTouch = settings.Float("secondAfterHelpTouch", podium->_secondAfterHelpTouch);
    for (const ContentNode& t : settings["tracksNameToHideOnLose"].Items()) podium->_tracksNameToHideOnLose.push_back(t.String());

    // The staging: each track of the timeline shows the element of its name.
    auto* director = root->AddComponent<PlayableDirector>();
    // Set before the loop below, which takes its tracks from this asset.
    director->playableAsset = ReadTimeline(settings["timeline"]);
    // Hold keeps the last frame of the staging on screen when the timeline ends, instead of
    // returning the elements to their initial state.
    director->extrapolationMode = DirectorWrapMode::Hold;
    for (const TimelineTrack& track : director->playableAsset->tracks)
        for (const SceneKit::Made& m : ui.made())
            if (m.entry->name == track.name) director->SetGenericBinding(track.name, m.object);
    podium->_playableDirector = Ref<PlayableDirector>(director);

    const ContentNode commentaries = settings["commentaries"];
    // The braces fill the members in order of declaration: text, win line, lose line. Swapping the
    // two strings would compile and show the wrong ending.
    podium->_titleCommentary = {Ref<Text>(ui.Label("Title")), commentaries["title"]["win"].String(),
                                commentaries["title"]["lose"].String()};
    podium->_JimCommentary = {Ref<Text>(ui.Label("JimmyText")), commentaries["jim"]["win"].String(),
                              commentaries["jim"]["lose"].String()};
    podium->_namePlayerText = Ref<Text>(ui.Label("WinnerName"));
    // Index k is the rank: PodiumManager puts player k of the sorted order in entry k of the three
    // lists, so Place0 shows the winner.
    for (size_t k = 0; k < std::size(kPlaces); ++k) {
        podium->_podiumPictures.emplace_back(ui.Picture(kPlaces[k]));
        podium->_placeNames.emplace_back(ui.Label(kPlaceNames[k]));
        podium->_placeScores.emplace_back(ui.Label(kPlaceScores[k]));
    }
    podium->_othersText = Ref<Text>(ui.Label("Others"));
    podium->jimmyGroup = Ref<GameObject>(ui.Object("Jimmy"));
    podium->starsGroup = Ref<GameObject>(ui.Object("Stars"));

    // One controller serves the three hints. The first two appear together on a win, the third on
    // a lose ending.
    const std::string hintAnimator = settings["hintAnimator"].String();
    podium->_touchButtonAnimation = Ref<Animator>(Hint(ui.Object("MovieHint"), hintAnimator));
    podium->_touchButtonShareAnimation = Ref<Animator>(Hint(ui.Object("ShareHint"), hintAnimator));
    podium->_touchScreenAnimation = Ref<Animator>(Hint(ui.Object("TouchScreenHint"), hintAnimator));

    podium->shareButton = Ref<Button>(ui.Button("Share"));
    podium->movieButton = Ref<Button>(ui.Button("Movie"));

    // Music and voice, switched by the sound control.
    const ContentNode sounds = settings["sounds"];
    // Each sound has its own object and source, so the manager can disable the lose music and the
    // voice while the win music plays.
    podium->WinAudioSource = Ref<AudioSource>(Source(root->transform(), "WinMusic", sounds["win"]));
    podium->LoseAudioSource = Ref<AudioSource>(Source(root->transform(), "LoseMusic", sounds["lose"]));
    podium->JimmyAudioSource = Ref<AudioSource>(Source(root->transform(), "JimmyVoice", sounds["voice"]));
    podium->voice = Ref<CommentatorVoice>(root->AddComponent<CommentatorVoice>());
    // Unlike the touch delays, these have no fallback: the layout must give them, and they replace
    // the manager's defaults.
    podium->_winMusicDelay = sounds["win"]["delay"].Float();
    podium->_loseMusicDelay = sounds["lose"]["delay"].Float();
    podium->_voiceDelay = sounds["voice"]["delay"].Float();
    auto* sound = root->AddComponent<SoundOption>();
    auto* group = root->AddComponent<ButtonGroup>();
    group->_buttons = {Ref<Button>(ui.Button("SoundOff")), Ref<Button>(ui.Button("SoundOn"))};
    sound->controls = Ref<ButtonGroup>(group);
    Ref<SoundOption> soundRef(sound);
    // Either button flips the sound. The manager notices it in Update, where sound that is off
    // stops whatever is playing.
    for (const char* name : {"SoundOff", "SoundOn"}) MenuScreen::OnClick(ui.Button(name), sound, [soundRef] { soundRef->Switch(); });

    // The game's site.
    auto* social = root->AddComponent<SocialNetwork>();
    social->UseSettings();
    Ref<SocialNetwork> socialRef(social);
    // Copied so that the click handler carries its own text and does not depend on the manager.
    const std::string site = podium->webAddress;
    MenuScreen::OnClick(ui.Button("Web"), social, [socialRef, site] { socialRef->LaunchWeb(site); });

    ShareNotice::Build(*root->transform(), kFile, "SharePopup", *sharing);
}

}  // namespace veka
