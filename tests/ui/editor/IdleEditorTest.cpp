#include "EditorFixture.h"

#include "state/document/WarpelSlotOrder.h"
#include "ui/wave/display/WaveCurve.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace wr::test
{
namespace
{
    /** Takes the editor's repaints in its place as a window's OpenGL context would (with such a context, any
        repaint at all renders a frame), and paints what was asked for when told, as the next frame would. */
    class RepaintRecorder final : public juce::CachedComponentImage
    {
    public:
        explicit RepaintRecorder (juce::Component& owner) : m_owner (owner) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate (m_owner.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            const auto clipped = area.getIntersection (m_owner.getLocalBounds());
            if (!clipped.isEmpty())
            {
                m_pending.add (clipped);
                m_recorded.push_back (clipped);
            }
            return false;
        }
        void releaseResources() override {}

        void renderFrame()
        {
            if (m_pending.isEmpty())
                return;
            juce::Graphics g (m_frame);
            if (g.reduceClipRegion (std::exchange (m_pending, {})))
                m_owner.paintEntireComponent (g, false);
        }

        std::vector<juce::Rectangle<int>> takeRecorded() { return std::exchange (m_recorded, {}); }

    private:
        juce::Component& m_owner;
        juce::Image m_frame{juce::Image::ARGB, 1920, 1080, true};
        juce::RectangleList<int> m_pending;
        std::vector<juce::Rectangle<int>> m_recorded;
    };

    /** The deepest showing component whose bounds hold `area`, named by its type. */
    std::string ownerOf (juce::Component& root, juce::Rectangle<int> area)
    {
        juce::Component* owner = &root;
        for (bool descended = true; descended;)
        {
            descended = false;
            for (int i = owner->getNumChildComponents(); --i >= 0;)
                if (auto* child = owner->getChildComponent (i);
                    child->isVisible() && root.getLocalArea (child, child->getLocalBounds()).contains (area))
                {
                    owner = child;
                    descended = true;
                    break;
                }
        }
        return typeid (*owner).name();
    }

    /** A host's transport, stopped. */
    struct StoppedTransport : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (false);
            info.setBpm (120.0);
            info.setTimeInSamples (0);
            info.setPpqPosition (0.0);
            return info;
        }
    };

    class IdleEditorTest : public EditorFixture
    {
    protected:
        IdleEditorTest()
        {
            processor().setPlayHead (&transport);
            processor().prepareToPlay (48000.0, 512);
            editor = openReady();
            // The test's ticks stand for the timer's, each after its blocks, however slowly the machine runs.
            editor->tickOnlyWhenTold();
            editor->setVisible (true);
            recorder = new RepaintRecorder (*editor);
            editor->setCachedComponentImage (recorder); // owned by the editor
        }

        ~IdleEditorTest() override
        {
            editor.reset();
            processor().releaseResources();
        }

        template <class Node, class Value> static void write (Node& node, const Value& value)
        {
            node.getSimpleModifier()->setValue (value, node.getDefaultContext());
        }

        /** One tick of the editor's timer after a tick's worth of silent blocks, the messages they left
            handled and what the tick asked for painted. */
        void tick()
        {
            for (int i = 0; i < 5; ++i)
            {
                auto buffer = block (480);
                run (buffer);
            }
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }
            editor->tick();
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }
            recorder->renderFrame();
        }

        /** What was repainted over `ticks` ticks, by owner. */
        std::string repaintsOver (int ticks)
        {
            recorder->takeRecorded();
            for (int i = 0; i < ticks; ++i)
                tick();
            // A module's LFO runs while the transport stands: the running light on its wave moves, and only
            // that may repaint.
            std::vector<juce::Rectangle<int>> lights;
            std::function<void (juce::Component&)> findLights = [&] (juce::Component& c)
            {
                if (auto* curve = dynamic_cast<WaveCurve*> (&c); curve != nullptr && curve->isLightShown())
                    lights.push_back (editor->getLocalArea (curve, curve->getLocalBounds()));
                for (auto* child : c.getChildren())
                    findLights (*child);
            };
            findLights (*editor);
            std::map<std::string, int> owners;
            for (const auto& area : recorder->takeRecorded())
                if (std::none_of (lights.begin(), lights.end(), [&] (auto& l) { return l.contains (area); }))
                    owners[ownerOf (*editor, area) + " " + area.toString().toStdString()]++;
            std::ostringstream out;
            for (const auto& [owner, count] : owners)
                out << owner << " x" << count << "; ";
            return out.str();
        }

        /** Ticks until the editor has settled: what opening and a change start (fades, traces taking the
            silence) runs out well within this. */
        void settle()
        {
            for (int i = 0; i < 120; ++i)
                tick();
        }

        StoppedTransport transport;
        std::unique_ptr<TickedEditor> editor;
        RepaintRecorder* recorder = nullptr;
    };
} // namespace

TEST_F (IdleEditorTest, AnEmptyRackFedSilenceRepaintsNothing)
{
    settle();
    EXPECT_EQ (repaintsOver (40), "");
}

TEST_F (IdleEditorTest, AFullRackFedSilenceRepaintsOnlyRunningLightsWhicheverModuleShows)
{
    auto& document = user();
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        write (document.getModuleState (id)->on, true);
        write (document.getModuleState (id)->VISIBLE, true);
    }
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        write (document.selectedSection, SectionId{id, 0});
        settle();
        EXPECT_EQ (repaintsOver (40), "") << "with module " << static_cast<int> (id) << " shown";
    }
}
} // namespace wr::test
