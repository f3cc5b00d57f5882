// TweenCurve: how a tween's progress (0..1) maps to the share of the way from "from" to "to".
// A curve is a list of keys (time, value, tangents) joined by cubic Hermite pieces, so the
// curves templates carry keep their shape; the presets are exact (linear, ease in/out).
//
// Rules: keys are kept sorted by time; before the first key and after the last one the curve
// holds that key's value; a curve with no keys is the straight line.
#pragma once
#include <utility>
#include <vector>

namespace hl {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class TweenCurve {
public:
    TweenCurve() = default;
    explicit TweenCurve(std::vector<CurveKey> keys);

    static TweenCurve Linear();
    static TweenCurve EaseIn();     // t^2
    static TweenCurve EaseOut();    // 1 - (1 - t)^2
    static TweenCurve EaseInOut();  // 3t^2 - 2t^3
    // Straight lines through the points (time, value).
    static TweenCurve Points(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return m_Keys; }
    friend bool operator==(const TweenCurve&, const TweenCurve&) = default;

private:
    std::vector<CurveKey> m_Keys;
};

}  // namespace hl
