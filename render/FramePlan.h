#pragma once

#include "render/ContentBox.h"
#include "render/Drawer.h"
#include "render/OpaqueCover.h"
#include "render/RecordedDraw.h"
#include "render/StackPictures.h"
#include "render/TexelMap.h"
#include "render/TextureRegistry.h"
#include "render/TextureTexels.h"

#include <cstdint>
#include <string>
#include <vector>

// The plan of what a frame draws where. It keeps the frame's draws as they
// come; resolved, it says of each whether it shows whole, not at all, or as
// passes of textured quads: only where later opaque draws leave it open,
// without the texels that change no pixel, the opaque ones drawn unblended.
// It knows each texture's clear and opaque texels from the pixels it was made
// of. Nothing here draws: the drawer draws what the plan says.
class FramePlan {
  public:
    using TextureHandle = Drawer::TextureHandle;
    using Region = Drawer::Region;
    // A piece of a textured draw: where it lands, in logical units, and the
    // texture coordinates at its corners.
    struct Quad {
        float x0, y0, x1, y1;
        float s0, t0, s1, t1;
    };
    // Quads drawn one after another in the draw's colour, blended, or
    // replacing the pixels where they are opaque at full strength.
    struct Pass {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool replaces = false;
    };

    // `textures` gives each handle's size; `makePicture` makes the pictures
    // of stacked images.
    FramePlan(const TextureRegistry& textures, std::int16_t logicalWidth,
              std::int16_t logicalHeight, StackPictures::Maker makePicture);

    // What a texture's pixels showed when it was made.
    void learn(TextureHandle handle, const ContentBox& box, TexelMap texels);
    // Forgets a texture; returns the stack pictures made with it, forgotten
    // too, for the caller to free.
    std::vector<TextureHandle> forget(TextureHandle handle);
    // The part of a texture that can change a pixel under a blend mode; null
    // where all of it may.
    const ContentBox* contentBox(TextureHandle handle, std::int32_t blend) const;

    // A draw of the frame, to fill in; its regions or its text go with it.
    RecordedDraw& keep(RecordedDraw::Kind kind, TextureHandle texture);
    void keepRegions(RecordedDraw& draw, const std::vector<Region>& regions);
    void keepText(RecordedDraw& draw, const std::string& text);
    bool empty() const { return draws.empty(); }

    // Gives each draw its blend mode, starting from `blend`. With
    // `shortcuts`, folds stacks of images and finds what of each draw shows;
    // without, every draw shows whole (regions as one blended pass).
    void resolve(std::int32_t blend, bool shortcuts);
    const std::vector<RecordedDraw>& resolved() const { return draws; }
    const std::string& text(const RecordedDraw& draw) const { return texts[draw.first]; }
    const std::vector<Pass>& passes() const { return passList; }
    const std::vector<Quad>& quads() const { return quadList; }
    // Whether the resolved frame's opaque draws hide the whole screen.
    bool hidesScreen();
    // The frame drawn: its draws go, what is known of the textures stays.
    void clear();

  private:
    // What the resolving found of one region of a Regions draw.
    struct RegionSeen {
        RecordedDraw::Seen seen = RecordedDraw::Whole;
        TexelMap::Kind kind = TexelMap::Mixed;
        std::uint32_t partFirst = 0;
        std::uint32_t partCount = 0;
        OpaqueCover::Box box{};
        float st[4] = {};
    };

    void findVisibleParts();
    void seeRegions(RecordedDraw& draw);
    void addRegionPasses(RecordedDraw& draw);
    void addPlainRegions(RecordedDraw& draw);
    void addCover(const RecordedDraw& draw);
    bool underCover(const RecordedDraw& rotated);
    // Where a texture drawn from (s0, t0) to (s1, t1) lands, sized to its
    // texels worth drawing; false when none are.
    bool footprint(const RecordedDraw& draw, OpaqueCover::Box& box, float st[4]) const;
    bool regionFootprint(const Region& region, const TextureRecord& record, OpaqueCover::Box& box,
                         float st[4]) const;
    TexelMap::Box sampledTexels(const TexelMap& map, const TextureRecord& record,
                                const float st[4]) const;
    // A pass of the parts [first, first + count) of a draw that lands on
    // `box` with coordinates `st`.
    void addParts(const OpaqueCover::Box& box, const float st[4], std::uint32_t first,
                  std::uint32_t count, bool still);
    void beginPass(RecordedDraw& draw, bool replaces);
    void addQuad(const OpaqueCover::Box& box, const float st[4]);

    const TextureRegistry& textures;
    float screenW;
    float screenH;
    TextureTexels texels;
    StackPictures stacks;

    std::vector<RecordedDraw> draws;
    std::vector<Region> regions;
    std::vector<std::string> texts; // reused from frame to frame
    std::size_t textCount = 0;
    // Working room kept between frames, so that a frame allocates nothing.
    std::vector<RegionSeen> regionSeen;
    std::vector<OpaqueCover::Box> parts;
    OpaqueCover cover;
    std::vector<Pass> passList;
    std::vector<Quad> quadList;
};
