#pragma once

#include "render/FontAtlas.h"
#include "render/GlyphPreload.h"
#include "render/ImageLoader.h"

#include <cstddef>
#include <future>
#include <memory>
#include <vector>

class OrderedJobs;

// What the first frame shows, made on threads of their own from the start
// of the Application while the window opens, one future each: the drawer
// is handed the glyph images before the first frame, the title screen the
// rest in it. Whatever nobody took is freed with the object.
class FirstFrameLoads {
  public:
    // Begins at once: set environment variables before.
    FirstFrameLoads();
    // Waits for the load under way; those not begun are dropped.
    ~FirstFrameLoads();
    FirstFrameLoads(const FirstFrameLoads&) = delete;
    FirstFrameLoads& operator=(const FirstFrameLoads&) = delete;

    GlyphPreload::Images glyphs;
    std::future<DecodedImage> titleArtwork; // "title.png"
    std::future<DecodedImage> titleSky;     // "background.jpg", the title sky's picture
    std::future<FontAtlas> storyFont;       // the game's font at 48 points

    // How many of the futures above were never taken.
    std::size_t untaken() const;

  private:
    // Every load is begun through these, so that it is counted and freed.
    template <typename Make> void begin(std::future<DecodedImage>& image, Make make);
    template <typename Make> void begin(std::future<FontAtlas>& font, Make make);

    std::unique_ptr<OrderedJobs> imageJobs;
    std::unique_ptr<OrderedJobs> fontJobs;
    std::vector<std::future<DecodedImage>*> images;
    std::vector<std::future<FontAtlas>*> fonts;
};
