#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"

namespace veka {

class CommentatorVoice;
class Image;
class Text;

/// The result sheet: each component's score, the total, a title and the commentator's picture and
/// remark, chosen by the mission's grade.
class Ending : public Component {
public:
    using ScoreMap = OrderedMap<ScoreType, int32_t>;

    /// Picture paths of the commentator per grade.
    std::map<ResultatType, std::string> _jimSprites;
    /// Term suffixes under "Resultat/".
    std::map<ResultatType, std::string> _jimTexts;
    std::map<ResultatType, std::string> _titleTexts;
    /// One label per score component shown on the sheet.
    std::map<ScoreType, Ref<Text>> _scoresText;
    /// The total: a localised pattern with the parameter "Points".
    Ref<Text> totalText;
    Ref<Text> titleText;
    Ref<Image> _jim;
    Ref<Text> jimText;
    /// Says the commentator's remark, optional, `voiceDelay` seconds (real time) after the sheet appears.
    Ref<CommentatorVoice> voice;
    float voiceDelay = 0.f;
    /// Raised to play the sheet's appear animation.
    Event<> _onPlay;

    Ending() { DisableFrameHooks(); }

    void PlayEnding(ResultatType grade, const ScoreMap& scoreByType);
    void PlayEnding() { _onPlay.Invoke(); }
    void SetScore(const ScoreMap& scoreByType);
    void SetTitleText(const std::string& text);
    void SetTitleScore(int32_t score);
    void SetJimSprites(const std::string& sprite);
    void SetJimText(const std::string& text);
};

}  // namespace veka
