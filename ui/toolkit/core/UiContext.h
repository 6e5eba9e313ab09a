#pragma once

#include "state/context/BaseContextCarrier.h"
#include "ui/toolkit/style/StylesCache.h"

#include <memory>

namespace wr
{
class UiContext;
class SvgSourceCache;

/** The services of one open editor, built once by the UI context's constructor. Owns them all. */
class UiContextData : public BaseContextCarrier
{
public:
    explicit UiContextData (BaseContext* baseContext = nullptr);
    ~UiContextData() override;

    UiContextData (const UiContextData&) = delete;
    UiContextData& operator= (const UiContextData&) = delete;

    /** Creates the services; each replaces (and destroys) an earlier one of its kind, so a second build leaves
        a new style sheet with a new, empty styles cache. */
    virtual bool build();

    void setUiContext (UiContext* context) noexcept { m_uiContext = context; }
    UiContext* getUiContext() const noexcept { return m_uiContext; }

    BaseStyles* getStyles() const noexcept { return m_styles.get(); }
    StylesCache* getStylesCache() const noexcept { return m_stylesCache.get(); }
    /** The SVG resources parsed for this editor, each once. */
    SvgSourceCache* getSvgSourceCache() const noexcept { return m_svgSourceCache.get(); }

protected:
    /** The style sheet of this editor. */
    virtual std::unique_ptr<BaseStyles> createStyles();

private:
    UiContext* m_uiContext = nullptr;
    // Declared before the cache, so that the cache goes first.
    std::unique_ptr<BaseStyles> m_styles;
    std::unique_ptr<StylesCache> m_stylesCache;
    std::unique_ptr<SvgSourceCache> m_svgSourceCache;
};

/** The UI-wide context of one editor, behind the second pointer of every carrier: through it components reach
    the style sheet and its cache and the other UI services. */
class UiContext : public BaseContextCarrier
{
public:
    /** Builds `data` (whose context pointer is set to this context first) and takes it. */
    explicit UiContext (std::unique_ptr<UiContextData> data);
    ~UiContext() override;

    UiContext (const UiContext&) = delete;
    UiContext& operator= (const UiContext&) = delete;

    bool isBuilt() const noexcept { return m_built; }
    UiContextData& getData() const noexcept { return *m_data; }
    BaseStyles* getStyles() const noexcept { return m_data->getStyles(); }
    StylesCache& getStylesCache() const noexcept { return *m_data->getStylesCache(); }

private:
    std::unique_ptr<UiContextData> m_data;
    bool m_built = false;
};
} // namespace wr
