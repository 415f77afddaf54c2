/*
 * Fills the result sheet for a grade: scores first, then title, picture and remark, each looked up
 * by grade. _onPlay is raised once the sheet is filled, and the voice line is requested last.
 * Titles and remarks are set as "Resultat/" terms.
 */
#include "mission/Ending.h"

#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CommentatorVoice.h"

namespace veka {

namespace {
// Every grade that can occur must be authored; a gap is logged and the sheet goes on without it.
const std::string* Lookup(const std::map<ResultatType, std::string>& map, ResultatType grade, const char* what) {
    auto it = map.find(grade);
    if (it != map.end()) return &it->second;
    Log::Error(std::string("Ending: no ") + what + " for grade " + std::string(EnumName(grade)));
    return nullptr;
}
}  // namespace

void Ending::PlayEnding(ResultatType grade, const ScoreMap& scoreByType) {
    SetScore(scoreByType);
    if (const std::string* title = Lookup(_titleTexts, grade, "title")) SetTitleText(*title);
    if (const std::string* sprite = Lookup(_jimSprites, grade, "picture")) SetJimSprites(*sprite);
    const std::string* remark = Lookup(_jimTexts, grade, "remark");
    if (remark) SetJimText(*remark);
    _onPlay.Invoke();
    // The spoken line uses the same term as the written remark, so a grade without a remark stays
    // silent.
    if (remark && voice) voice->SpeakAfter("Resultat/" + *remark, voiceDelay);
}

void Ending::SetScore(const ScoreMap& scoreByType) {
    int32_t total = 0;
    // Walks the labels, not the scores: a score type without a label is left out of the total.
    // Labelled scores of 10 and 5 plus an unlabelled 3 give 15.
    for (const auto& [type, label] : _scoresText) {
        if (!label) continue;
        if (const int32_t* value = scoreByType.Find(type)) {
            label->gameObject()->SetActive(true);
            label->text = std::to_string(*value);
            total += *value;
        } else {
            label->gameObject()->SetActive(false);
        }
    }
    SetTitleScore(total);
}

void Ending::SetTitleText(const std::string& text) {
    if (titleText) titleText->SetTerm("Resultat/" + text);
}

void Ending::SetTitleScore(int32_t score) {
    // The total is passed as the "Points" parameter of the label's term, so a label without a term
    // is skipped.
    if (totalText && !totalText->term.empty()) totalText->SetParameterValue("Points", std::to_string(score));
}

void Ending::SetJimSprites(const std::string& sprite) {
    if (_jim) _jim->sprite = sprite;
}

void Ending::SetJimText(const std::string& text) {
    if (jimText) jimText->SetTerm("Resultat/" + text);
}

}  // namespace veka
