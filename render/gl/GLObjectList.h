#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TextureKeep;

// Every OpenGL object the drawer makes, each under a number of the list's
// own that stays when a new context makes the object again; whoever binds
// one asks the list for its name under the current context. An object joins
// when it is made and leaves when it is freed, and a window made again walks
// the list: nothing else needs to know which objects there are.
class GLObjectList {
  public:
    using Id = std::uint32_t;
    // Makes the object again under a new context and gives its name; it adds
    // nothing to the list.
    using Remake = std::function<std::uint32_t()>;

    // In the order they are made again: a framebuffer after its images.
    enum class Kind : std::uint8_t {
        Texture,
        StackPicture,
        Glyph,
        FontAtlas,
        Still,
        OffscreenImage,
        DepthImage,
        Framebuffer,
        ShaderProgram,
    };
    static constexpr std::array<Kind, 9> kinds{
        Kind::Texture,    Kind::StackPicture, Kind::Glyph,
        Kind::FontAtlas,  Kind::Still,        Kind::OffscreenImage,
        Kind::DepthImage, Kind::Framebuffer,  Kind::ShaderProgram,
    };
    static std::string_view kindName(Kind kind);

    // An object just made, by its name; one without `remake` is a texture,
    // made again from its image read back. Never 0.
    Id add(Kind kind, std::uint32_t name, Remake remake = {});
    // Deletes a texture of any kind and takes it off the list; the drawer
    // frees no other kind while it runs.
    void deleteTexture(Id id);
    // The object's name under the current context; 0 for no object.
    std::uint32_t name(Id id) const;
    std::size_t count(Kind kind) const;
    // The names of a kind's objects under the current context.
    std::vector<std::uint32_t> names(Kind kind) const;

    // Reads every texture back, before the context may go.
    void keep(TextureKeep& kept) const;
    // Every object made again under a new context, kind by kind.
    void remake(const TextureKeep& kept);

  private:
    struct Entry {
        Kind kind;
        bool live;
        std::uint32_t name; // 0 once freed
        Remake remake;
    };
    // By id - 1, so that the name of every bind is an index away. A freed
    // texture keeps its place, emptied: ids are never handed out again, and
    // textures are freed seldom.
    std::vector<Entry> entries;
};
