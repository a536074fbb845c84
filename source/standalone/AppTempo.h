#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <optional>

// The tempo the standalone app gives the echo as its host: 120 BPM until the user sets another
// in the app's options, kept with the app's settings. The app is the plug-in's host, so the
// HOST tempo source follows it; the play head is read on the audio thread, set on the message
// thread.
class AppTempo : public juce::AudioPlayHead
{
public:
    static constexpr double standardBpm = 120.0;
    static constexpr double slowestBpm = 20.0;
    static constexpr double fastestBpm = 300.0;
    static constexpr const char* settingsKey = "tempo";

    // What the user typed, as a tempo the app can give: a number within the range, or nothing.
    static std::optional<double> parse (const juce::String& text)
    {
        const auto trimmed = text.trim().trimCharactersAtEnd ("BPMbpm ").trim();
        if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789."))
            return std::nullopt;
        const double bpm = trimmed.getDoubleValue();
        if (! (bpm >= slowestBpm && bpm <= fastestBpm))
            return std::nullopt;
        return bpm;
    }

    double bpm() const noexcept { return tempo.load (std::memory_order_relaxed); }

    void set (double newBpm) noexcept
    {
        if (newBpm >= slowestBpm && newBpm <= fastestBpm)
            tempo.store (newBpm, std::memory_order_relaxed);
    }

    // A settings file without a tempo, or with one the app cannot give, means 120 BPM.
    void load (const juce::PropertySet& settings)
    {
        const auto kept = parse (settings.getValue (settingsKey));
        tempo.store (kept.value_or (standardBpm), std::memory_order_relaxed);
    }

    void save (juce::PropertySet& settings) const { settings.setValue (settingsKey, bpm()); }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm());
        return info;
    }

private:
    std::atomic<double> tempo { standardBpm };
};
