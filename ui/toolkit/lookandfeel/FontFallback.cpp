#include "ui/toolkit/lookandfeel/FontFallback.h"

namespace wr
{
namespace
{
    const juce::String productFamily{"Verdana"};

    juce::String substituteFamily()
    {
        const auto installed = juce::Font::findAllTypefaceNames();
        if (installed.contains (productFamily))
            return {};
        return installed.contains ("DejaVu Sans") ? juce::String ("DejaVu Sans")
                                                  : juce::Font::getDefaultSansSerifFontName();
    }
} // namespace

class FontFallback::LookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit LookAndFeel (juce::String substitute) : m_substitute (std::move (substitute)) {}

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        if (m_substitute.isEmpty() || font.getTypefaceName() != productFamily)
            return juce::LookAndFeel_V4::getTypefaceForFont (font);
        auto substituted = font;
        substituted.setTypefaceName (m_substitute);
        return juce::LookAndFeel_V4::getTypefaceForFont (substituted);
    }

private:
    const juce::String m_substitute;
};

FontFallback::FontFallback() : m_lookAndFeel (std::make_unique<LookAndFeel> (substituteFamily()))
{
    juce::LookAndFeel::setDefaultLookAndFeel (m_lookAndFeel.get());
    // Typefaces resolved before this point (the placeholder among them) stay cached by name otherwise.
    juce::Typeface::clearTypefaceCache();
}

FontFallback::~FontFallback()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == m_lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

juce::String FontFallback::resolvedFamily()
{
    const auto substitute = substituteFamily();
    return substitute.isEmpty() ? productFamily : substitute;
}
} // namespace wr
