// The state text ("<bytes>.<base64>") as the LV2 wrapper and the Standalone hand it to wr::readStateText:
// as bytes, and as a juce::String that holds whatever bytes it was made of. Each text is read from a heap
// block of exactly its bytes, so that a read past them is caught under the sanitizers.

#include "app/StateText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    /** A string holding exactly these bytes, whatever they are (JUCE's constructors would decode them). */
    juce::String stringOfBytes (const std::string& bytes)
    {
        juce::String text;
        text.preallocateBytes (bytes.size() + 1);
        auto* storage = text.getCharPointer().getAddress();
        std::memcpy (storage, bytes.data(), bytes.size());
        storage[bytes.size()] = 0;
        return text;
    }

    std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block)
    {
        const auto* data = static_cast<const std::uint8_t*> (block.getData());
        return {data, data + block.getSize()};
    }

    std::vector<std::uint8_t> readFromBytes (const std::string& text)
    {
        // A block of exactly the text's bytes, with no zero after them.
        const std::unique_ptr<char[]> copy (new char[std::max<std::size_t> (text.size(), 1)]);
        std::memcpy (copy.get(), text.data(), text.size());
        juce::MemoryBlock block;
        readStateText (copy.get(), text.size(), block);
        return bytesOf (block);
    }

    std::vector<std::uint8_t> readFromString (const std::string& text)
    {
        juce::MemoryBlock block;
        readStateText (stringOfBytes (text), block);
        return bytesOf (block);
    }

    /** The characters after the dot of the text JUCE writes for these bytes. */
    std::string encoded (const std::vector<std::uint8_t>& bytes)
    {
        const juce::MemoryBlock block (bytes.data(), bytes.size());
        return block.toBase64Encoding().fromFirstOccurrenceOf (".", false, false).toStdString();
    }

    const std::vector<std::uint8_t> three{0x5a, 0xa5, 0x0f};

    struct HostileText
    {
        const char* name;
        std::string text;
        std::vector<std::uint8_t> bytes;
    };

    void PrintTo (const HostileText& text, std::ostream* os)
    {
        *os << text.name;
    }

    const HostileText hostileTexts[] = {
        // Overlong UTF-8 after the dot: JUCE's copy of the text after the dot wrote past its block.
        {"OverlongTwoByteSequences", "8.\xc0\xae\xc0\xae\xc0\xae\xc0\xae" + encoded (three), {}},
        {"OverlongFourByteSequence", "3." + encoded (three) + "\xf0\x80\x80\xae", {}},
        // A lead byte just before the end: the counting stepped past the text's end.
        {"LeadByteBeforeTheEnd", "3." + encoded (three) + "\xf0", {}},
        {"ThreeByteLeadBeforeTheEnd", "4." + encoded (three) + "\xe0", {}},
        {"LoneContinuationBytes", "3." + encoded (three) + "\x80\x80", {}},
        {"WellFormedNonAscii", "3." + encoded (three) + "\xc3\xa9", {}},
        {"NonAsciiInTheField", "\xd9\xa3." + encoded (three), {}},
        {"FieldLongerThanTheText", "100." + encoded (three), three},
        {"FieldShorter", "2." + encoded (three), {0x5a, 0xa5}},
        {"FieldZero", "0." + encoded (three), {}},
        {"FieldNegative", "-1." + encoded (three), three},
        {"FieldNoNumber", "abc." + encoded (three), three},
        {"FieldOf18Digits", "999999999999999999." + encoded (three), three},
        {"FieldOf20Digits", "99999999999999999999." + encoded (three), three},
        {"FieldEmpty", "." + encoded (three), three},
        {"Empty", "", {}},
        {"DotOnly", ".", {}},
        {"ZeroDot", "0.", {}},
        {"NoDot", encoded (three), {}},
        {"CharactersOutsideTheEncodingPassedOver", "3." + encoded (three).insert (2, " \n{|}~"), three},
        {"CutAtAZeroByte",
         std::string ("3.") + encoded (three).substr (0, 2) + '\0' + encoded (three).substr (2),
         {0x5a}},
    };

    class StateTextHostile : public ::testing::TestWithParam<HostileText>
    {
    };

    TEST_P (StateTextHostile, ReadsNoMoreThanTheTextHoldsAndNothingOfOtherBytes)
    {
        const auto& text = GetParam();
        EXPECT_EQ (readFromBytes (text.text), text.bytes);
        // A string ends at its first zero byte, as the text does.
        EXPECT_EQ (readFromString (text.text.substr (0, text.text.find ('\0'))), text.bytes);
    }

    INSTANTIATE_TEST_SUITE_P (Texts, StateTextHostile, ::testing::ValuesIn (hostileTexts),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (StateText, ReadsWhatJuceWritesAsJuceReadsIt)
    {
        juce::Random random (93);
        for (int size = 0; size < 300; ++size)
        {
            juce::MemoryBlock block (static_cast<std::size_t> (size));
            random.fillBitsRandomly (block.getData(), block.getSize());
            const auto text = block.toBase64Encoding();

            juce::MemoryBlock read;
            readStateText (text, read);
            EXPECT_EQ (bytesOf (read), bytesOf (block)) << size;
            const auto bytes = text.toStdString();
            EXPECT_EQ (readFromBytes (bytes), readFromString (bytes)) << size;

            // A shorter field, and characters JUCE's decoder passes over: as JUCE's decoder reads them.
            const auto shorter =
                juce::String (size / 2) + "." + text.fromFirstOccurrenceOf (".", false, false) + "\t}";
            juce::MemoryBlock byJuce;
            ASSERT_TRUE (byJuce.fromBase64Encoding (shorter));
            readStateText (shorter, read);
            EXPECT_EQ (bytesOf (read), bytesOf (byJuce)) << size;
        }
    }
} // namespace
} // namespace wr
