#pragma once

#include "state/legacy/DocumentConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace wr
{
/** Synthetic legacy chunks: a zeroed chunk of a format with its format word, name and chosen values. */
namespace legacyTest
{
    class Bytes
    {
    public:
        explicit Bytes (std::vector<uint8_t> bytes) : m_bytes (std::move (bytes)) {}

        /** A chunk of the format: zero but its format word and name. */
        static Bytes chunk (int32_t format, const char* name = "")
        {
            Bytes bytes (std::vector<uint8_t> (static_cast<size_t> (getLegacyChunkSize (format)), 0));
            bytes.setWord (0, format);
            std::memcpy (bytes.m_bytes.data() + 4, name, std::min<size_t> (std::strlen (name), 24));
            return bytes;
        }

        /** The same bytes behind a format word: a legacy record. */
        Bytes record() const
        {
            Bytes bytes (std::vector<uint8_t> (m_bytes.size() + 4, 0));
            std::memcpy (bytes.m_bytes.data() + 4, m_bytes.data(), m_bytes.size());
            bytes.setWord (0, word (0));
            return bytes;
        }

        int32_t word (size_t offset) const
        {
            int32_t value;
            std::memcpy (&value, m_bytes.data() + offset, 4);
            return value;
        }
        float real (size_t offset) const
        {
            float value;
            std::memcpy (&value, m_bytes.data() + offset, 4);
            return value;
        }
        Bytes& setWord (size_t offset, int32_t value)
        {
            std::memcpy (m_bytes.data() + offset, &value, 4);
            return *this;
        }
        Bytes& setReal (size_t offset, float value)
        {
            std::memcpy (m_bytes.data() + offset, &value, 4);
            return *this;
        }
        Bytes& resize (size_t size)
        {
            m_bytes.resize (size, 0);
            return *this;
        }

        const uint8_t* data() const { return m_bytes.data(); }
        size_t size() const { return m_bytes.size(); }
        std::vector<uint8_t>& bytes() { return m_bytes; }
        const std::vector<uint8_t>& bytes() const { return m_bytes; }

    private:
        std::vector<uint8_t> m_bytes;
    };

    /** The float of parameter entry n. */
    constexpr size_t entry (size_t n)
    {
        return 28 + 4 * n;
    }

    /** Group g entry e holds e + 1 points (x = 10 e + k, y = 0.5, factor 3); group 2 entry 1 holds 150
       points. Only groups 0 and 2 have entries (three each). */
    class TestBuiltInWaves : public LegacyBuiltInWaves
    {
    public:
        bool getWave (int group, int entry, std::vector<LegacyWavePoint>& points) const override
        {
            if ((group != 0 && group != 2) || entry < 0 || entry > 2)
                return false;
            const int count = group == 2 && entry == 1 ? 150 : entry + 1;
            for (int k = 0; k < count; ++k)
                points.push_back ({10 * entry + k, 0.5f, 3});
            return true;
        }
    };

    /** The chunk converted to the target format, or an empty one when the conversion fails. */
    inline Bytes converted (const Bytes& source, int32_t target, DocumentConverter::Context& context)
    {
        std::vector<uint8_t> destination;
        if (!DocumentConverter::setProgramChunk (source.data(), source.size(), destination, target, context))
            destination.clear();
        return Bytes (destination);
    }
} // namespace legacyTest
} // namespace wr
