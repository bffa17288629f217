/*
 * Tracks OpenGL objects in one array and turns lasting ids into current names. keep hands the
 * names of live textures to the TextureKeep while the old context exists; remake later replaces
 * the name of each live entry, from its own function or from that store, while the ids stay valid.
 */
#include "render/gl/GLObjectList.h"

#include "render/gl/TextureKeep.h"

#include <GL/glew.h>

#include <iterator>

std::string_view GLObjectList::kindName(Kind kind)
{
    // In the order of the kinds.
    static constexpr std::string_view names[] = {
        "texture",
        "stack picture",
        "glyph image",
        "font atlas",
        "still",
        "off-screen image",
        "off-screen depth image",
        "off-screen framebuffer",
        "shader program",
    };
    // Catches a kind added without a name; the order is not checked.
    static_assert(std::size(names) == kinds.size());
    return names[std::size_t(kind)];
}

GLObjectList::Id GLObjectList::add(Kind kind, std::uint32_t name, Remake remake)
{
    entries.push_back({kind, true, name, std::move(remake)});
    // The size after the push is the id, so the first is 1 and 0 is free to mean no object.
    return Id(entries.size());
}

void GLObjectList::deleteTexture(Id id)
{
    if (id == 0 || id > entries.size()) return;
    Entry& entry = entries[id - 1];
    if (!entry.live || entry.remake) return;
    const GLuint texture = entry.name;
    glDeleteTextures(1, &texture);
    entry = {entry.kind, false, 0, {}};
}

std::uint32_t GLObjectList::name(Id id) const
{
    return id == 0 || id > entries.size() ? 0 : entries[id - 1].name;
}

std::size_t GLObjectList::count(Kind kind) const
{
    return names(kind).size();
}

std::vector<std::uint32_t> GLObjectList::names(Kind kind) const
{
    std::vector<std::uint32_t> found;
    for (const Entry& entry : entries)
        if (entry.live && entry.kind == kind) found.push_back(entry.name);
    return found;
}

void GLObjectList::keep(TextureKeep& kept) const
{
    for (const Entry& entry : entries)
        if (entry.live && !entry.remake) kept.keep(entry.name);
}

void GLObjectList::remake(const TextureKeep& kept)
{
    // Kinds form the outer loop so that objects are made in the order of the kinds, not of their
    // creation; a texture's old name is what finds its kept image.
    for (const Kind kind : kinds)
        for (Entry& entry : entries)
            if (entry.live && entry.kind == kind)
                entry.name = entry.remake ? entry.remake() : kept.remake(entry.name);
}
