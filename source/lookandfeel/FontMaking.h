#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts as the framework in use asks for them: JUCE 8 describes a font by FontOptions and
// deprecates its other constructors; JUCE 7 has no FontOptions. The same font either way.
namespace FontMaking
{
inline juce::Font make (float height, int styleFlags = juce::Font::plain)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height, styleFlags));
#else
    return juce::Font (height, styleFlags);
#endif
}

inline juce::Font make (const juce::String& typefaceName, float height, int styleFlags = juce::Font::plain)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (typefaceName, height, styleFlags));
#else
    return juce::Font (typefaceName, height, styleFlags);
#endif
}
} // namespace FontMaking
