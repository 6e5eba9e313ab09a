/*
 * Ties the texts of a document about to be replaced to the life of the document that replaces it:
 * a visitor gathers the destination's non-empty strings into a holder, and the pointer handed back
 * owns that holder.
 */
#include "state/persist/PluginStateSideUpdateTarget.h"

#include "state/model/SimpleStateModel.h"

#include <vector>

namespace wr
{
namespace
{
/** A loaded document and the texts it keeps alive. */
struct DocumentWithTexts
{
    std::shared_ptr<PluginState> document;
    std::vector<juce::String> texts;
};

class TextCollector final : public StateModelVisitor
{
public:
    explicit TextCollector (std::vector<juce::String>& texts) : m_texts (texts) {}

    bool enter (StateModel& node, const juce::String&, const VariableDescriptor*) override
    {
        if (auto* text = dynamic_cast<SimpleStateModel<juce::String>*> (&node))
            if (text->m_value.isNotEmpty())
                m_texts.push_back (text->m_value);
        return true;
    }

    void leave (StateModel&, const juce::String&, const VariableDescriptor*) override {}

private:
    std::vector<juce::String>& m_texts;
};
} // namespace

std::shared_ptr<PluginState> withReplacedTexts (std::shared_ptr<PluginState> source, StateModel* destination)
{
    // With no source there is nothing to carry texts, and with no destination there are none to
    // keep.
    if (source == nullptr || destination == nullptr)
        return source;
    auto holder = std::make_shared<DocumentWithTexts>();
    TextCollector collector (holder->texts);
    destination->accept (collector);
    holder->document = std::move (source);
    auto* document = holder->document.get();
    // Points at the document but shares ownership of the holder, so the last release frees
    // document and texts together.
    return std::shared_ptr<PluginState> (std::move (holder), document);
}
} // namespace wr
