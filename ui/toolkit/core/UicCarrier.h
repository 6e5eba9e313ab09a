#pragma once

#include "state/context/BaseContextCarrier.h"
#include "ui/toolkit/core/Observed.h"

namespace wr
{
class UiContext;

/** What every toolkit object copies at construction: the base context of the plug-in instance and the UI
    context of the open editor (neither owned). */
class UicCarrier : public BaseContextCarrier
{
public:
    explicit UicCarrier (BaseContext* baseContext = nullptr, UiContext* uiContext = nullptr)
        : BaseContextCarrier (baseContext), m_uiContext (uiContext)
    {
    }
    UicCarrier (const UicCarrier& other) = default;
    UicCarrier& operator= (const UicCarrier& other) = default;
    ~UicCarrier() override = default;

    UiContext* getUiContext() const noexcept { return m_uiContext; }

    /** The carrier itself, as components hand it on to the parts they build. */
    const UicCarrier& getCarrier() const noexcept { return *this; }

private:
    Observed<UiContext> m_uiContext = nullptr;
};
} // namespace wr
