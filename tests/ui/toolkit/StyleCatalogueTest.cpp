/*
 * Checks the expected schema table against the style classes the program registers. The table is
 * first held against fixed totals; then each registered record is compared with the row of its
 * name, and the totals are counted again from the records, so both sides have to arrive at the
 * same 60 classes and 349 keys. The remaining tests look at merging, where a class gains the keys
 * of its parents, once for ReactiveControl and once with records built afresh from the table.
 * Helper functions hold the shared lookup, the totals and the construction of keys.
 */
#include "StyleCatalogue.h"
#include "ToolkitTestSupport.h"

#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/RingElementKeys.h"
#include "ui/toolkit/elements/SliderElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/elements/TextElement.h"

#include <map>

namespace wr::test
{
namespace
{
    /** The classes whose keys this program registers, by name. Classes join as they are built. */
    const std::map<std::string, StyleClass*>& registeredClasses()
    {
        // Pairs a table name with the address of that class's own record, not its merged one. The
        // name must equal both a row's name and the name the record reports, so
        // OscilloscopeLayerKeys is entered as "Layer". SliderElement is reached through
        // initStyleClass() instead of getStyleClassId(). std::map drops a repeated name without
        // notice, so a pasted entry whose name was left unchanged shows up only as a count that is
        // one too low.
        static const std::map<std::string, StyleClass*> classes{
            {"Box", &Box::getStyleClassId()},
            {"BackgroundElement", &BackgroundElement::getStyleClassId()},
            {"SliderElement", &SliderElement::initStyleClass()},
            {"BarElement", &BarElement::getStyleClassId()},
            {"GradientElement", &GradientElement::getStyleClassId()},
            {"FrameElement", &FrameElement::getStyleClassId()},
            {"MeterElement", &MeterElement::getStyleClassId()},
            {"RangeSliderBackElement", &RangeSliderBackElement::getStyleClassId()},
            {"RangeSliderElement", &RangeSliderElement::getStyleClassId()},
            {"PngBackgroundElement", &PngBackgroundElement::getStyleClassId()},
            {"SvgElement", &SvgElement::getStyleClassId()},
            {"SvgBox", &SvgBox::getStyleClassId()},
            {"SmoothingCurveElement", &SmoothingCurveElement::getStyleClassId()},
            {"WaveElement", &WaveElement::getStyleClassId()},
            {"TextElement", &TextElement::getStyleClassId()},
            {"TextElementKind", &TextElementKind::getStyleClassId()},
            {"LabelElement", &LabelElement::getStyleClassId()},
            {"WaveControl", &WaveControlKeys::getStyleClassId()},
            {"WaveCurve", &WaveCurveKeys::getStyleClassId()},
            {"WaveSelection", &WaveSelectionKeys::getStyleClassId()},
            {"WavePhaseSlider", &WavePhaseSliderKeys::getStyleClassId()},
            {"ZeroBreakpointMarkerLine", &ZeroBreakpointMarkerLineKeys::getStyleClassId()},
            {"WaveGrid", &WaveGridKeys::getStyleClassId()},
            {"WaveXLabels", &WaveXLabelsKeys::getStyleClassId()},
            {"WaveYLabels", &WaveYLabelsKeys::getStyleClassId()},
            {"WaveTimeOffset", &WaveTimeOffsetKeys::getStyleClassId()},
            {"WaveTimeBackground", &WaveTimeBackgroundKeys::getStyleClassId()},
            {"WarpelUi", &WarpelUiKeys::getStyleClassId()},
            {"NoiseWarpelUi", &NoiseWarpelUiKeys::getStyleClassId()},
            {"ReverbWarpelUi", &ReverbWarpelUiKeys::getStyleClassId()},
            {"WarpelLine", &WarpelLineKeys::getStyleClassId()},
            {"WarpelButton", &WarpelButtonKeys::getStyleClassId()},
            {"WarpelScreen", &WarpelScreenKeys::getStyleClassId()},
            {"WarpelTags", &WarpelTagsKeys::getStyleClassId()},
            {"SelectableWarpelTags", &SelectableWarpelTagsKeys::getStyleClassId()},
            {"BandsplitBand", &BandsplitBandKeys::getStyleClassId()},
            {"BandsplitSlope", &BandsplitSlopeKeys::getStyleClassId()},
            {"AudioTriggerPanel", &AudioTriggerPanelKeys::getStyleClassId()},
            {"OscilloscopeView", &OscilloscopeViewKeys::getStyleClassId()},
            {"Layer", &OscilloscopeLayerKeys::getStyleClassId()},
            {"TraceView", &TraceViewKeys::getStyleClassId()},
            {"TraceViewWithThreshold", &TraceViewWithThresholdKeys::getStyleClassId()},
            {"AudioTriggerFloatingGraph", &AudioTriggerFloatingGraphKeys::getStyleClassId()},
            {"AudioTriggerSnapshotGraph", &AudioTriggerSnapshotGraphKeys::getStyleClassId()},
            {"SpectrumView", &SpectrumViewKeys::getStyleClassId()},
            {"VectorScopeView", &VectorScopeViewKeys::getStyleClassId()},
            {"ImpulseResponseView", &ImpulseResponseViewKeys::getStyleClassId()},
            {"DriveTransferCurveDisplay", &DriveTransferCurveDisplayKeys::getStyleClassId()},
            {"FilterTransferFunctionDisplay", &FilterTransferFunctionDisplayKeys::getStyleClassId()},
            {"RingElement", &RingElementKeys::getStyleClassId()},
            {"FlatRingElement", &FlatRingElementKeys::getStyleClassId()},
            {"RangeSliderControl", &RangeSliderControlKeys::getStyleClassId()},
            {"EditorControl", &EditorControlKeys::getStyleClassId()},
            {"MenuBuilder", &MenuBuilderKeys::getStyleClassId()},
            {"TipView", &TipViewKeys::getStyleClassId()},
            {"ReactiveControl", &ReactiveControl::getStyleClassId()},
            {"ProgressBar", &ProgressBarKeys::getStyleClassId()},
            {"NotificationDisplay", &NotificationDisplayKeys::getStyleClassId()},
            {"PresetSearchControl", &PresetSearchControlKeys::getStyleClassId()},
            {"PresetTableView", &PresetTableViewKeys::getStyleClassId()},
        };
        return classes;
    }

    // Searches the rows in order and returns a reference into the static table, so the result
    // stays valid after the call. Wrapping the row's name in juce::String makes == compare the
    // text; two plain char pointers would compare addresses.
    const CatalogueClass& find (const char* name)
    {
        for (auto& c : styleCatalogue())
            if (juce::String (c.name) == name)
                return c;
        // An unknown name throws instead of yielding a fallback row, which fails the running test
        // with the name as message. "Base" would end here too, as it has no row.
        throw std::runtime_error (name);
    }

    /** The whole catalogue: 60 classes and 349 keys, by kind. */
    const std::map<AttributeType, int>& expectedKeysByKind()
    {
        // The counts add up to the total: 16 + 20 + 18 + 235 + 14 + 7 + 9 + 19 + 11 = 349. The
        // maps are compared as a whole, so a kind without keys has to be left out and not listed
        // with 0, because counting creates entries only for the kinds it meets.
        static const std::map<AttributeType, int> expected{
            {AttributeType::Bool, 16},         {AttributeType::Int, 20},        {AttributeType::Float, 18},
            {AttributeType::Colour, 235},      {AttributeType::SvgColours, 14}, {AttributeType::Font, 7},
            {AttributeType::Justification, 9}, {AttributeType::Borders, 19},    {AttributeType::Corners, 11},
        };
        return expected;
    }

    // Picks the key class for a kind known only at run time. Constructing a key registers it in
    // owner, so the call fills that record as a side effect. The caller has to keep the returned
    // object, since the record refers to it by pointer.
    std::unique_ptr<ConfigurableAttributeBase> makeKey (StyleClass& owner, const CatalogueKey& key)
    {
        switch (key.type)
        {
        case AttributeType::Bool:
            return std::make_unique<BoolKey> (owner, key.name, key.optional);
        case AttributeType::Int:
            return std::make_unique<IntKey> (owner, key.name, key.optional);
        case AttributeType::Float:
            return std::make_unique<FloatKey> (owner, key.name, key.optional);
        case AttributeType::Colour:
            return std::make_unique<ColourKey> (owner, key.name, key.optional);
        case AttributeType::SvgColours:
            return std::make_unique<SvgColoursKey> (owner, key.name, key.optional);
        case AttributeType::Font:
            return std::make_unique<FontKey> (owner, key.name, key.optional);
        case AttributeType::Justification:
            return std::make_unique<JustificationKey> (owner, key.name, key.optional);
        case AttributeType::Borders:
            return std::make_unique<BordersKey> (owner, key.name, key.optional);
        case AttributeType::Corners:
            return std::make_unique<CornersKey> (owner, key.name, key.optional);
        // A kind without a case gives nullptr and registers nothing, which leaves the record one
        // key short of its row. A new kind used in the table needs its own case.
        default:
            return nullptr;
        }
    }
} // namespace

TEST (StyleCatalogue, HoldsSixtyClassesWithTheirKeyCountsByKind)
{
    std::map<AttributeType, int> byKind;
    int keys = 0;
    for (auto& c : styleCatalogue())
        for (auto& key : c.keys)
        {
            // operator[] starts an unseen kind at 0, so its first key counts as 1.
            ++byKind[key.type];
            ++keys;
        }
    EXPECT_EQ (styleCatalogue().size(), 60u);
    EXPECT_EQ (keys, 349);
    EXPECT_EQ (byKind, expectedKeysByKind());
    EXPECT_EQ (find ("TextElement").keys.size(), 6u); // LINE_SPACING included
}

TEST (StyleCatalogue, RegisteredClassesAgreeWithItKeyForKey)
{
    for (auto& [name, record] : registeredClasses())
    {
        // Throws when a registered class has no row, so a class unknown to the table fails the
        // test.
        const auto& entry = find (name.c_str());
        EXPECT_EQ (record->getName().toString().toStdString(), name);
        // The size finds keys registered beyond the row, and the loop finds keys of the row that
        // are absent or differ. Only both together show that the two sets are equal.
        EXPECT_EQ (record->getAttributes().size(), entry.keys.size()) << name;
        for (auto& key : entry.keys)
        {
            auto* registered = record->find (juce::Identifier (name + "#" + key.name));
            // Leaves the whole test at the first absent key, because the next lines dereference
            // the pointer; the classes after it are then not compared. The EXPECT checks let the
            // loop go on.
            ASSERT_NE (registered, nullptr) << name << "#" << key.name;
            EXPECT_EQ (registered->getType(), key.type) << name << "#" << key.name;
            EXPECT_EQ (registered->isOptional(), key.optional) << name << "#" << key.name;
        }
    }
}

TEST (StyleCatalogue, RegistrationsCoverTheWholeCatalogue)
{
    // Counted from the registered records themselves, so a class or key that is never registered shows here.
    std::map<AttributeType, int> byKind;
    int keys = 0;
    // These records hold own keys only, which is why the sum can equal the table's: ReverbWarpelUi
    // adds 1 here and not the 5 of its merged record.
    for (auto& [name, record] : registeredClasses())
        for (auto& [id, key] : record->getAttributes())
        {
            ++byKind[key->getType()];
            ++keys;
        }
    EXPECT_EQ (registeredClasses().size(), 60u);
    EXPECT_EQ (keys, 349);
    EXPECT_EQ (byKind, expectedKeysByKind());
}

TEST (StyleCatalogue, ReactiveControlsReportTheirOwnRecordOverBase)
{
    EXPECT_EQ (ReactiveControl::FILL_OVER.getId().toString(), "ReactiveControl#FILL_OVER");
    const auto& merged = mergedStyleClass<ReactiveControl> (Configurable::getStyleClassId());
    EXPECT_EQ (merged.getName().toString(), "ReactiveControl");
    EXPECT_EQ (merged.getAttributes().size(), 4u); // "Base" adds no keys
}

TEST (StyleCatalogue, MergedRecordsFollowTheClassTree)
{
    // Own records built from the catalogue, merged along its parents.
    std::map<std::string, std::unique_ptr<StyleClass>> own;
    // Owns the keys the records point at. Declared between the two maps, it is destroyed after the
    // merged records and before the own records.
    std::vector<std::unique_ptr<ConfigurableAttributeBase>> keys;
    for (auto& c : styleCatalogue())
    {
        auto& record = own[c.name] = std::make_unique<StyleClass> (c.name);
        for (auto& key : c.keys)
            keys.push_back (makeKey (*record, key));
    }
    std::map<std::string, std::unique_ptr<StyleClass>> merged;
    // The lambda calls itself through this named std::function, which it captures by reference; an
    // auto variable could not be used inside its own initialiser.
    std::function<const StyleClass&(const std::string&)> mergedOf =
        [&] (const std::string& name) -> const StyleClass&
    {
        // Ends the recursion at the program's real "Base" record; without this line the name would
        // go on to find, which throws for it.
        if (name == "Base")
            return Configurable::getStyleClassId();
        // A parent shared by several classes is merged once and reused, so references already
        // handed out stay valid.
        if (auto found = merged.find (name); found != merged.end())
            return *found->second;
        // Parents are merged first. ReverbWarpelUi leads to WarpelUi, then Box, then "Base", and
        // on the way back the records are built with 2, 4 and 5 keys.
        const auto& parent = mergedOf (find (name.c_str()).parent);
        return *(merged[name] = std::make_unique<StyleClass> (*own.at (name), parent));
    };

    struct Case
    {
        const char* name;
        std::size_t keys;
    };
    // AudioTriggerPanel has 1 key and gains 2 from Box; TraceViewWithThreshold has 1 and gains 2
    // from TraceView; LabelElement keeps its 10, as "Base" adds none.
    for (auto c : {Case{"AudioTriggerPanel", 3}, Case{"ReverbWarpelUi", 5}, Case{"LabelElement", 10},
                   Case{"TraceViewWithThreshold", 3}})
        EXPECT_EQ (mergedOf (c.name).getAttributes().size(), c.keys) << c.name;
    // An inherited key keeps the identifier of the class that declared it, even two levels up.
    // LabelElement stands directly on "Base", so no key of Box reaches it.
    EXPECT_NE (mergedOf ("ReverbWarpelUi").find ("Box#CORNERS"), nullptr);
    EXPECT_EQ (mergedOf ("LabelElement").find ("Box#BACK"), nullptr);
}
} // namespace wr::test
