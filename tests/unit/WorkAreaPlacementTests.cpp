#include "standalone/WorkAreaPlacement.h"

#include <gtest/gtest.h>

namespace
{
using Box = juce::Rectangle<int>;

// The app's window is moved the least it must be to lie inside the work area; one larger than the
// work area keeps its title bar (its top-left corner) inside.
TEST (WorkAreaPlacement, MovesTheWindowInsideTheWorkArea)
{
    struct Case
    {
        const char* what;
        Box window, workArea, placed;
    };

    const Box screen { 0, 32, 1280, 736 }; // a panel of 32 pixels at the top

    const Case cases[] = {
        { "inside already", { 100, 100, 900, 360 }, screen, { 100, 100, 900, 360 } },
        { "below the screen", { 100, 600, 900, 360 }, screen, { 100, 408, 900, 360 } },
        { "past the right edge", { 1000, 100, 900, 360 }, screen, { 380, 100, 900, 360 } },
        { "saved far off-screen", { 5000, -4000, 900, 360 }, screen, { 380, 32, 900, 360 } },
        { "under the top panel", { -50, 0, 900, 360 }, screen, { 0, 32, 900, 360 } },
        { "on a second screen", { 3000, 900, 900, 360 }, { 1280, 0, 1920, 1080 }, { 2300, 720, 900, 360 } },
        { "larger than the screen", { 300, 300, 1800, 800 }, screen, { 0, 32, 1800, 800 } },
        { "exactly the work area", { 7, 9, 1280, 736 }, screen, screen },
    };

    for (const auto& c : cases)
        EXPECT_EQ (workarea::placedInside (c.window, c.workArea), c.placed) << c.what;
}

// The panel keeps its size where the window fits; otherwise it takes the largest size at which the
// window, with its title bar and frame, fits the work area, but never less than 75 %.
TEST (WorkAreaPlacement, MakesThePanelSmallerOnlyWhereTheWindowWouldNotFit)
{
    struct Case
    {
        const char* what;
        double size;
        Box workArea;
        double fitting;
    };

    // The framework's own title bar and the notice that the input is muted.
    const int extraWidth = 0, extraHeight = 56;

    const Case cases[] = {
        { "fits", 1.0, { 0, 0, 1280, 800 }, 1.0 },
        { "fits exactly", 1.0, { 0, 0, 876, 356 }, 1.0 },
        { "200 % on a large screen", 2.0, { 0, 0, 2560, 1440 }, 2.0 },
        { "200 % on a laptop", 2.0, { 0, 0, 1366, 740 }, 1366.0 / 876 },
        { "too low", 1.5, { 0, 0, 1920, 400 }, 1004.0 / 876 },
        { "one pixel too narrow", 1.0, { 0, 0, 875, 800 }, 875.0 / 876 },
        { "a screen too small for any size", 1.0, { 0, 0, 640, 400 }, windowsize::smallest },
    };

    for (const auto& c : cases)
    {
        const double fitting = workarea::panelSizeFitting (c.size, extraWidth, extraHeight, c.workArea);
        EXPECT_DOUBLE_EQ (fitting, c.fitting) << c.what;

        if (fitting > windowsize::smallest)
        {
            EXPECT_LE (windowsize::widthFor (fitting) + extraWidth, c.workArea.getWidth()) << c.what;
            EXPECT_LE (windowsize::heightFor (fitting) + extraHeight, c.workArea.getHeight()) << c.what;
        }
    }
}
} // namespace
