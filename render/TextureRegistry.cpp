/*
 * Maps texture handles to their records in an ordered map, whose nodes stay put, so a pointer from
 * find holds until that record is removed.
 */
#include "render/TextureRegistry.h"

TextureRegistry::Handle TextureRegistry::add(const TextureRecord& record)
{
    // Handle 0 means "no texture", so it is skipped should the counter wrap.
    while (nextHandle == 0 || records.count(nextHandle) != 0)
        ++nextHandle;
    const Handle handle = nextHandle++;
    records[handle] = record;
    return handle;
}

bool TextureRegistry::remove(Handle handle)
{
    return records.erase(handle) != 0;
}

const TextureRecord* TextureRegistry::find(Handle handle) const
{
    auto it = records.find(handle);
    return it == records.end() ? nullptr : &it->second;
}

// The visitor must not remove the record it is given: the loop still steps on from it.
void TextureRegistry::forEach(const std::function<void(Handle, TextureRecord&)>& visit)
{
    for (auto& [handle, record] : records)
        visit(handle, record);
}
