/*
 * Resizes images for the toolkit; a valid image asked for a zero or negative side gives a null
 * image.
 */
#include "ui/toolkit/UiConstants.h"

namespace wr
{
juce::Image scaleImage (const juce::Image& image, const juce::Point<int>& size)
{
    if (!image.isValid() || (image.getWidth() == size.x && image.getHeight() == size.y))
        return image;
    if (size.x <= 0 || size.y <= 0)
        return {};
    return image.rescaled (size.x, size.y, juce::Graphics::highResamplingQuality);
}
} // namespace wr
