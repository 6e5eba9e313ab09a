#include "ui/editor/TextErrorList.h"

#include "texts/TextManager.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
/** A catalogue whose state the test sets. */
class FakeTexts : public TextManager
{
public:
    void initialise (const TextSource&, bool) override {}
    bool isLoaded() const override { return true; }
    bool isDeveloperMode() const override { return developer; }
    const TextSource& getSource() const override { return source; }
    void registerText (TextEntry&) override {}
    std::vector<TextEntry*> getTexts() const override { return {}; }
    void load() override {}
    bool checkConsistency() override { return consistent; }
    const juce::StringArray& getMessages() const override { return messages; }

    bool developer = true;
    bool consistent = true;
    TextSource source;
    juce::StringArray messages;
};
} // namespace

TEST (TextErrorListTest, ListsTheSourceThenTheErrorsOnlyWhenAskedAndSomethingIsWrong)
{
    struct Case
    {
        const char* name;
        bool developer, consistent;
        TextSourceKind kind;
        juce::StringArray errors;
        juce::StringArray expected;
    };
    const juce::StringArray none;
    const Case cases[]{
        {"not asked", false, false, TextSourceKind::builtIn, {"missing key"}, none},
        {"all well", true, true, TextSourceKind::file, none, none},
        {"built-in, one error", true, true, TextSourceKind::builtIn, {"missing key"}, {"Text source: BinaryData", "missing key"}},
        {"file, check failed", true, false, TextSourceKind::file, none, {"Text source: /home/dev/texts.txt", "Unknown error."}},
    };
    for (const auto& c : cases)
    {
        FakeTexts texts;
        texts.developer = c.developer;
        texts.consistent = c.consistent;
        texts.source.kind = c.kind;
        texts.messages = c.errors;
        EXPECT_EQ (TextErrorList::collect (texts, "/home/dev/texts.txt"), c.expected) << c.name;
    }
}
} // namespace wr::test
