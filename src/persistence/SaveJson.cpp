#include "persistence/SaveJson.h"

namespace veka {

using json = nlohmann::ordered_json;

namespace {

constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "3"};

template <class E>
json Name(E e) {
    const auto name = EnumName(e);
    return name.empty() ? json(static_cast<int32_t>(e)) : json(std::string(name));
}

template <class MapT>
json Table(const MapT& map) {
    json out = json::array();
    for (const auto& e : map) out.push_back({{"key", Name(e.key)}, {"value", e.value}});
    return out;
}

json PlayerJson(const Player& p) {
    const auto& f = p.GetFields();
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
            {"seeProvocation", f.seeProvocation ? json(*f.seeProvocation) : json(nullptr)}};
}

json InfoJson(const SaveData::GameInfo* info) {
    if (!info) return nullptr;
    json players = nullptr;
    if (info->players) {
        players = json::array();
        for (const auto& e : *info->players) {
            json inner = nullptr;
            if (e.value) {
                inner = json::array();
                for (const auto& p : *e.value) inner.push_back({{"key", p.key}, {"value", p.value ? PlayerJson(*p.value) : json(nullptr)}});
            }
            players.push_back({{"key", Name(e.key)}, {"value", inner}});
        }
    }
    return {{"players", players}, {"difficultyMode", Name(info->difficultyMode)}};
}

struct Failure {
    std::string message;
};

const json& At(const json& j, const char* key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw Failure{path + ": missing member " + key};
    return j.at(key);
}

template <class E>
E EnumOf(const json& j, const std::string& path) {
    if (j.is_string())
        if (auto e = ParseEnum<E>(j.get<std::string>())) return *e;
    throw Failure{path + ": unknown enumerator " + j.dump()};
}

template <class T>
T Number(const json& j, const std::string& path) {
    if (!j.is_number_integer()) throw Failure{path + ": expected an integer"};
    const auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        throw Failure{path + ": integer out of range"};
    return static_cast<T>(v);
}

bool Boolean(const json& j, const std::string& path) {
    if (!j.is_boolean()) throw Failure{path + ": expected true or false"};
    return j.get<bool>();
}

template <class MapT, class Elem>
MapT TableOf(const json& j, const std::string& path) {
    if (!j.is_array()) throw Failure{path + ": expected an array of {key, value}"};
    MapT map;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const auto key = EnumOf<MissionType>(At(j[i], "key", at), at + ".key");
        const json& values = At(j[i], "value", at);
        if (!values.is_array()) throw Failure{at + ".value: expected an array"};
        std::vector<Elem> out;
        for (const auto& v : values) {
            if constexpr (std::is_same_v<Elem, bool>) out.push_back(Boolean(v, at + ".value"));
            else out.push_back(Number<Elem>(v, at + ".value"));
        }
        if (!map.Insert(key, std::move(out))) throw Failure{at + ": key appears twice"};
    }
    return map;
}

std::shared_ptr<Player> PlayerOf(const json& j, const std::string& path) {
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
    const json& list = At(j, "seeProvocation", path);
    if (!list.is_array()) throw Failure{path + ".seeProvocation: expected an array"};
    for (const auto& id : list) f.seeProvocation->push_back(Number<uint32_t>(id, path + ".seeProvocation"));
    return std::make_shared<Player>(std::move(f));
}

template <class T>
std::shared_ptr<T> InfoOf(const json& j, const std::string& path) {
    if (j.is_null()) return nullptr;
    auto info = std::make_shared<T>();
    info->difficultyMode = EnumOf<DifficultyMode>(At(j, "difficultyMode", path), path + ".difficultyMode");
    const json& players = At(j, "players", path);
    if (players.is_null()) {
        info->players = nullptr;
        return info;
    }
    if (!players.is_array()) throw Failure{path + ".players: expected an array of {key, value}"};
    info->players = std::make_shared<PlayerDictionary>();
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string at = path + ".players[" + std::to_string(i) + "]";
        const auto type = EnumOf<PlayerType>(At(players[i], "key", at), at + ".key");
        const json& inner = At(players[i], "value", at);
        std::shared_ptr<PlayerMap> map;
        if (!inner.is_null()) {
            if (!inner.is_array()) throw Failure{at + ".value: expected an array of {key, value}"};
            map = std::make_shared<PlayerMap>();
            for (size_t k = 0; k < inner.size(); ++k) {
                const std::string pat = at + ".value[" + std::to_string(k) + "]";
                const auto id = Number<uint32_t>(At(inner[k], "key", pat), pat + ".key");
                if (!map->Insert(id, PlayerOf(At(inner[k], "value", pat), pat + ".value"))) throw Failure{pat + ": key appears twice"};
            }
        }
        if (!info->players->Insert(type, map)) throw Failure{at + ": key appears twice"};
    }
    return info;
}

}  // namespace

json SaveToJson(const SaveData& save) {
    json out;
    out["idUser"] = save.idUser;
    out["lastSaveDate"] = {{"ticks", save.lastSaveDate.ticks}, {"kind", kKinds[static_cast<int>(save.lastSaveDate.kind) & 3]}};
    if (!save.gameData) out["gameData"] = nullptr;
    else
        out["gameData"] = {{"soloData", InfoJson(save.gameData->soloData.get())}, {"versusData", InfoJson(save.gameData->versusData.get())}};
    return out;
}

nrbf::Result<std::shared_ptr<SaveData>> SaveFromJson(const json& j) {
    try {
        auto save = std::make_shared<SaveData>();
        const json& id = At(j, "idUser", "save");
        if (!id.is_string()) throw Failure{"save.idUser: expected a string"};
        save->idUser = id.get<std::string>();
        const json& date = At(j, "lastSaveDate", "save");
        save->lastSaveDate.ticks = Number<int64_t>(At(date, "ticks", "save.lastSaveDate"), "save.lastSaveDate.ticks");
        if (save->lastSaveDate.ticks < 0 || save->lastSaveDate.ticks > nrbf::DateTime::kMaxTicks)
            throw Failure{"save.lastSaveDate.ticks: out of range"};
        const json& kind = At(date, "kind", "save.lastSaveDate");
        int k = -1;
        for (int i = 0; i < 3; ++i)
            if (kind == kKinds[i]) k = i;
        if (k < 0) throw Failure{"save.lastSaveDate.kind: expected Unspecified, Utc or Local"};
        save->lastSaveDate.kind = static_cast<nrbf::DateTime::Kind>(k);
        const json& game = At(j, "gameData", "save");
        if (game.is_null()) save->gameData = nullptr;
        else {
            save->gameData->soloData = InfoOf<SaveData::SoloData>(At(game, "soloData", "save.gameData"), "save.gameData.soloData");
            save->gameData->versusData = InfoOf<SaveData::VersusData>(At(game, "versusData", "save.gameData"), "save.gameData.versusData");
        }
        return save;
    } catch (const Failure& f) {
        return nrbf::Error{f.message};
    } catch (const nlohmann::json::exception& e) {
        return nrbf::Error{e.what()};
    }
}

}  // namespace veka
