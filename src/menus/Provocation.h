#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace veka {

class Player;

/// A rival's taunt: who says it, the rival's portrait, the text, and the rule that decides whether it applies.
class Provocation {
public:
    uint32_t _idCharacter = 0;
    std::string sprite;
    /// Term suffix under "Provocations/".
    std::string text;

    virtual ~Provocation() = default;

    uint32_t IdCharacter() const { return _idCharacter; }
    const std::string& Sprite() const { return sprite; }
    /// The translation of "Provocations/" + `text`.
    std::string Text() const;
    virtual bool RulesDisplayed() const { return true; }

protected:
    /// The standings as the rule sees them: ranks are places in the sorted roster, 1 first; 0 for absent.
    struct Standings {
        std::shared_ptr<Player> player;
        std::shared_ptr<Player> rival;
        int playerRank = 0;
        int rivalRank = 0;
        /// Missions the current player has played.
        int played = 0;
        bool missionsLeft = false;
        /// The rival exists and is computer-controlled.
        bool botRival = false;
    };
    /// Read from the tournament controller; no current player leaves `player` empty.
    Standings Read() const;
};

}  // namespace veka
