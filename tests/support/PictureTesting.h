#pragma once

#include "lookandfeel/PanelPictures.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

// Helpers for tests that check what a control draws against the embedded pictures, in every
// picture set: set 0 is the 1x set, set 1 the 2x set drawn on screens scaled above 100 %.
namespace vimbrel::test
{
inline constexpr size_t pictureSetCount = panelpictures::pictureSets.size();
inline int scaleOf (size_t set) { return panelpictures::pictureSets[set].scale; }

// An embedded picture, decoded, by its group's namespace and its file name without ".png":
// pictureIn ("knob", "knobsfinal0097", 1) is frame 97 of the 2x knob strip. Null if not embedded.
inline juce::Image pictureIn (std::string_view group, const juce::String& fileName, size_t set)
{
    // The framework's symbol for a file: every character outside [A-Za-z0-9] becomes '_'.
    auto symbol = fileName + ".png";

    for (int i = 0; i < symbol.length(); ++i)
        if (! juce::CharacterFunctions::isLetterOrDigit (symbol[i]))
            symbol = symbol.replaceSection (i, 1, "_");

    for (const auto& embedded : panelpictures::embeddedGroups())
    {
        if (embedded.catalogue.nameSpace != group || embedded.set.folder != panelpictures::pictureSets[set].folder)
            continue;

        int size = 0;

        if (const char* data = embedded.findByName (symbol.toRawUTF8(), size))
            return juce::ImageCache::getFromMemory (data, size);
    }

    return {};
}

// An embedded picture named by its group and file name, to be decoded from any set:
// PICTURE (knob, knobsfinal0097).in (set).
struct NamedPicture
{
    const char* group;
    const char* name;

    juce::Image in (size_t set) const { return pictureIn (group, name, set); }
};

#define PICTURE(group, name) (::vimbrel::test::NamedPicture { #group, #name })

// The control as it paints itself, on a transparent image of its own size times `scale`: what a
// screen scaled to `scale` shows of it.
inline juce::Image snapshot (juce::Component& component, int scale = 1)
{
    return component.createComponentSnapshot (component.getLocalBounds(), false, (float) scale);
}

// The pictures drawn one over the other, each stretched whole over a transparent w x h image.
inline juce::Image layered (int width, int height, const std::vector<juce::Image>& layers)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    for (const auto& layer : layers)
        g.drawImage (layer, 0, 0, width, height, 0, 0, layer.getWidth(), layer.getHeight());

    return image;
}

// The same with the pictures of one set, over a w x h control at the set's scale.
inline juce::Image layered (int width, int height, size_t set, const std::vector<NamedPicture>& layers)
{
    std::vector<juce::Image> images;

    for (const auto& layer : layers)
        images.push_back (layer.in (set));

    return layered (width * scaleOf (set), height * scaleOf (set), images);
}

inline bool hasInk (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;

    return false;
}

// Pixel-for-pixel equality, naming the first pixel that differs.
inline ::testing::AssertionResult samePixels (const juce::Image& actual, const juce::Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure()
               << "size " << actual.getBounds().toString() << " instead of " << expected.getBounds().toString();

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            if (actual.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << actual.getPixelAt (x, y).toDisplayString (true)
                       << " instead of " << expected.getPixelAt (x, y).toDisplayString (true);

    return ::testing::AssertionSuccess();
}

// For what the window draws as shapes and text, not from pictures. The framework that drew the
// reference (JUCE 7) must draw every pixel again; a later one (JUCE 8 smooths edges and sets type
// a little otherwise) the same picture at the scale of a few pixels: the same size, and every
// 8 x 8 block's mean colour within 40 levels of the reference's. Type moved by a pixel changes a
// block by less than that; a missing or other text, a missing readout or another colour by more.
inline ::testing::AssertionResult looksLikeReference (const juce::Image& actual, const juce::Image& expected)
{
#if JUCE_MAJOR_VERSION <= 7
    return samePixels (actual, expected);
#else
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure()
               << "size " << actual.getBounds().toString() << " instead of " << expected.getBounds().toString();

    constexpr int block = 8;
    double largest = 0.0;
    juce::Point<int> where;
    for (int top = 0; top < expected.getHeight(); top += block)
        for (int left = 0; left < expected.getWidth(); left += block)
        {
            double sums[3] {};
            for (int y = top; y < std::min (top + block, expected.getHeight()); ++y)
                for (int x = left; x < std::min (left + block, expected.getWidth()); ++x)
                {
                    const auto a = actual.getPixelAt (x, y), e = expected.getPixelAt (x, y);
                    sums[0] += a.getRed() - e.getRed();
                    sums[1] += a.getGreen() - e.getGreen();
                    sums[2] += a.getBlue() - e.getBlue();
                }
            const int count = (std::min (top + block, expected.getHeight()) - top) *
                              (std::min (left + block, expected.getWidth()) - left);
            for (const double sum : sums)
                if (std::abs (sum) / count > largest)
                {
                    largest = std::abs (sum) / count;
                    where = { left, top };
                }
        }

    if (largest > 40.0)
        return ::testing::AssertionFailure()
               << "the block at " << where.toString() << " is off by " << largest << " levels on average";

    return ::testing::AssertionSuccess() << "blocks off by " << largest << " levels at most";
#endif
}
} // namespace vimbrel::test
