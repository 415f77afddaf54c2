/*
 * Builds the start, introduction, ending and credits scenes in code. Each of the three video
 * builders adds the scene audio, creates one object with camera, audio source and player, then
 * stores references to them in the component that runs the scene. The introduction also gets a
 * canvas with a transition layer, which is left inactive once its parts are in place.
 */
#include "scenes/VideoScenes.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/CreditVideo.h"
#include "scenes/EndingManager.h"
#include "scenes/FirstScene.h"
#include "scenes/IntroductionManager.h"
#include "services/SceneAudio.h"

namespace veka {

namespace {

// The videos are framed in black, as their own first and last pictures are.
const Color kCurtain = Color::Black();
const Color kTitle{0.95f, 0.78f, 0.2f, 1.f};
const Color kNotice{0.85f, 0.85f, 0.85f, 1.f};

// Lets a builder wire the three components, which all sit on one game object. These plain pointers
// serve during the build; what must last is kept as a Ref.
struct VideoParts {
    VideoPlayer* player;
    AudioSource* audio;
    Camera* camera;
};

VideoParts AddVideo(Scene& scene, const std::string& clip) {
    GameObject* go = scene.CreateGameObject("Video");
    auto* camera = go->AddComponent<Camera>();
    // The camera clears to solid black, so the screen stays black wherever the video draws
    // nothing.
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    camera->isMainCamera = true;
    auto* audio = go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<VideoPlayer>();
    player->clip = clip;
    player->renderMode = VideoRenderMode::CameraFarPlane;
    player->targetCamera = Ref<Camera>(camera);
    return {player, audio, camera};
}

// Anchors at opposite corners with no size difference make the rectangle exactly as large as its
// parent, whatever the resolution.
GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    return go;
}

// Both anchors are the same point, so `sizeDelta` is the full size: font size 140 gives a box 1600
// wide and 280 high. The caller sets the term afterwards.
Text* Label(const std::string& name, Transform* parent, Vector2 anchor, int fontSize, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = {1600, float(fontSize) * 2.f};
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    return text;
}

}  // namespace

void BuildFirstScene(Scene& scene) { scene.CreateGameObject("FirstScene")->AddComponent<FirstScene>(); }

void BuildIntroScene(Scene& scene) {
    AddSceneAudio();
    const VideoParts video = AddVideo(scene, "videos/Intro");

    GameObject* root = scene.CreateGameObject("Introduction");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* intro = root->AddComponent<IntroductionManager>();
    intro->_videoPlayer = Ref<VideoPlayer>(video.player);
    intro->_audioPlayer = Ref<AudioSource>(video.audio);
    intro->_videoCamera = Ref<Camera>(video.camera);

    // Covers the whole canvas and holds both labels, so switching this one object shows or hides
    // them together.
    GameObject* transition = Stretched("Transition", root->transform());
    transition->AddComponent<CanvasGroup>();
    transition->AddComponent<Image>()->color = kCurtain;
    auto* animator = transition->AddComponent<Animator>();
    animator->SetController("IntroTransition");
    // Unscaled time keeps the transition moving when the game's time scale is zero.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Text* title = Label("Title", transition->transform(), {0.5f, 0.55f}, 140, kTitle);
    title->term = "Intro/Title";
    Text* signIn = Label("SignIn", transition->transform(), {0.5f, 0.3f}, 44, kNotice);
    signIn->term = "Intro/SigningIn";
    transition->SetActive(false);
    intro->_transitionAnimator = Ref<Animator>(animator);
    // The whole object is handed over rather than its Text, so the indicator can be switched on
    // and off apart from the title.
    intro->_loaderGameService = Ref<GameObject>(signIn->gameObject());
}

void BuildEndingScene(Scene& scene) {
    AddSceneAudio();
    const VideoParts video = AddVideo(scene, "");
    auto* ending = scene.CreateGameObject("Ending")->AddComponent<EndingManager>();
    ending->_videoPlayer = Ref<VideoPlayer>(video.player);
    ending->_audioPlayer = Ref<AudioSource>(video.audio);
    ending->_videoCamera = Ref<Camera>(video.camera);
}

void BuildCreditScene(Scene& scene) {
    AddSceneAudio();
    const VideoParts video = AddVideo(scene, "videos/Credits");
    // The references come from AddVideo's result, so the video object has to be built before this
    // component is wired.
    auto* credits = scene.CreateGameObject("Credits")->AddComponent<CreditVideo>();
    credits->_videoPlayer = Ref<VideoPlayer>(video.player);
    credits->_audioPlayer = Ref<AudioSource>(video.audio);
    credits->_videoCamera = Ref<Camera>(video.camera);
}

}  // namespace veka
