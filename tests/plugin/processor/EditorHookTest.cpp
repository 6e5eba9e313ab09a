/*
 * Checks that the processor gets its editors from the installed factory and offers none without
 * one. The factory is installed by a static call, not on one processor, so the fixture takes it
 * away after each test. The counting factory reports through references into the test body, which
 * shows that each request reaches it with the right processor.
 */
#include "plugin/ProcessorFixture.h"

#include "plugin/processor/EditorFactory.h"

namespace wr::test
{
namespace
{
    class BareEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit BareEditor (AudioProcessor& processor) : juce::AudioProcessorEditor (processor) {}
    };

    /** Counts the editors it makes and remembers for which processor. */
    class CountingFactory : public EditorFactory
    {
    public:
        CountingFactory (int& made, AudioProcessor*& lastProcessor) : m_made (made), m_last (lastProcessor) {}

        std::unique_ptr<juce::AudioProcessorEditor> createEditor (AudioProcessor& processor) override
        {
            ++m_made;
            m_last = &processor;
            return std::make_unique<BareEditor> (processor);
        }

    private:
        int& m_made;
        AudioProcessor*& m_last;
    };

    class EditorHook : public ProcessorTest
    {
    protected:
        // Otherwise the factory would stay installed, holding references to locals of a test body
        // that has ended.
        ~EditorHook() override { EditorFactory::install (nullptr); }
    };
} // namespace

TEST_F (EditorHook, WithoutAFactoryTheProcessorOffersNoEditor)
{
    EditorFactory::install (nullptr);
    EXPECT_FALSE (processor().hasEditor());
    EXPECT_EQ (processor().createEditor(), nullptr);
}

TEST_F (EditorHook, TheInstalledFactoryMakesEachEditorForItsProcessor)
{
    int made = 0;
    AudioProcessor* lastProcessor = nullptr;
    EditorFactory::install (std::make_unique<CountingFactory> (made, lastProcessor));
    ASSERT_TRUE (processor().hasEditor());

    for (int i = 1; i <= 2; ++i)
    {
        // The caller owns the raw pointer; each editor is destroyed before the next is asked for.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor().createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getAudioProcessor(), &processor());
        EXPECT_EQ (made, i);
        EXPECT_EQ (lastProcessor, &processor());
    }
}
} // namespace wr::test
