// The standalone app: the framework's standalone window and plug-in holder, with the tempo the
// app gives the echo as its host. The framework's own app gives no tempo at all (its player
// reports a position without one), and its Options menu is fixed, so the app is ours: the same
// window, settings file and quitting, and one more item in the Options menu.
//
// The tempo is the app's own. The framework's JACK back end keeps its JACK client to itself, so
// the transport's tempo could be read only through a second JACK client of the app's; it is not.
#include "AppTempo.h"
#include "WorkAreaPlacement.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>

// Needs the two above first.
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
// The framework's window, its Options menu with the tempo added.
class AppWindow : public juce::StandaloneFilterWindow
{
public:
    AppWindow (const juce::String& title, juce::PropertySet* settings)
        : juce::StandaloneFilterWindow (
              title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
              settings, false)
    {
        if (settings != nullptr)
            tempo.load (*settings);
        givePlayHead();
    }

    ~AppWindow() override
    {
        // The player stops before the play head it reads goes.
        pluginHolder->stopPlaying();
        if (auto* processor = getAudioProcessor())
            processor->setPlayHead (nullptr);
    }

private:
    enum MenuItems
    {
        // The framework's own items are 1 to 4 (see handleMenuResult).
        resetItem = 4,
        tempoItem = 100
    };

    // The holder already plays when the window is made, and makes a new processor when the user
    // resets it: the player is stopped while the play head is handed over, so that no block runs
    // without one in between.
    void givePlayHead()
    {
        pluginHolder->stopPlaying();
        if (auto* processor = getAudioProcessor())
            processor->setPlayHead (&tempo);
        pluginHolder->startPlaying();
    }

    void buttonClicked (juce::Button*) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, TRANS ("Audio/MIDI Settings..."));
        menu.addItem (tempoItem,
                      "Tempo: " + juce::String (tempo.bpm(), 2).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") +
                          " BPM...");
        menu.addSeparator();
        menu.addItem (2, TRANS ("Save current state..."));
        menu.addItem (3, TRANS ("Load a saved state..."));
        menu.addSeparator();
        menu.addItem (resetItem, TRANS ("Reset to default state"));

        menu.showMenuAsync (juce::PopupMenu::Options(),
                            [window = juce::Component::SafePointer<AppWindow> (this)] (int result)
                            {
                                if (window == nullptr || result == 0)
                                    return;
                                if (result == tempoItem)
                                    window->askForTempo();
                                else
                                    window->handleMenuResult (result);
                                if (result == resetItem)
                                    window->givePlayHead();
                            });
    }

    void askForTempo()
    {
        tempoDialog = std::make_unique<juce::AlertWindow> (
            "Tempo",
            "The tempo the app gives the echo, from 20 to 300 BPM. The echo follows it with the tempo source on HOST.",
            juce::MessageBoxIconType::NoIcon, this);
        tempoDialog->addTextEditor ("bpm", juce::String (tempo.bpm()), "BPM");
        tempoDialog->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
        tempoDialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
        tempoDialog->enterModalState (true,
                                      juce::ModalCallbackFunction::create (
                                          [window = juce::Component::SafePointer<AppWindow> (this)] (int result)
                                          {
                                              if (window == nullptr || window->tempoDialog == nullptr)
                                                  return;
                                              if (result == 1)
                                                  window->takeTempo (
                                                      window->tempoDialog->getTextEditorContents ("bpm"));
                                              window->tempoDialog.reset();
                                          }),
                                      false);
    }

    void takeTempo (const juce::String& text)
    {
        const auto bpm = AppTempo::parse (text);
        if (! bpm.has_value())
            return;
        tempo.set (*bpm);
        if (auto* settings = pluginHolder->settings.get())
        {
            tempo.save (*settings);
            if (auto* file = dynamic_cast<juce::PropertiesFile*> (settings))
                file->saveIfNeeded();
        }
    }

    AppTempo tempo;
    std::unique_ptr<juce::AlertWindow> tempoDialog;
};

// The framework's standalone app, with AppWindow for its window.
class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config";
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<AppWindow> (getApplicationName(), appProperties.getUserSettings());
        mainWindow->setVisible (true);
        workarea::keepAppWindowInside();
    }

    void shutdown() override
    {
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100,
                                         []
                                         {
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit();
                                         });
        }
        else
        {
            quit();
        }
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<AppWindow> mainWindow;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication() { return new StandaloneApp(); }
