/*
 * Turns the save graph into JSON and back while keeping which objects are shared. For writing,
 * SharedObjects first counts the uses of each object, and the builders then ask it for a plain
 * body, a body with an id, or a reference. For reading, the matching `...Of` functions rebuild the
 * graph through one SharedReader. References point only backwards, so both directions must visit
 * the tournaments, rosters and players in the same order. Malformed input is thrown as a Failure
 * carrying its path, which SaveFromJson turns into an error result.
 */
#include "persistence/SaveJson.h"

#include <unordered_map>
#include <variant>

namespace veka {

using json = nlohmann::ordered_json;

namespace {

// Indexed by the numeric value of the date's kind when writing and searched when reading, so the
// order of the entries matters.
constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "3"};

template <class E>
json Name(E e) {
    // A value without a name is written as its number, which EnumOf accepts again, so it survives
    // a round trip.
    const auto name = EnumName(e);
    return name.empty() ? json(static_cast<int32_t>(e)) : json(std::string(name));
}

template <class MapT>
json Table(const MapT& map) {
    // An array of pairs keeps the map's order and allows keys that are numbers, which JSON member
    // names cannot be.
    json out = json::array();
    for (const auto& e : map) out.push_back({{"key", Name(e.key)}, {"value", e.value}});
    return out;
}

/// Writes an object met more than once in full where it is first met, with "$id", and as {"$ref": id}
/// afterwards, so that a graph read back keeps its sharing (an array then becomes {"$id", "$values"}).
class SharedObjects {
public:
    /// Counts the uses of each object that the save graph may share.
    explicit SharedObjects(const SaveData& save) {
        if (!save.gameData) return;
        // The casts give both tournaments one pointer type, as the braced list requires.
        for (const SaveData::GameInfo* info : {static_cast<const SaveData::GameInfo*>(save.gameData->soloData.get()),
                                               static_cast<const SaveData::GameInfo*>(save.gameData->versusData.get())}) {
            // Use() is false for null and for an object already counted, so contents are counted
            // once per object, just as they are written once. If both tournaments hold one roster,
            // the roster counts 2 but its maps stay at 1 and get no id.
            if (!info || !Use(info->players.get())) continue;
            for (const auto& e : *info->players) {
                if (!Use(e.value.get())) continue;
                for (const auto& p : *e.value)
                    if (Use(p.value.get())) Use(p.value->GetFields().seeProvocation.get());
            }
        }
    }

    /// The JSON of `object`, made by `make` the first time; a reference to it afterwards.
    template <class Make>
    json Write(const void* object, Make make) {
        const auto it = uses_.find(object);
        // An object used once is written plainly, without an id.
        if (it == uses_.end() || it->second.count < 2) return make();
        if (it->second.id) return {{"$ref", it->second.id}};
        // The id is given before the body is made, so a shared player inside a shared roster gets
        // the higher number: roster 1, player 2.
        it->second.id = ++lastId_;
        json body = make();
        // An array has no room for an "$id" member, so it is wrapped under "$values".
        if (body.is_array()) return {{"$id", it->second.id}, {"$values", std::move(body)}};
        // The id is put in first and the body's members follow it, since this JSON type keeps
        // insertion order.
        json out = {{"$id", it->second.id}};
        out.update(body);
        return out;
    }

private:
    struct Uses {
        int count = 0;
        // 0 means not written yet; real ids start at 1.
        int64_t id = 0;
    };
    /// Counts one use; true the first time, when the object's own members are to be counted.
    bool Use(const void* object) {
        if (!object) return false;
        return ++uses_[object].count == 1;
    }

    std::unordered_map<const void*, Uses> uses_;
    int64_t lastId_ = 0;
};

// The member names here are the ones PlayerOf requires, so a change must be made in both.
json PlayerJson(const Player& p, SharedObjects& shared) {
    const auto& f = p.GetFields();
    // A missing list is written as null and an empty one as [], which keeps them distinct when
    // read back.
    const json provocation =
        f.seeProvocation ? shared.Write(f.seeProvocation.get(), [&] { return json(*f.seeProvocation); }) : json(nullptr);
    return {{"id", f.id},
            {"rank", f.rank},
            {"type", Name(f.type)},
            {"competition_scores", Table(f.competition_scores)},
            {"competition_isplayed", Table(f.competition_isplayed)},
            {"competition_tutorialView", Table(f.competition_tutorialView)},
            {"numberStartLuckyCard", f.numberStartLuckyCard},
            {"askToUseLuckCard", f.askToUseLuckCard},
            {"inLastChanceState", f.inLastChanceState},
            {"usedLastChance", f.usedLastChance},
            {"seeForceMessage", f.seeForceMessage},
            {"seeWeakMessage", f.seeWeakMessage},
            {"seeProvocation", provocation}};
}

json PlayerMapJson(const PlayerMap& map, SharedObjects& shared) {
    json out = json::array();
    for (const auto& p : map) {
        // A null player is still written with its key, so the entry is not lost.
        json player = p.value ? shared.Write(p.value.get(), [&] { return PlayerJson(*p.value, shared); }) : json(nullptr);
        out.push_back({{"key", p.key}, {"value", std::move(player)}});
    }
    return out;
}

json RosterJson(const PlayerDictionary& roster, SharedObjects& shared) {
    json out = json::array();
    for (const auto& e : roster) {
        json inner = e.value ? shared.Write(e.value.get(), [&] { return PlayerMapJson(*e.value, shared); }) : json(nullptr);
        out.push_back({{"key", Name(e.key)}, {"value", std::move(inner)}});
    }
    return out;
}

json InfoJson(const SaveData::GameInfo* info, SharedObjects& shared) {
    // A missing tournament becomes null, which InfoOf reads back as a null pointer.
    if (!info) return nullptr;
    json players = info->players ? shared.Write(info->players.get(), [&] { return RosterJson(*info->players, shared); }) : json(nullptr);
    return {{"players", std::move(players)}, {"difficultyMode", Name(info->difficultyMode)}};
}

// Thrown by the reading helpers and caught in SaveFromJson, so it does not reach callers.
struct Failure {
    std::string message;
};

const json& At(const json& j, const char* key, const std::string& path) {
    // Only absence is an error here; a member that is present but null is returned, and the caller
    // decides whether null is allowed.
    if (!j.is_object() || !j.contains(key)) throw Failure{path + ": missing member " + key};
    return j.at(key);
}

template <class T>
T Number(const json& j, const std::string& path) {
    // A number with a fraction or exponent, such as 3.0, is refused too, as is a number inside a
    // string.
    if (!j.is_number_integer()) throw Failure{path + ": expected an integer"};
    const auto v = j.get<int64_t>();
    // The limits are checked in 64 bits before narrowing: for uint32_t, 4294967295 passes, while
    // 4294967296 is refused instead of becoming 0.
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        throw Failure{path + ": integer out of range"};
    return static_cast<T>(v);
}

/// An enumerator by name, or any 32-bit number (a value the game does not know is kept as it is).
template <class E>
E EnumOf(const json& j, const std::string& path) {
    // Numbers are not checked against the known enumerators, only against the 32-bit range.
    if (j.is_number_integer()) return static_cast<E>(Number<int32_t>(j, path));
    if (j.is_string())
        if (auto e = ParseEnum<E>(j.get<std::string>())) return *e;
    throw Failure{path + ": unknown enumerator " + j.dump()};
}

/// The objects read so far under their "$id", for the {"$ref": id} that follow.
class SharedReader {
public:
    /// `read(body)` makes the object from its JSON; a {"$ref": id} gives the object read under that id, and
    /// {"$id": id, "$values": [...]} (an array) or an object with "$id" is read and kept under it.
    template <class T, class Read>
    std::shared_ptr<T> Get(const json& j, const std::string& path, Read read) {
        if (j.is_object() && j.contains("$ref")) {
            if (j.size() != 1) throw Failure{path + ": a reference holds nothing but $ref"};
            // Only objects already read to their end are found, so a reference to an enclosing
            // object fails and no cycle can be built.
            const auto it = objects_.find(Number<int64_t>(j.at("$ref"), path + ".$ref"));
            if (it == objects_.end()) throw Failure{path + ": $ref " + j.at("$ref").dump() + " names no object written before it"};
            // The stored kind must match the requested one: an id given to a player cannot stand
            // where a roster is expected.
            auto* object = std::get_if<std::shared_ptr<T>>(&it->second);
            if (!object) throw Failure{path + ": $ref " + j.at("$ref").dump() + " names an object of another kind"};
            return *object;
        }
        // An object without an id is read directly and not kept, so nothing can refer to it later.
        if (!j.is_object() || !j.contains("$id")) return read(j);
        const auto id = Number<int64_t>(j.at("$id"), path + ".$id");
        if (objects_.contains(id)) throw Failure{path + ": $id " + std::to_string(id) + " is used twice"};
        std::shared_ptr<T> object;
        if (j.contains("$values")) {
            if (j.size() != 2) throw Failure{path + ": a shared array holds nothing but $id and $values"};
            object = read(j.at("$values"));
        } else {
            // The body is passed on without the marker. For the kinds written as arrays, `read`
            // then refuses it, as they need the "$values" form.
            json body = j;
            body.erase("$id");
            object = read(body);
        }
        // Stored only after its body has been read; later references get this same pointer, which
        // restores the sharing.
        objects_.emplace(id, object);
        return object;
    }

private:
    // These four kinds are the ones SharedObjects counts. Another shared kind needs an alternative
    // here and a count there.
    std::unordered_map<int64_t, std::variant<std::shared_ptr<PlayerDictionary>, std::shared_ptr<PlayerMap>, std::shared_ptr<Player>,
                                             std::shared_ptr<Player::IdList>>>
        objects_;
};

bool Boolean(const json& j, const std::string& path) {
    if (!j.is_boolean()) throw Failure{path + ": expected true or false"};
    return j.get<bool>();
}

template <class MapT, class Elem>
MapT TableOf(const json& j, const std::string& path) {
    MapT map;
    if (j.is_null()) return map;  // a null map reads as an empty one, as in the save
    if (!j.is_array()) throw Failure{path + ": expected an array of {key, value} or null"};
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const auto key = EnumOf<MissionType>(At(j[i], "key", at), at + ".key");
        const json& values = At(j[i], "value", at);
        // A null value passes and yields an empty vector, because iterating a null JSON value
        // visits nothing.
        if (!values.is_array() && !values.is_null()) throw Failure{at + ".value: expected an array or null"};
        std::vector<Elem> out;
        for (const auto& v : values) {
            if constexpr (std::is_same_v<Elem, bool>) out.push_back(Boolean(v, at + ".value"));
            else out.push_back(Number<Elem>(v, at + ".value"));
        }
        // Insert reports a key already present, so a repeated discipline is an error and does not
        // overwrite the first.
        if (!map.Insert(key, std::move(out))) throw Failure{at + ": key appears twice"};
    }
    return map;
}

std::shared_ptr<Player> PlayerOf(const json& j, const std::string& path, SharedReader& shared) {
    // Null gives no player, but an object must have every member read below; none falls back to a
    // default when absent.
    if (j.is_null()) return nullptr;
    Player::Fields f;
    f.id = Number<uint32_t>(At(j, "id", path), path + ".id");
    f.rank = Number<int32_t>(At(j, "rank", path), path + ".rank");
    f.type = EnumOf<PlayerType>(At(j, "type", path), path + ".type");
    f.competition_scores = TableOf<Player::ScoreMap, int32_t>(At(j, "competition_scores", path), path + ".competition_scores");
    f.competition_isplayed = TableOf<Player::FlagMap, bool>(At(j, "competition_isplayed", path), path + ".competition_isplayed");
    f.competition_tutorialView = TableOf<Player::FlagMap, bool>(At(j, "competition_tutorialView", path), path + ".competition_tutorialView");
    f.numberStartLuckyCard = Number<int32_t>(At(j, "numberStartLuckyCard", path), path + ".numberStartLuckyCard");
    f.askToUseLuckCard = Boolean(At(j, "askToUseLuckCard", path), path);
    f.inLastChanceState = Boolean(At(j, "inLastChanceState", path), path);
    f.usedLastChance = Boolean(At(j, "usedLastChance", path), path);
    f.seeForceMessage = Boolean(At(j, "seeForceMessage", path), path);
    f.seeWeakMessage = Boolean(At(j, "seeWeakMessage", path), path);
    const std::string at = path + ".seeProvocation";
    const json& provocations = At(j, "seeProvocation", path);
    // Null is handled before the shared lookup, so a player without a list keeps a null pointer
    // and not an empty list.
    f.seeProvocation = provocations.is_null() ? nullptr
                                              : shared.Get<Player::IdList>(provocations, at, [&](const json& list) {
                                                    if (!list.is_array()) throw Failure{at + ": expected an array"};
                                                    auto ids = std::make_shared<Player::IdList>();
                                                    for (const auto& id : list) ids->push_back(Number<uint32_t>(id, at));
                                                    return ids;
                                                });
    return std::make_shared<Player>(std::move(f));
}

std::shared_ptr<PlayerMap> PlayerMapOf(const json& inner, const std::string& at, SharedReader& shared) {
    if (!inner.is_array()) throw Failure{at + ": expected an array of {key, value}"};
    auto map = std::make_shared<PlayerMap>();
    for (size_t k = 0; k < inner.size(); ++k) {
        // Paths grow with the nesting, so a message can name a place such as
        // save.gameData.soloData.players[0].value[2].value.
        const std::string pat = at + "[" + std::to_string(k) + "]";
        const auto id = Number<uint32_t>(At(inner[k], "key", pat), pat + ".key");
        const json& value = At(inner[k], "value", pat);
        const std::string vat = pat + ".value";
        // A null player keeps its entry in the map, mirroring what PlayerMapJson writes.
        auto player = value.is_null() ? nullptr : shared.Get<Player>(value, vat, [&](const json& p) { return PlayerOf(p, vat, shared); });
        if (!map->Insert(id, std::move(player))) throw Failure{pat + ": key appears twice"};
    }
    return map;
}

std::shared_ptr<PlayerDictionary> RosterOf(const json& players, const std::string& path, SharedReader& shared) {
    if (!players.is_array()) throw Failure{path + ": expected an array of {key, value}"};
    auto roster = std::make_shared<PlayerDictionary>();
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const auto type = EnumOf<PlayerType>(At(players[i], "key", at), at + ".key");
        const json& inner = At(players[i], "value", at);
        const std::string vat = at + ".value";
        auto map = inner.is_null() ? nullptr
                                   : shared.Get<PlayerMap>(inner, vat, [&](const json& m) { return PlayerMapOf(m, vat, shared); });
        // Each player type may appear once; its map may be null, which is kept as a null pointer.
        if (!roster->Insert(type, std::move(map))) throw Failure{at + ": key appears twice"};
    }
    return roster;
}

// T is the tournament's own type, so the result fits its member of GameData; both types share the
// fields filled here.
template <class T>
std::shared_ptr<T> InfoOf(const json& j, const std::string& path, SharedReader& shared) {
    if (j.is_null()) return nullptr;
    auto info = std::make_shared<T>();
    info->difficultyMode = EnumOf<DifficultyMode>(At(j, "difficultyMode", path), path + ".difficultyMode");
    const json& players = At(j, "players", path);
    const std::string at = path + ".players";
    // Null replaces the empty roster that a new GameInfo starts with, so a missing roster and an
    // empty one stay different.
    info->players = players.is_null()
                        ? nullptr
                        : shared.Get<PlayerDictionary>(players, at, [&](const json& p) { return RosterOf(p, at, shared); });
    return info;
}

}  // namespace

json SaveToJson(const SaveData& save) {
    // Counting must be complete before any output, since the first writing of an object already
    // needs to know whether it will be met again.
    SharedObjects shared(save);
    json out;
    out["idUser"] = save.idUser;
    // The mask keeps the index within the four names.
    out["lastSaveDate"] = {{"ticks", save.lastSaveDate.ticks}, {"kind", kKinds[static_cast<int>(save.lastSaveDate.kind) & 3]}};
    if (!save.gameData) out["gameData"] = nullptr;
    else
        out["gameData"] = {{"soloData", InfoJson(save.gameData->soloData.get(), shared)},
                           {"versusData", InfoJson(save.gameData->versusData.get(), shared)}};
    return out;
}

nrbf::Result<std::shared_ptr<SaveData>> SaveFromJson(const json& j) {
    try {
        // One reader serves both tournaments, so versusData may refer to objects read in soloData;
        // that is why soloData is read first.
        SharedReader shared;
        auto save = std::make_shared<SaveData>();
        const json& id = At(j, "idUser", "save");
        if (!id.is_string() && !id.is_null()) throw Failure{"save.idUser: expected a string or null"};
        // Null is accepted and becomes an empty user id, which SaveToJson writes as a string.
        save->idUser = id.is_null() ? std::string() : id.get<std::string>();
        const json& date = At(j, "lastSaveDate", "save");
        save->lastSaveDate.ticks = Number<int64_t>(At(date, "ticks", "save.lastSaveDate"), "save.lastSaveDate.ticks");
        if (save->lastSaveDate.ticks < 0 || save->lastSaveDate.ticks > nrbf::DateTime::kMaxTicks)
            throw Failure{"save.lastSaveDate.ticks: out of range"};
        const json& kind = At(date, "kind", "save.lastSaveDate");
        // Stays -1 when no name matches. The comparison is with strings, so "3" is accepted but
        // the number 3 is not.
        int k = -1;
        for (int i = 0; i < 4; ++i)
            if (kind == kKinds[i]) k = i;
        if (k < 0) throw Failure{"save.lastSaveDate.kind: expected Unspecified, Utc, Local or 3"};
        save->lastSaveDate.kind = static_cast<nrbf::DateTime::Kind>(k);
        const json& game = At(j, "gameData", "save");
        // A new save starts with default game data, so null has to clear it explicitly.
        if (game.is_null()) save->gameData = nullptr;
        else {
            save->gameData->soloData = InfoOf<SaveData::SoloData>(At(game, "soloData", "save.gameData"), "save.gameData.soloData", shared);
            save->gameData->versusData =
                InfoOf<SaveData::VersusData>(At(game, "versusData", "save.gameData"), "save.gameData.versusData", shared);
        }
        return save;
    } catch (const Failure& f) {
        return nrbf::Error{f.message};
    } catch (const nlohmann::json::exception& e) {
        // Exceptions raised by the JSON library itself become the same kind of error result, with
        // the library's own message.
        return nrbf::Error{e.what()};
    }
}

}  // namespace veka
