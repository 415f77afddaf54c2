/*
 * Holds the built-in weapons and lays a level's changes over them. The built-ins are made once, on
 * first use, and stay constant; callers receive a copy, which the reader takes as its base and
 * returns changed. Values are checked as they are read, and a bad one ends the read through the
 * content node's failure, so the caller's template is not half changed. For sprite weapons the
 * finished template can also be turned into the text of an animator controller.
 */
#include "throwing/WeaponTemplate.h"

#include <nlohmann/json.hpp>

#include "platform/services/ContentFile.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

using Flight = WeaponTemplate::Flight;

// Sets only what this law needs, as the next two helpers do; the other fields keep the defaults of
// Flight.
Flight Parabola(float firingAngle) {
    Flight f;
    f.firingAngle = firingAngle;
    return f;
}

Flight Homing(float speed, float damping) {
    Flight f;
    f.speed = speed;
    f.damping = damping;
    return f;
}

// A distance of 0 means no limit. The field then still holds 100, so content that only switches
// `useDistanceMax` on gets a limit of 100. Linear(35, 120) gives a limit of 120 at once.
Flight Linear(float speed, float distanceMax) {
    Flight f;
    f.speed = speed;
    f.useDistanceMax = distanceMax > 0.f;
    f.distanceMax = distanceMax > 0.f ? distanceMax : 100.f;
    return f;
}

// The name also forms the paths: "kunai" gives the picture "Pictures/Weapons/kunai" and the sound
// "throw/kunai". Renaming a weapon therefore moves its assets too.
WeaponTemplate World(const std::string& name, Vector2 size, bool fixRotation) {
    WeaponTemplate w;
    w.name = name;
    w.family = WeaponTemplate::Family::World;
    w.picture = "Pictures/Weapons/" + name;
    w.size = size;
    w.fixRotation = fixRotation;
    w.sounds.loopThrow = "throw/" + name;
    w.sounds.impactDefault = "impact/wood";
    // Pairs of struck tag and impact kind, the kinds spelled as in `kImpactKinds`.
    w.impacts = {{"Wood", "PlantImpact"}, {"Plant", "PlantImpact"}, {"Water", "WaterImpact"},
                 {"Metal", "BounceImpact"}, {"Raven", "RavenImpact"}};
    return w;
}

// `weapon` is the world weapon whose picture and sound are reused: "spriteKunai" draws
// "Pictures/Weapons/kunai" and its "_streak" picture.
WeaponTemplate Sprite(const std::string& name, const std::string& weapon) {
    WeaponTemplate w;
    w.name = name;
    w.family = WeaponTemplate::Family::Sprite;
    w.picture = "Pictures/Weapons/" + weapon;
    w.streakPicture = "Pictures/Weapons/" + weapon + "_streak";
    w.sounds.loopThrow = "throw/" + weapon;
    w.sounds.impactDefault = "impact/wood";
    w.defaultScale = {0.6f, 10.f, 1.f};
    w.minImpactScale = {0.6f, 0.6f, 1.f};
    w.maxImpactScale = {1.2f, 1.2f, 1.f};
    // Each tag here becomes a flag in AnimatorText, "Body_impact" and "Wood_impact".
    w.tagImpactMap = {"Body", "Wood"};
    return w;
}

// The order made here is also the order of BuiltInNames, and so of the names in error messages.
std::vector<WeaponTemplate> MakeBuiltIns() {
    std::vector<WeaponTemplate> all;

    WeaponTemplate shuriken = World("shuriken", {0.35f, 0.35f}, true);
    shuriken.trail = {0.3f, 0.12f, 0.f, {1.f, 1.f, 1.f, 0.8f}, {0.8f, 0.85f, 1.f, 0.f}};
    shuriken.throwSimulations = {{ThrowType::PARABOLA, Parabola(10.f)},
                                 {ThrowType::HOMING, Homing(18.f, 6.f)},
                                 {ThrowType::LINEAR, Linear(25.f, 0.f)}};
    shuriken.bounce.enabled = true;
    all.push_back(shuriken);

    WeaponTemplate kunai = World("kunai", {0.16f, 0.5f}, false);
    kunai.trail = {0.25f, 0.08f, 0.f, {1.f, 0.95f, 0.85f, 0.8f}, {1.f, 0.9f, 0.7f, 0.f}};
    kunai.throwSimulations = {{ThrowType::LINEAR, Linear(22.f, 0.f)},
                              {ThrowType::PARABOLA, Parabola(8.f)},
                              {ThrowType::HOMING, Homing(20.f, 8.f)}};
    all.push_back(kunai);

    WeaponTemplate arrow = World("arrow", {0.12f, 0.9f}, false);
    arrow.trail = {0.4f, 0.06f, 0.f, {1.f, 1.f, 1.f, 0.7f}, {1.f, 1.f, 1.f, 0.f}};
    arrow.throwSimulations = {{ThrowType::HOMING, Homing(30.f, 10.f)},
                              {ThrowType::LINEAR, Linear(35.f, 120.f)},
                              {ThrowType::PARABOLA, Parabola(20.f)}};
    // Added to the tags that World already gave, not in place of them.
    arrow.impacts.push_back({"Cascade", "WaterCascadeImpact"});
    all.push_back(arrow);

    WeaponTemplate dart = World("dart", {0.08f, 0.3f}, false);
    dart.trail = {0.15f, 0.03f, 0.f, {0.9f, 1.f, 0.9f, 0.6f}, {0.9f, 1.f, 0.9f, 0.f}};
    dart.colliderSize = 0.1f;
    // No parabola here: content that adds one starts from the plain defaults of Flight, as Read
    // finds no entry to build on.
    dart.throwSimulations = {{ThrowType::LINEAR, Linear(30.f, 60.f)}, {ThrowType::HOMING, Homing(30.f, 12.f)}};
    all.push_back(dart);

    all.push_back(Sprite("spriteShuriken", "shuriken"));
    all.push_back(Sprite("spriteKunai", "kunai"));
    all.push_back(Sprite("spriteDart", "dart"));
    return all;
}

// The list is built on the first call and lives until the program ends, so references into it stay
// valid.
const std::vector<WeaponTemplate>& BuiltIns() {
    static const std::vector<WeaponTemplate> all = MakeBuiltIns();
    return all;
}

// Changes the trail in place; each present value is the fallback for its own key.
void ReadTrail(const ContentNode& n, WeaponTemplate::Trail& t) {
    t.time = ContentValues::Float(n, "time", t.time, 0.f, 10.f);
    t.startWidth = ContentValues::Float(n, "startWidth", t.startWidth, 0.f, 10.f);
    t.endWidth = ContentValues::Float(n, "endWidth", t.endWidth, 0.f, 10.f);
    if (n.Has("startColor")) t.startColor = ContentValues::ColorOf(n["startColor"]);
    if (n.Has("endColor")) t.endColor = ContentValues::ColorOf(n["endColor"]);
}

// `f` comes in as the base and goes out as the result. The firing angle stays strictly between 0
// and 90 degrees and gravity stays above 0.
Flight ReadFlight(const ContentNode& n, Flight f) {
    f.gravity = ContentValues::Float(n, "gravity", f.gravity, 0.01f, 1000.f);
    f.firingAngle = ContentValues::Float(n, "firingAngle", f.firingAngle, 0.1f, 89.9f);
    f.speed = ContentValues::Float(n, "speed", f.speed, 0.f, 10000.f);
    f.damping = ContentValues::Float(n, "damping", f.damping, 0.f, 1000.f);
    f.closestDistance = ContentValues::Float(n, "closestDistance", f.closestDistance, 0.f, 100.f);
    f.useDistanceMax = n.Bool("useDistanceMax", f.useDistanceMax);
    f.distanceMax = ContentValues::Float(n, "distanceMax", f.distanceMax, 0.f, 100000.f);
    if (n.Has("speedCurve")) {
        // A given curve replaces the old one whole instead of adding to it. An empty list leaves
        // no keys, which means a factor of 1 throughout.
        f.speedCurve.keys.clear();
        float last = -1.f;
        for (const ContentNode& k : n["speedCurve"].Items()) {
            const Vector2 key = ContentValues::Vec2(k);
            // Evaluation needs keys sorted by time. Times 0, 1, 1 pass, since equal ones are
            // allowed, while 0, 2, 1 fails at the third. The test against 0 is needed for the
            // first key: -0.5 is not below the starting `last` of -1.
            if (key.x < 0.f || key.x < last) k.Fail("[seconds, factor] keys in time order from 0");
            last = key.x;
            f.speedCurve.keys.push_back({key.x, key.y});
        }
    }
    return f;
}

// The kinds content may name; Read uses the position found in this list to pick the string it
// stores.
const std::vector<std::string> kImpactKinds = {"Impact",      "BounceImpact",      "DisappearImpact",
                                               "PlantImpact", "RavenImpact",       "WaterImpact",
                                               "WaterCascadeImpact", "Stuck2DImpact", "Stuck2DMaskImpact"};

}  // namespace

// The name must match exactly. `out` receives a copy, and is left alone when nothing matches.
bool WeaponTemplate::BuiltIn(const std::string& name, WeaponTemplate& out) {
    for (const WeaponTemplate& w : BuiltIns())
        if (w.name == name) {
            out = w;
            return true;
        }
    return false;
}

const std::vector<std::string>& WeaponTemplate::BuiltInNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const WeaponTemplate& w : BuiltIns()) n.push_back(w.name);
        return n;
    }();
    return names;
}

// `w` is passed by value and serves as both base and result: {"size": [0.5, 0.5]} changes the size
// and keeps the rest. The name cannot be changed from content.
WeaponTemplate WeaponTemplate::Read(const ContentNode& n, WeaponTemplate w) {
    if (!n.json().is_object()) n.Fail("an object");
    // The position in the list is cast to the enum, so the names must follow the order of its
    // values; the same holds for "updateMode" below.
    if (n.Has("family")) w.family = Family(n["family"].Enum({"World", "Sprite"}));
    w.picture = n.String("picture", w.picture);
    if (n.Has("size")) w.size = ContentValues::Vec2(n["size"]);
    // Tests the resulting size, whether it came from the content or from the base.
    if (w.size.x <= 0.f || w.size.y <= 0.f || w.size.x > 100.f || w.size.y > 100.f)
        n["size"].Fail("two sizes from 0 (excluded) to 100");
    w.fixRotation = n.Bool("fixRotation", w.fixRotation);
    if (n.Has("trail")) ReadTrail(n["trail"], w.trail);
    w.instantHideTrail = n.Bool("instantHideTrail", w.instantHideTrail);
    if (n.Has("sounds")) {
        const ContentNode s = n["sounds"];
        w.sounds.loopThrow = s.String("throw", w.sounds.loopThrow);
        w.sounds.impactDefault = s.String("impact", w.sounds.impactDefault);
        w.sounds.volume = ContentValues::Float(s, "volume", w.sounds.volume, 0.f, 1.f);
    }
    w.colliderSize = ContentValues::Float(n, "collider", w.colliderSize, 0.001f, 100.f);
    if (n.Has("hitLayers")) {
        w.hitLayers = ContentValues::Strings(n["hitLayers"]);
        // The mask itself is dropped and the template keeps the names; the call matters only for
        // its check of them.
        ContentValues::Mask(w.hitLayers, n["hitLayers"]);
    }
    w.lookAhead = ContentValues::Float(n, "lookAhead", w.lookAhead, 0.f, 100.f);
    w.check2DCollsion = n.Bool("check2DCollsion", w.check2DCollsion);
    if (n.Has("updateMode")) w.updateMode = UpdateMode(n["updateMode"].Enum({"NORMAL", "UNSCALETIME"}));
    if (n.Has("throwSimulations")) {
        const ContentNode sims = n["throwSimulations"];
        if (!sims.json().is_object()) sims.Fail("an object of throw types");
        // Collected apart because the old list is still needed as the base of each entry. The new
        // list then replaces it, so throw types not mentioned are lost: {"HOMING": {"speed": 25}}
        // on the shuriken leaves homing alone, with speed 25 and its damping of 6.
        std::vector<std::pair<ThrowType, Flight>> read;
        for (const auto& item : sims.json().items()) {
            const ContentNode entry = sims[item.key()];
            const auto type = ParseEnum<ThrowType>(item.key());
            // NONE may parse as a throw type but has no flight to describe.
            if (!type || *type == ThrowType::NONE) entry.Fail("a key among PARABOLA, HOMING and LINEAR");
            // Stays at the defaults when the base weapon lacks this throw type.
            Flight base;
            for (const auto& [t, f] : w.throwSimulations)
                if (t == *type) base = f;
            read.push_back({*type, ReadFlight(entry, base)});
        }
        w.throwSimulations = std::move(read);
    }
    if (n.Has("bounce")) {
        const ContentNode b = n["bounce"];
        // Giving the section is enough to turn bouncing on, even as an empty object; turning it
        // off takes "enabled": false.
        w.bounce.enabled = b.Bool("enabled", true);
        w.bounce.bouncyAngle = ContentValues::Float(b, "bouncyAngle", w.bounce.bouncyAngle, 0.1f, 89.9f);
        w.bounce.bouncyRange = ContentValues::Float(b, "bouncyRange", w.bounce.bouncyRange, 0.f, 1000.f);
        w.bounce.angleProjectionPlane =
            ContentValues::Float(b, "angleProjectionPlane", w.bounce.angleProjectionPlane, -360.f, 360.f);
    }
    if (n.Has("impacts")) {
        const ContentNode impacts = n["impacts"];
        if (!impacts.json().is_object()) impacts.Fail("an object of tags");
        // The given tags replace the whole table: {"Water": "WaterImpact"} alone also drops the
        // base's "Wood" and "Metal".
        w.impacts.clear();
        for (const auto& item : impacts.json().items()) {
            const ContentNode kind = impacts[item.key()];
            w.impacts.push_back({item.key(), kImpactKinds[size_t(kind.Enum(kImpactKinds))]});
        }
    }
    w.streakPicture = n.String("streakPicture", w.streakPicture);
    if (n.Has("defaultScale")) w.defaultScale = ContentValues::Vec3(n["defaultScale"]);
    if (n.Has("minImpactScale")) w.minImpactScale = ContentValues::Vec3(n["minImpactScale"]);
    if (n.Has("maxImpactScale")) w.maxImpactScale = ContentValues::Vec3(n["maxImpactScale"]);
    if (n.Has("tagImpactMap")) w.tagImpactMap = ContentValues::Strings(n["tagImpactMap"]);
    // Also the length of the generated throw clip, so it has to stay above 0.
    w.throwTime = ContentValues::Float(n, "throwTime", w.throwTime, 0.01f, 10.f);
    if (n.Has("animator")) {
        if (!n["animator"].json().is_object()) n["animator"].Fail("an animator controller object");
        // Kept as text and checked only for being an object. AnimatorText returns it unchanged, so
        // `throwTime` and `tagImpactMap` no longer shape the controller.
        w.animator = n["animator"].json().dump();
    }
    return w;
}

// Gives the controller from the content when there is one, and otherwise generates one from
// `tagImpactMap` and `throwTime`.
std::string WeaponTemplate::AnimatorText() const {
    if (!animator.empty()) return animator;
    // The explicit array() calls matter: the JSON library reads a braced list of pairs that start
    // with a string as an object.
    nlohmann::json parameters = nlohmann::json::array({{{"name", "Throw"}, {"type", "trigger"}},
                                                       {{"name", "Default_impact"}, {"type", "bool"}}});
    // "Default" is skipped because its flag is already declared above. The tags "Body" and "Wood"
    // give four parameters: Throw, Default_impact, Body_impact and Wood_impact.
    for (const std::string& tag : tagImpactMap)
        if (tag != "Default") parameters.push_back({{"name", tag + "_impact"}, {"type", "bool"}});
    // The trigger leads to Throw from any state, so a new throw can start even during an impact.
    // With a `throwTime` of 0.5 the clip lasts 0.5 seconds and calls "Impact" at its end; the exit
    // time of 1.0, the full clip, then leads to the Impact state. That state has no transition of
    // its own and holds until the next trigger. It is the same state whichever impact flag is set.
    nlohmann::json controller = {
        {"parameters", parameters},
        {"clips",
         {{"Idle", {{"length", 1.0}, {"loop", true}}},
          {"Throw", {{"length", throwTime}, {"events", nlohmann::json::array({{{"time", throwTime}, {"function", "Impact"}}})}}},
          {"Impact", {{"length", 0.3}}}}},
        {"layers",
         nlohmann::json::array(
             {{{"name", "Base Layer"},
               {"default", "Idle"},
               {"states", nlohmann::json::array({{{"name", "Idle"}, {"clip", "Idle"}},
                                                 {{"name", "Throw"},
                                                  {"clip", "Throw"},
                                                  {"transitions", nlohmann::json::array({{{"to", "Impact"}, {"exitTime", 1.0}}})}},
                                                 {{"name", "Impact"}, {"clip", "Impact"}}})},
               {"anyState", nlohmann::json::array({{{"to", "Throw"}, {"conditions", nlohmann::json::array({{{"parameter", "Throw"}}})}}})}}})}};
    return controller.dump();
}

}  // namespace veka
