/*
 * Renders preview PNGs of the panel artwork into a folder: two full panels composed from
 * catalogued pictures in different control states, zoomed crops of one of them, and contact sheets
 * of the frame groups. Composer finds a picture by its group's folder and a frame name, and
 * stretches it into a control's bounds under a temporary clip. composePanel paints in a fixed
 * order, so later layers such as hover overlays cover earlier ones. writePreviews is the entry
 * point and stops at the first file that fails to write.
 */
#include "Catalogue.h"
#include "ControlGeometry.h"

#include <PictureCatalogue.h>

#include <iterator>

namespace artwork
{
namespace
{
using namespace panelpictures;

const juce::Colour sheetGround (0xff2f3130);

// One snapshot of every control value and hover state that composePanel draws; writePreviews fills
// it positionally, so the field order here is the order of its initialisers.
struct PanelState
{
    float inputValue, lengthValue, volumeValue, toneValue; // 0..1, as the knob sliders hold them
    float selectionValue, headValue, levelValue;           // the switch, selector and lamp values
    float bpm;                                             // 40..200
    // On or off for each of the three effect buttons, indexed like effectGroups and effectBounds
    // in composePanel.
    bool effect[3];
    int hoveredEffect;   // -1 for none
    int tempoSource;     // 0 classic, 1 host, 2 manual
    int hoveredTempoKey; // -1 for none
    int beat;            // 0 for 5/8 .. 3 for 8/8
    int hoveredBeatKey;  // -1 for none
    juce::String readout;
};

// Holds references only, so it must not outlive the picture list or the Graphics it was built
// with.
class Composer
{
public:
    Composer (const std::vector<Picture>& p, juce::Graphics& graphics) : pictures (p), g (graphics) {}

    // The index must lie inside group.names, because the subscript is unchecked. When no picture
    // matches, the shared empty image is returned, so callers still receive a reference.
    const juce::Image& image (const PictureGroup& group, int index) const
    {
        static const juce::Image none;
        const auto name = group.names[(size_t) index];
        const auto* picture = findPicture (pictures, juce::String (group.folder.data(), group.folder.size()),
                                           juce::String (name.data(), name.size()));
        return picture != nullptr ? picture->image : none;
    }

    // Draws a picture stretched into a component's bounds and clipped to them, as the editor's
    // look and feel does.
    void place (const juce::Image& picture, juce::Rectangle<int> bounds) const
    {
        // Restores the clip on return, so each placement's clip reduction does not shrink later
        // draws.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (bounds);
        g.drawImage (picture, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 0, 0,
                     picture.getWidth(), picture.getHeight());
    }

    const std::vector<Picture>& pictures;
    juce::Graphics& g;
};

// Frame choices copied from the look and feel's film-strip rules.
int knobFrame (float p) { return (int) ((double) (p * 114.0f) * 0.99); }

// Scales p to a frame index and clamps it to the last frame. With 3 frames, 0.66 gives 1.98, so
// frame 1; 1.0 gives 3, clamped to frame 2.
int stripFrame (float p, const PictureGroup& strip)
{
    const int frames = (int) strip.count;
    return juce::jmin ((int) (p * (float) frames), frames - 1);
}

juce::Image composePanel (const std::vector<Picture>& pictures, const Fonts& fonts, const PanelState& s)
{
    // The image is cleared on creation; the background is then drawn at its own size from the
    // origin, not stretched.
    juce::Image panel (juce::Image::RGB, panel::width, panel::height, true, juce::SoftwareImageType());
    juce::Graphics g (panel);
    Composer c (pictures, g);

    g.drawImageAt (c.image (catalogue::bg, 0), 0, 0);

    // Version text and tempo labels as the editor paints them (the plug-in uses the system's
    // default sans; the preview stands it in with the regular sans).
    g.setColour (juce::Colours::grey);
    g.setFont (fonts.plain (11.0f));
    g.drawText (juce::String ("v") + JucePlugin_VersionString, panel::versionText, juce::Justification::centred, true);

    // knobFrame scales by 114 and then by 0.99, so 0.72 gives 81.26, frame 81, and 1.0 gives frame
    // 112.
    auto knob = [&c] (juce::Rectangle<int> bounds, float p)
    { c.place (c.image (catalogue::knob, knobFrame (p)), bounds); };

    knob (panel::inputSlider.bounds, s.inputValue);
    knob (panel::lengthSlider.bounds, s.lengthValue);
    knob (panel::volumeSlider.bounds, s.volumeValue);
    knob (panel::toneSlider.bounds, s.toneValue);
    c.place (c.image (catalogue::knob3, stripFrame (s.selectionValue, catalogue::knob3)),
             panel::selectionSlider.bounds);
    c.place (c.image (catalogue::knob12, stripFrame (s.headValue, catalogue::knob12)),
             panel::delaySelectionSlider.bounds);

    // Fader thumb: the slider's own coordinates, then the handle centred on the thumb.
    {
        // Maps bpm 40..200 to 0..1 through bpm/200 − 0.2 over 0.8: 40 gives 0, 200 gives 1 and 120
        // gives 0.5. That fraction is then spread across the slider width minus an inset on each
        // side.
        const float thumb =
            (float) faderThumbInset +
            (float) (panel::bpmSlider.bounds.getWidth() - 2 * faderThumbInset) * (s.bpm / 200.0f - 0.2f) / 0.8f;
        // Subtracts half the handle width so the handle's centre, not its left edge, sits on the
        // thumb. The handle keeps its own size and is only clipped to the slider.
        const int x = (int) ((double) thumb - catalogue::fader.width * 0.5);
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (panel::bpmSlider.bounds);
        g.drawImageAt (c.image (catalogue::fader, 0), panel::bpmSlider.bounds.getX() + x,
                       panel::bpmSlider.bounds.getY());
    }

    const juce::Rectangle<int> effectBounds[] = { panel::btn1Button.bounds, panel::btn2Button.bounds,
                                                  panel::btn3Button.bounds };

    const PictureGroup* effectGroups[] = { &catalogue::btn1, &catalogue::btn2, &catalogue::btn3 };

    for (int i = 0; i < 3; ++i)
    {
        // The base state is drawn first; a hovered button then gets the over picture that matches
        // its on or off state, drawn on top.
        c.place (c.image (*effectGroups[i], s.effect[i] ? effectOn : effectOff), effectBounds[i]);

        if (s.hoveredEffect == i)
            c.place (c.image (*effectGroups[i], s.effect[i] ? effectOnOver : effectOffOver), effectBounds[i]);
    }

    const PictureGroup* beatGroups[] = { &catalogue::btn58, &catalogue::btn68, &catalogue::btn78, &catalogue::btn88 };
    const juce::Rectangle<int> beatBounds[] = { panel::btn58Button.bounds, panel::btn68Button.bounds,
                                                panel::btn78Button.bounds, panel::btn88Button.bounds };

    for (int i = 0; i < 4; ++i)
    {
        // Only the selected beat key is on, and the hover overlay is skipped on it, so a selected
        // key never shows hover.
        const bool on = s.beat == i;
        c.place (c.image (*beatGroups[i], on ? keyOn : keyOff), beatBounds[i]);

        if (! on && s.hoveredBeatKey == i)
            c.place (c.image (*beatGroups[i], keyOver), beatBounds[i]);
    }

    // Added in the editor's order: manual, host, classic.
    const PictureGroup* tempoGroups[] = { &catalogue::classic, &catalogue::host, &catalogue::manual };
    // Indices follow tempoSource (0 classic, 1 host, 2 manual), while the loop below paints in the
    // reverse order.
    const juce::Rectangle<int> tempoBounds[] = { panel::btnclassicButton.bounds, panel::btnhostButton.bounds,
                                                 panel::btnmanualButton.bounds };

    // Manual is painted first and classic last, so where the bounds overlap, the later key covers
    // the earlier one.
    for (int i : { 2, 1, 0 })
    {
        const bool on = s.tempoSource == i;
        c.place (c.image (*tempoGroups[i], on ? keyOn : keyOff), tempoBounds[i]);

        if (! on && s.hoveredTempoKey == i)
            c.place (c.image (*tempoGroups[i], keyOver), tempoBounds[i]);
    }

    c.place (c.image (catalogue::cateye, stripFrame (s.levelValue, catalogue::cateye)), panel::vuSlider.bounds);

    // The tempo value: 14-pixel text in a 10-pixel box with the label's usual 5-pixel side
    // border, in light yellow at 70 % opacity.
    auto label = [&g, &fonts] (const juce::String& text, juce::Rectangle<int> bounds, juce::Colour colour)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (bounds);
        g.setColour (colour.withMultipliedAlpha (0.7f));
        g.setFont (fonts.plain (14.0f));
        // The text is inset 5 pixels at each side and 1 pixel at top and bottom, kept to one line,
        // and squeezed to as little as 70 % of its width before it is cut.
        g.drawFittedText (text, bounds.reduced (5, 1), juce::Justification::centredLeft, 1, 0.7f);
    };

    label (s.readout, panel::tempoValueLabel, juce::Colours::lightyellow);

    return panel;
}

// Keeps every picture whose folder matches one of the groups, in the order of the picture list
// rather than the group order; a picture matching two groups appears twice. Each cell takes the
// largest width and height among the kept pictures. The columns must be above zero.
juce::Image frameSheet (const std::vector<Picture>& pictures, std::initializer_list<const PictureGroup*> groups,
                        int columns, float zoom)
{
    std::vector<const Picture*> chosen;

    for (const auto& p : pictures)
        for (const auto* group : groups)
            if (p.folder == juce::String (group->folder.data(), group->folder.size()))
                chosen.push_back (&p);

    int cellW = 0, cellH = 0;

    for (auto* p : chosen)
    {
        cellW = juce::jmax (cellW, p->image.getWidth());
        cellH = juce::jmax (cellH, p->image.getHeight());
    }

    const int pad = 4;
    // Ceiling division: 10 pictures in 4 columns make (10 + 3) / 4 = 3 rows. With 50-pixel cells
    // and zoom 2, the width is (4 × 54 + 4) × 2 = 440.
    const int rows = ((int) chosen.size() + columns - 1) / columns;
    const int w = juce::roundToInt ((float) (columns * (cellW + pad) + pad) * zoom);
    const int h = juce::roundToInt ((float) (rows * (cellH + pad) + pad) * zoom);
    juce::Image sheet (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (sheetGround);
    // The transform comes after fillAll so the fill covers the whole image; the cell positions
    // below are in unzoomed pixels.
    g.addTransform (juce::AffineTransform::scale (zoom));
    // Low-quality resampling keeps the enlarged pixels as hard blocks, so single pixels stay
    // visible.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    for (size_t i = 0; i < chosen.size(); ++i)
    {
        const int col = (int) i % columns, row = (int) i / columns;
        g.drawImageAt (chosen[i]->image, pad + col * (cellW + pad), pad + row * (cellH + pad));
    }

    return sheet;
}

// The output size comes from the area times zoom, so {0, 0, 300, 220} at 3 gives 900 × 660.
juce::Image zoomed (const juce::Image& image, juce::Rectangle<int> area, float zoom)
{
    juce::Image result (juce::Image::RGB, juce::roundToInt ((float) area.getWidth() * zoom),
                        juce::roundToInt ((float) area.getHeight() * zoom), true, juce::SoftwareImageType());
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image.getClippedImage (area), juce::AffineTransform::scale (zoom));
    return result;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream bytes;
    // Encodes into memory first, so the file is only replaced once encoding has succeeded.
    return juce::PNGImageFormat().writeImageToStream (image, bytes) &&
           file.replaceWithData (bytes.getData(), bytes.getDataSize());
}
} // namespace

bool writePreviews (const std::vector<Picture>& pictures, const Fonts& fonts, const juce::File& folder)
{
    // Nothing is written when the folder cannot be created.
    if (! folder.createDirectory())
        return false;

    // Playing: host tempo, 8/8 beat, effects 1 and 3 on, hover on effect 3, the manual key and the
    // 6/8 key.
    PanelState playing { 0.72f, 0.45f, 0.8f, 0.5f, 0.66f, 0.5f, 0.64f, 120.0f, { true, false, true },
                         2,     1,     2,    3,    1,     "120" };
    // Resting: classic tempo, 7/8 beat, fader at its 40 bpm left end and the switches on their
    // last frames. The hovered tempo and beat keys are the selected ones, so no hover shows; the
    // readout text is set on its own, apart from bpm.
    PanelState resting { 0.0f, 1.0f, 0.2f, 0.0f, 0.99f, 0.996f, 0.0f, 40.0f, { false, true, false },
                         0,    0,    0,    2,    0,     "98.5" };

    const auto playingPanel = composePanel (pictures, fonts, playing);
    // Detail areas in panel pixels, each enlarged threefold and saved as zoom-1.png to zoom-7.png.
    const juce::Rectangle<int> details[] = { { 0, 0, 300, 220 },    { 280, 0, 320, 220 },  { 576, 0, 300, 220 },
                                             { 100, 215, 250, 85 }, { 300, 215, 300, 85 }, { 560, 215, 316, 85 },
                                             { 540, 25, 300, 70 } };

    for (int i = 0; i < (int) std::size (details); ++i)
        if (! writePng (zoomed (playingPanel, details[i], 3.0f),
                        folder.getChildFile ("zoom-" + juce::String (i + 1) + ".png")))
            return false;

    // && stops at the first failed write, so the files after it are not produced. The playing
    // panel from above is reused, while the resting panel is composed only here.
    return writePng (playingPanel, folder.getChildFile ("panel-playing.png")) &&
           writePng (composePanel (pictures, fonts, resting), folder.getChildFile ("panel-resting.png")) &&
           writePng (frameSheet (pictures, { &catalogue::knob }, 15, 1.0f), folder.getChildFile ("sheet-knob.png")) &&
           writePng (frameSheet (pictures, { &catalogue::knob3, &catalogue::knob12 }, 8, 2.0f),
                     folder.getChildFile ("sheet-switches.png")) &&
           writePng (frameSheet (pictures, { &catalogue::cateye }, 9, 2.0f),
                     folder.getChildFile ("sheet-cateye.png")) &&
           writePng (frameSheet (pictures, { &catalogue::btn1, &catalogue::btn2, &catalogue::btn3, &catalogue::fader },
                                 4, 3.0f),
                     folder.getChildFile ("sheet-buttons.png")) &&
           writePng (frameSheet (pictures,
                                 { &catalogue::classic, &catalogue::manual, &catalogue::host, &catalogue::btn58,
                                   &catalogue::btn68, &catalogue::btn78, &catalogue::btn88 },
                                 4, 4.0f),
                     folder.getChildFile ("sheet-keys.png"));
}
} // namespace artwork
