// Builds world blobs byte by byte from the world's binary form, independently of the game's own
// reader: header (version, flags, name), tile map section (width, height, count, tile records with
// their hand-made extra bytes), dropped-object section, and from version 3 on the weather values.
// Tests, fuzz seeds, benchmarks and the loopback game server use it. Header only, like RecordBytes.
#pragma once

#include "tests/support/game/RecordBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class WorldBlobBuilder {
public:
    struct TileRecord {
        uint16_t foreground = 0;
        uint16_t background = 0;
        uint16_t parent = 0;
        uint16_t flags = 0;
        // The second parent word, written when flags has 0x2.
        uint16_t parentAgain = 0;
        // The extra's bytes, written when flags has 0x1.
        std::vector<uint8_t> extra;
    };

    struct ObjectRecord {
        uint16_t itemID = 0;
        float x = 0.0f;
        float y = 0.0f;
        uint8_t count = 1;
        uint8_t flags = 0;
        uint32_t objectID = 0;
    };

    struct Weather {
        uint16_t base = 0;
        uint16_t second = 0;
        uint16_t current = 0;
        uint16_t fourth = 0;
        uint32_t word = 0;
    };

    WorldBlobBuilder(int32_t width, int32_t height) : m_width(width), m_height(height)
    {
        m_tiles.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    }

    WorldBlobBuilder& Version(uint16_t version)
    {
        m_version = version;
        return *this;
    }
    WorldBlobBuilder& Flags(uint32_t flags)
    {
        m_flags = flags;
        return *this;
    }
    WorldBlobBuilder& Name(const std::string& name)
    {
        m_name = name;
        return *this;
    }
    // Stores this count in place of the number of records (the records written stay as they are).
    WorldBlobBuilder& TileCountField(uint32_t count)
    {
        m_tileCount = count;
        return *this;
    }
    WorldBlobBuilder& ObjectCountField(uint32_t count)
    {
        m_objectCount = count;
        return *this;
    }
    WorldBlobBuilder& LastObjectID(uint32_t id)
    {
        m_lastObjectID = id;
        return *this;
    }
    WorldBlobBuilder& SetWeather(const Weather& weather)
    {
        m_weather = weather;
        return *this;
    }

    TileRecord& Tile(int32_t x, int32_t y) { return m_tiles[static_cast<size_t>(x + y * m_width)]; }
    // A tile with an extra: sets flag 0x1 and the extra's bytes.
    TileRecord& TileWithExtra(int32_t x, int32_t y, uint16_t foreground, const RecordBytes& extra)
    {
        TileRecord& tile = Tile(x, y);
        tile.foreground = foreground;
        tile.flags |= 0x1;
        tile.extra = extra.Get();
        return tile;
    }
    void AddObject(const ObjectRecord& object) { m_objects.push_back(object); }
    std::vector<ObjectRecord>& Objects() { return m_objects; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

    std::vector<uint8_t> Build() const
    {
        RecordBytes out;
        out.U16(m_version).U32(m_flags).Str(m_name);
        out.I32(m_width).I32(m_height).U32(m_tileCount.value_or(static_cast<uint32_t>(m_tiles.size())));
        for (const TileRecord& tile : m_tiles) {
            out.U16(tile.foreground).U16(tile.background).U16(tile.parent).U16(tile.flags);
            if ((tile.flags & 0x2) != 0)
                out.U16(tile.parentAgain);
            if ((tile.flags & 0x1) != 0)
                out.Bytes(tile.extra);
        }
        out.U32(m_objectCount.value_or(static_cast<uint32_t>(m_objects.size()))).U32(m_lastObjectID);
        for (const ObjectRecord& object : m_objects)
            out.U16(object.itemID).F32(object.x).F32(object.y).U8(object.count).U8(object.flags).U32(object.objectID);
        if (m_version >= 3) {
            out.U16(m_weather.base).U16(m_weather.second).U16(m_weather.current).U16(m_weather.fourth);
            out.U32(m_weather.word);
        }
        return out.Get();
    }

private:
    uint16_t m_version = 20;
    uint32_t m_flags = 0;
    std::string m_name = "TEST";
    int32_t m_width;
    int32_t m_height;
    std::vector<TileRecord> m_tiles;
    std::optional<uint32_t> m_tileCount;
    std::vector<ObjectRecord> m_objects;
    std::optional<uint32_t> m_objectCount;
    uint32_t m_lastObjectID = 0;
    Weather m_weather;
};

}  // namespace testsupport
