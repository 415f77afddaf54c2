/*
 * Recognises drawn shapes by scoring the strokes against point templates and image templates.
 * OnFrame gathers the first tracked touch's positions into the latest path and, when the touch
 * lifts, calls Match before it reports Ended. Match compares the drawing as a normalised point
 * sequence and as a small raster, and keeps the best name and score of both. Normalize gives
 * templates and drawings the same point count, size and centre, which lets PathScore compare them
 * point by point.
 */
#include "platform/input/ImageGestureRecognizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace veka {

namespace {
// Side of the box a normalised shape is scaled to; PathScore derives its zero score from the same
// value.
constexpr float kSquare = 250.f;
constexpr int kPointCapacity = 1024;

Vector2 Centroid(const std::vector<Vector2>& p) {
    Vector2 c(0, 0);
    for (const auto& v : p) c += v;
    return p.empty() ? c : c / float(p.size());
}

Vector2 Rotated(Vector2 p, Vector2 c, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Vector2 d = p - c;
    return {d.x * cs - d.y * sn + c.x, d.x * sn + d.y * cs + c.y};
}

// Mean distance between points of equal index. With nothing to compare it returns the largest
// float, which PathScore turns into a score of 0.
float DistanceAtAngle(const std::vector<Vector2>& a, const std::vector<Vector2>& b, float radians) {
    const Vector2 c = Centroid(a);
    float d = 0.f;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) d += glm::length(Rotated(a[i], c, radians) - b[i]);
    return n ? d / float(n) : std::numeric_limits<float>::max();
}
}  // namespace

ImageGestureRecognizer::ImageGestureRecognizer() {
    joined_.reserve(kPointCapacity * 2);
    normal_.reserve(kResampleCount);
    scratch_.reserve(kPointCapacity * 2);
}

// The points are normalised with the current rotationInvariant, and Match uses the value at match
// time, so the flag must be the same at both moments. An empty point list adds nothing.
void ImageGestureRecognizer::AddTemplate(const std::string& name, const std::vector<Vector2>& points) {
    PointTemplate t{name, {}};
    std::vector<Vector2> scratch;
    Normalize(points, rotationInvariant, t.points, scratch);
    if (!t.points.empty()) pointTemplates_.push_back(std::move(t));
}

void ImageGestureRecognizer::AddImageTemplate(const std::string& name, const ShapeImage& image) {
    imageTemplates_.push_back(ImageTemplate{name, image});
}

void ImageGestureRecognizer::ClearTemplates() {
    pointTemplates_.clear();
    imageTemplates_.clear();
}

void ImageGestureRecognizer::Reset() {
    GestureRecognizer::Reset();
    paths_.clear();
    image_.Clear();
    matchedName_.clear();
    matchScore_ = 0.f;
    tooManyPaths_ = false;
}

// Resamples, optionally turns, scales, then centres on the origin. The result has kResampleCount
// points, or none for empty input. `points` must not be the same vector as `out`, which is cleared
// first.
void ImageGestureRecognizer::Normalize(const std::vector<Vector2>& points, bool rotate, std::vector<Vector2>& out,
                                       std::vector<Vector2>& scratch) {
    out.clear();
    if (points.empty()) return;
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
    // Resample to evenly spaced points along the path.
    out.push_back(points.front());
    if (length <= 0.f) {
        out.assign(kResampleCount, points.front());
    } else {
        // N points leave N - 1 gaps: 5 points on a path of length 100 are 25 apart. Rounding can
        // leave the walk short of the last point, hence the fill after it.
        const float step = length / float(kResampleCount - 1);
        float carried = 0.f;
        Vector2 prev = points.front();
        for (size_t i = 1; i < points.size() && int(out.size()) < kResampleCount; ++i) {
            Vector2 cur = points[i];
            float seg = glm::length(cur - prev);
            // One long segment can yield several points. With step 10, carried 4 and seg 20,
            // points fall 6 and 16 along the segment and 4 is carried into the next.
            while (carried + seg >= step && int(out.size()) < kResampleCount) {
                const float t = (step - carried) / seg;
                const Vector2 q = prev + (cur - prev) * t;
                out.push_back(q);
                seg -= step - carried;
                prev = q;
                carried = 0.f;
            }
            carried += seg;
            prev = cur;
        }
        while (int(out.size()) < kResampleCount) out.push_back(points.back());
    }
    Vector2 c = Centroid(out);
    if (rotate) {
        // Turns the shape until its first point lies directly left of the centroid, so drawings
        // begun at the same point of the shape line up whatever their tilt.
        const float angle = std::atan2(c.y - out.front().y, c.x - out.front().x);
        for (auto& p : out) p = Rotated(p, c, -angle);
    }
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : out) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // One scale for both axes, so that a straight stroke keeps its shape.
    const float size = std::max(hi.x - lo.x, hi.y - lo.y);
    const float k = size > 0.f ? kSquare / size : 1.f;
    for (auto& p : out) p *= k;
    c = Centroid(out);
    for (auto& p : out) p -= c;
    scratch.clear();
}

// Gives 1 for identical paths, falling to 0 when the mean distance reaches half the box's
// diagonal, about 176.8; a mean of 35.4 scores about 0.8.
float ImageGestureRecognizer::PathScore(const std::vector<Vector2>& candidate, const std::vector<Vector2>& templ) const {
    float d;
    if (!rotationInvariant) {
        d = DistanceAtAngle(candidate, templ, 0.f);
    } else {
        // Golden-section search of the best turn within ±45°.
        const float phi = 0.5f * (-1.f + std::sqrt(5.f));
        float a = -glm::radians(45.f), b = glm::radians(45.f);
        float x1 = phi * a + (1 - phi) * b, x2 = (1 - phi) * a + phi * b;
        float f1 = DistanceAtAngle(candidate, templ, x1), f2 = DistanceAtAngle(candidate, templ, x2);
        // The golden ratio lets one inner probe be reused, so a round costs one new distance. The
        // range shrinks by 0.618 each time: 90° drops below 2° after 8 rounds.
        while (std::abs(b - a) > glm::radians(2.f)) {
            if (f1 < f2) {
                b = x2;
                x2 = x1;
                f2 = f1;
                x1 = phi * a + (1 - phi) * b;
                f1 = DistanceAtAngle(candidate, templ, x1);
            } else {
                a = x1;
                x1 = x2;
                f1 = f2;
                x2 = (1 - phi) * a + phi * b;
                f2 = DistanceAtAngle(candidate, templ, x2);
            }
        }
        d = std::min(f1, f2);
    }
    const float half = 0.5f * std::sqrt(2.f * kSquare * kSquare);
    return std::max(0.f, 1.f - d / half);
}

// All paths share one bounding box, so strokes keep their places relative to each other. Without
// points the image stays as constructed.
ShapeImage ImageGestureRecognizer::Rasterize(const std::vector<std::vector<Vector2>>& paths) {
    ShapeImage img;
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const auto& path : paths)
        for (const auto& p : path) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    if (!any) return img;
    const float n = float(ShapeImage::kSize - 1);
    const float size = std::max(hi.x - lo.x, hi.y - lo.y);
    // A drawing with no extent gets scale 0, and the offset then puts it in the middle of the
    // grid.
    const float k = size > 0.f ? n / size : 0.f;
    // Centres the shorter side.
    const Vector2 offset((n - (hi.x - lo.x) * k) * 0.5f, (n - (hi.y - lo.y) * k) * 0.5f);
    auto cell = [&](Vector2 p) { return (p - lo) * k + offset; };
    // Rows run against y: a larger y gives a smaller row.
    auto plot = [&](Vector2 c) { img.Set(int(std::lround(c.x)), ShapeImage::kSize - 1 - int(std::lround(c.y))); };
    for (const auto& path : paths) {
        if (path.empty()) continue;
        plot(cell(path.front()));
        for (size_t i = 1; i < path.size(); ++i) {
            const Vector2 a = cell(path[i - 1]), b = cell(path[i]);
            // Two steps per cell along the longer axis leave no gaps: from (0,0) to (3,1) takes 6.
            // The minimum of 1 keeps the division valid for repeated points.
            const int steps = std::max(1, int(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) * 2.f)));
            for (int s = 1; s <= steps; ++s) plot(a + (b - a) * (float(s) / float(steps)));
        }
    }
    return img;
}

void ImageGestureRecognizer::Match() {
    const auto start = std::chrono::steady_clock::now();
    matchedName_.clear();
    matchScore_ = 0.f;
    image_ = Rasterize(paths_);
    joined_.clear();
    // Strokes are joined end to end, so their order and the jumps between them affect the point
    // score; the raster does not depend on order.
    for (const auto& p : paths_) joined_.insert(joined_.end(), p.begin(), p.end());
    if (!pointTemplates_.empty() && joined_.size() >= 2) {
        Normalize(joined_, rotationInvariant, normal_, scratch_);
        for (const auto& t : pointTemplates_) {
            const float s = PathScore(normal_, t.points);
            if (s >= minimumScore && s > matchScore_) {
                matchScore_ = s;
                matchedName_ = t.name;
            }
        }
    }
    for (const auto& t : imageTemplates_) {
        const float s = image_.Similarity(t.image);
        // Image scores compete directly with the point score found above. The strict comparison
        // lets the earlier match win a tie, and the name stays empty if no template reaches its
        // threshold.
        if (s >= minimumImageSimilarity && s > matchScore_) {
            matchScore_ = s;
            matchedName_ = t.name;
        }
    }
    matchMilliseconds_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ImageGestureRecognizer::OnFrame(const Frame& f) {
    if (trackedTouchCount() == 0) return;
    const GestureTouch& t = tracked_.front();
    if (f.began) {
        // With a limit of 1 a new stroke replaces the old one. With a limit of 3, a fourth stroke
        // discards the drawing and fails.
        if (int(paths_.size()) >= maximumPathCount) {
            if (maximumPathCount <= 1) {
                paths_.clear();
            } else {
                tooManyPaths_ = true;
                paths_.clear();
                SetState(GestureRecognizerState::Failed);
                WaitForRelease();
                return;
            }
        }
        tooManyPaths_ = false;
        paths_.emplace_back();
        paths_.back().reserve(kPointCapacity);
        paths_.back().push_back(t.position);
        if (!started()) MarkStart(f.now);
        SetState(GestureRecognizerState::Began);
        return;
    }
    if (paths_.empty()) return;
    auto& path = paths_.back();
    // Distance is measured from the last stored point, not the last frame, so slow movement adds
    // up: at 2 pixels a frame and a minimum of 5, every third frame stores one. Beyond the
    // capacity, points are dropped but the gesture goes on.
    if (f.moved && int(path.size()) < kPointCapacity && glm::length(t.position - path.back()) >= minimumPointDistance)
        path.push_back(t.position);
    if (f.ended) {
        // Must precede SetState, whose callback reads the match.
        Match();
        SetState(GestureRecognizerState::Ended);
        WaitForRelease();
    } else if (f.moved) {
        SetState(GestureRecognizerState::Executing);
    }
}

}  // namespace veka
