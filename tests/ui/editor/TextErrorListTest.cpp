/*
 * Checks which text errors are collected for display and what the dialog showing them does with
 * its buttons. Collecting is tested against a fake catalogue whose flags, source and messages come
 * from a table of cases. Showing is tested with real dialogs on a bare layer, with a function in
 * place of the clipboard that records the copied text.
 */
#include "ui/editor/TextErrorList.h"

#include "texts/TextManager.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/MessageDialogs.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** A catalogue whose state the test sets. */
    class FakeTexts : public TextManager
    {
    public:
        // The overrides with empty bodies only satisfy the interface. What a test can steer are
        // the four fields below, returned unchanged by their getters.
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
    // The first case has an error but no developer mode, so nothing is listed. The last has a
    // failed check without any message, so "Unknown error." stands in for one. The path passed to
    // collect() appears only for a source of kind file; the built-in source reads "BinaryData".
    const Case cases[]{
        {"not asked", false, false, TextSourceKind::builtIn, {"missing key"}, none},
        {"all well", true, true, TextSourceKind::file, none, none},
        {"built-in, one error",
         true,
         true,
         TextSourceKind::builtIn,
         {"missing key"},
         {"Text source: BinaryData", "missing key"}},
        {"file, check failed",
         true,
         false,
         TextSourceKind::file,
         none,
         {"Text source: /home/dev/texts.txt", "Unknown error."}},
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

TEST (TextErrorListTest, CopyErrorsPutsTheMessagesApartByABlankLineAndOkCopiesNothing)
{
    // Declared first so that it is destroyed last, after every component below.
    juce::ScopedJuceInitialiser_GUI gui;
    auto context = std::make_unique<UiContext> (
        std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
    // Holds a plain pointer, so the context has to outlive the carrier's users; the declaration
    // order sees to that.
    const UicCarrier carrier{nullptr, context.get()};
    Dialogs dialogs (carrier, nullptr); // outlives the layer, as in the editor
    QvComponent layer (carrier);
    layer.setBounds (0, 0, 1040, 635);
    dialogs.initialize (layer);

    // An empty list yields a null pointer instead of a dialog, so callers have to check the
    // result.
    EXPECT_EQ (TextErrorList::show (dialogs, {}, {}), nullptr) << "nothing to show";
    const juce::StringArray messages{"Text source: BinaryData", "missing key", "unused key"};
    juce::StringArray copied;
    // Both buttons write to the same list. The single entry expected at the end therefore also
    // proves that OK, pressed first, copied nothing.
    for (int button : {0, 1})
    {
        auto* dialog =
            TextErrorList::show (dialogs, messages, [&] (const juce::String& text) { copied.add (text); });
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getButtonTexts(), juce::StringArray ("OK", "Copy errors"));
        dialog->getButtons()[static_cast<size_t> (button)]->performClick ({});
    }
    // Three messages are joined by two blank lines, with none after the last.
    EXPECT_EQ (copied, juce::StringArray ("Text source: BinaryData\n\nmissing key\n\nunused key"));
}
} // namespace wr::test
