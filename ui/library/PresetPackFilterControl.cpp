/*
 * Builds the buttons that choose which presets are listed and writes the choice into the shared
 * PresetFilter. The constructor only gathers pictures and listens; the buttons are made when
 * packFilter sends a forced update. rebuildButtons() then deletes the old children, adds the
 * built-in tiles and one line for each category found in the pack names, and numbers the buttons
 * in the order they are made. A click, or the rebuilding of the button that matches the filter,
 * goes through choose(), which sets picture, title and filter and moves the marker. Decoded
 * pictures are kept outside the control, so a new control finds them ready.
 */
#include "ui/library/PresetPackFilterControl.h"

#include "library/LibraryConstants.h"
#include "library/PresetFilter.h"
#include "library/PresetLibraryDatabase.h"
#include "resources/EmbeddedResourceList.h"
#include "ui/library/LibraryContext.h"
#include "ui/styles/ProductUiFactory.h"
#include "texts/Texts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "runtime/text/MarkupEscape.h"

#include <map>
#include <utility>

namespace wr
{
namespace
{
    // The largest int, given as the row limit so that no pack is cut off.
    constexpr int allRows = 2147483647;
    constexpr int categoryLabelGap = 12;
    constexpr int categoryLabelWidth = 150;
    constexpr int categoryLabelHeight = 14;
    constexpr int packButtonHeight = 25;
    constexpr int packButtonGap = 5;

    // Returns null for a name that is not embedded; DecodedPackPictures::get() answers that with a
    // null image.
    const BinaryObject* findPicture (const juce::String& name)
    {
        for (const auto* resource : EmbeddedResourceList::png)
            if (resource->name == name)
                return resource;
        return nullptr;
    }

    /** The pack pictures are embedded, so each is decoded once in a run, with the shadow that marks the large
        buttons drawn into a copy once too: the library view is built anew on every open of the editor, and
        decoding its pictures was about a quarter of an open. Deleted when JUCE shuts down. Message thread. */
    class DecodedPackPictures : private juce::DeletedAtShutdown
    {
    public:
        // JUCE deletes the object at shutdown, and this resets the instance pointer so that it
        // does not dangle.
        ~DecodedPackPictures() override { clearSingletonInstance(); }

        // This variant makes the object at the first getInstance() and takes no lock.
        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DecodedPackPictures)

        juce::Image get (const BinaryObject* picture, bool shadowed)
        {
            if (picture == nullptr)
                return {};
            // The first request inserts a null image, which is then filled in. For a shadowed
            // picture the nested get() may insert the plain one too; references into a std::map
            // survive that, so `image` stays valid. A picture that cannot be decoded stays null
            // and is tried again at the next request.
            auto& image = m_images[{picture, shadowed}];
            if (image.isNull())
                image = shadowed ? withShadow (get (picture, false))
                                 : juce::ImageFileFormat::loadFrom (picture->data,
                                                                    static_cast<size_t> (picture->size));
            return image;
        }

    private:
        static juce::Image withShadow (const juce::Image& picture)
        {
            if (!picture.isValid())
                return picture;
            // A juce::Image shares its pixels when it is copied. Without createCopy() the shadow
            // would also be drawn into the plain picture in the cache.
            auto image = picture.createCopy();
            // If the shadow cannot be found or read, the copy is returned without it.
            if (auto* shadow = findEmbeddedSvg ("lib_category_shadow.svg"))
                if (auto drawable = juce::Drawable::createFromImageData (shadow->data,
                                                                         static_cast<size_t> (shadow->size)))
                {
                    juce::Graphics g (image);
                    drawable->draw (g, 1.0f, juce::AffineTransform::scale (2.0f));
                }
            return image;
        }

        // Holds up to two images for a picture, plain under false and shadowed under true. The key
        // compares the picture's address, not its data.
        std::map<std::pair<const BinaryObject*, bool>, juce::Image> m_images;
    };

    JUCE_IMPLEMENT_SINGLETON (DecodedPackPictures)

    juce::Image decode (const BinaryObject* picture, bool shadowed = false)
    {
        return DecodedPackPictures::getInstance()->get (picture, shadowed);
    }
} // namespace

PresetPackFilterControl::PresetPackFilterControl (const UicCarrier& carrier, PresetFilter& filter,
                                                  const PresetLibraryDatabase& library)
    : QvComponent (carrier), m_filter (filter), m_library (library)
{
    const auto& texts = Texts::get();
    // emplace() keeps the first entry for a name, so a category titled like one of the built-in
    // packs does not replace its pictures.
    const auto add = [this] (const juce::String& name, const juce::String& small, const juce::String& large) {
        m_pictures.emplace (name, Pictures{findPicture (small), findPicture (large)});
    };
    // The entry with the empty name is the fallback of picturesOf(), whose at() would throw
    // without it.
    add ({}, "empty.png", "empty.png");
    add (LibraryConstants::showcasePackName, "lib_showcase.png", "lib_showcase_large.png");
    add (texts.libraryAllPresetsPack.text, "lib_all.png", "lib_all_large.png");
    add (texts.libraryMyPresetsPack.text, "lib_user.png", "lib_user_large.png");
    // The cast gives null when the UI context is not a LibraryContext. The categories then have no
    // entries of their own and get the empty picture.
    if (auto* context = dynamic_cast<LibraryContext*> (carrier.getUiContext()))
        for (const auto& category : context->getUiFactory().getLibraryCategories())
            add (category.title, category.smallPicture.isNotEmpty() ? category.smallPicture : "empty.png",
                 category.largePicture.isNotEmpty() ? category.largePicture : "empty.png");

    // Rebuilding deletes the buttons, so it is tied to forced updates and not to every change:
    // choose() writes packFilter too, both from a button's click and in the middle of
    // rebuildButtons().
    m_listeners.emplace_back (filter.packFilter.addSimpleStateListener (
        [this] (const StateUpdateContext& context, const PackFilter&)
        {
            if (context.getKind() == StateUpdateContext::Kind::forced)
                rebuildButtons();
        }));
}

PresetPackFilterControl::~PresetPackFilterControl()
{
    // The callback captures this control, so the listeners go before the other members are
    // destroyed.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

const PresetPackFilterControl::Pictures& PresetPackFilterControl::picturesOf (const juce::String& name) const
{
    const auto found = m_pictures.find (name);
    return found != m_pictures.end() ? found->second : m_pictures.at ({});
}

void PresetPackFilterControl::rebuildButtons()
{
    deleteChildrenLastFirst (*this);
    // The marker, the buttons and the labels have just been deleted with the children, so the
    // pointers to them are dropped before anything new is added.
    m_marker = nullptr;
    m_buttons.clear();
    m_categoryLabels.clear();
    // Numbering starts again, which gives the built-in buttons the indices 0, 1 and 2 after every
    // rebuild.
    m_buttonCounter = 0;

    auto marker = std::make_unique<SvgBox> (this, embeddedSvgSource ("lib_arrow.1a.svg"),
                                            StyleWrapper (&ProductStyles::packFilterArrowStyle));
    // Must exist before the buttons: setupButton() moves it as soon as it meets the one that
    // matches the filter. The right edge set here stays; later only the height changes.
    m_marker = &addOwned (std::move (marker), TopRight (getWidth(), 0));

    const auto& texts = Texts::get();
    int x = builtInX;
    for (const auto& [value, teaser] :
         {std::pair (PackFilter{PackFilter::NORMAL, texts.libraryShowcasePresetsPack.text},
                     texts.libraryShowcasePresetsPackTeaser.text),
          std::pair (PackFilter{PackFilter::ALL, texts.libraryAllPresetsPack.text},
                     texts.libraryAllPresetsPackTeaser.text),
          std::pair (PackFilter{PackFilter::USER, texts.libraryMyPresetsPack.text},
                     texts.libraryMyPresetsPackTeaser.text)})
    {
        addBuiltInButton (x, value, teaser);
        x += builtInWidth + builtInGap;
    }

    // A pack name with "@" reads as category, "@", own name. "Bass@Deep" and "Bass@Sub" together
    // give the one category "Bass", and a name without "@" adds none. If the packs cannot be read,
    // only the built-in buttons appear.
    juce::StringArray categories;
    const auto& packs = m_library.getPacks();
    if (const auto rows = packs.getRows (DatabaseTableFilterWrapper(), 0, allRows); rows.hasValue())
        for (const auto& pack : rows.getValue())
            if (pack.name.containsChar ('@'))
                categories.addIfNotAlreadyThere (pack.name.upToFirstOccurrenceOf ("@", false, false));

    // The first category line starts 27 pixels below the built-in buttons, and each further one
    // `linePitch` lower.
    int y = builtInHeight + 27;
    for (const auto& category : categories)
    {
        addCategoryLine (category, y);
        y += linePitch;
    }
}

SetControl& PresetPackFilterControl::makeButton()
{
    // All buttons share m_selection, and each stands for one index of it, so that one of them at a
    // time is the selected one.
    auto button = std::make_unique<SetControl> (
        this,
        std::make_unique<ValueAdapter> (static_cast<LimitedIntState&> (m_selection), ValueAdapter::IntText()),
        nullptr, m_buttonCounter++);
    auto& added = addOwnedChild (*this, std::move (button));
    added.setVisible (true);
    // Good only until the next rebuild, which deletes the button and clears this list.
    m_buttons.push_back (&added);
    return added;
}

void PresetPackFilterControl::addBuiltInButton (int x, const PackFilter& value, const juce::String& teaser)
{
    const auto& pictures = picturesOf (value.name);
    auto& button = makeButton();
    // The small picture under the shadow that marks the large buttons.
    button.addElement (
        "BACK", std::make_unique<PngBackgroundElement> (this, decode (pictures.small, true),
                                                        StyleWrapper (&ProductStyles::packTilePictureStyle)));
    button.addElement (
        "LABEL", std::make_unique<LabelElement> (this, LabelText (value.name.toUpperCase()),
                                                 StyleWrapper (&ProductStyles::categoryTileLabelStyle)));
    button.addElement (
        "FRONT", std::make_unique<FrameElement> (this, StyleWrapper (&ProductStyles::packTileFrameStyle)));
    button.setBounds (x, 0, builtInWidth, builtInHeight);
    button.setTip (teaser);
    // The tile starts at y = 0, so half its height is the centre the marker is to point at.
    setupButton (button, value, value.name.toUpperCase(), pictures.large, builtInHeight / 2);
}

void PresetPackFilterControl::addCategoryLine (const juce::String& category, int y)
{
    const auto& pictures = picturesOf (category);
    auto& categoryButton = makeButton();
    categoryButton.addElement (
        "BACK", std::make_unique<PngBackgroundElement> (this, decode (pictures.small),
                                                        StyleWrapper (&ProductStyles::packTilePictureStyle)));
    categoryButton.addElement (
        "FRONT", std::make_unique<FrameElement> (this, StyleWrapper (&ProductStyles::packTileFrameStyle)));
    categoryButton.setBounds (builtInX, y, categorySize, categorySize);
    // The tile selects the whole category by its bare name; the pack buttons made below select a
    // single pack.
    setupButton (categoryButton, {PackFilter::CATEGORY, category}, category.toUpperCase(), pictures.large,
                 y + categorySize / 2);

    // The caption and the first pack button share this left edge, to the right of the tile.
    const int labelX = builtInX + categorySize + categoryLabelGap;
    auto& label =
        addOwned (std::make_unique<LabelElement> (this, LabelText (category.toUpperCase()),
                                                  StyleWrapper (&ProductStyles::packGroupCaptionStyle)),
                  Bounds (labelX, y, categoryLabelWidth, categoryLabelHeight));
    m_categoryLabels.push_back (&label);

    // The category's own name is matched as it is: "%" or "_" in it select no other packs.
    const DatabaseTableColumnStringFilter<PackInfo> inCategory (
        &PackInfo::name, LibraryConstants::Relations::like,
        [category] { return DatabaseBasicFilterFactory::escapeLike (category) + "@%"; });
    // For the category "Bass" the pattern is "Bass@%", which finds "Bass@Deep" but neither "Bass"
    // nor "Bassline@Deep".
    const auto rows = m_library.getPacks().getRows (inCategory, 0, allRows);
    // The category's tile and caption stay even when its packs cannot be read.
    if (!rows.hasValue())
        return;
    int x = labelX;
    for (const auto& pack : rows.getValue())
    {
        // The button shows "Deep" for "Bass@Deep", while the filter below gets the full name, as
        // the same own name may occur in another category.
        const auto ownName = pack.name.fromFirstOccurrenceOf ("@", false, false);
        auto& button = makeButton();
        button.addElement ("BACK", std::make_unique<BackgroundElement> (
                                       this, StyleWrapper (&ProductStyles::packButtonBackStyle)));
        auto& text = button.addElement (
            "LABEL", std::make_unique<LabelElement> (this, LabelText (ownName),
                                                     StyleWrapper (&ProductStyles::packButtonLabelStyle)));
        button.addElement ("FRONT", std::make_unique<FrameElement> (
                                        this, StyleWrapper (&ProductStyles::packTileFrameStyle)));
        // The button is as wide as its text asks for, or 60 when the label has no default size.
        const int width = text.getDefaultSize().value_or (juce::Point<int> (60, 0)).x;
        // The caption is 14 high, so this leaves 3 pixels between it and the button.
        button.setBounds (x, y + 17, width, packButtonHeight);
        button.setTip (escapeTextMarkup (pack.teaser)); // the library service's text, shown as it stands
        // The button's centre: 17 down to its top plus 12, half of 25 rounded down, makes 29. A
        // pack shows the large picture of its category.
        setupButton (button, {PackFilter::NORMAL, pack.name}, ownName.toUpperCase(),
                     picturesOf (category).large, y + 29);
        // Buttons 50 and 70 wide starting at x = 100 put the second at 155 and a third at 230.
        x += width + packButtonGap;
    }
}

void PresetPackFilterControl::setupButton (SetControl& button, const PackFilter& value,
                                           const juce::String& title, const BinaryObject* largePicture,
                                           int centreY)
{
    // The handler runs long after the caller's locals are gone, so it holds copies of the value
    // and the title.
    button.setOnClick ([this, value, title, largePicture, centreY]
                       { choose (value, title, largePicture, centreY); });
    // After a rebuild the button for the filter already in force makes its choice again, so that
    // picture, title and marker agree with it. No click selects the button in this case, so its
    // index is written to m_selection here.
    if (value == m_filter.packFilter.m_value)
    {
        choose (value, title, largePicture, centreY);
        m_selection.getSimpleModifier()->setValue (button.getIndex(), StateUpdateContext (0));
    }
}

void PresetPackFilterControl::choose (const PackFilter& value, const juce::String& title,
                                      const BinaryObject* largePicture, int centreY)
{
    // The picture and the title are set before packFilter, so that whoever listens to the filter
    // already finds the two that belong to it. The picture is null when it is not embedded.
    m_filter.packImage = largePicture;
    m_filter.packTitle.getSimpleModifier()->setValue (title, StateUpdateContext (0));
    m_filter.packFilter.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    moveMarker (centreY);
}

void PresetPackFilterControl::moveMarker (int centreY)
{
    if (m_marker != nullptr)
        m_marker->setTopLeftPosition (m_marker->getX(), centreY - m_marker->getHeight() / 2);
}
} // namespace wr
