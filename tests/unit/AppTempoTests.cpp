#include "standalone/AppTempo.h"

#include <gtest/gtest.h>

namespace
{
TEST (AppTempo, TakesATypedTempoWithinItsRangeOnly)
{
    const struct
    {
        const char* typed;
        std::optional<double> bpm;
    } cases[] = {
        { "96", 96.0 },           { " 140.5 ", 140.5 },     { "90 BPM", 90.0 },      { "20", 20.0 },
        { "300", 300.0 },         { "19.9", std::nullopt }, { "301", std::nullopt }, { "", std::nullopt },
        { "fast", std::nullopt }, { "-96", std::nullopt },  { "1e2", std::nullopt }, { "nan", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AppTempo::parse (c.typed), c.bpm) << "typed \"" << c.typed << "\"";
}

// The tempo the app gives as its host's play head: 120 BPM at first and for a settings file
// without one or with one it cannot give; a tempo set is kept in the settings and comes back.
TEST (AppTempo, StartsAt120AndComesBackFromTheSettings)
{
    AppTempo tempo;
    ASSERT_TRUE (tempo.getPosition().hasValue());
    EXPECT_EQ (tempo.getPosition()->getBpm(), juce::makeOptional (120.0));

    juce::PropertySet settings;
    tempo.set (96.0);
    tempo.set (5.0); // out of range: ignored
    tempo.save (settings);

    AppTempo reopened;
    reopened.load (settings);
    EXPECT_EQ (reopened.getPosition()->getBpm(), juce::makeOptional (96.0));

    for (const char* kept : { "", "0", "garbage", "1000" })
    {
        settings.setValue (AppTempo::settingsKey, kept);
        reopened.load (settings);
        EXPECT_EQ (reopened.bpm(), 120.0) << "kept \"" << kept << "\"";
    }
}
} // namespace
