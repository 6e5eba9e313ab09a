#include "ui/toolkit/lookandfeel/FontFallback.h"

#include <map>

namespace wr
{
namespace
{
    const juce::String productFamily{"Verdana"};

    juce::String findSubstituteFamily()
    {
        const auto installed = juce::Font::findAllTypefaceNames();
        if (installed.contains (productFamily))
            return {};
        return installed.contains ("DejaVu Sans") ? juce::String ("DejaVu Sans")
                                                  : juce::Font::getDefaultSansSerifFontName();
    }

    /** The typefaces resolved while a fallback lived, kept until JUCE shuts down. A typeface loads its glyphs
        (and their kerning against every other character of the font) only when first drawn or measured, which
        is most of the cost of laying out an editor's texts; a fallback made after the last one has gone (an
        editor opened again) finds them here with their glyphs instead of loading the font files anew. JUCE
        scans the installed fonts once per run, so the substitute is worked out once too. */
    class ResolvedTypefaces : private juce::DeletedAtShutdown
    {
    public:
        ~ResolvedTypefaces() override { clearSingletonInstance(); }

        JUCE_DECLARE_SINGLETON (ResolvedTypefaces, false)

        const juce::String& getSubstitute() const noexcept { return m_substitute; }

        template <class Resolve> juce::Typeface::Ptr find (const juce::Font& font, Resolve&& resolve)
        {
            const auto key = font.getTypefaceName() + "\n" + font.getTypefaceStyle();
            const juce::ScopedLock lock (m_lock);
            auto& typeface = m_typefaces[key];
            if (typeface == nullptr)
                typeface = resolve();
            return typeface;
        }

    private:
        const juce::String m_substitute = findSubstituteFamily();
        juce::CriticalSection m_lock;
        std::map<juce::String, juce::Typeface::Ptr> m_typefaces;
    };

    JUCE_IMPLEMENT_SINGLETON (ResolvedTypefaces)

    juce::String substituteFamily()
    {
        return ResolvedTypefaces::getInstance()->getSubstitute();
    }
} // namespace

class FontFallback::LookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit LookAndFeel (juce::String substitute) : m_substitute (std::move (substitute)) {}

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        return ResolvedTypefaces::getInstance()->find (font, [&] { return resolve (font); });
    }

private:
    juce::Typeface::Ptr resolve (const juce::Font& font)
    {
        if (m_substitute.isEmpty() || font.getTypefaceName() != productFamily)
            return juce::LookAndFeel_V4::getTypefaceForFont (font);
        auto substituted = font;
        substituted.setTypefaceName (m_substitute);
        return juce::LookAndFeel_V4::getTypefaceForFont (substituted);
    }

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
    // The cache refills itself as it clears, and a destructor lets nothing out: short of memory, the cache
    // keeps the typefaces it holds (counted, so none is left dangling) and the next lookup by name finds
    // them.
    try
    {
        juce::Typeface::clearTypefaceCache();
    }
    catch (...)
    {
    }
}

juce::String FontFallback::resolvedFamily()
{
    const auto substitute = substituteFamily();
    return substitute.isEmpty() ? productFamily : substitute;
}
} // namespace wr
