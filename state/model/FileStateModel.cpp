/*
 * Translates between the stored path text and a position in the provider's list. The text is the
 * only state kept; positions are looked up anew on each read, so they follow the provider's
 * current numbering.
 */
#include "state/model/FileStateModel.h"

namespace wr
{
FileStateModel::FileStateModel (juce::String providerKey, const juce::String& initial)
    : SimpleStateModel<juce::String> (initial), m_providerKey (std::move (providerKey))
{
}

int FileStateModel::getValue() const
{
    jassert (m_provider != nullptr);

    // The assertion acts in debug builds only; in release builds a missing provider reads as
    // position 0.
    if (m_provider == nullptr)
        return 0;

    if (const auto* entry = m_provider->findEntry (m_value))
        return entry->index + 1;

    return 0;
}

int FileStateModel::getLimit() const
{
    jassert (m_provider != nullptr);
    // With 3 numbers handed out the limit is 4, for the positions 0 to 3.
    return (m_provider != nullptr ? m_provider->getNextIndex() : 0) + 1;
}

void FileStateModel::setValue (int position, StateUpdateContext context)
{
    jassert (m_provider != nullptr);

    juce::String text;
    // Position 3 asks for entry 2; position 0 becomes -1, fails the range test and leaves the text
    // empty.
    const int number = position - 1;

    if (m_provider != nullptr && number >= 0 && number < m_provider->getNextIndex())
        if (const auto* entry = m_provider->getEntryByIndex (number))
            text = entry->key;

    getSimpleModifier()->setValue (text, resolve (context));
}

namespace
{
    /** A function listener that its creator owns and deletes through StateValueListener. */
    class FileStateListener final
        : public StateModel::FunctionListener<std::function<void (StateUpdateContext)>>,
          public StateValueListener
    {
    public:
        using FunctionListener::FunctionListener;
    };
} // namespace

StateValueListener* FileStateModel::createLimitedIntListener (bool callNow,
                                                              LimitedIntState::Function function)
{
    // Captures the node by pointer, so the listener must not be called once the node is gone.
    auto* listener = new FileStateListener ([this, function] (StateUpdateContext context)
                                            { function (context, getValue()); });
    addListener (listener);

    if (callNow)
        function (getDefaultContext(), getValue());

    return listener;
}
} // namespace wr
