#pragma once

#include "render/TextureRecord.h"

#include <cstdint>
#include <functional>
#include <map>

// Texture handles and their records. Handles count up from 1 and a freed
// handle is never handed out again, so stale handles cannot alias new images.
class TextureRegistry {
  public:
    using Handle = std::uint32_t;

    Handle add(const TextureRecord& record);
    // False when the handle is not registered.
    bool remove(Handle handle);
    const TextureRecord* find(Handle handle) const;
    std::size_t size() const { return records.size(); }
    // Every record, in handle order, to change in place.
    void forEach(const std::function<void(Handle, TextureRecord&)>& visit);

  private:
    std::map<Handle, TextureRecord> records;
    Handle nextHandle = 1;
};
