// The Hermite evaluation behind every tween's curve.
#include "engine/anim/TweenCurve.h"

#include <algorithm>

namespace hl {

// Builds tween curves from keys and evaluates them as cubic Hermite pieces. The constructor sorts
// the keys, which Evaluate relies on to find the piece around a time by binary search. The presets
// and Points only choose keys and tangents, so they share that one evaluation.
TweenCurve::TweenCurve(std::vector<CurveKey> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

TweenCurve TweenCurve::Linear() { return TweenCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
TweenCurve TweenCurve::EaseIn() { return TweenCurve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }
TweenCurve TweenCurve::EaseOut() { return TweenCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}); }
TweenCurve TweenCurve::EaseInOut() { return TweenCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

TweenCurve TweenCurve::Points(const std::vector<std::pair<float, float>>& points) {
    std::vector<std::pair<float, float>> p = points;
    std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < p.size(); ++i) keys.push_back({p[i].first, p[i].second, 0, 0});
    // A Hermite piece whose end tangents both equal its secant is that straight line.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        float dt = keys[i + 1].time - keys[i].time;
        // Points (0, 0) and (0.5, 1) give a slope of 2. Two points at the same time get 0, which
        // avoids dividing by zero.
        float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return TweenCurve(std::move(keys));
}

float TweenCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return t;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // This finds the first key later than t. The two range checks above ensure that it exists and
    // has a key before it.
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the piece. EaseIn at 0.5 gives
    // 0.5 * 1 - 0.125 * 2 = 0.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace hl
