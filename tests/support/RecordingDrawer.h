/*
 * Stands in for the real drawer and keeps a log in `calls`, in call order, which tests search
 * directly or through `named` and `drewText`. Textures and fonts get made-up handles, counted up
 * from 1, so code under test can pass them back and the log shows which one was used. Pixel and
 * point buffers handed over are freed here, as the caller gives them up. Overrides with empty
 * bodies, such as drawLine, leave no entry.
 */
#pragma once

#include "render/Drawer.h"
#include "render/LogicalScreen.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A Drawer that draws nothing and writes down every call, for frame-counted
// tests of the game states and scene objects, and of anything else that
// draws, without a window. The one fake drawer of the tests.
class RecordingDrawer : public Drawer {
  public:
    // `texture` also carries the font handle of a drawText, and stays 0 where a call has no handle
    // to tell.
    struct Call {
        std::string op; // "drawSprite", "fillRect", "drawText", ...
        TextureHandle texture = 0;
        std::string text;
        std::vector<float> args; // the call's numbers in argument order
    };

    std::vector<Call> calls;
    std::vector<std::string> loadedFonts; // by handle; empty for an added font
    // In the order of the addFont calls, not by handle: after one loadFont and one addFont, the
    // atlas has handle 2 but stands at index 0.
    std::vector<FontAtlas> addedFonts;
    TextureHandle nextTexture = 1;

    // Empties only the log. Handles keep counting and the font lists stay, so what was made
    // before, say during a warm-up frame, remains valid afterwards.
    void clear() { calls.clear(); }
    // Returns copies in call order, so the result survives a later clear(). An unknown or misspelt
    // name gives an empty list, not an error.
    std::vector<Call> named(const std::string& op) const
    {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.op == op) found.push_back(call);
        return found;
    }
    // Matches the whole string exactly, and only drawText entries; text passed to drawGlyphText is
    // not recorded and so is not found here.
    bool drewText(const std::string& text) const
    {
        for (const Call& call : calls)
            if (call.op == "drawText" && call.text == text) return true;
        return false;
    }

    bool openWindow(std::uint16_t, std::uint16_t, bool, std::int32_t) override { return true; }
    void resizeWindow(std::uint16_t, std::uint16_t) override {}
    TextureHandle createTexture(unsigned char* pixels, std::uint32_t width,
                                std::uint32_t height) override
    {
        // The buffer must come from new[]. It is freed unread, so only the size can be checked
        // later.
        delete[] pixels;
        calls.push_back({"createTexture", nextTexture, "", {float(width), float(height)}});
        // The entry above holds the same handle that is returned: the first 256 x 256 texture is
        // logged with texture 1 and args {256, 256}.
        return nextTexture++;
    }
    void deleteTexture(TextureHandle) override {}
    std::uint32_t createMesh(float* points, std::int32_t) override
    {
        // Every mesh gets 0, so meshes cannot be told apart, and neither their making nor their
        // drawing is logged.
        delete[] points;
        return 0;
    }
    FontHandle loadFont(const std::string& fileName, float pointSize) override
    {
        loadedFonts.push_back(fileName);
        calls.push_back({"loadFont", 0, fileName, {pointSize}});
        // The size after the push is the handle, so font h has its name at loadedFonts[h - 1]. The
        // file is never opened, so a missing font succeeds too.
        return static_cast<FontHandle>(loadedFonts.size());
    }
    // Keeps the atlas in `addedFonts`; the call's text holds its messages.
    FontHandle addFont(FontAtlas atlas) override
    {
        // Logged before the move below, which may leave the atlas without its messages.
        calls.push_back({"addFont", 0, atlas.messages, {float(atlas.side), atlas.lineHeight}});
        addedFonts.push_back(std::move(atlas));
        // The empty name holds the place of the added font, so both kinds of font share one run of
        // handles.
        loadedFonts.emplace_back();
        return static_cast<FontHandle>(loadedFonts.size());
    }
    void beginFrame() override {}
    void endFrame() override {}
    // There is no picture to give, so callers get null.
    unsigned char* captureScreen() override { return nullptr; }
    void setBlendMode(std::int32_t mode) override
    {
        calls.push_back({"setBlendMode", 0, "", {float(mode)}});
    }
    void drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY, float r,
                    float g, float b, float a) override
    {
        calls.push_back({"drawSprite", handle, "", {x, y, scaleX, scaleY, r, g, b, a}});
    }
    void drawSpriteRotated(TextureHandle handle, float x, float y, float angle, float pivotX,
                           float pivotY, float scaleX, float scaleY, float r, float g, float b,
                           float a) override
    {
        // The angle and pivot come before the scale, so scaleX is args[5] here but args[2] in a
        // drawSprite.
        calls.push_back({"drawSpriteRotated",
                         handle,
                         "",
                         {x, y, angle, pivotX, pivotY, scaleX, scaleY, r, g, b, a}});
    }
    void drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v, float du,
                          float dv, float scaleX, float scaleY, float r, float g, float b,
                          float a) override
    {
        calls.push_back(
            {"drawSpriteRegion", handle, "", {x, y, u, v, du, dv, scaleX, scaleY, r, g, b, a}});
    }
    void drawMesh(std::uint32_t, TextureHandle, float, float, float, float, float, float, float,
                  float) override
    {
    }
    void drawText(const std::string& text, FontHandle font, float x, float y, float lineWidth,
                  float scale, float r, float g, float b, float a) override
    {
        calls.push_back({"drawText", font, text, {x, y, lineWidth, scale, r, g, b, a}});
    }
    void drawGlyphText(const std::string&, float, float, float, float, float, float, float) override
    {
    }
    void drawLine(float, float, float, float, float, float, float, float) override {}
    void fillRect(float x, float y, float width, float height, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b, std::uint8_t a) override
    {
        // Colours stay in their 0 to 255 range as floats; they are not scaled to 0 to 1, so opaque
        // is 255 here.
        calls.push_back(
            {"fillRect", 0, "", {x, y, width, height, float(r), float(g), float(b), float(a)}});
    }
    void fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                          std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                          std::uint8_t bottomR, std::uint8_t bottomG, std::uint8_t bottomB,
                          std::uint8_t bottomA) override
    {
        calls.push_back({"fillGradientRect",
                         0,
                         "",
                         {x, y, width, height, float(topR), float(topG), float(topB), float(topA),
                          float(bottomR), float(bottomG), float(bottomB), float(bottomA)}});
    }
    void translate(float, float) override {}
    void setViewport(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void resetViewport() override {}
    // The viewport is the full logical screen at all times, whatever setViewport was given.
    std::int32_t viewportWidth() override { return LogicalScreen::width; }
    std::int32_t viewportHeight() override { return LogicalScreen::height; }
    std::int32_t viewportX() override { return 0; }
    std::int32_t viewportY() override { return 0; }
    // Recorded with its slot, its side, how many of its pixels are white and
    // the sum of their alpha values (which tells the characters apart).
    void setGlyphTexture(std::uint32_t slot, unsigned char* pixels, std::uint32_t side) override
    {
        int white = 0;
        int alpha = 0;
        // Four bytes per pixel, alpha last. White looks at the colour alone, so a transparent
        // white pixel counts: a 2 x 2 all-white image with alphas 0, 0, 128 and 255 gives white 4
        // and alpha 383.
        for (std::size_t i = 0; i < std::size_t(side) * side; ++i) {
            white += pixels[i * 4] == 255 && pixels[i * 4 + 1] == 255 && pixels[i * 4 + 2] == 255;
            alpha += pixels[i * 4 + 3];
        }
        calls.push_back(
            {"setGlyphTexture", 0, "", {float(slot), float(side), float(white), float(alpha)}});
        // Freed only after the counting above; the buffer belongs to this call and must come from
        // new[].
        delete[] pixels;
    }
    // One "drawRegions" call with the region count and colour, then one
    // "region" call per region: x, y, width, height, u, v, du, dv. A still is
    // painted every time.
    void drawRegions(TextureHandle handle, const std::vector<Region>& regions, float r, float g,
                     float b, float a) override
    {
        // The count comes first, so a reader knows how many "region" entries after it belong to
        // this call; an empty list leaves just this entry with 0.
        calls.push_back({"drawRegions", handle, "", {float(regions.size()), r, g, b, a}});
        for (const Region& q : regions)
            calls.push_back(
                {"region", handle, "", {q.x, q.y, q.width, q.height, q.u, q.v, q.du, q.dv}});
    }
};
