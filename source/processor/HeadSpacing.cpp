#include "EchoPluginProcessor.h"

#include <cmath>
#include <limits>

namespace
{
bool isOn (float flag) noexcept { return KeySlot::choiceIsOn (flag); }

// Truncates toward zero like a plain cast, but gives a defined answer for any float a host
// may send: not a number counts as 0, values beyond the int range saturate.
int truncateToInt (float value) noexcept
{
    if (std::isnan (value))
        return 0;

    if (value <= (float) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();

    if (value >= (float) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();

    return (int) value;
}
} // namespace

void NewProjectAudioProcessor::setDependentParameters()
{
    oversamplingFactor = truncateToInt (OversamplingSlot::stagesOf (foversampling));
    headSpacing = (float) kopafstandbuilder (spareTempo);
}

// Every block builds the spacing afresh from the fields and the tempo the block took from the
// host, so it follows the song from the first block after a preparation or a restored state,
// through a tempo change and along a ramp; the drum's next retime carries it to the heads, as
// after a knob. Building it every block, not only when the tempo moved, also mends a spacing
// that a write on another thread built from a tempo or a field this block had already replaced.
void NewProjectAudioProcessor::followTheTempo() noexcept
{
    const float tempoShown = effectiveBpm;
    setDependentParameters();
    if (effectiveBpm != tempoShown)
        slotsChanged.store (true, std::memory_order_release);
}

double NewProjectAudioProcessor::kopafstandbuilder (float)
{
    const bool doubleTime = KeySlot::switchIsOn (fbtn2);

    // Spacing of the beat fraction buttons that are on, tested from the longest to the
    // shortest fraction, so the shortest one that is on wins.
    auto spacingForTempo = [&] (float bpm, double spacing)
    {
        if (isOn (fbtn88))
            spacing = (doubleTime ? 120.0f : 60.0f) / bpm;
        if (isOn (fbtn78))
            spacing = (doubleTime ? 105.0f : 52.5f) / bpm;
        if (isOn (fbtn68))
            spacing = (doubleTime ? 90.0f : 45.0f) / bpm;
        if (isOn (fbtn58))
            spacing = (doubleTime ? 75.0f : 37.5f) / bpm;
        return spacing;
    };

    double spacing = 0.0;

    if (isOn (fbpmhost))
    {
        const float bpm = TempoSlot::usable (hostBpm);
        effectiveBpm = bpm;
        spacing = spacingForTempo (bpm, spacing);
    }

    if (isOn (fbpmmanual))
    {
        const float bpm = TempoSlot::usable (fbpm);
        effectiveBpm = bpm;
        spacing = spacingForTempo (bpm, spacing);
    }

    if (isOn (fbpmclassic))
    {
        effectiveBpm = 100.0f;
        return doubleTime ? 1.38 : 0.69;
    }

    if (effectiveBpm == 0.0f)
        effectiveBpm = 120.0f;

    return spacing;
}
