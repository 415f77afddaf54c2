#pragma once

namespace veka {

class AudioManager;

/// A scene's sound: an "Audio" object with the audio manager, an ambiance source and a pool of
/// `poolSize` effect sources of which `atOnce` may sound together. Call inside the scene's build scope.
AudioManager* AddSceneAudio(int poolSize = 4, int atOnce = 3);

}  // namespace veka
