#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr
{
/** Resolves the product's font family where it is not installed.

    Every text of the editor names "Verdana". JUCE finds a family only among the installed font files; a
   family it cannot find becomes an empty typeface that borrows its glyphs from a fallback font but reports
   placeholder metrics (the whole height above the baseline, nothing below). Every line would then sit on the
   bottom edge of its box and lose its descenders. While one of these objects lives, JUCE's default
   look-and-feel resolves "Verdana" to DejaVu Sans (or to the default sans-serif font where that is missing
   too) whenever no Verdana is installed; the fonts keep their name, sizes and styles. Each editor holds one
   through a `juce::SharedResourcePointer`, so the substitution lasts while any editor of this process is
   open. */
class FontFallback
{
public:
    FontFallback();
    ~FontFallback();

    FontFallback (const FontFallback&) = delete;
    FontFallback& operator= (const FontFallback&) = delete;

    /** The family that "Verdana" is drawn with on this machine. */
    static juce::String resolvedFamily();

private:
    class LookAndFeel;
    std::unique_ptr<LookAndFeel> m_lookAndFeel;
};
} // namespace wr
