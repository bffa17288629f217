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
    static_assert(std::size(names) == kinds.size());
    return names[std::size_t(kind)];
}

GLObjectList::Id GLObjectList::add(Kind kind, std::uint32_t name, Remake remake)
{
    const Id id = nextId++;
    entries.emplace(id, Entry{kind, name, std::move(remake)});
    return id;
}

void GLObjectList::deleteTexture(Id id)
{
    const auto found = entries.find(id);
    if (found == entries.end() || found->second.remake) return;
    const GLuint texture = found->second.name;
    glDeleteTextures(1, &texture);
    entries.erase(found);
}

std::uint32_t GLObjectList::name(Id id) const
{
    const auto found = entries.find(id);
    return found == entries.end() ? 0 : found->second.name;
}

std::size_t GLObjectList::count(Kind kind) const
{
    return names(kind).size();
}

std::vector<std::uint32_t> GLObjectList::names(Kind kind) const
{
    std::vector<std::uint32_t> found;
    for (const auto& [id, entry] : entries)
        if (entry.kind == kind) found.push_back(entry.name);
    return found;
}

void GLObjectList::keep(TextureKeep& kept) const
{
    for (const auto& [id, entry] : entries)
        if (!entry.remake) kept.keep(entry.name);
}

void GLObjectList::remake(const TextureKeep& kept)
{
    for (const Kind kind : kinds)
        for (auto& [id, entry] : entries)
            if (entry.kind == kind)
                entry.name = entry.remake ? entry.remake() : kept.remake(entry.name);
}
