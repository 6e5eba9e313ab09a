#pragma once

#include "resources/embedded/BinaryObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <memory>
#include <vector>

namespace wr::test
{
/** An embedded resource made in the test: the bytes are kept plain (key byte 0). */
class TestResource
{
public:
    TestResource (const char* name, const void* data, size_t size) : m_storage (size + 1, 0)
    {
        std::memcpy (m_storage.data() + 1, data, size);
        m_object = std::make_unique<BinaryObject> (name, m_storage.data(), (int)size);
    }

    TestResource (const char* name, const juce::String& text)
        : TestResource (name, text.toRawUTF8(), text.getNumBytesAsUTF8())
    {
    }

    const BinaryObject& get() const noexcept { return *m_object; }

private:
    std::vector<unsigned char> m_storage;
    std::unique_ptr<BinaryObject> m_object;
};
} // namespace wr::test
