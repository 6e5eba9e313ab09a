#include "ui/editor/AudioEditor.h"

namespace wr
{
namespace
{
class ProductEditorFactory : public EditorFactory
{
public:
    std::unique_ptr<juce::AudioProcessorEditor> createEditor (AudioProcessor& processor) override
    {
        return std::make_unique<AudioEditor> (processor);
    }
};
} // namespace

AudioEditor::AudioEditor (AudioProcessor& processor, DisplayAreaSource displays)
    : AudioEditorBase (processor, std::move (displays))
{
    init ([this] { createUi(); });
}

AudioEditor::~AudioEditor() = default;

std::unique_ptr<EditorFactory> AudioEditor::createFactory()
{
    return std::make_unique<ProductEditorFactory>();
}

void AudioEditor::createUi()
{
    finishInit();
}
} // namespace wr
