#pragma once

#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <memory>
#include <vector>

namespace wr
{
class PresetFilter;
class SearchControl;

/** The framed search field above the preset table. Its text is the preset filter's search text, which the
    filter turns into a name condition; quotes and the pattern characters "%" and "_" cannot be typed, and
    at most 24 characters. Keeps the filter's selection text and its selection value 1 from being in force
    together. */
class PresetSearchControl : public Box
{
public:
    PresetSearchControl (const UicCarrier& carrier, PresetFilter& filter);
    ~PresetSearchControl() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    SearchControl& getSearchField() const noexcept { return *m_field; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PresetFilter& m_filter;
    Observed<SearchControl> m_field = nullptr;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
