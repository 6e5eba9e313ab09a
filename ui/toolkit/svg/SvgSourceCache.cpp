/*
 * Turns resource bytes into drawables, parsing a picture once and handing out copies. A lookup
 * tries the caller's cache, then, for embedded pictures, a store shared by the whole run, and
 * parses only when neither has an entry. `createSvg` and `createDrawableFromSource` copy the
 * parsed tree into a new `Svg`, so recolouring one leaves the shared tree alone. Entries are keyed
 * by the resource's address, so a resource must outlive its entries.
 */
#include "ui/toolkit/svg/SvgSourceCache.h"

#include "resources/EmbeddedResourceList.h"

#include <cstring>
#include <typeinfo>
#include <unordered_set>

namespace wr
{
ParsedSvgSource::ParsedSvgSource (std::unique_ptr<juce::DrawableComposite> drawable,
                                  juce::Rectangle<int> bounds, bool opaque)
    : m_drawable (std::move (drawable)), m_bounds (bounds), m_opaque (opaque)
{
    // `getPath` dereferences the drawable; `parse` passes an empty composite when it has no
    // picture.
    jassert (m_drawable != nullptr);
}

const juce::Path& ParsedSvgSource::getPath()
{
    // A flag marks the path as built, because a picture without paths gives an empty one and would
    // otherwise be walked on each call.
    if (!m_pathBuilt)
    {
        collectDrawablePaths (*m_drawable, m_path);
        m_pathBuilt = true;
    }
    return m_path;
}

ParsedSvgSource* SvgSourceCache::find (const BinaryObject& resource) const
{
    const auto found = m_byResource.find (&resource);
    return found != m_byResource.end() ? found->second.get() : nullptr;
}

ParsedSvgSource& SvgSourceCache::add (const BinaryObject& resource, std::shared_ptr<ParsedSvgSource> entry)
{
    // Replaces an earlier entry for the resource; `entry` must not be null, as it is dereferenced
    // below.
    auto& slot = m_byResource[&resource];
    slot = std::move (entry);
    return *slot;
}

namespace
{
    /** The picture of an SVG document, or null when the root is missing or not an SVG element. */
    std::unique_ptr<juce::DrawableComposite> parseSvg (const juce::XmlElement* root)
    {
        if (root == nullptr)
            return nullptr;
        auto drawable = juce::Drawable::createFromSVG (*root);
        if (auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get()))
        {
            // Ownership moves only once the cast has succeeded; otherwise `drawable` still owns
            // the object and deletes it.
            drawable.release();
            return std::unique_ptr<juce::DrawableComposite> (composite);
        }
        return nullptr;
    }

    // Position and size are rounded separately, not the edges: x = 0.4 with width 10.4 gives 0 and
    // 10, so the right edge is 10 although 10.8 would round to 11.
    juce::Rectangle<int> roundedBounds (const juce::DrawableComposite& drawable)
    {
        const auto box = drawable.getBoundingBox().getBoundingBox();
        return {juce::roundToInt (box.getX()), juce::roundToInt (box.getY()),
                juce::roundToInt (box.getWidth()), juce::roundToInt (box.getHeight())};
    }

    // Looks at the very first bytes, so text with a leading blank does not count. The length is
    // checked before `memcmp` so that a short resource is not read past its end; a negative size
    // counts as 0.
    bool looksLikeSvgText (const BinaryObject& resource)
    {
        const auto size = (size_t)juce::jmax (0, resource.size);
        const auto startsWith = [&] (const char* prefix)
        {
            const auto length = std::strlen (prefix);
            return resource.data != nullptr && size >= length &&
                   std::memcmp (resource.data, prefix, length) == 0;
        };
        return startsWith ("<?") || startsWith ("<svg");
    }

    bool isEmbeddedSvg (const BinaryObject& resource)
    {
        // Holds addresses: an object with the same bytes elsewhere does not count as embedded and
        // is parsed for each cache.
        static const std::unordered_set<const BinaryObject*> embedded (EmbeddedResourceList::svg.begin(),
                                                                       EmbeddedResourceList::svg.end());
        return embedded.count (&resource) > 0;
    }

    /** A path of a parsed picture whose copies take its outline and stroke as they are. JUCE's copy of a path
        strokes it again, though nothing of the stroke changed: most of the cost of a picture's copy, made for
        every icon each editor shows. */
    class StrokedPath final : public juce::DrawablePath
    {
    public:
        /** The parser's path, stroked once here. */
        explicit StrokedPath (const juce::DrawablePath& parsed) : juce::DrawablePath (parsed) {}

        std::unique_ptr<juce::Drawable> createCopy() const override
        {
            return std::make_unique<StrokedPath> (Key(), *this);
        }

        class Key
        {
            friend class StrokedPath;
            Key() = default;
        };

        /** What JUCE's copy takes, the stroke copied instead of made again. */
        StrokedPath (Key, const StrokedPath& other)
        {
            setName (other.getName());
            setComponentID (other.getComponentID());
            setTransform (other.getTransform());
            if (auto* clipPath = other.drawableClipPath.get())
                setClipPath (clipPath->createCopy());
            // Assigned directly because JUCE's `setStrokeType` and `setDashLengths` would make the
            // stroke again.
            strokeType = other.strokeType;
            dashLengths = other.dashLengths;
            setFill (other.getFill());
            setStrokeFill (other.getStrokeFill());
            path = other.path;
            strokePath = other.strokePath;
            // Must follow the assignments above, since the bounds are worked out from the outline
            // and stroke.
            setBoundsToEnclose (getDrawableBounds());
            repaint();
        }
    };

    /** Replaces each plain path under `node` by a `StrokedPath` of it, in its place. */
    void keepStrokes (juce::Component& node)
    {
        for (int i = 0; i < node.getNumChildComponents(); ++i)
        {
            auto* child = node.getChildComponent (i);
            auto* path = dynamic_cast<juce::DrawablePath*> (child);
            // Only the exact class is replaced; a subclass such as `StrokedPath` stays, and its
            // children are walked like a group's.
            if (path == nullptr || typeid (*path) != typeid (juce::DrawablePath))
            {
                keepStrokes (*child);
                continue;
            }
            auto kept = std::make_unique<StrokedPath> (*path);
            // Visibility is component state that the path's copy does not carry over.
            kept->setVisible (path->isVisible());
            // The composite deletes its children: the replaced one is deleted here, the new one by it.
            const std::unique_ptr<juce::Component> replaced (child);
            node.removeChildComponent (i);
            // The same index keeps the drawing order, and the child count is unchanged, so the
            // loop neither skips nor repeats a child.
            node.addChildComponent (kept.release(), i);
        }
    }

    // Never returns null: missing data, broken XML or a root that is not SVG gives an empty
    // picture with 0 × 0 bounds, which is cached like any other and not parsed again.
    std::unique_ptr<ParsedSvgSource> parse (const BinaryObject& resource)
    {
        const auto text = resource.data != nullptr && resource.size > 0
                              ? juce::String::createStringFromData (resource.data, resource.size)
                              : juce::String();
        const auto document = juce::parseXML (text);
        auto drawable = parseSvg (document.get());
        juce::Rectangle<int> bounds;
        if (drawable != nullptr)
        {
            keepStrokes (*drawable);
            bounds = roundedBounds (*drawable);
        }
        else
            drawable = std::make_unique<juce::DrawableComposite>();
        const auto opaque = document != nullptr && document->getBoolAttribute ("qvMarkAsOpaque", false);
        return std::make_unique<ParsedSvgSource> (std::move (drawable), bounds, opaque);
    }

    /** The embedded pictures parsed in this run. Deleted when JUCE shuts down, with the drawables it made. */
    class SharedSvgSources : private juce::DeletedAtShutdown
    {
    public:
        // Resets the singleton's pointer, which would otherwise still refer to the deleted object.
        ~SharedSvgSources() override { clearSingletonInstance(); }

        // This variant takes no lock, so `getInstance` must stay on one thread.
        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SharedSvgSources)

        std::shared_ptr<ParsedSvgSource> get (const BinaryObject& resource)
        {
            // A new resource gets a null entry here, which the parse fills. Caches share the one
            // object, so a path built through one is there for the others.
            auto& entry = m_sources[&resource];
            if (entry == nullptr)
                entry = parse (resource);
            return entry;
        }

    private:
        std::unordered_map<const BinaryObject*, std::shared_ptr<ParsedSvgSource>> m_sources;
    };

    JUCE_IMPLEMENT_SINGLETON (SharedSvgSources)
} // namespace

ParsedSvgSource& getParsedSvgSource (SvgSourceCache& cache, const BinaryObject& resource)
{
    if (auto* entry = cache.find (resource))
        return *entry;
    if (isEmbeddedSvg (resource))
        return cache.add (resource, SharedSvgSources::getInstance()->get (resource));
    return cache.add (resource, parse (resource));
}

SvgSource makeSvgSource (const BinaryObject& resource)
{
    return {&resource, Svg::IndexedColourSpace::fromFileName (resource.name)};
}

void makeUniformSvgStates (SvgStates& states, const BinaryObject& resource)
{
    states.fill (makeSvgSource (resource));
}

std::unique_ptr<Svg> createSvg (const SvgSource& source, SvgSourceCache& cache)
{
    std::unique_ptr<Svg> svg;
    if (source.resource == nullptr)
    {
        svg = std::make_unique<Svg> (juce::DrawableComposite(), juce::Rectangle<int>());
    }
    else
    {
        auto& parsed = getParsedSvgSource (cache, *source.resource);
        svg = std::make_unique<Svg> (parsed.getDrawable(), parsed.getBounds());
    }
    // A null colour space is ignored and leaves the default of the new `Svg` in force.
    svg->setIndexedColourSpace (source.colourSpace);
    return svg;
}

std::unique_ptr<juce::Drawable> createDrawableFromSource (SvgSourceCache& cache, const BinaryObject& resource)
{
    // A resource already in the cache skips the test of its bytes; one that fails both goes to the
    // image decoder.
    if (cache.find (resource) != nullptr || looksLikeSvgText (resource))
    {
        auto& parsed = getParsedSvgSource (cache, resource);
        return std::make_unique<Svg> (parsed.getDrawable(), parsed.getBounds());
    }
    auto image = std::make_unique<juce::DrawableImage>();
    // Without data the drawable stays an empty image; the result is not null.
    if (resource.data != nullptr && resource.size > 0)
        image->setImage (juce::ImageCache::getFromMemory (resource.data, resource.size));
    return image;
}
} // namespace wr
