// Physics queries in a scene-sized world: 1,000 ray casts against 200 colliders, 1,000 2D point queries
// against 100 polygons, and one physics step with those colliders and moving triggers. The engine's queries
// are also timed against Bullet's and Box2D's own over the same worlds, in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Log.h"

namespace {
using namespace veka;

constexpr int kRays = 1000;
constexpr int kPoints = 1000;

/// 200 boxes, spheres and capsules spread over a 40 × 20 × 60 volume in front of the origin.
void Build3D(std::mt19937& rng) {
    // Centres start 5 units in front of the origin. Boxes reach at most 1 unit from their centre
    // along an axis and spheres have a radius of at most 1, so no ray starts inside one of them.
    std::uniform_real_distribution<float> x(-20, 20), y(-10, 10), z(5, 65), s(0.5f, 2.f);
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("c");
        go->transform()->SetPosition({x(rng), y(rng), z(rng)});
        // The same remainder picks the shape, so the Target layer holds exactly the 67 boxes, and
        // the spheres and capsules are on Default.
        go->SetLayer(i % 3 == 0 ? Layers::Target : Layers::Default);
        switch (i % 3) {
            // Values in braces are drawn from left to right, so a given seed gives the same box
            // sizes with any compiler.
            case 0: go->AddComponent<BoxCollider>()->SetSize({s(rng), s(rng), s(rng)}); break;
            // The factors narrow the range of 0.5 to 2: sphere radii run from 0.25 to 1, capsule
            // radii from 0.15 to 0.6.
            case 1: go->AddComponent<SphereCollider>()->SetRadius(s(rng) * 0.5f); break;
            default: go->AddComponent<CapsuleCollider>()->SetRadius(s(rng) * 0.3f); break;
        }
    }
}

// Takes the generator in the state Build3D left it. Seeding with 7 and calling the two in this
// order gives each ray benchmark the same world and the same rays.
std::vector<Ray> Rays(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-25, 25), y(-12, 12);
    std::vector<Ray> rays;
    // At z = 60 the rays spread over ±25 by ±12, a little wider than the colliders' ±20 by ±10, so
    // some pass outside the volume.
    for (int i = 0; i < kRays; ++i) rays.emplace_back(Vector3(0, 0, 0), Vector3(x(rng), y(rng), 60));
    return rays;
}

void BM_Raycast(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    std::mt19937 rng(7);
    Build3D(rng);
    const auto rays = Rays(rng);
    // With argument 1 only the boxes can be hit, which shows what the layer filter costs or saves
    // on the same rays.
    const int mask = state.range(0) ? LayerMask::GetMask({"Target"}) : Physics::DefaultRaycastLayers;
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r, hit, 100.f, mask) ? 1 : 0;
        }
    }
    // Keeps the compiler from dropping the queries as work whose result is not used.
    benchmark::DoNotOptimize(hits);
    // A rate divides the ray count by the time, and the inversion turns it into seconds per ray: a
    // million rays in 2 s read as 2 µs.
    state.counters["per_ray"] = benchmark::Counter(double(state.iterations()) * kRays,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Shows how much of the work ends in a hit. A change here means the world or the rays changed,
    // and the timings no longer compare.
    state.counters["hit_ratio"] = double(hits) / (double(state.iterations()) * kRays);
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->ArgName("targetMaskOnly")->Unit(benchmark::kMicrosecond);

void BM_RaycastAllSorted(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    std::mt19937 rng(7);
    Build3D(rng);
    const auto rays = Rays(rng);
    std::vector<RaycastHit> hits;
    // The same vector serves each query, and the room made beforehand keeps growth of its storage
    // out of the measure for up to 64 hits.
    hits.reserve(64);
    size_t total = 0;
    for (auto _ : state)
        for (const Ray& r : rays) total += size_t(Physics::RaycastAll(r, hits, 100.f, Physics::AllLayers, true));
    benchmark::DoNotOptimize(total);
    state.counters["per_ray"] = benchmark::Counter(double(state.iterations()) * kRays,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastAllSorted)->Unit(benchmark::kMicrosecond);

/// 100 polygons on a 10 × 10 grid, overlapping their neighbours: concave U shapes and 12-sided discs.
void Build2D() {
    // A 3 × 3 square with a notch from x = 1 to 2, open at the top. The point (1.5, 2) lies inside
    // the bounding box but outside the shape, so a box test alone would get it wrong.
    const std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vector2> disc;
    // 0.5236 is about π / 6, so twelve steps close the circle. Centre and radius are both 1.6,
    // which puts the disc's lower corner near the origin, like that of the U.
    for (int k = 0; k < 12; ++k) disc.push_back({1.6f + 1.6f * std::cos(k * 0.5236f), 1.6f + 1.6f * std::sin(k * 0.5236f)});
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("p");
        // Cells are 2.5 apart and the shapes 3 to 3.2 wide, so neighbours overlap by at least 0.5.
        // Number 23 sits at (7.5, 5) with depth 2, and the differing depths give overlapping
        // shapes an order.
        go->transform()->SetPosition({float(i % 10) * 2.5f, float(i / 10) * 2.5f, float(i % 7)});
        auto* poly = go->AddComponent<PolygonCollider2D>();
        // Ten to a row makes odd numbers fall in odd columns: columns of U shapes alternate with
        // columns of discs.
        poly->SetPath(0, i % 2 ? u : disc);
    }
}

void BM_OverlapPointAll(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    Build2D();
    std::mt19937 rng(11);
    // The grid covers roughly 0 to 25.7 on both axes, so a few points fall outside it and find
    // nothing.
    std::uniform_real_distribution<float> c(-1, 27);
    std::vector<Vector2> points;
    for (int i = 0; i < kPoints; ++i) points.push_back({c(rng), c(rng)});
    std::vector<Collider2D*> found;
    found.reserve(16);
    size_t total = 0;
    for (auto _ : state)
        for (const Vector2& p : points) total += size_t(Physics2D::OverlapPointAll(p, found));
    benchmark::DoNotOptimize(total);
    state.counters["per_point"] = benchmark::Counter(double(state.iterations()) * kPoints,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The average number of polygons under a point, which tells how much overlap each query had to
    // deal with.
    state.counters["found_per_point"] = double(total) / (double(state.iterations()) * kPoints);
}
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    Build2D();
    // Same seed and range as in BM_OverlapPointAll, so the two benchmarks answer for the same
    // points and their times compare.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> c(-1, 27);
    std::vector<Vector2> points;
    for (int i = 0; i < kPoints; ++i) points.push_back({c(rng), c(rng)});
    size_t total = 0;
    for (auto _ : state)
        for (const Vector2& p : points) total += Physics2D::OverlapPoint(p) ? 1 : 0;
    benchmark::DoNotOptimize(total);
    state.counters["per_point"] = benchmark::Counter(double(state.iterations()) * kPoints,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

/// `Physics::Raycast` and Bullet's `btCollisionWorld::rayTest` (its default closest-hit callback) over the
/// same world and rays, interleaved so that both see the same machine load.
void BM_RaycastAgainstBullet(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    std::mt19937 rng(7);
    Build3D(rng);
    const auto rays = Rays(rng);
    // Without this call the first timed pass would also pay for bringing the new colliders into
    // the world, and only on the engine's side of the comparison.
    Physics::Raycast(rays.front());  // syncs the world
    // The very world the engine queries, not a copy, so both sides search the same collision
    // structures.
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().world();
    double ours = 0, theirs = 0;
    int hitsOurs = 0, hitsTheirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const Ray& r : rays) {
            RaycastHit hit;
            hitsOurs += Physics::Raycast(r, hit, 100.f, Physics::AllLayers) ? 1 : 0;
        }
        const auto t1 = Clock::now();
        for (const Ray& r : rays) {
            // The end point and the conversion to Bullet's vectors are inside the timed part, so
            // they count towards Bullet's figure.
            const Vector3 end = r.GetPoint(100.f);
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(end.x, end.y, end.z);
            // A new callback for each ray, because it keeps the closest hit found so far and would
            // carry it over to the next ray.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterGroup = -1;  // the engine's scenery is in its own broadphase group
            world.rayTest(from, to, cb);
            hitsTheirs += cb.hasHit() ? 1 : 0;
        }
        const auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        theirs += Seconds(t1, t2);
    }
    const double n = double(state.iterations()) * kRays;
    state.counters["engine_ns"] = ours / n * 1e9;
    state.counters["bullet_ns"] = theirs / n * 1e9;
    // Above 1 the engine is slower: 300 ns against 250 ns gives 1.2.
    state.counters["ratio"] = ours / theirs;
    // Hits per pass of 1,000 rays. Set beside bullet_hits, it tells whether the two sides found
    // the same thing and so whether the ratio is fair.
    state.counters["hits"] = double(hitsOurs) / double(state.iterations());
    state.counters["bullet_hits"] = double(hitsTheirs) / double(state.iterations());
}
BENCHMARK(BM_RaycastAgainstBullet)->Unit(benchmark::kMicrosecond);

/// `Physics2D::OverlapPointAll` and Box2D's own `b2World::QueryAABB` with `b2Fixture::TestPoint` over the same
/// world and points, interleaved.
void BM_OverlapPointAgainstBox2D(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    Build2D();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> c(-1, 27);
    std::vector<Vector2> points;
    for (int i = 0; i < kPoints; ++i) points.push_back({c(rng), c(rng)});
    std::vector<Collider2D*> found;
    found.reserve(16);
    Physics2D::OverlapPointAll(points.front(), found);  // syncs the world
    b2World& world = PhysicsWorld2D::Get().world();
    // Box2D reports the fixtures whose bounding boxes meet the area asked for, so each one still
    // needs the exact test.
    struct Query : b2QueryCallback {
        b2Vec2 p;
        // Never reset between points or passes. It is divided by the total number of points at the
        // end.
        size_t found = 0;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) ++found;
            // True asks Box2D to go on. False would stop at the first fixture, and the count would
            // no longer match a query for all of them.
            return true;
        }
    } query;
    double ours = 0, theirs = 0;
    size_t total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const Vector2& p : points) total += size_t(Physics2D::OverlapPointAll(p, found));
        const auto t1 = Clock::now();
        for (const Vector2& p : points) {
            query.p.Set(p.x, p.y);
            b2AABB box;
            // The query takes an area, so the point becomes a tiny box 0.0002 wide. TestPoint
            // still decides on the point itself.
            box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
            box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
            world.QueryAABB(&query, box);
        }
        const auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        theirs += Seconds(t1, t2);
    }
    benchmark::DoNotOptimize(total);
    const double n = double(state.iterations()) * kPoints;
    state.counters["engine_ns"] = ours / n * 1e9;
    state.counters["box2d_ns"] = theirs / n * 1e9;
    state.counters["ratio"] = ours / theirs;
    // Comparable with found_per_point of BM_OverlapPointAll, which uses the same polygons and
    // points.
    state.counters["box2d_fixtures_per_point"] = double(query.found) / n;
}
BENCHMARK(BM_OverlapPointAgainstBox2D)->Unit(benchmark::kMicrosecond);

/// One engine frame with one physics step: 200 static colliders, 100 polygons and 20 moving triggers.
void BM_PhysicsFrame(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    std::mt19937 rng(7);
    Build3D(rng);
    Build2D();
    std::vector<Transform*> movers;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("dart");
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(Vector3(0.3f));
        // As triggers, the moving boxes report overlaps without pushing against the colliders they
        // pass through.
        box->SetTrigger(true);
        movers.push_back(go->transform());
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // Each box has its own phase and its own depth, from z = 5 to 62 in steps of 3. The paths
        // stay within ±20 by ±10, the space the 3D colliders fill, so overlaps keep changing.
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition({std::sin(t + float(i)) * 20.f, std::cos(t * 0.7f + float(i)) * 10.f, 5.f + float(i) * 3.f});
        // The step equals what was added to t, so positions and engine time advance together.
        engine->Frame(0.02f);
    }
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
