#include "WorkAreaPlacement.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace workarea
{
namespace
{
juce::AudioProcessorEditor* editorIn (juce::Component& component)
{
    for (auto* child : component.getChildren())
    {
        if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (child))
            return editor;

        if (auto* editor = editorIn (*child))
            return editor;
    }

    return nullptr;
}

// The framework places the window by its saved position or in the middle of the main screen, but
// keeps only its corner on screen, and a panel made large on another screen or at another scale
// can make the window larger than the work area: the window then reaches below the screen.
void fit (juce::ResizableWindow& window, juce::AudioProcessorEditor& editor)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (window.getBounds());

    if (display == nullptr)
        return;

    const auto workArea = display->userArea;
    const double scale = (double) editor.getWidth() / panel::width;
    const double size = panelSizeFitting (scale, window.getWidth() - editor.getWidth(),
                                          window.getHeight() - editor.getHeight(), workArea);

    // The window follows its editor's size.
    if (size != scale)
        editor.setSize (windowsize::widthFor (size), windowsize::heightFor (size));

    window.setBounds (placedInside (window.getBounds(), workArea));
}
} // namespace

void keepAppWindowInside()
{
    // Called as the app opens its window; runs from the message loop once the window is up.
    juce::MessageManager::callAsync (
        []
        {
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
                if (auto* window = dynamic_cast<juce::ResizableWindow*> (juce::TopLevelWindow::getTopLevelWindow (i));
                    window != nullptr && window->isOnDesktop())
                    if (auto* editor = editorIn (*window))
                        fit (*window, *editor);
        });
}
} // namespace workarea
