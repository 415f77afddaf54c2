#pragma once
#include <string>
#include <vector>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/ShapeImage.h"

namespace veka {

/// Recognises a drawn shape. Each stroke's points are kept; when the touch lifts the strokes are matched
/// against stored templates, as point paths (a unistroke matcher: resampled, scaled, compared point by
/// point) and as 16 × 16 pictures. Ends with `matchedName` (empty without a match).
class ImageGestureRecognizer : public GestureRecognizer {
public:
    ImageGestureRecognizer();

    /// Strokes kept before a new one fails the gesture (`tooManyPaths`); 1 starts afresh on each stroke.
    int maximumPathCount = 1;
    /// Lowest path score (0..1) and picture similarity (0..1) that count as a match.
    float minimumScore = 0.8f;
    float minimumImageSimilarity = 0.6f;
    /// Whether a turned shape still matches (off: orientation matters).
    bool rotationInvariant = false;
    /// Points closer than this to the previous one are skipped, pixels.
    float minimumPointDistance = 2.f;

    void AddTemplate(const std::string& name, const std::vector<Vector2>& points);
    void AddImageTemplate(const std::string& name, const ShapeImage& image);
    void ClearTemplates();

    const std::string& matchedName() const { return matchedName_; }
    float matchScore() const { return matchScore_; }
    bool tooManyPaths() const { return tooManyPaths_; }
    /// How long the last match took, in milliseconds.
    float matchMilliseconds() const { return matchMilliseconds_; }
    /// The picture of the strokes drawn so far (made when a stroke ends).
    const ShapeImage& image() const { return image_; }
    /// Every stroke, in screen pixels.
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    /// Forgets the strokes and the match.
    void Reset() override;

    static constexpr int kResampleCount = 64;
    /// The unistroke normal form of a path (resampled, optionally turned, scaled and centred).
    static void Normalize(const std::vector<Vector2>& points, bool rotate, std::vector<Vector2>& out, std::vector<Vector2>& scratch);
    /// Draws the strokes, fitted to the picture keeping their proportions.
    static ShapeImage Rasterize(const std::vector<std::vector<Vector2>>& paths);

protected:
    void OnFrame(const Frame& frame) override;

private:
    struct PointTemplate {
        std::string name;
        std::vector<Vector2> points;
    };
    struct ImageTemplate {
        std::string name;
        ShapeImage image;
    };
    void Match();
    float PathScore(const std::vector<Vector2>& candidate, const std::vector<Vector2>& templ) const;

    std::vector<PointTemplate> pointTemplates_;
    std::vector<ImageTemplate> imageTemplates_;
    std::vector<std::vector<Vector2>> paths_;
    std::vector<Vector2> joined_, normal_, scratch_;
    ShapeImage image_;
    std::string matchedName_;
    float matchScore_ = 0.f;
    float matchMilliseconds_ = 0.f;
    bool tooManyPaths_ = false;
};

}  // namespace veka
