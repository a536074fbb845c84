#pragma once

#include "../engine/HeadSelector.h"
#include "../engine/RepeatModes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

// The words and numbers a slot's value is stated in, in the panel's terms. The host's texts and
// the window's readout both take them from here, so the two always say the same.
namespace valuetext
{
// The MODE switch's setting.
inline juce::String repeatMode (float selection)
{
    switch (RepeatModes::modeOf (selection))
    {
        case RepeatModes::Mode::echo: return "Echo";
        case RepeatModes::Mode::repeat: return "Repeat";
        case RepeatModes::Mode::swell: return "Swell";
    }

    return {};
}

// The heads the HEADS knob's position plays, "1" to "1 + 2 + 3 + 4". A value beyond the last
// position shows as the last, where the knob stops.
inline juce::String heads (float delaySelection)
{
    const auto position = std::min (HeadSelector::position (delaySelection), HeadSelector::lastPosition);
    juce::StringArray heard;

    for (int head = 0; head < 4; ++head)
        if ((HeadSelector::headsOfPosition[(size_t) position] & (1u << head)) != 0)
            heard.add (juce::String (head + 1));

    return heard.joinIntoString (" + ");
}

namespace detail
{
// A number rounded to so many decimals; a value that is not a finite number keeps its own text.
inline juce::String rounded (double value, int decimals)
{
    if (! std::isfinite (value))
        return juce::String (value);

    const double scale = std::pow (10.0, decimals);
    const double roundedValue = std::round (value * scale) / scale;

    // Rounding a small negative number leaves a minus zero, which reads as "-0".
    return juce::String (roundedValue == 0.0 ? 0.0 : roundedValue, decimals);
}
} // namespace detail

// A knob's share of its travel in whole per cent, as its scale reads: "80 %".
inline juce::String wholePercent (float value) { return detail::rounded (value * 100.0, 0) + " %"; }

// A gain to a tenth of a decibel, a lift signed: "+3.6 dB", "0.0 dB", "-6.0 dB".
inline juce::String tenthsOfDecibel (float decibels)
{
    const auto text = detail::rounded (decibels, 1);
    return (text.getDoubleValue() > 0.0 ? "+" : "") + text + " dB";
}

// A tempo in whole beats per minute: "120 BPM".
inline juce::String wholeBpm (float bpm) { return detail::rounded (bpm, 0) + " BPM"; }
} // namespace valuetext
