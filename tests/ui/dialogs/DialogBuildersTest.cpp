#include "ui/toolkit/ToolkitTestSupport.h"

#include "ui/dialogs/Dialogs.h"

namespace wr
{
TEST (MessageReports, FirstLineIsTheTitleAndBlankLinesSplitTheParagraphs)
{
    struct Case
    {
        const char* text;
        const char* title;
        juce::StringArray paragraphs;
    };
    const Case cases[] = {
        {"Only a title", "Only a title", {}},
        {"Title\nFirst\n\nSecond", "Title", {"First", "Second"}},
        {"Title\nLine one\nLine two", "Title", {"Line one\nLine two"}},
        {"Title\nFirst\n\n\nSecond", "Title", {"First", "\nSecond"}},
        {"Title\nA\n\n\n\nB", "Title", {"A", "", "B"}},
        // Apostrophes and quotation marks are text: the blank lines after them split all the same.
        {"Title\nThe preset's compressed data is damaged.\n\nIt was not loaded.",
         "Title",
         {"The preset's compressed data is damaged.", "It was not loaded."}},
        {"Title\nThe name \"Pad\n\nis taken", "Title", {"The name \"Pad", "is taken"}},
        {"Title\n'a\n\nb' and \"c\n\nd\"\n\n", "Title", {"'a", "b' and \"c", "d\"", ""}},
        {"A ^[plain^|title^] [with|e] a link [x|link|https://example.invalid]\nBody",
         "A [plain|title] with a link x",
         {"Body"}},
    };
    for (const auto& c : cases)
    {
        const auto report = splitMessageReport (c.text);
        EXPECT_EQ (report.title, c.title) << c.text;
        EXPECT_EQ (report.paragraphs, c.paragraphs) << c.text;
    }
}

TEST (WebsitePrompt, ShowsTheAddressAfterItsSchemeWithoutALeadingLowerCaseWww)
{
    struct Case
    {
        const char* address;
        const char* shown;
    };
    for (const auto c : {Case{"https://www.example.com/www.x", "example.com/www.x"},
                         Case{"https://WWW.example.com", "WWW.example.com"},
                         Case{"http://example.com", "example.com"}, Case{"example.com", ""}})
        EXPECT_EQ (shownWebAddress (juce::URL (c.address)), c.shown) << c.address;
}

TEST (WebAddresses, OnlyHttpAndHttpsWithAHostOpen)
{
    for (const char* address : {"http://example.com", "https://example.com/a?b=1", "HTTPS://EXAMPLE.COM"})
        EXPECT_TRUE (isWebAddress (address)) << address;
    for (const char* address : {"file:///etc/passwd", "javascript:x", "/usr/bin/xterm", "", "https://",
                                "ftp://host/x", "mailto:a@b.c", "example.com"})
        EXPECT_FALSE (isWebAddress (address)) << address;
}
} // namespace wr
