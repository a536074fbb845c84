#pragma once

#include "../editor/WindowSize.h"

#include <juce_graphics/juce_graphics.h>

// Where the app's window opens: wholly inside the screen's work area (the screen less the
// desktop's panels), at any scale and whatever place was saved, so that its title bar and its
// resizing corner can always be reached.
namespace workarea
{
// The window moved as little as it must be to lie inside the work area. A window larger than the
// work area keeps its top-left corner, with the title bar, inside it.
inline juce::Rectangle<int> placedInside (juce::Rectangle<int> window, juce::Rectangle<int> workArea)
{
    const auto limit = [] (int position, int size, int start, int end)
    { return juce::jmax (start, juce::jmin (position, end - size)); };

    return window.withPosition (limit (window.getX(), window.getWidth(), workArea.getX(), workArea.getRight()),
                                limit (window.getY(), window.getHeight(), workArea.getY(), workArea.getBottom()));
}

// The panel's size (a multiple of its 876 x 300) for a window that adds `extraWidth` and
// `extraHeight` pixels around the panel (title bar, frame, notices): `size` where the window fits
// the work area, else the largest size that fits, in whole pixels, but never below the smallest
// size the panel takes.
inline double panelSizeFitting (double size, int extraWidth, int extraHeight, juce::Rectangle<int> workArea)
{
    const int roomWidth = workArea.getWidth() - extraWidth;
    const int roomHeight = workArea.getHeight() - extraHeight;

    if (windowsize::widthFor (size) <= roomWidth && windowsize::heightFor (size) <= roomHeight)
        return size;

    // The widest panel whose height, rounded as the window rounds it, still fits.
    const int width = juce::jmin (roomWidth, (int) std::floor ((double) roomHeight * panel::width / panel::height));
    return juce::jmax (windowsize::smallest, (double) width / panel::width);
}

// Once the framework has opened the app's window, brings it inside the work area of its screen,
// its panel made smaller where the window would not fit.
void keepAppWindowInside();
} // namespace workarea
