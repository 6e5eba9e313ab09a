#include "net/WebEnvelope.h"
#include "support/BlockBytes.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    using test::bytesOf;

    TEST (WebEnvelope, Base64UrlEncodesWithoutPaddingAndRoundTrips)
    {
        struct Case
        {
            const char* bytes;
            const char* encoded;
        };
        for (const auto& c : {Case{"abc", "YWJj"}, Case{"ab", "YWI"}, Case{"a", "YQ"}, Case{"", ""}})
        {
            EXPECT_EQ (encodeBase64Url (c.bytes, std::strlen (c.bytes)), c.encoded) << c.bytes;
            EXPECT_EQ (bytesOf (decodeBase64Url (c.encoded)), c.bytes) << c.encoded;
        }

        // Every byte value, and the two characters that differ from plain base64.
        juce::MemoryBlock all;
        for (int i = 0; i < 256; ++i)
            all.append (&i, 1);
        const auto encoded = encodeBase64Url (all.getData(), all.getSize());
        EXPECT_TRUE (encoded.containsChar ('-') && encoded.containsChar ('_'));
        EXPECT_FALSE (encoded.containsAnyOf ("+/="));
        EXPECT_EQ (bytesOf (decodeBase64Url (encoded.toRawUTF8())), bytesOf (all));

        // A single trailing character carries no whole byte and is ignored.
        EXPECT_EQ (bytesOf (decodeBase64Url ("YWJjY")), "abc");
    }

    TEST (WebEnvelope, JsonHasTheActionFirstThenTheParametersInKeyOrder)
    {
        WebParameters parameters;
        parameters["b"] = "2";
        parameters["a"] = "1";
        const auto json = WebEnvelope::makeJson ("get", parameters);
        const int action = json.indexOf ("\"action\""), a = json.indexOf ("\"a\""),
                  b = json.indexOf ("\"b\"");
        EXPECT_GE (action, 0);
        EXPECT_LT (action, a);
        EXPECT_LT (a, b);

        // Non-ASCII characters travel as escapes, so the text is plain ASCII.
        const auto escaped =
            WebEnvelope::makeJson ("x", {{"name", juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                                          "e")}});
        EXPECT_TRUE (escaped.containsOnly (juce::String::fromUTF8 (
            " !\"#$%&'()*+,-./"
            "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\r\n\t")));
        EXPECT_EQ (juce::JSON::parse (escaped)["name"].toString(),
                   juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                           "e"));
    }

    TEST (WebEnvelope, UrlParametersFollowTheMapsInOrder)
    {
        const auto url =
            withUrlParameters (juce::URL ("https://example.invalid/update"),
                               {{"version", "3.5.2"}, {"product", "wr"}}, {{"b", "1"}}, {{"a", "2"}});
        EXPECT_EQ (url.getParameterNames(), juce::StringArray ({"product", "version", "b", "a"}));
        EXPECT_EQ (url.getParameterValues(), juce::StringArray ({"wr", "3.5.2", "1", "2"}));
    }

    TEST (WebEnvelope, RequestCarriesTheDigestAndTheCompressedJsonWithItsZero)
    {
        const auto url = WebEnvelope::createRequestUrl ("https://example.invalid/connect_2022/v1.py",
                                                        "get_username", {{"email", "a@b.c"}});
        ASSERT_EQ (url.getParameterNames(), juce::StringArray ({"crc1", "data2"}));
        const auto json = WebEnvelope::makeJson ("get_username", {{"email", "a@b.c"}});

        const auto crc = url.getParameterValues()[0];
        EXPECT_EQ (crc.length(), 22);
        EXPECT_EQ (decodeBase64Url (crc.toRawUTF8()), md5Digest (json.toRawUTF8(), json.getNumBytesAsUTF8()));

        juce::MemoryBlock inflated;
        ASSERT_EQ (WebEnvelope::decompress (decodeBase64Url (url.getParameterValues()[1].toRawUTF8()),
                                            1 << 20, inflated),
                   WebEnvelope::InflateResult::ok);
        juce::MemoryBlock expected (json.toRawUTF8(), json.getNumBytesAsUTF8());
        expected.append ("", 1);
        EXPECT_EQ (inflated, expected);
    }

    TEST (WebEnvelope, AnswersAreDecodedOrRejected)
    {
        using Outcome = WebEnvelope::Answer::Outcome;
        const auto block = [] (const juce::String& text)
        { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };
        const auto good = WebEnvelope::encodeAnswer (juce::String::fromUTF8 ("OK\nR\xc3\xa9gen"));

        struct Case
        {
            const char* name;
            juce::String response;
            Outcome outcome;
        };
        const Case cases[] = {
            {"whole", good, Outcome::ok},
            {"any first character", "?" + good.substring (1), Outcome::ok},
            {"empty", "", Outcome::incomplete},
            {"no digest", good.upToFirstOccurrenceOf ("\n", false, false), Outcome::incomplete},
            {"17-byte digest", good + "\n", Outcome::damaged},
            {"other digest",
             good.upToLastOccurrenceOf ("\n", true, false) + encodeBase64Url ("0123456789abcdef", 16),
             Outcome::damaged},
            {"not zlib", "xAAAA\n" + encodeBase64Url ("0123456789abcdef", 16), Outcome::damaged},
        };
        for (const auto& c : cases)
        {
            const auto answer = WebEnvelope::decodeAnswer (block (c.response), 1 << 20);
            EXPECT_EQ (answer.outcome, c.outcome) << c.name;
            if (c.outcome == Outcome::ok)
            {
                EXPECT_EQ (answer.status, "OK");
                EXPECT_EQ (answer.body, juce::String::fromUTF8 ("R\xc3\xa9gen")) << "read as UTF-8";
            }
        }

        const auto bare = WebEnvelope::decodeAnswer (block (WebEnvelope::encodeAnswer ("OK")), 1 << 20);
        EXPECT_EQ (bare.status, "OK");
        EXPECT_EQ (bare.body, "");

        // A payload beyond its cap is refused while inflating.
        const auto big = WebEnvelope::encodeAnswer ("OK\n" + juce::String::repeatedString ("z", 100000));
        EXPECT_EQ (WebEnvelope::decodeAnswer (block (big), 50000).outcome, Outcome::tooLarge);
    }
} // namespace
} // namespace wr
