#pragma once

#include <vector>

// Rectangles of the screen that later draws paint over with opaque pixels,
// and what of an earlier draw's rectangle they leave to be seen. A pixel
// whose centre lies inside one of them is written by that later draw
// whatever was under it, so the parts left are cut exactly along their edges.
class OpaqueCover {
  public:
    struct Box {
        float x0, y0, x1, y1;
    };
    enum class Seen { None, Whole, Parts };

    void clear() { boxes.clear(); }
    // Joined to the box added last where the two make one rectangle.
    void add(Box box);
    bool empty() const { return boxes.empty(); }
    // What of `box` is left to be seen: nothing, all of it, or the parts
    // appended to `parts` (bands across, joined downwards where they match).
    Seen visible(const Box& box, std::vector<Box>& parts);
    bool hides(const Box& box);

  private:
    std::vector<Box> boxes;
    // Working room kept between calls, so that a frame allocates nothing.
    std::vector<const Box*> near;
    std::vector<float> edges;
    std::vector<std::pair<float, float>> spans;
    std::vector<Box> scratch;
};
