#include "ui/toolkit/core/SpareImages.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace wr::SpareImages
{
namespace
{
    /** Enough for the pictures of one wave panel (its stack's two, its oscilloscope's). */
    constexpr std::size_t maxKept = 4;

    class Kept : private juce::DeletedAtShutdown
    {
    public:
        ~Kept() override { clearSingletonInstance(); }

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Kept)

        std::vector<juce::Image> images; // the oldest first
    };

    JUCE_IMPLEMENT_SINGLETON (Kept)
} // namespace

juce::Image take (juce::Image::PixelFormat format, int width, int height, bool clear)
{
    if (auto* kept = Kept::getInstanceWithoutCreating())
    {
        auto& images = kept->images;
        for (auto it = images.rbegin(); it != images.rend(); ++it)
            if (it->getFormat() == format && it->getWidth() == width && it->getHeight() == height)
            {
                auto image = std::move (*it);
                images.erase (std::next (it).base());
                if (clear)
                    image.clear (image.getBounds());
                return image;
            }
    }
    return juce::Image (format, width, height, clear);
}

void giveBack (juce::Image image)
{
    // A picture still shown elsewhere must not be drawn over.
    if (!image.isValid() || image.getReferenceCount() != 1)
        return;
    auto& images = Kept::getInstance()->images;
    if (images.size() >= maxKept)
        images.erase (images.begin());
    images.push_back (std::move (image));
}
} // namespace wr::SpareImages
