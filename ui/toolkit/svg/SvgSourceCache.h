#pragma once

#include "resources/embedded/BinaryObject.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/svg/Svg.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wr
{
/** One SVG resource, parsed once per UI context; an embedded picture once per run (see `SvgSourceCache`).
    Message thread. */
class ParsedSvgSource
{
public:
    ParsedSvgSource (std::unique_ptr<juce::DrawableComposite> drawable, juce::Rectangle<int> bounds,
                     bool opaque);

    const juce::DrawableComposite& getDrawable() const noexcept { return *m_drawable; }
    /** The picture's bounding box, each value rounded to the nearest integer. */
    const juce::Rectangle<int>& getBounds() const noexcept { return m_bounds; }
    /** The root's "qvMarkAsOpaque" attribute. */
    bool isOpaque() const noexcept { return m_opaque; }
    /** The outline of every path of the picture, built on first use. */
    const juce::Path& getPath();

private:
    std::unique_ptr<juce::DrawableComposite> m_drawable;
    juce::Rectangle<int> m_bounds;
    bool m_opaque = false;
    bool m_pathBuilt = false;
    juce::Path m_path;
};

/** The parsed SVG resources of one UI context, keyed by the resource object; entries live at least as long
    as the cache. The program's embedded pictures, whose bytes never move nor change, are parsed once per run
    and shared by every cache until JUCE shuts down, so that an editor opened again finds them parsed. */
class SvgSourceCache
{
public:
    /** The entry of `resource`, or null before it was first parsed. */
    ParsedSvgSource* find (const BinaryObject& resource) const;
    ParsedSvgSource& add (const BinaryObject& resource, std::shared_ptr<ParsedSvgSource> entry);
    size_t size() const noexcept { return m_byResource.size(); }

private:
    std::unordered_map<const BinaryObject*, std::shared_ptr<ParsedSvgSource>> m_byResource;
};

/** The cache's entry for `resource`, parsed on the first request. Bytes that are not an SVG document give an
    empty picture of size 0 x 0 rather than failing. */
ParsedSvgSource& getParsedSvgSource (SvgSourceCache& cache, const BinaryObject& resource);

/** An embedded SVG and the colour space its file name chose. */
struct SvgSource
{
    Observed<const BinaryObject> resource = nullptr;
    Observed<const Svg::IndexedColourSpace> colourSpace = Svg::IndexedColourSpace::EMPTY();
};

/** One source per control state (NORMAL 0 … DISABLED 6); the eighth entry is carried along. */
using SvgStates = std::array<SvgSource, 8>;

/** The source of `resource` with the colour space its name chooses. */
SvgSource makeSvgSource (const BinaryObject& resource);

/** All eight entries set to `resource` with the colour space its name chooses. */
void makeUniformSvgStates (SvgStates& states, const BinaryObject& resource);

/** A new picture of the source's parsed form in the source's colour space. A source without a resource gives
   an empty picture. */
std::unique_ptr<Svg> createSvg (const SvgSource& source, SvgSourceCache& cache);

/** An Svg when the resource is (or was already parsed as) SVG text, else a bitmap decoded by JUCE's image
    formats (empty when no format decodes it). */
std::unique_ptr<juce::Drawable> createDrawableFromSource (SvgSourceCache& cache,
                                                          const BinaryObject& resource);
} // namespace wr
