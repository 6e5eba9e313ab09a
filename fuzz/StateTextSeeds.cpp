// Writes the seed corpus of the state text's fuzzer: the plug-in's own chunks as the LV2 wrapper and the
// Standalone write them ("<bytes>.<base64>", juce::MemoryBlock::toBase64Encoding), in each of the fuzzer's
// forms (the LV2 host's value with its terminating zero too), each checked to read back as the chunk; and the
// texts that once made the reader write or read past them, each checked to read as nothing.

#include "app/StateText.h"
#include "fuzz/ProductChunks.h"

#include <cstring>
#include <string>

using namespace wr;

namespace
{
bool readsAs (const std::string& seed, const juce::MemoryBlock& expected)
{
    juce::MemoryBlock block;
    readStateText (seed.data() + 1, seed.size() - 1, block);
    return block.getSize() == expected.getSize() &&
           (block.isEmpty() || std::memcmp (block.getData(), expected.getData(), block.getSize()) == 0);
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder = fuzz::corpusFolder (argc, argv);
    if (folder == juce::File())
        return 2;

    bool allRead = true;
    const auto write =
        [&] (const juce::String& name, const std::string& seed, const juce::MemoryBlock& expected)
    {
        allRead =
            readsAs (seed, expected) && fuzz::writeSeed (folder, name, seed.data(), seed.size()) && allRead;
    };

    auto chunks = fuzz::productChunks();
    chunks.emplace_back ("three", juce::MemoryBlock ("\x5a\xa5\x0f", 3));
    for (const auto& [name, chunk] : chunks)
    {
        const auto text = chunk.toBase64Encoding().toStdString();
        for (char form = 0; form < 3; ++form)
            write (name + "-" + juce::String (static_cast<int> (form)), form + text, chunk);
        write (name + "-lv2-zero", std::string (1, '\2') + text + '\0', chunk);
    }

    const auto three = juce::MemoryBlock ("\x5a\xa5\x0f", 3).toBase64Encoding().toStdString();
    const auto encoded = three.substr (three.find ('.') + 1);
    const std::pair<const char*, std::string> hostile[] = {
        {"overlong", "8.\xc0\xae\xc0\xae\xc0\xae\xc0\xae" + encoded},
        {"lead-byte-at-the-end", "3." + encoded + "\xf0"},
        {"non-ascii", "3." + encoded + "\xc3\xa9"},
    };
    for (const auto& [name, text] : hostile)
        for (char form = 0; form < 3; ++form)
            write (juce::String (name) + "-" + juce::String (static_cast<int> (form)), form + text, {});

    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allRead ? 0 : 1;
}
