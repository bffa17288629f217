/*
 * Keeps a list of covering rectangles and works out which parts of another rectangle they leave
 * uncovered. A query gathers the boxes that overlap its own, slices it into horizontal bands at
 * their top and bottom edges, and collects the gaps in each band. The working vectors are members
 * shared by the queries, so one object can answer only one query at a time.
 */
#include "render/OpaqueCover.h"

#include <algorithm>

void OpaqueCover::add(Box box)
{
    // Written as negated comparisons so that a box with a NaN edge is dropped along with empty and
    // inverted ones.
    if (!(box.x1 > box.x0) || !(box.y1 > box.y0)) return;
    if (!boxes.empty()) {
        Box& last = boxes.back();
        // Side by side in one band, touching or overlapping: one rectangle.
        if (last.y0 == box.y0 && last.y1 == box.y1 && box.x0 <= last.x1 && box.x1 >= last.x0) {
            last.x0 = std::min(last.x0, box.x0);
            last.x1 = std::max(last.x1, box.x1);
            return;
        }
    }
    boxes.push_back(box);
}

bool OpaqueCover::hides(const Box& box)
{
    scratch.clear();
    return visible(box, scratch) == Seen::None;
}

OpaqueCover::Seen OpaqueCover::visible(const Box& box, std::vector<Box>& parts)
{
    if (!(box.x1 > box.x0) || !(box.y1 > box.y0)) return Seen::None;
    near.clear();
    for (const Box& b : boxes) {
        if (b.x1 <= box.x0 || b.x0 >= box.x1 || b.y1 <= box.y0 || b.y0 >= box.y1) continue;
        if (b.x0 <= box.x0 && b.x1 >= box.x1 && b.y0 <= box.y0 && b.y1 >= box.y1) return Seen::None;
        near.push_back(&b);
    }
    if (near.empty()) return Seen::Whole;

    // Bands between every top and bottom edge; in each, the spans of the
    // boxes reaching across the whole band.
    edges.clear();
    edges.push_back(box.y0);
    edges.push_back(box.y1);
    for (const Box* b : near) {
        if (b->y0 > box.y0) edges.push_back(b->y0);
        if (b->y1 < box.y1) edges.push_back(b->y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    const std::size_t first = parts.size();
    std::size_t previousBand = first; // where the parts of the band above start
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const float top = edges[e], bottom = edges[e + 1];
        spans.clear();
        for (const Box* b : near)
            if (b->y0 <= top && b->y1 >= bottom)
                spans.emplace_back(std::max(b->x0, box.x0), std::min(b->x1, box.x1));
        std::sort(spans.begin(), spans.end());
        const std::size_t bandStart = parts.size();
        float x = box.x0;
        // For a box from 0 to 100 with spans 10..30 and 20..50 the gaps are 0..10 and 50..100. x
        // holds the furthest right edge reached so far, so overlapping spans leave no false gap.
        for (const auto& [from, to] : spans) {
            if (from > x) parts.push_back({x, top, from, bottom});
            x = std::max(x, to);
        }
        if (x < box.x1) parts.push_back({x, top, box.x1, bottom});
        // The same parts as the band above: that band's parts grow down.
        const std::size_t count = parts.size() - bandStart;
        // A fully covered band adds no parts, so the next band starts at the same index and this
        // test stops parts from growing across the hole.
        if (bandStart > previousBand && bandStart - previousBand == count) {
            bool same = true;
            for (std::size_t i = 0; i < count && same; ++i)
                same = parts[previousBand + i].x0 == parts[bandStart + i].x0 &&
                       parts[previousBand + i].x1 == parts[bandStart + i].x1;
            if (same) {
                for (std::size_t i = 0; i < count; ++i)
                    parts[previousBand + i].y1 = bottom;
                parts.resize(bandStart);
                continue;
            }
        }
        previousBand = bandStart;
    }
    if (parts.size() == first) return Seen::None;
    return Seen::Parts;
}
